// Drawing primitives of the full-window viewer: lines with the pen's parallel strokes, clipped to
// the picture rectangle, arcs of ellipses as polylines, and stroke-font texts.
#include "Library/Msklib/metafile/bsview.h"
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/metafile/zgra.h"

#include "Library/Msklib/masks/window_calls.h"
#include "incl/bsaus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace msk {

namespace {

// Expects clipped coordinates; the colour is set anew for each line.
void draw(int x1, int y1, int x2, int y2) {
    plat::Surface &s = screen();
    s.set_colour(bsaus.colour);
    s.move_to(x1, y1);
    s.line_to(x2, y2);
}

} // namespace

int trunc_int(double v) {
    constexpr double kLimit = 1073741824.0;
    // NaN is the one value unequal to itself; clamp would let it through, and converting it to int
    // is undefined.
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

// Returns 1 with the end points moved to the visible part, or 0 with them unchanged when nothing
// is visible.
int Bsclip(int &x1, int &y1, int &x2, int &y2) {
    const int l = bsaus.left, r = bsaus.right, t = bsaus.top, b = bsaus.bottom;
    auto inside = [&](int x, int y) { return x >= l && x <= r && y >= t && y <= b; };
    auto beyond = [&](double ax, double ay, double bx, double by) {
        return (ax < l && bx < l) || (ax > r && bx > r) || (ay < t && by < t) || (ay > b && by > b);
    };
    if (inside(x1, y1) && inside(x2, y2))
        return 1;
    if (beyond(x1, y1, x2, y2))
        return 0;
    // Upright and level lines are settled first, since the general case divides by x2 - x1 and by
    // the slope.
    if (x1 == x2) {
        y1 = std::clamp(y1, t, b);
        y2 = std::clamp(y2, t, b);
        return 1;
    }
    if (y1 == y2) {
        x1 = std::clamp(x1, l, r);
        x2 = std::clamp(x2, l, r);
        return 1;
    }
    const double m = (double(y2) - y1) / (double(x2) - x1), c = y1 - m * x1;
    const double yl = m * l + c, yr = m * r + c;
    if ((yl < t && yr < t) || (yl > b && yr > b))
        return 0;
    // The two end points and the crossings with the four edges, sorted by x; the middle two bound
    // the visible part. In a rectangle 0 to 100 by 0 to 50, the line from (-50, -25) to (150, 75)
    // sorts to x = -50, 0, 0, 100, 100, 150, which leaves (0, 0) to (100, 50).
    double p[6][2] = {{double(x1), double(y1)}, {double(x2), double(y2)}, {(t - c) / m, double(t)},
                      {double(l), yl},          {double(r), yr},          {(b - c) / m, double(b)}};
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 6; ++j)
            if (p[j][0] < p[i][0])
                std::swap(p[i], p[j]);
    // A line passing a corner outside can get this far; its middle section then lies beyond one
    // edge.
    if (beyond(p[2][0], p[2][1], p[3][0], p[3][1]))
        return 0;
    if ((x2 < x1) != (p[3][0] < p[2][0]))
        std::swap(p[2], p[3]); // the visible part keeps the line's direction
    x1 = nint(p[2][0]);
    y1 = nint(p[2][1]);
    x2 = nint(p[3][0]);
    y2 = nint(p[3][1]);
    return 1;
}

