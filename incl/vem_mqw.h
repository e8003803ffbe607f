// The window block: handles of the program window, its menu, resource library and clock timer, the
// screen class and size read from "vemtrax.ini", the font descriptions, and the text-screen geometry
// that the mask library takes from them.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace msk {

struct VemMqw {
    // Handles; 0 = none. The frame and child stand for the one program window.
    int frame = 0;
    int child = 0;
    int reslib = 0; // resource library "vem_res.dll"
    int menu = 0;   // number of the frame's menu (102) when set
    int timer = 0;  // clock timer number (20111) while it runs

    // [Graphic] of "vemtrax.ini" as the window set-up read it.
    int res = 0; // screen class 0-4; -1 ends the program after the set-up
    int xpixels = 0;
    int ypixels = 0;

    // Font descriptions ("t'Terminal'h8w8b"); all three hold the same text after the set-up.
    plat::Arr<plat::Text<30>, 3> font;
    int fontsel = 0;    // which description is selected (1-3)
    char oemfont = ' '; // first letter of the face name of description 1

    // Text-screen geometry of the mask library.
    int pixelx = 0, pixely = 0, zellbx = 0, zellhy = 0, randlx = 0, randoy = 0;
    std::uint8_t linegr = 0; // line-graphics switch
    std::int16_t saving = 0; // save-in-progress flag
    plat::Text<50> user;     // user or workstation name
};

extern VemMqw vem_mqw;

} // namespace msk
