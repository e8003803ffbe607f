// The columns mask: a box over the supports table with one row per column of a support (below,
// above, or both), its height, its two dimensions and the fixity of its far end. Closing the box
// gives the support the rotational spring of its columns and redraws the supports table.
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Program/Qel/input/m04.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/rdctxt.h"
#include "Program/Qel/input/supportrules.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/mpull.h"

#include <algorithm>
#include <string>

namespace qel::input {

namespace {

constexpr int kFieldsPerRow = 3;

struct ColumnField {
    int offset;
    std::string_view picture;
    int help;
};
// Height, dimension 2, dimension 1; field column = offset + C0 - 1, row R0 + r + 3.
constexpr ColumnField kFields[3] = {{16, "F6.3", 38}, {25, "F6.1", 39}, {34, "F6.1", 40}};

// The end-fixity buttons of a row.
struct FixityButton {
    int col;
    int width;
    std::string_view label;
};
constexpr FixityButton kHingedEnd{49, 8, " Gelenk "};
constexpr FixityButton kFixedEnd{58, 13, " Einspannung "};

// The column a row of the box addresses: row 2, or row 1 of a support with a column above only,
// is the column above.
bool row_is_above(int k, int r) {
    return r == 2 || m04.col_code(k) == 2;
}

void draw_buttons(int row, int fixity) {
    msk::Lmknop(kHingedEnd.col, row, kHingedEnd.width, kHingedEnd.label, 2, fixity == 0 ? 1 : 0);
    msk::Lmknop(kFixedEnd.col, row, kFixedEnd.width, kFixedEnd.label, 2, fixity == 1 ? 1 : 0);
}

// Tests both buttons of a row against the last key or click; true on a hit.
bool button_hit(int row, int mode) {
    for (const FixityButton *b : {&kHingedEnd, &kFixedEnd}) {
        int exit = 4, hit = 0;
        msk::Lmtein(b->col, row, b->width, b->label, 2, exit, mode, 1, hit);
        if (hit == 1)
            return true;
    }
    return false;
}

} // namespace

// Shows or edits field c of row r of the box for support k (rows 1 or 2, three fields a row); in
// field mode 2 the end-fixity buttons of every row are tested after the field.
void S41(int &r0, int &c0, int &r, int &c, int &rows, int &k, int &fields, int &exit, int &mode,
         float &value) {
    (void)fields;
    msk::Lmpull();
    msk::mpull.help_stem = "RUVO1";
    const ColumnField &f = kFields[c - 1];
    const int col = f.offset + c0 - 1, row = r0 + r + 3;
    const bool above = row_is_above(k, r);
    float &height = above ? m04.above_h(k) : m04.below_h(k);
    float &dim2 = above ? m04.above_d2(k) : m04.below_d2(k);
    float &dim1 = above ? m04.above_d1(k) : m04.below_d1(k);
    int &fixity = above ? m04.above_fix(k) : m04.below_fix(k);

    auto edit = [&](float &item, float deflt, float min, float max) {
        msk::mpull.help = f.help;
        std::string text;
        value = item;
        Algein(col, row, static_cast<int>(f.picture.size()), f.picture, item, deflt, exit, mode, value, min,
               max, "", "", text, 0);
        if (mode == 2 && exit == 0)
            item = value;
    };
    switch (c) {
    case 1:
        edit(height, r == 2 ? m04.below_h(k) : height, m04.below_h(12), m04.below_h(13));
        break;
    case 2:
        if (dim2 < 0.001f)
            dim2 = m04.width(k);
        edit(dim2, r == 2 ? m04.below_d2(k) : dim2, 4.0f, 999.9f);
        break;
    case 3:
        edit(dim1, r == 2 ? m04.below_d1(k) : dim1, 4.0f, 999.9f);
        break;
    default:
        break;
    }

    if (mode == 1) {
        draw_buttons(row, fixity);
        return;
    }
    // From the cursor's row outwards, so that a hot key switches the row being edited.
    for (int step = 0; step < rows; ++step) {
        const int rr = r == 2 ? rows - step : step + 1;
        const int button_row = r0 + rr + 3;
        if (!button_hit(button_row, mode))
            continue;
        int one = 1;
        msk::Lmgpma(1, 1, one);
        c -= 1;
        exit = 4;
        int &fix = row_is_above(k, rr) ? m04.above_fix(k) : m04.below_fix(k);
        fix = fix == 1 ? 0 : 1;
        draw_buttons(button_row, fix);
        break;
    }
}

// Moves r and c after a field; E other than 0 closes the box.
void T41(int &mode, int &exit, int &r, int &c, int &rows, int &fields, int &highest, int &E, int &k) {
    (void)k;
    switch (exit) {
    case 1:
    case 3:
    case 5:
        E = 2;
        break;
    case 2:
        c -= 1;
        break;
    case 0:
    case 4:
        c += 1;
        break;
    default:
        break;
    }
    if (c == 0) {
        c = fields;
        r -= 1;
    } else if (c == fields + 1) {
        c = 1;
        r += 1;
    }
    if (E < 2) {
        if (r == 0) {
            E = -1;
        } else if (r > rows) {
            // After the first walk the editing starts at the first field; later the cursor wraps.
            mode = 2;
            E = 0;
            r = 1;
            c = 1;
        } else if ((r - 1) * fields + c > highest) {
            E = 1;
        }
    }
    if (E == 1) {
        if (exit == 1) {
            E = 2;
        } else if (exit == 2) {
            E = r == 1 && c == 1 ? -1 : 0;
            r = 1;
            c = 1;
        }
    }
}

void M41(int &k, int code) {
    msk::mpull.help_stem = "RUVO1";
    const int support = k;
    int n = 0, w = 0, y = 0, x = 0;
    Rdctxt(code == 3 ? 44 : 43, n, w, y, x);
    int r0 = support + 6, c0 = 8;
    msk::Lmpaco(0);
    msk::Lmfill(r0, c0 + 1, n, w, 2);
    msk::Lmfens(r0 - 1, c0 - 1, n + 2, w + 2);
    Txtcin(n, w, r0, c0);
    c0 -= 1;

    int fields = kFieldsPerRow, rows = code == 3 ? 2 : 1;
    int mode = 1, E = 0, r = 1, c = 1, exit = 0, box_support = support;
    int highest = kFieldsPerRow * rows;
    float value = 0.0f;
    while (E == 0) {
        highest = std::max(highest, (r - 1) * kFieldsPerRow + c);
        if (mode == 1 && r == 1) {
            msk::Lmprin(1, 2, c0 + 4, r0 + 4, 2, std::string{support_letter(support), ' '}, 0);
            if (code == 1 || code == 3)
                msk::Lmprin(1, 2, c0 + 8, r0 + 4, 5, "Unten", 0);
            if (code == 2 || code == 3)
                msk::Lmprin(1, 2, c0 + 8, r0 + (code == 2 ? 4 : 5), 5, "Oben ", 0);
        }
        S41(r0, c0, r, c, rows, box_support, fields, exit, mode, value);
        T41(mode, exit, r, c, rows, fields, highest, E, box_support);
    }
    msk::Lmpaco(1);

    // The columns' stiffness is the support's rotational spring; like a typed spring it replaces a
    // degree of fixity, which would otherwise silently take the columns' place in the calculation.
    m04.rot_spring(support) = column_spring(support);
    if (m04.rot_spring(support) > 0.01f && m04.fixity(support) > 0.09f)
        m04.fixity(support) = 0.0f;

    // The supports table drawn anew under the closed box.
    int lines = 0, width = 0, t0 = 0, s0 = 0;
    Rdctxt(4, lines, width, t0, s0);
    txtcab(lines, width, t0, s0);
    m04.ns = std::clamp(m03.n + 1, 2, kMaxSupports);
    int walk_mode = 1, walk_exit = 0, walk_E = 0, m = 1, f = 1, walk_highest = 7 * m04.ns;
    float v = 0.0f;
    while (walk_mode == 1 && walk_E == 0) {
        walk_highest = std::max(walk_highest, (m - 1) * 7 + f);
        S04(t0, s0, m, f, walk_exit, walk_mode, v);
        T04(walk_mode, walk_exit, walk_E, m, f, walk_highest);
    }
    k = m;
}

} // namespace qel::input
