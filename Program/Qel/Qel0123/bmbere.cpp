// Effective flange widths and moments of inertia. The effective width of a flange side follows a
// fitted reduction formula over the relative projection and the flange thickness ratio; the moment
// of inertia adds the flange parts outside the web to the web rectangle by the parallel-axis rule.
#include "Program/Qel/Qel0123/bmbere.h"

#include "incl/m03.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace qel {

float Bmfakt(float &x, float &y, float &b) {
    float f = (1.99f - 1.1f * x - 1.75f * x * x) - (3.52f - 4.98f * x - 4.0f * x * x) * y +
              (1.68f - 3.89f * x - 0.33f * x * x) * y * y;
    if (f > 1.0f)
        f = 1.0f;
    return b * f;
}

void Bmbere(int &i) {
    const int k = m03.cs(i);
    const int n = m03.n;
    // Effective length in cm; the inner-span factor is the single-precision value the widths rest on.
    const float inner = std::bit_cast<float>(std::uint32_t(0x42700001));
    float l0;
    if (n == 1)
        l0 = 100.0f * m03.length(i);
    else if (i == 1 || i == n)
        l0 = 75.0f * m03.length(i);
    else
        l0 = inner * m03.length(i);

    // Without an effective length or a height the widths cannot be computed: they stay as they are
    // (a span of length 0 appears only in the redraw after a span was deleted).
    if (!(l0 > 0.0f) || !(m03.d(k) > 0.0f)) {
        m03.b_top(k) = 0.0f;
        m03.b_bot(k) = 0.0f;
        return;
    }

    float w1 = m03.proj1(k);
    float y1 = std::sqrt(w1 / l0);
    if (y1 > 1.0f) {
        y1 = 1.0f;
        w1 = l0;
    }
    float w2 = m03.proj2(k);
    float y2 = std::sqrt(w2 / l0);
    if (y2 > 1.0f) {
        y2 = 1.0f;
        w2 = l0;
    }
    float xo = std::fmin(m03.t_top(k) / m03.d(k), 0.3f);
    float xu = std::fmin(m03.t_bot(k) / m03.d(k), 0.3f);
    const float b0 = m03.b0(k);

    switch (m03.type(k)) {
    case 3:
        m03.bm_top(i) = Bmfakt(xo, y1, w1) + Bmfakt(xo, y2, w2) + b0;
        m03.bm_bot(i) = 0.0f;
        break;
    case 4:
        m03.bm_bot(i) = 0.6f * (Bmfakt(xu, y1, w1) + Bmfakt(xu, y2, w2)) + b0;
        m03.bm_top(i) = 0.0f;
        break;
    case 5:
        m03.bm_top(i) = 0.6f * (Bmfakt(xo, y1, w1) + Bmfakt(xo, y2, w2)) + b0;
        m03.bm_bot(i) = m03.bm_top(i);
        break;
    case 6:
        m03.bm_top(i) = 0.6f * Bmfakt(xo, y1, w1) + b0;
        m03.bm_bot(i) = 0.6f * Bmfakt(xu, y2, w2) + b0;
        break;
    default:
        break;
    }
    // An effective-width cross-section has no given flange widths.
    m03.b_top(k) = 0.0f;
    m03.b_bot(k) = 0.0f;
}

void Tmbere(int &k, int &i) {
    const float b0 = m03.b0(k);
    const float d = m03.d(k);
    const float dO = m03.t_top(k);
    const float dU = m03.t_bot(k);
    const int type = m03.type(k);

    const float a0 = b0 * d;
    float j0 = d * d * a0 / 12.0f;

    float ao = 0.0f;
    if (type == 3 || (type >= 5 && type <= 7)) {
        if (m03.b_top(k) > 0.001f)
            ao = (m03.b_top(k) - b0) * dO;
        else if (m03.bm_top(i) > 0.01f)
            ao = (m03.bm_top(i) - b0) * dO;
    }
    float au = 0.0f;
    if (type >= 4 && type <= 7) {
        if (m03.b_bot(k) > 0.001f)
            au = (m03.b_bot(k) - b0) * dU;
        else if (m03.bm_bot(i) > 0.01f)
            au = (m03.bm_bot(i) - b0) * dU;
    }

    // A section without area has no inertia (the haunch mask may ask before its sizes are in).
    const float area = au + ao + a0;
    if (!(std::fabs(area) > 0.0f)) {
        m03.inertia(k) = 0.0f;
        return;
    }
    const float e = ((d - dO) * ao / 2.0f - (d - dU) * au / 2.0f) / area;
    j0 = j0 + e * e * a0;
    float jo = 0.0f;
    if (ao > 0.01f)
        jo = ((d - dO) / 2.0f - e) * ((d - dO) / 2.0f - e) * ao + dO * dO * ao / 12.0f;
    float ju = 0.0f;
    if (au > 0.01f)
        ju = ((d - dU) / 2.0f + e) * ((d - dU) / 2.0f + e) * au + dU * dU * au / 12.0f;
    m03.inertia(k) = (j0 + jo + ju) / 10000.0f;
}

} // namespace qel
