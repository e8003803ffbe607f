// The stage loader: the case data of one construction stage from "lastda.dat" turned into the
// engine blocks (subgrade, pre-pressure, loads, excavation and water, berm, redistribution, toe and
// supports, the stage's switches, the design locations and the slip-surface check).
#include "incl/aushub.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/bettun.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/nachwe.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/program/meldung.h"
#include "tovu/program/writla.h"
#include "tovu/run/run.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace tovu {

namespace {

using I16 = std::int16_t;

// Turns the stage record in eindat.stage into the global blocks the engine computes from. Comaus
// reads the record for stage tovucm.IAUS first and then runs the helpers in a fixed order, because
// later ones use what earlier ones stored: the toe level and the active support rows must stand
// before the design locations and the slip check. The blocks outlive a stage, so where a helper
// returns early the values of the stage before may stay in force. Many codes count from 1 in the
// record and from 0 in the blocks, hence the frequent "- 1". A failed read or a bad support row
// comes back as a nonzero ISTAT, the latter with part of the blocks already overwritten.
I16 i16(std::int32_t v) {
    // Saturates before narrowing: 40000 becomes 32767, where a bare cast would wrap to a negative
    // number.
    return static_cast<I16>(std::clamp<std::int32_t>(v, -32767, 32767));
}

// One soil surcharge into load slot K: kind, width code, type, group, depth of its level, start
// and end distance from the wall, intensity.
void put_surcharge(int k, std::int32_t kind, std::int32_t width, std::int32_t type, std::int32_t group,
                   float depth, float start, float end, float q) {
    lasten.LART(k) = i16(kind);
    lasten.ZKLA(k) = depth;
    lasten.XALA(k) = start;
    // Kinds 6 and 7 have no extent, so the end passed in is dropped and the start stored twice.
    lasten.XELA(k) = kind == 6 || kind == 7 ? start : end;
    lasten.QLA(k) = q;
    lasten.ZP(k) = width == 3 ? 0.5f : 0.0f;
    // From kind 2 on, width codes 1, 2, 3, 4 become 0, 1, 1, 2. Codes 2 and 3 share a value and
    // differ only in ZP, which is 0.5 for code 3.
    lasten.KBLA(k) = kind < 2 ? 0 : i16((width > 2 ? width - 1 : width) - 1);
    lasten.LTYP(k) = i16(type);
    lasten.LAGR(k) = i16(group);
    // Uses XALA and XELA as stored above, so it has to follow them.
    lasten.YBL(k) = kind == 3 || kind == 4 ? lasten.XELA(k) - lasten.XALA(k) : 1.0f;
}

// Fills column 2 of the bedding arrays, the stage's own; column 1 comes from the general input.
// For codes other than 1 and 3 nothing changes here, and Comaus itself clears the blocks for code
// 2.
void subgrade(const StageCase &c) {
    if (c.R75(19) != 1 && c.R75(19) != 3)
        return;
    bettun.KBIT(1) = bettun.KBIT(2) = 0;
    const int step1 = c.R75(28) > 1 ? 2 : 1, step2 = c.R75(30) == 1 ? 2 : 1;
    // Runs from 0 to 2: R75(28) = 2 with R75(30) = 1 gives 2 + 2 - 2 = 2.
    bettun.KBAUS = i16(step1 + step2 - 2);
    bettun.KBEW = c.R75(29) == 1 ? 1 : 0;
    if (bettun.KBAUS > 0 || bettun.KBEW == 1) {
        if (c.R75(28) == 1)
            bettun.KBIT(2) = 1;
        else if (c.R75(28) == 2)
            bettun.KBIT(1) = 1;
        else
            bettun.KBIT(1) = bettun.KBIT(2) = 1;
    }
    const int n = std::clamp(c.R75(27), 0, kMaxStageRows);
    for (int i = 1; i <= n; ++i) {
        bettun.ZBETTI(i, 2) = c.SBET(i, 1);
        bettun.BETTI(i, 2) = c.SBET(i, 2) * 1000;
    }
    bettun.NBETTI(2) = i16(n);
    // The stage's depths count from the excavation level, so the absolute depth 99 has to be
    // reduced by it: with the level at 4 the bottom is 95.
    const float bottom = 99.0f - eindat.EZAUS(tovucm.IAUS);
    // Extends the last value down to the bottom. An empty diagram gets no closing point, and one
    // that already reaches the bottom stays as given.
    if (n > 0 && bettun.ZBETTI(n, 2) < bottom) {
        bettun.ZBETTI(n + 1, 2) = bottom;
        bettun.BETTI(n + 1, 2) = bettun.BETTI(n, 2);
        bettun.NBETTI(2) = i16(n + 1);
    }
}

void pre_pressure(const StageCase &c) {
    if (c.R75(20) == 2) {
        // Zero counts and switches are enough to turn the diagram off; the old points stay in the
        // arrays.
        erddru.NDVOR = erddru.NWVOR = erddru.KVED = erddru.KVEW = 0;
        return;
    }
    if (c.R75(20) != 1)
        return; // the diagram of the previous stage holds
    const int n = std::clamp(c.R75(32), 0, kMaxStageRows);
    erddru.KVED = i16(c.R75(31));
    for (int i = 1; i <= n; ++i) {
        erddru.ZDVOR(i) = c.SVOR(i, 1);
        erddru.EDVOR(i) = c.SVOR(i, 2);
    }
    erddru.NDVOR = i16(n);
    // These depths are absolute, so the closing point lies at 99 itself and not at 99 less the
    // excavation level.
    if (n > 0 && erddru.ZDVOR(n) < 99.0f) {
        erddru.ZDVOR(n + 1) = 99.0f;
        erddru.EDVOR(n + 1) = erddru.EDVOR(n);
        erddru.NDVOR = i16(n + 1);
    }
    // The resistance side: the part below the excavation level, shifted up to it.
    const float zaus = eindat.EZAUS(tovucm.IAUS);
    int m = 0;
    bool any = false;
    // Runs over the closing point too. With the level at 4, points at 2, 4, 10 and 99 leave 0, 6
    // and 95; the 0.001 keeps a point on the level despite rounding. Negative pressures are left
    // out.
    for (int i = 1; i <= erddru.NDVOR; ++i) {
        if (erddru.ZDVOR(i) < zaus - 0.001f || erddru.EDVOR(i) < 0)
            continue;
        ++m;
        erddru.ZWVOR(m) = erddru.ZDVOR(i) - zaus;
        erddru.EWVOR(m) = erddru.EDVOR(i);
        any = any || erddru.EDVOR(i) != 0;
    }
    erddru.NWVOR = i16(m);
    erddru.KVEW = 1;
    // Nothing kept, or nothing but zeros, means no pre-pressure on this side, so the switch set
    // just above is taken back.
    if (!any) {
        erddru.KVEW = erddru.NWVOR = 0;
        erddru.ZWVOR.fill(0);
        erddru.EWVOR.fill(0);
    }
}

void loads(const StageCase &c) {
    const int ns = std::clamp(c.SNLA, 0, kMaxSurcharges);
    for (int k = 1; k <= ns; ++k)
        put_surcharge(k, c.SLAI(k, 1), c.SLAI(k, 2), c.SLAI(k, 3), c.SLAI(k, 4), c.SLAR(k, 1), c.SLAR(k, 2),
                      c.SLAR(k, 3), c.SLAR(k, 4));
    for (int g = 1; g <= 4; ++g)
        lasten.LGULG(g) = c.SGULG(g) > 0 ? i16(c.SGULG(g) - 1) : 0;
    // IANZLE keeps the count of the surcharges alone; IANZL is raised further down by the loads on
    // the excavation level.
    lasten.IANZL = lasten.IANZLE = i16(ns);
    lasten.IANZLS(1) = 0;

    // Loads on the wall, sorted by their start depth.
    const int nw = std::clamp(c.SNLW, 0, kMaxWallLoads);
    // Sorts row numbers instead of rows, so the record stays as read. The stable sort keeps loads
    // with equal start depth in input order.
    std::vector<int> order(static_cast<std::size_t>(nw));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return c.SLWR(a, 2) < c.SLWR(b, 2); });
    lasten.IANZLW = i16(nw);
    for (int k = 1; k <= nw; ++k) {
        const int r = order[static_cast<std::size_t>(k - 1)];
        lasten.LWART(k) = i16(c.SLWI(r, 1) - 1);
        lasten.LWTYP(k) = i16(c.SLWI(r, 2));
        lasten.ZALW(k) = c.SLWR(r, 2);
        lasten.ZELW(k) = c.SLWR(r, 3);
        lasten.ELAST(k) = 0;
        lasten.HALW(k) = lasten.HELW(k) = 0;
        // These kinds carry a single value and no length, so the end depth is set to the start;
        // kind 3 (input code 4) changes sign. Kind 0 carries a start and an end intensity instead.
        if (lasten.LWART(k) > 0) {
            lasten.ELAST(k) = lasten.LWART(k) == 3 ? -c.SLWR(r, 1) : c.SLWR(r, 1);
            lasten.ZELW(k) = lasten.ZALW(k);
        } else {
            lasten.HALW(k) = c.SLWR(r, 4);
            lasten.HELW(k) = c.SLWR(r, 5);
        }
    }

    // Loads of the stage on the excavation level, after the surcharges.
    const int nl = c.R75(21) == 1 ? std::clamp(c.R75(33), 0, kMaxStageRows) : 0;
    const float zaus = eindat.EZAUS(tovucm.IAUS);
    // Slots continue at ns + 1 with group 0. The depth is given from the excavation level: 0.25
    // below a level of 4 is stored as 4.25.
    for (int k = 1; k <= nl; ++k)
        put_surcharge(ns + k, c.SLI(k, 1), c.SLI(k, 2), c.SLI(k, 3), 0, zaus + c.SLR(k, 1), c.SLR(k, 2),
                      c.SLR(k, 3), c.SLR(k, 4));
    lasten.IANZL = i16(ns + nl);
    lasten.IANZLS(1) = lasten.IANZLS(2) = 0;
}

