// The surroundings of the mask library with their defaults: an own drawing surface, a beep that only
// counts, no pull-down list, no help, no binding. The start-up and the neighbouring parts of the
// library replace them when they exist.
#include "Library/Msklib/masks/mskhooks.h"
#include "Library/Msklib/shell/fensub.h"
#include "platform/outside/tessal.h"
#include "platform/window/clock.h"
#include "platform/window/window.h"

#include <stdexcept>

namespace msk {
namespace {

int beeps = 0;
plat::Surface *installed = nullptr;

// Built on the first call and kept until the program ends, so the reference stays valid and
// earlier drawing survives between calls.
plat::Surface &own_surface() {
    static plat::Surface s(640, 350);
    return s;
}

// The clock of the window layer (a virtual one in headless runs).
ClockTime window_now() {
    const plat::LocalTime t = plat::clock_now();
    return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

// Fills each hook with a callable except lmscro, so callers can use the others without testing for
// an empty function.
Hooks defaults() {
    Hooks h;
    h.ereiwa = [](int &k1, int &k2, int &ev, std::string &line) -> int {
        if (!plat::has_current_window())
            throw std::logic_error("Maskenbibliothek: kein Programmfenster für Tasten und Maus");
        plat::Text<80> text(line);
        const int r = Ereiwa(k1, k2, ev, text);
        line = text.str();
        return r;
    };
    h.mausst = [](int &x, int &y, int &b) {
        // Zeroed first so that without a window the caller gets position 0, 0 and no button
        // instead of its old values.
        x = 0;
        y = 0;
        b = 0;
        if (plat::has_current_window())
            Mausst(x, y, b);
    };
    h.beep = [](int n) {
        // A negative count adds nothing: 2 and then -1 leave the counter at 2. Counting comes
        // before the window test, so beeps without a window are counted too.
        beeps += n > 0 ? n : 0;
        if (plat::has_current_window())
            for (int i = 0; i < n; ++i)
                plat::current_window().note("beep");
    };
    h.menu_enable = [](int id, bool on) {
        if (plat::has_current_window())
            plat::current_window().enable_menu_item(id, on);
    };
    h.clipboard_has_text = [] {
        if (!plat::has_current_window())
            return false;
        plat::Clipboard &c = plat::current_window().clipboard();
        return c.open() && c.text().has_value();
    };
    h.now = window_now;
    h.decimal_separator = [] {
        char c = '.';
        plat::punkt_line(c);
        return c;
    };
    h.user_name = [] {
        plat::Text<50> name;
        plat::get_name(name);
        return name.str();
    };
    h.plan_numbers = [] { return false; };
    h.ippa = [] {};
    h.keep_binding = [] {};
    h.list_kind = [] { return 0; };
    h.list_yes_no = [] { return false; };
    h.list_owns_cell = [](int, int) { return false; };
    h.list_taken_over = [] { return false; };
    h.list_move = [](int) { return false; };
    h.list_open = [](const std::string &) {};
    h.list_search = [](const std::string &) {};
    h.list_close = [] {};
    h.list_chosen = [](float &, std::string &) { return false; };
    h.list_has_value = [](float) { return true; };
    h.list_has_text = [](const std::string &) { return true; };
    h.list_digit_ok = [](int) { return true; };
    h.list_yes_no_setup = [](float, float) {};
    h.list_scrolling = [] { return false; };
    h.list_mouse = [](int &) { return 0; };
    h.help_number = [] { return 0; };
    h.help = [] {};
    h.take_over = [] { return false; };
    h.load_mask = [](std::string &) { return 0; };
    // Leaves the function empty; calling it would throw std::bad_function_call, so test it first.
    h.lmscro = nullptr; // the default moves the pixels itself (Lmtueb)
    h.transfer_request = []() -> int & {
        static int none = 0;
        // Cleared on each call, so a number written through the returned reference is gone at the
        // next one: after storing 5, the next call yields 0 again.
        none = 0;
        return none;
    };
    h.lwdial = [] {};
    // Zero counts as positive: -3 gives -1, while 0 and 4 give 1.
    h.lwnrfr = [](int sign) { return sign < 0 ? -1 : 1; };
    return h;
}

Hooks &the_hooks() {
    static Hooks h = defaults();
    return h;
}

} // namespace

Hooks &hooks() {
    return the_hooks();
}
void reset_hooks() {
    // Assigns into the same object, so references from hooks() stay valid but see the defaults.
    // The replaced functions are destroyed here, so no hook may call this while it runs. An
    // installed surface stays in place.
    the_hooks() = defaults();
    beeps = 0;
}

// Chosen anew on each call: the installed surface, then the window's, then the own one. A kept
// reference does not follow a later change.
plat::Surface &screen() {
    if (installed)
        return *installed;
    return plat::has_current_window() ? plat::current_window().surface() : own_surface();
}
// The pointer is not owned and must outlive its use here; null returns to the window's or own
// surface.
void set_screen(plat::Surface *surface) {
    installed = surface;
}

int beep_count() {
    return beeps;
}

} // namespace msk
