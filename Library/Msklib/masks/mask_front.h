// The start-up's and the program end's steps in the program window with the mask library: the
// shell's window steps, plus the start of the mask library, the empty mask screen, the clock of the
// status bar and the release of the saved screens. A program with a window installs it for its run.
#pragma once

#include "Library/Msklib/shell/shell_front.h"

namespace msk {

class MaskShellFront : public WindowShellFront {
public:
    void disable_menu_item(int item) override;
    void mask_library_start() override;
    void empty_mask_screen() override;
    void stop_clock() override;
    void show_position(std::string_view text) override;
    void exit_cleanup() override;
};

// Installs a MaskShellFront while it lives (the one before comes back afterwards).
class MaskFrontScope {
public:
    MaskFrontScope();
    ~MaskFrontScope();
    MaskFrontScope(const MaskFrontScope &) = delete;
    MaskFrontScope &operator=(const MaskFrontScope &) = delete;

private:
    MaskShellFront front_;
    ShellFront *previous_;
};

// Installs one MaskShellFront for the rest of the run (a program's main calls it once).
void use_mask_shell_front();

} // namespace msk
