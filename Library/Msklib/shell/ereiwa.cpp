// The worker's side of the window glue: Ereiwa waits for the next event of the window thread and
// hands its key codes, event code and, for a paste, the clipboard text to the keyboard reader of the
// masks. The current input line it is handed is what the copy command puts on the clipboard.
#include "fensub.h"

namespace msk {

int Ereiwa(int &key1, int &key2, int &event, plat::Text<80> &line) {
    WindowGlue &g = window_glue();
    {
        std::lock_guard lock(g.mutex);
        g.line_text = line;
        g.mouse = {};
    }
    // Waits without a time limit: the clock timer sends a tick every 500 ms while it runs.
    auto e = plat::current_window().events().pop();
    if (!e)
        return 0;
    if (e->origin == 0 && e->extra_code == plat::kClockTick) {
        key1 = 0;
        key2 = 0;
        event = plat::kClockTick;
        return 1;
    }
    key1 = e->key_code1;
    key2 = e->key_code2;
    event = e->event_code;
    std::lock_guard lock(g.mutex);
    if (e->has_line_text) {
        line = e->line_text;
        g.line_text = line;
    }
    if (e->event_code == -88 || e->event_code == -89)
        g.transfer_value = e->transfer_value;
    if (e->origin == plat::kMouseEvent) {
        // A queued move carries the latest position of the moves merged into it.
        g.mouse = MouseRecord{e->mouse_message, e->mouse_wparam, e->mouse_lparam};
    }
    return 1;
}

int transfer_value() {
    WindowGlue &g = window_glue();
    std::lock_guard lock(g.mutex);
    return g.transfer_value;
}

} // namespace msk
