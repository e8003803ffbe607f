// Stroke text of the screen drawing mode: the characters of the font drawn from the current point
// in the character size and writing angle, clipped only when the text box reaches the window edge.
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/metafile/zgra.h"

#include "incl/ogracom.h"

#include <algorithm>
#include <cmath>

namespace msk {

void Ocplot(int n, std::string_view text) {
    if (n < 1)
        return;
    const std::string_view chars = text.substr(0, std::min(text.size(), static_cast<std::size_t>(n)));
    const float sc = ogracom.scale;
    const float ox = ogracom.px1 + (ogracom.cur_x - ogracom.wx1) * sc;
    const float oy = ogracom.py1 + (ogracom.cur_y - ogracom.wy1) * sc;
    const float across = ogracom.char_width * sc / 60, up = ogracom.char_height * sc / 60;
    const float a = ogracom.char_angle;
    const float ca = std::cos(a), sa = std::sin(a);

    // The text box: n characters along the writing direction, one character height across it.
    const float lx = n * ogracom.char_width * sc, hy = ogracom.char_height * sc;
    const float b = a + 1.570795f;
    const float xs[4] = {ox, ox + lx * ca, ox + lx * ca + hy * std::cos(b), ox + hy * std::cos(b)};
    const float ys[4] = {oy, oy + lx * sa, oy + lx * sa + hy * std::sin(b), oy + hy * std::sin(b)};
    float bx1 = *std::min_element(xs, xs + 4), bx2 = *std::max_element(xs, xs + 4);
    float by1 = *std::min_element(ys, ys + 4), by2 = *std::max_element(ys, ys + 4);
    if (!(bx2 >= ogracom.px1 && bx1 <= ogracom.px2 && by2 >= ogracom.py1 && by1 <= ogracom.py2))
        return;
    float cx1 = bx1, cy1 = by1, cx2 = bx2, cy2 = by2;
    Ochkvec(cx1, cy1, cx2, cy2);
    const bool clip = cx1 != bx1 || cy1 != by1 || cx2 != bx2 || cy2 != by2;

    float prev_x = ox, prev_y = oy;
    walk_strokes(ogracom.font, chars, [&](float fx, float fy, bool draw) {
        float dx = fx * across, dy = fy * up;
        if (a != 0)
            turn_stroke(dx, dy, ca, sa);
        const float x = ox + dx, y = oy + dy;
        if (draw) {
            float x1 = prev_x, y1 = prev_y, x2 = x, y2 = y;
            if (clip)
                Ochkvec(x1, y1, x2, y2);
            if (!clip || ogracom.visible == 1)
                Mdrwvec(nint(x1), nint(y1), nint(x2), nint(y2));
        }
        prev_x = x;
        prev_y = y;
    });
}

} // namespace msk