void excavation_and_water(const StageCase &c) {
    aushub.ZAUS(2) = eindat.EZAUS(tovucm.IAUS);
    rech.JSAU = rech.JSED = 0;
    rech.JSPF = -1;
    // Must compare before the new levels overwrite the old ones. The two changes are added, so
    // 0.0006 on each side already resets JSWA.
    if (std::fabs(c.R76(3) - wasser.ZW(1)) + std::fabs(c.R76(4) - wasser.ZW(2)) > 0.001f)
        rech.JSWA = 0;
    wasser.ZW(1) = c.R76(3);
    wasser.ZW(2) = c.R76(4);
    wasser.WFL = 10.0f;
}

void redistribution(const StageCase &c) {
    aushub.NUM = 4;
    // Cleared before the early return, so codes 4 and 6 leave zeros and not the figures of an
    // earlier stage.
    aushub.ZUM.fill(0);
    aushub.FUM.fill(0);
    if (c.R75(23) == 4 || c.R75(23) == 6)
        return;
    if (c.R76(13) > 0)
        aushub.ZUM(2) = c.R76(13);
    if (c.R76(14) > 0)
        aushub.ZUM(3) = c.R76(14);
    for (int i = 1; i <= 4; ++i)
        if (c.R76(14 + i) > 0.001f)
            aushub.FUM(i) = c.R76(14 + i);
}

