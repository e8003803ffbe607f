// Earth resistance of a soldier-pile wall: the ground between the piles resists without wall
// friction, the piles with theirs; their mix by widths is bounded by the resistance in front of the
// single piles, and the smaller of the two governs at every depth.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/erddr1.h"
#include "incl/lasten.h"
#include "incl/quepr.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/pressure.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

constexpr float tol = 0.001f;
using Work = WorkDiagram<DIAGRAM_POINTS>;

// A double point at depth z (ordinates interpolated) where z lies strictly inside a segment.
void double_point(Work &w, float z, std::int16_t &ierr) {
    for (int i = 1; i < w.n; ++i) {
        if (!(w.z(i) < z - tol && w.z(i + 1) > z + tol))
            continue;
        if (w.n + 2 > DIAGRAM_POINTS) {
            ierr = 1731;
            return;
        }
        float x = z, e = 0.0f;
        Lcross(w.z(i), w.e(i), 0.0f, w.z(i + 1), w.e(i + 1), 0.0f, 1, x, e, ierr);
        if (ierr != 0)
            return;
        for (int j = w.n; j > i; --j) {
            w.z(j + 2) = w.z(j);
            w.e(j + 2) = w.e(j);
        }
        w.z(i + 1) = w.z(i + 2) = z;
        w.e(i + 1) = w.e(i + 2) = e;
        w.n += 2;
        return;
    }
}

// The diagram times the share of its part of the wall: the piles (pile = true) or the ground
// between them, with the width BF2 for the points after the first one at or below ZF2.
void share(Work &w, bool pile) {
    int first_below = 0;
    for (int i = 1; i <= w.n; ++i) {
        if (first_below == 0 && w.z(i) >= quepr.ZF2 - tol)
            first_below = i;
        const float b = first_below != 0 && i > first_below ? quepr.BF2 : quepr.BF1;
        const float f = pile ? b / quepr.ABST : (quepr.ABST - b) / quepr.ABST;
        w.e(i) *= f * aushub.ETA;
    }
}

void coefficients(int s, RVec delp, std::int16_t &ierr) {
    Ebeiw(erddru.KE, erddru.KWI >= 2 ? 0 : erddru.KWI, erddru.PROZ, boden.IANZS(s), col(boden.PHI, s),
          col(boden.DELA, s), delp, berme.BETA(s), col(erddru.WA, s), col(erddru.WAB, s), col(erddru.WAC, s),
          col(erddru.WA0, s), col(erddru.WP, s), col(erddru.WPB, s), col(erddru.WPC, s), ierr);
}

} // namespace

