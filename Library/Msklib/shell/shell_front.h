// The window and mask-library steps that the start-up and the program end call: window set-up,
// mask-library start, empty mask screen, menu items, the status-bar clock and the exit clean-up.
// Without a window (headless, batch, tests) every step does nothing; the window front end installs
// its own implementation.
#pragma once

#include <functional>
#include <string_view>

namespace msk {

class ShellFront {
public:
    virtual ~ShellFront() = default;
    // Window set-up with the caption (code page 850) and the program code; returns the screen class
    // read from the settings (-1 stops the program).
    virtual int window_setup(std::string_view caption, std::string_view program_code) {
        (void)caption;
        (void)program_code;
        return 0;
    }
    virtual void mask_library_start() {}
    virtual void empty_mask_screen() {}
    // Disables menu items of the program window (the version-dependent items 111, 109, 110).
    virtual void disable_menu_item(int item) { (void)item; }
    // Stops the clock of the status bar (mask-library parameter 5 := 2).
    virtual void stop_clock() {}
    // Shows a text (code page 850) in the position field of the status bar (row 25, column 27).
    virtual void show_position(std::string_view text) { (void)text; }
    // Exit clean-up: clock timer, saved screens, resources.
    virtual void exit_cleanup() {}
};

// The front end of a program with its window: the window set-up of the shell (iniqwwin), whose
// screen class it returns, and the steps of the mask library, which that library plugs in.
class WindowShellFront : public ShellFront {
public:
    int window_setup(std::string_view caption, std::string_view program_code) override;
    void mask_library_start() override { call(mask_start); }
    void empty_mask_screen() override { call(empty_screen); }
    void disable_menu_item(int item) override {
        if (disable_item)
            disable_item(item);
    }
    void stop_clock() override { call(clock_stop); }
    void exit_cleanup() override { call(cleanup); }

    std::function<void()> mask_start, empty_screen, clock_stop, cleanup;
    std::function<void(int)> disable_item;

private:
    static void call(const std::function<void()> &f) {
        if (f)
            f();
    }
};

// The installed front end (a headless one that does nothing by default).
ShellFront &shell_front();
// Installs a front end; nullptr goes back to the headless one. Returns the one before.
ShellFront *set_shell_front(ShellFront *front);

} // namespace msk
