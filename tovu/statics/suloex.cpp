// Extremes of one force line along the wall: the largest magnitude down to a depth, and marks (bit
// value 8 of the point flags) on the local extremes, the end points and, on request, jumps; the
// marked points are the decisive design points and the points the envelopes keep.
#include "tovu/earthpressure/numerics.h"
#include "tovu/statics/statics.h"

#include <cmath>

namespace tovu {

namespace {
constexpr std::int16_t mark = 8;
constexpr float same_depth = 0.001f;
} // namespace

// MODE 0 only the maximum, 1 mark extremes, 2 also both points of a jump. CLEAR 1 removes bit 8
// from every point first (all N of them, also below ZLIM). A ZLIM above the first point takes the
// first ordinate as the last candidate of the maximum.
void Suloex(RVec Z, RVec F, std::int16_t N, std::int16_t MODE, float ZLIM, IVec FLAGS, std::int32_t CLEAR,
            float &FMAX) {
    float t = 0.0f;
    Mtol(t);
    float m = 0.0f;
    if (CLEAR == 1)
        for (int i = 1; i <= N; ++i)
            FLAGS(i) = static_cast<std::int16_t>(FLAGS(i) & ~mark);
    for (int i = 1; i <= N; ++i) {
        if (Z(i) > ZLIM) {
            float v = F(i);
            if (i > 1 && Z(i) - Z(i - 1) > 0.0f)
                v = F(i - 1) + (F(i) - F(i - 1)) * (ZLIM - Z(i - 1)) / (Z(i) - Z(i - 1));
            else if (i == 1)
                v = F(1);
            m = std::fmax(m, std::fabs(v));
            break;
        }
        m = std::fmax(m, std::fabs(F(i)));
    }
    t *= m;
    FMAX = m / 1000.0f;
    if (MODE == 0 || N < 1)
        return;
    int s = 0;
    if (std::fabs(F(1)) > t) {
        FLAGS(1) |= mark;
        s = F(1) >= 0.0f ? 1 : -1;
    }
    if (std::fabs(F(N)) > t)
        FLAGS(N) |= mark;
    if (N < 3)
        return;
    for (int i = 2; i <= N; ++i) {
        if (MODE == 2 && Z(i) - same_depth < Z(i - 1)) {
            if (std::fabs(F(i) - F(i - 1)) <= t)
                continue;
            FLAGS(i - 1) |= mark;
            FLAGS(i) |= mark;
        } else if (std::fabs(F(i)) < t && std::fabs(F(i - 1)) < t) {
            s = 0;
        }
        if (s < 0) {
            if (F(i - 1) < F(i)) {
                FLAGS(i - 1) |= mark;
                s = 1;
            }
        } else if (s > 0) {
            if (F(i - 1) > F(i)) {
                FLAGS(i - 1) |= mark;
                s = -1;
            }
        } else if (std::fabs(F(i) - F(i - 1)) > t) {
            s = F(i - 1) < F(i) ? 1 : -1;
        }
    }
}

} // namespace tovu
