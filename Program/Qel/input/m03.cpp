// The spans and cross-sections mask: one row per span with its length, its kind (constant or
// variable), its cross-section number and that cross-section's type and dimensions. Spans that name
// the same number share the cross-section. The table grows when a length is entered in the row
// after the last span and shrinks when a span's length is set to 0.
#include "incl/m03.h"
#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/Qel0123/bmbere.h"
#include "Program/Qel/Qel0123/qnrakt.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/choice_list.h"
#include "Program/Qel/input/haunchrules.h"
#include "Program/Qel/input/masks.h"
#include "Program/Qel/input/message.h"
#include "Program/Qel/input/rdctxt.h"
#include "Program/Qel/input/spanops.h"
#include "Program/Qel/input/tablestep.h"
#include "incl/commal.h"
#include "incl/m02.h"
#include "incl/mpull.h"
#include "platform/runtime/format.h"
#include "platform/runtime/replace_file.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace qel::input {

namespace {

// S03 turns the offset into a column from the table's left edge and takes the field width from the
// second character of the picture. The limits go to Algein; the tighter lower limits, with their
// own messages, are tested in S03. Fields 2 and 4 take letters and do not use them.
struct FieldRow {
    int offset;
    std::string_view picture;
    int help;
    float min, max;
};

// Fields 1..15 of a row.
constexpr FieldRow kFields[15] = {
    {6, "F6.3", 9, -10000.0f, 99.999f},      {14, "F1.0", 45, 0, 0},
    {17, "I2", 26, -1000.0f, 1000.0f},       {20, "F1.0", 14, 0, 0},
    {22, "F5.1", 16, -1000.0f, 999.9f},      {28, "F5.1", 16, -1000.0f, 999.9f},
    {34, "F5.1", 16, -1000.0f, 99.9f},       {40, "F5.1", 16, -1000.0f, 99.9f},
    {46, "F5.1", 103, -1000.0f, 999.0f},     {52, "F5.1", 103, -1000.0f, 999.0f},
    {58, "F5.1", 18, -1000.0f, 999.9f},      {64, "F5.1", 18, -1000.0f, 999.9f},
    {70, "F4.1", 20, -1000.0f, 19.9f},       {75, "F4.1", 19, -1000.0f, 19.9f},
    {70, "F9.2", 104, -10000.0f, 9999.999f},
};

// Both tables are indexed by type - 1 and have to keep the same order, as the list item, the key
// letter and the stored type all come from that position. The seventh type is offered only without
// design and in a constant span.
constexpr std::string_view kTypeText[7] = {
    " Plattenquerschnitt  ", " Rechteckquerschnitt ", " Ob.   Plattenbalken ", " Unt.  Plattenbalken ",
    " Dopp. Plattenbalken ", " Z - Querschnitt     ", " Belieb. Querschnitt "};
constexpr std::string_view kTypeKey[7] = {"P", "R", "O", "U", "D", "Z", "B"};

// Mouse rectangles of the type pictures in rows 19 to 23: start column and width, with design
// (mask 3) and without (mask 31).
constexpr int kPictureWith[6][2] = {{7, 9}, {16, 7}, {23, 13}, {36, 12}, {48, 13}, {61, 13}};
constexpr int kPictureWithout[7][2] = {{6, 9}, {15, 6}, {21, 12}, {33, 11}, {44, 12}, {56, 13}, {69, 6}};

// A projection above 0.09 at top or bottom marks a section whose flange width is worked out for
// each span. The range test lets callers ask about number 0, which a constant span may carry for
// its ends.
bool is_effective(int k) {
    return k >= 1 && k <= 15 && (m03.proj1(k) > 0.09f || m03.proj2(k) > 0.09f);
}

// All three places are searched, since a variable span can name one section in the middle and
// others at its ends. S03 leaves out the asking span here and tests its kind itself.
bool used_by_variable_span(int k, int except) {
    for (int m = 1; m <= m03.n; ++m)
        if (m != except && m03.kind(m) == 1 && (m03.cs(m) == k || m03.cs_l(m) == k || m03.cs_r(m) == k))
            return true;
    return false;
}

// The same search without regard to the kind. Making a span variable clears the projections of its
// section, which other spans naming that number would lose as well.
bool used_by_other_span(int k, int except) {
    for (int m = 1; m <= m03.n; ++m)
        if (m != except && (m03.cs(m) == k || m03.cs_l(m) == k || m03.cs_r(m) == k))
            return true;
    return false;
}

// A new number for span i as a copy of its cross-section (the span then leaves a shared one);
// false when all 15 numbers are in use, so that no cross-section other spans name is overwritten.
bool give_own_section(int i) {
    // The search comes before any write, so on false the span and the list of numbers are
    // unchanged and the caller can simply ask again.
    const int free = free_section_number();
    if (free == 0)
        return false;
    // The old number has to be read before the next line replaces it, because Nrqneu needs both.
    // If spans 1 and 2 share number 1 and 2 is free, span 2 leaves with number 2 and the
    // dimensions it had.
    int old = m03.cs(i);
    m03.cs(i) = free;
    if (m03.nq < 15) {
        m03.nq += 1;
        m03.used(m03.nq) = free;
    }
    int to = free;
    Nrqneu(old, to);
    m03.cur_cs = free;
    return true;
}

// The picture beside the mask; a picture that is not there leaves the area empty.
void show_picture(std::string_view name) {
    namespace fs = std::filesystem;
    // With the error code a failing current_path gives an empty path instead of throwing, so a
    // missing folder cannot end the mask.
    std::error_code ec;
    if (!plat::find_in_folder(fs::current_path(ec), name)) {
        window_line("Bild " + std::string(name) + " fehlt; die Maske bleibt ohne Bild.");
        return;
    }
    ctext.line(27) = name;
    msk::Mzeige(12, name, 9, 1, 0.0f, 0.0f, 1.0f, 18.0f);
}

} // namespace

