// The frame of the table of a mask file: three nested outlines, the scroll bar, the lines under
// the header and along the bands, the title and the header lines; and the thumb that follows the
// rows. The pixel offsets of the frame lines are given per screen class.
#include "Library/Msklib/masks/tabelle.h"

#include "Library/Msklib/masks/lmbalk.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmseti.h"
#include "incl/maske.h"
#include "incl/rdmsk.h"
#include "incl/tabelle.h"
#include "incl/vem_mqw.h"

#include <algorithm>
#include <cmath>

namespace msk {

void TAB_N(int which, int res, int &d1, int &d2, int &d3, int &d4) {
    // Offsets for the screen classes 0 ... 4, growing with the cell size: the outer frame (1),
    // the line under the header (2), the head band (3) and the foot band (4).
    struct Row {
        int d1, d2, d3, d4;
    };
    static constexpr Row frame[5] = {
        {.d1 = -4, .d2 = -6, .d3 = 4, .d4 = 6},   {.d1 = -4, .d2 = -6, .d3 = 4, .d4 = 6},
        {.d1 = -5, .d2 = -8, .d3 = 5, .d4 = 8},   {.d1 = -6, .d2 = -10, .d3 = 6, .d4 = 10},
        {.d1 = -8, .d2 = -13, .d3 = 8, .d4 = 13},
    };
    static constexpr int header_dy[5] = {7, 7, 9, 11, 14};
    const int c = std::clamp(res, 0, 4);
    const Row &f = frame[c];
    switch (which) {
    case 1:
        d1 = f.d1;
        d2 = f.d2;
        d3 = f.d3;
        d4 = f.d4;
        break;
    case 2:
        d1 = f.d1 + 3;
        d2 = header_dy[c];
        d3 = 0;
        d4 = 0;
        break;
    case 3:
        d1 = f.d1 + 3;
        d2 = -header_dy[c];
        d3 = 0;
        d4 = 0;
        break;
    default:
        d1 = f.d1 + 3;
        d2 = header_dy[c];
        d3 = 0;
        d4 = 0;
        break;
    }
}

void Tabrah(int mode) {
    Tabelle &t = tabelle_block;
    auto p = [](int i) { return rdmsk_block.par(i); };
    // The band flags are taken out of parameter 5 once; a second drawing sees the plain count.
    t.head = t.foot = 0;
    if (rdmsk_block.par(5) >= 1000) {
        t.head = 1;
        rdmsk_block.par(5) -= 1000;
    }
    if (rdmsk_block.par(5) >= 100) {
        t.foot = 1;
        rdmsk_block.par(5) -= 100;
    }
    t.visible = std::max(0, p(5));
    t.bar_col = p(2) + p(4) - 2;
    t.base_row = p(1) + p(3) + 1;
    t.bar_top = p(1) - t.head + (p(3) == 0 ? 1 : 0);
    t.bar_bottom = p(1) + p(3) + t.visible + t.foot + 2;
    t.data_col = p(2) + 2;
    t.data_width = p(4) - 5;
    if (mode < 0)
        return;
    // A table that does not lie on the text screen is not drawn.
    if (t.bar_top < 1 || t.bar_bottom > maske.rows || p(2) < 1 || t.bar_col + 1 > 80 || t.data_width < 1)
        return;

    int d1 = 0, d2 = 0, d3 = 0, d4 = 0;
    TAB_N(1, vem_mqw.res, d1, d2, d3, d4);
    static constexpr int slots[3] = {11, 9, 11};
    for (int k = 0; k < 3; ++k)
        Lmumra(t.bar_top, p(2), t.bar_bottom, t.bar_col + 1, d1 + k, d2 - t.head + k, d3 - k, d4 + t.foot - k,
               slots[k], 4);
    if (p(8) == 0) {
        int thumb = t.bar_top + 1;
        Lmbalk(0, thumb, t.bar_col, t.bar_top, t.bar_bottom);
        t.thumb = t.last_thumb = thumb;
    }
    if (p(3) > 0) {
        TAB_N(2, vem_mqw.res, d1, d2, d3, d4);
        const int row = p(1) + p(3) + 1;
        Lmumra(row, p(2), row, std::min(80, 2 * p(8) + p(2) + p(4) - 2), d1, d2, d3, d2, 11, 1);
    }
    if (t.head) {
        TAB_N(3, vem_mqw.res, d1, d2, d3, d4);
        Lmumra(t.bar_top, p(2), t.bar_top, t.bar_col - 1, d1, d2, d3, d2, 9, 1);
    }
    if (t.foot) {
        TAB_N(4, vem_mqw.res, d1, d2, d3, d4);
        Lmumra(t.bar_bottom - 1, p(2), t.bar_bottom - 1, t.bar_col - 1, d1, d2, d3, d2, 10, 1);
    }
    int first_header = 1;
    if (p(3) > 0 && p(7) > 0) {
        Lmtueb(p(1) + 1, p(2) + p(6), std::clamp(p(7), 0, 80 - p(2) - p(6)), rdmsk_block.texte(1).view());
        first_header = 2;
    }
    for (int i = first_header; i <= std::min(p(3), 24); ++i)
        if (p(1) + i <= maske.rows)
            Fnw(p(2) + 1, p(1) + i, std::clamp(p(4) - 3, 0, 81 - p(2) - 1), rdmsk_block.texte(i).view());
}

void Tabdau() {
    Tabelle &t = tabelle_block;
    int thumb = t.bar_top + 1;
    if (t.total > t.visible)
        thumb = static_cast<int>(
            std::trunc(static_cast<double>(t.bar_bottom - t.bar_top - 2) * t.offset / (t.total - t.visible) +
                       t.bar_top + 1.5));
    thumb = std::min(thumb, t.bar_bottom - 1);
    t.thumb = thumb;
    if (thumb != t.last_thumb) {
        Lmbalk(-2, thumb, t.bar_col, t.bar_top, t.bar_bottom);
        t.last_thumb = thumb;
    }
}

} // namespace msk
