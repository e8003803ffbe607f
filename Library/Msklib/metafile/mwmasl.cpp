// Dimension chains derived from a list of world points: the distinct x or y values along one side
// of the structure, or the segments of a polyline with its total, or the bounding box of a bent one.
#include "Library/Msklib/metafile/metafile.h"

#include "incl/metcom.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace msk {

namespace {

// Reduces world points to sheet lengths and hands them to Mmasli with a factor that turns them
// back into world units for the figures. Modes 0 and 1 collect distinct coordinates into one
// chain; other modes dimension segment by segment, then add a total if the segments share one
// angle, or the width and height of the bounding box if not. The sign of d picks the side, and o
// takes the same sign so that overall lines lie further out.
constexpr int kMaxValues = 31;

struct Segment {
    float ax, ay, bx, by; // sheet ends, left to right (or upwards)
    float angle, length, factor;
    // -1 when the ends were swapped: the swap turns the normal round and this factor turns it
    // back, so a positive d puts a segment's dimension to the left of the points' own order.
    float side;
};

// A polyline segment on the sheet; its ends swapped when it runs to the left or straight down.
Segment sheet_segment(float x1, float y1, float x2, float y2) {
    Segment s{};
    const bool swap = x2 < x1 - 0.01f || (std::fabs(x2 - x1) < 0.01f && y2 < y1);
    if (swap) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    s.side = swap ? -1.0f : 1.0f;
    Mwtran(x1, y1, s.ax, s.ay);
    Mwtran(x2, y2, s.bx, s.by);
    s.angle = std::atan2(s.by - s.ay, s.bx - s.ax);
    s.length = std::hypot(s.bx - s.ax, s.by - s.ay);
    const float r = metcom.rotation + s.angle;
    // World units per sheet unit in this direction. The full angle is used since the scales belong
    // to the unturned axes; with both scales 20 it is 0.05, and a length of 60 reads 3.
    s.factor = 1.0f / std::sqrt(std::pow(std::cos(r) * metcom.scale_x, 2.0f) +
                                std::pow(std::sin(r) * metcom.scale_y, 2.0f));
    return s;
}

} // namespace

void Mwmasl(std::span<const float> points, int n, int mode, float d, float e, int text_mode) {
    n = std::min(n, static_cast<int>(points.size() / 2));
    if (n < 1)
        return;
    auto px = [&](int i) { return points[static_cast<std::size_t>(2 * i)]; };
    auto py = [&](int i) { return points[static_cast<std::size_t>(2 * i + 1)]; };
    float xmin = 1.0e38f, xmax = -1.0e38f, ymin = 1.0e38f, ymax = -1.0e38f;
    for (int i = 0; i < n; ++i) {
        xmin = std::min(xmin, px(i));
        xmax = std::max(xmax, px(i));
        ymin = std::min(ymin, py(i));
        ymax = std::max(ymax, py(i));
    }
    const float o = std::copysign(std::fabs(e), d);
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

    if (mode == 0 || mode == 1) {
        std::vector<float> values;
        for (int i = 0; i < n && static_cast<int>(values.size()) < kMaxValues; ++i) {
            const float v = mode == 0 ? px(i) : py(i);
            // A value closer than 0.01 to a kept one is dropped: 0, 4, 4.005 and 10 leave two
            // lengths. Once 31 values are kept, the remaining points are ignored.
            if (std::all_of(values.begin(), values.end(), [&](float w) { return std::fabs(v - w) >= 0.01f; }))
                values.push_back(v);
        }
        std::sort(values.begin(), values.end());
        std::vector<float> lengths;
        float prev = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            float sx, sy;
            Mwtran(mode == 0 ? values[i] : 0, mode == 0 ? 0 : values[i], sx, sy);
            const float s = mode == 0 ? sx : sy;
            if (i > 0)
                lengths.push_back(s - prev);
            prev = s;
        }
        float sx, sy;
        Mwtran(d > 0 && mode == 1 ? xmax : xmin, d > 0 && mode == 0 ? ymax : ymin, sx, sy);
        const int count = static_cast<int>(lengths.size());
        // Turned by a right angle, the chain has its upper side towards the left of the sheet,
        // hence -o to bring the overall line further out.
        if (mode == 0)
            Mmasli(lengths, count, sx, sy + d, 0, 1 / metcom.scale_x, 1, text_mode, o);
        else
            Mmasli(lengths, count, sx + d, sy, kHalfPi, 1 / metcom.scale_y, 1, text_mode, -o);
        return;
    }

    // along the polyline
    bool bent = false;
    float first_angle = 0, total = 0;
    Segment last{};
    for (int i = 0; i + 1 < n; ++i) {
        const Segment s = sheet_segment(px(i), py(i), px(i + 1), py(i + 1));
        if (i == 0)
            first_angle = s.angle;
        else if (std::fabs(s.angle - first_angle) > 0.001f)
            bent = true;
        total += s.length;
        const float len[1] = {s.length};
        Mmasli(len, 1, s.ax - d * s.side * std::sin(s.angle), s.ay + d * s.side * std::cos(s.angle), s.angle,
               s.factor, 1, text_mode, 0);
        last = s;
    }
    if (n < 2)
        return;
    if (!bent) {
        const Segment whole = sheet_segment(px(0), py(0), px(n - 1), py(n - 1));
        const float a = last.angle;
        const float sx = whole.ax + (d + o) * -std::sin(a), sy = whole.ay + (d + o) * std::cos(a);
        const float len[1] = {total};
        Mmasli(len, 1, sx, sy, a, last.factor, 1, text_mode, 0);
        // Mmasli draws extension lines just for more than one length, so those of the total are
        // drawn here, back by o from its line.
        const float saved = metcom.rotation;
        metcom.rotation = saved + a;
        float u, v;
        Mtrwin(sx, sy, u, v, a);
        Mmove(u, v);
        Miplot(0, -o);
        Mimove(total, 0);
        Miplot(0, o);
        metcom.rotation = saved;
        return;
    }
    float sx, sy, tx, ty;
    Mwtran(xmin, d > 0 ? ymax : ymin, sx, sy);
    Mwtran(xmax, ymax, tx, ty);
    float bx, by;
    Mwtran(xmin, ymin, bx, by);
    const float width[1] = {tx - bx}, height[1] = {ty - by};
    // Both shifts run along the sheet axes, so the height keeps the sign of d + o despite its
    // angle: d = -10 and e = 8 give -18 for each.
    Mmasli(width, 1, sx, sy + d + o, 0, 1 / metcom.scale_x, 1, text_mode, 0);
    float hx, hy;
    Mwtran(d > 0 ? xmax : xmin, ymin, hx, hy);
    Mmasli(height, 1, hx + d + o, hy, kHalfPi, 1 / metcom.scale_y, 1, text_mode, 0);
}

} // namespace msk