// Shows (mode 1) or edits (mode 2) field j of row i; exit the field exit code (unchanged for a
// blanked field), value the number read.
void S03(int &y0, int &x0, int &i, int &j, int &exit, int &mode, float &value) {
    // Fields count from 1, the table from 0; j has to lie between 1 and 15.
    const FieldRow &f = kFields[j - 1];
    const int col = x0 + f.offset - 2, row = y0 + i + 6;
    const bool keyboard = left_by_keyboard();
    msk::Lmpull(); // no list or help of an earlier field stays with this one
    m03.cur_cs = m03.cs(i);
    // A marker of 8 or more is set by the redraw functions and must survive here: 8 matches no
    // type, so the dimension fields come out blank, and 20 blanks the row. A lower marker is
    // replaced by the type of this row's section.
    if (m03.type_marker < 8)
        m03.type_marker = m03.type(m03.cur_cs);
    m03.bm_flag = is_effective(m03.cur_cs) ? 2 : 0;
    const int k = m03.cur_cs;
    const int marker = m03.type_marker;
    const bool blank_row = marker == 20;
    // "F6.3" gives 6 and "I2" gives 2. This works for widths of one digit only.
    const int width = f.picture[1] - '0';

    auto blank = [&] {
        msk::Fnw(col, row, width, std::string(static_cast<std::size_t>(width), ' '));
        // T03 reads this mark and passes over the field in the direction of the last move, so the
        // cursor does not stop on a blank.
        m03.skipped = 1;
    };
    // Edits the number; true when a value was entered (Enter, or the default key).
    auto edit = [&](float shown, float deflt) {
        m03.skipped = 0;
        msk::mpull.help_stem = "RUVO1";
        msk::mpull.help = f.help;
        std::string text;
        value = shown;
        Algein(col, row, static_cast<int>(f.picture.size()), f.picture, shown, deflt, exit, mode, value,
               f.min, f.max, "", "", text, 0);
        // False also when the field is only shown, so the callers return before their checks and
        // store nothing while the table is being drawn.
        return mode == 2 && exit == 0;
    };
    auto update_widths = [&] {
        if (is_effective(k)) {
            m03.bm_flag = 2;
            // The widths are worked out only after an edit and for a span that has a length; a row
            // still without one is left alone.
            if (m03.length(i) > 0.05f && mode == 2) {
                int span = i;
                Bmbere(span);
            }
        }
    };
    // The value offered as default is the one in the row above; the first row offers its own.
    auto previous = [&](float here, float before) { return i > 1 ? before : here; };
    const int kp = i > 1 ? m03.cs(i - 1) : k; // cross-section of the span before

    switch (j) {
    case 1: {
        if (blank_row) {
            blank();
            msk::Fnw(x0 + 1, row, 2, "  ");
            return;
        }
        // The row after the last span is the entry row. A length left there by a deleted span
        // would otherwise be offered as if it were typed.
        if (i == m03.n + 1)
            m03.length(i) = 0.0f;
        msk::Fnw(x0 + 1, row, 2, plat::fmt_i(i, 2));
        for (;;) {
            // Both arguments of previous() are evaluated even when the first is chosen, so the row
            // above is held at 1 or more to keep the first row from reading length 0.
            if (!edit(m03.length(i), previous(m03.length(i), m03.length(std::max(i - 1, 1)))))
                return;
            if (value < -0.001f) {
                show_message(11);
                continue;
            }
            // A 0 normally deletes the span, but T03 does that only while there is more than one.
            // With a single span the 0 would stay in the table, so it is refused.
            if (value < 0.001f && m03.n == 1 && i == 1) {
                show_message(4);
                continue;
            }
            // Enter on the row after the last span takes its length: a 0, or letters the field does
            // not take, would end the table there and drop the spans still to be typed.
            if (i == m03.n + 1 && value <= 0.1f) {
                show_message(125);
                continue;
            }
            break;
        }
        // In an existing row a 0 is stored like any other length; T03 finds it after the move to
        // field 2 and deletes the span.
        m03.length(i) = value;
        update_widths();
        return;
    }
    case 2: {
        if (blank_row) {
            blank();
            return;
        }
        for (;;) {
            m03.skipped = 0;
            set_choice_list(11, y0 + i + 7, col - 1, 10,
                            {{" konstant ", 201, "k"}, {" variabel ", 201, "v"}});
            msk::mpull.help_stem = "RUVO1";
            msk::mpull.help = 45;
            msk::mpull.highlighted = 0;
            const std::string shown = m03.kind(i) == 1 ? "v" : "k";
            std::string text;
            float result = 0.0f;
            msk::Fne(col, row, 1, shown, 0.0f, 'S', 0.0f, shown, exit, mode, result, text);
            if (mode != 2 || exit != 0)
                return;
            const char t = text.empty() ? ' ' : text[0];
            const int c = msk::mpull.highlighted;
            // The typed letter goes before the highlighted item: with "k" typed and item 2
            // highlighted the span becomes constant. The highlight decides only when the text is
            // neither letter.
            const bool variable = t == 'V' || t == 'v' || (c == 2 && t != 'K' && t != 'k');
            const bool constant = t == 'K' || t == 'k' || (c == 1 && !variable);
            if (!variable && !constant) {
                show_message(45);
                continue;
            }
            // Going from constant to variable clears the projections, so a shared section is left
            // first. If no number is free the span stays constant and the question is asked again.
            if (variable && m03.kind(i) == 0) {
                if (used_by_other_span(m03.cs(i), i) && !give_own_section(i)) {
                    show_message(24);
                    continue;
                }
                const int own = m03.cs(i);
                if (m03.type(own) == 7) {
                    m03.type(own) = 2;
                    show_message(95);
                }
                m03.proj1(own) = m03.proj2(own) = 0.0f;
                m03.bm_flag = 0;
            }
            // Read again here, because give_own_section() may just have given the span another
            // number.
            const int own = m03.cs(i);
            if (constant) {
                m03.kind(i) = 0;
                m03.cs_l(i) = m03.cs_r(i) = 0;
                if (m03.haunch_l(i) > 0.0009f || m03.haunch_r(i) > 0.0009f) {
                    m03.haunch_l(i) = m03.haunch_r(i) = 0.0f;
                }
            } else {
                m03.kind(i) = 1;
                m03.bm_flag = 0;
                m03.proj1(own) = m03.proj2(own) = 0.0f;
                m03.bm_top(i) = m03.bm_bot(i) = 0.0f;
                // Without haunches both ends take the section of the middle, so the span starts
                // out variable in name but with one section over its length.
                if (m03.haunch_l(i) < 0.0009f && m03.haunch_r(i) < 0.0009f)
                    m03.cs_l(i) = m03.cs_r(i) = own;
            }
            msk::Fnw(col, row, 1, m03.kind(i) == 1 ? "v" : "k");
            return;
        }
    }
    case 3: {
        if (blank_row) {
            blank();
            return;
        }
        const int old = m03.cs(i);
        int number = old;
        for (;;) {
            if (!edit(static_cast<float>(old), static_cast<float>(previous(float(old), float(kp)))))
                break;
            number = static_cast<int>(std::lround(value));
            if (number < 1 || number > 15) {
                show_message(15);
                continue;
            }
            // A variable span cannot take a section with projections, since its flange width is
            // not worked out per span. Keeping its present number is not refused.
            if ((m03.proj1(number) > 0.001f || m03.proj2(number) > 0.001f) && number != old &&
                m03.kind(i) == 1) {
                show_message(43);
                continue;
            }
            m03.cs(i) = number;
            if (number != old) {
                int free = 0;
                Qnrakt(free);
                // The ends follow the middle to the new number; otherwise they would go on naming
                // the section the span has just left.
                m03.cs_l(i) = m03.cs_r(i) = number;
            }
            m03.cur_cs = number;
            break;
        }
        // A number not yet in the list is entered there and filled from the old section by Nrqneu,
        // as in give_own_section(), so the row keeps its dimensions. A number already in use
        // brings its own.
        if (mode == 2 && keyboard && !in_used_list(m03.cs(i)) && m03.nq < 15) {
            m03.nq += 1;
            m03.used(m03.nq) = m03.cs(i);
            m03.count_mark = m03.nq;
            int from = old, to = m03.cs(i);
            Nrqneu(from, to);
        }
        m03.cur_cs = m03.cs(i);
        // k still holds the number from the entry of this function, so update_widths() would test
        // the old section. The check is therefore written out with the current number.
        if (is_effective(m03.cur_cs)) {
            m03.bm_flag = 2;
            if (m03.length(i) > 0.05f && mode == 2) {
                int span = i;
                Bmbere(span);
            }
        }
        return;
    }
    case 4: {
        if (blank_row) {
            blank();
            return;
        }
        const bool seven = m02.design == 0 && m03.kind(i) == 0;
        const int count = seven ? 7 : 6;
        // The clamp keeps the index inside the table: a type still at 0 is shown as P.
        std::string shown(kTypeKey[std::clamp(m03.type(k), 1, 7) - 1]);
        for (;;) {
            m03.skipped = 0;
            // Down to row 6 the list opens just below the field. From row 7 it starts seven rows
            // above it, so seven items end right over the field.
            const int list_row = i <= 6 ? y0 + i + 7 : y0 + i - 1;
            if (seven)
                set_choice_list(11, list_row, col - 1, 21,
                                {{kTypeText[0], 201, "P"},
                                 {kTypeText[1], 201, "R"},
                                 {kTypeText[2], 201, "O"},
                                 {kTypeText[3], 201, "U"},
                                 {kTypeText[4], 201, "D"},
                                 {kTypeText[5], 201, "Z"},
                                 {kTypeText[6], 201, "B"}});
            else
                set_choice_list(11, list_row, col - 1, 21,
                                {{kTypeText[0], 201, "P"},
                                 {kTypeText[1], 201, "R"},
                                 {kTypeText[2], 201, "O"},
                                 {kTypeText[3], 201, "U"},
                                 {kTypeText[4], 201, "D"},
                                 {kTypeText[5], 201, "Z"}});
            msk::mpull.help_stem = "RUVO1";
            msk::mpull.help = 14;
            // A click on a type picture chooses that type.
            int field_row = 0, field_col = 0;
            msk::Lmgpma(0, 6, field_row);
            msk::Lmgpma(0, 7, field_col);
            if (mode == 2 && field_row == row && field_col == col) {
                for (int t = 1; t <= count; ++t) {
                    const int *r = m02.design == 1 ? kPictureWith[t - 1] : kPictureWithout[t - 1];
                    if (msk::Mys(19, r[0], 5, r[1]) == 3) {
                        if (t == 7 && m03.kind(i) == 1)
                            show_message(95);
                        else
                            shown = kTypeKey[t - 1];
                        break;
                    }
                }
            }
            msk::mpull.highlighted = 0;
            std::string text;
            float result = 0.0f;
            msk::Fne(col, row, 1, shown, 0.0f, 'S', 0.0f, shown, exit, mode, result, text);
            if (mode != 2 || exit != 0)
                return;
            int type = 0;
            const char t =
                text.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            // Only the types on offer are compared, so B is not accepted with design or in a
            // variable span. The highlighted item counts only if no letter fits.
            for (int q = 1; q <= count; ++q)
                if (kTypeKey[q - 1][0] == t)
                    type = q;
            if (type == 0 && msk::mpull.highlighted >= 1 && msk::mpull.highlighted <= count)
                type = msk::mpull.highlighted;
            if (type == 0) {
                show_message(14);
                continue;
            }
            // The type belongs to the section, so the other spans with this number change too; T03
            // redraws their rows.
            m03.type(k) = type;
            if (type == 1)
                m03.b0(k) = 100.0f;
            // These types have no flange to project, and a value left from an earlier type would
            // keep is_effective() true.
            if (type == 1 || type == 2 || type == 7)
                m03.proj1(k) = m03.proj2(k) = 0.0f;
            msk::Fnw(col, row, 1, kTypeKey[type - 1]);
            update_widths();
            return;
        }
    }
    case 5:
    case 6:
    case 7:
    case 8: {
        // Width and depth apply to types 1 to 6, the upper flange to 3, 5 and 6, the lower one to
        // 4, 5 and 6. The markers 8 and 20 fit none of these, which is how a redraw clears the
        // fields.
        const bool fits = j <= 6 ? marker >= 1 && marker <= 6
                                 : (j == 7 ? marker == 3 || marker == 5 || marker == 6
                                           : marker == 4 || marker == 5 || marker == 6);
        if (!fits) {
            blank();
            return;
        }
        // The reference points into the section, not the row, so the entry holds for each span
        // that names this number.
        float &item = j == 5 ? m03.b0(k) : j == 6 ? m03.d(k) : j == 7 ? m03.t_top(k) : m03.t_bot(k);
        const float before = j == 5   ? m03.b0(kp)
                             : j == 6 ? m03.d(kp)
                             : j == 7 ? m03.t_top(kp)
                                      : m03.t_bot(kp);
        for (;;) {
            if (!edit(item, previous(item, before)))
                return;
            if (value < 4.0f) {
                show_message(4);
                continue;
            }
            break;
        }
        item = value;
        update_widths();
        return;
    }
    case 9:
    case 10: {
        if (marker < 3 || marker > 6) {
            blank();
            return;
        }
        float &item = j == 9 ? m03.proj1(k) : m03.proj2(k);
        const float before = j == 9 ? m03.proj1(kp) : m03.proj2(kp);
        for (;;) {
            if (!edit(item, previous(item, before)))
                return;
            if (value < -0.01f) {
                show_message(4);
                continue;
            }
            // A projection is refused if this span is variable or another variable span names the
            // section, at its middle or an end. A 0 passes, so a projection can still be removed.
            if (value > 0.01f && (m03.kind(i) == 1 || used_by_variable_span(k, i))) {
                show_message(44);
                continue;
            }
            break;
        }
        item = value;
        update_widths();
        return;
    }
    case 11:
    case 12: {
        const bool fits =
            j == 11 ? marker == 3 || marker == 5 || marker == 6 : marker == 4 || marker == 5 || marker == 6;
        if (!fits) {
            blank();
            return;
        }
        // With projections the width belongs to the span, as spans sharing a section can have
        // different ones. Without them it is the typed width of the section.
        const bool effective = is_effective(k);
        const float shown =
            j == 11 ? (effective ? m03.bm_top(i) : m03.b_top(k)) : (effective ? m03.bm_bot(i) : m03.b_bot(k));
        float deflt = shown;
        if (j == 11 && i > 1)
            deflt = is_effective(kp) ? m03.bm_top(i - 1) : m03.b_top(kp);
        for (;;) {
            if (!edit(shown, deflt))
                return;
            if (!left_by_keyboard())
                return;
            if (value < -0.01f) {
                show_message(4);
                continue;
            }
            break;
        }
        // The field shows one decimal, so a width of 123.46 comes back as 123.5, 0.04 away. Such a
        // difference counts as unchanged; otherwise passing the field would replace the calculated
        // width by its rounded value.
        if (std::fabs(value - shown) <= 0.06f)
            return;
        (j == 11 ? m03.b_top(k) : m03.b_bot(k)) = value;
        // A typed width takes the place of the calculated one: with the flag at 0, T03 clears the
        // projections after an Enter by keyboard.
        m03.bm_flag = 0;
        return;
    }
    case 13:
    case 14: {
        // Nothing is drawn here without design, because field 15 then uses the same columns from
        // offset 70 on.
        if (m02.design == 0)
            return;
        if (blank_row) {
            blank();
            return;
        }
        float &item = j == 13 ? m03.edge_top(k) : m03.edge_bot(k);
        const float before = j == 13 ? m03.edge_top(kp) : m03.edge_bot(kp);
        for (;;) {
            if (!edit(item, previous(item, before)))
                return;
            if (value < 1.0f) {
                show_message(4);
                continue;
            }
            break;
        }
        item = value;
        return;
    }
    case 15: {
        if (m02.design == 1 || blank_row) {
            blank();
            return;
        }
        // Type 7 has no dimensions to calculate from, so its value is typed. For the other types
        // it is worked out from the section once width and depth are given, shown, and passed over
        // by the cursor.
        if (marker == 7) {
            for (;;) {
                if (!edit(m03.inertia(k), previous(m03.inertia(k), m03.inertia(kp))))
                    return;
                if (value < 0.01f) {
                    show_message(4);
                    continue;
                }
                break;
            }
            m03.inertia(k) = value;
            return;
        }
        if (m03.b0(k) > 0.001f && m03.d(k) > 0.001f) {
            // Tmbere gets copies, so the section and row numbers of this call stay as they are.
            int kk = k, span = i;
            Tmbere(kk, span);
            msk::Lmprin(1, 2, col, row, 9, plat::fmt_f(m03.inertia(k), 9, 2, true), 3);
        } else {
            msk::Fnw(col, row, 9, std::string(9, ' '));
        }
        m03.skipped = 1;
        return;
    }
    default:
        return;
    }
}

