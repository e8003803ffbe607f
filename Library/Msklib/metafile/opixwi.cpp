// Screen drawing mode: the sheet mapped into the pixel window of the program window with equal
// scales in x and y, and the current point that moves and lines start from.
#include "Library/Msklib/metafile/metafile.h"

#include "incl/ogracom.h"

#include <cmath>

namespace msk {

namespace {

// Maps sheet coordinates to pixels through the window, scale and current point kept in ogracom.
// Opixwi sets the pixel rectangle and a provisional unit window, and Oscale has to follow it,
// since it fits the sheet to that rectangle's proportion. Moves and plots work in sheet units;
// only Oplot converts, clips and draws.
void to_pixel(float x, float y, float &px, float &py) {
    px = ogracom.px1 + (x - ogracom.wx1) * ogracom.scale;
    py = ogracom.py1 + (y - ogracom.wy1) * ogracom.scale;
}

} // namespace

void Opixwi(int x1, int x2, int y1, int y2, int spare1, int spare2) {
    (void)spare1;
    (void)spare2;
    ogracom.cur_x = ogracom.cur_y = 0;
    ogracom.wx1 = ogracom.wy1 = 0;
    ogracom.wx2 = ogracom.wy2 = 1;
    ogracom.scale = 1;
    ogracom.px1 = static_cast<float>(x1);
    ogracom.px2 = static_cast<float>(x2);
    ogracom.py1 = static_cast<float>(y1);
    ogracom.py2 = static_cast<float>(y2);
    ogracom.proportion = x2 != x1 ? (ogracom.py2 - ogracom.py1) / (ogracom.px2 - ogracom.px1) : 1.0f;
    Oinioli();
}

void Oscale(float x1, float x2, float y1, float y2) {
    // A range without extent is ignored and the former window stays, which avoids a division by
    // zero below.
    if (std::fabs(x2 - x1) < 1.0e-6f || std::fabs(y2 - y1) < 1.0e-6f)
        return;
    const float p = ogracom.proportion;
    // The sheet is too tall for the pixels, so x is widened about its middle: 240 x 180 on 640 x
    // 350 gives x from -44.57 to 284.57.
    if ((y2 - y1) > (x2 - x1) * p) {
        const float u = (y2 - y1) / p / 2, c = x1 + (x2 - x1) / 2;
        ogracom.wx1 = c - u;
        ogracom.wx2 = c + u;
        ogracom.wy1 = y1;
        ogracom.wy2 = y2;
    } else {
        const float u = (x2 - x1) * p / 2, c = y1 + (y2 - y1) / 2;
        ogracom.wx1 = x1;
        ogracom.wx2 = x2;
        ogracom.wy1 = c - u;
        ogracom.wy2 = c + u;
    }
    // The width alone suffices, as the window now has the pixel rectangle's proportion.
    ogracom.scale = (ogracom.px2 - ogracom.px1) / (ogracom.wx2 - ogracom.wx1);
}

void Omove(float x, float y) {
    ogracom.cur_x = x;
    ogracom.cur_y = y;
}

void Oplot(float x, float y) {
    float x1, y1, x2, y2;
    to_pixel(ogracom.cur_x, ogracom.cur_y, x1, y1);
    to_pixel(x, y, x2, y2);
    // Clips the pixel ends in place and sets visible.
    Ochkvec(x1, y1, x2, y2);
    if (ogracom.visible == 1)
        Mdrwvec(nint(x1), nint(y1), nint(x2), nint(y2));
    // Keeps the unclipped end, so the next line starts at its true sheet point even outside the
    // window.
    Omove(x, y);
}

void Oimove(float dx, float dy) {
    Omove(ogracom.cur_x + dx, ogracom.cur_y + dy);
}

void Oiplot(float dx, float dy) {
    Oplot(ogracom.cur_x + dx, ogracom.cur_y + dy);
}

void Ocsize(float width, float height, float angle) {
    ogracom.char_width = width;
    ogracom.char_height = height;
    ogracom.char_angle = angle;
}

} // namespace msk
