// The start-up's window steps carried out in the program window: the shell calls them through its
// front-end interface, so the shell needs no part of the mask library itself.
#include "Library/Msklib/masks/mask_front.h"
#include "Library/Msklib/masks/masks.h"
#include "Library/Msklib/masks/mskhooks.h"
#include "Library/Msklib/shell/iniqwwin.h"
#include "incl/commal.h"
#include "incl/vem_mqw.h"

namespace msk {

int MaskShellFront::window_setup(std::string_view caption, std::string_view program_code) {
    iniqwwin(caption, plat::Text<5>(program_code));
    return vem_mqw.res;
}

void MaskShellFront::mask_library_start() {
    hooks().plan_numbers = [] { return commal.planfl == 1; };
    Inimsk(0);
}

void MaskShellFront::empty_mask_screen() {
    Eas();
}

void MaskShellFront::disable_menu_item(int item) {
    Menakt(0, item);
}

void MaskShellFront::stop_clock() {
    int mode = 2;
    Lmgpma(1, 5, mode);
}

void MaskShellFront::exit_cleanup() {
    Pdfrei();
    Pafrei();
}

void use_mask_shell_front() {
    static MaskShellFront front;
    set_shell_front(&front);
}

} // namespace msk
