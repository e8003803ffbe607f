// The mask library's way to the program window: events and mouse through the shell's window glue,
// the beep, the menu items and the clipboard of the window, and the surface to draw on.
#include "Library/Msklib/masks/window_calls.h"

#include "Library/Msklib/shell/fensub.h"
#include "incl/mskrun.h"
#include "platform/window/window.h"

#include <stdexcept>

namespace msk {
namespace {

// Created on first use and then kept in mskrun, so later calls without a window draw on the same
// 640 by 350 surface.
plat::Surface &own_surface() {
    if (!mskrun.own_surface)
        mskrun.own_surface = std::make_unique<plat::Surface>(640, 350);
    return *mskrun.own_surface;
}

WindowCalls window_defaults() {
    WindowCalls w;
    w.next_event = [](int &key1, int &key2, int &event, std::string &line) {
        if (!plat::has_current_window())
            throw std::logic_error("Maskenbibliothek: kein Programmfenster für Tasten und Maus");
        plat::Text<80> text(line);
        const int r = Ereiwa(key1, key2, event, text);
        line = text.str();
        return r;
    };
    w.beep = [](int n) {
        if (plat::has_current_window())
            for (int i = 0; i < n; ++i)
                plat::current_window().note("beep");
    };
    w.menu_enable = [](int id, bool on) {
        if (plat::has_current_window())
            plat::current_window().enable_menu_item(id, on);
    };
    w.clipboard_has_text = [] {
        if (!plat::has_current_window())
            return false;
        plat::Clipboard &c = plat::current_window().clipboard();
        // The text is asked for only once open() has succeeded; a clipboard that can't be opened
        // counts as one without text.
        return c.open() && c.text().has_value();
    };
    return w;
}

WindowCalls &the_window_calls() {
    // Built on the first call, so other static objects may use it whatever their order of
    // construction.
    static WindowCalls w = window_defaults();
    return w;
}

} // namespace

int next_event(int &key1, int &key2, int &event, std::string &line) {
    // Goes through the replaceable table, so events a test feeds in arrive here too.
    return window_calls().next_event(key1, key2, event, line);
}

void mouse_state(int &x, int &y, int &button) {
    x = 0;
    y = 0;
    button = 0;
    if (plat::has_current_window())
        Mausst(x, y, button);
}

WindowCalls &window_calls() {
    return the_window_calls();
}

void reset_window_calls() {
    // Assigns into the existing object, so references already obtained from window_calls() stay
    // valid and see the defaults again.
    the_window_calls() = window_defaults();
}

plat::Surface &screen() {
    if (mskrun.surface)
        return *mskrun.surface;
    return plat::has_current_window() ? plat::current_window().surface() : own_surface();
}

void set_screen(plat::Surface *surface) {
    // Only the pointer is kept: the caller owns the surface and must keep it alive until another
    // is set. A null pointer sends screen() back to the window's surface or the library's own.
    mskrun.surface = surface;
}

int beep_count() {
    return mskrun.beeps;
}

} // namespace msk
