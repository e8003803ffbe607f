// The design of the wall once for the envelope over all stages: the force sets of each design range
// are taken from the envelope lines of block extre (each extreme with its associated forces, times
// the width factor), then each range is designed as in a stage design; no moment is reduced.
#include "incl/aushub.h"
#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/extre.h"
#include "incl/grube.h"
#include "incl/quesp.h"
#include "incl/rech1.h"
#include "tovu/design/range_design.h"
#include "tovu/stage2/envelope.h"
#include "tovu/statics/statics.h"

namespace tovu {

namespace {

constexpr float RANGE_TOL = 0.0001f;

// The envelope values at one point, times the width factor: line k of the block's order (1 largest
// moment, 2 its normal force, 3 its shear force, 4 to 6 the same for the smallest moment, 7 largest
// shear force, 8 its moment, 9 its normal force, 10 to 12 the same for the smallest shear force).
struct PointForces {
    float L[13];
    PointForces(int q, float f) {
        const Extre &x = extre;
        const EnvelopeLine *lines[12] = {&x.MMAX, &x.NMMAX, &x.QMMAX, &x.MMIN, &x.NMMIN, &x.QMMIN,
                                         &x.QMAX, &x.MQMAX, &x.NQMAX, &x.QMIN, &x.MQMIN, &x.NQMIN};
        L[0] = 0;
        for (int k = 1; k <= 12; ++k)
            L[k] = (*lines[k - 1])(q)*f;
    }
};

// Set S of the range becomes (N, M, Q) of the point at depth Z.
void take(ForceSets &fset, int r, int s, float n, float m, float q, float z) {
    fset(1, s) = n;
    fset(2, s) = m;
    fset(3, s) = q;
    bemerg.ZPS((r - 1) * 6 + s) = z;
}

// The six force sets of range R from the envelope points between ZSTART and ZU. False when the range
// has no design point.
bool envelope_sets(ForceSets &fset, int r, float zstart, float zu, float f) {
    const Extre &x = extre;
    for (int i = 1; i <= 3; ++i) {
        fset(i, 2 * i - 1) = -3.3e38f;
        fset(i, 2 * i) = 3.3e38f;
    }
    bool points = false;
    for (int q = 1; q <= x.NEX; ++q) {
        if ((x.KEX(q) & 1) == 0 && (x.KEX(q) & 8) == 0)
            continue;
        const float z = x.ZEX(q);
        if (z < zstart - RANGE_TOL)
            continue;
        if (z > zu + RANGE_TOL)
            break;
        points = true;
        const PointForces p(q, f);
        const float *L = p.L;
        if (L[2] > fset(1, 1))
            take(fset, r, 1, L[2], L[1], L[3], z);
        if (L[5] > fset(1, 1))
            take(fset, r, 1, L[5], L[4], L[6], z);
        if (L[1] > fset(2, 3))
            take(fset, r, 3, L[2], L[1], L[3], z);
        if (L[5] < fset(1, 2))
            take(fset, r, 2, L[5], L[4], L[6], z);
        if (L[2] < fset(1, 2))
            take(fset, r, 2, L[2], L[1], L[3], z);
        if (L[4] < fset(2, 4))
            take(fset, r, 4, L[5], L[4], L[6], z);
        if (L[10] < fset(3, 6))
            take(fset, r, 6, L[12], L[11], L[10], z);
        if (L[7] > fset(3, 5))
            take(fset, r, 5, L[9], L[8], L[7], z);
        if (bempar.INORM == 0)
            for (int s = 1; s <= 6; ++s)
                fset(1, s) = 0;
    }
    return points;
}

} // namespace

void Nachw1(std::int16_t &RC) {
    Extre &x = extre;
    Bemerg &b = bemerg;
    RC = 0;
    b.KMABF = b.KMABS = 0;

    int type = 1;
    float f = 1;
    ShearNetwork net;
    if (!section_setup(type, f, net, RC))
        return;

    // the extremes of the moment envelopes mark design points of the envelope
    float fmax = 0;
    Suloex(RVec(x.ZEX), RVec(x.MMAX), x.NEX, 1, x.ZEX(x.NEX), IVec(x.KEX), 1, fmax);
    Suloex(RVec(x.ZEX), RVec(x.MMIN), x.NEX, 1, x.ZEX(x.NEX), IVec(x.KEX), 0, fmax);

    // rounding over the supports, on the envelope lines themselves
    if (bemort.IASR != 0) {
        for (auto *line : {&x.MMAX, &x.MMIN}) {
            std::int16_t err = 0;
            Vbausr(x.NEX, x.NEX, RVec(*line), RVec(x.ZEX), IVec(x.KEX), grube.IAL, IVec(aushub.INDAH),
                   RVec(rech.PAN), RVec(grube.ZAL), bemort.IASR, RVec(bemort.ZAS), RVec(bemort.BASR), 1, err);
            if (err != 0)
                RC = 6;
        }
    }

    float zstart = -grube.ZOWA;
    b.KSPPR = quesp.KFPRO == 0 ? -1 : 1;
    for (int r = 1; r <= bemort.IBER; ++r) {
        b.ZBER(r) = -999.9f;
        const int row = type == 2 ? section_row(bemort.IBQ(r)) : 0;
        const float zu = bemort.BZ1(r);
        ForceSets fset{};
        const bool points = envelope_sets(fset, r, zstart, zu, f);
        design_range(type, r, row, points, fset, net, RC);
        zstart = zu;
    }

    shear_along_wall(type);
}

} // namespace tovu
