// The wall as a beam for one state: elements between every depth where something changes (head,
// supports, section changes, concentrated loads, the rigid bearing of the free-earth support, the
// foot), assembled into one skyline system, held by the supports, solved and turned into results.
#include "incl/aushub.h"
#include "incl/bemort.h"
#include "incl/bettun.h"
#include "incl/elemcm.h"
#include "incl/glloes.h"
#include "incl/grube.h"
#include "incl/quesp.h"
#include "incl/rech1.h"
#include "tovu/statics/statics.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

constexpr float same_depth = 0.001f;

// Builds elements from za down to ze. MARK > 0 marks the node reached at ze with that support;
// MARK < 0 holds every node created on the way rigidly. Code CODE_NODE_LIMIT when the model is full.
std::int16_t build_stretch(float &za, float ze, std::int16_t mark, std::int32_t &bottom, RVec ZL, RVec QL,
                           std::int16_t NL) {
    float zb = za;
    while (zb + same_depth <= ze) {
        if (glloes.IKNOT >= MAX_NODES)
            return CODE_NODE_LIMIT;
        const std::int16_t before = glloes.IKNOT;
        glloes.IKNOT = static_cast<std::int16_t>(glloes.IKNOT + 1);
        Quespr(za, ze, zb, static_cast<std::int16_t>(glloes.IKNOT - 1));
        std::int16_t err = 0;
        Klas(za, zb, bottom, ZL, QL, NL, err);
        if (err != 0)
            return err;
        if (mark < 0) {
            for (int k = before + 1; k <= glloes.IKNOT; ++k)
                glloes.KNOF(k) = -1;
        } else if (mark > 0 && std::fabs(zb - ze) < same_depth) {
            glloes.KNOF(glloes.IKNOT) = mark;
        }
        Stmat(za, zb, ZL, QL, NL, err);
        if (err != 0)
            return err;
        za = zb;
    }
    return 0;
}

// Limit codes keep their meaning for the message; every other build failure is code 1.
std::int16_t build_failure(std::int16_t err) {
    return err == CODE_NODE_LIMIT || err == CODE_SEGMENT_LIMIT ? err : std::int16_t{1};
}

} // namespace

// Column pointers of the beam profile: the deflection column of node k reaches up to the deflection
// row of node k - 1 (height 3), the rotation column to the same row (height 4).
void set_skyline_pointers() {
    glloes.IGY(1) = 1;
    glloes.IGY(2) = 3;
    for (int k = 2; k <= MAX_NODES; ++k) {
        glloes.IGY(2 * k - 1) = static_cast<std::int16_t>(7 * k - 8);
        glloes.IGY(2 * k) = static_cast<std::int16_t>(7 * k - 4);
    }
}

// The pointers are prepared for all 43 nodes the block holds, and a model that would need more
// nodes ends with CODE_NODE_LIMIT before anything is written past the block.
void Traere(std::int16_t &IERR, RVec ZL, RVec QL, std::int16_t &NL, std::int16_t MODE) {
    glloes.GLSY.fill(0.0);
    glloes.KNOF.fill(0);
    glloes.LAST.fill(0.0);
    set_skyline_pointers();
    glloes.IKNOT = 1;
    IERR = 0;
    float za = -grube.ZOWA;
    std::int16_t first = 2;
    std::int32_t bottom = 0;

    for (int i = 1; i <= aushub.IANZA; ++i) {
        const std::int16_t s = aushub.INDAH(i);
        const float ze = grube.ZAL(s);
        if (std::fabs(grube.ZOWA + ze) < same_depth) {
            glloes.KNOF(glloes.IKNOT) = s;
            first = 1;
            continue;
        }
        if (std::fabs(ze - za) < same_depth)
            continue;
        if (std::int16_t err = build_stretch(za, ze, s, bottom, ZL, QL, NL); err != 0) {
            IERR = build_failure(err);
            return;
        }
    }
    if (rech.KFF <= 1 && bettun.NBETTI(2) <= 0) {
        if (std::int16_t err = build_stretch(za, rech.ZTEPH, -1, bottom, ZL, QL, NL); err != 0) {
            IERR = build_failure(err);
            return;
        }
        za = rech.ZTEPH;
    }
    if (std::int16_t err = build_stretch(za, aushub.ZF, 0, bottom, ZL, QL, NL); err != 0) {
        IERR = build_failure(err);
        return;
    }

    const std::int16_t n = static_cast<std::int16_t>(2 * glloes.IKNOT);
    for (int j = 1; j <= n; ++j)
        glloes.AUFLK(j) = glloes.LAST(j);
    Festh(first);
    std::int16_t flag = 0;
    Bar1(n, DVec(glloes.GLSY), IVec(glloes.IGY), flag);
    if (flag != 0) {
        IERR = 9;
        return;
    }
    ++statics_run.solves;
    Bar1vw(n, DVec(glloes.GLSY), IVec(glloes.IGY), 1, n, DVec(glloes.LAST), DVec(glloes.ARB), 1);
    Bar1rw(n, DVec(glloes.GLSY), IVec(glloes.IGY), 1, n, DVec(glloes.ARB), DVec(glloes.LAST), 1);

    std::int16_t mode = MODE;
    if (mode == 0)
        mode = bettun.NBETTI(2) != 0 || bettun.KBIT(1) != 0 ? 2 : 0;
    Aufsch(mode, ZL, QL, NL, IERR);
}