// Fields first..last of row m drawn anew; from field 2 they are first cleared of every
// type-dependent field (type marker 8), so that a changed type leaves nothing behind.
void redraw_row(int &y0, int &x0, int m, int first) {
    const int fpr = m03.fields_per_row;
    // From the first field on there is no clearing pass; from field 2 on the row is drawn twice,
    // with marker 8 and then with the real type.
    for (int pass = first == 1 ? 1 : 0; pass < 2; ++pass) {
        for (int field = first; field <= fpr; ++field) {
            // The marker is put back after each field. If 8 stayed, S03 would keep it and leave
            // the dimensions blank in later calls too.
            const int keep = m03.type_marker;
            if (pass == 0)
                m03.type_marker = 8;
            int row = m, jj = field, e = 0, one = 1;
            float v = 0.0f;
            S03(y0, x0, row, jj, e, one, v);
            m03.type_marker = keep;
        }
    }
}

void blank_table_row(int &y0, int &x0, int m) {
    for (int field = 1; field <= m03.fields_per_row; ++field) {
        const int keep = m03.type_marker;
        // 20 makes S03 blank each field it draws and, with field 1, the row number as well. It is
        // taken back after each field for the same reason as in redraw_row().
        m03.type_marker = 20;
        int row = m, jj = field, e = 0, one = 1;
        float v = 0.0f;
        S03(y0, x0, row, jj, e, one, v);
        m03.type_marker = keep;
    }
}

