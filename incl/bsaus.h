// State of the full-window viewer: the settings it reads from "bconf", its stroke font, and the
// scale, offsets, current point, text size, pen strokes, line style and colour of the picture
// being played. The smallest scale denominator (record 100) lasts across pictures.
#pragma once

#include "incl/ogracom.h"

#include <cstdint>
#include <string>

namespace msk {

struct Bsaus {
    std::string name; // metafile, at most 68 characters
    // settings: entries 1-11 (index = entry), 64-66, and the stroke limits a, b of line 14
    std::int32_t entry[12] = {0, 0, 0, 349, 639, 0, 1, 25, 80, 1, 25, 80};
    float width_cm = 24, height_cm = 18, pixel_factor = 1; // entries 64, 65, 66
    std::int32_t limit_a = 1, limit_b = 1;
    StrokeFont font;
    int left = 0, top = 0, right = 639, bottom = 349; // picture pixel rectangle
    float avail_w = 24, avail_h = 18;                 // available size, cm
    float pw = 240, ph = 180;                         // picture size from record 1
    float denominator = 10;                           // sheet units per centimetre
    float min_denominator = 0;
    bool min_set = false;
    float scale_x = 1, scale_y = 1, offset_x = 0, offset_y = 0, shift_x = 0, shift_y = 0;
    float cur_x = 0, cur_y = 0;
    float char_w = 2.54f, char_h = 2.54f, char_angle = 0;
    int size_mode = 1, strokes = 1, colour = 0;
    bool turn_over = false;
};

extern Bsaus bsaus;

} // namespace msk