// Returns false when the stage names an active support that is none of the support rows (its box
// has been shown): the wall must not be computed with a support of another stage or of none.
bool toe_and_supports(StageCase &c) {
    // A toe level is taken over for case codes 2 and 3; 0 stands for no given toe, which
    // design_locations relies on.
    aushub.ZF = c.R75(1) == 2 || c.R75(1) == 3 ? c.R76(2) : 0.0f;
    // Clears the row count and the record's own active count before both are read below, which is
    // why the record is passed as non-const.
    if (eindat.EALALL == 2) {
        eindat.ENAL = 0;
        c.R75(14) = 0;
    }
    aushub.ESPG = c.R76(1) >= 0 ? c.R76(1) / 100 : 0.0f;
    aushub.INDZV = 0;
    if (c.R75(16) > 0 && c.R75(16) <= eindat.ENAL) {
        aushub.INDZV = i16(c.R75(16));
        rech.ZZV = eindat.EALZ(c.R75(16));
    }
    const int n = std::clamp(c.R75(14), 0, kMaxSupports);
    aushub.IANZA = i16(n);
    aushub.KFED = 0;
    for (int k = 1; k <= n; ++k) {
        aushub.INDAH(k) = i16(c.R75(2 + k));
        const int row = aushub.INDAH(k);
        // Checked before the row indexes EALW; slip_check and the engine later use INDAH as an
        // index as well.
        if (row < 1 || row > eindat.ENAL) {
            show_file_error("Bauphase " + std::to_string(tovucm.IAUS) + ": wirksame Stützung " +
                            std::to_string(k) + " ist Lage " + std::to_string(row) + ", vorhanden sind " +
                            std::to_string(eindat.ENAL) + " Lagen");
            return false;
        }
        if (eindat.EALW(row) > 0)
            aushub.KFED = 1;
    }
    return true;
}

