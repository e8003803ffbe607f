// Geometry of the text screen inside the program window as the mask library draws it: resolution
// class, fonts, window and cell sizes, margins, the line-graphics switch and the user name. These
// are the text-screen items of the window block; the window set-up fills the sizes and fonts.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

namespace msk {

struct Mskgeo {
    int res_class = 0;                      // 0 EGA, 1 VGA, 2 SVGA, 3 XRES, 4 ZRES
    int font_sel = 2;                       // selected font description 1..3
    plat::Arr<plat::Text<30>, 3> fonts{};   // font descriptions, "t'Terminal'h8w8b"
    char oem_letter = 'T';                  // first letter of the face name of font 1
    int text_x = 640, text_y = 350;         // [Graphic] "x", "y": the text area
    int Pixelx = 640, Pixely = 350;         // window size in pixels
    int Zellbx = 8, Zellhy = 14;            // cell size
    int Randlx = 0, Randoy = 0;             // margins of the text area
    int line_graphics = 0;                  // nonzero: Fnw draws box-drawing characters as strokes
    int saving = 0;                         // the save hook is running
    plat::Text<50> user_name;
    int redraw_request = 0;                 // set by the reader after the project dialog
};

extern Mskgeo mskgeo;

// Window and text-area sizes of a resolution class (640 x 350, 640 x 475, 800 x 600, 960 x 750,
// 1280 x 675), margins 0, cells of one 80th and one 25th.
void set_screen_class(int res_class);

} // namespace msk
