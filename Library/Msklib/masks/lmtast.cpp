// Auto-repeat of a held mouse button: the first step waits for the release, later steps follow at
// once while the button stays down.
#include "Library/Msklib/masks/lmtast.h"

#include "Library/Msklib/masks/lmpscr.h"
#include "Library/Msklib/masks/lmtime.h"
#include "Library/Msklib/masks/window_calls.h"
#include "incl/maske.h"

namespace msk {

namespace {

int held_button() {
    int x = 0, y = 0, b = 0;
    mouse_state(x, y, b);
    return b == 1 || b == 2 ? b : 0;
}

} // namespace

int Lmtast(int &button) {
    Lmtime();
    button = held_button();
    if (maske.repeat == 0)
        for (int wait = 0; wait < 5 && button != 0; ++wait) {
            wdelay(2);
            button = held_button();
        }
    if (button == 0)
        return 0;
    maske.repeat = 1;
    return button;
}

} // namespace msk
