// The mouse as the reader sees it: a movement against the position it knew and a button.
#include "Library/Msklib/masks/reamau.h"

#include "Library/Msklib/masks/window_calls.h"
#include "incl/maske.h"

namespace msk {

void reamau(int &dx, int &dy, int &button) {
    int x = 0, y = 0, b = 0;
    mouse_state(x, y, b);
    button = b == 1 || b == 2 ? b : 0;
    dx = x - maske.mouse_x;
    dy = y - maske.mouse_y;
}

} // namespace msk
