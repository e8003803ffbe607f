// One line of the screen drawing mode on the program window: back from stretched to screen pixels,
// turned over so that sheet y grows upwards, in the line style of the line type and with one to
// three parallel strokes for the pen width.
#include "Library/Msklib/metafile/metafile.h"

#include "Library/Msklib/masks/window_calls.h"
#include "incl/metcom.h"

#include <cstdlib>

namespace msk {

std::uint16_t Olinst(int type) {
    std::uint16_t mask = 0xFFFF;
    switch (type) {
    case 2:
        mask = 0xCCCC;
        break;
    case 3:
        mask = 0xFFF0;
        break;
    case 4:
        mask = 0xFF00;
        break;
    case 5:
        mask = 0xC7F8;
        break;
    default:
        break;
    }
    return screen().set_line_style(mask);
}

void Mdrwvec(int x1, int y1, int x2, int y2) {
    if (metcom.win_top < metcom.win_bottom) {
        y1 = metcom.win_bottom - y1;
        y2 = metcom.win_bottom - y2;
    }
    const int sx1 = nint(x1 * static_cast<double>(metcom.pixel_factor));
    const int sx2 = nint(x2 * static_cast<double>(metcom.pixel_factor));
    plat::Surface &s = screen();
    Olinst(metcom.line_type);
    // The pictures are drawn in colour 15 of the colour table, not in a palette role.
    s.set_colour(metcom.screen_colour);
    const int strokes = metcom.pen >= 5 ? 3 : metcom.pen >= 3 ? 2 : 1;
    const bool across = std::llabs(0LL + sx2 - sx1) > std::llabs(0LL + y2 - y1);
    const int offsets[3] = {0, -1, 1};
    for (int i = 0; i < strokes; ++i) {
        const int ox = across ? 0 : offsets[i], oy = across ? offsets[i] : 0;
        s.move_to(sx1 + ox, y1 + oy);
        s.line_to(sx2 + ox, y2 + oy);
    }
    s.set_line_style(0xFFFF);
}

} // namespace msk
