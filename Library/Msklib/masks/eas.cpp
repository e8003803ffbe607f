// The empty mask screen: background, the status bar in the bottom row with the clock, the plan or
// position display and the page buttons, and the separator lines.
#include "Library/Msklib/masks/eas.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmtime.h"
#include "Library/Msklib/masks/outte68x.h"
#include "incl/commal.h"
#include "incl/maske.h"
#include "incl/vem_mqw.h"

#include <climits>

namespace msk {

void Eas() {
    const int rows = maske.rows;
    if (maske.mouse_button != -2) {
        const float part = static_cast<float>(rows - 1) / static_cast<float>(rows);
        const int ybottom =
            vem_mqw.randoy + static_cast<int>(part * static_cast<float>(maske.ymax + 1) + 0.5f) - 1;
        eboxf(maske.xmin, maske.ymin, vem_mqw.randlx + maske.xmax, ybottom, slot(2));
    }
    if (maske.mouse_button == -1) {
        maske.mouse_button = 0;
        // The gaps between the parts of the bar show the mask background, not the bare window.
        Lmfill(rows, 1, 1, 80, 2);
        Lmknoa(rows, 1, "            ", 12);
        Lmtief(rows, 14, 12, commal.planfl == 1 ? " Plan Nr. : " : " Position : ");
        Lmtief(rows, 27, 43, std::string(43, ' '));
        Lmknoa(rows, 71, " [\xAE] ", 5);
        Lmkns1(rows, 73, "\xAE", 1, 0, 0);
        Lmknoa(rows, 76, " [\xAF] ", 5);
        Lmkns1(rows, 78, "\xAF", 1, 0, 0);
        maske.last_clock = INT_MIN;
        Lmtime();
    }
    Easlin();
    if (maske.mouse_button == -2) {
        maske.last_clock = INT_MIN;
        Lmtime();
    }
}

void Easlin() {
    if (Winver() != 2) {
        Lmline(maske.xmin, maske.ymin, maske.xmax, maske.ymin, 9, 1);
        Lmline(maske.xmin, maske.ymin + 1, maske.xmax, maske.ymin + 1, 10, 1);
    }
    const int y = maske.ymax - vem_mqw.zellhy;
    Lmline(maske.xmin, y, maske.xmax, y, 10, 1);
}

} // namespace msk
