// Mouse state for the masks: position and button from the last mouse message the child window
// recorded, or from the live mouse over the window when none is recorded. Each query clears the record.
#include "fensub.h"

namespace msk {

void Mausst(int &x, int &y, int &button) {
    WindowGlue &g = window_glue();
    MouseRecord r;
    {
        std::lock_guard lock(g.mutex);
        r = g.mouse;
        g.mouse = {};
    }
    plat::Window &w = plat::current_window();
    if (r.message == plat::kNoMouse) {
        const plat::MouseState m = w.take_mouse();
        x = m.x;
        y = m.y;
        button = m.left ? 1 : (m.right && m.right_pressed) ? 2 : 0;
        return;
    }
    x = plat::mouse_x(r.lparam);
    y = plat::mouse_y(r.lparam);
    switch (r.message) {
    case plat::kMsgMouseMove:
        button = r.wparam == plat::kMouseLeft ? 1 : -1;
        break;
    case plat::kMsgLeftDown:
        button = 1;
        break;
    case plat::kMsgRightUp:
        button = 2;
        break;
    default: // left up, right down
        button = 0;
        break;
    }
}

} // namespace msk
