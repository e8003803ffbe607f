// The start-up's window steps in the program window: window set-up through iniqwwin, menu items
// greyed in the frame's menu, and the clean-up at the end of the program (clock timer and resource
// library).
#include "Library/Msklib/shell/window_front.h"

#include "Library/Msklib/shell/iniqwwin.h"
#include "Library/Msklib/shell/vemres.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/codepage.h"
#include "platform/window/window.h"

namespace msk {

int WindowFront::window_setup(std::string_view caption, std::string_view program_code) {
    // Titles go to the window system in ANSI whatever the text font is, so umlauts show right.
    iniqwwin(plat::oem_to_ansi(caption), plat::Text<5>(program_code));
    return vem_mqw.res;
}

void WindowFront::disable_menu_item(int item) {
    if (plat::has_current_window())
        plat::current_window().enable_menu_item(item, false);
}

void WindowFront::exit_cleanup() {
    if (plat::has_current_window())
        plat::current_window().kill_timer(plat::kClockTick);
    vem_mqw.timer = 0;
    if (vem_mqw.reslib != 0)
        free_resource_library(vem_mqw.reslib);
    vem_mqw.reslib = 0;
}

WindowFrontScope::WindowFrontScope() : previous_(set_shell_front(&front_)) {}
WindowFrontScope::~WindowFrontScope() {
    set_shell_front(previous_);
}

} // namespace msk
