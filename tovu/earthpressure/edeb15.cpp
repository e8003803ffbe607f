// Extra earth force of a soldier-pile wall between the excavation level and the wall foot: the
// larger increment of the active force with and without the minimum earth pressure, plus the loads.
#include "incl/aushub.h"
#include "incl/boden.h"
#include "incl/erddr1.h"
#include "incl/lasten.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/pressure.h"

#include <algorithm>

namespace tovu {

namespace {

// Resultant of a diagram from 0 to the wall foot minus that from 0 to the excavation level.
float increment(RVec z, RVec e, std::int16_t n, std::int16_t &ierr) {
    float r1 = 0, r2 = 0, zr = 0;
    Result(z, e, n, 0.0f, aushub.ZF, r1, zr, ierr);
    if (ierr == 7501)
        ierr = 0;
    if (ierr == 0)
        Result(z, e, n, 0.0f, aushub.ZAUS(2), r2, zr, ierr);
    if (ierr == 7501)
        ierr = 0;
    return r1 - r2;
}

} // namespace

void Edeb15(float &DELE, std::int16_t &IERR) {
    IERR = 0;
    plat::Arr<float, NMAX_SIDE> zkeep{}, ekeep{};
    std::int16_t nkeep = 0;
    copy_diagram(col(erddru.ZDR, 1), col(erddru.EDR, 1), erddru.NDR(1), RVec(zkeep), RVec(ekeep), nkeep);
    auto restore = [&] {
        copy_diagram(RVec(zkeep), RVec(ekeep), nkeep, col(erddru.ZDR, 1), col(erddru.EDR, 1), erddru.NDR(1));
    };
    // The input loads of side 1.
    plat::Arr<float, DIAGRAM_POINTS> zl{}, el{};
    std::int16_t nl = 0;
    Polini(RVec(zl), RVec(el), nl);
    for (int k = 1; k <= lasten.IANZLE && IERR == 0; ++k)
        if (erddru.NLA(k) > 0)
            combine(RVec(zl), RVec(el), nl, col(erddru.ZLA, k), col(erddru.ELA, k), erddru.NLA(k), 2,
                    DIAGRAM_POINTS, IERR);
    const float dl = IERR == 0 ? increment(RVec(zl), RVec(el), nl, IERR) : 0.0f;
    if (IERR != 0) {
        Fehler(IERR);
        return;
    }
    const std::int16_t kmin = erddru.KMIN;
    float da[2] = {0, 0};
    for (std::int16_t m = 0; m <= 1; ++m) {
        if (m != kmin) {
            erddru.KMIN = m;
            if (boden.IANZTK != 0 && boden.IASCH == 1)
                Edkons(1, IERR);
            else
                Edruck(1, IERR);
            if (IERR != 0)
                return; // the pressure routine has shown its message
        } else {
            restore();
        }
        da[m] = increment(col(erddru.ZDR, 1), col(erddru.EDR, 1), erddru.NDR(1), IERR);
        if (IERR != 0) {
            Fehler(IERR);
            erddru.KMIN = kmin;
            restore();
            return;
        }
    }
    erddru.KMIN = kmin;
    DELE = std::max(da[0], da[1]) + dl;
    restore();
}

} // namespace tovu
