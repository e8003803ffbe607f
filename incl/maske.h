// State of the mask library: the palette of drawing roles, the mouse, the rows of the screen, how
// the last field was left, the clock of the status bar and the take-over filter of the load mask.
#pragma once

#include "platform/runtime/arr.h"

namespace msk {

struct Maske {
    plat::Arr<int, 19> palette{}; // colour index (0-15) of each drawing role, slots 1 to 19
    int mouse_switch = 0;         // 1 = the mouse is used
    int mouse_button = 0;         // button of the last reading (0, 1 left, 2 right); -1/-2 header requests
    int mouse_marker = 0;         // 1 after the mouse position was read
    int rows = 25;                // text rows of the screen
    int mouse_row = 0, mouse_col = 0;               // cell of the last mouse click
    int last_mouse_row = 0, last_mouse_col = 0;     // cell of the last differing mouse position
    int field_col = 0, field_row = 0;               // cell of the field where the last exit happened
    int mouse_x = 0, mouse_y = 0;                   // mouse pixel position
    int xmin = 0, xmax = 639, ymin = 0, ymax = 349; // mouse bounds and text-area extent
    int last_mouse_x = 0, last_mouse_y = 0;
    int thumb_top = 0, thumb_bottom = 0; // scroll-bar thumb of a long list
    int ext_key = 0;                     // key code of the last extended key
    int state = 1;                       // mask state word: 1 keyboard, 2 mouse or hot key, 3 copy, 4 paste
    int repeat = 0;                      // 1 while a held mouse button repeats
    int copy_len = 0;                    // characters in the copy buffer
    int last_clock = -1;                 // value last shown by the clock
    int clock_mode = 0;                  // 0 time, 1 date, 2-5 status words
    int key_class = 0;                   // 0 typed, 1 editing key, 16-130 hot key, -1 hot key taken
    plat::Arr<int, 4> filter{};          // take-over filter of the load mask, four 8-bit flag words
};

extern Maske maske;

// Palette slot s (1-19) as a colour index.
inline int slot(int s) {
    return maske.palette(s);
}

} // namespace msk
