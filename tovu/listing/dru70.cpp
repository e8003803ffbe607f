// The stage's part of the listing: the summary for the main listing and the detailed results of the
// stage for the second pass.
#include "tovu/listing/drawing.h"
#include "tovu/listing/echo.h"
#include "tovu/listing/echo_lines.h"
#include "tovu/listing/stage_print.h"

#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/boden.h"
#include "incl/bodnam.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/erddr1.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/quekr.h"
#include "incl/quepr.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "incl/wasser.h"
#include "korlib5w/graphics.h"
#include "tovu/checks/sischl.h"
#include "tovu/listing/texts.h"

#include <algorithm>
#include <cmath>

namespace tovu {

// Writes one stage into the listing: Dru70 first calls Dr70 for the summary and then adds the
// detailed results as far as the switches ask for them. Lines are put together in the shared
// record kopf.ZEILE by the placing helpers and sent with emit, while keep announces how many lines
// should stay together. The input switches of the stage are read through stage_switch, and forces
// are turned into values per pile by force_factor with the matching unit from force_unit. The
// printers also change shared results: safety_lines may fill in aushub.ETA and
// vertical_equilibrium may set rech.ETAV, so their place in the sequence matters.
bool stage_switch(int k) {
    // The clamp keeps the index inside the ten stages of the switch arrays. Arrays with two
    // switches per stage hold them side by side: stage 3 uses entries 5 and 6.
    const int s = std::clamp<int>(tovucm.IAUS, 1, 10);
    switch (k) {
    case 1:
        return eindat.EDR70(2 * s - 1) == 1;
    case 2:
        return eindat.EDR70(2 * s) == 1;
    case 3:
        // Switches 3 and 5 count as set for any value but 0, whereas the others need exactly 1.
        return eindat.EDR74(2 * s - 1) != 0;
    case 4:
        return eindat.EDR74(2 * s) == 1;
    case 5:
        return eindat.EDR75(2 * s - 1) != 0;
    case 6:
        return eindat.EDR75(2 * s) == 1;
    case 7:
        return eindat.EDR7(s) == 1;
    case 8:
        return eindat.EDR80(2 * s - 1) == 1;
    case 9:
        return eindat.EDR80(2 * s) == 1;
    default:
        return false;
    }
}

// Multiplies a force per metre of wall into a force per pile for KW 1 and 2: 200 kN/m at a spacing
// of 1.5 m gives 300 kN. Other walls keep the value per metre.
float force_factor() {
    switch (grube.KW) {
    case 1:
        return quekr.BLB;
    case 2:
        return quepr.ABST;
    default:
        return 1.0f;
    }
}

// Has to name the same KW values as force_factor, or numbers and units would disagree. Both
// strings are six characters wide, so the unit column keeps its width.
std::string_view force_unit() {
    return grube.KW == 1 || grube.KW == 2 ? "[kN]  " : "[kN/m]";
}

namespace {

void value_line(std::int32_t text, std::size_t at, std::string_view format, float value) {
    text_at(text, 1);
    number_at(at, format, value);
    emit();
}

// Adds the unit but does not convert: the caller must already have multiplied the value by
// force_factor.
void force_line(std::int32_t text, std::size_t text_col, std::size_t at, std::string_view format, float value,
                std::size_t unit_at) {
    text_at(text, text_col);
    number_at(at, format, value);
    literal_at(unit_at, force_unit());
    emit();
}

void foot_lines() {
    const int k = aushub.KF;
    // KF 2 prints a third line, text 855, and so needs one more line kept together.
    keep(k == 2 ? 3 : 2);
    text_at(849, 1);
    const float z = aushub.ZF;
    if (k == 0 || k == 1)
        text_at(850, 17);
    else if (k == 2)
        text_at(851, 17);
    else if (k == 3) {
        // ESPG is a fraction and is printed times 100: 0.75 appears as 75.0.
        number_at(17, "(F5.1)", aushub.ESPG * 100);
        text_at(852, 23);
    } else if (k == 4)
        text_at(292, 17);
    emit();
    // For KF 0 and 3 the second line is text 853 without a number; other values show the depth ZF.
    if (k == 0 || k == 3) {
        text_at(853, 17);
    } else {
        text_at(854, 17);
        number_at(51, "(F6.2)", z); // a blank before a toe of 10 m and more
    }
    emit();
    if (k == 2) {
        text_at(855, 17);
        emit();
    }
    blank_line();
}

// The water level of each side, with its level above the datum; depth 99 is the input's "no
// water" and is said so, not listed as a level.
void water_lines() {
    // With a datum each side can take a second line for its level, hence four lines instead of
    // two.
    keep(grube.KHNN == 1 ? 4 : 2);
    const auto side = [](int s, std::int32_t head, std::size_t head_at, std::int32_t unit,
                         std::int32_t level) {
        const float z = wasser.ZW(s);
        text_at(head, head_at);
        // The margin is half of the last printed digit, so a depth that would print as 99.00 is
        // also taken as no water.
        if (z >= konst.R99 - 0.005f) {
            text_at(kNoWater, 36);
            emit();
            return;
        }
        text_at(unit, 48);
        number_at(36, "(F5.2)", z);
        emit();
        if (grube.KHNN == 1) {
            text_at(level, 36);
            number_at(42, "(F6.2)", grube.HNN - z);
            emit();
        }
    };
    side(1, 856, 1, 857, 858);
    side(2, 859, 21, 860, 861);
    blank_line();
}

void support_table() {
    keep(5);
    text_line(866);
    blank_line();
    if (aushub.IANZA > 0) {
        Clstr(kopf.TKOPF1);
        Clstr(kopf.TKOPF2);
        text_into(kopf.TKOPF1, 867);
        text_into(kopf.TKOPF2, 869);
        if (grube.KHNN == 1) {
            text_into(kopf.TKOPF1, 868, 32);
            text_into(kopf.TKOPF2, 870, 33);
        }
        Tbkopf();
        for (int j = 1; j <= aushub.IANZA; ++j) {
            // INDAH turns the position in the stage's list into the number of the support. A
            // number outside 1 to IAL is passed over before it can index KAL and ZAL.
            const int i = aushub.INDAH(j);
            if (i < 1 || i > grube.IAL)
                continue;
            keep(-1);
            field_at(1, "(6X,I2)", {i});
            text_at(grube.KAL(i) == 0 ? 338 : 339, 17);
            number_at(28, "(F5.2)", grube.ZAL(i));
            level_at(35, "(F6.2)", grube.ZAL(i));
            emit();
        }
    } else if (grube.KK == 0) {
        // An empty list is explained by text 871 just for KK 0; otherwise the heading stands
        // alone.
        keep(2);
        text_line(871);
    }
    blank_line();
}

// INDZV indexes the support arrays without a check here, so the caller has to make sure that it
// lies between 1 and IAL.
void support_to_install() {
    const int i = aushub.INDZV;
    keep(3);
    text_at(872, 1);
    text_at(grube.KAL(i) == 0 ? 873 : 874, 10);
    field_at(19, "(I2)", {i});
    number_at(36, "(F5.2)", grube.ZAL(i));
    if (grube.KHNN == 1) {
        text_at(876, 46);
        level_at(52, "(F6.2)", grube.ZAL(i));
    } else {
        text_at(875, 46);
    }
    emit();
    text_line(grube.KHNN == 1 ? 878 : 877);
    text_line(grube.KHNN == 1 ? 880 : 879);
    blank_line();
}

void safety_lines() {
    // An ETA of 0 stands for not set and is replaced by the value from the stage input. The result
    // stays in aushub, so the ETA printed later by embedment_lines and Dru70 agrees with this one.
    if (aushub.ETA == 0)
        aushub.ETA = eindat.stage.R76(10);
    keep(3);
    text_at(881, 1);
    text_at(aushub.KEW == 0 ? 1272 : 882, 25);
    emit();
    text_at(883, 1);
    text_at(884, 56);
    number_at(63, "(F4.2)", aushub.ETA2);
    emit();
    text_at(885, 1);
    text_at(886, 56);
    number_at(63, "(F4.2)", aushub.ETA);
    emit();
    blank_line();
}

// Prints the kind of redistribution chosen by KC and, for the kinds that have one, a table of
// depths and factors. The early returns leave out the parts that do not apply, from the least
// detailed case on.
void redistribution_lines() {
    keep(5);
    text_line(895);
    blank_line();
    keep(2);
    // The clamp keeps the text number between 896 and 903.
    text_line(896 + std::clamp<int>(aushub.KC, 0, 7));
    blank_line();
    if (aushub.KC == 0)
        return;
    keep(1);
    text_line(aushub.KEL == 0 ? 904 : 905);
    blank_line();
    // With KC 2 and a second depth of practically 0, text 906 takes the place of the table.
    if (aushub.KC == 2 && std::fabs(aushub.ZUM(2)) <= 0.001f) {
        keep(2);
        text_line(906);
        blank_line();
        return;
    }
    if (aushub.KC == 3 || aushub.KC == 5 || aushub.NUM == 0)
        return;
    keep(2);
    text_line(907);
    blank_line();
    table_head(908, 909);
    // KC 7 has four factors but still two depths, so its rows 3 and 4 carry a factor alone.
    const int n = aushub.KC == 7 ? 4 : 2;
    for (int k = 1; k <= n; ++k) {
        keep(-1);
        if (aushub.KC != 7 || k <= 2)
            field_at(1, "(5X,I1,5X,F5.2)", {k, aushub.ZUM(k)});
        if (aushub.KC == 7) {
            // For KC 7 the first factor is held in ZUM(4) and the next three in FUM(1) to FUM(3),
            // so row 3 shows FUM(2). The other kinds have the single factor FUM(1) in row 1.
            const float v = k == 1 ? aushub.ZUM(4) : aushub.FUM(k - 1);
            number_at(29, "(F4.2)", v);
        } else if (k == 1) {
            number_at(29, "(F4.2)", aushub.FUM(1));
        }
        if (k <= 2)
            level_at(19, "(F6.2)", aushub.ZUM(k));
        literal_at(26, "|");
        emit();
    }
    blank_line();
}

// The vertical equilibrium of the wall: forces down and up, the factor reached.
void vertical_equilibrium() {
    // Scales the forces for printing only. The factor ETAV is formed from the unscaled values,
    // since f would cancel out of the ratio.
    const float f = force_factor();
    keep(7);
    text_at(952, 1);
    if (grube.KW == 0 || grube.KW == 3)
        text_at(953, 36);
    emit();
    blank_line();
    if (aushub.KVIT == 1) {
        keep(1);
        text_line(1160);
        blank_line();
        // The table sets the angles DELPA and DELP of each layer side by side, and appears only if
        // KITDEL is above 0.
        if (rech.KITDEL > 0) {
            keep(1);
            text_line(954);
            blank_line();
            table_head(955, 956);
            for (int i = 1; i <= boden.IANZS(2); ++i) {
                keep(-1);
                // The angles are held in radians, as the tangent further down needs them, and are
                // divided by konst.RAD for printing.
                field_at(1, "(I6,6X,A4,1X,2(3X,F7.2))",
                         {i, bodnam.SCHICH(i, 2).view(), boden.DELPA(i, 2) / konst.RAD,
                          boden.DELP(i, 2) / konst.RAD});
                emit();
            }
            blank_line();
        }
    }
    keep(4);
    force_line(957, 1, 31, "(F8.2)", rech.SVL * f, 40);
    force_line(958, 1, 31, "(F8.2)", rech.SVA * f, 40);
    blank_line();
    force_line(959, 1, 31, "(F8.2)", rech.EAV * f, 40);
    // A local copy, so the correction below does not alter rech.EPV.
    float p = rech.EPV;
    // Adds the vertical share of half the force HC: with tan = 0.4, HC = -40 and EPV = -100, p
    // becomes -108. The test of ISC comes before the layer array is read and keeps the index in
    // range.
    if (aushub.KF == 3 && rech.HC < -0.001f && aushub.KVIT >= 0 && grube.KW != 2 && rech.ISC >= 1 &&
        rech.ISC <= MAX_LAYERS)
        p = std::tan(boden.DELP(rech.ISC, 2)) * rech.HC * 0.5f + rech.EPV;
    force_line(960, 8, 31, "(F8.2)", p * f, 40);
    if (aushub.KF == 3) {
        keep(2);
        force_line(961, 8, 31, "(F8.2)", rech.VC * f, 40);
        text_at(962, 8);
        number_at(32, "(F7.2)", rech.DELPC / konst.RAD);
        text_at(963, 40);
        emit();
    }
    blank_line();
    float r = 0;
    // With KEWW 1 the factor ETAV is taken as given and r is the force left over. Otherwise r
    // stays 0 and ETAV is worked out: downward forces of 300 against p = -200 give 1.5. If p is 0
    // there is no division and ETAV keeps its earlier value.
    if (rech.KEWW == 1) {
        r = (p + (rech.VC + (rech.SVA + rech.SVL + rech.EAV) * rech.ETAV)) * f;
    } else if (p != 0) {
        // The factor by which the downward forces would have to grow to balance the upward ones.
        rech.ETAV = (rech.SVA + rech.SVL + rech.VC + rech.EAV) / -p;
    }
    keep(2);
    text_at(964, 1);
    literal_at(29, ":");
    number_at(31, "(F8.2)", r);
    literal_at(40, force_unit());
    emit();
    blank_line();
    text_at(965, 1);
    literal_at(29, ":");
    number_at(31, "(F5.2)", rech.ETAV);
    emit();
    blank_line();
    // A required factor of practically 0 counts as not given, and 1.0 is used.
    const float s = aushub.ETAZV <= konst.RNULLT ? 1.0f : aushub.ETAZV;
    // The margin of half a printed digit avoids a message where both numbers look alike: 0.996
    // prints as 1.00 and passes against 1.0, while 0.99 is reported.
    if (s - 0.005f > rech.ETAV) {
        keep(3);
        text_line(966);
        value_line(967, 29, "(F5.2)", s);
        text_line(968);
        blank_line();
    }
}

// The safety against hydraulic heave where the last sub-step checked it (seepage, no barrier layer
// above the toe); a value at its cap found no column below the water and is left out.
void heave_lines() {
    // The limit is fixed here and does not come from the stage input; it decides on the message
    // and is printed in it.
    constexpr float required = 1.5f;
    if (wasser.IHYDR == 0 || rech.ETAHY < konst.RNULLT || rech.ETAHY >= 99.99f)
        return;
    keep(2);
    text_at(1310, 1);
    number_at(44, "(F5.2)", rech.ETAHY);
    emit();
    if (rech.ETAHY < required) {
        literal_at(1, "*** ");
        text_at(1311, 5);
        number_at(40, "(F5.2)", required);
        emit();
    }
    blank_line();
}

// One width of the soldier piles over the depths it acts on.
void pile_width_line(float width, float from, float to) {
    text_at(939, 1);
    number_at(16, "(F5.2)", width);
    number_at(36, "(F5.2)", from);
    number_at(55, "(F5.2)", to);
    emit();
}

// The soldier piles' own earth resistance: the pile diagram's mobilised and admissible force per pile
// (the diagram is already divided by the partial safety ETA2), the safety that leaves, the pile
// widths over their depths and the passive coefficients of each layer.
void pile_resistance_lines() {
    const float f = force_factor();
    keep(4);
    text_line(936);
    blank_line();
    force_line(937, 1, 29, "(F7.1)", rech.AVORHW * f, 37);
    force_line(938, 1, 29, "(F7.1)", rech.AZULW * f, 37);
    value_line(935, 29, "(F5.2)", aushub.ETA2);
    // AZULW already contains the division by ETA2, so multiplying by it gives the full safety: 300
    // admissible, 200 mobilised and ETA2 = 1.5 give 2.25. The line is left out when nothing is
    // mobilised, which also avoids dividing by 0.
    if (rech.AVORHW != 0)
        value_line(1149, 29, "(F5.2)", rech.AZULW / rech.AVORHW * aushub.ETA2);
    blank_line();

    const float top = aushub.ZAUS(2) - berme.DH(2), foot = aushub.ZF;
    const bool two_widths = std::fabs(quepr.BF2 - quepr.BF1) > 0.001f;
    keep(1);
    // BF1 acts above ZF2 and BF2 below it. With top 5, ZF2 8 and foot 11 the lines are BF1 from 5
    // to 8 and BF2 from 8 to 11. With the foot at 7 there is one line, BF1 from 5 to 7; with the
    // top at 8 or deeper just BF2 is listed.
    if (top + 0.001f > quepr.ZF2)
        pile_width_line(quepr.BF2, top, foot);
    else
        pile_width_line(quepr.BF1, top, two_widths ? std::min(quepr.ZF2, foot) : foot);
    // The second line needs a part of the pile on both sides of ZF2, otherwise it would repeat the
    // first or cover no length.
    if (two_widths && quepr.ZF2 + 0.001f < foot && quepr.ZF2 > top + 0.001f)
        pile_width_line(quepr.BF2, quepr.ZF2, foot);
    blank_line();

    keep(1);
    text_line(940);
    blank_line();
    table_head(941, 942);
    // The limit MAX_LAYERS keeps i inside the layer arrays.
    for (int i = 1; i <= std::min<int>(boden.IANZS(2), MAX_LAYERS); ++i) {
        keep(-1);
        field_at(1, "(I6,6X,A4,1X,2(3X,F7.3))", {i, bodnam.SCHICH(i, 2).view(), rech.RLR(i), rech.RLK(i)});
        emit();
    }
    blank_line();

    // ZAUS(2) + TT - DH(2) is the toe depth that embedment_lines prints. If ZKBR lies within 0.1
    // of it, as 11.0 does for a toe at 11.05, or is R99 and more, the lines on it are left out.
    if (rech.ZKBR >= konst.R99 || std::fabs(aushub.ZAUS(2) - rech.ZKBR + rech.TT - berme.DH(2)) <= 0.1f)
        return;
    const bool levels = grube.KHNN == 1;
    // The level takes up a line of its own, because the text is then sent in two parts.
    keep(levels ? 3 : 2);
    text_line(943);
    text_at(944, 1);
    number_at(10, "(F5.2)", rech.ZKBR);
    if (levels) {
        text_at(945, 16);
        number_at(22, "(F6.2)", grube.HNN - rech.ZKBR);
    }
    text_at(946, levels ? 30 : 16);
    if (levels) // the level leaves no room for the last word on the line
        emit();
    text_at(947, 52);
    emit();
    blank_line();
}

void embedment_lines() {
    const float f = force_factor();
    keep(rech.RTZ > 0 ? 4 : 3);
    value_line(926, 34, "(F5.2)", aushub.ETA2);
    blank_line();
    // only a toe depth the stage gives (its calculation cases 2 and 3 with a depth); a case 2
    // without one computes the toe by Blum
    const StageCase &c = eindat.stage;
    if ((c.R75(1) == 2 || c.R75(1) == 3) && c.R76(2) != 0) {
        for (std::int32_t t = 1300; t <= 1303; ++t)
            text_line(t);
        blank_line();
    }
    // TT includes the extra length RTZ, which is shown separately below: TT = 4.5 and RTZ = 0.7
    // print as 3.80 and 0.70. The toe depth further down uses the whole TT.
    value_line(927, 31, "(F5.2)", rech.TT - rech.RTZ);
    if (rech.RTZ > 0) {
        text_at(928, 1);
        if (grube.KVOR == 0 && aushub.KVIT >= 0 && grube.KW != 2)
            text_at(929, 41);
        if (grube.KVOR == 1)
            literal_at(27, "U");
        number_at(31, "(F5.2)", rech.RTZ);
        emit();
    }
    value_line(930, 31, "(F5.2)", aushub.ZAUS(2) + rech.TT - berme.DH(2));
    blank_line();
    // For KF 2 and 4 the section ends here, so the earth resistance and the lines of the piles are
    // not printed either.
    if (aushub.KF == 2 || aushub.KF == 4)
        return;
    keep(6);
    text_line(931);
    blank_line();
    if (grube.KW == 2) {
        text_line(1266);
        text_line(1267);
        text_line(1268);
        blank_line();
    }
    keep(4);
    text_line(932);
    blank_line();
    force_line(933, 1, 29, "(F7.1)", rech.AAVORH * f, 37);
    force_line(934, 1, 29, "(F7.1)", rech.AAZUL * f, 37);
    // For KW 2 the safety that belongs to these forces is ETA; ETA2 goes with the pile's own
    // resistance in pile_resistance_lines.
    const float e = grube.KW == 2 ? aushub.ETA : aushub.ETA2;
    value_line(935, 29, "(F5.2)", e);
    if (rech.AAVORH != 0)
        value_line(1149, 29, "(F5.2)", rech.AAZUL / rech.AAVORH * e);
    blank_line();
    if (grube.KW == 2)
        pile_resistance_lines();
}

} // namespace

// Writes the stage's summary. Table and drawing are switched independently and share one heading,
// which appears if either is wanted. BERM equal to 1 adds the berm's dimensions, and bit 8 of
// FLAGS2 adds text 894.
void Dr70(std::int16_t BERM, std::int16_t FLAGS2) {
    Clstr(kopf.ZEILE);
    const bool table = stage_switch(1), drawing = stage_switch(2);
    if (table || drawing) {
        kopf.ZEILE = "$AUSI";
        emit();
        blank_line();
        keep(16);
        kopf.ZEILE = "$UEBER";
        emit();
        text_at(843, 1);
        field_at(19, "(I2)", {static_cast<std::int32_t>(aushub.IANZH)});
        text_at(844 + std::clamp<int>(aushub.KATYP, 0, 2), 24);
        emit();
        blank_line();
        blank_line();
    }
    if (table) {
        text_at(847, 1);
        number_at(15, "(F5.2)", aushub.ZAUS(2));
        if (grube.KHNN == 1) {
            text_at(848, 25);
            level_at(31, "(F6.2)", aushub.ZAUS(2));
        }
        emit();
        blank_line();
        foot_lines();
        water_lines();
        if (BERM == 1) {
            keep(4);
            text_line(862);
            blank_line();
            value_line(863, 24, "(F5.2)", berme.X1(2));
            value_line(864, 24, "(F5.2)", berme.X2(2));
            value_line(865, 24, "(F5.2)", berme.DH(2));
            blank_line();
        }
        support_table();
        // This test provides the index range that support_to_install relies on.
        if (aushub.INDZV > 0 && aushub.INDZV <= grube.IAL)
            support_to_install();
        safety_lines();
        // without the detailed results the heave check still shows with the stage
        if (detail_switch() != 1)
            heave_lines();
        Drbete(2);
        if ((FLAGS2 & 8) != 0) {
            keep(2);
            text_line(894);
            blank_line();
        }
        if (erddru.KVED > 0 || erddru.KVEW > 0)
            Dr72(0);
        // the surcharges that acted in the stage: its own, or the general ones of every stage
        if (lasten.IANZLE > 0)
            Drlast(1, 1);
        // The general surcharges are listed only if some loads belong to none of the three groups
        // counted here: with 5 loads in all and groups of 2, 1 and 1, one is left over.
        if (aushub.KWL == 1 && lasten.IANZLS(1) + lasten.IANZLS(2) + lasten.IANZLE < lasten.IANZL)
            Drlast(2, 1);
        redistribution_lines();
        if (aushub.KEAM == 1) {
            keep(2);
            text_line(910);
            text_at(911, 1);
            number_at(64, "(F6.3)", aushub.FEAM);
            emit();
            blank_line();
        }
    }
    if (drawing) {
        plot_block(Pschaa, 3);
    }
}

// Prints the summary, then the detailed results. Full detail needs a detail switch of exactly 1;
// several tables follow their own switches and can appear without it.
void Dru70(std::int16_t BERM, std::int16_t CHECK, std::int16_t FLAGS, std::int16_t FLAGS2) {
    Dr70(BERM, FLAGS2);
    const std::int32_t d = detail_switch();
    Clstr(kopf.ZEILE);
    if (d == 1 || second_heading()) {
        kopf.ZEILE = "$AUSO";
        emit();
        keep(24);
        blank_line();
        blank_line();
        kopf.ZEILE = "$UEBER";
        emit();
        kopf.ZEILE = "ERGEBNISSE AUSHUB";
        text_at(925, 1);
        field_at(19, "(I2)", {static_cast<std::int32_t>(aushub.IANZH)});
        emit();
        blank_line();
        blank_line();
    }
    if (d == 1) {
        if (FLAGS > 0) {
            keep(2);
            // Each bit set in FLAGS gives one message, in the order of this table: FLAGS = 10
            // holds bits 2 and 8 and prints texts 645 and 641. Bits not listed here print nothing.
            constexpr std::array<std::pair<int, std::int32_t>, 4> reported = {
                {{2, 645}, {4, 642}, {8, 641}, {16, 603}}};
            for (const auto &[bit, text] : reported) {
                if ((FLAGS & bit) == 0)
                    continue;
                literal_at(1, "*** ");
                text_at(text, 5);
                emit();
                blank_line();
            }
        }
        embedment_lines();
    }
    if (bettun.NBET > 0) {
        // Without computed results text 948 is printed whatever the switch says; switch 3 matters
        // only once there are results.
        if (rech.NERBE < 1) {
            keep(1);
            text_line(948);
            blank_line();
        } else if (stage_switch(3)) {
            Dr710();
        }
    }
    if (d == 1) {
        keep(1);
        text_at(949, 1);
        if (grube.KW == 2) {
            literal_at(31, "1");
            number_at(34, "(F5.2)", aushub.ETA2);
        } else {
            number_at(34, "(F5.2)", aushub.ETA);
        }
        emit();
        blank_line();
        // Dr70 prints these lines only when the detail switch is not 1, so they do not appear
        // twice for a stage.
        heave_lines();
        if (lasten.IANZLS(1) > 0)
            Drlast(1, 2);
        if (lasten.IANZLS(2) > 0)
            Drlast(2, 2);
    }
    Dr74();
    Dr75();
    if (stage_switch(7))
        Dr711();
    if (d == 1 && aushub.KVIT != -1)
        vertical_equilibrium();
    if (CHECK == 1) {
        SischlRecord r{};
        std::int16_t status = 0;
        // The check runs whenever CHECK is 1, even if its values are not printed; the detail
        // switch decides only on Dr78.
        Sischl(r, status);
        if (d == 1) {
            float values[13];
            // The record counts from 1 and the array from 0, hence the shift by one.
            for (int q = 1; q <= 13; ++q)
                values[q - 1] = r(q);
            Dr78(values, status);
        }
    }
}

} // namespace tovu
