// The general data mask: material, design, concrete grade with its modulus, the reinforcing
// steels, web openings, self-weight, unit weight and the beam pictures. Ten fields walked in turn;
// what a field shows follows the material and design switches.
#include "incl/m02.h"
#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Program/Qel/input/choice_list.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/message.h"
#include "Program/Qel/input/rdctxt.h"
#include "Program/Qel/input/reastw.h"
#include "incl/m04.h"
#include "incl/mpull.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text.h"

#include <cmath>
#include <string>

namespace qel::input {

namespace {

// The modulus of each grade, 7 characters an entry: B 15 the first, B 55 the fifth.
constexpr std::string_view kModuli = "26000  30000  34000  37000  39000  ";

// The index is m02.selfweight, 0 to 2. Field 8 shows and compares just the first 30 characters, so
// these have to differ: the second and third entries part at "ohne" against "mit", well before the
// cut.
constexpr std::string_view kSelfWeight[3] = {" ohne automatische Ermittlung ",
                                             " bei Plattenbalken ohne Plattenanteil  ",
                                             " bei Plattenbalken  mit Plattenanteil  "};

// Grade 35 gives entry 35 / 10 - 1 = 2, and the six characters from position 14 read "34000 ". A
// grade outside the table, such as 20 or 65, gives six blanks, which also wipe an older number off
// the mask.
std::string modulus_text(int grade) {
    const int entry = grade / 10 - 1; // 0 for B 15
    if (entry < 0 || entry > 4 || grade % 10 != 5)
        return std::string(6, ' ');
    return std::string(kModuli.substr(static_cast<std::size_t>(7 * entry), 6));
}

// An unknown grade gives back the modulus already stored, so a caller that assigns the result
// keeps its value, and std::stof never gets a blank text.
float modulus_of(int grade) {
    const std::string t = modulus_text(grade);
    return t.find_first_not_of(' ') == std::string::npos ? m02.emod : std::stof(t);
}

// Name of a steel: the first 12 characters of its list text.
std::string_view steel_name(int code) {
    // Code 2 and unknown codes give twelve blanks, as wide as the names, so that a name drawn
    // earlier is wiped.
    switch (code) {
    case 1:
        return " BSt 220/340";
    case 3:
        return " BSt 420 S  ";
    case 4:
        return " BSt 500 S  ";
    default:
        return "            ";
    }
}

// The item values are the grades themselves. A new grade also needs its place in the check of
// field 3 in M02 and its modulus in kModuli, where the position follows from the grade.
void grade_list() {
    set_choice_list(1, 11, 13, 11,
                    {{" B 15   15 ", 15, ""},
                     {" B 25   25 ", 25, ""},
                     {" B 35   35 ", 35, ""},
                     {" B 45   45 ", 45, ""},
                     {" B 55   55 ", 55, ""}});
}

// The values 1, 3 and 4 are the codes that steel_name() knows and that fields 4 and 5 accept;
// there is no 2. The list is set one row below the field it belongs to.
void steel_list(int row) {
    set_choice_list(
        1, row + 1, 40, 17,
        {{" BSt 220/340   1 ", 1, ""}, {" BSt 420 S     3 ", 3, ""}, {" BSt 500 S     4 ", 4, ""}});
}

void write_int(int col, int row, int width, int value) {
    msk::Fnw(col, row, width, plat::fmt_i(value, width));
}

void yes_no_text(int col, int row, int value) {
    msk::Fnw(col, row, 1, value == 1 ? "J" : "N");
}

// The grade area for display: label, grade, the modulus of the grade and the unit weight.
void show_grade_area() {
    msk::Fnw(7, 10, 5, "Beton");
    write_int(13, 10, 2, m02.grade);
    // This is more than display: the stored modulus is replaced by that of the grade, because a
    // modulus typed for another material no longer applies.
    m02.emod = modulus_of(m02.grade);
    msk::Fnw(71, 18, 6, modulus_text(m02.grade));
    msk::Fnw(71, 21, 6, plat::fmt_f(m02.unit_weight, 6, 1));
}

// The design area for display: labels, grade, steels with their names, modulus, web openings.
void show_design_area() {
    msk::Fnw(7, 10, 5, "Beton");
    msk::Fnw(30, 10, 10, "Betonstahl");
    msk::Fnw(30, 11, 7, "Biegung");
    msk::Fnw(30, 14, 5, "Schub");
    msk::Fnw(7, 20, 21, "Aussparungen im Steg ");
    write_int(13, 10, 2, m02.grade);
    write_int(40, 11, 2, m02.steel_bending);
    msk::Fnw(30, 12, 12, steel_name(m02.steel_bending));
    write_int(40, 14, 2, m02.steel_shear);
    msk::Fnw(30, 15, 12, steel_name(m02.steel_shear));
    // Here the modulus is only written to the mask and m02.emod stays as it is; field 3 sets it
    // when it is passed.
    msk::Fnw(71, 18, 6, modulus_text(m02.grade));
    yes_no_text(71, 20, m02.openings);
}

int mask_state() {
    int state = 0;
    msk::Lmgpma(0, 1, state);
    return state;
}

// A yes/no field: returns the rounded value.
void yes_no_field(int col, int row, int help, int &item, int &exit, int mode) {
    msk::mpull.help = help;
    set_yes_no();
    float result = static_cast<float>(item);
    std::string text;
    msk::Fne(col, row, 4, "F1.0", static_cast<float>(item), 'N', static_cast<float>(item), "", exit, mode,
             result, text);
    // The value is taken over only from an edited field (mode 2) left with exit 0. When the field
    // is merely shown, or left another way, the stored switch stays.
    if (mode == 2 && exit == 0)
        item = static_cast<int>(std::lround(result));
}

} // namespace

// Each turn of the loop handles the field named by index, in mode 1 for showing or mode 2 for
// editing, and hands the exit code to Reastw for the next step. Accepted values go straight into
// m02, so leaving the mask does not undo them. What depends on several fields is put right after
// the loop.
void M02(int &E) {
    msk::Eas();
    int c = 0, w = 0, y = 0, x = 0;
    Rdctxt(2, c, w, y, x);
    txtcab(c, w, y, x);
    int index = 1, mode = 1, exit = 0;
    E = 0;
    // Fields 1, 3 and 6 can overwrite the modulus, so the old one is kept for scaling the column
    // springs at the end. Going from 30000 to 34000 multiplies them by 1.133.
    const float modulus_at_entry = m02.emod;
    msk::mpull.help_stem = "RUVO1";

    while (E == 0) {
        msk::Lmpull(); // no list or help of an earlier field stays with this one
        msk::mpull.help_stem = "RUVO1";
        bool shown = true;
        switch (index) {
        case 1: {
            // The field overwrites the switch, so the old value is needed to tell a change from a
            // mere pass through the field.
            const int before = m02.concrete;
            yes_no_field(71, 7, 1, m02.concrete, exit, mode);
            if (before == 1 && m02.concrete == 0) {
                m02.design = 0;
                msk::Fnw(71, 8, 4, "Nein");
            } else if (before == 0 && m02.concrete == 1) {
                // Only the change to concrete sets 25, so a weight typed later in field 9 is not
                // lost when this field is passed again. The value lies within the 12 to 35 that
                // field 9 demands for concrete.
                m02.unit_weight = 25.0f;
                msk::Fnw(71, 8, 4, "    ");
            }
            if (m02.concrete == 1 && m02.design == 0 && mask_state() <= 1)
                show_grade_area();
            break;
        }
        case 2: {
            if (m02.concrete != 1) {
                shown = false;
                break;
            }
            const int before = m02.design;
            yes_no_field(71, 8, 2, m02.design, exit, mode);
            if (mode == 2 && before == 0 && m02.design == 1)
                show_design_area();
            break;
        }
        case 3: {
            if (m02.concrete != 1) {
                shown = false;
                break;
            }
            // Without design the labels and steels are wiped as strips 45 columns wide. Row 10 is
            // among them, so the label of the grade has to be written again afterwards.
            if (m02.design == 0) {
                for (int row : {10, 11, 12, 13, 14, 15, 20})
                    msk::Fnw(5, row, 45, std::string(45, ' '));
                msk::Fnw(71, 20, 1, " ");
                msk::Fnw(7, 10, 5, "Beton");
            }
            for (;;) {
                msk::mpull.help = 3;
                grade_list();
                float result = static_cast<float>(m02.grade);
                std::string text;
                msk::Fne(13, 10, 4, "F2.0", static_cast<float>(m02.grade), 'N', static_cast<float>(m02.grade),
                         "", exit, mode, result, text);
                if (mode == 2 && exit == 0) {
                    const int g = static_cast<int>(std::lround(result));
                    // A refused number such as 30 is not stored, and the field opens again with
                    // the last valid grade. The five values have to agree with grade_list() and
                    // kModuli.
                    if (g != 15 && g != 25 && g != 35 && g != 45 && g != 55) {
                        show_message(4);
                        continue;
                    }
                    m02.grade = g;
                }
                break;
            }
            // This runs when the field is only shown as well, so with concrete the modulus follows
            // the grade and a freely typed one does not survive.
            m02.emod = modulus_of(m02.grade);
            msk::Fnw(71, 18, 6, modulus_text(m02.grade));
            break;
        }
        case 4:
        case 5: {
            if (m02.design != 1) {
                shown = false;
                break;
            }
            // Bending and shear share this code: field 4 works in row 11 and field 5 in row 14,
            // each with its steel name one row lower. The reference makes the choice land in the
            // right member.
            const int row = index == 4 ? 11 : 14;
            int &steel = index == 4 ? m02.steel_bending : m02.steel_shear;
            for (;;) {
                msk::Fnw(30, row + 1, 12, steel_name(steel));
                msk::mpull.help = 5;
                steel_list(row);
                float result = static_cast<float>(steel);
                std::string text;
                msk::Fne(40, row, 4, "F2.0", static_cast<float>(steel), 'N', static_cast<float>(steel), "",
                         exit, mode, result, text);
                if (mode == 2 && exit == 0) {
                    const int s = static_cast<int>(std::lround(result));
                    if (s != 1 && s != 3 && s != 4) {
                        show_message(4);
                        continue;
                    }
                    steel = s;
                    msk::Fnw(30, row + 1, 12, steel_name(steel));
                }
                break;
            }
            break;
        }
        case 6: {
            // The modulus can be typed only when the material is not concrete; otherwise field 3
            // has set it from the grade.
            if (m02.concrete != 0) {
                shown = false;
                break;
            }
            for (;;) {
                msk::mpull.help = 8;
                float result = m02.emod;
                std::string text;
                msk::Fne(71, 18, 4, "F6.0", m02.emod, 'N', m02.emod, "", exit, mode, result, text);
                if (mode == 2 && exit == 0) {
                    // Numbers below 100 are refused only while mask_state() is above 0. At 0 they
                    // are stored, so the modulus may be 0, and the scaling after the loop tests
                    // for that before it divides.
                    if (result < 100.0f && mask_state() > 0) {
                        show_message(108);
                        continue;
                    }
                    m02.emod = result;
                }
                break;
            }
            break;
        }
        case 7:
            if (m02.design != 1) {
                // The blank removes a J or N that was drawn while design was still on.
                msk::Fnw(71, 20, 1, " ");
                shown = false;
                break;
            }
            yes_no_field(71, 20, 6, m02.openings, exit, mode);
            break;
        case 8: {
            msk::mpull.help = 120;
            const int mode_before = m02.selfweight;
            set_choice_list(1, 17, 20, 38,
                            {{kSelfWeight[0], 201, kSelfWeight[0].substr(0, 30)},
                             {kSelfWeight[1], 2101, kSelfWeight[1].substr(0, 30)},
                             {kSelfWeight[2], 2101, kSelfWeight[2].substr(0, 30)}});
            const std::string_view shown_text =
                kSelfWeight[mode_before >= 0 && mode_before <= 2 ? mode_before : 0].substr(0, 30);
            float result = 0.0f;
            std::string text;
            // Cleared first so that a highlight left by another list cannot pass for a choice.
            msk::mpull.highlighted = 0;
            msk::Fne(20, 21, 30, shown_text, 0.0f, 'S', 0.0f, shown_text, exit, mode, result, text);
            if (mode == 2 && exit == 0) {
                // The item chosen gives its text back; the highlight alone is gone once the list
                // closed with the choice.
                int chosen = msk::mpull.highlighted;
                for (int q = 1; q <= 3; ++q)
                    if (plat::trim(text) == plat::trim(kSelfWeight[q - 1].substr(0, 30)))
                        chosen = q;
                // The items count from 1 and the switch from 0, so the third text is stored as 2.
                // If neither text nor highlight names an item, the old switch stays, and the text
                // drawn below shows it again.
                if (chosen >= 1 && chosen <= 3)
                    m02.selfweight = chosen - 1;
            }
            msk::Fnw(
                20, 21, 30,
                kSelfWeight[m02.selfweight >= 0 && m02.selfweight <= 2 ? m02.selfweight : 0].substr(0, 30));
            break;
        }
        case 9: {
            for (;;) {
                msk::mpull.help = 121;
                float result = m02.unit_weight;
                std::string text;
                msk::Fne(71, 21, 4, "F6.1", m02.unit_weight, 'N', m02.unit_weight, "", exit, mode, result,
                         text);
                if (mode == 2 && exit == 0) {
                    // Two ranges apply in turn: 1 to 99.9 for any material, then 12 to 35 for
                    // concrete. The second has a small margin (11.999 and 35.0001) so that a typed
                    // 12 or 35 does not fail by rounding.
                    if (result < 1.0f || result > 99.9f) {
                        show_message(122);
                        continue;
                    }
                    if (m02.concrete == 1 && (result < 11.999f || result > 35.0001f)) {
                        show_message(123);
                        continue;
                    }
                    m02.unit_weight = result;
                }
                break;
            }
            break;
        }
        case 10:
            yes_no_field(71, 22, 88, m02.picture, exit, mode);
            break;
        default:
            break;
        }
        // A field that is not shown moves on in the direction of the last move.
        if (!shown && exit != 2)
            exit = mode == 1 ? 4 : (exit == 0 ? 0 : 4);
        // Inside the loop index and E change nowhere else, so a case must reach this call; a
        // return or continue of the outer loop would handle the same field again.
        Reastw(mode, exit, index, 10, E);
    }

    // Field 1 clears the design switch when the material changes, but not the openings. Both are
    // cleared here so that neither outlives concrete.
    if (m02.concrete == 0) {
        m02.design = 0;
        m02.openings = 0;
    }
    // The rotational spring of a support with columns is proportional to the modulus.
    if (m02.emod != modulus_at_entry && modulus_at_entry != 0.0f)
        for (int k = 1; k <= m04.ns && k <= 11; ++k)
            if (m04.col_code(k) > 0)
                m04.rot_spring(k) = m04.rot_spring(k) * m02.emod / modulus_at_entry;
}

} // namespace qel::input
