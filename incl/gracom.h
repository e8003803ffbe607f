// Graphics state of the excavation library: plot window and text-area size in pixels, the record
// switch and the channel that receives the drawing records, the world window and the pen position,
// and the settings the main program puts here for the drawings (colours, frame sizes, plot rows).
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace kor {

inline constexpr int kRecording = 2; // plot switch: write drawing records instead of drawing

struct Gracom {
    std::int32_t pw = 0, ph = 0, px0 = 0, py0 = 0; // plot window: width, height, left and top pixel
    std::int32_t pixw = 640, pixh = 350;           // text area in pixels
    std::int32_t plot_switch = 0;                  // kRecording, anything else draws
    std::int32_t mode = 0;                         // graphics mode word, 3 in the calculation
    std::int32_t plot_unit = 0;                    // channel of the listing work file "ARB2"
    float wx1 = 0, wx2 = 1, wy1 = 0, wy2 = 1;      // world window: left, right, bottom, top
    float x = 0, y = 0;                            // current point in world units
    std::int32_t colour_switch = 0;                // 1: the colour numbers below are used
    plat::Arr<std::int32_t, 8> colours{};          // colour numbers of the drawings
    float frame_w = 0, frame_h = 0;                // drawing-area size for print [cm]
    float frame_w3 = 0, frame_h3 = 0;              // the same for graphics mode 3 [cm]
    plat::Arr<std::int32_t, 2> settings{};         // settings entries 10 (plot rows) and 11
};

extern Gracom gracom;

} // namespace kor