void Eweiss(std::int16_t s, std::int16_t &IERR) {
    IERR = 0;
    // The widths are shares of the spacing: without a spacing (or with piles wider than it) no mix exists.
    if (quepr.ABST <= tol || quepr.BF1 <= tol || quepr.BF2 <= tol || quepr.BF1 > quepr.ABST + tol ||
        quepr.BF2 > quepr.ABST + tol) {
        IERR = 1733;
        Fehler(IERR);
        return;
    }
    const float zb = aushub.ZAUS(s) - berme.DH(s), beta = berme.BETA(s);
    const bool slope = std::fabs(beta) > tol;
    const std::int16_t g = beta < 0.0f ? -1 : 1;
    const int load = lasten.IANZLS(1) + lasten.IANZLE + 1; // the one load of side 2, if any
    const bool one_load = lasten.IANZL <= load;
    const bool has_load = one_load && lasten.IANZL == load && erddru.NLA(load) > 0;
    RVec zwi = col(erddru.ZWI, s), ewi = col(erddru.EWI, s);
    std::int16_t &nwi = erddru.NWI(s);
    plat::Arr<float, MAX_LAYERS> wp{}, wpb{}, wpc{}, delp{}, zero{};
    for (int i = 1; i <= MAX_LAYERS; ++i) {
        wp(i) = erddru.WP(i, s), wpb(i) = erddru.WPB(i, s), wpc(i) = erddru.WPC(i, s);
        delp(i) = boden.DELP(i, s);
    }
    auto finish = [&] {
        // The coefficients of the side as they were.
        for (int i = 1; i <= MAX_LAYERS; ++i)
            boden.DELP(i, s) = delp(i);
        std::int16_t e = 0;
        if (erddru.KWI == 2) {
            for (int i = 1; i <= MAX_LAYERS; ++i)
                erddru.WP(i, s) = wp(i), erddru.WPB(i, s) = wpb(i), erddru.WPC(i, s) = wpc(i);
        } else {
            coefficients(s, col(boden.DELP, s), e);
        }
        if (IERR == 0)
            IERR = e;
        if (IERR != 0)
            Fehler(IERR);
    };
    if (aushub.KWL == 1 && one_load) {
        Ewider(s, IERR);
        if (IERR != 0)
            return finish();
    }
    // 2.-3. The piles with their wall friction, the ground between them without.
    Work piles, ground;
    copy_diagram(zwi, ewi, nwi, piles.Z(), piles.E(), piles.n);
    for (int i = 1; i <= MAX_LAYERS; ++i)
        boden.DELP(i, s) = 0.0f;
    coefficients(s, RVec(zero), IERR);
    if (IERR == 0)
        Ewider(s, IERR);
    for (int i = 1; i <= MAX_LAYERS; ++i)
        boden.DELP(i, s) = delp(i);
    if (IERR != 0)
        return finish();
    copy_diagram(zwi, ewi, nwi, ground.Z(), ground.E(), ground.n);
    // 4.-5. The mix by widths, the width changing at ZF2.
    if (std::fabs(quepr.BF2 - quepr.BF1) > tol && ground.n > 0 && ground.z(1) < quepr.ZF2 - tol) {
        double_point(piles, quepr.ZF2, IERR);
        if (IERR == 0)
            double_point(ground, quepr.ZF2, IERR);
        if (IERR != 0)
            return finish();
    }
    share(piles, true);
    share(ground, false);
    Work mix = ground;
    if (piles.n > 0 && mix.n > 0)
        combine(mix.Z(), mix.E(), mix.n, piles.Z(), piles.E(), piles.n, 2, DIAGRAM_POINTS, IERR);
    if (IERR != 0)
        return finish();
    float q = 0.0f;
    if (aushub.KWL != 0 && has_load && lasten.LART(load) == 1 && lasten.XALA(load) <= tol) {
        combine(mix.Z(), mix.E(), mix.n, col(erddru.ZLA, load), col(erddru.ELA, load), erddru.NLA(load), 2,
                DIAGRAM_POINTS, IERR);
        if (IERR != 0)
            return finish();
        if (std::fabs(lasten.ZKLA(load) - aushub.ZAUS(s)) <= tol)
            q += lasten.QLA(load);
    }
    // 7.-9. The resistance in front of the single piles.
    plat::Arr<float, MAX_LAYERS> kj{}, kjr{};
    for (int j = 1; j <= boden.IANZS(s); ++j) {
        rech.RLR(j) = Rbstrk(1, boden.PHI(j, s), boden.DELP(j, s));
        rech.RLK(j) = Costrk(1, boden.PHI(j, s), boden.DELP(j, s));
        const float aj = std::copysign(std::min(std::fabs(beta), boden.PHI(j, s) - 0.001f), beta);
        kj(j) = Caquot(1, 0.0f, boden.PHI(j, s), boden.DELP(j, s), aj, -1);
        kjr(j) = std::sqrt(std::max(kj(j), 0.0f));
    }
    auto single_piles = [&](float ztop, RVec r, RVec k, Work &w) {
        Ewweis(boden.IANZS(s), col(boden.DZ, s), col(boden.GA, s), col(boden.GAW, s), col(boden.PHI, s),
               col(boden.CP, s), q, r, k, wasser.ZW(s), ztop, aushub.ZF, quepr.BF1, quepr.ZF2, quepr.BF2,
               quepr.ABST, NMAX_SIDE, 1.0f, layer_table_top(s), w.n, w.Z(), w.E(), IERR);
    };
    Work p;
    single_piles(zb, RVec(rech.RLR), RVec(rech.RLK), p);
    if (IERR != 0)
        return finish();
    if (slope) {
        const float zt2 = zb + std::tan(beta) * berme.X1(s);
        if (zt2 <= aushub.ZF - tol) {
            Work t2;
            single_piles(zt2, RVec(kj), RVec(kjr), t2);
            if (IERR == 0 && t2.n > 0 && p.n > 0)
                combine(p.Z(), p.E(), p.n, t2.Z(), t2.E(), t2.n, static_cast<std::int16_t>(3 * g),
                        DIAGRAM_POINTS, IERR);
        }
        if (IERR == 0 && aushub.ZAUS(s) <= aushub.ZF - tol) {
            Work t3;
            single_piles(aushub.ZAUS(s), RVec(rech.RLR), RVec(rech.RLK), t3);
            if (IERR == 0 && t3.n > 0 && p.n > 0)
                combine(p.Z(), p.E(), p.n, t3.Z(), t3.E(), t3.n, static_cast<std::int16_t>(-3 * g),
                        DIAGRAM_POINTS, IERR);
        }
        if (IERR == 0 && p.n > 0 && p.z(1) < zb - tol && p.z(p.n) > zb + tol)
            Cut(p.Z(), p.E(), p.n, zb, 1, DIAGRAM_POINTS, p.Z(), p.E(), p.n, IERR);
        if (IERR != 0)
            return finish();
    }
    // 10. Below the pile diagram the mix alone; the smaller of the two governs.
    if (p.n > 0 && mix.n > 0 && mix.z(mix.n) > p.z(p.n) + tol) {
        Work below;
        Cut(mix.Z(), mix.E(), mix.n, p.z(p.n), 1, DIAGRAM_POINTS, below.Z(), below.E(), below.n, IERR);
        if (IERR == 0)
            combine(p.Z(), p.E(), p.n, below.Z(), below.E(), below.n, 2, DIAGRAM_POINTS, IERR);
        if (IERR != 0)
            return finish();
    }
    Work res;
    plat::Arr<std::int16_t, DIAGRAM_POINTS> mark{};
    if (p.n > 0)
        Polso1(NMAX_SIDE, mix.Z(), mix.E(), mix.n, p.Z(), p.E(), p.n, -3, 1, res.Z(), res.E(), res.n,
               IVec(mark), IERR);
    else
        res = mix;
    if (IERR != 0)
        return finish();
    for (int i = 1; i <= res.n; ++i)
        res.e(i) /= aushub.ETA2;
    // 11. Depth where the governing diagram changes.
    rech.ZKBR = 99.0f;
    for (int i = res.n; i >= 2 && p.n > 0; --i) {
        if (mark(i) == 2)
            rech.ZKBR = zb;
        if (mark(i) == 0) {
            rech.ZKBR = res.z(i);
            break;
        }
        if (mark(i - 1) != 0 && mark(i - 1) != mark(i)) {
            rech.ZKBR = res.z(i);
            break;
        }
    }
    // 12. The one load of side 2 that does not act on the ground at the wall.
    if (aushub.KWL != 0 && has_load && (lasten.LART(load) != 1 || lasten.XALA(load) > tol)) {
        combine(res.Z(), res.E(), res.n, col(erddru.ZLA, load), col(erddru.ELA, load), erddru.NLA(load), 2,
                NMAX_SIDE, IERR);
        if (IERR != 0)
            return finish();
    }
    if (res.n > NMAX_SIDE) {
        IERR = 1731;
        return finish();
    }
    copy_diagram(res.Z(), res.E(), res.n, zwi, ewi, nwi);
    finish();
}

} // namespace tovu
