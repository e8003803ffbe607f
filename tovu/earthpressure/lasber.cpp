// Pressure diagrams of one excavation state: water, the loads the engine generates, the pressure of
// every load, the active pressure of the earth side and the resistance of the excavation side, each
// recomputed only when the recompute flags of the state mark it as stale.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/water.h"

#include <algorithm>

namespace tovu {

namespace {

// Generated loads of both sides and the load diagrams of side 1.
void generated_loads(std::int16_t &ierr) {
    remove_generated_loads();
    Zulbet(1);
    Zulbet(2);
    Edwson(5, ierr);
    if (ierr == 0)
        Ustboe(1, ierr);
    if (ierr == 0)
        Ustboe(2, ierr);
    if (ierr == 0)
        Edwson(3, ierr);
    if (ierr == 0)
        Edwson(4, ierr);
    if (ierr == 0)
        Edwlas(1, 1, ierr);
}

// Resultant of the side-2 resistance between zx and the wall foot.
void resistance_resultant(float zx, float &r, std::int16_t &ierr) {
    Result(col(erddru.ZWI, 2), col(erddru.EWI, 2), erddru.NWI(2), zx, aushub.ZF, r, rech.ZSPW, ierr);
}

// Soldier-pile wall with a given earth pressure that bounds the computed one from below: the part of
// the resistance that exceeds the given pressure, below zx, as EWID and ZSPW. A resistance wholly
// below the given pressure leaves EWID = 1.
void resistance_over_given_pressure(float zx, std::int16_t &ierr) {
    WorkDiagram<DIAGRAM_POINTS> w;
    copy_diagram(col(erddru.ZWI, 2), col(erddru.EWI, 2), erddru.NWI(2), w.Z(), w.E(), w.n);
    if (erddru.NDVOR > 0)
        combine(w.Z(), w.E(), w.n, RVec(erddru.ZDVOR), RVec(erddru.EDVOR), erddru.NDVOR, -2, DIAGRAM_POINTS,
                ierr);
    if (ierr == 0 && w.n > 0 && w.z(1) < zx - 0.001f)
        Cut(w.Z(), w.E(), w.n, zx, 1, DIAGRAM_POINTS, w.Z(), w.E(), w.n, ierr);
    if (ierr != 0) {
        ierr = 1;
        return;
    }
    float z0 = 0.0f;
    std::int16_t e = 0;
    NLPKT2(w.Z(), w.E(), w.n, 2, aushub.ZF, z0, e);
    if (e == 0) {
        std::int16_t pos = 0;
        const std::int16_t before = w.n;
        Einfue(pos, w.Z(), before, z0, DIAGRAM_POINTS, w.Z(), w.n, e);
        if (e == 0 && w.n > before) { // the depth went in: the ordinate (zero) at the same place
            for (int i = w.n; i > pos; --i)
                w.e(i) = w.e(i - 1);
            w.e(pos) = 0.0f;
        }
    }
    for (int i = 1; i <= w.n; ++i)
        w.e(i) = std::max(w.e(i), 0.0f);
    Result(w.Z(), w.E(), w.n, zx, aushub.ZF, rech.EWID, rech.ZSPW, ierr);
    if (ierr == 7501) {
        rech.EWID = 1.0f;
        ierr = 0;
    }
}

} // namespace

void check_state_limits(std::int16_t &IERR) {
    IERR = 0;
    for (int s = 1; s <= 2; ++s)
        if (boden.IANZS(s) < 0 || boden.IANZS(s) > MAX_LAYERS)
            IERR = 1504;
    const int generated = lasten.IANZLS(1) + lasten.IANZLS(2);
    if (IERR == 0 &&
        (lasten.IANZL > MAX_LOADS || lasten.IANZLW > MAX_WALL_LOADS || lasten.IANZLE < 0 ||
         lasten.IANZLS(1) < 0 || lasten.IANZLS(2) < 0 || lasten.IANZLE + generated > lasten.IANZL))
        IERR = 3602;
    if (IERR != 0)
        Fehler(IERR);
}

void Lasber(std::int16_t &IERR) {
    check_state_limits(IERR);
    if (IERR != 0)
        return;
    if (rech.JSWA == 0) {
        Wdruck(IERR);
        if (IERR != 0)
            return;
    }
    if (rech.JSWA == 0 || rech.JSED == 0) {
        if (!(erddru.KVED == 2 && aushub.KEL != 1)) {
            generated_loads(IERR);
            if (IERR != 0)
                return;
        }
        if (erddru.KVED == 2) {
            Polini(col(erddru.ZDR, 1), col(erddru.EDR, 1), erddru.NDR(1));
        } else if (erddru.KART != 3) {
            if (boden.IANZTK != 0 && boden.IASCH == 1)
                Edkons(1, IERR);
            else
                Edruck(1, IERR);
            if (IERR != 0)
                return;
        }
    }
    std::int16_t r = erddru.KER;
    if (erddru.KER == 2)
        r = aushub.KATYP == 2 ? 1 : 0;
    if (rech.JSEW == 0 || rech.JSAU == 0) {
        if (grube.KW == 2 && r == 0) {
            Edeb15(rech.DELE, IERR);
            if (IERR != 0)
                return;
        } else {
            rech.DELE = 0.0f;
        }
    }
    if (rech.JSEW == 0 && erddru.KWI != 2) {
        Bodini(2, IERR);
        if (IERR != 0) {
            IERR = 1;
            return;
        }
    }
    if (rech.JSEW == 0 || rech.JSAU == 0) {
        const float zx = aushub.ZAUS(2) - berme.DH(2);
        if (erddru.KVEW == 0) {
            Ewikl(2, IERR);
            if (IERR != 0) {
                IERR = 1;
                return;
            }
            resistance_resultant(zx, rech.EPH, IERR);
            if (IERR == 0 && grube.KW == 2) {
                Eweiss(2, IERR); // the single piles of a soldier-pile wall
                if (IERR != 0)
                    return;
                if (erddru.KVED == 3)
                    resistance_over_given_pressure(zx, IERR);
                else
                    resistance_resultant(zx, rech.EWID, IERR);
            }
        } else {
            erddru.NWI(2) = erddru.NWVOR;
            for (int i = 1; i <= erddru.NWVOR; ++i) {
                erddru.EWI(i, 2) = erddru.EWVOR(i) / aushub.ETA;
                erddru.ZWI(i, 2) = erddru.ZWVOR(i);
            }
            resistance_resultant(zx, rech.EWID, IERR);
            rech.EPH = rech.EWID;
        }
        if (IERR != 0) {
            if (rech.KFF != 4) {
                IERR = 1;
                return;
            }
            rech.ZSPW = (aushub.ZF + zx) / 2.0f;
            IERR = 0;
        }
    }
    rech.JSED = rech.JSWA = rech.JSAU = 1;
    if (wasser.ISTR != 0) {
        Stroem(IERR);
        rech.JSWA = 0;
    }
}

} // namespace tovu
