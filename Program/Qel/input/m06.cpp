// The calculation options mask: the redistribution of support moments, the values of the
// deflection calculation, the limit crack width, and nine options as buttons whose dependencies
// follow the design switch, the spans and the supports.
#include "incl/m06.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/m06mzu.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/message.h"
#include "Program/Qel/input/rdctxt.h"
#include "Program/Qel/input/reastw.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/mpull.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"

#include <cmath>
#include <string>

namespace qel::input {

using namespace plat::literals;

namespace {

// hot is the position of the hot key in the label, counted from 1 with the leading blank included:
// in " Verminderte Schubdeckung" 2 is the V, and in " Schubbemessung für Vollast" 7 is the second
// b.
struct OptionButton {
    std::string_view label;
    int col, row, hot;
};

// The order is fixed: entry i - 1 is option i in Options, in m06.state(i) and in the rules of
// M06knp, so moving a line changes which rule applies to which label.
const OptionButton kButtons[9] = {
    {" Verminderte Schubdeckung", 4, 12, 2},
    {" Auflagerkräfte für Vollast"_cp850, 4, 13, 2},
    {" Schubbemessung für Vollast"_cp850, 4, 14, 7},
    {" Schubdeformation", 4, 15, 8},
    {" Negative Feldmomente abmindern", 43, 5, 2},
    {" Mindeststützmomente einhalten"_cp850, 43, 6, 9},
    {" Mindestfeldmomente  einhalten", 43, 7, 9},
    {" Durchbiegungen", 43, 12, 2},
    {" Rißsicherheit"_cp850, 43, 13, 3},
};

// Each line is 41 characters wide and goes to column 3. The fifth line, drawn at row 17 + 4 = 21,
// is the row in which fields 3 to 6 are entered.
const std::string_view kTable[6] = {
    " ┌───────┬──────────┬───────┬──────────┐ "_cp850, " │  Þ    │   ¯      │   %   │    ß     │ "_cp850,
    " │   ý   │    sý    │       │     BZ   │ "_cp850, " ├───────┼──────────┼───────┼──────────┤ "_cp850,
    " │       │ -0.000   │       │          │ "_cp850, " └───────┴──────────┴───────┴──────────┘ "_cp850,
};

// Pads with blanks to the 34 columns that the button calls are given as width; a longer text would
// be cut.
std::string label34(std::string_view text) {
    std::string s(text);
    s.resize(34, ' ');
    return s;
}

// The options of the mask as on and greyed flags.
struct Options {
    // Indexed 1 to 9 like the option numbers; element 0 stays unused.
    int on[10] = {};
    int greyed[10] = {};
    int current = 1000; // the button chosen last; 1000 none
};

void draw_table() {
    msk::vem_mqw.linegr = 1;
    for (int k = 0; k < 6; ++k)
        msk::Fnw(3, 17 + k, 41, kTable[k]);
    msk::vem_mqw.linegr = 0;
    msk::Lmprin(1, 2, 14, 21, 6, "-0.000", 1);
}

// Starts at column 4 because column 3 of the table lines is blank; 40 columns reach to the table's
// right edge.
void blank_table() {
    for (int row = 17; row <= 22; ++row)
        msk::Fnw(4, row, 40, std::string(40, ' '));
}

// Packs both flags into one number: 1 greyed and on, 2 greyed and off, 3 off, 4 on. M06mzu relies
// on this, since it takes state(8) == 4 as deflections switched on.
void write_states(const Options &o) {
    for (int i = 1; i <= 9; ++i)
        m06.state(i) = o.greyed[i] ? (o.on[i] ? 1 : 2) : (o.on[i] ? 4 : 3);
}

void set_mask_state_keyboard() {
    int one = 1;
    msk::Lmgpma(1, 1, one);
}

// The option buttons after a field: the rules that grey them, then each button drawn (first walk)
// or tested against the last key or click (free editing). May send the walk into the deflection
// values (mode 1, field 2) or to the crack width (field 7).
void M06knp(int &exit, int &mode, int &index, Options &o, bool &hit_any) {
    hit_any = false;
    const bool design = m02.design == 1;
    // Redistribution and deflections exclude each other. This locks the deflections while a
    // percentage is entered; M06mzu refuses the percentage with 80 while they are on.
    if (m06.redis_pct > 0)
        o.greyed[8] = 1;
    else if (design)
        o.greyed[8] = 0;
    const bool ratio = span_ratio_forbids_full_shear();
    if (ratio) {
        o.on[3] = 0;
        o.greyed[3] = 1;
    }
    // M06mzu gives only its first reason, so options 6 and 7 are greyed on 79 alone and released
    // on any other result.
    if (design) {
        int message = 0;
        M06mzu(message);
        o.greyed[6] = o.greyed[7] = message == 79 ? 1 : 0;
    }
    for (int i = 1; i <= 9; ++i) {
        const OptionButton &b = kButtons[i - 1];
        const std::string label = label34(b.label);
        // Read anew for each button: switching option 8 on sets mode to 1 further down, so button
        // 9 is then drawn in the same pass instead of tested.
        if (mode != 2) {
            msk::Lmknop(b.col, b.row, 34, label, b.hot, o.on[i]);
            continue;
        }
        int hit = 0;
        // A copy, so that testing nine buttons leaves the exit code of the field untouched for the
        // step control.
        int button_exit = exit;
        msk::Lmtein(b.col, b.row, 34, label, b.hot, button_exit, mode, 1, hit);
        if (hit != 1)
            continue;
        hit_any = true;
        o.current = i;
        set_mask_state_keyboard();
        // A greyed button never switches; it only gives its reason, if there is one to show. With
        // design, option 2 locked by the deflections stays silent.
        if (o.greyed[i]) {
            if (i == 8 && m06.redis_pct > 0)
                show_message(80);
            else if (i == 3 && ratio)
                show_message(117);
            else if (!design)
                show_message(i == 4 ? 93 : 92);
            continue;
        }
        // Switched first and judged afterwards, so the checks below see the new combination and a
        // refused one is switched back.
        o.on[i] = 1 - o.on[i];
        // Deflections need option 2 in a design. With option 2 off, pressing 8 gives on[8] = 1 and
        // on[2] = 0, which is undone with message 94.
        if (design &&
            ((i == 8 && o.on[8] == 1 && o.on[2] == 0) || (i == 2 && o.on[2] == 0 && o.on[8] == 1))) {
            o.on[i] = 1 - o.on[i];
            show_message(94);
        } else if (i == 8 && o.on[8] == 0) {
            blank_table();
            o.greyed[2] = 0;
        } else if (i == 9 && o.on[9] == 0) {
            msk::Fnw(44, 21, 26, std::string(26, ' '));
        } else if (i == 9 && o.on[9] == 1) {
            // M06 lowers this to 6 before the step control moves on, because mode is still 2.
            index = 7;
        } else if (i == 8 && o.on[8] == 1) {
            draw_table();
            // With mode 1, M06 does not lower the index, so the walk starts from field 2 and shows
            // the deflection values.
            mode = 1;
            index = 2;
            o.on[2] = 1;
            o.greyed[2] = 1;
            // Button 2 had its turn earlier in this loop, so its new state has to be drawn here.
            msk::Lmknop(kButtons[1].col, kButtons[1].row, 34, label34(kButtons[1].label), kButtons[1].hot, 1);
        }
        msk::Lmknop(b.col, b.row, 34, label, b.hot, o.on[i]);
    }
    write_states(o);
}

// One number field of the mask with its range check; true when a value was taken.
bool number_field(int col, int row, std::string_view picture, float value, float low, float high, int help,
                  int range_message, int &exit, int mode, float &result) {
    for (;;) {
        msk::mpull.help_stem = "RUVO1";
        msk::mpull.help = help;
        std::string text;
        // Each round starts from the stored value, so a number refused for its range is not
        // offered again.
        result = value;
        // The wide limits leave the real range to the check below, which has its own message for
        // each field.
        Algein(col, row, static_cast<int>(picture.size()), picture, value, value, exit, mode, result,
               -1000.0f, 1000.0f, "", "", text, 0);
        // Any other way out skips the range check, and the callers then keep their old value.
        if (mode != 2 || exit != 0)
            return false;
        if (result < low || result > high) {
            show_message(range_message);
            continue;
        }
        return true;
    }
}

} // namespace

// Runs seven fields, first as a drawing walk (mode 1), then as free editing (mode 2), with Reastw
// choosing the next field and setting E once the mask is left.
void M06(int &E) {
    const bool design = m02.design == 1;
    // The preset from the grade, such as 3.2 for grade 35, applies only if deflections were off
    // when the mask was last left; otherwise the entered strength is kept.
    if (!input_run.m06_deflection_was_on)
        m06.tensile = tensile_for_grade(m02.grade);
    int index = 1, mode = 1, exit = 0;
    E = 0;
    Options o;
    // Without design, options 1, 3 and 5 to 9 are locked off, and option 4 too if a cross-section
    // in use has type 7. With design, every 2 becomes 3 and M06knp sets the locks again; a state
    // of 1 is kept.
    if (!design) {
        m06.state(1) = m06.state(3) = 2;
        bool arbitrary = false;
        for (int q = 1; q <= m03.nq && q <= 15; ++q)
            arbitrary = arbitrary || (m03.used(q) >= 1 && m03.used(q) <= 15 && m03.type(m03.used(q)) == 7);
        if (arbitrary)
            m06.state(4) = 2;
        else if (m06.state(4) == 2)
            m06.state(4) = 3;
        for (int i = 5; i <= 9; ++i)
            m06.state(i) = 2;
    } else {
        for (int i = 1; i <= 9; ++i)
            if (m06.state(i) == 2)
                m06.state(i) = 3;
    }
    msk::Eas();
    int c = 0, w = 0, y = 0, x = 0;
    Rdctxt(6, c, w, y, x);
    txtcab(c, w, y, x);
    for (int i = 1; i <= 9; ++i) {
        o.on[i] = state_on(m06.state(i)) ? 1 : 0;
        o.greyed[i] = state_fixed(m06.state(i)) ? 1 : 0;
    }
    if (o.on[8])
        draw_table();
    else
        blank_table();

    for (;;) {
        while (E == 0) {
            msk::Lmpull(); // no list or help of an earlier field stays with this one
            float result = 0.0f;
            bool field = true;
            switch (index) {
            case 1: {
                int message = 0;
                M06mzu(message);
                if (message != 0)
                    m06.redis_pct = 0;
                for (;;) {
                    if (!number_field(29, 3, "I3", static_cast<float>(m06.redis_pct), 0.0f, 15.0f, 46, 50,
                                      exit, mode, result))
                        break;
                    // While a reason stands, only 0 is accepted: with deflections on, 10 passes
                    // the range of 0 to 15 but is refused with message 80.
                    if (message != 0 && result > 0.01f) {
                        show_message(message);
                        continue;
                    }
                    m06.redis_pct = static_cast<int>(std::lround(result));
                    break;
                }
                if (m06.redis_pct == 0)
                    msk::Fnw(5, 5, 27, std::string(27, ' '));
                break;
            }
            case 2:
                if (m06.redis_pct == 0)
                    msk::Fnw(5, 6, 27, std::string(27, ' '));
                field = false;
                break;
            case 3:
                if (!o.on[8]) {
                    field = false;
                    break;
                }
                for (;;) {
                    if (!number_field(6, 21, "F4.1", m06.creep, 0.0f, 9.99f, 47, 51, exit, mode, result))
                        break;
                    // Zero is within the range, so it is reported but still stored.
                    if (result == 0.0f)
                        show_message(-129);
                    m06.creep = result;
                    break;
                }
                break;
            case 4:
                if (!o.on[8]) {
                    field = false;
                    break;
                }
                if (number_field(20, 21, "I2", m06.shrinkage, 10.0f, 50.0f, 48, 52, exit, mode, result))
                    m06.shrinkage = static_cast<float>(std::lround(result));
                break;
            case 5:
                if (!o.on[8]) {
                    field = false;
                    break;
                }
                if (static_cast<float>(m06.calc(2)) < 0.99f)
                    m06.calc(2) = 100;
                if (number_field(26, 21, "I3", static_cast<float>(m06.calc(2)), 1.0f, 100.0f, 49, 53, exit,
                                 mode, result))
                    m06.calc(2) = static_cast<int>(std::lround(result));
                break;
            case 6:
                if (!o.on[8]) {
                    field = false;
                    break;
                }
                if (number_field(35, 21, "F5.1", m06.tensile, 0.5f, 5.0f, 57, 56, exit, mode, result))
                    m06.tensile = result;
                break;
            case 7:
                if (!o.on[9]) {
                    field = false;
                    break;
                }
                msk::Fnw(43, 21, 18, " Grenzrißbreite = "_cp850);
                msk::Fnw(68, 21, 2, "mm");
                if (number_field(63, 21, "F4.2", m06.crack_width, 0.10f, 0.40f, 58, 59, exit, mode, result))
                    m06.crack_width = result;
                break;
            default:
                break;
            }
            // A skipped field passes exit code 2 on unchanged. Otherwise it yields 4 in the
            // drawing walk or when a code is pending, and 0 in free editing without one.
            if (!field && exit != 2)
                exit = mode == 1 || exit != 0 ? 4 : 0;
            // The drawing walk needs the buttons once, after field 1; in free editing they are
            // tested after every field.
            if (mode == 2 || index == 1) {
                bool hit = false;
                M06knp(exit, mode, index, o, hit);
                if (hit && mode == 2 && o.current < 10)
                    index -= 1;
            }
            Reastw(mode, exit, index, 7, E);
        }
        // Leaving forward with a redistribution the beam no longer permits stays in the mask.
        int message = 0;
        M06mzu(message);
        // Leaving backwards is not checked. Here E must return to 0, or the inner loop would not
        // run again.
        if (E > 0 && m06.redis_pct > 0 && message != 0) {
            m06.redis_pct = 0;
            show_message(message);
            index = 1;
            E = 0;
            continue;
        }
        break;
    }
    // Read at the next entry to decide whether the tensile strength is preset again.
    input_run.m06_deflection_was_on = o.on[8];
    input_run.m06_crack_was_on = o.on[9];
}

} // namespace qel::input
