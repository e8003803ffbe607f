// The supports mask: one row per support from the left end to the right end with its type, width,
// bearing, columns, rotational spring, degree of fixity and vertical spring. What a row offers
// follows the support's type and the design switch; choosing columns opens the columns mask, which
// gives the support its rotational spring. The static system is drawn below the table.
#include "Program/Qel/input/m04.h"
#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Program/Qel/Qel0123/m04gra.h"
#include "Program/Qel/input/choice_list.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/message.h"
#include "Program/Qel/input/rdctxt.h"
#include "Program/Qel/input/supportrules.h"
#include "Program/Qel/input/tablestep.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/mpull.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace qel::input {

namespace {

// These are values of m04.type(k) and at the same time 0-based positions in kTypes. The fourth
// type, 3, has no name here and is compared as a literal.
constexpr int kHinged = 0, kElastic = 1, kCantilever = 2;

struct SupportField {
    // Counted from the mask's left column: with c0 = 2 the type field, offset 9, starts in column
    // 10.
    int offset;
    std::string_view picture;
    int width; // cells of the field
    int help;
};

// Fields 1..7 of a support row; field column = offset + C0 - 1, row R0 + k + 4.
constexpr SupportField kFields[7] = {
    {9, "F10.0", 10, 27}, {21, "F6.1", 6, 28}, {29, "F10.0", 10, 29}, {40, "F5.0", 6, 30},
    {47, "F9.2", 9, 31},  {60, "F3.0", 3, 32}, {67, "F9.2", 9, 33},
};

// A value list of a code field: list text, the code the field shows, the position of its key letter.
struct CodeEntry {
    std::string_view text;
    std::string_view code;
    // 201 is the second character with length 1, 801 the eighth. chosen_entry uses only the
    // position, key / 100 - 1, as an index into text.
    int key; // key letter position * 100 + length
};

// The order is the stored code: m04.type(k) is the index. The first two entries are offered for
// every support, the last two only at the ends, so reordering would break both the data and the
// shortened list.
constexpr CodeEntry kTypes[4] = {{" Gelenkig        ", "Gelenkig  ", 201},
                                 {" el. Einspannung ", "el. Einsp.", 201},
                                 {" Kragarm         ", "Kragarm   ", 201},
                                 {" Volleinspannung ", "Volleinsp.", 201}};
// The index is stored in m04.bearing(k). Both concrete entries begin with the same word, so their
// key letters are the eighth characters, d and i.
constexpr CodeEntry kBearings[3] = {{" Mauerwerk      ", "Mauerwerk ", 201},
                                    {" Beton direkt   ", "Beton dir.", 801},
                                    {" Beton indirekt ", "Beton ind.", 801}};
// The index is stored in m04.col_code(k): 0 none, 1 below, 2 above, 3 both. Codes 1 and 3
// therefore mean that a column stands below.
constexpr CodeEntry kColumns[4] = {{" keine      ", "keine ", 201},
                                   {" unten      ", "unten ", 201},
                                   {" oben       ", "oben  ", 201},
                                   {" beidseitig ", "beids.", 201}};

bool keyboard_exit() {
    int state = 0;
    msk::Lmgpma(0, 1, state);
    return state <= 1;
}

void set_mask_state_keyboard() {
    int one = 1;
    msk::Lmgpma(1, 1, one);
}

bool end_support(int k) {
    return k == 1 || k == m04.ns;
}

// The clamp keeps a stored value outside the table from reading past it: with four entries, 5
// shows the last one and -1 the first.
std::string_view code_of(const CodeEntry *entries, int count, int value) {
    return entries[std::clamp(value, 0, count - 1)].code;
}

// The list of a code field below the table.
void set_code_list(int row, int col, int width, const CodeEntry *entries, int count) {
    // Each list is written out in braces, so its length is fixed per branch. The default branch
    // reads entries[3] and needs a table of four.
    switch (count) {
    case 2:
        set_choice_list(11, row, col, width,
                        {{entries[0].text, float(entries[0].key), entries[0].code},
                         {entries[1].text, float(entries[1].key), entries[1].code}});
        break;
    case 3:
        set_choice_list(11, row, col, width,
                        {{entries[0].text, float(entries[0].key), entries[0].code},
                         {entries[1].text, float(entries[1].key), entries[1].code},
                         {entries[2].text, float(entries[2].key), entries[2].code}});
        break;
    default:
        set_choice_list(11, row, col, width,
                        {{entries[0].text, float(entries[0].key), entries[0].code},
                         {entries[1].text, float(entries[1].key), entries[1].code},
                         {entries[2].text, float(entries[2].key), entries[2].code},
                         {entries[3].text, float(entries[3].key), entries[3].code}});
        break;
    }
}

// The cast to unsigned char matters because tolower is undefined for negative values, which
// characters above 127 can have as plain char.
std::string lower(std::string_view s) {
    std::string out;
    for (char ch : s)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

// The entry (1-based) a code field was left with: the one whose code the text begins, else the
// one whose key letter it begins with, else the item the list highlighted; 0 for none.
int chosen_entry(std::string_view text, const CodeEntry *entries, int count) {
    const std::string typed = lower(trimmed(text));
    if (!typed.empty()) {
        // rfind with position 0 is a prefix test, and the first match wins. For the bearings "b"
        // gives entry 2, since "beton dir." comes before "beton ind.".
        for (int q = 1; q <= count; ++q)
            if (lower(trimmed(entries[q - 1].code)).rfind(typed, 0) == 0)
                return q;
        // Only the first typed letter counts here. For the bearings "i" begins no code but is the
        // key letter of the third entry, so the result is 3.
        for (int q = 1; q <= count; ++q) {
            const CodeEntry &e = entries[q - 1];
            const std::size_t at = std::size_t(e.key / 100 - 1);
            if (at < e.text.size() && std::tolower(static_cast<unsigned char>(e.text[at])) == typed[0])
                return q;
        }
    }
    // edit_code sets highlighted to 0 before the field is edited, so an item highlighted in an
    // earlier list cannot be taken here. The range test covers an item beyond the offered count.
    const int h = msk::mpull.highlighted;
    return h >= 1 && h <= count ? h : 0;
}

// The system sketch in the picture area below the table, drawn on the screen only.
void draw_system_picture() {
    const plat::Text<80> name("SYSTEM.MTF");
    int length = 0;
    float top = 16.0f;
    M04gra(name, length, top);
}

// The blank after the letter fills the second cell, and a support whose letter is a blank has its
// old letter erased.
void write_letter(int r0, int c0, int k) {
    const char letter = support_letter(k);
    msk::Fnw(c0 + 4, r0 + k + 4, 2, std::string{letter, ' '});
}

// The nearest earlier support whose item is above 0.001; for support 1 the first later one of
// magnitude 0.001 or more; the own value when there is none.
float earlier_value(const plat::Arr<float, 13> &item, int k) {
    // The result only serves as the default offered in a spring field. With 0, 500, 0 in supports
    // 1 to 3, support 4 is offered 500 from support 2.
    if (k == 1) {
        for (int m = 2; m <= m04.ns; ++m)
            if (std::fabs(item(m)) >= 0.001f)
                return item(m);
        return item(k);
    }
    for (int m = k - 1; m >= 1; --m)
        if (item(m) > 0.001f)
            return item(m);
    return item(k);
}

// The bottom line of the table's frame in row 17, joining the frame of the mask texts.
void draw_table_bottom() {
    // linegr is 1 just for these two writes and is 0 afterwards, whatever it was before. The
    // second piece starts in column 33 and overlaps the first, which ends in column 39.
    msk::vem_mqw.linegr = 1;
    msk::Fnw(3, 17, 37, "\xC8" + std::string(5, '\xCD') + "\xCF" + std::string(30, '\xCD'));
    msk::Fnw(33, 17, 44, std::string(44, '\xCD'));
    msk::vem_mqw.linegr = 0;
}

} // namespace

// Shows or edits field c of support k. Mode 2 edits, other modes only display; an entry is stored
// only when mode is 2 and exit is 0. A refused entry shows a message and repeats the field. c must
// be 1 to 7, because kFields is indexed before the switch.
void S04(int &r0, int &c0, int &k, int &c, int &exit, int &mode, float &value) {
    const SupportField &f = kFields[c - 1];
    const int col = f.offset + c0 - 1, row = r0 + k + 4;
    // Two rows below the last support's row, r0 + ns + 4, so the list leaves the table uncovered.
    const int list_row = r0 + m04.ns + 6;
    const bool keyboard = keyboard_exit();
    msk::Lmpull();
    m03.skipped = 0;

    // Used for a field that the support does not offer. The stored value stays as it is; only the
    // cell is cleared, and m03.skipped marks the field as passed over until the next call resets
    // it.
    auto blank = [&] {
        if (keyboard)
            msk::Fnw(col, row, f.width, std::string(std::size_t(f.width), ' '));
        m03.skipped = 1;
    };
    // Edits the number; true when a value was entered.
    auto edit = [&](float shown, float deflt, float min, float max) {
        msk::mpull.help_stem = "RUVO1";
        msk::mpull.help = f.help;
        std::string text;
        // Preset so that the caller's value is defined even when nothing is entered.
        value = shown;
        Algein(col, row, static_cast<int>(f.picture.size()), f.picture, shown, deflt, exit, mode, value, min,
               max, "", "", text, 0);
        return mode == 2 && exit == 0;
    };
    // Edits a code field with the first `count` of its `known` entries as its list; the entry left
    // with (1-based), 0 when not left with Enter.
    auto edit_code = [&](const CodeEntry *entries, int known, int count, int shown, int deflt) {
        // The text comes from the whole table, not just the offered entries, so a stored code is
        // shown correctly even if the list is shorter.
        const std::string_view now = code_of(entries, known, shown);
        if (mode != 2) {
            // Shown without its list, which would keep the text off the field's cell.
            msk::Lmpull();
            msk::Fnw(col, row, f.width, now);
            exit = 4;
            return 0;
        }
        msk::mpull.help_stem = "RUVO1";
        msk::mpull.help = f.help;
        msk::mpull.highlighted = 0;
        std::string text;
        float result = 0.0f;
        msk::Fne(col, row, f.width, now, 0.0f, 'S', 0.0f, code_of(entries, known, deflt), exit, mode, result,
                 text);
        if (mode != 2 || exit != 0)
            return 0;
        return chosen_entry(text, entries, count);
    };
    const int type = m04.type(k);

    switch (c) {
    case 1:
        for (;;) {
            write_letter(r0, c0, k);
            const bool end = end_support(k);
            // Cantilever and full fixity exist only at the two ends; an inner support holding one
            // falls back to hinged before its list of two entries is built.
            if (!end && (m04.type(k) == 2 || m04.type(k) == 3))
                m04.type(k) = kHinged;
            const int count = end ? 4 : 2;
            set_code_list(list_row, col - 1, 17, kTypes, count);
            const int chosen =
                edit_code(kTypes, 4, count, m04.type(k), k > 1 ? m04.type(k - 1) : m04.type(k));
            if (mode != 2 || exit != 0)
                return;
            if (chosen == 0) {
                show_message(4);
                continue;
            }
            const int new_type = chosen - 1;
            // Tested with the new type before it is stored, so a refused choice leaves the support
            // and its loads unchanged.
            if (restraint_count(k, new_type) < 2) {
                show_message(105);
                continue;
            }
            const int old_type = m04.type(k);
            m04.type(k) = new_type;
            // Needs both types, which is why the old one is saved before the assignment. Only the
            // left end calls it.
            if (k == 1)
                shift_load_spans(old_type, new_type);
            // All letters are written anew, not just that of row k, so no other row keeps a letter
            // that the new type has changed.
            for (int m = 1; m <= m04.ns; ++m)
                write_letter(r0, c0, m);
            msk::Fnw(col, row, f.width, code_of(kTypes, 4, new_type));
            return;
        }
    case 2: {
        if (type == kCantilever || m02.design != 1) {
            blank();
            return;
        }
        for (;;) {
            // Elements 12 and 13 of the array are the lower and upper limits of the entry, not
            // widths of supports. The default is the width of the support to the left.
            if (!edit(m04.width(k), k > 1 ? m04.width(k - 1) : m04.width(k), m04.width(12), m04.width(13)))
                return;
            if (!width_accepted(value)) {
                show_message(4);
                continue;
            }
            break;
        }
        // When store_width returns true, the widths of all lettered supports are printed again,
        // not only the one entered.
        if (store_width(k, value))
            for (int m = 1; m <= m04.ns; ++m)
                if (support_letter(m) != ' ')
                    msk::Lmprin(6, 5, col, r0 + m + 4, 6, plat::fmt_f(m04.width(m), 6, 1, true), 3);
        return;
    }
    case 3:
        if (type == kCantilever || m02.design != 1) {
            blank();
            return;
        }
        for (;;) {
            set_code_list(list_row, col - 5, 16, kBearings, 3);
            // A column below requires direct concrete bearing, entry 2. Case 4 keeps the same rule
            // from the other side, so the bearing must be changed before a column below can be
            // chosen.
            const bool column_below = type == kElastic && (m04.col_code(k) == 1 || m04.col_code(k) == 3);
            if (column_below)
                msk::mpull.disabled(1) = msk::mpull.disabled(3) = 1;
            const int chosen = edit_code(kBearings, 3, 3, m04.bearing(k), m04.bearing(k));
            if (mode != 2 || exit != 0)
                return;
            // Disabling list items does not stop their text from being typed, so the choice is
            // tested again.
            if (chosen == 0 || (column_below && chosen != 2)) {
                show_message(4);
                continue;
            }
            m04.bearing(k) = chosen - 1;
            msk::Fnw(col, row, f.width, code_of(kBearings, 3, m04.bearing(k)));
            return;
        }
    case 4:
        if (type != kElastic) {
            blank();
            return;
        }
        for (;;) {
            set_code_list(list_row, col - 3, 14, kColumns, 4);
            const bool no_column_below = m04.bearing(k) == 0 || m04.bearing(k) == 2;
            if (no_column_below)
                msk::mpull.disabled(2) = msk::mpull.disabled(4) = 1;
            const int chosen = edit_code(kColumns, 4, 4, m04.col_code(k), m04.col_code(k));
            if (mode != 2 || exit != 0)
                return;
            if (chosen == 0 || (no_column_below && (chosen == 2 || chosen == 4))) {
                show_message(4);
                continue;
            }
            const int old_code = m04.col_code(k), code = chosen - 1;
            m04.col_code(k) = code;
            tidy_support(k);
            // Removing the columns also removes the spring that came from them. A spring typed in
            // while the code was already 0 is kept.
            if (code == 0 && old_code != 0)
                m04.rot_spring(k) = 0.0f;
            if (code != old_code)
                Stielv(k);
            msk::Fnw(col, row, f.width, code_of(kColumns, 4, code));
            // The columns mask opens even when the code is unchanged, so its data can be edited
            // again by confirming the field.
            if (keyboard && code != 0) {
                // A copy, so that the columns mask cannot move the caller's position in the table.
                int support = k;
                M41(support, code);
                // T04 asks keyboard_exit again after this field; state 1 makes it true, so the
                // dependent fields are redrawn.
                set_mask_state_keyboard();
            }
            return;
        }
    case 5: {
        if (type != kElastic) {
            blank();
            return;
        }
        for (;;) {
            const float old = m04.rot_spring(k);
            if (!edit(old, earlier_value(m04.rot_spring, k), -10000.0f, 999999.9f))
                return;
            // The limits given to the field reach down to -10000, so negative entries are refused
            // here; the tolerance lets a rounding remainder such as -0.0005 pass.
            if (value < -0.001f) {
                show_message(4);
                continue;
            }
            m04.rot_spring(k) = value;
            // A spring changed by hand no longer belongs to the columns, so their code is cleared.
            // With 1200 stored, confirming 1200 keeps the columns and entering 1500 drops them.
            if (std::fabs(value - old) > 0.01f)
                m04.col_code(k) = 0;
            // Spring and degree of fixity exclude each other; the latest entry wins. Case 6 does
            // the reverse.
            if (value > 0.01f && m04.fixity(k) > 0.09f)
                m04.fixity(k) = 0.0f;
            return;
        }
    }
    case 6: {
        if (type != kElastic || !end_support(k)) {
            blank();
            return;
        }
        const int other = k == 1 ? m04.ns : 1;
        // The opposite end's degree of fixity is offered if it has one, otherwise the support's
        // own.
        const float deflt = m04.fixity(other) > 0.001f ? m04.fixity(other) : m04.fixity(k);
        for (;;) {
            if (!edit(m04.fixity(k), deflt, -1000.0f, 1000.0f))
                return;
            if (value < -0.001f || value > 100.001f) {
                show_message(4);
                continue;
            }
            m04.fixity(k) = value;
            // Entering 0 leaves an existing spring and its columns alone; only a real degree of
            // fixity replaces them.
            if (std::fabs(value) > 0.09f) {
                m04.rot_spring(k) = 0.0f;
                m04.col_code(k) = 0;
            }
            return;
        }
    }
    case 7: {
        // Offered when the design switch is 0, whereas width and bearing need it to be 1. As with
        // the widths, elements 12 and 13 hold the limits.
        if (type == kCantilever || m02.design != 0) {
            blank();
            return;
        }
        for (;;) {
            if (!edit(m04.vert_spring(k), earlier_value(m04.vert_spring, k), m04.vert_spring(12),
                      m04.vert_spring(13)))
                return;
            if (value < -0.001f) {
                show_message(4);
                continue;
            }
            m04.vert_spring(k) = value;
            return;
        }
    }
    default:
        return;
    }
}

// Moves to the next field after S04 and decides whether the table goes on: E is 0 while it does,
// -1 when left before the first support and 1 at its end.
void T04(int &mode, int &exit, int &E, int &k, int &c, int &highest) {
    const bool keyboard = keyboard_exit();
    move_in_table(exit, 7, E, k, c);
    if (E == 0) {
        if (k == 0)
            E = -1;
        else if (k > m04.ns + 1 || k == m04.max_supports + 1 || (k - 1) * 7 + c > highest)
            E = 1;
    }
    // Fields 2 to 6 depend on the type, the bearing and the columns: shown anew after an entry.
    if (keyboard && exit == 0 && E == 0 && k <= m04.ns && (c == 2 || c > 3)) {
        // These must match the position that M04 gets from Rdctxt, or the fields would be redrawn
        // in other cells. Mode 1 makes S04 display without editing.
        int r0 = 1, c0 = 2, show = 1;
        for (int field = 2; field <= 6; ++field) {
            // Copies take the changes S04 makes, such as exit becoming 4 for a code field, so the
            // real position and exit survive the redraw.
            int support = k, ff = field, e = 0;
            float v = 0.0f;
            S04(r0, c0, support, ff, e, show, v);
        }
        mode = 2;
    }
    if (keyboard && mode == 2) {
        // A list below the table can cover the frame's bottom line and the area under it. The
        // picture comes last, since the fill would otherwise overwrite it.
        draw_table_bottom();
        msk::Lmfill(18, 2, 7, 79, 2);
        if (m02.picture == 1 && E == 1)
            draw_system_picture();
    }
    if (E == 1)
        end_of_table(mode, exit, E, k, c, m04.ns, 7);
}

void M04(int &E) {
    msk::mpull.help_stem = "RUVO1";
    msk::Eas();
    int lines = 0, w = 0, r0 = 0, c0 = 0;
    Rdctxt(4, lines, w, r0, c0);
    txtcab(lines, w, r0, c0);
    // One more than m03.n, held within the table: 3 gives four supports, 0 still gives two.
    m04.ns = std::clamp(m03.n + 1, 2, kMaxSupports);
    // A support that was an end may have become an inner one since its type was chosen, so the
    // rule of field 1 is applied before anything is shown.
    for (int k = 2; k < m04.ns; ++k)
        if (m04.type(k) == 2 || m04.type(k) == 3)
            m04.type(k) = kHinged;
    if (m02.picture == 1)
        draw_system_picture();

    E = 0;
    int mode = 1, k = 1, c = 1, exit = 0;
    int highest = 7 * m04.ns;
    float value = 0.0f;
    for (;;) {
        while (E == 0) {
            highest = std::max(highest, (k - 1) * 7 + c);
            S04(r0, c0, k, c, exit, mode, value);
            // Done before T04, so that its redraw shows the support with its dependent values
            // already settled.
            if (k >= 1 && k <= m04.ns)
                tidy_support(k);
            T04(mode, exit, E, k, c, highest);
        }
        // The checks of the whole table; a failed one holds the mask on its support and field.
        bool held = false;
        for (int from = 1;;) {
            const SupportFault fault = check_supports(E, exit, from);
            if (fault.message == 0)
                break;
            show_message(fault.message);
            if (fault.show_only) {
                // Continuing behind the reported support shows each notice once; starting at the
                // same support again would repeat it without end.
                from = fault.support + 1;
                continue;
            }
            // Setting E back to 0 lets the inner loop run again, now at the faulty field.
            E = 0;
            k = fault.support;
            c = fault.field;
            held = true;
            break;
        }
        if (!held)
            break;
    }
    // The loop above tidies only supports whose fields were visited; this covers the rest before
    // the mask is left.
    for (int m = 1; m <= m04.ns; ++m)
        tidy_support(m);
}

} // namespace qel::input
