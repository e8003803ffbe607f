// Water pressure diagrams of one side: the hydrostatic pressure below the water level, interrupted
// by barrier layers, and the correction of the water pressure by seepage along the wall.
#include "incl/boden.h"
#include "incl/grube.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/water.h"

#include <cmath>
#include <cstdlib>

namespace tovu {

void Wassd(std::int16_t MODE, std::int16_t SIDE, std::int16_t NMAX, std::int16_t NL, RVec DZ, IVec KAW,
           RVec HYDG, float ZW, float WFL, float ZSTR, float ZSPEG, std::int16_t &N, RVec Z, RVec E,
           std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    N = 0;
    const float g = (std::abs(MODE) == 2 && SIDE == 1) ? -1.0f : 1.0f;
    const float sign_m = MODE < 0 ? -1.0f : 1.0f;
    float zt = ZSPEG, dz = 0.0f, h = 0.0f, p = 0.0f, zw = ZW;
    std::int16_t start_pos = -1; // position of the water level in the layer where the diagram began
    auto add = [&](float z, float e) { return append_point(Z, E, N, NMAX, z, e, 2302, IERR); };
    for (int j = 1; j <= NL; ++j) {
        zt += dz;
        // A layer above the start of the seepage path carries no seepage correction; it is walked as
        // in the hydrostatic mode (water level moved through barriers) without adding pressure.
        std::int16_t m = MODE;
        if (std::abs(MODE) == 2 && zt + DZ(j) <= ZSTR + tol && ZSTR > zw + tol)
            m = 1;
        if (N > 0)
            h += dz;
        dz = DZ(j);
        p = dz;
        bool next_layer = false;
        if (N == 0) {
            std::int16_t pos = 0, e = 0;
            Chkz(zt, zt + dz, zw, tol, pos, e);
            if (e != 0) {
                IERR = 2301;
                return;
            }
            float zs = 0.0f;
            if (pos == 0) {
                zs = ZW;
            } else if (pos == 1 || pos == 2) {
                zs = pos == 1 ? zt : zw;
                if (KAW(j) == 1 && m == 1) {
                    zw = zt + dz;
                    continue;
                }
            } else {
                continue;
            }
            if (zs > -grube.ZOWA + tol && !add(-grube.ZOWA, 0.0f))
                return;
            if (!add(zs, 0.0f))
                return;
            start_pos = pos;
            h = zt - zw;
            p = h + dz;
        }
        if (KAW(j) == 1 && m == 1) {
            const bool above_is_barrier = j > 1 && KAW(j - 1) == 1;
            if (start_pos == 0 || !above_is_barrier) {
                // In a seepage correction the layers above the path carry nothing, so the barrier's
                // top holds the correction reached so far (zero), not a hydrostatic value.
                const float top = MODE == 1 ? WFL * h : E(N);
                if (!add(zt, top) || !add(zt, 0.0f))
                    return;
            }
            start_pos = -1;
            h = -dz;
            if (j < NL) {
                if (KAW(j + 1) == 1)
                    next_layer = true;
                else if (!add(zt + dz, 0.0f))
                    return;
            }
        }
        if (next_layer)
            continue;
        if (m != 1 || j == NL) {
            float e = 0.0f;
            if (m == 1 && MODE != 1)
                e = E(N); // the last layer still above the seepage path
            else if (m == 1)
                e = KAW(j) == 0 ? (h + dz) * WFL : 0.0f;
            else
                e = E(N) + HYDG(j) * g * sign_m * WFL * p;
            if (!add(zt + dz, e))
                return;
        }
    }
}

void Wdruck(std::int16_t &IERR) {
    IERR = 0;
    Stroer();
    for (int s = 1; s <= 2; ++s) {
        Wassd(1, static_cast<std::int16_t>(s), WATER_POINTS, boden.IANZS(s), col(boden.DZ, s),
              col(boden.KAW, s), col(wasser.HYDG, s), wasser.ZW(s), wasser.WFL, wasser.ZSTR(s),
              layer_table_top(s), wasser.NWA(s), col(wasser.ZWA, s), col(wasser.DWA, s), IERR);
        if (IERR != 0) {
            Fehler(IERR);
            return;
        }
    }
    // Water above the wall top: the pressure acts from the wall top down.
    if (wasser.ZW(1) + 0.001f < -grube.ZOWA && wasser.NWA(1) > 0) {
        Cut(col(wasser.ZWA, 1), col(wasser.DWA, 1), wasser.NWA(1), -grube.ZOWA, 1, WATER_POINTS,
            col(wasser.ZWA, 1), col(wasser.DWA, 1), wasser.NWA(1), IERR);
        if (IERR != 0)
            Fehler(IERR);
    }
}

} // namespace tovu
