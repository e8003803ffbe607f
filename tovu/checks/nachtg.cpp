// The deep slip-surface check: the soil table of side 1, the active pressure without redistribution,
// the minimum length and the end test of every anchor, and the search of the length at which the
// possible anchor force reaches the required safety, in two passes (single anchors, then chains of
// anchor ends). Every loop is bounded; the wall's earth-pressure state is put back as it was.
#include "tovu/checks/nachtg.h"

#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/const.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/nachwe.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/earth_state.h"
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/pressure.h"

#include <cmath>
#include <memory>
#include <vector>

namespace tovu {

namespace {

constexpr float kTol = 0.001f;
// Evaluations of one anchor in one pass beyond which the search counts as not converging; it also
// bounds the lengthenings after a possible force that is not positive.
constexpr int kMaxEvaluations = 500;

// The soil table of the check: entries 1..n with top Z(i), Z(n + 1) the bottom of the last one.
struct Soil {
    // Index 0 is a dummy so that the entries count from 1. Once soil_table has appended the
    // bottom, z is one element longer than the other vectors.
    std::vector<float> z{0}, gam{0}, c{0}, phi{0};
    int n() const { return static_cast<int>(gam.size()) - 1; }
    void add(float top, float g, float coh, float angle) {
        z.push_back(top), gam.push_back(g), c.push_back(coh), phi.push_back(angle);
    }
    // The entry in which the depth lies (the last one below the table).
    int entry(float depth) const {
        // A depth on a boundary belongs to the entry above it. With tops 0 and 3 and bottom 8,
        // depth 3 gives entry 1, depth 3.1 gives entry 2, and depth 9 falls through to entry 2.
        for (int i = 2; i <= n() + 1; ++i)
            if (z[static_cast<std::size_t>(i)] >= depth)
                return i - 1;
        return n();
    }
};

struct Point {
    float x, z;
};

// What the check needs besides the blocks while it runs.
struct Check {
    // list holds positions in aushub.INDAH, not anchor numbers, so an anchor is reached as
    // INDAH(list(j)). res runs parallel to list and holds the slope of the line from the foot
    // point to the anchor end, the key for the sorting. xend and zend are indexed by anchor
    // number, kmark by list position. In kmark a positive value is an anchor on the slip line, a
    // negative one an anchor inside the body, and 0 one that takes no part.
    Soil soil;
    float eh0 = 0, ev0 = 0;
    int na = 0;
    plat::Arr<std::int16_t, 10> list{};
    plat::Arr<float, 10> res{};
    plat::Arr<float, 10> xend{}, zend{};
    plat::Arr<std::int16_t, 10> kmark{};
};

std::int16_t soil_table(Soil &soil) {
    float zt = berme.ZSPEG;
    bool below = false;
    for (int i = 1; i <= boden.IANZS(1); ++i) {
        const float zb = zt + boden.DZ(i, 1);
        std::int16_t pos = 0, ierr = 0;
        Chkz(zt, zb, wasser.ZW(1), kTol, pos, ierr);
        if (ierr != 0)
            return ierr;
        // A water level strictly inside a layer splits it. A layer from 2 to 5 with water at 3
        // gives an entry at 2 with GA and one at 3 with GAW, both with the same cohesion and
        // angle. From then on below stays set, so deeper layers take GAW without another split.
        if (pos == 2 && !below) {
            soil.add(zt, boden.GA(i, 1), boden.CA(i, 1), boden.PHI(i, 1));
            soil.add(wasser.ZW(1), boden.GAW(i, 1), boden.CA(i, 1), boden.PHI(i, 1));
            below = true;
        } else {
            below = below || pos <= 1;
            soil.add(zt, below ? boden.GAW(i, 1) : boden.GA(i, 1), boden.CA(i, 1), boden.PHI(i, 1));
        }
        zt = zb;
    }
    // The closing bottom has no soil values of its own, but Etaitg reads z(e + 1) for the lowest
    // entry too.
    soil.z.push_back(zt);
    return 0;
}

// Active pressure of side 1 without redistribution, from the input loads alone.
std::int16_t check_pressure() {
    std::int16_t ierr = 0;
    remove_generated_loads();
    Zulbet(1);
    erddru.KE = 1;
    erddru.PROZ = 0;
    std::int16_t ignored = 0;
    Bodini(1, ignored);
    if (erddru.KART != 3) {
        active_pressure_of_earth_side(ierr);
        if (ierr != 0)
            return ierr;
    }
    Edwlas(1, 1, ierr);
    if (ierr != 0)
        return ierr;
    // The three switches are zero just for the call of Edumlg. They are set back before ierr is
    // returned, so a failed call leaves them as they were too.
    const std::int16_t kuml = erddru.KUML, kc = aushub.KC, kew = aushub.KEW;
    erddru.KUML = aushub.KC = aushub.KEW = 0;
    std::int16_t ires = 0;
    Edumlg(2, ires, ierr);
    erddru.KUML = kuml, aushub.KC = kc, aushub.KEW = kew;
    return ierr;
}

void anchor_end(Check &ck, int k) {
    // The length runs along the inclined axis, which starts DALZ below ZAL. With start depth 2,
    // length 10 and an inclination whose sine is 0.6 and cosine 0.8, the end lies at x = 8 and z =
    // 8.
    ck.xend(k) = std::cos(grube.WAL(k)) * nachwe.alg(k);
    ck.zend(k) = grube.ZAL(k) + grube.DALZ(k) + std::sin(grube.WAL(k)) * nachwe.alg(k);
}

void no_length(int k, std::int16_t outcome) {
    // Outcome 1 stands for an end in the air, 2 for a search without a result. The values of an
    // earlier evaluation are cleared so that they can't be read as a result.
    nachwe.alg(k) = nachwe.sitg(k) = nachwe.amgl(k) = konst.RNULL;
    nachwe.ifank(k) = outcome;
}

// The depth of the slip line P(0..m) at the distance x.
float line_depth(const std::vector<Point> &p, float x) {
    for (std::size_t i = 1; i < p.size(); ++i)
        if (x <= p[i].x + kTol) {
            // A nearly vertical segment gives the depth of its upper point instead of a division
            // by almost zero. Beyond the last point the depth of that point holds. On a line from
            // (0, 10) to (5, 6), x = 2.5 gives 8.
            const float dx = p[i].x - p[i - 1].x;
            return dx <= 1e-6f ? p[i].z : p[i - 1].z + (p[i].z - p[i - 1].z) * (x - p[i - 1].x) / dx;
        }
    return p.back().z;
}

// The chain of anchor ends of pass 2 from position j on: every lower anchor whose end lies outside
// the body of the line so far and does not bend it back joins the line; an end inside is marked.
void chain(Check &ck, int j, std::vector<Point> &p, std::vector<float> &t) {
    const Soil &s = ck.soil;
    for (int pos = j - 1; pos >= 1; --pos) {
        if (ck.kmark(pos) <= 0)
            continue;
        const int a = aushub.INDAH(ck.list(pos));
        // The line so far, continued from its end up through the soil entries at their slip angles.
        std::vector<Point> q = p;
        // q is a trial outline, built anew for each anchor because p may have grown in the round
        // before. At a slip angle of 30 degrees the outline rises at 60 degrees, so 3 m of height
        // carry it about 1.73 m outwards.
        const int l = s.entry(q.back().z);
        for (int e = l; e >= 1; --e) {
            const float depth = s.z[static_cast<std::size_t>(e)];
            const float slope = std::tan(45 * konst.RAD + s.phi[static_cast<std::size_t>(e)] / 2);
            q.push_back({q.back().x + (q.back().z - depth) / slope, depth});
        }
        // Looks for the segment q[i - 2]..q[i - 1] that spans the depth of the anchor end. If the
        // end is level with a point, or above the whole outline, comparing x is enough.
        std::size_t i = 2;
        while (i < q.size() && q[i - 1].z > ck.zend(a) + kTol)
            ++i;
        bool candidate;
        if (i >= q.size() || std::fabs(q[i - 1].z - ck.zend(a)) <= kTol) {
            const Point &at = q[std::min(i, q.size()) - 1];
            candidate = ck.xend(a) > at.x;
        } else {
            const float dxs = q[i - 1].x - q[i - 2].x, dzs = q[i - 2].z - q[i - 1].z;
            const float dxa = ck.xend(a) - q[i - 2].x, dza = q[i - 2].z - ck.zend(a);
            // The sign of the cross product tells on which side of the segment the end lies. For a
            // segment from (4, 8) to (6, 5) an end at (7, 6) gives 2 * 2 - 3 * 3 = -5 and is
            // outside; an end at (5, 6) gives 2 * 2 - 3 * 1 = 1 and is inside.
            candidate = dza * dxs - dzs * dxa < 0;
        }
        if (!candidate) {
            // The negative mark keeps the anchor's force in the sum of Etaitg and its number in
            // list_body, though the slip line does not pass through its end.
            ck.kmark(pos) = static_cast<std::int16_t>(-ck.kmark(pos));
            continue;
        }
        const float dx = ck.xend(a) - p.back().x;
        const float ta = dx > 1e-6f ? (p.back().z - ck.zend(a)) / dx : 1e30f;
        // The slopes along the line must not decrease. After a segment of slope 0.5, an end 2 m
        // further out and 0.6 m higher would give 0.3, so this anchor drops out of both the line
        // and the force sum.
        if (t.back() > ta) {
            ck.kmark(pos) = 0;
            continue;
        }
        p.push_back({ck.xend(a), ck.zend(a)});
        t.push_back(ta);
    }
}

// The possible anchor force of list position j (Etaitg). 0, or the code of a failed operation.
std::int16_t Etaitg(Check &ck, int pass, int j, float &slope) {
    const int k = aushub.INDAH(ck.list(j));
    nachwe.amgl(k) = konst.RNULL;
    for (int i = 1; i <= 10; ++i)
        ck.kmark(i) = 0;
    // Pass 1 takes the anchor alone. Pass 2 starts with all positions up to j marked, and chain
    // then turns some marks negative or to zero.
    const int f = pass == 1 ? j : 1;
    for (int i = j; i >= f; --i)
        ck.kmark(i) = ck.list(i);

    std::vector<Point> p{{0, rech.ZQ0}, {ck.xend(k), ck.zend(k)}};
    // t[i] is the slope of the segment from p[i - 1] to p[i], and t[0] just keeps the indices
    // equal. The division needs an anchor end in front of the wall, so xend must be positive.
    std::vector<float> t{0, (rech.ZQ0 - ck.zend(k)) / ck.xend(k)};
    if (pass == 2 && j > 1)
        chain(ck, j, p, t);
    slope = t[1];

    // Existing force of the anchors of the body and its direction.
    float av = 0, ah = 0;
    for (int i = j; i >= f; --i) {
        if (ck.kmark(i) == 0)
            continue;
        const int kk = aushub.INDAH(ck.list(i));
        // A support force that is not positive counts as 0.001, which keeps the sum usable as a
        // divisor in search. r is the force-weighted mean of the tangents: 100 at 0.2 and 300 at
        // 0.4 give 140 / 400 = 0.35.
        const float a = grube.FAL(kk) * (rech.PAN(kk) > 0 ? rech.PAN(kk) : 0.001f);
        av += a;
        ah += std::tan(grube.WAL(kk)) * a;
    }
    nachwe.avor(k) = av;
    const float r = av != 0 ? ah / av : 0;

    // Slices of the body, segment by segment and soil entry by soil entry, from the foot upwards.
    struct Slice {
        float dx, w, cf, fr, q, t;
    };
    std::vector<Slice> sl;
    const Soil &s = ck.soil;
    float xr = 0;
    for (std::size_t seg = 1; seg < p.size(); ++seg) {
        const float zlow = p[seg - 1].z, zup = p[seg].z, ts = t[seg];
        // A segment is cut where it crosses a soil boundary, since weight, cohesion and friction
        // change there. From (0, 10) to (8, 6) with a boundary at 8, the slope is 0.5 and two
        // slices of width 4 result.
        for (int e = s.entry(zlow), first = 1; e >= 1; --e, first = 0) {
            const float zu = std::min(s.z[static_cast<std::size_t>(e + 1)], zlow);
            float zo = std::max(s.z[static_cast<std::size_t>(e)], zup);
            // In a later entry this means that the end of the segment is reached. In the first
            // entry the segment is level or falls, and it is taken whole as one slice with the
            // soil of that entry.
            if (zu <= zup + kTol) {
                if (!first)
                    break;
                zo = zup;
            }
            float dx = ts != 0 ? (zu - zo) / ts : p[seg].x - p[seg - 1].x;
            if (dx <= 0)
                dx = 0.001f;
            const float xl = xr;
            xr += dx;
            // Weight: the rectangle from the table top down to zu less the triangle under the line.
            float w = -0.5f * dx * (zu - zo) * s.gam[static_cast<std::size_t>(e)];
            std::int16_t ierr = 0;
            float tri = 0.5f * dx * (zu - zo);
            // Just the return code counts here, as w already holds the triangle. A slice whose
            // triangle is not wholly in the ground ends the evaluation, because the weight below
            // takes this triangle off in full.
            Korfbe(zo, zu, xl, xr, 1, 1, tri, ierr);
            if (ierr != 0)
                return 1;
            for (int i = 1; i <= e; ++i) {
                const float top = s.z[static_cast<std::size_t>(i)];
                const float bot = i < e ? s.z[static_cast<std::size_t>(i + 1)] : zu;
                float area = (bot - top) * dx;
                Korfbe(top, bot, xl, xr, 1, 0, area, ierr);
                if (ierr != 0)
                    return 1;
                w += area * s.gam[static_cast<std::size_t>(i)];
            }
            // Friction left over after the slope of the line: an angle of 30 degrees and a slope
            // of 0.5 (26.6 degrees) leave tan(3.4 degrees), about 0.06. On a line steeper than the
            // slip angle the value is negative.
            const float fr = std::tan(s.phi[static_cast<std::size_t>(e)] - std::atan(ts));
            float q = 0;
            for (int l = 1; l <= lasten.IANZLE; ++l) {
                if (lasten.QLA(l) < 0.001f || lasten.XALA(l) >= xr || lasten.XELA(l) <= xl ||
                    lasten.ZKLA(l) >= zu)
                    continue;
                // A load that lies deeper than the top of the slice acts on the body just up to
                // where the line reaches its depth. With xl = 4, zu = 8, ZKLA = 7 and slope 0.5
                // that is x = 6.
                const float to = lasten.ZKLA(l) > zo && ts != 0 ? xl + (zu - lasten.ZKLA(l)) / ts : xr;
                float len = std::min(to, lasten.XELA(l)) - std::max(xl, lasten.XALA(l));
                if (len <= 0)
                    continue;
                // From LART 6 on, QLA enters with its full value instead of being multiplied by
                // the covered width.
                if (lasten.LART(l) >= 6)
                    len = 1.0f;
                // LTYP 1 always counts. Higher types count where fr is not positive; elsewhere
                // their weight would raise the possible force, so they are left out.
                if (lasten.LTYP(l) == 1 || (lasten.LTYP(l) > 1 && fr <= 0))
                    q += lasten.QLA(l) * len;
            }
            sl.push_back({dx, w, s.c[static_cast<std::size_t>(e)] * dx, fr, q, ts});
        }
    }

    // Force polygon from the last slice to the wall.
    float h = 0, v = 0, x = xr;
    // There is one more vertical plane than slices. The first round sets the pressure on the outer
    // plane, and each later round closes the slice to the right of the plane it has reached. At
    // the wall, where x is about 0, eh0 and ev0 take the place of Ederaw.
    for (int kk = static_cast<int>(sl.size()); kk >= 0; --kk) {
        float eh = ck.eh0, ev = ck.ev0;
        if (x > 0.01f) {
            std::int16_t ierr = 0;
            Ederaw(x, line_depth(p, x), eh, ev, ierr);
            if (ierr != 0)
                return ierr;
        }
        if (kk < static_cast<int>(sl.size())) {
            const Slice &c = sl[static_cast<std::size_t>(kk)];
            h += eh;
            v -= ev;
            // Solves h = h' + (v - h * r) * fr for h, so that the force keeps the direction r of
            // the existing anchors. With h' = 50, v = 200, fr = 0.1 and r = 0.2 it gives 70 / 1.02
            // = 68.6.
            h = (v * c.fr + h) / (c.fr * r + 1);
            v = h * r;
        }
        if (kk >= 1) {
            const Slice &c = sl[static_cast<std::size_t>(kk - 1)];
            h = h - eh + c.cf;
            v = v + ev + c.w + c.q - c.cf * c.t;
            x -= c.dx;
        }
    }
    nachwe.amgl(k) = h;
    return 0;
}

// The anchors of the slip body of anchor k, from the anchor itself upwards.
void list_body(Check &ck, int j, int k) {
    // Reads the marks of the latest Etaitg call, so it has to run before the next evaluation
    // clears them. Marks 3, -2 and 0 at positions 3, 2 and 1 give INDAH(3), -INDAH(2) and a count
    // of 2.
    int n = 0;
    for (int m = j; m >= 1; --m)
        if (ck.kmark(m) != 0 && n < 10)
            nachwe.ikenna(k, ++n) = static_cast<std::int16_t>(
                (ck.kmark(m) > 0 ? 1 : -1) * aushub.INDAH(static_cast<int>(std::abs(ck.kmark(m)))));
    nachwe.nanktg(k) = static_cast<std::int16_t>(n);
}

// The length search of list position j in a pass. 0, or the code of a failed evaluation.
std::int16_t search(Check &ck, int pass, int j) {
    // Starts from the length already in nachwe.alg, which in pass 2 is the result of pass 1. It
    // moves in steps of 1 until the safety crosses the required value, then in steps of 0.1.
    // Running out of moves is an outcome of this one anchor and returns 0; a code from Etaitg ends
    // the whole check.
    const int k = aushub.INDAH(ck.list(j));
    const int limit = 50 * pass;
    float step = 1.0f, d = 0, dprev = 0;
    bool converged = false;
    int m = 0;
    for (int evaluations = 0;; ++evaluations) {
        if (evaluations >= kMaxEvaluations) {
            no_length(k, 2);
            return 0;
        }
        // The safety of the previous length, needed again if the coming evaluation shows that the
        // last shortening went too far.
        const float s0 = nachwe.sitg(k);
        float slope = 0;
        if (std::int16_t ierr = Etaitg(ck, pass, j, slope); ierr != 0) {
            no_length(k, 2);
            return ierr;
        }
        ck.res(j) = slope;
        bool done = false;
        if (nachwe.amgl(k) <= 0) {
            nachwe.alg(k) += step;
            // The increment further down turns this into 0, so the next evaluation counts as the
            // first one again and these lengthenings don't use up the limit.
            m = -1;
        } else if (rech.PAN(k) <= 0) {
            // Without a support force there is nothing to divide by. The anchor keeps its length
            // and gets a fixed high safety and outcome 4.
            nachwe.sitg(k) = 99.99f;
            nachwe.ifank(k) = 4;
            done = true;
        } else {
            nachwe.sitg(k) = nachwe.amgl(k) / (nachwe.avor(k) * nachwe.pfak);
            d = nachwe.sitg(k) - nachwe.etatg;
            if (d > 0 && d <= 0.01f) {
                d = 0;
                converged = true;
            }
            // If the starting length already meets the required safety, it stays: the search
            // doesn't go below the length it was given.
            if (m == 0 && nachwe.sitg(k) >= nachwe.etatg) {
                // Example with 1.5 required: length 8 gives 1.3 and length 9 gives 1.6, so the
                // step drops to 0.1. Lengths 8.9, 8.8 and 8.7 give 1.57, 1.54 and 1.52, and 8.6
                // gives 1.48. The sign has changed at the small step, so the search ends and goes
                // back to 8.7.
                done = true;
            } else if (converged || (step <= 0.1f && d * dprev <= 0)) {
                if (d < 0) {
                    // The last step was one too far.
                    nachwe.alg(k) += step;
                    nachwe.sitg(k) = s0;
                    nachwe.amgl(k) = s0 * nachwe.avor(k);
                    // The chains of later list positions read this anchor's end, so it must match
                    // the length put back.
                    anchor_end(ck, k);
                }
                done = true;
            } else {
                if (d * dprev < 0)
                    step = 0.1f;
                nachwe.alg(k) -= d >= 0 ? step : -step;
            }
        }
        if (done) {
            list_body(ck, j, k);
            return 0;
        }
        if (++m > limit) {
            no_length(k, 2);
            return 0;
        }
        anchor_end(ck, k);
        dprev = d;
        std::int16_t air = 0;
        Pranke(ck.zend(k), ck.xend(k), air);
        if (air != 0) {
            no_length(k, 1);
            return 0;
        }
    }
}

// Halves go away from zero: 7.25 becomes 7.3 and -7.25 becomes -7.3.
float round_tenth(float v) {
    return static_cast<float>(std::copysign(std::floor(std::fabs(v) * 10.0f + 0.5f) / 10.0f, v));
}

std::int16_t run_check(Check &ck, const EarthState &kept) {
    if (std::int16_t ierr = soil_table(ck.soil); ierr != 0)
        return ierr;
    if (std::int16_t ierr = check_pressure(); ierr != 0)
        return ierr;
    nachwe.pfak = 1.0f;
    if (kept.erddru.KE != 1) {
        // The working copy leaves the snapshot untouched, since Nachtg still has to put it back.
        Erddru saved = kept.erddru;
        std::int16_t ierr = 0;
        Fakank(boden.IANZS(1), col(boden.DZ, 1), col(saved.WA, 1), col(erddru.WA, 1), RVec(erddru.ZDU),
               RVec(erddru.EDU), erddru.NDU, aushub.ZAUS(1), rech.ZQ0, berme.ZSPEG, nachwe.pfak, ierr);
        if (ierr != 0)
            return ierr;
    }
    std::int16_t ierr = 0;
    float zr = 0;
    Result(RVec(erddru.ZDU), RVec(erddru.EDU), erddru.NDU, aushub.ZAUS(1), rech.ZQ0, ck.eh0, zr, ierr);
    // Code 7501 is not a failure here: the wall pressure counts as zero and the check goes on.
    // Fakank skips a layer on the same code.
    if (ierr == 7501)
        ck.eh0 = 0, ierr = 0;
    if (ierr != 0)
        return ierr;
    Resulv(boden.IANZS(1), col(boden.DZ, 1), col(boden.DELA, 1), RVec(erddru.ZDU), RVec(erddru.EDU),
           erddru.NDU, aushub.ZAUS(1), rech.ZQ0, berme.ZSPEG, ck.ev0, ierr);
    if (ierr != 0)
        return ierr;

    // The slip angle of the active wedge of the strongest layer down to the foot point.
    float phimax = -999.9f, zt = berme.ZSPEG;
    for (int i = 1; i <= boden.IANZS(1); ++i) {
        const float zb = zt + boden.DZ(i, 1);
        phimax = std::max(phimax, boden.PHI(i, 1));
        // The test comes after the maximum so that the layer holding the foot point still counts.
        // With layer bottoms at 4, 9 and 15 and the foot at 7, the first two layers are compared.
        if (!(rech.ZQ0 > zb))
            break;
        zt = zb;
    }
    const float theta = 45 * konst.RAD + phimax / 2;

    bool in_air = false;
    for (int i = 1; i <= aushub.IANZA; ++i) {
        const int k = aushub.INDAH(i);
        nachwe.ifank(k) = 0;
        // Anchors with KAL 1 get outcome 0 but no place in list, so neither the search nor a chain
        // sees them.
        if (grube.KAL(k) == 1)
            continue;
        ck.list(++ck.na) = static_cast<std::int16_t>(i);
        nachwe.alg(k) = nachwe.algv(k);
        std::int16_t st = 0;
        Almin(grube.ZAL(k), rech.ZQ0, grube.WAL(k), theta, grube.DALZ(k), nachwe.alg(k), st);
        if (st == 1) {
            no_length(k, 1);
            in_air = true;
            continue;
        }
        if (st != 0)
            return st;
        // Rounding comes before anchor_end so that the end coordinates fit the length that is
        // reported.
        nachwe.alg(k) = round_tenth(nachwe.alg(k));
        anchor_end(ck, k);
    }
    // The loop has gone through the remaining anchors first, so each has its outcome. One end in
    // the air is enough to leave out the search for all of them, and the check still returns 0.
    if (in_air)
        return 0;

    for (int pass = 1; pass <= 2; ++pass) {
        // A position is computed again after a re-sort at most as often as there are positions.
        int repeats = 0;
        for (int j = 1; j <= ck.na; ++j) {
            const int k = aushub.INDAH(ck.list(j));
            if (std::int16_t st = search(ck, pass, j); st != 0)
                return st;
            // chain relies on list being ordered by falling slope. If the new length has made this
            // line flatter than the next one, the list is sorted again and position j, which may
            // now hold another anchor, is computed once more. The counter keeps two anchors from
            // changing places forever.
            if (pass == 2 && nachwe.ifank(k) == 0 && ck.na > j && ck.res(j + 1) - ck.res(j) > kTol &&
                repeats < ck.na * ck.na) {
                ++repeats;
                Tetso(RVec(ck.res), IVec(ck.list), static_cast<std::int16_t>(ck.na), 0);
                --j;
            }
        }
        if (pass == 1)
            Tetso(RVec(ck.res), IVec(ck.list), static_cast<std::int16_t>(ck.na), 0);
    }
    return 0;
}

} // namespace

// run_check reports failures as return values, so put_back is also reached after an error code.
void Nachtg(std::int16_t &IERR) {
    const auto kept = EarthState::now();
    auto ck = std::make_unique<Check>();
    IERR = run_check(*ck, *kept);
    // The wall's state, loads, switches and coefficients as they were before the check.
    kept->put_back();
}

void Almin(float ZAL, float ZQ0, float WAL, float TH, float DALZ, float &LENGTH, std::int16_t &ISTAT) {
    const float h = ZQ0 - (ZAL + DALZ);
    if (h <= kTol) {
        ISTAT = 4201;
        return;
    }
    // The anchor axis falls by x * tan(WAL) while the slip plane from the foot point rises by x *
    // tan(TH); they meet where the two together make up h. With h = 6, TH = 60 degrees and a level
    // anchor, x0 = 6 / 1.732 = 3.46.
    const float x0 = h / (std::tan(TH) + std::tan(WAL));
    const float z0 = ZAL + DALZ + x0 * std::tan(WAL);
    float xg = 0;
    std::int16_t air = 0;
    Pranke(z0, x0, air);
    // The meeting point can lie in front of sloping ground. xg is then the distance at which the
    // axis gets into the ground, and the larger of the two distances decides the length.
    if (air != 0) {
        if (std::fabs(WAL) > kTol) {
            xg = (berme.ZBMAX(1) - ZAL) / std::tan(WAL);
        } else if (std::fabs(berme.BETAA(1)) > kTol) {
            std::int16_t pos = 0, ierr = 0;
            Chkz(berme.ZBMIN(1), berme.ZBMAX(1), ZAL, kTol, pos, ierr);
            if (ierr == 0 && pos != 0) {
                xg = berme.X1(1);
                if (std::fabs(berme.X1(1) - berme.X2(1)) > kTol)
                    xg += ((berme.BETAA(1) > 0 ? berme.ZBMAX(1) : berme.ZBMIN(1)) - ZAL) /
                          std::tan(berme.BETAA(1));
            }
        }
    }
    float lmin;
    if (xg < x0) {
        lmin = x0 / std::cos(WAL);
        ISTAT = air;
    } else {
        lmin = xg / std::cos(WAL);
        ISTAT = 0;
    }
    // A raised length ends at the point already judged, so ISTAT stands. A longer given length is
    // kept, and its own end has to be tested.
    if (LENGTH < lmin) {
        LENGTH = lmin;
        return;
    }
    Pranke(ZAL + DALZ + LENGTH * std::sin(WAL), LENGTH * std::cos(WAL), ISTAT);
}

void Pranke(float Z, float X, std::int16_t &IFLAG) {
    IFLAG = 0;
    const float beta = berme.BETAA(1);
    // Without a slope the ground is level at ZBMIN, and x plays no part.
    if (std::fabs(beta) < kTol) {
        IFLAG = berme.ZBMIN(1) > Z ? 1 : 0;
        return;
    }
    std::int16_t pos = 0, ierr = 0;
    Chkz(berme.ZBMIN(1), berme.ZBMAX(1), Z, kTol, pos, ierr);
    if (ierr != 0 || pos == 0) {
        // A failed layer test counts as in the ground; a depth above the top of the slope is in
        // the air at any x.
        IFLAG = ierr != 0 ? 0 : 1;
        return;
    }
    if (pos >= 3)
        return;
    // xs is where the slope passes the depth Z. With beta at -45 degrees, X1 = 2 and ZBMIN = 0,
    // depth 1 gives xs = 3, so a point at x = 4 is in the air. If X1 and X2 coincide, the step is
    // vertical and xs is X1.
    float xs = berme.X1(1);
    if (std::fabs(berme.X1(1) - berme.X2(1)) > kTol)
        xs += ((beta < 0 ? berme.ZBMIN(1) : berme.ZBMAX(1)) - Z) / std::tan(beta);
    IFLAG = (beta < 0 ? X > xs : X < xs) ? 1 : 0;
}

void Korfbe(float ZO, float ZU, float XL, float XR, std::int16_t K, std::int16_t SHAPE, float &AREA,
            std::int16_t &IERR) {
    IERR = 0;
    const float beta = berme.BETAA(K);
    if (std::fabs(beta) < kTol || berme.ZBMAX(K) <= ZO)
        return;
    // Follows the slope line beyond its real ends as well. That is why xs and xs2 are set to X1 or
    // X2 further down when the strip is cut at ZBMIN or ZBMAX.
    auto cross = [&](float z) {
        float xs = berme.X1(K);
        if (std::fabs(berme.X1(K) - berme.X2(K)) > kTol)
            xs += ((beta < 0 ? berme.ZBMIN(K) : berme.ZBMAX(K)) - z) / std::tan(beta);
        return xs;
    };
    float xs = cross(ZO), xs2 = cross(ZU);
    const bool falling = beta < 0;
    if ((falling && XR < xs && XR < xs2) || (!falling && XL > xs))
        return;
    if (SHAPE == 1) {
        IERR = 2;
        return;
    }
    float top = ZO, bot = ZU;
    // Above ZBMIN there is no ground at any x, so this band goes off in full width. A strip from 1
    // to 5 of width 2 with ZBMIN = 3 loses 2 * 2 = 4 and goes on from depth 3.
    if (berme.ZBMIN(K) > top) {
        const float band = std::min(berme.ZBMIN(K), bot) - top;
        AREA -= band * (XR - XL);
        if (berme.ZBMIN(K) >= bot)
            return;
        top = berme.ZBMIN(K);
        xs = falling ? berme.X1(K) : berme.X2(K);
    }
    if (berme.ZBMAX(K) > top && berme.ZBMAX(K) < bot) {
        bot = berme.ZBMAX(K);
        xs2 = falling ? berme.X2(K) : berme.X1(K);
    }
    const float h = bot - top, xr = XR;
    if (falling) {
        if (XL <= xs)
            AREA -= (xr - (xs + xs2) / 2) * h;
        else if (XL >= xs2)
            AREA -= (xr - XL) * h;
        else
            AREA -= (xr - xs) * (xr - xs) * h / (xs2 - xs) / 2;
    } else {
        if (xr >= xs && xr >= xs2)
            AREA -= ((xs + xs2) / 2 - XL) * h;
        else if (xr <= xs && xr <= xs2)
            AREA -= (xr - XL) * h;
        else
            AREA -= (xr - xs2) * (xr - xs2) * h / (xs - xs2) / 2;
    }
}

void Fakank(std::int16_t NL, RVec DZ, RVec WA_SAVED, RVec WA_NOW, RVec ZDU, RVec EDU, std::int16_t NDU,
            float ZA, float ZB, float ZTOP, float &PFAK, std::int16_t &IERR) {
    IERR = 0;
    PFAK = 1.0f;
    float sum = 0, weighted = 0, top = ZTOP;
    for (int i = 1; i <= NL; ++i) {
        float zt = top, zb = top + DZ(i);
        top = zb;
        std::int16_t pos = 0;
        Chkz(zt, zb, ZA, kTol, pos, IERR);
        if (IERR != 0) {
            IERR = 4552;
            return;
        }
        // Each layer is cut to the range ZA..ZB: layers that end above ZA are passed over, the
        // first that starts at or below ZB ends the loop, and layers crossed by a limit are
        // shortened.
        if (pos >= 3)
            continue;
        if (pos == 2)
            zt = ZA;
        Chkz(zt, zb, ZB, kTol, pos, IERR);
        if (IERR != 0) {
            IERR = 4552;
            return;
        }
        if (pos <= 1)
            break;
        if (pos == 2)
            zb = ZB;
        float r = 0, zr = 0;
        Result(ZDU, EDU, NDU, zt, zb, r, zr, IERR);
        if (IERR == 7501) {
            IERR = 0;
            continue;
        }
        if (IERR != 0) {
            IERR = 4553;
            return;
        }
        sum += r;
        // A layer whose saved coefficient is 0 has no ratio; its pressure still counts in sum and
        // so lowers the factor.
        if (WA_SAVED(i) != 0)
            weighted += r * WA_NOW(i) / WA_SAVED(i);
    }
    // Pressures of 40 at ratio 0.5 and 60 at ratio 1 give (20 + 60) / 100 = 0.8. Without any
    // pressure, and after an error, PFAK stays 1.
    if (sum != 0)
        PFAK = weighted / sum;
}

} // namespace tovu
