// Normal force of the wall for one state: self-weight, vertical loads, the vertical components of
// the support forces, of the active earth pressure and of the earth resistance, added depth by depth
// into the normal-force line; the other result lines follow onto its grid; then vertical equilibrium.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/boden.h"
#include "incl/erddr1.h"
#include "incl/glloes.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/rech1.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/water.h"
#include "tovu/statics/statics.h"

#include <cmath>

namespace tovu {

namespace {

using Line = plat::Arr<float, 200>;

struct Poly {
    Line z{}, v{};
    std::int16_t n = 0;
    void add(float d, float val) {
        ++n;
        z(n) = d;
        v(n) = val;
    }
};

// RNO's grid and values; op 2 adds the step line, -2 subtracts it.
bool combine_into(Poly &rno, Poly &line, std::int16_t op) {
    plat::Arr<std::int16_t, 200> f1{}, f2{}, mark{};
    std::int16_t ierr = 0;
    Polso0(200, RVec(rno.z), RVec(rno.v), IVec(f1), rno.n, RVec(line.z), RVec(line.v), IVec(f2), line.n, op,
           0, 0, RVec(rno.z), RVec(rno.v), IVec(f1), rno.n, IVec(mark), ierr);
    return ierr == 0;
}

// The running vertical force of a pressure line down to the toe, subtracted from RNO; out = its last value.
bool vertical_of(Poly &rno, RVec Z, RVec E, std::int16_t N, std::int16_t side, float keep_below, float &out) {
    Poly grid, integral;
    plat::Arr<std::int16_t, 200> mark{};
    std::int16_t ierr = 0;
    Polso1(200, RVec(rno.z), RVec(rno.v), rno.n, Z, E, N, -1, 0, RVec(grid.z), RVec(grid.v), grid.n,
           IVec(mark), ierr);
    if (ierr != 0)
        return false;
    Verkom(layer_table_top(side), RVec(grid.z), RVec(grid.v), grid.n, RVec(integral.z), RVec(integral.v),
           side);
    integral.n = grid.n; // the running integral has the points of its line
    if (integral.n < 1)
        return false;
    if (integral.z(integral.n) < aushub.ZF && integral.n < 200)
        integral.add(aushub.ZF, integral.v(integral.n));
    if (keep_below > -1e30f) {
        Cut(RVec(integral.z), RVec(integral.v), integral.n, keep_below, 1, 200, RVec(integral.z),
            RVec(integral.v), integral.n, ierr);
        if (ierr != 0)
            return false;
    }
    out = integral.v(integral.n);
    return combine_into(rno, integral, -2);
}

// The part of a line between the two depths (above ZF, below ZLOW when given).
bool cut_line(Poly &line, float below, bool cut_low, float low) {
    std::int16_t ierr = 0;
    Cut(RVec(line.z), RVec(line.v), line.n, below, 0, 200, RVec(line.z), RVec(line.v), line.n, ierr);
    if (ierr == 0 && cut_low)
        Cut(RVec(line.z), RVec(line.v), line.n, low, 1, 200, RVec(line.z), RVec(line.v), line.n, ierr);
    return ierr == 0;
}

} // namespace

// Failures of the cuts and the re-sampling of the resistance are reported as status 1 as well: the
// normal-force line never takes values of another line.
void Summv(std::int16_t &REPEAT, std::int16_t &STATUS, std::int16_t KIND) {
    STATUS = 0;
    const bool lines_only = KIND == 2;
    const float head = -grube.ZOWA, zf = aushub.ZF;
    const float svl0 = rech.SVL, sva0 = rech.SVA, eav0 = rech.EAV, epv0 = rech.EPV, hc0 = rech.HC;

    // Grid and self-weight.
    Poly rno;
    for (int i = 1; i <= rech.NERG; ++i)
        rno.add(rech.ZERG(i), 0.0f);
    if (rno.n < 1) {
        STATUS = 1;
        return;
    }
    int k = 1;
    for (int i = 2; i <= rno.n; ++i) {
        if (k < glloes.IKNOT - 1 && glloes.ZKOOR(2, k) + 1e-5f < rno.z(i))
            ++k;
        rno.v(i) = rno.v(i - 1) - (rno.z(i) - rno.z(i - 1)) * glloes.GGST(k);
        if (rno.z(i) < zf + 1e-5f)
            rech.SVL = -rno.v(i);
    }

    // Vertical concentrated loads (kind 2), a step line of their running sum.
    if (lasten.IANZLW > 0) {
        Poly step;
        step.add(head, 0.0f);
        float S = 0.0f;
        bool any = false;
        for (int i = 1; i <= lasten.IANZLW; ++i) {
            if (lasten.LWART(i) != 2)
                continue;
            const float d = lasten.ZALW(i);
            if (d > zf)
                break;
            if (step.z(step.n) < d)
                step.add(d, S);
            S -= lasten.ELAST(i);
            if (step.n < 2 || step.z(step.n - 1) < d)
                step.add(d, S);
            step.v(step.n) = S;
            any = true;
        }
        if (any) {
            if (step.z(step.n) < zf)
                step.add(zf, S);
            rech.SVL -= S;
            if (!combine_into(rno, step, 2)) {
                STATUS = 1;
                return;
            }
        }
    }

    // Vertical components of the inclined anchors.
    if (aushub.IANZA == 0) {
        rech.SVA = 0.0f;
    } else {
        Poly step;
        step.add(head, 0.0f);
        float acc = 0.0f;
        for (int i = 1; i <= aushub.IANZA; ++i) {
            const int s = aushub.INDAH(i);
            if (grube.KAL(s) == 1 || std::fabs(grube.WAL(s)) < 1e-5f)
                continue;
            if (step.z(step.n) < grube.ZAL(s))
                step.add(grube.ZAL(s), -acc);
            acc += std::tan(grube.WAL(s)) * rech.PAN(s);
            if (grube.ZAL(s) > head)
                step.add(grube.ZAL(s), -acc);
            else
                step.v(step.n) = -acc;
        }
        rech.SVA = acc;
        if (step.n > 1) {
            if (step.z(step.n) < zf)
                step.add(zf, -acc);
            if (!combine_into(rno, step, 2)) {
                STATUS = 1;
                return;
            }
        }
    }

    // Active earth pressure down to the toe.
    {
        Poly active;
        for (int i = 1; i <= erddru.NDRUSV; ++i)
            active.add(erddru.ZDRUSV(i), erddru.EDRUSV(i));
        float eav = 0.0f;
        if (active.n > 0) {
            if (!cut_line(active, zf, false, 0.0f) ||
                !vertical_of(rno, RVec(active.z), RVec(active.v), active.n, 1, -1e38f, eav)) {
                STATUS = 1;
                return;
            }
        }
        rech.EAV = eav;
    }

    // Earth resistance (the bedding pressures on a bedded wall).
    if (rech.KFF == 4) {
        rech.EPV = 0.0f;
    } else {
        const bool bedded = bettun.NBETTI(2) > 0;
        Poly line;
        if (bedded)
            for (int i = 1; i <= bettun.NBET; ++i)
                line.add(bettun.ZBET(i), bettun.PBET(i));
        else
            for (int i = 1; i <= erddru.NWI(2); ++i)
                line.add(erddru.ZWI(i, 2), erddru.EWI(i, 2));
        const bool skip = aushub.KC > 0 && zf < aushub.ZLN;
        if (skip)
            rech.EPV = 0.0f;
        if (!skip && line.n > 0) {
            const bool cut_low = aushub.KC > 0 || bedded;
            if (!cut_line(line, zf, cut_low, aushub.ZLN)) {
                STATUS = 1;
                return;
            }
            float epv = 0.0f;
            if (!vertical_of(rno, RVec(line.z), RVec(line.v), line.n, 2, line.z(1), epv)) {
                STATUS = 1;
                return;
            }
            rech.EPV = epv;
        } else if (!skip) {
            rech.EPV = 0.0f;
        }
    }

    // Toe layer and horizontal toe force.
    if (aushub.KF == 3) {
        float bottom = berme.ZSPEG;
        int i = 1;
        for (; i <= boden.IANZS(1); ++i) {
            bottom += boden.DZ(i, 1);
            if (bottom > zf)
                break;
        }
        rech.ISC = static_cast<std::int16_t>(i);
        rech.HC = static_cast<float>(std::fmin(glloes.AUFLK(2 * glloes.IKNOT - 1), 0.0));
    } else {
        rech.HC = 0.0f;
    }

    // The result lines on the grid of the normal force.
    if (rno.n > rech.NERG) {
        plat::Arr<std::int16_t, 200> mark{}, fz{};
        std::int16_t ierr = 0, nr = 0;
        Line zr{}, vr{};
        auto resample = [&](plat::Arr<float, 200> &values, bool flags) {
            Polso0(200, RVec(rno.z), RVec(rno.v), IVec(fz), rno.n, RVec(rech.ZERG), RVec(values),
                   flags ? IVec(rech.ITSCH) : IVec(fz), rech.NERG, -1, 0, 0, RVec(zr), RVec(vr),
                   flags ? IVec(rech.ITSCH) : IVec(mark), nr, IVec(mark), ierr);
            for (int i = 1; i <= nr; ++i)
                values(i) = vr(i);
            return ierr == 0;
        };
        if (!resample(rech.RMO, true) || !resample(rech.RQU, false) || !resample(rech.HDRUCU, false) ||
            !resample(rech.RWW, false)) {
            STATUS = 1;
            return;
        }
        for (int i = 1; i <= nr; ++i)
            rech.ZERG(i) = zr(i);
        rech.NERG = nr;
    }
    for (int i = 1; i <= rno.n && i <= 200; ++i)
        rech.RNO(i) = rno.v(i);

    if (lines_only) {
        rech.SVL = svl0;
        rech.EAV = eav0;
        rech.HC = hc0;
        if (aushub.IANZA != 0)
            rech.SVA = sva0;
        if (!(aushub.KC > 0 && zf < aushub.ZLN))
            rech.EPV = epv0;
    }
    Itdel(aushub.KVIT, aushub.KF, grube.KVOR, REPEAT, grube.KW, aushub.ETAZV, KIND, STATUS);
}

void Mstuwa(std::int16_t &IERR, RVec ZL, RVec QL, std::int16_t &NL) {
    IERR = 0;
    const std::int16_t kff = rech.KFF;
    const float zf = aushub.ZF;
    rech.KFF = 2;
    if (aushub.KF <= 1)
        aushub.ZF = rech.ZTEPH;
    if (aushub.KF == 3) {
        // Zero of the moment line below the last positive moment, at most ZTEPH.
        int last_nonpositive = rech.NERG;
        for (int i = rech.NERG - 1; i >= 1; --i) {
            if (rech.ZERG(i + 1) - rech.ZERG(i) < 0.001f)
                continue;
            if (rech.RMO(i) > 0.0f) {
                float x = 0.0f, y = 0.0f;
                const int j = last_nonpositive;
                Lcross(rech.ZERG(i), rech.RMO(i), 0.0f, rech.ZERG(j), rech.RMO(j), 0.0f, 0, x, y, IERR);
                if (IERR != 0) {
                    rech.KFF = kff;
                    aushub.ZF = zf;
                    return;
                }
                aushub.ZF = std::fmin(x, rech.ZTEPH);
                break;
            }
            last_nonpositive = i;
        }
    }
    rech.ZERSB = aushub.ZF;
    Polini(ZL, QL, NL);
    Gewasd(ZL, QL, NL, aushub.ZF, IERR);
    if (IERR == 0)
        Traere(IERR, ZL, QL, NL, -1);
    rech.KFF = kff;
    aushub.ZF = zf;
}

} // namespace tovu
