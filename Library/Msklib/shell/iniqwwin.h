// Window set-up and screen geometry of the programs: the screen fit that picks a screen-size class,
// the set-up of the program window (title, menu, subclassing, text font, clock timer) and the
// geometry of the text area from "vemtrax.ini".
#pragma once

#include "platform/runtime/text.h"

#include <optional>
#include <string>
#include <string_view>

namespace msk {

// Sets up the program window; caption (ANSI, at most 41 characters up to a null) for the child
// window, program code ("Q.065") for the window commands.
void iniqwwin(std::string_view caption, const plat::Text<5> &program_code);
// Binds the window handles and loads the resource library only (before the start-up).
void Ldresw();
// The screen fit: lowers the configured screen class to the one of the screen height.
void Aufloe();

// The largest window the settings may ask for (a larger value counts as this one).
inline constexpr int kMaxScreenWidth = 2048;
inline constexpr int kMaxScreenHeight = 2048;

void Pixelx(int &value); // "xpixels"
void Pixely(int &value); // "ypixels"
void Zellbx(int &value); // "x" / 80
void Zellhy(int &value); // "y" / 25
void Randlx(int &value); // ("xpixels" - "x") / 2
void Randoy(int &value); // ("ypixels" - "y") / 2
void pixels(int &left, int &bottom, int &right, int &top);

// A screen-size class of the fit: window size and the lines 3 and 4 of "bconf".
struct ScreenClass {
    int res = 0;
    int width = 0, height = 0;
    const char *window_text = "";
    const char *scale_text = "";
};
// The class of a screen height (480, 600, 768, 864 or 1024 pixels); none for any other height.
std::optional<ScreenClass> screen_class_for_height(int screen_height);
// Font section of a screen class: "EGAFont" for 0 and any value outside 0-4.
const char *font_section(int res);

// The window's part of the exit clean-up: stops the clock timer and frees the resource library.
void release_program_window();

// Where the screen fit reads and writes "bconf": the current folder.
std::string bconf_host_path();

} // namespace msk
