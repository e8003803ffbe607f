// Subclassing of the program window: Fensub stores the handles and the program's data for the window
// procedures and puts Fenpro and Kinpro in front of the window layer's own procedures. The glue state
// and the services of the window commands live here.
#include "fensub.h"

namespace msk {

WindowGlue &window_glue() {
    static WindowGlue glue;
    return glue;
}

void reset_window_glue() {
    WindowGlue &g = window_glue();
    g.frame = g.child = g.reslib = g.menu = 0;
    g.previous_frame = nullptr;
    g.previous_child = nullptr;
    g.subclassed = false;
    g.width = g.height = g.res = 0;
    g.program_code = "";
    g.project_folder.clear();
    g.switch_lock = 0;
    std::lock_guard lock(g.mutex);
    g.line_text = "";
    g.mouse = {};
    g.transfer_value = 0;
}

void Fensub(int frame, int child, int reslib, int menu, int width, int height, int res,
            const plat::Text<6> &program_code, const std::string &project_folder) {
    WindowGlue &g = window_glue();
    g.frame = frame;
    g.child = child;
    g.reslib = reslib;
    g.menu = menu;
    g.width = width;
    g.height = height;
    g.res = res;
    g.program_code = program_code;
    g.project_folder = project_folder;
    if (menu == 0)
        return;
    g.switch_lock = 1;
    plat::Window &w = plat::current_window();
    // The previous procedures are kept before the new ones are put in, so that the window thread,
    // which may already deliver messages, finds them (the window's lock orders the two). Subclassing
    // twice would make the procedures call themselves as their own predecessors.
    if (g.subclassed)
        return;
    g.previous_frame = w.frame_proc();
    g.previous_child = w.child_proc();
    g.subclassed = true;
    w.set_frame_proc(Fenpro);
    w.set_child_proc(Kinpro);
}

void post_event(int key1, int key2, int code, int origin) {
    plat::WindowEvent e;
    e.key_code1 = key1;
    e.key_code2 = key2;
    e.event_code = code;
    e.origin = origin;
    plat::current_window().events().push(e);
}

} // namespace msk