void switches(const StageCase &c) {
    aushub.ETA2 = c.R76(9);
    aushub.ETAZV = c.R76(11);
    aushub.KATYP = i16(eindat.EKATYP(tovucm.IAUS) - 1);
    aushub.KNUL = i16(c.R75(18) - 1);
    aushub.IANZH = i16(tovucm.IAUS);
    aushub.KC = i16(c.R75(23) - 1);
    aushub.KWL = c.R75(21) == 1 ? 1 : 0;
    aushub.KEW = c.R75(17) == 1 ? 1 : 0;
    // Code 3 gives 1, code 2 gives 0 and the rest -1.
    aushub.KVIT = c.R75(22) == 3 ? 1 : c.R75(22) == 2 ? 0 : -1;
    aushub.KEL = c.R75(24) > 0 ? i16(c.R75(24) - 1) : 0;
    aushub.KEAM = c.R75(25) == 1 ? 1 : 0;
    aushub.FEAM = c.R75(25) == 1 ? c.R76(12) : konst.RNULL;
}

void design_locations(const StageCase &c) {
    const Eindat &e = eindat;
    // Stands before the wall-type test, so it also takes effect for walls that have no design
    // locations here.
    if (c.SBEM == 2)
        eindat.EDR100(tovucm.IAUS) = 2;
    if (e.EKW != 1 && e.EKW != 2)
        return;
    const bool design = e.EBEM == 1 && c.SBEM == 1;
    if (design && c.SBSW(1) == 1) {
        const int n = std::clamp(c.SNP, 0, std::min(kMaxStageRows, MAX_RANGES));
        bemort.IBER = 0;
        for (int i = 1; i <= n; ++i) {
            ++bemort.IBER;
            // Ends the ranges at the toe: with ZF = 8, range ends 5, 10, 12 become 5 and 8, and
            // IBER is 2. Without a given toe no range is cut.
            const bool cut = aushub.ZF > 0 && c.SPZ(i) >= aushub.ZF;
            bemort.BZ1(i) = cut ? aushub.ZF : c.SPZ(i);
            bemort.IASS(i) = i16(c.SPI(i, 1) - 1);
            bemort.IBQ(i) = e.EKW == 1 ? i16(c.SPI(i, 2)) : 0;
            if (cut)
                break;
        }
    }
    if (design && c.SBSW(2) == 1 && aushub.IANZA > 0 && e.EALALL == 1) {
        const int n = std::clamp(c.SNB, 0, std::min(kMaxStageRows, MAX_ROUNDINGS));
        for (int i = 1; i <= n; ++i) {
            const int row = std::clamp(c.SBK(i), 1, kMaxSupports);
            bemort.ZAS(i) = e.EALZ(row);
            bemort.BASR(i) = c.SBV(i);
        }
        bemort.IASR = i16(n);
    }
    // One range over the whole wall, down to the toe or to 99. It does not depend on the design
    // switches tested above.
    if (c.SBSW(1) == 2) {
        bemort.IBER = 1;
        bemort.IBQ(1) = e.EKW == 1 ? 1 : 0;
        bemort.BZ1(1) = aushub.ZF > 0 ? aushub.ZF : 99.0f;
        bemort.IASS(1) = 0;
    }
    bempar.IBIE = c.SBSW(3) == 1 ? 1 : 0;
    bempar.IRIS = 0;
    if (e.EKW == 1 && c.SBSW(4) == 1) {
        bempar.IRIS = 1;
        bempar.WKCA = c.SBFAK(1);
        bempar.RKZT = c.SBFAK(2);
        bempar.RKE = c.SBFAK(3);
        bempar.FAKZ = c.SBFAK(4);
        bempar.FAKL = c.SBFAK(5);
    }
    // The same switch is yes or no for wall type 1 but a code counted from 1 for type 2: a 2 gives
    // 0 there and 1 here.
    if (e.EKW == 1)
        bempar.ISCHU = c.SBSW(5) == 1 ? 1 : 0;
    else
        bempar.ISCHU = c.SBSW(5) > 0 ? i16(c.SBSW(5) - 1) : 0;
}

