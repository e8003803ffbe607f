// The derived set-up of the excavation engine from the general part of the input image, with the
// input echo printed between its steps.
#include "tovu/listing/echo.h"

#include "incl/aushub.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/boden.h"
#include "incl/bodnam.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/lagrup.h"
#include "incl/lasten.h"
#include "incl/nachwe.h"
#include "incl/quekr.h"
#include "incl/quepr.h"
#include "incl/quere.h"
#include "incl/quesp.h"
#include "incl/rech1.h"
#include "incl/spund.h"
#include "korlib5w/windows.h"
#include "tovu/design/sheetpile.h"
#include "tovu/design/steel.h"
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/pressure.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace tovu {

namespace {

// Fills the engine's shared blocks from the input image, in a fixed order: wall head and section,
// earth-pressure switches, soil, loads, design values and supports. Later steps read what earlier
// ones stored, for example the soil step needs the pressure switches and the concrete strength
// needs the wall section, so the order must stay. In echo mode the matching part of the input echo
// is printed right after its step. Many input switches are kept plus 1 and are lowered here. Some
// steps also write derived values back into the input image.
constexpr float kTol = 0.001f;

float rad(float degrees) {
    return degrees * konst.RAD;
}

// The design strength of concrete from its class [MN/m²]: 0.7 of the class up to B 25, then the
// factor falls linearly between the table points B 35 (23), B 45 (27) and B 55 (30). A class above
// B 55 keeps the value of B 55, the lowest the rule reaches.
float design_concrete_strength(float b) {
    // Between the table points the factor is interpolated: B 30 gives 30 * (0.7 - 0.02) = 20.4.
    // The points have branches of their own because the line does not hit them exactly, for
    // example 35 * 0.66 = 23.1 instead of 23.
    if (b <= 25 + kTol)
        return 0.7f * b;
    if (b < 35 - kTol)
        return b * (0.7f - 0.04f * (b - 25) / 10);
    if (b <= 35 + kTol)
        return 23;
    if (b < 45 - kTol)
        return b * (0.66f - 0.06f * (b - 35) / 10);
    if (b <= 45 + kTol)
        return 27;
    if (b < 55 - kTol)
        return b * (0.6f - 0.05f * (b - 45) / 10);
    return 30;
}

void wall_head() {
    grube.KW = static_cast<std::int16_t>(eindat.EKW - 1);
    grube.KK = static_cast<std::int16_t>(eindat.EKK - 1);
    grube.KVOR = static_cast<std::int16_t>(eindat.EKVOR - 1);
    // The sign turns around between the input and the engine.
    grube.ZOWA = -eindat.EHOK;
    grube.HNN = eindat.EHNN;
    // The flag says whether a value was entered, so an entered 0 counts as none.
    grube.KHNN = eindat.EHNN != 0 ? 1 : 0;
}

void rectangular_wall() {
    auto &w = eindat.EWR;
    bempar.BETAWN = eindat.EBKL(1);
    bempar.IBTYP = 1;
    bempar.IQTYP = 2;
    // The factor 1000 brings the stiffness to the engine's force unit; the other wall kinds use it
    // in the same way.
    rech.EI = w(5) * w(2) * 1000;
    rech.RWI = w(5);
    rech.RFI = w(1);
    rech.GG = w(4);
    quere.DW(1) = w(1);
}

// Bored piles of radius r at spacing a; piles that cut into each other lose the two circular
// segments beyond the chords at a/2 from the centre.
void bored_piles() {
    auto &w = eindat.EWR;
    const float r = w(8), a = w(9), pi = konst.PI;
    float inertia = pi * std::pow(r, 4) / 4, area = pi * r * r;
    // Only overlapping piles are cut; at 2r = a they just touch and the full circle counts.
    if (2 * r > a + kTol) {
        // alpha is half the angle that a chord spans at the centre. For r = 0.5 and a = 0.8 it is
        // acos(0.8) = 0.6435, the two segments take 0.0818 from the area of 0.7854, and 0.7036 /
        // 0.8 = 0.88 per metre of wall remains.
        const float alpha = std::acos(a / (2 * r));
        const float s2 = std::sin(2 * alpha), s4 = std::sin(4 * alpha);
        area -= r * r * (2 * alpha - s2);
        // The segments' moment of inertia about the axis through the pile centres along the wall.
        // In the example it takes 0.0015 from 0.0491.
        inertia -= std::pow(r, 4) * (6 * (2 * alpha - s2) - (2 * s2 - s4)) / 24;
    }
    // Inertia and weight per metre of wall go back into the input image and are read again from
    // there below.
    w(11) = inertia / a;
    w(12) = w(6) * area / a;
    bempar.BETAWN = eindat.EBKL(2);
    bempar.IBTYP = 1;
    bempar.IQTYP = 1;
    rech.EI = w(11) * w(7) * 1000;
    rech.RWI = w(11);
    rech.RFI = area / a;
    rech.GG = w(12);
    quekr.RA = r;
    quekr.BLB = w(10);
}

void soldier_piles() {
    auto &w = eindat.EWR;
    quepr.PTYP(1) = eindat.EPSER;
    quepr.Z1(1) = w(15);
    quepr.ALPHA(1) = 0;
    // Kind 6 is a pair of equal profiles, the second turned by 180 degrees. They sit half of w(15)
    // to either side of the middle; the divisor 2000 halves and scales at once, so 300 gives -0.15
    // and 0.15.
    if (eindat.EPKIND == 6) {
        quepr.IPA = 2;
        quepr.PTYP(2) = eindat.EPSER;
        quepr.Z1(2) = w(15);
        quepr.ALPHA(2) = 180;
        quepr.ISV = 2;
        quepr.YBP(1) = -w(15) / 2000;
        quepr.YBP(2) = w(15) / 2000;
        quepr.TV(1) = quepr.TV(2) = 0.001f;
    } else {
        quepr.IPA = 1;
    }
    std::int16_t code = 0;
    // The profile data above must be in place before this call. An error code is reported, and the
    // set-up then goes on.
    Quwsre(code);
    if (code != 0)
        kor::Winerr(220, 220);
    bempar.ISTG = eindat.EBKL(3);
    bempar.IBTYP = 2;
    bempar.IQTYP = 4;
    quepr.ABST = w(16);
    quepr.BF1 = static_cast<float>(eindat.EPB1) / 1000;
    quepr.BF2 = static_cast<float>(eindat.EPB2) / 1000;
    quepr.ZF2 = w(17);
    rech.EI = w(13) * w(18) * 1000;
    rech.RWI = w(18);
    // A spacing of 0 would divide by zero, so the area per metre becomes 0.
    rech.RFI = quepr.ABST != 0 ? quepr.AG / quepr.ABST : 0;
    rech.GG = w(19);
}

// The design locations of a sheet-pile wall with a section table: a head location when the table
// starts below the wall head, one per row, and a closing one at depth 99 when the table ends above.
void sheet_pile_locations() {
    const int n = eindat.ENSP;
    auto &t = eindat.ESPT;
    int loc = 0;
    // Each location is stored with the depth down to which it reaches and the number of its
    // section. Number n + 1, behind the table rows, is the wall's base profile.
    auto add = [&](float depth, int section) {
        ++loc;
        bemort.BZ1(loc) = depth;
        bemort.IBQ(loc) = static_cast<std::int16_t>(section);
    };
    // Example with the wall head at 0 and rows from 2 to 6 and from 6 to 10: the locations end at
    // 2, 6, 10 and 99 with the sections 3, 1, 2 and 3, which makes four.
    if (t(1, 1) > eindat.EHOK + kTol)
        add(t(1, 1), n + 1);
    for (int i = 1; i <= n; ++i) {
        quesp.FRASP(i) = t(i, 2);
        quesp.FRISP(i) = t(i, 3);
        quesp.FREO(i) = t(i, 4) / 100;
        quesp.FREU(i) = t(i, 5) / 100;
        quesp.ZFRSP(1, i) = t(i, 1);
        quesp.ZFRSP(2, i) = t(i, 6);
        add(t(i, 6), i);
    }
    if (t(n, 6) < konst.R99 - kTol)
        add(konst.R99, n + 1);
    bemort.IBER = static_cast<std::int16_t>(loc);
}

void sheet_piles() {
    auto &w = eindat.EWR;
    std::int16_t flag = 0;
    Getspb(static_cast<std::int16_t>(eindat.ESPN1), static_cast<std::int16_t>(eindat.ESPN2),
           static_cast<std::int16_t>(eindat.ESPOPT(1)), eindat.ESPPRO(1), flag);
    // The lookup gets copies, so the names in the input image stay as they were entered.
    plat::Text<4> cls = eindat.ESPC1.view();
    plat::Text<5> grp = eindat.ESPC2.view();
    plat::Arr<plat::Text<4>, 5> des = eindat.ESPPRO;
    std::int16_t nk = 0, ng = 0, nb = 0, status = 0, err = 0;
    plat::Arr<std::int16_t, 10> ik{}, ig{};
    plat::Arr<std::int16_t, 150> ip{};
    Chkpro(cls, grp, des, nk, ng, nb, ik, ig, ip, 2, status, err);
    float area = rech.RFI * 10000; // a profile the table does not give keeps the input's values
    // Values are taken over only when the lookup succeeded and found a profile, and then from the
    // first one found.
    if (status == 0 && err == 0 && nb > 0) {
        w(22) = spund.RQ(ip(1), 11) / 1e8f;
        w(23) = spund.RQ(ip(1), 5) / 100;
        area = spund.RQ(ip(1), 6);
    }
    bempar.ISTG = eindat.EBKL(4);
    bempar.IBTYP = 2;
    bempar.IQTYP = 3;
    bempar.ESTAHL = w(20);
    // The inertia has to be stored first, since the stiffness in the next line is computed from
    // it.
    rech.RWI = w(22);
    rech.EI = rech.RWI * w(20) * 1000;
    rech.RFI = area / 10000;
    rech.GG = w(23);

    quesp.IZFR = static_cast<std::int16_t>(eindat.ENSP);
    // KFPRO is 0 without a section table, 2 when the table covers the wall from its head to depth
    // 99 without a gap, and 1 when some part is left to the base profile. With the head at 0, rows
    // 0 to 5 and 5 to 99 give 2, but rows 0 to 5 and 6 to 99 give 1.
    quesp.KFPRO = 0;
    if (eindat.ENSP > 0) {
        auto &t = eindat.ESPT;
        const int n = eindat.ENSP;
        quesp.KFPRO = 2;
        for (int i = 2; i <= n; ++i)
            if (t(i, 1) > t(i - 1, 6) + kTol)
                quesp.KFPRO = 1;
        if (t(1, 1) > eindat.EHOK + kTol || t(n, 6) < konst.R99 - kTol)
            quesp.KFPRO = 1;
    }
    // The base profile is needed only where the table does not cover the whole wall.
    if (quesp.KFPRO < 2) {
        quesp.CPR1 = eindat.ESPC1.view();
        quesp.CPR2 = eindat.ESPC2.view();
        quesp.CPR3 = eindat.ESPPRO;
    }
    if (quesp.KFPRO == 0) {
        // one design location for the whole wall: it reaches down to depth 99 like the closing
        // location of a section table, else the design would see the wall head alone
        bemort.IBER = 1;
        // With no table rows the base profile's number n + 1 is 1.
        bemort.IBQ(1) = 1;
        bemort.BZ1(1) = konst.R99;
    } else {
        sheet_pile_locations();
    }
}

void wall_section() {
    switch (eindat.EKW) {
    case 1:
        rectangular_wall();
        break;
    case 2:
        bored_piles();
        break;
    case 3:
        soldier_piles();
        break;
    case 4:
        sheet_piles();
        break;
    default:
        break;
    }
}

// Switches of the earth-pressure method (the input keeps them plus 1) and the ground surface.
void earth_pressure_options() {
    auto &k = eindat.EKEP;
    erddru.KART = static_cast<std::int16_t>(k(1) - 1);
    // KE is taken over as entered, unlike most of its neighbours, which are lowered by 1.
    erddru.KE = static_cast<std::int16_t>(k(2));
    erddru.KMIN = k(3) == 1 ? 1 : 0;
    grube.KB = static_cast<std::int16_t>(k(4) - 1);
    // This needs KMIN from above: with the minimum pressure switched on, KEN stays 0 whatever the
    // input says.
    erddru.KEN = (k(5) == 2 && erddru.KMIN == 0) ? 1 : 0;
    erddru.KUML = static_cast<std::int16_t>(k(6) - 1);
    // Both 0 and 1 in the input mean 0 here, so the value cannot become negative.
    erddru.KER = static_cast<std::int16_t>(k(7) > 1 ? k(7) - 1 : 0);
    erddru.KWI = static_cast<std::int16_t>(k(8) - 1);
    erddru.KEWR = static_cast<std::int16_t>(k(9) - 1);
    erddru.FEWR = erddru.KEWR == 1 ? eindat.EREP(2) : 0;
    // The share is entered in percent; with KE = 3 it is the full 1, whatever was entered.
    erddru.PROZ = erddru.KE == 3 ? 1.0f : eindat.EREP(1) / 100;
    // The fifth value counts only for choice 1. Choice 2 passes 0, and other choices do not call
    // the routine at all.
    const float surface = k(10) == 1 ? eindat.EREP(5) : 0;
    if (k(10) == 1 || k(10) == 2)
        Inberm(1, 'J', eindat.EREP(3), eindat.EREP(4), surface);
}

// The layers of one side; the last one reaches depth 99 from the top of the side's table.
void soil_layers(int s) {
    // The count is capped at the table size, and the capped value is what the later steps find in
    // IANZS.
    const int n = std::min(eindat.ENSCH(s), MAX_LAYERS);
    auto prop = [s](esch::Property p, int j) { return eindat.ESCH(p)(j, s); };
    for (int j = 1; j <= n; ++j) {
        bodnam.SCHICH(j, s) = eindat.ESNAM(j, s).sub(1, 4);
        boden.GA(j, s) = prop(esch::unit_weight, j);
        boden.GAW(j, s) = prop(esch::buoyant_unit_weight, j);
        boden.CA(j, s) = prop(esch::cohesion, j);
        boden.CP(j, s) = prop(esch::passive_cohesion, j);
        boden.DUR(j, s) = prop(esch::permeability, j) > 0 ? prop(esch::permeability, j) / 1000 : konst.RNULL;
        boden.KAW(j, s) = static_cast<std::int16_t>(eindat.ESKAW(j, s) - 1);
        boden.DZ(j, s) = prop(esch::thickness, j);
        boden.PHI(j, s) = rad(prop(esch::friction_angle, j));
        boden.DELA(j, s) = rad(prop(esch::active_wall_friction, j));
        boden.DELP(j, s) = rad(prop(esch::passive_wall_friction, j));
        boden.DELPA(j, s) = boden.DELP(j, s);
    }
    boden.IANZS(s) = static_cast<std::int16_t>(n);
    if (n > 0) {
        // The entered thickness of the last layer is replaced. With the top at 0 and layers of 3
        // and 4 above it, the last one gets 99 - 7 = 92. Without layers there is nothing to
        // extend.
        float top = layer_table_top(s);
        for (int j = 1; j < n; ++j)
            top += boden.DZ(j, s);
        boden.DZ(n, s) = konst.R99 - top;
    }
}

// The coefficient of the minimum earth pressure where a layer gives none: the one the echo names.
constexpr float kMinimumPressureCoefficient = 0.2f;

// The coefficient of the minimum earth pressure of layer J of side S, from the options and the
// layer's own value.
float minimum_pressure_coefficient(int j, int s) {
    const float given = eindat.ESCH(esch::minimum_pressure_coefficient)(j, s);
    // KEN switches the minimum pressure off and wins over a layer's own value; a value of 0 or
    // less counts as not given.
    return erddru.KEN == 1 ? 0 : given > 0 ? given : kMinimumPressureCoefficient;
}

// Coefficients given in the input replace the computed ones layer by layer.
void given_coefficients(int s) {
    auto prop = [s](esch::Property p, int j) { return eindat.ESCH(p)(j, s); };
    for (int j = 1; j <= boden.IANZS(s); ++j) {
        if (erddru.KMIN == 1)
            erddru.WAM(j, s) = minimum_pressure_coefficient(j, s);
        if (erddru.KART == 2) {
            // KE picks which of the three entered active coefficients applies; values other than 1
            // and 2 take the third.
            const esch::Property p = erddru.KE == 1   ? esch::given_active_coefficient_1
                                     : erddru.KE == 2 ? esch::given_active_coefficient_2
                                                      : esch::given_active_coefficient_3;
            const float c = prop(p, j);
            // WAB keeps its ratio to the computed coefficient, so it must be scaled before WA is
            // overwritten: WA = 0.30, WAB = 0.24 and a given 0.40 make WAB 0.32. A computed 0 has
            // no ratio, and WAB then stays.
            if (erddru.WA(j, s) != 0) {
                erddru.WAB(j, s) = erddru.WAB(j, s) * c / erddru.WA(j, s);
                if (erddru.KE == 2)
                    erddru.WA0(j, s) = erddru.WA0(j, s) * c / erddru.WA(j, s);
            }
            erddru.WA(j, s) = c;
            // With KE = 3 the given value also becomes WA0 directly; with KE = 2 WA0 was scaled
            // above.
            if (erddru.KE == 3)
                erddru.WA0(j, s) = c;
            erddru.WAC(j, s) = erddru.WA(j, s);
        }
        if (erddru.KWI == 2) {
            const float c = prop(esch::given_passive_coefficient, j);
            // The passive side follows the same pattern: scale WPB by the old WP, then replace WP.
            if (erddru.WP(j, s) != 0)
                erddru.WPB(j, s) = erddru.WPB(j, s) * c / erddru.WP(j, s);
            erddru.WP(j, s) = c;
            erddru.WPC(j, s) = erddru.WP(j, s);
        }
    }
}

void given_diagram(int s) {
    plat::Arr2<float, 20, 2> dz{}, top{}, bottom{};
    for (int j = 1; j <= boden.IANZS(s); ++j) {
        // The thicknesses come from the input and not from boden.DZ, whose last layer already
        // reaches down to depth 99.
        dz(j, s) = eindat.ESCH(esch::thickness)(j, s);
        top(j, s) = eindat.ESCH(esch::given_diagram_top)(j, s);
        bottom(j, s) = eindat.ESCH(esch::given_diagram_bottom)(j, s);
    }
    Erdvor(berme.DH(1), dz, top, bottom, boden.IANZS(s), static_cast<std::int16_t>(s));
}

void subgrade_table(int s) {
    // Only side 1 can have a table; otherwise the count of 0 says that there is none.
    if (s != 1 || eindat.EBKS(1) != 1) {
        bettun.NBETTI(s) = 0;
        return;
    }
    const int n = std::min(eindat.ENBK(1), BED_INPUT_POINTS);
    for (int i = 1; i <= n; ++i) {
        bettun.BETTI(i, 1) = eindat.EBKM(i, 1) * 1000;
        bettun.ZBETTI(i, 1) = eindat.EBKZ(i, 1);
    }
    int count = n;
    // The table's depths are compared with depth 99 less ZAUS(2), which must be set by then. With
    // ZAUS(2) = 6 the lower end is 93, and a table that ends at 10 gets one more point at 93 with
    // its last value. A full table has no room for that point and stays as it is.
    const float bottom = konst.R99 - aushub.ZAUS(2);
    if (n > 0 && n < BED_INPUT_POINTS && bettun.ZBETTI(n, 1) < bottom - kTol) {
        ++count;
        bettun.ZBETTI(count, 1) = bottom;
        bettun.BETTI(count, 1) = bettun.BETTI(n, 1);
    }
    bettun.NBETTI(1) = static_cast<std::int16_t>(count);
}

void soil() {
    for (int s = 1; s <= 2; ++s) {
        soil_layers(s);
        if (s == 1)
            Zulbet(1);
        std::int16_t ierr = 0;
        // The given coefficients and the given diagram must come after this call, because they
        // scale or replace what the computation has left for the side.
        Bodini(static_cast<std::int16_t>(s), ierr);
        if (erddru.KWI > 1 || erddru.KMIN == 1 || erddru.KART > 1)
            given_coefficients(s);
        if (erddru.KART == 3)
            given_diagram(s);
        subgrade_table(s);
    }
}

// The soil surcharges of the input, as the stage loader takes the stage's surcharges.
void surcharges() {
    const int n = std::min(eindat.ENLA, kMaxSurcharges);
    // This clears the load groups and also LWWA, which the wall loads set. The surcharges must
    // therefore be handled before the wall loads.
    lagrup = {};
    for (int k = 1; k <= n; ++k) {
        const int kind = eindat.ELAART(k), width = eindat.ELAKB(k);
        lasten.LART(k) = static_cast<std::int16_t>(kind);
        lasten.ZKLA(k) = eindat.ELAZ(k);
        lasten.XALA(k) = eindat.ELAXA(k);
        // Kinds 6 and 7 have no extent, so the end is set equal to the start.
        lasten.XELA(k) = kind == 6 || kind == 7 ? eindat.ELAXA(k) : eindat.ELAXE(k);
        lasten.QLA(k) = eindat.ELAQ(k);
        lasten.ZP(k) = width == 3 ? 0.5f : 0;
        // Widths 1 to 4 become 0, 1, 1 and 2. Widths 2 and 3 share a code and differ only by ZP,
        // which is 0.5 for width 3. Kinds below 2 get -1.
        lasten.KBLA(k) = static_cast<std::int16_t>(kind < 2 ? 0 : (width > 2 ? width - 1 : width) - 1);
        lasten.LTYP(k) = static_cast<std::int16_t>(eindat.ELATYP(k));
        lasten.LAGR(k) = static_cast<std::int16_t>(eindat.ELAGR(k));
        if (eindat.ELAGR(k) > 0 && eindat.ELAGR(k) <= 4) {
            lagrup.ILAG(eindat.ELAGR(k)) = 1;
            // IANZG is the highest group in use and not the number of groups: loads in groups 1
            // and 3 give 3.
            lagrup.IANZG = std::max<std::int16_t>(lagrup.IANZG, static_cast<std::int16_t>(eindat.ELAGR(k)));
        }
        lasten.YBL(k) = kind == 3 || kind == 4 ? lasten.XELA(k) - lasten.XALA(k) : 1;
    }
    for (int g = 1; g <= 4; ++g)
        lasten.LGULG(g) = static_cast<std::int16_t>(eindat.EGULG(g) > 0 ? eindat.EGULG(g) - 1 : 0);
    lasten.IANZL = lasten.IANZLE = static_cast<std::int16_t>(n);
    lasten.IANZLS(1) = lasten.IANZLS(2) = 0;
}

// The loads on the wall, ordered by their start depth.
void wall_loads() {
    const int n = std::min(eindat.ENLW, kMaxWallLoads);
    struct WallLoad {
        std::int16_t art, typ;
        float force, za, ze, ha, he;
    };
    std::vector<WallLoad> loads;
    for (int k = 1; k <= n; ++k) {
        WallLoad l{.art = static_cast<std::int16_t>(eindat.ELWART(k) - 1),
                   .typ = static_cast<std::int16_t>(eindat.ELWTYP(k)),
                   .force = 0,
                   .za = eindat.ELWZA(k),
                   .ze = eindat.ELWZE(k),
                   .ha = 0,
                   .he = 0};
        // Kinds above 0 act at one depth: they carry a force and end where they start. Kind 0 is
        // spread over a depth range and has a value at each end instead. Kind 3 takes its force
        // with the opposite sign.
        if (l.art > 0) {
            l.force = l.art == 3 ? -eindat.ELWQ(k) : eindat.ELWQ(k);
            l.ze = l.za;
        } else {
            l.ha = eindat.ELWHA(k);
            l.he = eindat.ELWHE(k);
        }
        if (l.typ == 3)
            lagrup.LWWA = 1;
        loads.push_back(l);
    }
    // The sort is stable, so loads that start at the same depth keep their order from the input.
    std::stable_sort(loads.begin(), loads.end(),
                     [](const WallLoad &a, const WallLoad &b) { return a.za < b.za; });
    lasten.IANZLW = static_cast<std::int16_t>(n);
    for (int k = 1; k <= n; ++k) {
        const WallLoad &l = loads[static_cast<std::size_t>(k - 1)];
        lasten.LWART(k) = l.art;
        lasten.LWTYP(k) = l.typ;
        lasten.ELAST(k) = l.force;
        lasten.ZALW(k) = l.za;
        lasten.ZELW(k) = l.ze;
        lasten.HALW(k) = l.ha;
        lasten.HELW(k) = l.he;
    }
}

// Shares of the top-layer weight and of the load groups per layer; 1 unless a row gives a
// positive percentage.
void layer_factors() {
    boden.IANZTK = static_cast<std::int16_t>(eindat.ENTK);
    // The factors are reset for the whole table, so values from an earlier set-up cannot remain in
    // layers without a row.
    for (int i = 1; i <= MAX_LAYERS; ++i) {
        boden.TKFAKE(i) = 1;
        for (int g = 1; g <= 4; ++g)
            boden.TKFAKL(i, g) = 1;
    }
    boden.IASCH = eindat.ETKSW == 1 ? 1 : 0;
    for (int r = 1; r <= std::min(eindat.ENTK, kMaxFactorRows); ++r) {
        const int layer = eindat.ETKI(r);
        // A row without a valid layer number is passed over, as it would write outside the table.
        if (layer < 1 || layer > MAX_LAYERS)
            continue;
        // An entry of 80 gives 0.8, while 0 or less keeps the factor as it is. If two rows name
        // the same layer, the later one wins.
        if (eindat.ETKF(r, 1) > 0)
            boden.TKFAKE(layer) = eindat.ETKF(r, 1) / 100;
        for (int g = 1; g <= 4; ++g)
            if (eindat.ETKF(r, g + 1) > 0)
                boden.TKFAKL(layer, g) = eindat.ETKF(r, g + 1) / 100;
    }
}

std::int16_t norm_switch() {
    // The input's 2 stands for the engine's 0; other values pass unchanged.
    return static_cast<std::int16_t>(eindat.EQNORM == 2 ? 0 : eindat.EQNORM);
}

void steel_grade(std::int16_t grade) {
    // Only the grades 37, 45 and 52 are passed on; other values become 0.
    bempar.ISTG = grade == 37 || grade == 45 || grade == 52 ? grade : 0;
}

// Runs after the wall section and overwrites some of its values: the steel walls get IBTYP anew
// according to the chosen norm, and the concrete walls have ISTG set to 0.
void design_parameters() {
    switch (eindat.EKW) {
    case 1:
        quere.IQ = static_cast<std::int16_t>(std::min(eindat.ENQ, kMaxRectRows));
        for (int i = 1; i <= quere.IQ; ++i) {
            auto &r = eindat.EQREC;
            quere.DW(i) = r(i, 1);
            quere.DBA(i) = r(i, 2);
            quere.DBI(i) = r(i, 3);
            quere.BL(i) = r(i, 4);
            quere.BS(i) = r(i, 5);
            quere.BK(i) = r(i, 6);
            quere.AS1V(i) = r(i, 7);
            quere.AS2V(i) = r(i, 8);
            quere.DUA(i) = static_cast<float>(eindat.EQSYM(i, 2));
            quere.DUI(i) = static_cast<float>(eindat.EQSYM(i, 3));
            // As with the norm, the input's 2 means 0.
            quere.ISYM(i) = static_cast<std::int16_t>(eindat.EQSYM(i, 1) == 2 ? 0 : eindat.EQSYM(i, 1));
            quere.IQNR(i) = static_cast<std::int16_t>(i);
        }
        bempar.INORM = norm_switch();
        bempar.RNU1 = eindat.EQWERT(1);
        bempar.RNU2 = eindat.EQWERT(2);
        bempar.BETAS = eindat.EQWERT(3);
        bempar.IMINB = static_cast<std::int16_t>(eindat.EQMIN - 1);
        bempar.ISTG = 0;
        break;
    case 2:
        bempar.INORM = norm_switch();
        bempar.BETAWN = eindat.EBKL(2);
        bempar.RNU1 = eindat.EQWERT(1);
        bempar.RNU2 = eindat.EQWERT(2);
        bempar.IMINB = static_cast<std::int16_t>(eindat.EQMIN - 1);
        bempar.BETAS = eindat.EQWERT(3);
        bempar.ISTG = 0;
        quekr.RA = eindat.EWR(8);
        quekr.RBWA = eindat.EQKR(1);
        quekr.RBWH = eindat.EQKR(2);
        quekr.ASGB = eindat.EQKR(3);
        // The sign of the entered angle is split off: -60 gives SEKT = 1.047 and ISEKT = 1.
        quekr.SEKT = std::fabs(rad(eindat.EQKR(4)));
        quekr.ISEKT = eindat.EQKR(4) < 0 ? 1 : 0;
        break;
    case 3:
    case 4: {
        if (eindat.EDSNORM == 1) {
            bempar.IBTYP = 3;
            bempar.GAMF = eindat.EGAMF;
            bempar.GAMM = eindat.EGAMM;
            bempar.SIGZ(4) = eindat.EGAM3;
        } else {
            // Without the partial factors both are 1, so a product with them changes nothing.
            bempar.IBTYP = 2;
            bempar.GAMF = bempar.GAMM = 1;
            bempar.SIGZ(4) = konst.RNULL;
        }
        if (eindat.EKW == 3)
            for (int i = 1; i <= 3; ++i)
                bempar.SIGZ(i) = eindat.EQST(i);
        else
            bempar.SIGZ(1) = eindat.EQSP;
        bempar.INORM = norm_switch();
        // The entries of EBKL are numbered like the wall kinds, so EKW itself finds the grade, 3
        // for soldier piles and 4 for sheet piles.
        steel_grade(eindat.EBKL(static_cast<int>(eindat.EKW)));
        if (eindat.EKW == 3) {
            bempar.ILF = static_cast<std::int16_t>(eindat.EQRIS(1));
            bempar.IBTY = static_cast<std::int16_t>(eindat.EQRIS(2));
            quepr.ABST = eindat.EWR(16);
        } else {
            bempar.ILF = static_cast<std::int16_t>(eindat.EQRIS(3));
            bempar.IBTY = bempar.ILF > 3 ? 2 : 0;
        }
        break;
    }
    default:
        break;
    }
    bempar.EPSEM = 0.005f;
    bempar.EPSBM = -0.0035f;
    bempar.EPSBZD = -0.002f;
    bempar.EPSBD = -0.00265f;
    bempar.EPSG = -0.002f;
    // This replaces the modulus that the sheet-pile section stored from the input; the stiffness
    // rech.EI has been computed before and keeps the entered one.
    bempar.ESTAHL = 2.1e8f;
    // For rectangular walls BETAWN comes only from the wall section step, which must have run
    // before.
    bempar.BETAR = design_concrete_strength(bempar.BETAWN);
}

void supports() {
    grube.IAL = static_cast<std::int16_t>(std::min(eindat.ENAL, kMaxSupports));
    for (int i = 1; i <= grube.IAL; ++i) {
        grube.ZAL(i) = eindat.EALZ(i);
        grube.VAL(i) = eindat.EALN(i) / 100;
        grube.WAL(i) = rad(eindat.EALS(i));
        // A support with no stiffness gets no prestress either; the input image itself is changed,
        // so the echo printed afterwards finds the 0.
        if (eindat.EALW(i) == 0)
            eindat.EALX(i) = 0;
        // The stiffness is reduced with the square of the cosine and the force below with the
        // cosine: at 30 degrees 20000 becomes 15000 and 100 becomes 86.6. The angle must already
        // be in radians.
        grube.CAL(i) = eindat.EALW(i) * std::pow(std::cos(grube.WAL(i)), 2.0f);
        grube.PVAL(i) = eindat.EALX(i) * std::cos(grube.WAL(i));
        // Kind 2 drops the angle and the two lengths. CAL and PVAL have used the entered angle by
        // then, while SALMIN and DALZ below pick up the zeros.
        if (eindat.EALK(i) == 2) {
            grube.KAL(i) = 1;
            grube.WAL(i) = 0;
            eindat.EALV(i) = eindat.EALD(i) = 0;
        } else {
            grube.KAL(i) = 0;
        }
        grube.SALMIN(i) = eindat.EALV(i);
        nachwe.algz(i) = grube.SALMIN(i);
        grube.DALZ(i) = eindat.EALD(i);
        grube.FAL(i) = eindat.EALF(i);
    }
}

} // namespace

bool print_switch(int k) {
    return eindat.EDRU(k) == 1;
}
bool drawing_switch(int k) {
    // The drawing switches share the array with the print switches and begin at entry 11.
    return eindat.EDRU(10 + k) == 1;
}
bool surface_load_drawing() {
    return eindat.EDRU(31) == 1;
}
bool wall_load_drawing() {
    return eindat.EDRU(32) == 1;
}
bool short_side2_soil() {
    return eindat.EDRU(33) == 1;
}
std::int32_t detail_switch() {
    return eindat.EDRU(38);
}
bool second_heading() {
    return eindat.EDRU(37) == 1;
}

// True when the default holds in each layer of both sides, also when a layer gives just that value
// or when there are no layers. It reads KEN, so the earth-pressure options must be set before;
// with KEN = 1 a single layer makes it false.
bool minimum_pressure_coefficient_everywhere() {
    for (int s = 1; s <= 2; ++s)
        for (int j = 1; j <= std::min(eindat.ENSCH(s), MAX_LAYERS); ++j)
            if (minimum_pressure_coefficient(j, s) != kMinimumPressureCoefficient)
                return false;
    return true;
}

void Ausein(std::int32_t MODE) {
    const bool echo = MODE == 1;
    wall_head();
    wall_section();
    if (echo)
        Dr20();
    earth_pressure_options();
    if (echo)
        Dr30();
    soil();
    rech.JSED = rech.JSWA = rech.JSAU = rech.JSEW = 0;
    if (echo) {
        Dr40(1);
        Dr40(2);
    }
    lasten.IANZLW = 0;
    surcharges();
    wall_loads();
    layer_factors();
    if (echo && (eindat.ELAALL == 1 || eindat.ELWALL == 1))
        Dr50();
    // The design values are set only when a design is asked for; otherwise those of the wall
    // section stay in place.
    if (eindat.EBEM == 1) {
        design_parameters();
        if (echo)
            Dr90();
    }
    supports();
    if (echo && eindat.EALALL == 1)
        Dr60();
}

} // namespace tovu
