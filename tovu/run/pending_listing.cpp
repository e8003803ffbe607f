// Stand-ins of the listing routines until they land in tovu/listing. The prints write nothing; the
// set-up part of Ausein turns the general input into the engine blocks, so that the stages can be
// computed meanwhile (no echo, no profile look-up: the section values of the input file hold).
#include "tovu/run/pending_listing.h"

#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/boden.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/nachwe.h"
#include "incl/quekr.h"
#include "incl/quepr.h"
#include "incl/rech1.h"
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/pressure.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

// Converts the general input in eindat into the engine's global blocks, once before the stages are
// loaded. Ausein runs five steps over walls, earth pressure, soil, layer factors and supports;
// they share no data except through those blocks. The berm of slot 1 is set before the soil step
// reads berme.ZSPEG, so these two must keep their order. Along the way many codes are shifted to
// count from 0, angles are multiplied by konst.RAD and percentages divided by 100. The print
// routines at the end have empty bodies.
void wall_setup() {
    const Eindat &e = eindat;
    grube.KW = static_cast<std::int16_t>(e.EKW - 1);
    grube.KK = static_cast<std::int16_t>(e.EKK - 1);
    grube.KVOR = static_cast<std::int16_t>(e.EKVOR - 1);
    grube.ZOWA = -e.EHOK;
    grube.HNN = e.EHNN;
    grube.KHNN = e.EHNN != 0 ? 1 : 0;
    // Each known type supplies EI, RWI and GG from its own fields of EWR; an unknown type leaves
    // them as they were.
    switch (e.EKW) {
    case 1:
        rech.EI = e.EWR(5) * e.EWR(2) * 1000;
        rech.RWI = e.EWR(5);
        rech.RFI = e.EWR(1);
        rech.GG = e.EWR(4);
        break;
    case 2: {
        const double r = e.EWR(8), a = e.EWR(9);
        // Second moment and area of one full circle of radius r; both are divided by the spacing a
        // further down.
        double I = konst.PI * std::pow(r, 4) / 4, A = konst.PI * r * r;
        // Neighbouring circles overlap when the diameter exceeds the spacing, so the two segments
        // beyond the midlines are taken off. With r = 0.5 and a = 0.8 the area falls from 0.785 to
        // about 0.704, or 0.88 per unit of length.
        if (2 * r > a + 0.001) {
            const double al = std::acos(a / (2 * r));
            A -= r * r * (2 * al - std::sin(2 * al));
            I -= std::pow(r, 4) * (6 * (2 * al - std::sin(2 * al)) - (2 * std::sin(2 * al) - std::sin(4 * al))) / 24;
        }
        // Written back into the input image. The reference e names the same object, so the lines
        // below read these new values.
        eindat.EWR(11) = static_cast<float>(I / a);
        eindat.EWR(12) = static_cast<float>(e.EWR(6) * A / a);
        rech.EI = e.EWR(11) * e.EWR(7) * 1000;
        rech.RWI = e.EWR(11);
        rech.RFI = static_cast<float>(A / a);
        rech.GG = e.EWR(12);
        quekr.RA = e.EWR(8);
        quekr.BLB = e.EWR(10);
        break;
    }
    case 3:
        quepr.ABST = e.EWR(16);
        quepr.BF1 = static_cast<float>(e.EPB1) / 1000;
        quepr.BF2 = static_cast<float>(e.EPB2) / 1000;
        quepr.ZF2 = e.EWR(17);
        rech.EI = e.EWR(13) * e.EWR(18) * 1000;
        rech.RWI = e.EWR(18);
        rech.GG = e.EWR(19);
        break;
    case 4:
        rech.RWI = e.EWR(22);
        rech.EI = e.EWR(22) * e.EWR(20) * 1000;
        rech.GG = e.EWR(23);
        break;
    default:
        break;
    }
}

void earth_pressure_setup() {
    const Eindat &e = eindat;
    erddru.KART = static_cast<std::int16_t>(e.EKEP(1) - 1);
    erddru.KE = static_cast<std::int16_t>(e.EKEP(2));
    erddru.KMIN = e.EKEP(3) == 1 ? 1 : 0;
    grube.KB = static_cast<std::int16_t>(e.EKEP(4) - 1);
    // Reads KMIN, which has to be set before it.
    erddru.KEN = e.EKEP(5) == 2 && erddru.KMIN == 0 ? 1 : 0;
    erddru.KUML = static_cast<std::int16_t>(e.EKEP(6) - 1);
    erddru.KER = static_cast<std::int16_t>(e.EKEP(7) > 1 ? e.EKEP(7) - 1 : 0);
    erddru.KWI = static_cast<std::int16_t>(e.EKEP(8) - 1);
    erddru.KEWR = static_cast<std::int16_t>(e.EKEP(9) - 1);
    if (erddru.KEWR == 2)
        erddru.FEWR = e.EREP(2);
    // KE = 3 forces the full share; otherwise an input of 50 gives 0.5.
    erddru.PROZ = erddru.KE == 3 ? 1.0f : e.EREP(1) / 100;
    // The fifth value counts for code 1 alone; code 2 builds the berm with 0 in its place, and
    // other codes build none.
    const float surface = e.EKEP(10) == 1 ? e.EREP(5) : 0.0f;
    if (e.EKEP(10) == 1 || e.EKEP(10) == 2)
        Inberm(1, 'J', e.EREP(3), e.EREP(4), surface);
}

