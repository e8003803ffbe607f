// Echo of the design input: kind of section, minimum reinforcement, materials, the rectangular
// sections, the circular piles, the soldier-pile profile or the sheet-pile choice.
#include "tovu/listing/echo.h"
#include "tovu/listing/echo_lines.h"
#include "tovu/listing/setiqq.h"
#include "tovu/listing/texts.h"

#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/grube.h"
#include "incl/quekr.h"
#include "incl/quepr.h"
#include "incl/quere.h"
#include "incl/quesp.h"

#include <array>

namespace tovu {

namespace {

// Echoes the design input when print switch 6 is on, and otherwise writes nothing. Dr90 prints the
// kind of section and the minimum reinforcement, then the materials (concrete for KW up to 1,
// steel above), then the one section block that KW selects. The helpers build a line piece by
// piece with text_at, field_at and number_at, and emit ends it before the next one is begun.
void value_line(std::int32_t text, std::size_t at, std::string_view format, float value) {
    text_at(text, 1);
    number_at(at, format, value);
    emit();
}

void concrete_materials() {
    text_at(761, 1);
    field_at(32, "(I2)", {static_cast<std::int32_t>(bempar.BETAWN)});
    emit();
    value_line(762, 32, "(F4.1)", bempar.BETAR);
    text_at(763, 1);
    field_at(32, "(I3)", {static_cast<std::int32_t>(bempar.BETAS)});
    emit();
    value_line(764, 32, "(F4.2)", bempar.RNU1);
    value_line(765, 32, "(F4.2)", bempar.RNU2);
    text_at(766, 1);
    if (bempar.IMINB == 0) {
        text_at(292, 32);
        emit();
    } else {
        text_at(767, 32);
        // IMINB 1 prints the factor 0.50, any other value except 0 prints 0.80.
        literal_at(39, bempar.IMINB == 1 ? "0.50" : "0.80"); // behind "Faktor", not over it
        emit();
        text_at(768, 32);
        emit();
    }
}

void steel_materials() {
    const int grade = bempar.ISTG;
    if (grade == 37 || grade == 45 || grade == 52) {
        text_at(770, 1);
        // Grade 45 is printed as SP45, the letters at column 14 and the digits at 16; 37 and 52
        // stand alone at 14.
        if (grade == 45) {
            literal_at(14, "SP");
            field_at(16, "(I2)", {grade});
        } else {
            field_at(14, "(I2)", {grade});
        }
        emit();
        if (grube.KW == 3) {
            // the sheet pile's admissible stress itself, not the code of its choice
            value_line(kAdmissibleStress, 32, "(F7.2)", bempar.SIGZ(1));
        } else {
            // ILF counts on from text 770, so ILF 1 prints text 771.
            text_line(770 + bempar.ILF);
        }
        if (grube.KW == 2) {
            keep(1);
            text_line(bempar.IBTY == 1 ? 777 : 778);
        }
    } else {
        text_line(769);
        text_line(776);
    }
}

void rectangular_sections() {
    table_head(779, 780);
    for (int i = 1; i <= quere.IQ; ++i) {
        keep(-1);
        field_at(1, "(2X,I2,1X,3(1X,F5.2),2X,A1,3(1X,F5.2))",
                 {static_cast<std::int32_t>(quere.IQNR(i)), quere.DW(i), quere.DBA(i), quere.DBI(i),
                  quere.ISYM(i) != 0 ? "J" : "N", quere.BL(i), quere.BK(i), quere.BS(i)});
        // The last four columns are optional: a float at or below RNULLT or an integer at -32767
        // stays blank, so a printed 0 is a real value.
        if (quere.AS1V(i) > konst.RNULLT)
            number_at(48, "(F5.2)", quere.AS1V(i));
        if (quere.AS2V(i) > konst.RNULLT)
            number_at(54, "(F5.2)", quere.AS2V(i));
        if (quere.DUA(i) > -32767)
            field_at(61, "(I2)", {static_cast<std::int32_t>(quere.DUA(i))});
        if (quere.DUI(i) > -32767)
            field_at(65, "(I2)", {static_cast<std::int32_t>(quere.DUI(i))});
        emit();
    }
}

void circular_piles() {
    keep(1);
    // The start columns differ with the formats so that the decimal points line up in column 45:
    // F5.2 starts at 43, F6.2 and F5.1 at 42.
    value_line(781, 43, "(F5.2)", quekr.RA);
    value_line(782, 43, "(F5.2)", quekr.RBWA);
    value_line(783, 42, "(F6.2)", quekr.ASGB);
    value_line(784, 43, "(F5.2)", quekr.RBWH);
    value_line(785, 42, "(F5.1)", quekr.SEKT / konst.RAD);
    text_line(quekr.ISEKT == 0 ? 786 : 787);
    value_line(788, 43, "(F5.2)", quekr.BLB);
}

void soldier_profile() {
    keep(1);
    text_at(789, 1);
    text_at(92 + eindat.EPKIND, 34);
    emit();
    text_at(790, 1);
    field_at(34, "(I4)", {static_cast<std::int32_t>(eindat.EWR(15))});
    emit();
    blank_line();
    keep(1);
    value_line(791, 34, "(F4.2)", quepr.ABST);
    blank_line();
    keep(2);
    // The factors are those from m2 to cm2 and from m4 to cm4: an AG of 0.0149 prints as 149.00.
    // The wider fields start further left to keep the decimal point in column 35.
    value_line(792, 32, "(F6.2)", quepr.AG * 1e4f);
    value_line(793, 27, "(F10.1)", quepr.IYS * 1e8f);
}

void sheet_pile_choice() {
    // With KFPRO set, text 797 replaces the whole choice, and neither Setiqq nor the list below is
    // reached.
    if (quesp.KFPRO != 0) {
        keep(1);
        text_line(797);
        return;
    }
    keep(1);
    text_at(794, 1);
    text_at(125 + eindat.ESPN1, 25);
    emit();
    text_at(795, 1);
    text_at(130 + eindat.ESPN2, 25);
    emit();
    std::int32_t first = 0;
    float code = 0;
    Setiqq(eindat.ESPN1, eindat.ESPN2, first, code);
    for (int s = 1; s <= 5; ++s) {
        const plat::Text<4> &d = eindat.ESPPRO(s);
        // The first empty name ends the list, even if later entries are filled.
        if (d.at(1) == '\0' || d.blank())
            break;
        const int number = s == 1 ? eindat.ESPOPT(1) : eindat.ESPOPT(s);
        // From the second row on, option 1 ends the list; in the first row it is an ordinary
        // choice.
        if (s > 1 && number == 1)
            break;
        keep(1);
        text_at(796, 1);
        field_at(19, "(I1)", {s});
        // Because option 1 is no choice in the later rows, their options count from 2. With first
        // = 800, option 3 gives text 802 in row 1 but 801 in row 2. An option of 0 falls below
        // first, and the stored name is printed instead.
        const std::int32_t text = s == 1 ? first + number - 1 : first + number - 2;
        if (text >= first)
            text_at(text, 25);
        else
            literal_at(25, d.view());
        emit();
    }
}

} // namespace

void Dr90() {
    if (!print_switch(6))
        return;
    Drkopf(6, 0);
    Clstr(kopf.ZEILE);
    // The clamp keeps the index inside the four entries of after, the column where text 757
    // follows the kind of section. A KW above 3 is treated as 3, in line with the default branch
    // below.
    const std::size_t kw = static_cast<std::size_t>(std::clamp<int>(grube.KW, 0, 3));
    constexpr std::array<std::size_t, 4> after = {8, 10, 11, 6};
    keep(1);
    text_at(753 + static_cast<std::int32_t>(kw), 1);
    text_at(757, after[kw]);
    emit();
    blank_line();
    keep(1);
    text_at(758, 1);
    text_at(bempar.IMINB == 1 ? 759 : 760, 40);
    emit();
    blank_line();
    const bool concrete = grube.KW <= 1;
    // The count matches the lines that follow: concrete takes six, texts 761 to 766, and a
    // seventh, text 768, when IMINB is not 0. Steel takes two; the extra line for KW 2 has its own
    // keep.
    keep(concrete ? (bempar.IMINB != 0 ? 7 : 6) : 2);
    if (concrete)
        concrete_materials();
    else
        steel_materials();
    blank_line();
    switch (grube.KW) {
    case 0:
        rectangular_sections();
        break;
    case 1:
        circular_piles();
        break;
    case 2:
        soldier_profile();
        break;
    default:
        sheet_pile_choice();
        break;
    }
    blank_line();
}

} // namespace tovu
