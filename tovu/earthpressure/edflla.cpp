// Pressure of an area load: it reaches the wall between the friction-angle line and the slip-plane
// line from its near edge, growing linearly between them and acting in full below.
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/pressure.h"

namespace tovu {

void Edflla(float ZA1, float ZA2, std::int16_t L1, std::int16_t L2, float Q, std::int16_t NL, RVec DZ, RVec K,
            RVec TK, std::int16_t NMAX, float /*SPARE*/, float ZSTART, std::int16_t &N, RVec Z, RVec E,
            std::int16_t &IERR) {
    IERR = 0;
    N = 0;
    auto add = [&](float z, float e) { return append_point(Z, E, N, NMAX, z, e, 3201, IERR); };
    auto ramp = [&](float z, float &a) {
        float x = z;
        std::int16_t e = 0;
        Lcross(ZA1, 0.0f, 0.0f, ZA2, Q, 0.0f, 1, x, a, e);
        if (e != 0)
            IERR = 3202;
        return e == 0;
    };
    float t = ZSTART;
    for (int i = 1; i <= NL; ++i, t += DZ(i - 1)) {
        if (L1 != 0 && i < L1)
            continue;
        const float b = t + DZ(i), f = TK(i) * K(i) + 1.0f - TK(i);
        const bool full_top = L2 == 0 || i > L2, full_bottom = L2 == 0 || i >= L2;
        if (i == L1) {
            if (ZA2 > 0.001f && !add(ZA1, 0.0f))
                return;
        } else {
            float a = Q;
            if (!full_top && !ramp(t, a))
                return;
            if (!add(t, f * a))
                return;
        }
        if (i == L2 && !add(ZA2, f * Q))
            return;
        float a = Q;
        if (!full_bottom && !ramp(b, a))
            return;
        if (!add(b, f * a))
            return;
    }
}

} // namespace tovu
