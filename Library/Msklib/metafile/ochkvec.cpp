// Clipping of a pixel segment to the pixel window of the screen drawing mode: the visible part is
// found among the segment's ends and the line's crossings of the window edges, sorted along it.
#include "Library/Msklib/metafile/metafile.h"

#include "incl/ogracom.h"

#include <cmath>
#include <utility>

namespace msk {

namespace {

bool beyond_one_edge(float x1, float y1, float x2, float y2) {
    const float l = ogracom.px1, r = ogracom.px2, b = ogracom.py1, t = ogracom.py2;
    return (x1 < l && x2 < l) || (x1 > r && x2 > r) || (y1 < b && y2 < b) || (y1 > t && y2 > t);
}

} // namespace

void Osorpoi(int k, float (*points)[2], int axis, float &xa, float &ya, float &xb, float &yb) {
    // exchange sort: each point with every later one whose coordinate is smaller
    for (int i = 0; i < k - 1; ++i)
        for (int j = i + 1; j < k; ++j)
            if (points[j][axis] < points[i][axis]) {
                std::swap(points[i][0], points[j][0]);
                std::swap(points[i][1], points[j][1]);
            }
    xa = points[k / 2 - 1][0];
    ya = points[k / 2 - 1][1];
    xb = points[k / 2][0];
    yb = points[k / 2][1];
}

void Ochkvec(float &x1, float &y1, float &x2, float &y2) {
    ogracom.visible = -1;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    if (beyond_one_edge(x1, y1, x2, y2))
        return;
    const float l = ogracom.px1, r = ogracom.px2, b = ogracom.py1, t = ogracom.py2;
    const float dx = x2 - x1, dy = y2 - y1;
    float xa, ya, xb, yb;
    if (std::fabs(dx) > 0.01f && std::fabs(dy) > 0.01f) {
        const float m = dy / dx, c = y1 - m * x1;
        const float yl = m * l + c, yr = m * r + c;
        if ((yl < b && yr < b) || (yl > t && yr > t))
            return;
        float p[6][2] = {{x1, y1}, {x2, y2}, {(b - c) / m, b}, {l, yl}, {r, yr}, {(t - c) / m, t}};
        Osorpoi(6, p, 0, xa, ya, xb, yb); // the third and fourth are the visible part
        if (beyond_one_edge(xa, ya, xb, yb))
            return;
    } else if (std::fabs(dy) <= 0.01f) {
        const float yl = std::fabs(dx) > 0.01f ? y1 + dy * (l - x1) / dx : y1;
        const float yr = std::fabs(dx) > 0.01f ? y1 + dy * (r - x1) / dx : y1;
        float p[4][2] = {{x1, y1}, {x2, y2}, {l, yl}, {r, yr}};
        Osorpoi(4, p, 0, xa, ya, xb, yb);
    } else {
        const float xl = x1 + dx * (b - y1) / dy, xr = x1 + dx * (t - y1) / dy;
        float p[4][2] = {{x1, y1}, {x2, y2}, {xl, b}, {xr, t}};
        Osorpoi(4, p, 1, xa, ya, xb, yb);
    }
    ogracom.visible = 1;
    // The visible part keeps the segment's direction, so a line style runs from its start and a
    // line is drawn alike whether clipped or not.
    const bool reversed = std::fabs(dx) > 0.01f ? (dx < 0) != (xb < xa) : (dy < 0) != (yb < ya);
    if (reversed) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    x1 = xa;
    y1 = ya;
    x2 = xb;
    y2 = yb;
}

} // namespace msk
