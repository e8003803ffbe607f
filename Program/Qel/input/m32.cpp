// The haunches and steps mask: the variable spans three to a page, each with a row for its left
// end, its middle part and its right end. At an end the user gives the length of the haunch or
// step, its kind and the number of the end cross-section with its web width and height; the
// flanges, edge distances and moment of inertia of the end follow the span's own cross-section
// and are only shown.
#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Program/Qel/Qel0123/bmbere.h"
#include "Program/Qel/Qel0123/qnrakt.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/choice_list.h"
#include "Program/Qel/input/haunchrules.h"
#include "Program/Qel/input/mask_picture.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/message.h"
#include "Program/Qel/input/rdctxt.h"
#include "Program/Qel/input/tablestep.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/mpull.h"
#include "platform/runtime/format.h"

#include <cmath>
#include <string>

namespace qel::input {

namespace {

struct EndField {
    int offset;
    std::string_view picture;
    int width, decimals;
    int help;
    float min, max;
};

// Fields 1..13 of an end row (13 only without design, at the place of 11 and 12).
constexpr EndField kFields[13] = {
    {14, "F6.3", 6, 3, 21, -1000.0f, 99.999f},
    {22, "F6.0", 6, 0, 22, 0, 0},
    {29, "I2", 2, 0, 23, -1000.0f, 15.0f},
    {32, "F1.0", 1, 0, 0, 0, 0},
    {34, "F5.1", 5, 1, 16, -1000.0f, 999.9f},
    {40, "F5.1", 5, 1, 16, -1000.0f, 999.9f},
    {46, "F5.1", 5, 1, 0, 0, 0},
    {52, "F5.1", 5, 1, 0, 0, 0},
    {58, "F5.1", 5, 1, 0, 0, 0},
    {64, "F5.1", 5, 1, 0, 0, 0},
    {70, "F4.1", 4, 1, 0, 0, 0},
    {75, "F4.1", 4, 1, 0, 0, 0},
    {70, "F9.2", 9, 2, 0, 0, 0},
};

constexpr std::string_view kTypeKey[7] = {"P", "R", "O", "U", "D", "Z", "B"};

bool upper_flange(int type) {
    return type == 3 || type == 5 || type == 6;
}
bool lower_flange(int type) {
    return type == 4 || type == 5 || type == 6;
}

std::string type_key(int type) {
    return type >= 1 && type <= 7 ? std::string(kTypeKey[type - 1]) : " ";
}

void append_to_used_list(int k) {
    if (in_used_list(k) || m03.nq >= 15)
        return;
    m03.nq += 1;
    m03.used(m03.nq) = k;
    m03.count_mark = m03.nq;
}

// A value of a field shown with its picture.
void show_value(int col, int row, const EndField &f, float v) {
    msk::Lmprin(1, 2, col, row, f.width, plat::fmt_f(v, f.width, f.decimals, true), 3);
}

int span_of_row(int first, int r) {
    return m03.var_list(first + (r - 1) / 2);
}

} // namespace

void S32(int &y0, int &x0, int &s, int &r, int &side, int &j, int &exit, int &mode, float &value);

// Draws page p of P: the page text, and for each span on the page its number, the row labels and
// its middle row with the span's own cross-section.
void Wrwemi(int &y0, int &x0, int &p, int &P, int &fields_per_row) {
    msk::Fnw(x0 + 68, y0, 10, "Seite " + std::to_string(p % 10) + "(" + std::to_string(P % 10) + ")");
    const HaunchPage page = haunch_page(m03.var_count, p);
    auto col = [&](int field) { return x0 + kFields[field - 1].offset - 2; };
    for (int q = 1; q <= 3; ++q) {
        const int left = y0 + 3 * q + 4, middle = left + 1;
        const int index = page.first + q - 1;
        if (index > page.last) {
            for (int row = left; row <= left + 2; ++row)
                msk::Fnw(x0 + 1, row, 77, std::string(77, ' '));
            continue;
        }
        int s = m03.var_list(index);
        msk::Fnw(x0 + 1, left, 2, plat::fmt_i(s, 2));
        msk::Fnw(x0 + 4, left, 6, "links ");
        msk::Fnw(x0 + 4, middle, 6, "Mitte ");
        msk::Fnw(x0 + 4, left + 2, 6, "rechts");
        msk::Lmprin(1, 2, x0 + 12, middle, 6, plat::fmt_f(middle_length(s), 6, 3, true), 3);
        int k = m03.cs(s);
        const int type = m03.type(k);
        msk::Lmprin(1, 2, col(3), middle, 2, plat::fmt_i(k, 2), 3);
        msk::Lmprin(1, 2, col(4), middle, 1, type_key(type), 3);
        if (type < 7) {
            show_value(col(5), middle, kFields[4], m03.b0(k));
            show_value(col(6), middle, kFields[5], m03.d(k));
        }
        const bool effective = m03.proj1(k) >= 0.09f || m03.proj2(k) >= 0.09f;
        if (upper_flange(type)) {
            show_value(col(7), middle, kFields[6], m03.t_top(k));
            show_value(col(9), middle, kFields[8], effective ? m03.bm_top(s) : m03.b_top(k));
        }
        if (lower_flange(type)) {
            show_value(col(8), middle, kFields[7], m03.t_bot(k));
            show_value(col(10), middle, kFields[9], effective ? m03.bm_bot(s) : m03.b_bot(k));
        }
        if (m02.design == 1) {
            show_value(col(11), middle, kFields[10], m03.edge_top(k));
            show_value(col(12), middle, kFields[11], m03.edge_bot(k));
        } else if (fields_per_row == 13) {
            Tmbere(k, s);
            show_value(col(13), middle, kFields[12], m03.inertia(k));
        }
        m03.type_marker = type;
    }
}

// Shows (mode 1) or edits (mode 2) field j of end row r of span s; side 1 (left end) for odd r,
// 2 for even r; exit the field exit code (left as it was by a field that is only shown or
// blanked), value the number read.
void S32(int &y0, int &x0, int &s, int &r, int &side, int &j, int &exit, int &mode, float &value) {
    side = r % 2 == 1 ? 1 : 2;
    const EndField &f = kFields[j - 1];
    const int col = x0 + f.offset - 2, row = end_row_line(y0, r);
    float &h = side == 1 ? m03.haunch_l(s) : m03.haunch_r(s);
    int &end = side == 1 ? m03.cs_l(s) : m03.cs_r(s);
    msk::Lmpull(); // no list or help of an earlier field stays with this one
    m03.cur_cs = end;
    if (m03.type_marker < 8)
        m03.type_marker = m03.type(end);
    const int marker = m03.type_marker;
    const bool haunched = h > 0.0009f;

    auto blank = [&] {
        msk::Fnw(col, row, f.width, std::string(static_cast<std::size_t>(f.width), ' '));
        m03.skipped = 1;
    };
    auto shown = [&](float v) {
        show_value(col, row, f, v);
        m03.skipped = 0;
    };
    // Edits the number; true when a value was entered.
    auto edit = [&](float current) {
        m03.skipped = 0;
        msk::mpull.help_stem = "RUVO1";
        msk::mpull.help = f.help;
        std::string text;
        value = current;
        Algein(col, row, static_cast<int>(f.picture.size()), f.picture, current, current, exit, mode, value,
               f.min, f.max, "", "", text, 0);
        return mode == 2 && exit == 0;
    };

    switch (j) {
    case 1: {
        int free = 0;
        Qnrakt(free);
        for (;;) {
            if (!edit(h))
                return;
            const int refusal = haunch_length_refusal(s, side, value, left_by_keyboard());
            if (refusal != 0) {
                show_message(refusal);
                continue;
            }
            if (h < 0.009f && value > 0.009f && mode == 2) {
                int fresh = 0;
                Gevtnr(y0, x0, s, r, side, j, exit, mode, value, fresh);
                if (fresh == 1) {
                    // A number of its own, as a copy of the span's cross-section; with all 15
                    // numbers in use the haunch is refused rather than overwrite one that spans name.
                    const int number = free_section_number();
                    if (number == 0) {
                        show_message(24);
                        continue;
                    }
                    append_to_used_list(number);
                    int from = m03.cs(s), to = number;
                    Nrqneu(from, to);
                    end = number;
                }
                m03.cur_cs = end;
            }
            break;
        }
        h = value;
        const int middle = side == 1 ? row + 1 : row - 1;
        msk::Lmprin(1, 2, col, middle, 6, plat::fmt_f(middle_length(s), 6, 3, true), 3);
        return;
    }
    case 2: {
        if (!haunched) {
            blank();
            return;
        }
        int &kind = side == 1 ? m03.hkind_l(s) : m03.hkind_r(s);
        for (;;) {
            m03.skipped = 0;
            // A choice list that lets a typed first letter through to the check below.
            set_choice_list(1, row + 1, col - 1, 8,
                            {{" Voute  ", 201, "Voute "}, {" Absatz ", 201, "Absatz"}});
            msk::mpull.help_stem = "RUVO1";
            msk::mpull.help = f.help;
            msk::mpull.highlighted = kind + 1;
            const std::string current = kind == 1 ? "Absatz" : "Voute ";
            std::string text;
            float result = 0.0f;
            msk::Fne(col, row, 6, current, 0.0f, 'S', 0.0f, current, exit, mode, result, text);
            if (mode != 2 || exit != 0)
                return;
            const char t = text.empty() ? ' ' : text[0];
            if (t != 'A' && t != 'a' && t != 'V' && t != 'v') {
                show_message(4);
                continue;
            }
            kind = t == 'A' || t == 'a' ? 1 : 0;
            msk::Fnw(col, row, 6, kind == 1 ? "Absatz" : "Voute ");
            return;
        }
    }
    case 3: {
        if (!haunched) {
            blank();
            return;
        }
        for (;;) {
            if (!edit(static_cast<float>(end)) || !left_by_keyboard())
                return;
            const int k = static_cast<int>(std::lround(value));
            const int refusal = end_number_refusal(s, k);
            if (refusal != 0) {
                show_message(refusal);
                continue;
            }
            if (!in_used_list(k)) {
                append_to_used_list(k);
                int from = end, to = k;
                Nrqneu(from, to);
            }
            end = k;
            m03.cur_cs = k;
            return;
        }
    }
    case 4:
        if (!haunched) {
            blank();
            return;
        }
        msk::Lmprin(1, 2, col, row, 1, type_key(m03.type(end)), 3);
        m03.skipped = 0;
        return;
    case 5:
    case 6: {
        if (!(marker < 7 && haunched)) {
            blank();
            return;
        }
        float &item = j == 5 ? m03.b0(end) : m03.d(end);
        for (;;) {
            edit(item);
            if (mode != 2 || exit == 3)
                return;
            // Checked on every exit: a web width or height below 4 cm does not leave the field.
            if (value < 4.0f) {
                show_message(4);
                continue;
            }
            item = value;
            return;
        }
    }
    case 7:
    case 9:
        if (!(upper_flange(marker) && haunched)) {
            blank();
            return;
        }
        shown(j == 7 ? m03.t_top(end) : m03.b_top(end));
        return;
    case 8:
    case 10:
        if (!(lower_flange(marker) && haunched)) {
            blank();
            return;
        }
        shown(j == 8 ? m03.t_bot(end) : m03.b_bot(end));
        return;
    case 11:
    case 12:
        if (m02.design != 1) {
            m03.skipped = 1;
            return;
        }
        if (!haunched) {
            blank();
            return;
        }
        shown(j == 11 ? m03.edge_top(end) : m03.edge_bot(end));
        return;
    case 13: {
        if (m02.design == 1 || !haunched) {
            blank();
            return;
        }
        int k = end;
        Tmbere(k, s);
        shown(m03.inertia(k));
        return;
    }
    default:
        return;
    }
}

// Step control after every field: moves by the exit code over the end rows of the page, passes
// over fields that are blanked in the direction of the move, redraws the page after an edit and
// ends the page.
void T32(int &mode, int &exit, int &E, int &s, int &c, int &r, int &R, int &side, int &j, int &p, int &P,
         int &fields_per_row, int &maxpos, int &y0, int &x0, float &value) {
    (void)value;
    const int fpr = fields_per_row;
    const bool keyboard = left_by_keyboard();
    const int first = haunch_page(m03.var_count, p).first;
    maxpos = R * fpr;

    // The direction memory: a blanked field passes the cursor on the way it was moving.
    follow_direction(mode, exit, m03.skipped, input_run.m32_dir, input_run.m32_prev_dir);

    move_in_table(exit, fpr, E, r, j);
    if (E == -2)
        return;
    if (r == 0) { // back before the first end row: the mask goes back
        E = -1;
        r = 1;
        j = 1;
        c = first;
        side = 1;
        s = m03.var_list(c);
        return;
    }
    if (r > R)
        E = 1;
    const int row = r > R ? R : r;
    c = first + (row - 1) / 2;
    side = row % 2 == 1 ? 1 : 2;
    s = m03.var_list(c);

    if (E == 0) {
        const int k = m03.cur_cs;
        if (m03.bm_flag < 2 && mode == 2 && exit == 0 && keyboard && k >= 1 && k <= 15)
            m03.proj1(k) = m03.proj2(k) = 0.0f;
        // After an edit every end row of the page is drawn anew, first cleared of its type fields.
        if (mode == 2 && keyboard && exit == 0) {
            mode = 1;
            const int keep = m03.type(m03.cur_cs >= 1 && m03.cur_cs <= 15 ? m03.cur_cs : 1);
            for (int rr = 1; rr <= R; ++rr) {
                int span = span_of_row(first, rr), sd = 0, e = 0;
                float v = 0.0f;
                for (int pass = 0; pass < 2; ++pass)
                    for (int jj = 1; jj <= fpr; ++jj) {
                        m03.type_marker = pass == 0 ? 8 : keep;
                        int rrr = rr, jjj = jj;
                        S32(y0, x0, span, rrr, sd, jjj, e, mode, v);
                    }
            }
            m03.type_marker = keep;
            mode = 2;
        }
        if (mode == 2 && keyboard && m02.design == 0) {
            int k2 = m03.cur_cs;
            if (k2 >= 1 && k2 <= 15)
                Tmbere(k2, s);
            Wrwemi(y0, x0, p, P, fields_per_row);
        }
    }

    if (E == 1) {
        end_of_table(mode, exit, E, r, j, R, fpr);
        c = first + (r - 1) / 2;
        side = r % 2 == 1 ? 1 : 2;
        s = m03.var_list(c);
    }
}

void M32(int &E) {
    m03.type_marker = 0;
    ends_without_haunch_to_own();
    m03.haunch = 0;
    m03.var_count = 0;
    for (int s = 1; s <= m03.n; ++s) {
        if (m03.kind(s) == 0) {
            m03.cs_l(s) = m03.cs_r(s) = 0;
        } else {
            m03.haunch = 1;
            m03.var_count += 1;
            m03.var_list(m03.var_count) = s;
        }
    }
    if (m03.haunch == 0) {
        ends_without_haunch_to_own();
        return;
    }
    int P = haunch_page_count(m03.var_count);
    int lines = 0, w = 0, y0 = 0, x0 = 0;
    Rdctxt(m02.design == 1 ? 32 : 33, lines, w, y0, x0);
    msk::Eas();
    int fpr = m02.design == 1 ? 12 : 13;
    int p = 1;
    bool first_shown = true;
    for (;;) {
        txtcab(first_shown ? lines : lines - 1, w, y0, x0);
        if (first_shown && m02.picture == 1)
            show_mask_picture("QELRG.003", 27, 1.0f, 0.0f, 1.0f, 16.0f);
        first_shown = false;
        Wrwemi(y0, x0, p, P, fpr);

        const HaunchPage page = haunch_page(m03.var_count, p);
        int mode = 1, exit = 0, R = page.rows, r = 1, side = 1, j = 1, c = page.first;
        int s = m03.var_list(c), maxpos = R * fpr;
        float value = 0.0f;
        input_run.m32_dir = input_run.m32_prev_dir = 0;
        E = 0;
        for (;;) {
            while (E == 0) {
                msk::mpull.help_stem = "RUVO1";
                S32(y0, x0, s, r, side, j, exit, mode, value);
                T32(mode, exit, E, s, c, r, R, side, j, p, P, fpr, maxpos, y0, x0, value);
                if (mode == 2 && left_by_keyboard())
                    Wrwemi(y0, x0, p, P, fpr);
            }
            if (E > 0) {
                const HaunchFault f = haunch_page_check(page.first, page.last);
                if (f.help != 0) {
                    show_message(f.help);
                    c = f.index;
                    side = f.side;
                    r = 2 * ((c - 1) % 3) + side;
                    j = f.field;
                    s = m03.var_list(c);
                    E = 0;
                    continue;
                }
            }
            break;
        }
        if (E == 2)
            p += 1;
        else if (E == -1)
            p -= 1;
        if (p > P || p < 1 || E == -2) {
            ends_without_haunch_to_own();
            return;
        }
    }
}

} // namespace qel::input
