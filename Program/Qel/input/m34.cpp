// The web openings mask: one row per span with the distance from the span end, the distance from
// the top edge, the length and the height of its first opening (measured from the left end) and
// of its second (measured from the right end). Leaving it forward checks that every opening keeps
// one beam height from the supports and from the other opening.
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/mask_picture.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/message.h"
#include "Program/Qel/input/openingrules.h"
#include "Program/Qel/input/rdctxt.h"
#include "Program/Qel/input/tablestep.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/mpull.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <string>

namespace qel::input {

namespace {

constexpr int kOffsets[8] = {8, 15, 22, 29, 36, 43, 50, 57};
constexpr int kHelp[8] = {65, 67, 68, 69, 70, 71, 72, 73};
constexpr int kFieldsPerRow = 8;

// The distance of opening 1 or 2 of span i from its span end, cm.
float m06_distance(int i, int opening) {
    return opening_value(i, opening == 1 ? 1 : 5);
}

} // namespace

// Shows (mode 1) or edits (mode 2) field j of the row of span i; exit the field exit code (left as
// it was by a blanked field), value the number read.
void S34(int &y0, int &x0, int &i, int &j, int &exit, int &mode, float &value) {
    msk::Lmpull(); // no list or help of an earlier field stays with this one
    msk::mpull.help_stem = "RUVO1";
    const int col = x0 + kOffsets[j - 1] - 1, row = y0 + i + 6;
    const bool first = j <= 4;
    const bool exists = (first ? m06_distance(i, 1) : m06_distance(i, 2)) >= 0.001f;
    const bool enabled = first ? input_run.m34_first_enabled == 1 : input_run.m34_second_enabled == 1;
    const bool distance = j == 1 || j == 5;
    if ((distance && !enabled) || (!distance && !exists)) {
        msk::Fnw(col, row, 6, "      ");
        return;
    }
    float &item = opening_value(i, j);
    const float deflt = opening_default(i, j);
    for (;;) {
        msk::mpull.help = kHelp[j - 1];
        std::string text;
        value = item;
        Algein(col, row, 4, "F6.1", item, deflt, exit, mode, value, -10000.0f, 10000.0f, "", "", text, 0);
        if (mode != 2 || exit != 0)
            return;
        const int refusal = opening_refusal(i, j, value);
        if (refusal != 0) {
            show_message(refusal);
            continue;
        }
        item = value;
        // Without a distance there is no opening: its other values go.
        if (distance && value < 0.001f)
            for (int k = j + 1; k <= j + 3; ++k)
                opening_value(i, k) = 0.0f;
        return;
    }
}

// Step control after every field: the distance field of a span without that opening is blanked
// again when the cursor leaves it, the cursor moves by the exit code, and the table ends.
void T34(int &y0, int &x0, int &mode, int &exit, int &E, int &i, int &j, int &maxpos) {
    for (int opening = 1; opening <= 2; ++opening) {
        int &enabled = opening == 1 ? input_run.m34_first_enabled : input_run.m34_second_enabled;
        const int field = opening == 1 ? 1 : 5;
        if (j == field && m06_distance(i, opening) < 0.01f) {
            enabled = 0;
            int display = 1;
            for (int jj = field; jj <= field + 3; ++jj) {
                int e = exit, ii = i, jjj = jj;
                float v = 0.0f;
                S34(y0, x0, ii, jjj, e, display, v);
            }
        } else {
            enabled = 1;
        }
    }

    // Page down from the last span ends the table from any field.
    if (exit == 1 && i >= m03.n)
        E = 1;
    else
        move_in_table(exit, kFieldsPerRow, E, i, j);
    if (E == 0) {
        if (i == 0)
            E = -1;
        else if (i > m03.n + 1 || i == m03.span_limit + 1 || (i - 1) * kFieldsPerRow + j > maxpos)
            E = 1;
    }
    if (E == 1)
        end_of_table(mode, exit, E, i, j, m03.n, kFieldsPerRow);
}

void M34(int &E) {
    msk::Eas();
    if (m02.picture == 1)
        show_mask_picture("QELRG.007", 26, 0.0f, 2.0f, 1.0f, 18.0f);
    int lines = 0, w = 0, y0 = 0, x0 = 0;
    Rdctxt(34, lines, w, y0, x0);
    txtcab(lines, w, y0, x0);
    for (int i = 1; i <= m03.n; ++i)
        msk::Fnw(x0 + 3, y0 + i + 6, 2, plat::fmt_i(i, 2));

    E = 0;
    int mode = 1, exit = 0, i = 1, j = 1;
    float value = 0.0f;
    input_run.m34_first_enabled = input_run.m34_second_enabled = 1;
    int maxpos = kFieldsPerRow * m03.n;
    for (;;) {
        while (E == 0) {
            maxpos = std::max(maxpos, (i - 1) * kFieldsPerRow + j);
            S34(y0, x0, i, j, exit, mode, value);
            T34(y0, x0, mode, exit, E, i, j, maxpos);
        }
        if (E == 2) {
            int span = 0, found = 0, help = 0;
            Plsoef(span, found, help);
            if (found != 0) {
                i = span;
                j = 1;
                E = 0;
                continue;
            }
        }
        break;
    }
    clear_empty_openings();
}

} // namespace qel::input
