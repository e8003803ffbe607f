// Zero points of a diagram: the depth where it passes from positive to negative, or from negative
// to positive, optionally the last such depth above a reference depth.
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/numerics.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

void zero_point(bool falling, RVec Z, RVec W, std::int16_t N, std::int16_t MODE, float ZREF, float &ZNUL,
                std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 7603;
    ZNUL = 0.0f;
    for (int i = 1; i <= N - 1; ++i) {
        if (!(std::fabs(Z(i + 1) - Z(i)) > tol || std::fabs(W(i + 1) - W(i)) > tol))
            continue;
        if (falling ? !(W(i + 1) + tol <= W(i)) : !(W(i) + tol <= W(i + 1)))
            continue;
        const float low = std::min(W(i), W(i + 1)), high = std::max(W(i), W(i + 1));
        std::int16_t pos = 0, e = 0;
        Chkz(low, high, 0.0f, tol, pos, e);
        if (e != 0)
            continue;
        // The point whose ordinate is the lower (1) or upper (3) end of the segment.
        const int at_low = W(i) <= W(i + 1) ? i : i + 1;
        const int at_high = at_low == i ? i + 1 : i;
        float zn = 0.0f;
        if (pos == 1) {
            zn = Z(at_low);
        } else if (pos == 3) {
            zn = Z(at_high);
        } else if (pos == 2) {
            if (std::fabs(Z(i + 1) - Z(i)) <= tol) {
                zn = Z(i);
            } else {
                float x = 0.0f, y = 0.0f;
                Lcross(W(at_low), Z(at_low), 0.0f, W(at_high), Z(at_high), 0.0f, 1, x, y, e);
                if (e != 0) {
                    IERR = 7602;
                    return;
                }
                zn = y;
            }
        } else {
            continue;
        }
        IERR = 0;
        if (MODE != 2) {
            ZNUL = zn;
            return;
        }
        if (zn < ZREF) {
            ZNUL = zn;
            continue;
        }
        if (!(ZNUL >= 0.001f))
            ZNUL = zn;
        return;
    }
}

} // namespace

void Nulpkt(RVec Z, RVec W, std::int16_t N, std::int16_t MODE, float ZREF, float &ZNUL, std::int16_t &IERR) {
    zero_point(true, Z, W, N, MODE, ZREF, ZNUL, IERR);
}

void NLPKT2(RVec Z, RVec W, std::int16_t N, std::int16_t MODE, float ZREF, float &ZNUL, std::int16_t &IERR) {
    zero_point(false, Z, W, N, MODE, ZREF, ZNUL, IERR);
}

} // namespace tovu
