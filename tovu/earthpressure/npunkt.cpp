// Net pressure on the wall for the redistribution: earth pressure with its loads and the water,
// minus the earth resistance, and its zero point ZLN below the excavation level.
#include "incl/aushub.h"
#include "incl/erddr1.h"
#include "incl/lasten.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/pressure.h"

#include <cmath>

namespace tovu {

namespace {

// The resistance of side 2 (and its seepage change) times f, in place.
void scale_resistance(float f) {
    // Works on the shared diagrams themselves, so a caller that scales them has to scale them back
    // before anyone else reads them.
    for (int i = 1; i <= erddru.NWI(2); ++i)
        erddru.EWI(i, 2) *= f;
    if (wasser.ISTR != 0)
        for (int i = 1; i <= erddru.NDDS(2); ++i)
            erddru.EDS(i, 2) *= f;
}

} // namespace

// Mode 2 adds and -2 subtracts, so the water of side 2 relieves that of side 1. After the first
// failure the remaining diagrams are skipped and its code is kept.
void add_water(RVec Z, RVec E, std::int16_t &N, std::int16_t &IERR) {
    IERR = 0;
    auto add = [&](plat::Arr2<float, WATER_POINTS, 2> &zd, plat::Arr2<float, WATER_POINTS, 2> &ed,
                   plat::Arr<std::int16_t, 2> &nd, int s, std::int16_t mode) {
        if (IERR == 0 && nd(s) > 0)
            combine(Z, E, N, col(zd, s), col(ed, s), nd(s), mode, DIAGRAM_POINTS, IERR);
    };
    add(wasser.ZWA, wasser.DWA, wasser.NWA, 1, 2);
    add(wasser.ZWA, wasser.DWA, wasser.NWA, 2, -2);
    if (wasser.ISTR != 0) {
        add(wasser.ZWS, wasser.DWS, wasser.NWS, 1, 2);
        add(wasser.ZWS, wasser.DWS, wasser.NWS, 2, -2);
    }
}

// MODE -2 takes the resistance off the diagram and 2 puts it back; both calls must see the same
// ordinates to cancel.
void add_resistance(RVec Z, RVec E, std::int16_t &N, std::int16_t MODE, std::int16_t &IERR) {
    IERR = 0;
    if (erddru.NWI(2) > 0)
        combine(Z, E, N, col(erddru.ZWI, 2), col(erddru.EWI, 2), erddru.NWI(2), MODE, DIAGRAM_POINTS, IERR);
    if (IERR == 0 && wasser.ISTR != 0 && erddru.NDDS(2) > 0)
        combine(Z, E, N, col(erddru.ZDS, 2), col(erddru.EDS, 2), erddru.NDDS(2), MODE, DIAGRAM_POINTS, IERR);
}

// Builds the net diagram in Z, E and N and sets ZLN where it falls through zero. With phi 30,
// gamma 20 and the excavation at 6 m, 20/3 z equals 60 (z - 6) at 6.75, which becomes ZLN. IERR 1
// means no zero point was found and is returned without a call of Fehler.
void Npunkt(std::int16_t LFLAG, std::int16_t MODE, float ZC, std::int16_t KEEP, RVec E, RVec Z,
            std::int16_t &N, std::int16_t &IERR) {
    IERR = 0;
    const int side1_loads = lasten.IANZLE + lasten.IANZLS(1);
    const bool loads = side1_loads > 0;
    auto add = [&](RVec z, RVec e, std::int16_t n, std::int16_t mode) {
        if (IERR == 0 && n > 0)
            combine(Z, E, N, z, e, n, mode, DIAGRAM_POINTS, IERR);
    };
    auto load = [&](int k, std::int16_t mode) {
        add(col(erddru.ZLA, k), col(erddru.ELA, k), erddru.NLA(k), mode);
    };
    Polini(Z, E, N);
    // 1. The earth pressure the redistribution starts from.
    if (erddru.KVED == 2) {
        add(RVec(erddru.ZDVOR), RVec(erddru.EDVOR), erddru.NDVOR, 2);
        // The given pressure replaces the computed one, so loads of the marked groups are
        // subtracted from it here instead of being left out of a sum.
        if (aushub.KEL == 1 && LFLAG == 1 && erddru.KUML > 0 && aushub.KC > 0 && loads)
            for (int k = 1; k <= side1_loads; ++k)
                if (lasten.LAGR(k) != 0 && lasten.LGULG(lasten.LAGR(k)) != 0 && lasten.LART(k) == 1)
                    load(k, -2);
    } else if (aushub.KATYP == 2) {
        add(RVec(erddru.ZDRZ), RVec(erddru.EDRZ), erddru.NDRZ, 2);
        if (IERR == 0 && MODE != 2 && erddru.KER == 0)
            cut_above(Z, E, N, ZC, DIAGRAM_POINTS, IERR);
    } else {
        add(col(erddru.ZDR, 1), col(erddru.EDR, 1), erddru.NDR(1), 2);
        if (wasser.ISTR != 0)
            add(col(erddru.ZDS, 1), col(erddru.EDS, 1), erddru.NDDS(1), 2);
        for (int k = 1; k <= side1_loads; ++k) {
            const int g = lasten.LAGR(k);
            bool take = true;
            // Ungrouped loads are always taken, and g is tested for 0 before it indexes LGULG.
            // With KC 2 and LFLAG 1, a grouped load with LART 2 is left out even if its group has
            // LGULG 0.
            if (!(g == 0 || aushub.KC == 0 || LFLAG == 0))
                take =
                    !(lasten.LGULG(g) == 1 || ((aushub.KEL == 1 || aushub.KC == 2) && lasten.LART(k) != 1));
            if (take)
                load(k, 2);
        }
    }
    if (erddru.KVED == 1)
        add(RVec(erddru.ZDVOR), RVec(erddru.EDVOR), erddru.NDVOR, 2);
    // KNUL 2 takes the water alone, 3 the water and the full resistance, 1 the full resistance
    // without the water.
    if (IERR == 0 && aushub.KNUL > 1 && aushub.KC > 0)
        add_water(Z, E, N, IERR);
    // Leaving here needs no undo, as the resistance has not been scaled yet.
    if (IERR != 0) {
        Fehler(IERR);
        return;
    }
    // 4.-9. Minus the resistance (in full where the water is taken with it); the factor is undone on
    // every way out.
    const bool full = (aushub.KNUL == 1 || aushub.KNUL == 3) && aushub.KC > 0;
    if (full)
        scale_resistance(aushub.ETA);
    auto undo = [&] {
        if (!full)
            return;
        scale_resistance(1.0f / aushub.ETA);
        for (int i = 1; i <= erddru.NWR(2); ++i)
            erddru.EWR(i, 2) /= aushub.ETA;
    };
    add_resistance(Z, E, N, -2, IERR);
    if (IERR == 0) {
        // Mode 2 gives the last falling zero point above the foot, or the first one at or below it
        // if there is none above.
        Nulpkt(Z, E, N, 2, aushub.ZF, aushub.ZLN, IERR);
        if (IERR == 7603) {
            undo();
            IERR = 1;
            return;
        }
    }
    if (IERR == 0) {
        RVec zr = col(erddru.ZWR, 2), er = col(erddru.EWR, 2);
        // The part from ZLN down is copied out first, because the cut with KEEP 0 overwrites Z and
        // E with the part above.
        Cut(Z, E, N, aushub.ZLN, 1, DIAGRAM_POINTS, zr, er, erddru.NWR(2), IERR);
        // The copy starts at the zero point, so a small remainder there is only rounding.
        if (IERR == 0 && std::fabs(er(1)) < 0.001f)
            er(1) = 0.0f;
    }
    if (IERR == 0) {
        // With KEEP set the resistance is added back at full depth, leaving the pressure without
        // it. This has to come before undo, while the ordinates still carry the factor they were
        // subtracted with.
        if (KEEP == 0)
            Cut(Z, E, N, aushub.ZLN, 0, DIAGRAM_POINTS, Z, E, N, IERR);
        else
            add_resistance(Z, E, N, 2, IERR);
    }
    undo();
    if (IERR != 0)
        Fehler(IERR);
}

} // namespace tovu
