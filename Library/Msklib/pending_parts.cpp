// The defaults of the parts not built yet: no list, no help, no load mask, no binding, no window
// command service.
#include "Library/Msklib/pending_parts.h"

#include "Library/Msklib/masks/list_seam.h"

namespace msk {
namespace {

PendingParts defaults() {
    PendingParts h;
    h.ippa = [] {};
    h.keep_binding = [] {};
    h.list_kind = [] { return 0; };
    h.list_yes_no = [] { return false; };
    h.list_owns_cell = [](int, int) { return false; };
    h.list_taken_over = [] { return false; };
    h.list_scrolled = [] {};
    h.list_toggle = [] { return false; };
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
    h.lmscro = nullptr; // the default moves the pixels itself (Lmtueb)
    install_list_parts(h);
    h.transfer_request = []() -> int & {
        static int none = 0;
        none = 0;
        return none;
    };
    h.lwdial = [] {};
    h.lwnrfr = [](int sign) { return sign < 0 ? -1 : 1; };
    return h;
}

PendingParts &the_parts() {
    static PendingParts h = defaults();
    return h;
}

} // namespace

PendingParts &pending_parts() {
    return the_parts();
}

void reset_pending_parts() {
    the_parts() = defaults();
}

} // namespace msk
