// The pictures of the input echo and of a stage: the plan of a pile wall, the section through
// wall and soil, the load pictures, the system sketch, the section of a stage and the depth drawing
// of the slip-surface check. Each starts with the standard opening: record mode, the plot area
// cleared, its world window, title and scale bar.
#include "tovu/listing/drawing.h"

#include "incl/berme.h"
#include "incl/eindat.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "korlib5w/graphics.h"
#include "korlib5w/windows.h"
#include "platform/runtime/format.h"

#include <cmath>
#include <string>

namespace tovu {

namespace {

std::int32_t colour(int k) {
    return kor::gracom.colours(k);
}

// The standard opening of drawing KIND with TITLE; X0 and Y0 are the start values of negative kinds.
void open_drawing(std::int32_t kind, std::int32_t title, float y_start = -1.0e11f) {
    kor::gracom.plot_switch = kor::kRecording;
    kor::Winclr(5, 0);
    float xmin = 1.0e11f, xmax = -1.0e11f, ymin = 1.0e11f, ymax = y_start;
    Werber(kind, xmin, xmax, ymin, ymax);
    kor::Grascl(xmin, xmax, ymin, ymax);
    kor::Gratxi(kor::Grapix(10), kor::Grapiy(15), 0, 0, 1, title, colour(1), 1, 1);
    const float width = xmax - xmin;
    kor::Grablk(10, 5, width, width, 674, 675, colour(1));
}

void dimension(std::int32_t type, float x1, float y1, float x2, float y2, float at, float value,
               std::int32_t pen) {
    kor::Graktx(type, x1, y1, x2, y2, at, plat::fmt_line("(F5.2)", {value}), pen);
}

// A circle of radius R about (X, Y) as 36 chords of 10 degrees, starting at 5 degrees.
void chord_circle(float x, float y, float r, std::int32_t pen) {
    constexpr float step = 3.14159265f / 18;
    float a = step / 2;
    kor::Gramov(x + r * std::cos(a), y + r * std::sin(a));
    for (int k = 1; k <= 36; ++k) {
        a += step;
        kor::Graplt(x + r * std::cos(a), y + r * std::sin(a), pen);
    }
}

// Wall and ground, drawn first by the section pictures.
float wall_and_ground(std::int32_t sides, float shift) {
    Ppwand(shift, colour(3));
    float xend = 0;
    Ppgoka(1, xend, shift, colour(5));
    if (sides == 2) {
        float dummy = 0;
        Ppgoka(2, dummy, shift, colour(5));
    }
    return xend;
}

// The layer boundaries of SIDE from the reference level down, inside the window.
void layer_boundaries(int side, float xend, float shift) {
    const kor::Gracom &g = kor::gracom;
    float depth = side == 1 ? berme.ZSPEG : 0;
    const float x0 = side == 1 ? 0.0f : -0.125f;
    const float x1 = side == 1 ? xend : g.wx1 + (g.wx2 - g.wx1) / 40;
    for (int i = 1; i < eindat.ENSCH(side); ++i) {
        depth += eindat.ESCH(1)(i, side);
        const float y = Ppykor(berme.ZSPEG, depth, shift);
        if (y <= g.wy1)
            break;
        kor::Gramov(x0, y);
        kor::Graplt(x1, y, colour(5));
    }
}

float section_shift() {
    const kor::Gracom &g = kor::gracom;
    const float h0 = eindat.EKEP(10) == 1 ? eindat.EREP(5) : 0.0f;
    return std::max({h0, (g.wy2 - g.wy1) / 10, -eindat.EHOK});
}

} // namespace

void Pbohra() {
    open_drawing(1, 221);
    const float r = eindat.EWR(8), a = eindat.EWR(9), e = eindat.EWR(10);
    kor::Gramov(0, 0);
    kor::Graplt(3 * a + 0.2f, 0, colour(2));
    for (int k = 0; k < 3; ++k) {
        const float x = a / 2 + static_cast<float>(k) * a;
        kor::Gracrc(x, 0, r, colour(3), colour(3), 0);
        if (k != 1 || a == e)
            chord_circle(x, 0, r - 0.05f, colour(3));
    }
    dimension(1, 1.5f * a, 0, 1.5f * a + r, 0, -r - r / 4, r, colour(2));
    dimension(1, a / 2, 0, 1.5f * a, 0, -r - r / 2, a, colour(2));
    dimension(1, 2.5f * a - e, 0, 2.5f * a, 0, -r - 3 * r / 4, e, colour(2));
}

void Pbohla() {
    open_drawing(2, 225);
    const float bm = static_cast<float>(eindat.EPB1) / 1000, hm = eindat.EWR(15) / 1000;
    const float d = static_cast<float>(eindat.EPB2) / 1000, s = eindat.EWR(16);
    const float t = eindat.EPKIND == 5 || eindat.EPKIND == 10 ? bm / 10 : bm / 20;
    for (int k = 0; k < 2; ++k) {
        const float xc = bm / 2 + static_cast<float>(k) * s;
        const float l = xc - bm / 2, rr = xc + bm / 2;
        kor::Gramov(l, 0);
        for (auto [x, y] : {std::pair{rr, 0.0f}, {rr, t}, {xc + t / 2, t}, {xc + t / 2, hm - t}, {rr, hm - t},
                            {rr, hm}, {l, hm}, {l, hm - t}, {xc - t / 2, hm - t}, {xc - t / 2, t}, {l, t}, {l, 0.0f}})
            kor::Graplt(x, y, colour(3));
        if (eindat.EPKIND == 6) {
            kor::Gramov(xc, 0);
            kor::Graplt(xc, hm, colour(3));
        }
    }
    chord_circle(bm / 2, hm / 2, d / 2, colour(3));
    dimension(1, bm / 2, -hm / 2, s + bm / 2, -hm / 2, -hm / 2, s, colour(2));
    dimension(2, s, 1.5f * hm, s + bm, 1.5f * hm, 1.5f * hm, bm, colour(2));
    dimension(2, bm / 2 - d / 2, 1.5f * hm, bm / 2 + d / 2, 1.5f * hm, 1.5f * hm, d, colour(2));
    dimension(3, 1.5f * bm + s, hm, 1.5f * bm + s, 0, 1.5f * bm + s, hm, colour(2));
}

void Pschia(std::int32_t SIDES, std::int32_t) {
    open_drawing(11, 700);
    const float shift = section_shift();
    const float xend = wall_and_ground(SIDES, shift);
    for (int side = 1; side <= SIDES; ++side)
        layer_boundaries(side, xend, shift);
}

void Plasta(std::int32_t PART) {
    open_drawing(7, 689);
    const kor::Gracom &g = kor::gracom;
    float shift = section_shift();
    if (PART == 1)
        shift = std::max(shift, (g.wy2 - g.wy1) / 5);
    Ppwand(shift, colour(3));
    float xend = 0;
    Ppgoka(2, xend, shift, colour(5));
    layer_boundaries(1, xend, shift);
}

void Paufla(std::int32_t) {
    open_drawing(10, 677);
    const float shift = -eindat.EHOK;
    float xend = 0;
    Ppwand(shift, colour(3));
    Ppgoka(1, xend, shift, colour(5));
    layer_boundaries(1, xend, shift);
}

void Pschaa() {
    open_drawing(-5, 438, 0);
    const float shift = -eindat.EHOK;
    const float xend = wall_and_ground(2, shift);
    layer_boundaries(1, xend, shift);
}

void Ptiefe() {
    open_drawing(-10, 1132, berme.DH(1) + rech.ZQ0);
    const float shift = -eindat.EHOK;
    const float xend = wall_and_ground(1, shift);
    layer_boundaries(1, xend, shift);
}

} // namespace tovu
