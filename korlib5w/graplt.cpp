// Lines and circles in world coordinates. Drawn lines are turned into device units and clipped to
// the plot area; the pen position follows every call, also one whose line lies outside.
#include "korlib5w/graphics.h"

#include "korlib5w/blocks.h"

#include "platform/runtime/format.h"

#include <cmath>

namespace kor {

bool clip_segment(Segment &s, float xmin, float xmax, float ymin, float ymax) {
    // Parametric clipping: the part t0..t1 of the segment that lies inside every edge.
    const float dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    float t0 = 0, t1 = 1;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {s.x1 - xmin, xmax - s.x1, s.y1 - ymin, ymax - s.y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false; // parallel to this edge and beyond it
            continue;
        }
        const float t = q[k] / p[k];
        if (p[k] < 0) {
            if (t > t1)
                return false;
            if (t > t0)
                t0 = t;
        } else {
            if (t < t0)
                return false;
            if (t < t1)
                t1 = t;
        }
    }
    const Segment whole = s;
    if (t0 > 0) {
        s.x1 = whole.x1 + t0 * dx;
        s.y1 = whole.y1 + t0 * dy;
    }
    if (t1 < 1) {
        s.x2 = whole.x1 + t1 * dx;
        s.y2 = whole.y1 + t1 * dy;
    }
    return true;
}

void Gramov(float X, float Y) {
    if (recording()) {
        write_record(plat::fmt_line("('$MOVE ',2E15.8)", {X, Y}));
        return;
    }
    gracom.x = X;
    gracom.y = Y;
}

void Graplt(float X, float Y, std::int32_t PEN) {
    if (recording()) {
        write_record(plat::fmt_line("('$PLOT ',2E15.8,I6)", {X, Y, PEN}));
        return;
    }
    Segment s{Grafbx(gracom.x), Grafby(gracom.y), Grafbx(X), Grafby(Y)};
    const DeviceWindow d = device_window();
    if (clip_segment(s, d.dx1, d.dx2, d.dy1 + 1.0f, d.dy2 - 1.1f))
        draw_device_line(s.x1, s.y1, s.x2, s.y2);
    gracom.x = X;
    gracom.y = Y;
}

void Grapss(float X, float Y, std::int32_t STYLE, std::int32_t PEN) {
    if (recording()) {
        write_record(plat::fmt_line("('$PLSS ',2E15.8,2I6)", {X, Y, STYLE, PEN}));
        return;
    }
    if (STYLE == 1)
        set_line_type(4);
    else if (STYLE == 2)
        set_line_type(5);
    Graplt(X, Y, PEN);
    set_line_type(1);
}

void Gracrc(float XC, float YC, float R, std::int32_t PEN, std::int32_t PEN2, std::int32_t FILL) {
    if (recording()) {
        write_record(plat::fmt_line("('$CIRCL',3E15.8,3I6)", {XC, YC, R, PEN, PEN2, FILL}));
        return;
    }
    const float pi = 3.14159f;
    Gramov(XC + R, YC);
    for (int k = 1; k <= 72; ++k) {
        const float a = static_cast<float>(5 * k) * pi / 180.0f;
        Graplt(XC + R * std::cos(a), YC + R * std::sin(a), PEN);
    }
}

} // namespace kor