// Step control after every field: moves the field by the exit code, passes over blanked fields in
// the direction of the move, appends and deletes spans, redraws the table and ends it.
void T03(int &mode, int &exit, int &E, int &i, int &j, int &maxpos, int &y0, int &x0, float &value) {
    const int fpr = m03.fields_per_row;
    const bool keyboard = left_by_keyboard();
    follow_direction(mode, exit, m03.skipped, input_run.m03_dir, input_run.m03_prev_dir);
    const int k = m03.cur_cs;
    // S03 leaves the flag at 2 for a section with projections, so this acts on one without them or
    // after a width typed in field 11 or 12. The span then goes by the section's own widths.
    if (m03.bm_flag < 2 && exit == 0 && keyboard && k >= 1 && k <= 15) {
        m03.proj1(k) = m03.proj2(k) = 0.0f;
        m03.bm_top(i) = m03.bm_bot(i) = 0.0f;
    }
    if (is_effective(k)) {
        // A changed dimension applies to each span with this section, so all their widths are
        // worked out again and not just that of the current row.
        for (int m = 1; m <= m03.n; ++m)
            if (keyboard && m03.type_marker != 2 && m03.type_marker != 8 && m03.cs(m) == m03.cs(i) &&
                exit == 0 && m03.length(m) > 0.05f) {
                int span = m;
                Bmbere(span);
            }
        m03.bm_flag = 2;
    }

    move_in_table(exit, fpr, E, i, j);
    // Above the first row the mask is left backwards. Row n + 1 does not end the table yet, since
    // a further span can be typed there.
    if (i == 0)
        E = -1;
    else if (i > m03.n + 1)
        E = 1;
    else if (i == m03.row_limit + 1)
        E = 1;

    // Fields are numbered through the table: with 14 to a row, field 3 of row 2 is 17. maxpos is
    // the furthest one reached.
    const int pos = (i - 1) * fpr + j;
    if (pos > maxpos && E == 0) {
        if (mode == 1 || !keyboard)
            E = 1;
        if (mode == 2) {
            if (!keyboard && pos > maxpos + 1)
                E = 1;
            // With 3 spans and 14 fields, Enter on field 42 leads to 43, the length of row 4,
            // which stays open for a new span. M03 then raises maxpos to 43, so going on to 44
            // gets here again and appends the span.
            if (keyboard && pos == maxpos + 1)
                E = 0;
            if (pos == fpr * m03.span_limit + 1) {
                E = 1;
                m03.n = m03.span_limit;
            }
            if (keyboard && j == 2 && i == m03.n + 1) {
                if (value > 0.1f) {
                    append_span(i);
                    mode = 1;
                    for (int m = 1; m <= m03.n; ++m) {
                        // The widths come first, because the redraw shows them in fields 11 and
                        // 12.
                        if (m03.length(m) > 0.01f && is_effective(m03.cs(m))) {
                            int span = m;
                            Bmbere(span);
                        }
                        redraw_row(y0, x0, m, 2);
                    }
                    mode = 2;
                    maxpos = fpr * m03.n;
                } else {
                    const int row = y0 + i + 6;
                    // The entry row was left without a length: its 0 and row number are wiped, the
                    // table ends, and maxpos goes back to the last field of the last span.
                    msk::Fnw(x0 + 4, row, 6, "      ");
                    msk::Fnw(x0 + 1, row, 2, "  ");
                    E = 1;
                    maxpos -= 1;
                }
            }
        }
    }

    if (keyboard && E == 0 && exit == 0 && mode == 2) {
        mode = 1;
        for (int m = 1; m <= m03.n; ++m) {
            // The row may be n + 1 at this point, which has no section of its own to compare, so
            // it is held at the last span.
            if (m03.cs(m) != m03.cs(std::min(i, m03.n)) && m03.length(m) <= 0.05f)
                continue;
            if (m03.length(m) > 0.01f && is_effective(m03.cs(m))) {
                int span = m;
                Bmbere(span);
            }
            redraw_row(y0, x0, m, 2);
        }
        mode = 2;
    }

    // The cursor has already moved on to field 2 when a length of 0 is noticed. The last remaining
    // span is never deleted.
    if (m03.n > 1 && i <= m03.n && j == 2 && mode == 2 && m03.length(i) < 0.02f && keyboard && E == 0) {
        delete_span(i);
        mode = 1;
        for (int m = 1; m <= m03.n; ++m) {
            if (is_effective(m03.cs(m))) {
                int span = m;
                Bmbere(span);
            }
            redraw_row(y0, x0, m, 1);
        }
        // The table is one row shorter, so the row that dropped out is wiped, and the entry row
        // after it if there can be one.
        blank_table_row(y0, x0, m03.n + 1);
        if (m03.n < 9)
            blank_table_row(y0, x0, m03.n + 2);
        mode = 2;
        // The cursor goes to the length of the span that moved up. If the last of 4 was deleted,
        // row 4 no longer exists and the cursor goes to row 3.
        j = 1;
        if (i == m03.n + 1)
            i = m03.n;
        maxpos = fpr * m03.n;
    }

    if (E == 1)
        end_of_table(mode, exit, E, i, j, m03.n, fpr);
    int free = 0;
    Qnrakt(free);
}

