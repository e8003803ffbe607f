// Reduction of the largest field moment and, for a fixed wall foot, of the smallest moment of a
// design range by the reduction factor of the input. The part of the field moment that the water
// pressure below the lowest support causes is kept unreduced.
#include "incl/aushub.h"
#include "incl/bemerg.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/design/stage.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/water.h"

#include <cmath>

namespace tovu {

namespace {

// Moment of the water part at depth zm: from the water moment M0 and shear Q0 at the lowest support,
// integrated over the water-pressure diagram below it. The shear follows the load segment by segment.
float water_moment(const plat::Arr<float, DIAGRAM_POINTS> &z, const plat::Arr<float, DIAGRAM_POINTS> &p,
                   std::int16_t n, float m0, float q0, float zm) {
    float m = m0, q = q0;
    for (int i = 2; i <= n; ++i) {
        float dz = z(i) - z(i - 1);
        if (std::fabs(dz) >= 0.005f) {
            const bool last = z(i) >= zm;
            const float pe = last && dz != 0 ? p(i - 1) + (p(i) - p(i - 1)) * (zm - z(i - 1)) / dz : p(i);
            if (z(i) > zm)
                dz = zm - z(i - 1);
            m += q * dz - p(i - 1) * dz * dz / 2 - (pe - p(i - 1)) * dz * dz / 6;
            q -= (p(i - 1) + pe) / 2 * dz;
        }
        if (z(i) >= zm)
            break;
    }
    return m;
}

} // namespace

MomabmState momabm_state;

void Momabm(ForceSets &FSET, std::int16_t IR, float ZLOW, std::int16_t MODE, std::int16_t &IERR) {
    Bemerg &b = bemerg;
    const int e3 = (IR - 1) * 6 + 3, e4 = e3 + 1;
    if (MODE == 0) {
        b.ZMABF = b.ZPS(e3);
        if (b.ZMABF < ZLOW) { // the largest moment lies above the lowest support
            b.KMABF = b.KMABS = 0;
            return;
        }
        if (wasser.ZW(1) + 0.005f - aushub.ZF > 0 && wasser.ZW(2) + 0.005f - aushub.ZF > 0) {
            b.MWAB = 0; // both water levels below the excavation level
        } else {
            const int i0 = grube.ZAL(1) < 0.005f ? 0 : 1;
            const int iw = aushub.IANZA + i0;
            const float m0 = iw >= 1 ? rech.WSTM(iw) : 0.0f, q0 = iw >= 1 ? rech.WSTQ(iw) : 0.0f;
            plat::Arr<float, DIAGRAM_POINTS> z{}, p{};
            std::int16_t n = 0, err = 0;
            Polini(RVec(z), RVec(p), n);
            Gewasd(RVec(z), RVec(p), n, aushub.ZF, err);
            if (err == 0)
                Cut(RVec(z), RVec(p), n, ZLOW, 1, DIAGRAM_POINTS, RVec(z), RVec(p), n, err);
            if (err == 0)
                Cut(RVec(z), RVec(p), n, rech.ZERSB, 0, DIAGRAM_POINTS, RVec(z), RVec(p), n, err);
            if (err != 0) {
                IERR = err;
                return;
            }
            b.MWAB = water_moment(z, p, n, m0, q0, b.ZMABF);
        }
        b.MMABF = FSET(2, 3);
        FSET(2, 3) = (FSET(2, 3) - b.MWAB) * (1 - aushub.FEAM) + b.MWAB;
        momabm_state.ratio = b.MMABF != 0 ? FSET(2, 3) / b.MMABF : 1.0f;
        b.KMABF = 1;
        return;
    }
    if (aushub.KF != 3) {
        b.KMABS = 0;
        return;
    }
    b.ZMABS = b.ZPS(e4);
    if (b.ZMABF >= b.ZMABS) {
        b.KMABS = 0;
        return;
    }
    b.MMABS = FSET(2, 4);
    FSET(2, 4) = (momabm_state.ratio + 1) * FSET(2, 4) / 2;
    b.KMABS = 1;
}

} // namespace tovu
