// The program window as the mask library uses it: the next event and the mouse through the shell's
// window glue, the surface it draws on, and the three calls tests watch (beep, menu items, clipboard).
#pragma once

#include "platform/screen/surface.h"

#include <functional>
#include <string>

namespace msk {

// The next event of the window glue (Ereiwa, through window_calls()): key code 1, key code 2, event
// code, and the input line handed in and back. 1 with an event, 0 without. Without a program window
// there are no keys: a logic error, since a field then would wait for ever.
int next_event(int &key1, int &key2, int &event, std::string &line);
// The mouse in client pixels and its button (Mausst); 0, 0, 0 without a program window.
void mouse_state(int &x, int &y, int &button);

// The window calls of the library. The defaults go to the program window (nothing without one);
// a test replaces them to see what the library asks of the window, or to feed its events.
struct WindowCalls {
    std::function<int(int &, int &, int &, std::string &)> next_event; // the shell's Ereiwa
    std::function<void(int)> beep;              // the standard beep n times (also counted)
    std::function<void(int, bool)> menu_enable; // menu item id enabled or greyed
    std::function<bool()> clipboard_has_text;
};
WindowCalls &window_calls();
void reset_window_calls();

// The surface the library draws on: one installed by set_screen, else the program window's, else
// the library's own when there is no window.
plat::Surface &screen();
void set_screen(plat::Surface *surface);

// Number of beeps sounded so far.
int beep_count();

} // namespace msk
