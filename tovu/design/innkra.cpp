// Internal forces of a polygonal reinforced-concrete section for one strain plane at the ultimate
// state: concrete under the parabola-rectangle law, bilinear steel, both divided by the safety factor
// that belongs to the strain plane. The bending design iterates on it.
#include "incl/zonint.h"
#include "tovu/design/concrete.h"
#include "tovu/design/zones.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

constexpr float TINY = 1.0e-8f;

} // namespace

void Innkra(float FC, float GAMC, float FY, float GAMS, float ES, RVec Y, RVec Z, std::int16_t NP, RVec ZS,
            std::int16_t NL, RVec AS, float H, float D, float KMIN, float GAM1, float GAM2, float EPSCU,
            float EPSSU, std::int16_t &IFLAG, float &K, float &NRMIN, float &NR, float &MRMIN, float &MR,
            float &EPSCMN, float &EPSMAX, float &EPSMIN) {
    // 1. design concrete stress [kN/m2]; k is not allowed below its lower bound
    const float fcd = FC * 0.85f * 1000.0f / GAMC;
    if (KMIN >= K) {
        K = KMIN;
        IFLAG = 0;
    }

    // 2. curvature [per mille/m] and safety factor by the domain of k
    float kappa = 0, gam = 0;
    if (K <= H / D && K <= EPSCU / (EPSCU + EPSSU)) { // the steel reaches its limit strain
        kappa = EPSSU / ((1.0f - K) * D);
        gam = GAM1;
    } else if (K <= H / D) { // the concrete reaches its limit strain
        kappa = EPSCU / (D * K);
        gam = GAM2 - (GAM2 - GAM1) * (1.0f - K) * EPSCU / (3.0f * K);
        gam = std::clamp(gam, std::min(GAM1, GAM2), std::max(GAM1, GAM2));
    } else { // whole section compressed: -2 per mille fixed at h (ecu - 2)/ecu from the compressed edge
        kappa = 2.0f / (D * K - H * (EPSCU - 2.0f) / EPSCU);
        gam = GAM2;
    }
    const auto strain = [&](float z) { return (z - D * K + H / 2) * kappa; };

    // 3. split the compressed part of the polygon into the parabola and the constant zone
    EPSCMN = split_zones(
        NP,
        [&](int i) {
            return std::pair{Y(i), Z(i)};
        },
        [&](int i) { return strain(Z(i)); }, -2.0f);

    // 4. concrete: sigma = fcd (e + e2/4) on the parabola zone, -fcd on the constant zone
    const float e0 = (H / 2 - D * K) * kappa;
    const float c0 = e0 + e0 * e0 / 4, c1 = kappa + kappa * e0 / 2, c2 = kappa * kappa / 4;
    const Zonint &s = zonint;
    const float nc = fcd * (c0 * s.APA + c1 * s.SPZ + c2 * s.SPZZ - s.ARE);
    const float mc = fcd * (c0 * s.SPZ + c1 * s.SPZZ + c2 * s.SPZ3 - s.SRZ);

    // 5. steel, capped at the yield strain; the reported extremes are uncapped
    EPSMAX = -EPSSU;
    EPSMIN = EPSSU;
    const float epsy = FY / GAMS / ES * 1000.0f;
    float ns = 0, ms = 0;
    for (int i = 1; i <= NL; ++i) {
        float e = strain(ZS(i));
        EPSMAX = std::max(EPSMAX, e);
        EPSMIN = std::min(EPSMIN, e);
        if (std::fabs(e) < TINY)
            e = 0;
        else if (std::fabs(e) >= epsy)
            e = std::copysign(epsy, e);
        const float f = AS(i) * ES * e * 0.0001f;
        ns += f;
        ms += ZS(i) * f;
    }

    // 6. resisting forces
    NR = (nc + ns) / gam;
    MR = (mc + ms) / gam;
    if (K == KMIN) {
        NRMIN = NR;
        MRMIN = MR;
    }
}

} // namespace tovu
