// Echo of the wall and its section: kind of wall, datum, material, dimensions, section values, the
// reinforced ranges of a sheet-pile wall, and the plan section of a pile wall.
#include "tovu/listing/drawing.h"
#include "tovu/listing/echo.h"
#include "tovu/listing/echo_lines.h"
#include "tovu/listing/setiqq.h"
#include "tovu/listing/texts.h"

#include "incl/bemort.h"
#include "incl/eindat.h"
#include "incl/grube.h"
#include "incl/quesp.h"
#include "incl/rech1.h"
#include "korlib5w/graphics.h"

#include <array>
#include <cmath>

namespace tovu {

namespace {

// The section record of the wall type: material class or grade, modulus [N/mm²], unit weight.
struct SectionRecord {
    // Printed with (I2), so the listing has two columns for it.
    std::int32_t klass;
    float modulus, unit_weight;
};

// The input values of all wall types share EWR, each type with its own slots, so a slot number
// means nothing without KW. A KW outside 0 to 2 takes the last record.
SectionRecord section_record() {
    const auto &w = eindat.EWR;
    switch (grube.KW) {
    case 0:
        return {eindat.EBKL(1), w(2), w(4)};
    case 1:
        return {eindat.EBKL(2), w(7), w(6)};
    case 2:
        return {eindat.EBKL(3), w(13), w(19)};
    default:
        return {eindat.EBKL(4), w(20), w(23)};
    }
}

// Builds one sentence from text pieces, with p as the 1-based column where the next piece starts.
// The tables hold the widths of the pieces that vary, so a longer text needs its entry changed
// too. With KW 2, KVOR 0 and KK 1 the pieces start at columns 1, 17, 22, 26, 30 and 45.
void description() {
    keep(1);
    constexpr std::array<std::size_t, 4> start = {12, 14, 16, 10};
    constexpr std::array<std::size_t, 4> head_advance = {17, 15, 19, 28};
    // The clamp keeps both the table index and the text number derived from it within the four
    // known kinds.
    const std::size_t kw = static_cast<std::size_t>(std::clamp<int>(grube.KW, 0, 3));
    const std::size_t kk = static_cast<std::size_t>(std::clamp<int>(grube.KK, 0, 3));
    text_at(46 + static_cast<std::int32_t>(kw), 1);
    std::size_t p = start[kw] + 1;
    // From KVOR 2 on, both pieces drop out and p stays put, so the rest of the sentence closes up
    // without a gap.
    if (grube.KVOR < 2) {
        text_at(353, p);
        p += 5;
        text_at(grube.KVOR == 0 ? 357 : 358, p);
        p += 4;
    }
    text_at(359, p);
    p += 4;
    text_at(362 + static_cast<std::int32_t>(kk), p);
    p += head_advance[kk];
    text_at(366, p);
    emit();
}

// Either line may be missing; the closing blank line is written in every case.
void datum_lines() {
    if (grube.KHNN == 1) {
        keep(1);
        text_at(372, 1);
        number_at(41, "(F6.2)", grube.HNN);
        emit();
    }
    if (grube.ZOWA > 0) {
        keep(1);
        text_at(373, 1);
        // The sign is turned for the print: a ZOWA of 1.50 appears as -1.50.
        number_at(41, "(F6.2)", -grube.ZOWA);
        emit();
    }
    blank_line();
}

void material(const SectionRecord &s) {
    const bool steel = grube.KW >= 2;
    keep(1);
    text_at(374, 1);
    literal_at(23, steel ? "ST" : "B");
    // The prefix is one letter for concrete and two for steel, so the number moves one column to
    // follow it directly, as in B25 and ST37.
    field_at(steel ? 25 : 24, "(I2)", {s.klass});
    emit();
    blank_line();
    keep(steel ? 2 : 1);
    if (!steel) {
        text_at(375, 1);
        literal_at(23, ":");
        field_at(25, "(I2)", {s.klass});
        literal_at(33, "[MN/m2]");
        emit();
    }
    text_at(376, 1);
    literal_at(23, ":");
    number_at(25, "(F7.0)", s.modulus);
    literal_at(33, "[N/mm2]");
    emit();
    // a sheet pile's value is its weight per square metre of wall, not a unit weight
    const bool per_area = grube.KW == 3;
    text_at(per_area ? 272 : 377, 1);
    literal_at(23, ":");
    number_at(25, "(F5.2)", s.unit_weight);
    literal_at(33, per_area ? "[kN/m2]" : "[kN/m3]");
    emit();
    blank_line();
}

void value_line(std::int32_t text, std::size_t colon, std::size_t at, std::string_view format, float value,
                std::string_view unit, std::size_t unit_at) {
    text_at(text, 1);
    literal_at(colon, ":");
    number_at(at, format, value);
    if (!unit.empty())
        literal_at(unit_at, unit);
    emit();
}

void dimensions() {
    const auto &w = eindat.EWR;
    keep(1);
    text_at(378, 1);
    emit();
    blank_line();
    // Each entry is two more than the most value lines its case writes: 1, 3, 6 and 3 lines give
    // 3, 5, 8 and 5. A line added to a case needs its entry raised as well.
    constexpr std::array<int, 4> lines = {3, 5, 8, 5};
    keep(lines[static_cast<std::size_t>(std::clamp<int>(grube.KW, 0, 3))]);
    switch (grube.KW) {
    case 0:
        value_line(379, 23, 25, "(F5.2)", w(1), "[m]", 31);
        break;
    case 1:
        value_line(380, 31, 33, "(F5.2)", w(8), "[m]", 40);
        value_line(381, 31, 33, "(F5.2)", w(9), "[m]", 40);
        value_line(382, 31, 33, "(F5.2)", w(10), "[m]", 40);
        break;
    case 2: {
        text_at(383, 1);
        literal_at(24, ":");
        text_at(92 + eindat.EPKIND, 26);
        emit();
        value_line(385, 24, 26, "(F5.2)", w(16), "[m]", 32);
        text_at(384, 1);
        literal_at(24, ":");
        // EWR holds floats while the format wants an integer; the cast cuts off any fraction.
        field_at(27, "(I4)", {static_cast<std::int32_t>(w(15))});
        emit();
        text_at(386, 1);
        literal_at(24, ":");
        field_at(27, "(I4)", {eindat.EPB1});
        literal_at(32, "[mm]");
        emit();
        // The second width and the value from slot 17 appear only when the two widths differ;
        // equal widths leave four lines instead of six.
        if (eindat.EPB2 != eindat.EPB1) {
            text_at(387, 1);
            literal_at(24, ":");
            field_at(27, "(I4)", {eindat.EPB2});
            literal_at(32, "[mm]");
            emit();
            value_line(388, 24, 26, "(F5.2)", w(17), "[m]", 32);
        }
        break;
    }
    default:
        if (quesp.KFPRO < 2) {
            std::int32_t first = 0;
            float code = 0;
            // Sets the text number at which the names of the chosen profile series begin. ESPOPT
            // counts from 1, hence the 1 taken off below: with first at 500, option 3 reads text
            // 502. The second result, code, is not used here.
            Setiqq(eindat.ESPN1, eindat.ESPN2, first, code);
            text_at(389, 1);
            literal_at(23, ":");
            text_at(125 + eindat.ESPN1, 25);
            emit();
            text_at(86, 1);
            literal_at(23, ":");
            text_at(130 + eindat.ESPN2, 25);
            emit();
            text_at(121, 1);
            literal_at(23, ":");
            // a profile without its number in the name list shows its designation; with neither,
            // the design chooses it
            if (eindat.ESPOPT(1) >= 1)
                text_at(first + eindat.ESPOPT(1) - 1, 25);
            else if (!plat::trim(eindat.ESPPRO(1).view()).empty())
                literal_at(25, eindat.ESPPRO(1).view());
            else
                text_at(kProfileChosenByDesign, 25);
            emit();
        }
        break;
    }
    blank_line();
}

// A sheet pile with KFPRO of 2 or more gets no section values, just as dimensions() leaves out its
// profile lines.
void section_values() {
    if (grube.KW == 3 && quesp.KFPRO >= 2)
        return;
    text_at(359, 1);
    text_at(390, 5);
    literal_at(22, ":");
    if (grube.KW >= 2) {
        // RWI is held in m4/m; 1 m4 is 100^4 = 1e8 cm4, so 0.0002 prints as 20000.00. The concrete
        // branch prints it unconverted.
        number_at(24, "(F12.2)", rech.RWI * 1e8f);
        literal_at(36, " [cm4/m]");
    } else {
        number_at(24, "(F9.6)", rech.RWI);
        literal_at(34, "[m4/m]");
    }
    emit();
    text_at(272, 5);
    literal_at(22, ":");
    number_at(24, "(F6.2)", rech.GG);
    literal_at(34, "[kN/m2]");
    emit();
    blank_line();
}

// The design ranges of a sheet-pile wall with reinforced sections.
void sheet_pile_ranges() {
    keep(6);
    text_line(392);
    blank_line();
    table_head(393, 394);
    for (int i = 1; i <= bemort.IBER; ++i) {
        keep(-1);
        const float depth = bemort.BZ1(i);
        number_at(1, "(F5.2)", depth);
        level_at(8, "(F6.2)", depth);
        // IZFR + 1 stands for the plain section and is tested first, because it can also lie
        // within 1 to 10: with IZFR 2, a 3 prints the values from rech. Other numbers from 1 to 10
        // index the reinforced sections, whose weight is GG scaled by the area ratio, or 0 when
        // RFI is 0. Anything else leaves only depth and level in the row. Both formats end the
        // weight in the same column.
        const int s = bemort.IBQ(i);
        if (s == quesp.IZFR + 1)
            field_at(14, "(F8.3,2X,F9.6,2X,F6.2)", {rech.RFI, rech.RWI, rech.GG});
        else if (s >= 1 && s <= 10)
            field_at(14, "(F8.3,2X,F9.6,1X,3(F7.2))",
                     {quesp.FRASP(s), quesp.FRISP(s),
                      rech.RFI != 0 ? quesp.FRASP(s) * rech.GG / rech.RFI : 0.0f, quesp.FREO(s) * 100,
                      quesp.FREU(s) * 100});
        emit();
    }
    blank_line();
}

} // namespace

// Print and drawing have separate switches but share one heading, which therefore comes first when
// either is on.
void Dr20() {
    kopf.ZPUFF.at(1) = '\0';
    kopf.KZMOD = 1;
    const bool print = print_switch(1), draw = drawing_switch(1);
    if (print || draw)
        Drkopf(1, 0);
    if (print) {
        Clstr(kopf.ZEILE);
        description();
        datum_lines();
        const SectionRecord s = section_record();
        material(s);
        dimensions();
        section_values();
        if (rech.ITRAE == 1) {
            keep(2);
            text_line(391);
            blank_line();
        }
        // Runs for KFPRO of 2 or more too, where this table is the only place the section values
        // are shown.
        if (grube.KW == 3 && quesp.KFPRO > 0)
            sheet_pile_ranges();
    }
    // Stands outside the print branch, so the plan section can be drawn with the text switched
    // off. Only kinds 2 and 3 have one.
    if (draw && (eindat.EKW == 2 || eindat.EKW == 3)) {
        plot_block(eindat.EKW == 2 ? Pbohra : Pbohla, 2, 23, 2);
    }
}

} // namespace tovu
