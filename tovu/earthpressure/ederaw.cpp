// Earth-pressure forces on a vertical section through the soil behind the wall, for the deep
// slip-surface check: slope and loads are moved to the section, the pressure is computed and
// integrated there, and every block the computation touches is put back as it was.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/erddr1.h"
#include "incl/lasten.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/earth_state.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/pressure.h"

#include <cmath>

namespace tovu {

namespace {

void section_pressure(float XS, std::int16_t &ierr) {
    // Slope moved to the section.
    if (erddru.KART != 3 && std::fabs(berme.BETAA(1)) > 0.001f) {
        if (berme.X2(1) <= XS) {
            aushub.ZAUS(1) = -berme.DH(1);
            berme.BETA(1) = berme.BETAA(1) = 0.0f;
            berme.X1(1) = berme.X2(1) = berme.DH(1) = 0.0f;
        } else if (berme.X1(1) > XS) {
            berme.X1(1) -= XS;
            berme.X2(1) -= XS;
        } else {
            aushub.ZAUS(1) = -std::tan(berme.BETAA(1)) * (XS - berme.X1(1));
            berme.X1(1) = 0.0f;
            berme.X2(1) -= XS;
            berme.DH(1) += aushub.ZAUS(1);
        }
        berme.ZBMIN(1) = std::fmin(aushub.ZAUS(1), aushub.ZAUS(1) - berme.DH(1));
        berme.ZBMAX(1) = std::fmax(aushub.ZAUS(1), aushub.ZAUS(1) - berme.DH(1));
    }
    // Input loads of side 1 seen from the section.
    for (int j = 1; j <= lasten.IANZLE; ++j) {
        if (lasten.XELA(j) <= XS) {
            lasten.QLA(j) = 0.0f;
            continue;
        }
        lasten.XALA(j) = lasten.XALA(j) <= XS ? 0.0f : lasten.XALA(j) - XS;
        if (lasten.XELA(j) < 999.0f)
            lasten.XELA(j) -= XS;
    }
    if (erddru.KART != 3) {
        remove_generated_loads();
        Zulbet(1);
        active_pressure_of_earth_side(ierr);
        if (ierr != 0)
            return;
    }
    Edwlas(1, 1, ierr);
    if (ierr != 0)
        return;
    erddru.KUML = 0;
    aushub.KC = 0;
    aushub.KEW = 0;
    std::int16_t ires = 0;
    Edumlg(2, ires, ierr);
}

} // namespace

void active_pressure_of_earth_side(std::int16_t &ierr) {
    if (boden.IANZTK != 0 && boden.IASCH == 1) {
        Edkons(1, ierr);
        if (ierr == 0)
            Edwson(5, ierr);
    } else {
        Edruck(1, ierr);
    }
    if (ierr == 0)
        Ustboe(1, ierr);
    if (ierr == 0)
        Edwson(3, ierr);
}

void Ederaw(float XS, float ZU, float &EH, float &EV, std::int16_t &IERR) {
    IERR = 0;
    EH = EV = 0.0f;
    const auto kept = EarthState::now();
    section_pressure(XS, IERR);
    if (IERR == 0) {
        float zr = 0.0f;
        Result(RVec(erddru.ZDU), RVec(erddru.EDU), erddru.NDU, aushub.ZAUS(1), ZU, EH, zr, IERR);
        if (IERR == 7501) {
            EH = 0.0f;
            IERR = 0;
        }
        if (IERR == 0) {
            Resulv(boden.IANZS(1), col(boden.DZ, 1), col(boden.DELA, 1), RVec(erddru.ZDU), RVec(erddru.EDU),
                   erddru.NDU, aushub.ZAUS(1), ZU, berme.ZSPEG, EV, IERR);
        }
        if (IERR != 0)
            Fehler(IERR);
    }
    kept->put_back();
}

} // namespace tovu
