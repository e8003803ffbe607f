// State of the metafile writer: the open picture's channel, pen and line type, the drawing window
// on the sheet, the world window, the rotation, the character size and the screen-mode settings.
#pragma once

#include <cstdint>

namespace msk {

struct Metcom {
    std::int32_t channel = 0;
    std::int32_t pen = 1;
    std::int32_t line_type = 1;                                                // kept across pictures
    float xmin = 0, xmax = 240, ymin = 0, ymax = 180;                          // drawing window, sheet units
    float left = 0, right = 0, bottom = 0, top = 0;                            // margins, sheet units
    float wx1 = 0, wx2 = 1, wy1 = 0, wy2 = 1;                                  // world window
    float scale_x = 1, scale_y = 1;                                            // sheet units per world unit
    float tx1 = 0, tx2 = 240, ty1 = 0, ty2 = 180;                              // target window on the sheet
    float rotation = 0;                                                        // radians
    float char_width = 1, char_height = 1;                                     // as given to Mcsize
    float size_factor = 1;                                                     // multiplies character sizes
    std::int32_t screen_mode = 0;                                              // 0 file, 1 screen
    std::int32_t win_left = 0, win_bottom = 349, win_right = 639, win_top = 0; // bconf entries 2-5
    std::int32_t screen_colour = 15;
    float pixel_factor = 1; // reciprocal of bconf entry 66
};

extern Metcom metcom;

} // namespace msk
