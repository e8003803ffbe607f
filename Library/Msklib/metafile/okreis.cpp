// Arcs of ellipses in the screen drawing mode: drawn as polylines from the current point, and left
// out when the ellipse lies wholly outside the window.
#include "Library/Msklib/metafile/metafile.h"

#include "incl/ogracom.h"

#include <algorithm>
#include <cmath>

namespace msk {

// Decides whether an ellipse can reach the window and, if so, draws its arc as chords. Okreis
// tests the centre, then the window's edges through Ozschn2, which turns each edge line into the
// ellipse's frame and leaves the crossing to the quadratic solver Ozquad. Ocircl then plots from
// the current point, so the caller has to move to the arc's start first. The roots and crossing
// points are set only when true is returned.
bool Ozquad(double a, double b, double c, double &t1, double &t2) {
    if (std::fabs(a) >= 0.01) {
        const double d = b * b - 4 * a * c;
        if (d > 0.01) {
            t1 = (std::sqrt(d) - b) / (2 * a);
            t2 = (-b - std::sqrt(d)) / (2 * a);
            return true;
        }
        // From -0.01 to 0.01 the discriminant counts as zero, so a line that just touches gives
        // one double root.
        if (d <= -0.01)
            return false;
        t1 = t2 = -b / (2 * a);
        return true;
    }
    if (std::fabs(b) > 0.01) {
        t1 = t2 = -c / b;
        return true;
    }
    return false;
}

// Crosses the endless line through both points, not just the piece between them, so a crossing may
// lie beyond either end.
bool Ozschn2(float x1, float y1, float x2, float y2, float cx, float cy, float rx, float ry, float turn,
             float &xa, float &ya, float &xb, float &yb) {
    const double c = std::cos(turn), s = std::sin(turn);
    // into the ellipse's frame
    auto in = [&](float x, float y, double &u, double &v) {
        const double dx = x - cx, dy = y - cy;
        u = dx * c + dy * s;
        v = -dx * s + dy * c;
    };
    double u1, v1, u2, v2;
    in(x1, y1, u1, v1);
    in(x2, y2, u2, v2);
    const double du = u2 - u1, dv = v2 - v1;
    const double a2 = double(rx) * rx, b2 = double(ry) * ry;
    double pu1, pv1, pu2, pv2;
    if (std::fabs(du) < 0.01 && std::fabs(dv) < 0.01)
        return false;
    const double slope = std::fabs(du) >= 0.01 ? dv / du : 0;
    // A steep line keeps u fixed and solves for v: with both radii 5 and u1 = 3, 25 v² - 400 = 0
    // gives v = 4 and -4.
    if (std::fabs(du) < 0.01 || std::fabs(slope) > 1000) {
        double t1, t2;
        if (!Ozquad(a2, 0, u1 * u1 * b2 - a2 * b2, t1, t2))
            return false;
        pu1 = pu2 = u1;
        pv1 = t1;
        pv2 = t2;
    } else {
        const double e = v1 - slope * u1;
        double t1, t2;
        if (!Ozquad(slope * slope * a2 + b2, 2 * slope * a2 * e, e * e * a2 - a2 * b2, t1, t2))
            return false;
        pu1 = t1;
        pv1 = slope * t1 + e;
        pu2 = t2;
        pv2 = slope * t2 + e;
    }
    auto out = [&](double u, double v, float &x, float &y) {
        x = static_cast<float>(cx + u * c - v * s);
        y = static_cast<float>(cy + u * s + v * c);
    };
    out(pu1, pv1, xa, ya);
    out(pu2, pv2, xb, yb);
    return true;
}

void Ocircl(float step, float x, float y, float rx, float ry, float start, float sweep, float turn) {
    if (!(step > 0))
        step = 10; // as the viewer takes it
    // segments from the swept angle's size: a negative sweep runs backwards, not as one chord
    const int k = std::clamp(nint(std::fabs(sweep) / (step * 0.017453292)), 1, kMaxArcSegments);
    const float ct = std::cos(turn), st = std::sin(turn);
    // Starts at 1 because the current point already is the arc's start; i = k lands on start +
    // sweep. A full turn at step 10 takes 36 chords.
    for (int i = 1; i <= k; ++i) {
        const float t = start + i * sweep / k;
        Oplot(x + ct * rx * std::cos(t) - st * ry * std::sin(t),
              y + st * rx * std::cos(t) + ct * ry * std::sin(t));
    }
}

void Okreis(float step, float x, float y, float rx, float ry, float start, float sweep, float turn) {
    const float wx1 = ogracom.wx1, wx2 = ogracom.wx2, wy1 = ogracom.wy1, wy2 = ogracom.wy2;
    bool draw = x >= wx1 && x <= wx2 && y >= wy1 && y <= wy2;
    const float edges[4][4] = {
        {wx2, wy1, wx2, wy2}, {wx1, wy2, wx2, wy2}, {wx1, wy1, wx1, wy2}, {wx1, wy1, wx2, wy1}};
    for (int i = 0; i < 4 && !draw; ++i) {
        float a, b, c, d;
        draw = Ozschn2(edges[i][0], edges[i][1], edges[i][2], edges[i][3], x, y, rx, ry, turn, a, b, c, d);
    }
    // When left out, the current point stays where it was. An ellipse outside that meets only an
    // edge's extension still gets here, and Oplot clips its chords.
    if (draw)
        Ocircl(step, x, y, rx, ry, start, sweep, turn);
}

} // namespace msk