void Bsline(float x1, float y1, float x2, float y2) {
    int ax = trunc_int(x1 + 0.5), ay = trunc_int(y1 + 0.5), bx = trunc_int(x2 + 0.5),
        by = trunc_int(y2 + 0.5);
    // Picture y runs upwards, screen y downwards.
    if (bsaus.turn_over) {
        ay = bsaus.entry[3] - ay;
        by = bsaus.entry[3] - by;
    }
    // further strokes beside it in x (differences in 64 bits: damaged pictures reach the limits)
    const bool sideways = std::llabs(0LL + bx - ax) < std::llabs(0LL + by - ay);
    const int k = bsaus.strokes;
    for (int i = 0; i < k; ++i) {
        // The strokes alternate around the line: 0, -1, 1, -2, 2 and so on.
        const int off = i % 2 == 1 ? -(i + 1) / 2 : i / 2;
        // i / (b / a) <= k, in whole numbers without the quotient that b < a would make 0
        if (i > 0 && !sideways && 1LL * i * bsaus.limit_a > 1LL * k * bsaus.limit_b)
            continue;
        // Copies, because Bsclip changes its arguments and each stroke is clipped on its own.
        int px1 = ax, py1 = ay, px2 = bx, py2 = by;
        if (sideways) {
            px1 += off;
            px2 += off;
        } else {
            py1 += off;
            py2 += off;
        }
        if (Bsclip(px1, py1, px2, py2) == 1)
            draw(px1, py1, px2, py2);
    }
}

// Needs eight values: step in degrees, centre, two radii, start and sweep in radians, and the turn
// of the axes in degrees. A step that is not positive becomes 10.
void Bskrei(std::span<const float> v) {
    const float step = v[0] > 0 ? v[0] : 10.0f;
    const double sweep_deg = std::fabs(v[6]) * 180.0 / std::numbers::pi;
    // A sweep of pi with step 10 gives 18 segments; a tiny sweep still gets one.
    const int count = std::clamp(trunc_int(sweep_deg / step + 0.5), 1, kMaxArcSegments);
    const double t = v[7] * std::numbers::pi / 180.0, ct = std::cos(t), st = std::sin(t);
    float px = 0, py = 0;
    for (int i = 0; i <= count; ++i) {
        // Each angle is computed from the start, so rounding does not add up along the arc.
        const double a = v[5] + i * static_cast<double>(v[6]) / count;
        const double x = v[1] + ct * v[3] * std::cos(a) - st * v[4] * std::sin(a);
        const double y = v[2] + st * v[3] * std::cos(a) + ct * v[4] * std::sin(a);
        const float qx = static_cast<float>(bsaus.shift_x + bsaus.offset_x + bsaus.scale_x * x);
        const float qy = static_cast<float>(bsaus.offset_y + bsaus.shift_y + bsaus.scale_y * y);
        if (i > 0)
            Bsline(px, py, qx, qy);
        px = qx;
        py = qy;
    }
    // The pen stays at the arc's end, where relative records continue.
    bsaus.cur_x = px;
    bsaus.cur_y = py;
}

void Bstext(std::string_view text) {
    // Pixels per millimetre across the screen, used for both directions; the aspect factor below
    // corrects y.
    const float cells = static_cast<float>(bsaus.entry[4] - bsaus.entry[2] + 1) / (bsaus.width_cm * 10);
    float fx = bsaus.char_w / 60 * cells, fy = bsaus.char_h / 60 * cells;
    // In mode 1 the text shrinks with the picture; otherwise it keeps its size.
    if (bsaus.size_mode == 1 && bsaus.denominator > 0) {
        fx /= bsaus.denominator;
        fy /= bsaus.denominator;
    }
    const float a = bsaus.char_angle, ca = std::cos(a), sa = std::sin(a);
    const float aspect = bsaus.scale_x != 0 ? bsaus.scale_y / bsaus.scale_x : 1.0f;
    const float ox = bsaus.cur_x, oy = bsaus.cur_y;
    float prev_x = ox, prev_y = oy;
    walk_strokes(bsaus.font, text, [&](float x, float y, bool drawn) {
        float dx = fx * x, dy = fy * y;
        if (a != 0)
            turn_stroke(dx, dy, ca, sa);
        // The aspect is applied after the turn, so slanted text is stretched just like the drawing
        // around it.
        const float qx = ox + dx, qy = oy + dy * aspect;
        if (drawn)
            Bsline(prev_x, prev_y, qx, qy);
        prev_x = qx;
        prev_y = qy;
    });
    // The pen ends at the last stroke position, not back at the start of the text.
    bsaus.cur_x = prev_x;
    bsaus.cur_y = prev_y;
}

} // namespace msk
