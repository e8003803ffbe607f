// State of the table of a mask file: its size, the scroll bar, the geometry taken from the kept
// element and what the controller keeps between the row field's calls.
#pragma once

#include <cstdint>

namespace msk {

struct Tabelle {
    std::int32_t total = 0;    // rows of the list (N)
    std::int32_t visible = 0;  // visible data rows (V)
    std::int32_t thumb = 0;    // row of the scroll-bar thumb
    std::int32_t bar_col = 0;  // p2 + p4 - 2
    std::int32_t base_row = 0; // screen row above the first data row
    std::int32_t bar_top = 0, bar_bottom = 0;
    std::int32_t data_col = 0, data_width = 0;
    std::int32_t offset = 0; // rows above the first visible one
    std::int32_t pending_row = 0, pending_window_row = 0;
    std::int32_t scroll_mark = 0; // 0, 1 up, -1 down from the keyboard, 2 by the mouse
    std::int32_t auto_scroll = 0; // 0, 1 up, 2 down while a bar arrow is held
    std::int32_t saved_code = 0, saved_row = 0;
    std::int32_t last_thumb = 0;     // thumb row last drawn (0 forces a redraw)
    std::int32_t head = 0, foot = 0; // head and foot band of the last drawing
};

extern Tabelle tabelle_block;

} // namespace msk
