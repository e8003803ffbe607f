// The surroundings of the mask library with their defaults: an own drawing surface, a beep that only
// counts, no pull-down list, no help, no binding. The start-up and the neighbouring parts of the
// library replace them when they exist.
#include "Library/Msklib/masks/mskhooks.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace msk {
namespace {

int beeps = 0;
plat::Surface *installed = nullptr;

plat::Surface &own_surface() {
    static plat::Surface s(640, 350);
    return s;
}

ClockTime system_now() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

Hooks defaults() {
    Hooks h;
    h.ereiwa = [](int &, int &, int &, std::string &) -> int {
        throw std::logic_error("Maskenbibliothek: keine Fensteranbindung für Tasten und Maus");
    };
    h.mausst = [](int &x, int &y, int &b) {
        x = 0;
        y = 0;
        b = 0;
    };
    h.beep = [](int n) { beeps += n > 0 ? n : 0; };
    h.menu_enable = [](int, bool) {};
    h.clipboard_has_text = [] { return false; };
    h.now = system_now;
    h.decimal_separator = [] { return ','; };
    h.user_name = [] { return std::string(); };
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
    h.help_number = [] { return 0; };
    h.help = [] {};
    h.take_over = [] { return false; };
    h.load_mask = [](std::string &) { return 0; };
    h.lmscro = nullptr; // the default moves the pixels itself (Lmtueb)
    h.transfer_request = []() -> int & {
        static int none = 0;
        none = 0;
        return none;
    };
    h.lwdial = [] {};
    h.lwnrfr = [](int sign) { return sign < 0 ? -1 : 1; };
    return h;
}

Hooks &the_hooks() {
    static Hooks h = defaults();
    return h;
}

} // namespace

Hooks &hooks() { return the_hooks(); }
void reset_hooks() {
    the_hooks() = defaults();
    beeps = 0;
}

plat::Surface &screen() { return installed ? *installed : own_surface(); }
void set_screen(plat::Surface *surface) { installed = surface; }

int beep_count() { return beeps; }

} // namespace msk