void soil_setup() {
    const Eindat &e = eindat;
    for (std::int16_t s = 1; s <= 2; ++s) {
        const int n = std::min(e.ENSCH(s), MAX_LAYERS);
        float top = berme.ZSPEG;
        for (int j = 1; j <= n; ++j) {
            auto p = [&](int k) { return e.ESCH(k)(j, s); };
            boden.GA(j, s) = p(5);
            boden.GAW(j, s) = p(6);
            boden.CA(j, s) = p(4);
            boden.CP(j, s) = p(9);
            boden.DUR(j, s) = p(7) > 0 ? p(7) / 1000 : konst.RNULL;
            boden.KAW(j, s) = static_cast<std::int16_t>(e.ESKAW(j, s) - 1);
            // The last layer is stretched to depth 99 whatever its input says: layers of 3 and 5
            // from a top of 0 leave 91. It needs top before this layer is added to it.
            boden.DZ(j, s) = j == n ? 99.0f - top : p(1);
            boden.PHI(j, s) = p(2) * konst.RAD;
            boden.DELA(j, s) = p(3) * konst.RAD;
            boden.DELP(j, s) = boden.DELPA(j, s) = p(8) * konst.RAD;
            top += p(1);
        }
        boden.IANZS(s) = static_cast<std::int16_t>(n);
        // Runs once, between storing the layers of side 1 and its Bodini call.
        if (s == 1)
            Zulbet(1);
        std::int16_t ierr = 0;
        Bodini(s, ierr);
    }
    // Cleared first, so without the switch no bedding from the general input remains. The stage
    // loader fills column 2 with the same factor of 1000.
    bettun.NBETTI(1) = 0;
    if (e.EBKS(1) == 1) {
        const int n = std::min<int>(e.ENBK(1), BED_INPUT_POINTS - 1);
        for (int i = 1; i <= n; ++i) {
            bettun.ZBETTI(i, 1) = e.EBKZ(i, 1);
            bettun.BETTI(i, 1) = e.EBKM(i, 1) * 1000;
        }
        bettun.NBETTI(1) = static_cast<std::int16_t>(n);
    }
    rech.JSED = rech.JSWA = rech.JSAU = rech.JSEW = 0;
}

// The soil surcharges and wall loads reach the engine per stage (the stage loader); here only the
// layer factors of a consolidating top layer.
void load_setup() {
    const Eindat &e = eindat;
    boden.IANZTK = static_cast<std::int16_t>(e.ENTK);
    boden.IASCH = e.ETKSW == 1 ? 1 : 0;
    for (int j = 1; j <= MAX_LAYERS; ++j) {
        // Factor 1 is neutral and holds for layers no row names.
        boden.TKFAKE(j) = 1;
        for (int g = 1; g <= 4; ++g)
            boden.TKFAKL(j, g) = 1;
    }
    for (int r = 1; r <= std::min(e.ENTK, kMaxFactorRows); ++r) {
        const int j = e.ETKI(r);
        if (j < 1 || j > MAX_LAYERS)
            continue;
        // An entry of 80 becomes 0.8; an empty or negative one keeps what is there. Column 1
        // belongs to TKFAKE, so group g sits in column g + 1.
        if (e.ETKF(r, 1) > 0)
            boden.TKFAKE(j) = e.ETKF(r, 1) / 100;
        for (int g = 1; g <= 4; ++g)
            if (e.ETKF(r, g + 1) > 0)
                boden.TKFAKL(j, g) = e.ETKF(r, g + 1) / 100;
    }
}

void support_setup() {
    const Eindat &e = eindat;
    grube.IAL = static_cast<std::int16_t>(std::min(e.ENAL, kMaxSupports));
    for (int i = 1; i <= grube.IAL; ++i) {
        grube.ZAL(i) = e.EALZ(i);
        grube.VAL(i) = e.EALN(i) / 100;
        // Has to precede the cosines below.
        grube.WAL(i) = e.EALS(i) * konst.RAD;
        const float x = e.EALW(i) == 0 ? 0.0f : e.EALX(i);
        // The cosine enters twice: at 30 degrees three quarters of EALW remain.
        grube.CAL(i) = e.EALW(i) * std::cos(grube.WAL(i)) * std::cos(grube.WAL(i));
        grube.PVAL(i) = x * std::cos(grube.WAL(i));
        float v = e.EALV(i), d = e.EALD(i);
        grube.KAL(i) = 0;
        // Kind 2 acts without inclination and without the two force values, whatever the input
        // holds.
        if (e.EALK(i) == 2) {
            grube.KAL(i) = 1;
            grube.WAL(i) = 0;
            v = d = 0;
        }
        grube.SALMIN(i) = v;
        nachwe.algz(i) = v;
        grube.DALZ(i) = d;
        grube.FAL(i) = e.EALF(i);
    }
}

} // namespace

// The argument has no name because both modes do the same here.
void Ausein(std::int32_t) {
    wall_setup();
    earth_pressure_setup();
    soil_setup();
    load_setup();
    support_setup();
}

void Dru70(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void Dr80(std::int16_t) {}
void Dr100(std::int16_t) {}

} // namespace tovu