// Section values of the element from ZA. A sheet-pile wall (KW 3) with listed profiles takes the
// profile of the design range that holds ZA, and its element ends at that range's end; a profile
// number outside the list (or reference values of 0) keeps the wall's own EI and self-weight.
void Quespr(float ZA, float ZE, float &ZB, std::int16_t E) {
    ZB = ZE;
    float ei = rech.EI, gg = rech.GG;
    if (grube.KW == 3 && quesp.KFPRO > 0 && bemort.IBER >= 1 && bemort.IBER <= MAX_RANGES) {
        bemort.BZ1(bemort.IBER) = 99.0f;
        int j = 1;
        while (j < bemort.IBER && bemort.BZ1(j) - 0.001f < ZA)
            ++j;
        ZB = bemort.BZ1(j);
        const int p = bemort.IBQ(j);
        if (p >= 1 && p <= quesp.IZFR && p <= 10) {
            if (rech.RWI != 0.0f)
                ei = rech.EI * quesp.FRISP(p) / rech.RWI;
            if (rech.RFI != 0.0f)
                gg = rech.GG * quesp.FRASP(p) / rech.RFI;
        }
    }
    glloes.STRAEG(E) = ei;
    glloes.GGST(E) = gg;
    elemcm.QW(5) = ei;
    ZB = std::fmin(ZB, ZE);
}

// SUPPORT > 0 with a spring (CAL > 0, KCAN = 1): the spring with its pre-displacement and force goes
// into the system. Otherwise the displacement is prescribed (WFED of the support, 0 for SUPPORT <= 0)
// and the equation is eliminated: its couplings move to the right-hand side.
void Glf(std::int16_t J, std::int16_t SUPPORT) {
    if (SUPPORT > 0 && grube.CAL(SUPPORT) > 0.0f && rech.KCAN(SUPPORT) == 1) {
        glloes.GLSY(glloes.IGY(J)) += grube.CAL(SUPPORT);
        glloes.LAST(J) += grube.CAL(SUPPORT) * rech.WFED(SUPPORT) - rech.PFED(SUPPORT);
        return;
    }
    const double value = SUPPORT > 0 ? rech.WFED(SUPPORT) : 0.0;
    const int d = glloes.IGY(J);
    const int h = J == 1 ? 1 : d - glloes.IGY(J - 1);
    glloes.GLSY(d) = 1.0;
    glloes.LAST(J) = value;
    for (int row = J - h + 1; row <= J - 1; ++row) {
        double &c = glloes.GLSY(d - (J - row));
        glloes.LAST(row) -= value * c;
        c = 0.0;
    }
    const int n = 2 * glloes.IKNOT;
    for (int a = 1; a <= 3 && J + a <= n; ++a) {
        const int addr = glloes.IGY(J + a) - a;
        if (addr == glloes.IGY(J + a - 1))
            continue;
        double &c = glloes.GLSY(addr);
        glloes.LAST(J + a) -= value * c;
        c = 0.0;
    }
}

void Betau(float X, float &XNEXT, SegTable &TAB, std::int16_t NTAB) {
    const float s = elemcm.TR(3, 1);
    if (NTAB == 0 || s == 0.0f)
        return;
    const float z0 = elemcm.XA;
    const float z = s * X + z0;
    const float tol = elemcm.RL * 1e-6f;
    // A breakpoint ahead is a number (the test above fails for NaN), so the smaller of the two is
    // what fmin gives; asked once per interval of every element, the rows run on plain pointers.
    auto ahead = [&](float t) {
        if ((t - z) * s > tol) {
            const float x = (t - z0) / s;
            XNEXT = XNEXT < x ? XNEXT : x;
        }
    };
    const int rows = std::max(0, static_cast<int>(NTAB));
    plat::check_index(rows, 0, SegTable::cols, "Feldindex (Spalte)");
    for (const float *row = TAB.data(), *last = row + rows * SegTable::rows; row != last;
         row += SegTable::rows) {
        ahead(row[1]); // top and bottom of the row
        ahead(row[2]);
    }
    const BeddingCap &cap = statics_run.cap;
    const int splits = std::max(0, static_cast<int>(cap.nsplit));
    plat::check_index(splits, 0, cap.split.size(), "Feldindex");
    for (const float *split = cap.split.data(), *last = split + splits; split != last; ++split)
        ahead(*split);
}

} // namespace tovu
