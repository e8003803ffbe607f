// Pressure of a bounded load by the wedge rule: its resultant reaches the wall between the
// friction-angle line of its near edge and the slip-plane line of its far edge, spread uniformly, as a
// triangle, as a trapezoid, or uniformly with the angles of each layer.
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/pressure.h"

#include <algorithm>
#include <cmath>

namespace tovu {

void Edblla(float ZA, float ZE, std::int16_t LA, std::int16_t LE, float P, std::int16_t KBLA, float ZP,
            std::int16_t NL, RVec DZ, RVec PHI, RVec DEL, RVec THETA, float F1, std::int16_t NMAX,
            float /*SPARE*/, float ZSTART, std::int16_t &N, RVec Z, RVec E, std::int16_t &IERR) {
    IERR = 0;
    N = 0;
    const float za = std::max(ZA, 0.0f);
    // No depth range to spread over (the far-edge line ends at or above the near-edge line).
    if (ZE < 0.0f || ZE <= za + 0.001f)
        return;
    auto add = [&](float z, float e) { return append_point(Z, E, N, NMAX, z, e, 3301, IERR); };
    const std::int16_t la = std::max<std::int16_t>(LA, 1), le = std::max<std::int16_t>(LE, la);
    if (KBLA >= 0 && KBLA <= 2) {
        const float phi = Rmean(za, ZE, la, le, NL, DZ, PHI, ZSTART);
        const float del = Rmean(za, ZE, la, le, NL, DZ, DEL, ZSTART);
        const float theta = Rmean(za, ZE, la, le, NL, DZ, THETA, ZSTART);
        const float c = std::cos(theta - phi - del);
        if (std::fabs(c) <= 0.001f) {
            IERR = 3302;
            return;
        }
        const float e = std::sin(theta - phi) * std::cos(del) * P / (ZE - za) / c * F1;
        if (KBLA == 0) {
            add(za, e) && add(ZE, e);
        } else if (KBLA == 1) {
            if (ZP <= 0.001f)
                add(za, 2 * e) && add(ZE, 0.0f);
            else if (ZP >= 0.999f)
                add(za, 0.0f) && add(ZE, 2 * e);
            else
                add(za, 0.0f) && add(za + (ZE - za) * ZP, 2 * e) && add(ZE, 0.0f);
        } else {
            add(za, 1.5f * e) && add(ZE, 0.5f * e);
        }
        return;
    }
    // KBLA 3: uniform per layer with the layer's own angles.
    float t = ZSTART;
    for (int i = 1; i <= le && i <= NL; ++i, t += DZ(i - 1)) {
        if (i < la)
            continue;
        const float c = std::cos(THETA(i) - PHI(i) - DEL(i));
        if (std::fabs(c) <= 0.001f) {
            IERR = 3302;
            return;
        }
        const float e = std::sin(THETA(i) - PHI(i)) * std::cos(DEL(i)) * P / c * F1 / (ZE - za);
        if (!add(i == la ? za : t, e) || !add(i == le ? ZE : t + DZ(i), e))
            return;
    }
}

} // namespace tovu
