// Net water pressure on the wall: the hydrostatic pressures of both sides with their seepage
// correction, and the water loads given on the wall, as one diagram for the statics and the design.
#include "incl/aushub.h"
#include "incl/lasten.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/water.h"

#include <cmath>

namespace tovu {

// Builds the load as a polygon of at most six points, with doubled depths where the ordinate
// jumps. A load from 2 to 5 m with ZCUT = 8 gives the depths 0, 2, 2, 5, 5, 8 and the ordinates 0,
// 0, HALW, HELW, 0, 0.
void water_load_diagram(int k, float ZCUT, RVec Z, RVec E, std::int16_t &N, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    N = 0;
    auto add = [&](float z, float e) {
        ++N;
        Z(N) = z;
        E(N) = e;
    };
    if (lasten.ZALW(k) > tol) {
        add(0.0f, 0.0f);
        add(lasten.ZALW(k), 0.0f);
    }
    add(lasten.ZALW(k), lasten.HALW(k));
    add(lasten.ZELW(k), lasten.HELW(k));
    // An end within 1 mm of ZCUT needs neither the zero stretch nor the cut. The cut works in
    // place, so Z and E must have room for DIAGRAM_POINTS.
    if (ZCUT - lasten.ZELW(k) > tol) {
        add(lasten.ZELW(k), 0.0f);
        add(ZCUT, 0.0f);
    } else if (lasten.ZELW(k) - ZCUT > tol) {
        Cut(Z, E, N, ZCUT, 0, DIAGRAM_POINTS, Z, E, N, IERR);
    }
}

// Adds onto the diagram the caller hands in. Each failure comes back as IERR = 1, and Z, E and N
// may then hold a partial sum.
void Gewasd(RVec Z, RVec E, std::int16_t &N, float ZCUT, std::int16_t &IERR) {
    check_state_limits(IERR);
    if (IERR != 0) {
        IERR = 1;
        return;
    }
    std::int16_t e = 0;
    auto failed = [&] {
        if (e != 0)
            IERR = 1;
        return e != 0;
    };
    zero_if_empty(Z, E, N);
    const float zf = aushub.ZF;
    // A side without water (no point of its diagram) adds nothing.
    auto add_side = [&](plat::Arr2<float, WATER_POINTS, 2> &zd, plat::Arr2<float, WATER_POINTS, 2> &ed,
                        plat::Arr<std::int16_t, 2> &nd, int s, std::int16_t mode) {
        if (nd(s) > 0)
            combine(Z, E, N, col(zd, s), col(ed, s), nd(s), mode, DIAGRAM_POINTS, e);
        return !failed();
    };
    // Water counts as absent from 1 cm above the foot downwards: with ZF = 10, a level of 9.995 is
    // dry and 9.98 is not. One wet side is enough to bring in both.
    const bool both_dry = wasser.ZW(1) + 0.01f - zf > 0.0f && wasser.ZW(2) + 0.01f - zf > 0.0f;
    if (!both_dry) {
        if (!add_side(wasser.ZWA, wasser.DWA, wasser.NWA, 1, 2) ||
            !add_side(wasser.ZWA, wasser.DWA, wasser.NWA, 2, -2))
            return;
        if (wasser.ISTR != 0) {
            // Stroem cuts the seepage corrections at the same foot depth, so the hydrostatic part
            // is cut there before they are added.
            cut_above(Z, E, N, zf, DIAGRAM_POINTS, e);
            if (failed())
                return;
            zero_if_empty(Z, E, N);
            if (!add_side(wasser.ZWS, wasser.DWS, wasser.NWS, 1, 2) ||
                !add_side(wasser.ZWS, wasser.DWS, wasser.NWS, 2, -2))
                return;
        }
    }
    // Narrower than the loop in Hdruk, which takes all types with LWART = 0.
    for (int k = 1; k <= lasten.IANZLW; ++k) {
        if (lasten.LWART(k) != 0 || lasten.LWTYP(k) != 3)
            continue;
        plat::Arr<float, DIAGRAM_POINTS> zl{}, el{};
        std::int16_t nl = 0;
        water_load_diagram(k, ZCUT, RVec(zl), RVec(el), nl, e);
        if (failed())
            return;
        combine(Z, E, N, RVec(zl), RVec(el), nl, 2, DIAGRAM_POINTS, e);
        if (failed())
            return;
    }
}

} // namespace tovu
