// The slider column of a table: two-cell arrow buttons at its ends, a thumb button between them
// that the mouse can drag, and its frame.
#include "Library/Msklib/masks/lmbalk.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmtime.h"
#include "Library/Msklib/masks/window_calls.h"
#include "incl/maske.h"
#include "incl/vem_mqw.h"

#include <algorithm>
#include <string>

namespace msk {

namespace {

void slider_frame(int col, int toprow, int bottomrow) {
    struct Offsets {
        int dx1, dy1, dx2, dy2;
    };
    static constexpr Offsets by_class[5] = {
        {.dx1 = -4, .dy1 = -8, .dx2 = 3, .dy2 = 10},  {.dx1 = -4, .dy1 = -8, .dx2 = 3, .dy2 = 10},
        {.dx1 = -5, .dy1 = -11, .dx2 = 4, .dy2 = 12}, {.dx1 = -6, .dy1 = -14, .dx2 = 5, .dy2 = 15},
        {.dx1 = -8, .dy1 = -19, .dx2 = 7, .dy2 = 18},
    };
    const Offsets &o = by_class[std::clamp(vem_mqw.res, 0, 4)];
    Lmumra(toprow, col, bottomrow, col + 1, o.dx1, o.dy1, o.dx2, o.dy2, 11, 2);
}

const std::string kThumb = "\xFE ";

} // namespace

void Lmbalk(int mode, int &thumbrow, int col, int toprow, int bottomrow) {
    if (mode <= 0) {
        if (bottomrow - toprow > 1)
            Lmfill(toprow + 1, col, bottomrow - toprow - 1, 2, 9);
        if (mode != -2) {
            Lmknoa(toprow, col, "\x18 ", 2);
            Lmknoa(bottomrow, col, "\x19 ", 2);
        }
        if (mode != -1 && thumbrow > toprow && thumbrow < bottomrow)
            Lmknoa(thumbrow, col, kThumb, 2);
        slider_frame(col, toprow, bottomrow);
        return;
    }
    // Dragging: the thumb follows the mouse row between the arrows until the button is let go.
    int y = maske.mouse_y;
    for (;;) {
        Lmtime();
        int mx = 0, my = 0, button = 0;
        mouse_state(mx, my, button);
        if (button != 1)
            break;
        y = std::clamp(my, maske.ymin, maske.ymax);
        int row = static_cast<int>(maske.rows * static_cast<long long>(y) / (maske.ymax + 1) + 1);
        row = std::clamp(row, toprow + 1, bottomrow - 1);
        if (row != thumbrow) {
            if (thumbrow > toprow && thumbrow < bottomrow)
                Lmfill(thumbrow, col, 1, 2, 9);
            thumbrow = row;
            Lmknoa(thumbrow, col, kThumb, 2);
            slider_frame(col, toprow, bottomrow);
        }
        // The next mouse message moves the thumb again or releases it; waiting for it keeps the
        // drag from spinning on an unchanged mouse.
        int k1 = 0, k2 = 0, ev = 0;
        std::string line(80, ' ');
        next_event(k1, k2, ev, line);
    }
    maske.mouse_y = y;
    // The release was read here, not by the key reader: its next press is a new one.
    maske.mouse_button = 0;
}

} // namespace msk
