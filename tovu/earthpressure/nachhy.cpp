// Hydraulic heave in front of the wall: the soil column on the side where the water flows upwards is
// checked at every interval end below the water level, weight and loads against the seepage force.
#include "incl/aushub.h"
#include "incl/boden.h"
#include "incl/const.h"
#include "incl/lasten.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/water.h"

#include <algorithm>

namespace tovu {

// Walks down from the excavation level to the foot and keeps the smallest ratio of load plus
// weight to seepage force, then divides it by WFL. One layer with GA 20, GAW 10, HYDG 5,
// excavation at 6, water at 8, foot at 12, no loads, WFL 1: 2 m above the water give 40, 4 m below
// it add 40 against 20, so ETAHY is 4.
void Nachhy(float &ETAHY, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    constexpr float cap = 999.9f;
    ETAHY = cap;
    check_state_limits(IERR);
    if (IERR != 0) {
        ETAHY = konst.RNULL;
        return;
    }
    // Without flow ETAHY stays at the cap and is not divided by WFL.
    if (wasser.ISTR == 0)
        return;
    const int s = wasser.ISTR == 1 ? 2 : 1;
    // Loads of side 1 come first in the list, input before generated, so each side is one unbroken
    // range.
    const int first = s == 1 ? 1 : lasten.IANZLE + lasten.IANZLS(1) + 1;
    const int last = s == 1 ? lasten.IANZLE + lasten.IANZLS(1) : lasten.IANZL;
    plat::Arr<bool, MAX_LOADS> counted{};
    float factor = cap;
    double g = 0.0, sum = 0.0, q = 0.0;
    bool above_water = true;
    auto locate = [&](float top, float bottom, float z, std::int16_t &pos) {
        std::int16_t e = 0;
        Chkz(top, bottom, z, tol, pos, e);
        return e == 0;
    };
    // A failed check has no safety: the value is marked undefined, never the running minimum.
    auto fail = [&] {
        IERR = 4501;
        ETAHY = konst.RNULL;
    };
    float zt = layer_table_top(s);
    // The step runs after j has moved on, so zt grows by the layer just left, also after a
    // continue.
    for (int j = 1; j <= boden.IANZS(s); ++j, zt += boden.DZ(j - 1, s)) {
        const float dz = boden.DZ(j, s);
        std::int16_t pos = 0;
        if (!locate(zt, zt + dz, aushub.ZAUS(s), pos))
            return fail();
        if (pos >= 3)
            continue;
        float za = pos == 2 ? aushub.ZAUS(s) : zt;
        if (!locate(zt, zt + dz, aushub.ZF, pos))
            return fail();
        if (pos <= 1)
            break;
        const float end = pos == 2 ? aushub.ZF : zt + dz;
        float zb = end;
        for (;;) {
            bool split = false;
            // A load at or above za joins q once; one inside the interval shortens it to its own
            // depth. Later loads are tested against the shortened zb, so it ends at the shallowest
            // load whatever the list order.
            for (int k = first; k <= last; ++k) {
                if (lasten.LART(k) != 1 || counted(k))
                    continue;
                if (!locate(za, zb, lasten.ZKLA(k), pos))
                    return fail();
                if (pos <= 1) {
                    q += lasten.QLA(k);
                    counted(k) = true;
                } else if (pos == 2) {
                    zb = lasten.ZKLA(k);
                    split = true;
                }
            }
            if (!locate(za, zb, wasser.ZW(s), pos))
                return fail();
            float gamma = boden.GA(j, s);
            if (pos <= 1) {
                gamma = boden.GAW(j, s);
                above_water = false;
            } else if (pos == 2) {
                zb = wasser.ZW(s);
            }
            g += (zb - za) * gamma;
            if (!above_water)
                sum += (zb - za) * wasser.HYDG(j, s);
            if (above_water) {
                if (std::fabs(zb - end) <= tol)
                    break;
            } else {
                // At a load's depth the ratio is taken before that load counts; it joins q in the
                // next pass, once za has reached it.
                const double ratio = sum > 1e-8 ? (q + g) / sum : cap;
                factor = std::min(factor, static_cast<float>(ratio));
                if (!split)
                    break;
            }
            za = zb;
            zb = end;
        }
    }
    ETAHY = factor / wasser.WFL;
}

} // namespace tovu
