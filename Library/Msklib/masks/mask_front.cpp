// The start-up's window steps with the mask library: the shell calls them through its front-end
// interface, so the shell itself needs no part of the mask library.
#include "Library/Msklib/masks/mask_front.h"
#include "Library/Msklib/masks/masks.h"
#include "Library/Msklib/masks/mskhooks.h"
#include "Library/Msklib/shell/iniqwwin.h"
#include "incl/commal.h"

namespace msk {

void MaskShellFront::mask_library_start() {
    hooks().plan_numbers = [] { return commal.planfl == 1; };
    Inimsk(0);
}

void MaskShellFront::empty_mask_screen() {
    Eas();
}

void MaskShellFront::stop_clock() {
    int mode = 2;
    Lmgpma(1, 5, mode);
}

// The sunken position field of the status bar: 43 cells from column 27 of row 25.
void MaskShellFront::show_position(std::string_view text) {
    Lmtief(25, 27, 43, text);
}

void MaskShellFront::disable_menu_item(int item) {
    Menakt(0, item);
}

void MaskShellFront::exit_cleanup() {
    Pdfrei();
    Pafrei();
    release_program_window();
}

MaskFrontScope::MaskFrontScope() : previous_(set_shell_front(&front_)) {}
MaskFrontScope::~MaskFrontScope() {
    set_shell_front(previous_);
}

void use_mask_shell_front() {
    static MaskShellFront front;
    set_shell_front(&front);
}

} // namespace msk
