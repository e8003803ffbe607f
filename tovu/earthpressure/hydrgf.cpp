// Seepage around the wall foot: the hydraulic gradient of every layer on the seepage path, and from
// it the correction of the water pressure and the change of the earth pressure on both sides.
#include "incl/aushub.h"
#include "incl/boden.h"
#include "incl/const.h"
#include "incl/erddr1.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/water.h"

#include <algorithm>
#include <cmath>

namespace tovu {

// Treats the layers along the path, down one side and up the other, as resistances in series: r =
// sum(L / k) and i = dh / (k r). With 12 m at k = 1e-4, 2 m at 1e-5 and dh = 6, r is 320000 and
// the gradients are 0.1875 and 1.875, which use up 12 * 0.1875 + 2 * 1.875 = 6 m of head. On an
// error HYDG may be unchanged or only partly reset.
void Hydrgf(plat::Arr<float, 2> &ZW, plat::Arr<float, 2> &ZSTR, float ZF, plat::Arr<std::int16_t, 2> &IANZS,
            plat::Arr2<float, MAX_LAYERS, 2> &DZ, plat::Arr2<float, MAX_LAYERS, 2> &DUR,
            plat::Arr<float, 2> &TOP, plat::Arr2<float, MAX_LAYERS, 2> &HYDG, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    // The flow runs from the higher water level to the lower one in either direction; a flooded pit
    // (water higher on side 2) is a seepage case like any other.
    if (ZW(1) - ZF >= tol)
        IERR = 2202;
    if (ZW(2) - ZF >= tol)
        IERR = 2203;
    if (IERR != 0)
        return;
    // The direction of flow is lost here; Stroem brings a sign back in through ISTR.
    const float dh = std::fabs(ZW(2) - ZW(1));
    plat::Arr<float, 2> zt_path{}, ta{}, te{};
    plat::Arr<std::int16_t, 2> ja{}, je{};
    for (int s = 1; s <= 2; ++s) {
        // Depths grow downwards, so the path starts at the deeper of the two levels.
        zt_path(s) = std::max(ZW(s), ZSTR(s));
        float zt = TOP(s);
        for (int j = 1; j <= IANZS(s); ++j) {
            HYDG(j, s) = 0.0f;
            std::int16_t pos = 0, e = 0;
            // ja and je keep the first layer that matches the path start and the wall foot, ta and
            // te the tops of these layers. Once both are found, the remaining layers only get
            // their gradient zeroed.
            if (ja(s) == 0 || je(s) == 0) {
                Chkz(zt, zt + DZ(j, s), zt_path(s), tol, pos, e);
                if (e != 0) {
                    IERR = 2205;
                    return;
                }
                if (ja(s) == 0 && (pos == 1 || pos == 2)) {
                    ja(s) = static_cast<std::int16_t>(j);
                    ta(s) = zt;
                }
                Chkz(zt, zt + DZ(j, s), ZF, tol, pos, e);
                if (je(s) == 0 && (pos == 1 || pos == 2)) {
                    je(s) = static_cast<std::int16_t>(j);
                    te(s) = zt;
                }
            }
            zt += DZ(j, s);
        }
        // The path must start and end inside the layer table of the side.
        if (ja(s) == 0 || je(s) == 0 || ja(s) > je(s)) {
            IERR = 2204;
            return;
        }
    }
    // A layer without a usable permeability adds no resistance and keeps gradient 0, which also
    // avoids a division by zero.
    auto present = [&](int j, int s) { return DUR(j, s) > konst.RNULLT && DUR(j, s) != 0.0f; };
    double r = 0.0;
    for (int s = 1; s <= 2; ++s) {
        for (int j = ja(s); j <= je(s); ++j)
            if (present(j, s))
                r += DZ(j, s) / DUR(j, s);
        // The sum took whole layers, so the part above the path start comes off again.
        if (present(ja(s), s))
            r -= (zt_path(s) - ta(s)) / DUR(ja(s), s);
        // Likewise the part below the foot: a layer 91 m thick from 8 m with ZF = 10 loses 91 + 8
        // - 10 = 89 m and keeps 2 m. If the path starts and ends in one layer, both deductions
        // apply to it.
        if (present(je(s), s))
            r -= (DZ(je(s), s) + te(s) - ZF) / DUR(je(s), s);
    }
    // With no resistance on the path all gradients stay zero.
    if (std::fabs(r) > 1e-6)
        for (int s = 1; s <= 2; ++s)
            for (int j = ja(s); j <= je(s); ++j)
                if (present(j, s))
                    HYDG(j, s) = static_cast<float>(dh / (DUR(j, s) * r));
}

// Without seepage the correction diagrams keep their old contents, so readers must test ISTR
// first, as Gewasd and Hdruk do. An error is shown here and also returned.
void Stroem(std::int16_t &IERR) {
    IERR = 0;
    if (wasser.ISTR == 0)
        return;
    auto fail = [&] { Fehler(IERR); };
    plat::Arr<float, 2> top{};
    for (int s = 1; s <= 2; ++s)
        top(s) = layer_table_top(s);
    // Must run before the loop, because the gradients of either side depend on the resistance of
    // both.
    Hydrgf(wasser.ZW, wasser.ZSTR, aushub.ZF, boden.IANZS, boden.DZ, boden.DUR, top, wasser.HYDG, IERR);
    if (IERR != 0)
        return fail();
    for (int s = 1; s <= 2; ++s) {
        const float zl = std::max(aushub.ZAUS(s), wasser.ZW(s));
        const auto side = static_cast<std::int16_t>(s);
        Wassd(static_cast<std::int16_t>(2 * wasser.ISTR), side, WATER_POINTS, boden.IANZS(s),
              col(boden.DZ, s), col(boden.KAW, s), col(wasser.HYDG, s), zl, wasser.WFL, wasser.ZSTR(s),
              layer_table_top(s), wasser.NWS(s), col(wasser.ZWS, s), col(wasser.DWS, s), IERR);
        if (IERR != 0)
            return fail();
        cut_above(col(wasser.ZWS, s), col(wasser.DWS, s), wasser.NWS(s), aushub.ZF, WATER_POINTS, IERR);
        if (IERR != 0)
            return fail();
        // Water that sinks on one side rises on the other, so the earth pressure changes with
        // opposite signs. Side 1 uses the coefficients WA with factor 1, side 2 uses WP with ETA.
        const auto sign = static_cast<std::int16_t>(s == 1 ? wasser.ISTR : -wasser.ISTR);
        Edstr(sign, boden.IANZS(s), col(boden.DZ, s), s == 1 ? col(erddru.WA, 1) : col(erddru.WP, 2),
              col(wasser.HYDG, s), zl, wasser.WFL, s == 1 ? 1.0f : aushub.ETA, NMAX_SIDE, layer_table_top(s),
              erddru.NDDS(s), col(erddru.ZDS, s), col(erddru.EDS, s), IERR);
        if (IERR != 0)
            return fail();
        cut_above(col(erddru.ZDS, s), col(erddru.EDS, s), erddru.NDDS(s), aushub.ZF, NMAX_SIDE, IERR);
        if (IERR != 0)
            return fail();
    }
}

} // namespace tovu