void slip_check(const StageCase &c) {
    // Zero is the "no check" value and is set first, so the early returns cannot leave the figure
    // of an earlier stage.
    nachwe.etatg = 0;
    if (c.SGLEIT != 1 || eindat.EALALL != 1)
        return;
    for (int k = 1; k <= aushub.IANZA; ++k) {
        const int row = aushub.INDAH(k);
        if (row >= 1 && row <= kMaxSupports && eindat.EALK(row) == 1) {
            nachwe.etatg = c.SETAGL;
            return;
        }
    }
}

} // namespace

void Comaus(std::int16_t &NSUB, std::int16_t &KASE, std::int16_t &ISTAT) {
    // Defined results for the early returns below.
    NSUB = 1;
    KASE = 0;
    ISTAT = 0;
    // A stage whose case data cannot be read is not computed with the fields of an earlier stage.
    if (int st = Readla(tovucm.IAUS); st != 0) {
        ISTAT = i16(std::min(st, 32767));
        return;
    }
    StageCase &c = eindat.stage;
    subgrade(c);
    pre_pressure(c);
    loads(c);
    excavation_and_water(c);
    // Slot 2 is the stage's berm; slot 1 belongs to the general input.
    Inberm(2, c.R75(2) == 1 ? 'J' : 'N', c.R76(5), c.R76(6), c.R76(7));
    Zulbet(2);
    redistribution(c);
    if (!toe_and_supports(c)) {
        ISTAT = kInputCountBeyondBound;
        return;
    }
    // Also drops the points of the general input in column 1.
    if (c.R75(19) == 2) {
        aushub.KBR = 0;
        bettun.NBETTI(1) = bettun.NBETTI(2) = 0;
        bettun.KBIT(1) = bettun.KBIT(2) = 0;
        bettun.KBAUS = bettun.KBEW = 0;
    } else {
        aushub.KBR = 1;
    }

    KASE = i16(c.R75(1) - 1);
    const bool supported = c.R75(1) == 4 && aushub.IANZA > 0;
    // Two sub-steps need differing values in R76(9) and R76(10), such as 1.3 and 1.5, a wall type
    // other than 3, and a case that allows them: KASE 0, code 4 with an active support, or a
    // subgrade. KBR and IANZA must therefore be set by now.
    if (KASE != 0 && !(supported || aushub.KBR == 1))
        NSUB = 1;
    else
        NSUB = std::fabs(c.R76(9) - c.R76(10)) >= 0.001f && eindat.EKW != 3 ? 2 : 1;

    switches(c);
    design_locations(c);
    slip_check(c);
}

} // namespace tovu
