// The window and mask-library steps of the start-up and the program end in the program window: the
// window set-up, the start of the mask library, the empty mask screen, menu items, the clock and the
// release of the saved screens. A program with a window installs it before its start-up.
#pragma once

#include "Library/Msklib/shell/shell_front.h"

namespace msk {

class MaskShellFront : public ShellFront {
public:
    int window_setup(std::string_view caption, std::string_view program_code) override;
    void mask_library_start() override;
    void empty_mask_screen() override;
    void disable_menu_item(int item) override;
    void stop_clock() override;
    void exit_cleanup() override;
};

// Installs one MaskShellFront for the rest of the run (the program's main calls it once).
void use_mask_shell_front();

} // namespace msk
