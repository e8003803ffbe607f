// Pressure diagrams of a finished sub-step on one common list of depths, so that each record of the
// stage result holds every pressure at one depth, and the additional embedment of a clamped toe.
#include "incl/aushub.h"
#include "incl/boden.h"
#include "incl/erddr1.h"
#include "incl/lasten.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/water.h"

#include <cmath>

namespace tovu {

void Ergdru(std::int16_t NMAX, RVec Z, RVec EARTH, RVec WATER, plat::Arr2<float, 200, 4> &GROUPS, RVec RESIST,
            std::int16_t &N, std::int16_t &IERR) {
    IERR = 0;
    std::int16_t e = 0;
    plat::Arr<std::int16_t, DIAGRAM_POINTS> mark{};
    // KIND 0 throughout: every depth of the collector is kept, repeated points included.
    auto polso = [&](RVec z1, RVec w1, std::int16_t n1, RVec z2, RVec w2, std::int16_t n2, std::int16_t mode,
                     RVec zr, RVec wr, std::int16_t &nr) {
        if (e == 0)
            Polso1(NMAX, z1, w1, n1, z2, w2, n2, mode, 0, zr, wr, nr, IVec(mark), e);
    };
    // Empty diagrams count as zero diagrams; local copies keep the blocks as they are.
    using D = WorkDiagram<DIAGRAM_POINTS>;
    auto copy_or_zero = [](RVec z, RVec w, std::int16_t n, D &d) {
        copy_diagram(z, w, n, d.Z(), d.E(), d.n);
        zero_if_empty(d.Z(), d.E(), d.n);
    };
    D active, resist, water, coll;
    copy_or_zero(col(erddru.ZDR, 1), col(erddru.EDR, 1), erddru.NDR(1), active);
    copy_or_zero(col(erddru.ZWI, 2), col(erddru.EWI, 2), erddru.NWI(2), resist);
    Polini(water.Z(), water.E(), water.n);
    Gewasd(water.Z(), water.E(), water.n, 99.0f, e);
    const bool seep = wasser.ISTR != 0;
    const int side1_loads = lasten.IANZLE + lasten.IANZLS(1);
    auto seepage = [&](int s) { return seep && erddru.NDDS(s) > 0; };
    // The collector: the union of every depth.
    Polini(coll.Z(), coll.E(), coll.n);
    polso(coll.Z(), coll.E(), coll.n, active.Z(), active.E(), active.n, 2, coll.Z(), coll.E(), coll.n);
    if (seepage(1))
        polso(coll.Z(), coll.E(), coll.n, col(erddru.ZDS, 1), col(erddru.EDS, 1), erddru.NDDS(1), 2, coll.Z(),
              coll.E(), coll.n);
    polso(coll.Z(), coll.E(), coll.n, resist.Z(), resist.E(), resist.n, 2, coll.Z(), coll.E(), coll.n);
    if (seepage(2))
        polso(coll.Z(), coll.E(), coll.n, col(erddru.ZDS, 2), col(erddru.EDS, 2), erddru.NDDS(2), 2, coll.Z(),
              coll.E(), coll.n);
    polso(coll.Z(), coll.E(), coll.n, water.Z(), water.E(), water.n, 2, coll.Z(), coll.E(), coll.n);
    for (int k = 1; k <= side1_loads; ++k)
        if (erddru.NLA(k) > 0)
            polso(coll.Z(), coll.E(), coll.n, col(erddru.ZLA, k), col(erddru.ELA, k), erddru.NLA(k), 2,
                  coll.Z(), coll.E(), coll.n);
    // Resampled onto the collector's depths.
    std::int16_t n = 0;
    polso(coll.Z(), coll.E(), coll.n, water.Z(), water.E(), water.n, -1, Z, WATER, n);
    polso(coll.Z(), coll.E(), coll.n, active.Z(), active.E(), active.n, -1, Z, EARTH, n);
    auto add_to = [&](RVec w, RVec z2, RVec w2, std::int16_t n2) {
        std::int16_t m = n;
        polso(Z, w, n, z2, w2, n2, 2, Z, w, m);
    };
    for (int k = 1; k <= side1_loads; ++k)
        if (lasten.LAGR(k) == 0 && erddru.NLA(k) > 0)
            add_to(EARTH, col(erddru.ZLA, k), col(erddru.ELA, k), erddru.NLA(k));
    if (seepage(1))
        add_to(EARTH, col(erddru.ZDS, 1), col(erddru.EDS, 1), erddru.NDDS(1));
    for (int g = 1; g <= 4; ++g) {
        RVec column = col(GROUPS, g);
        D zero;
        Polini(zero.Z(), zero.E(), zero.n);
        std::int16_t m = 0;
        polso(coll.Z(), coll.E(), coll.n, zero.Z(), zero.E(), zero.n, -1, Z, column, m);
        for (int k = 1; k <= side1_loads; ++k)
            if (lasten.LAGR(k) == g && erddru.NLA(k) > 0)
                add_to(column, col(erddru.ZLA, k), col(erddru.ELA, k), erddru.NLA(k));
    }
    polso(coll.Z(), coll.E(), coll.n, resist.Z(), resist.E(), resist.n, -1, Z, RESIST, n);
    if (seepage(2))
        add_to(RESIST, col(erddru.ZDS, 2), col(erddru.EDS, 2), erddru.NDDS(2));
    N = n;
    if (e != 0)
        IERR = 21;
}

void Rtzeau(std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    // The resistance of side 1 overwrites the active coefficients of that side: kept and restored
    // on every way out.
    plat::Arr2<float, MAX_LAYERS, 2> wa = erddru.WA, wab = erddru.WAB, wa0 = erddru.WA0, wac = erddru.WAC;
    auto restore = [&] {
        for (int i = 1; i <= MAX_LAYERS; ++i) {
            erddru.WA(i, 1) = wa(i, 1);
            erddru.WAB(i, 1) = wab(i, 1);
            erddru.WA0(i, 1) = wa0(i, 1);
            erddru.WAC(i, 1) = wac(i, 1);
        }
    };
    Ewikl(1, IERR);
    rech.JSED = 0;
    if (rech.ISC >= 1 && rech.ISC <= MAX_LAYERS)
        boden.DELP(rech.ISC, 1) = boden.DELPA(rech.ISC, 1);
    float e = 0.0f;
    bool found = false;
    if (IERR == 0) {
        RVec z = col(erddru.ZWI, 1), w = col(erddru.EWI, 1);
        const int n = erddru.NWI(1);
        for (int i = 1; i < n && !found; ++i) {
            if (std::fabs(z(i + 1) - z(i)) <= tol)
                continue;
            std::int16_t pos = 0, err = 0;
            Chkz(z(i), z(i + 1), aushub.ZF, tol, pos, err);
            if (err != 0 || pos == 0)
                break;
            if (pos == 1 || pos == 2) {
                float x = aushub.ZF;
                Lcross(z(i), w(i), 0.0f, z(i + 1), w(i + 1), 0.0f, 1, x, e, err);
                found = err == 0;
                if (err != 0)
                    break;
            }
        }
    }
    // No resistance at the foot (foot at or below its last point, or a zero ordinate): no embedment
    // can be derived from it.
    if (IERR != 0 || !found || std::fabs(e) < 1e-6f) {
        IERR = 1;
        restore();
        return;
    }
    rech.RTZ = std::fabs(rech.HC / (2.0f * e));
    restore();
    Edwlas(1, 1, IERR);
}

} // namespace tovu
