// Shear design of a concrete wall along its whole height: the wall is cut into support intervals and,
// where the shear force changes its sign, into shear zones; each zone gets its design points, lever
// arms and section rows and is designed by the zone design. Results per design point and per
// decisive section go to block bemerg.
#include "incl/aushub.h"
#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/const.h"
#include "incl/grube.h"
#include "incl/quekr.h"
#include "incl/quere.h"
#include "tovu/design/range_design.h"
#include "tovu/design/shear.h"
#include "tovu/design/stage.h"
#include "tovu/earthpressure/numerics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tovu {

namespace {

// Bits 1 and 8 mark the points that own a row in the section forces, so k advances only on them
// while i runs over all result points.
bool design_point(std::int16_t flags) {
    return (flags & 1) != 0 || (flags & 8) != 0;
}

// Zero counts as positive, so a zero value splits a zone only next to a negative one.
float sign_of(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

struct End {
    std::int16_t kind = 1; // 1 free, 2 direct support
    float width = 0;
};

// Depths are compared without tolerance: an end counts as a support only if it carries the same
// value as ZAS, and otherwise as free with width 0.
End end_at(float depth) {
    for (int l = 1; l <= bemort.IASR; ++l)
        if (bemort.ZAS(l) == depth)
            return {2, bemort.BASR(l)};
    return {};
}

} // namespace

// One pass over the points collects a zone from i1 to i2, and from k1 to k2 in design points, then
// designs it and moves the start on. ZERG and ITSCH need one slot beyond NERG, and the section
// forces one beyond NANZDR.
void Vbschu(std::int16_t NERG, std::int16_t NANZDR, RVec ZERG, IVec ITSCH, float ZT) {
    Bemerg &b = bemerg;
    const bool circular = bempar.IQTYP == 1;
    const auto N = [&](int k) -> float & { return b.SGBEM(k, 1); };
    const auto M = [&](int k) -> float & { return b.SGBEM(k, 2); };
    const auto V = [&](int k) -> float & { return b.SGBEM(k, 3); };

    // 1., 2. spare slots, resets
    b.NPSCH = NERG;
    // The spare entries let the tests below read the point after the last one, and give the loop
    // one more round in which an open zone is closed.
    ZERG(NERG + 1) = ZERG(NERG);
    ITSCH(NERG + 1) = ITSCH(NERG);
    N(NANZDR + 1) = M(NANZDR + 1) = V(NANZDR + 1) = 0;
    plat::Arr<std::int16_t, MAX_SECTIONS> kind{};
    kind.fill(1);
    for (int s = 1; s <= 10; ++s)
        for (int j = 1; j <= 2; ++j) {
            b.MSX(j, s) = -9999.99f;
            b.MSN(j, s) = b.MSM(j, s) = b.MSQ(j, s) = b.MST0(j, s) = b.MSTR(j, s) = b.MSAS(j, s) = 0;
            b.MSK(j, s) = 0;
        }

    // 3. a circular section: effective depth, lever arm and width; the sector angle is the full one
    float dk = 0, zk = 0, bk = 0;
    if (circular) {
        // The effective depth adds to RA a mean of the two radii, weighted by the sector angle in
        // degrees and by 360: 90 degrees with RBWH 0.4 and RBWA 0.3 give 144 / 450 = 0.32.
        const float t = quekr.SEKT * 180 / konst.PI;
        dk = (t * quekr.RBWH + 360 * quekr.RBWA) / (t + 360) + quekr.RA;
        zk = Faktoz(quekr.RA, quekr.ASGB, t) * dk;
        bk = bempar.ISCHU == 1 ? 2 * quekr.RA : 2 * quekr.RA * std::sin(Arko(quekr.RBWA / quekr.RA));
        b.BKSCH = bk;
        if (bempar.IBIE == 0)
            b.ZBER(1) = zk;
    }

    // 4., 5. support intervals
    const int ianza = aushub.IANZA, iber = bemort.IBER;
    // A ZT inside the wall adds an interval, and a support at the head removes the one above it.
    // Supports at 0, 3 and 6 with ZT 9 and the foot at 12 give 3 + 1 - 1 + 1 = 4 intervals, ending
    // at 3, 6, 9 and 12.
    const int e = ZT > 0 && ZT < bemort.BZ1(iber) ? 1 : 0;
    const int h = ianza > 0 && grube.ZAL(aushub.INDAH(1)) <= 0.005f ? 1 : 0;
    b.NSBER = static_cast<std::int16_t>(ianza + e - h + 1);
    float za = -grube.ZOWA, ze = 0;
    const auto interval_end = [&](int s) {
        if (s == b.NSBER || (s > ianza - h && ZT == 0))
            return std::min(bemort.BZ1(iber), ZERG(NERG));
        if (s > ianza - h)
            return ZT;
        return grube.ZAL(aushub.INDAH(h + s));
    };
    ze = interval_end(1);
    End upper = end_at(za), lower = end_at(ze);

    // work arrays of the zones (one spare slot for the extension at a free foot)
    std::vector<float> xsch(MAX_RESULT_POINTS + 2), zsch(MAX_RESULT_POINTS + 2), depth(MAX_RESULT_POINTS + 2);
    plat::Arr<std::int16_t, 20> zone_status{};
    int s = 1, p = 1, r = 1, i1 = 1, k1 = 1, k = 0;
    float sgn = 1;
    bool split = false;
    for (int i = 1; i <= NERG + 1; ++i) {
        const bool spare = i == NERG + 1;
        if (!spare && !design_point(ITSCH(i)))
            continue;
        ++k;
        depth[static_cast<std::size_t>(k)] = ZERG(i);
        int i2 = 0, k2 = 0, o = 0;
        bool last = false, ends = false;
        if (ZERG(i) - ze > 0.005f || spare) { // 1. beyond the interval: the zone ends before
            i2 = i - 1;
            k2 = k - 1;
            b.NPSCH = static_cast<std::int16_t>(i - 1);
            last = ends = true;
        } else {
            // 2. design range and split flag
            while (r < iber && bemort.BZ1(r) < ZERG(i))
                ++r;
            // The flag holds only while the depth stays the same, so that two points at one
            // support, before and after the jump of the shear force, do not end a zone twice.
            if (i > 1 && ZERG(i - 1) != ZERG(i))
                split = false;
            // 3. section row
            int row = 1;
            if (!circular) {
                // A section more than five times as wide as deep gets kind 0, for example 1.0 wide
                // and 0.15 deep. The entry stays for the later zones that use the same row.
                row = std::max(section_row(bemort.IBQ(r)), 1);
                if (5 * quere.DW(row) < quere.BS(row))
                    kind(row) = 0;
            }
            b.KQSCH(std::min(k, MAX_RESULT_POINTS)) = static_cast<std::int16_t>(row);
            // 4. lever arm, computed unless the bending design gave one
            float &zs = zsch[static_cast<std::size_t>(k)];
            // A computed arm is stored with a minus sign, so the next point of the range computes
            // its own, since the sign of its moment selects the axis distance. A positive value
            // from the bending design is kept.
            zs = b.ZBER(r);
            if (bempar.IBIE == 0 || b.ZBER(r) < 0) {
                zs = circular ? zk : 0.85f * (quere.DW(row) - (M(k) >= 0 ? quere.DBI(row) : quere.DBA(row)));
                b.ZBER(r) = -zs;
            }
            // 5. sign test, 6. support test
            const bool first = i == i1;
            if (sign_of(V(k)) != sign_of(V(k + 1))) {
                if (!first) {
                    i2 = i;
                    k2 = k;
                    // The point nearer to the zero of the shear force opens the next zone. With 5
                    // here and -20 deeper down, this point belongs to both zones; with 20 and -5
                    // the next zone starts at the following point.
                    o = ZERG(i + 1) > ZERG(i) && std::fabs(V(k)) < std::fabs(V(k + 1)) ? 0 : 1;
                    split = true;
                    ends = true;
                }
            } else if (!split && std::fabs(ZERG(i) - ze) < 0.005f && !first) {
                i2 = i;
                k2 = k;
                o = 1;
                ends = true;
            }
            sgn = sign_of(V(k));
        }
        if (!ends)
            continue;

        // zone design
        const int nd = k2 - k1 + 1;
        b.NDSCH = static_cast<std::int16_t>(nd);
        // The foot is free if the zone ends within 1 mm of the end of the last range, or if the
        // next result point lies beyond that end.
        const bool free_foot =
            std::fabs(ZERG(i2) - bemort.BZ1(iber)) < 0.001f || bemort.BZ1(iber) < ZERG(i2 + 1);
        float L = ZERG(i2) - ZERG(i1);
        if (nd >= 1) {
            for (int kk = k1; kk <= k2; ++kk) {
                // The zone design works with distances from the zone start and with magnitudes of
                // the shear force; sgn puts the zone's sign on the values afterwards.
                xsch[static_cast<std::size_t>(kk)] = depth[static_cast<std::size_t>(kk)] - ZERG(i1);
                V(kk) = std::fabs(V(kk));
            }
            // Dividing by 0.85 undoes the factor of the computed lever arm: 0.6375 leads back to
            // 0.75.
            const float d = circular ? dk : zsch[static_cast<std::size_t>(k1)] / 0.85f;
            int np = nd;
            float set_aside = 0;
            if (free_foot) { // extended by d with zero shear
                // The added point borrows the slot of the next design point, so its shear force is
                // saved here and put back after the design. A zone of 2.0 with d 0.75 is designed
                // with length 2.75.
                set_aside = V(k2 + 1);
                V(k2 + 1) = 0;
                xsch[static_cast<std::size_t>(k2 + 1)] = L + d;
                zsch[static_cast<std::size_t>(k2 + 1)] = zsch[static_cast<std::size_t>(k2)];
                ++np;
                L += d;
            }
            // section rows of the zone design
            plat::Arr<std::int16_t, MAX_SECTIONS> kk_{};
            plat::Arr<float, MAX_SECTIONS> bb{}, hh{}, da{}, di{};
            std::vector<std::int16_t> kq(static_cast<std::size_t>(np));
            for (int j = 0; j < np; ++j)
                kq[static_cast<std::size_t>(j)] =
                    b.KQSCH(std::min(k1 + std::min(j, nd - 1), MAX_RESULT_POINTS));
            if (circular) {
                kk_(1) = bempar.ISCHU == 1 ? 4 : 3;
                bb(1) = bk;
                hh(1) = 2 * quekr.RA;
                // The larger of the two radii gives the smaller axis distance, used for both
                // faces: RA 0.5 and a radius of 0.4 give 0.1.
                da(1) = di(1) = quekr.RA - std::max(quekr.RBWH, quekr.RBWA);
                std::fill(kq.begin(), kq.end(), 1);
            } else {
                for (int q = 1; q <= MAX_SECTIONS; ++q) {
                    kk_(q) = kind(q);
                    bb(q) = quere.BS(q);
                    hh(q) = quere.DW(q);
                    da(q) = quere.DBA(q);
                    di(q) = quere.DBI(q);
                }
            }
            std::vector<float> tau0(static_cast<std::size_t>(np)), taur(tau0.size()), asb(tau0.size());
            std::int16_t kz = 0, st = 0;
            Decisive dec;
            // The views start at k1, so the zone design counts its points from 1; its results for
            // an added foot point are not copied back.
            Qschub(static_cast<std::int16_t>(np), RVec(&xsch[static_cast<std::size_t>(k1)], np),
                   RVec(&M(k1), np), RVec(&V(k1), np), RVec(&N(k1), np),
                   RVec(&zsch[static_cast<std::size_t>(k1)], np), IVec(kq.data(), np), IVec(kk_), RVec(bb),
                   RVec(hh), RVec(da), RVec(di), L, upper.kind, lower.kind, upper.width, lower.width,
                   bempar.BETAWN, bempar.BETAS, RVec(tau0.data(), np), RVec(taur.data(), np),
                   RVec(asb.data(), np), kz, st, dec);
            zone_status(std::min(p, 20)) = st;
            for (int kk = k1; kk <= k2 && kk <= MAX_RESULT_POINTS; ++kk) {
                const std::size_t j = static_cast<std::size_t>(kk - k1);
                b.TAU0(kk) = tau0[j];
                b.TAUR(kk) = taur[j];
                b.ASBU(kk) = asb[j];
                // A status above 999 takes the place of the shear class, so readers of KSCH must
                // expect both kinds of value.
                b.KSCH(kk) = st > 999 ? st : kz;
                V(kk) = sgn * V(kk);
            }
            if (free_foot) {
                V(k2 + 1) = set_aside;
                L -= d;
            }
            // 8. decisive sections of the interval
            if (st < 4 && s <= 20 && (!free_foot || L - lower.width - d / 2 >= 0.005f)) {
                // Index 0 of the decisive values belongs to the upper end of the zone and index 1
                // to the lower. Distances become wall depths again by adding the zone start.
                const auto store = [&](int j, int at) {
                    b.MSX(j, s) = ZERG(i1) + dec.DX[at];
                    b.MSN(j, s) = dec.DN[at];
                    b.MSM(j, s) = dec.DM[at];
                    b.MSQ(j, s) = sgn * dec.DV[at];
                    b.MSK(j, s) = dec.DK[at];
                    b.MST0(j, s) = dec.DT0[at];
                    b.MSTR(j, s) = dec.DTR[at];
                    b.MSAS(j, s) = dec.DAS[at];
                };
                // Zones that begin or end at a zero of the shear force store nothing at that end.
                // A wall head at depth 0 counts only with a support there, and a free foot never
                // does.
                if ((za != 0 || h == 1) && std::fabs(ZERG(i1) - za) < 0.005f)
                    store(1, 0);
                if (std::fabs(ZERG(i) - ze) < 0.005f && !free_foot)
                    store(2, 1);
            }
        }
        if (last)
            return;

        // 9. the next zone
        i1 = i + o;
        k1 = k + o;
        if (i1 > NERG + 1) {
            if (k1 <= MAX_RESULT_POINTS)
                b.KSCH(k1) = 10000;
            return;
        }
        ++p;
        // Only a zone that ended at the interval end moves on to the next interval; until then za,
        // ze and both end conditions must stay.
        if (std::fabs(ZERG(i) - ze) > 0.005f)
            continue; // a zero point of the shear force: the same interval goes on
        // 10. the next interval
        ++s;
        if (s > b.NSBER) {
            b.NPSCH = static_cast<std::int16_t>(i2);
            return;
        }
        // The lower end passes its kind and width on as the new upper end, so it has to be copied
        // before the next end is looked up.
        za = ze;
        ze = interval_end(s);
        upper = lower;
        lower = end_at(ze);
        split = false;
    }
}

} // namespace tovu
