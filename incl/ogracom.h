// State of the screen drawing mode of the metafile layer: the last clipping result, the stroke
// font, the character size, the current point and the mapping of the sheet into the pixel window.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace msk {

// The stroke font "ZGRA.DAT": stroke word w is a point of a character, flag w div 10000 (1 drawn
// to, 0 moved to), x = (w div 100) mod 100 - 39, y = w mod 100 - 29 in units of 1/60 of the
// character cell; the x of a character's last word is its advance.
struct StrokeFont {
    plat::Arr<std::int16_t, 255> first{};    // first stroke word of character code 1..255
    plat::Arr<std::int16_t, 255> last{};     // last stroke word
    plat::Arr<std::int16_t, 1250> strokes{}; // stroke words
};

struct Ogracom {
    std::int32_t visible = -1; // -1 nothing visible, 1 (part of) the segment visible
    StrokeFont font;
    float char_width = 1, char_height = 1, char_angle = 0;
    float cur_x = 0, cur_y = 0;                   // sheet units
    float wx1 = 0, wx2 = 240, wy1 = 0, wy2 = 180; // sheet part shown
    float scale = 1;                              // pixels per sheet unit
    float px1 = 0, px2 = 639, py1 = 0, py2 = 349; // pixel window (stretched pixels)
    float proportion = 1;
    bool font_missing_said = false; // the missing font is said once a run, not for every picture
    bool font_loaded = false;       // the font is read at the first picture and kept for the run
};

extern Ogracom ogracom;

} // namespace msk