// S03 handles the field at row i and column j, and T03 moves on and sets E. Moving out at the end
// leads to check_spans(), and a fault puts the cursor on the field concerned and opens the table
// again. Leaving backwards, with E below 0, skips that check.
void M03(int &E) {
    msk::mpull.help_stem = "RUVO1";
    int c = 0, w = 0, y0 = 0, x0 = 0;
    Rdctxt(m02.design == 1 ? 3 : 31, c, w, y0, x0);
    msk::Eas();
    if (m02.picture == 1)
        show_picture(m02.design == 1 ? "QELRG.001" : "QELRG.002");
    txtcab(c, w, y0, x0);
    // This has to be set before the first field is drawn, since the positions, the redraws and
    // maxpos all count with it. Field 15 exists only without design.
    m03.fields_per_row = m02.design == 1 ? 14 : 15;
    const int fpr = m03.fields_per_row;

    E = 0;
    int mode = 1, i = 1, j = 1, exit = 0;
    float value = 0.0f;
    int maxpos = fpr * m03.n;
    input_run.m03_dir = input_run.m03_prev_dir = 0;
    m03.type_marker = 0;
    for (;;) {
        while (E == 0) {
            const int pos = (i - 1) * fpr + j;
            if (pos > maxpos)
                maxpos = pos;
            m03.type_marker = 0;
            S03(y0, x0, i, j, exit, mode, value);
            T03(mode, exit, E, i, j, maxpos, y0, x0, value);
        }
        if (E >= 1) {
            const SpanFault f = check_spans();
            if (f.help != 0) {
                show_message(f.help);
                i = f.row;
                j = f.field;
                E = 0;
                continue;
            }
            // A warning is shown but does not hold the user in the table, unlike a fault.
            if (f.warning != 0)
                show_message(f.warning);
        }
        break;
    }
    // Runs for both ways out, so the spans are tidied even when the check was skipped.
    tidy_spans();
}

} // namespace qel::input
