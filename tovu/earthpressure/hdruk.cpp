// Total load on the wall for one state: the redistributed earth pressure with the resistance, the
// water-pressure difference with its seepage correction, the seepage change of the passive pressure
// and the water loads on the wall, cut at the wall foot.
#include "incl/aushub.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/water.h"

namespace tovu {

void Hdruk(std::int16_t MODE, RVec Z, RVec E, std::int16_t &N, std::int16_t &IRES, std::int16_t &IERR) {
    IERR = 0;
    if (grube.KW == 2)
        rech.JSAU = 0;
    Lasber(IERR);
    if (IERR != 0)
        return;
    Edumlg(MODE, IRES, IERR);
    if (IERR != 0)
        return;
    std::int16_t e = 0;
    copy_diagram(RVec(erddru.ZDU), RVec(erddru.EDU), erddru.NDU, Z, E, N);
    zero_if_empty(Z, E, N);
    auto add = [&](RVec z, RVec d, std::int16_t n, std::int16_t mode) {
        if (e == 0 && n > 0)
            combine(Z, E, N, z, d, n, mode, DIAGRAM_POINTS, e);
    };
    if (aushub.KNUL >= 2 && erddru.KUML == 1 && grube.KW != 2 && aushub.KC != 0) {
        add(RVec(wasser.ZWD), RVec(wasser.DWD), wasser.NWD, 2); // the redistribution separated the water
    } else {
        // A side without water counts as the zero diagram over the whole wall, so that the load
        // line reaches the toe even where the earth pressure ends above it (soldier piles).
        auto water = [&](int side, std::int16_t mode) {
            if (wasser.NWA(side) > 0) {
                add(col(wasser.ZWA, side), col(wasser.DWA, side), wasser.NWA(side), mode);
                return;
            }
            plat::Arr<float, 2> z{}, d{};
            std::int16_t n = 0;
            Polini(RVec(z), RVec(d), n);
            add(RVec(z), RVec(d), n, mode);
        };
        water(1, 2);
        water(2, -2);
        if (wasser.ISTR != 0) {
            add(col(wasser.ZWS, 1), col(wasser.DWS, 1), wasser.NWS(1), 2);
            add(col(wasser.ZWS, 2), col(wasser.DWS, 2), wasser.NWS(2), -2);
        }
    }
    if (wasser.ISTR != 0)
        add(col(erddru.ZDS, 2), col(erddru.EDS, 2), erddru.NDDS(2), -2);
    for (int k = 1; k <= lasten.IANZLW && e == 0; ++k) {
        if (lasten.LWART(k) != 0)
            continue;
        plat::Arr<float, DIAGRAM_POINTS> zl{}, el{};
        std::int16_t nl = 0;
        water_load_diagram(k, aushub.ZF, RVec(zl), RVec(el), nl, e);
        add(RVec(zl), RVec(el), nl, 2);
    }
    if (e == 0 && N > 0 && Z(N) > aushub.ZF)
        Cut(Z, E, N, aushub.ZF, 0, DIAGRAM_POINTS, Z, E, N, e);
    if (e != 0)
        IERR = 1;
}

} // namespace tovu
