// The window steps of the start-up and the program end carried out in the program window: the
// window set-up, the greying of menu items and the exit clean-up that stops the clock and frees the
// resource library. A program that runs in a front end installs it for its run.
#pragma once

#include "Library/Msklib/shell/shell_front.h"

namespace msk {

class WindowFront : public ShellFront {
public:
    // Caption in code page 850 as the start-up builds it; the window title takes it in ANSI.
    int window_setup(std::string_view caption, std::string_view program_code) override;
    void disable_menu_item(int item) override;
    void exit_cleanup() override;
};

// Installs a WindowFront while it lives (the one before comes back afterwards).
class WindowFrontScope {
public:
    WindowFrontScope();
    ~WindowFrontScope();
    WindowFrontScope(const WindowFrontScope &) = delete;
    WindowFrontScope &operator=(const WindowFrontScope &) = delete;

private:
    WindowFront front_;
    ShellFront *previous_;
};

} // namespace msk
