// One field of one load row of the loads mask: the kind, the span or support, and the distance or
// length, g and p of each of the five rows, with their lists, limits, defaults, the take-over of
// results of other positions and the load-transfer binding of the values.
#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/shell/loadmenu.h"
#include "Program/Qel/input/choice_list.h"
#include "Program/Qel/input/loadmask.h"
#include "Program/Qel/input/loadrules.h"
#include "Program/Qel/input/message.h"
#include "Program/Qel/input/rdctxt.h"
#include "incl/loadmenu.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/mpull.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace qel::input {

using namespace plat::literals;

namespace {

constexpr int kSettlement = 4, kTemperature = 3;

struct KindRow {
    std::string_view text; // list text, 16 characters
    std::string_view code;
    float low, g_high, p_high;
};
// Kinds 0..4 and the two extra entries of the kind list (a blank one and the deletion).
constexpr std::array<KindRow, 7> kKinds = {{
    {" Linienlast     ", "L", -9999.99f, 0.0f, 0.0f}, // upper limits from slot 42
    {" Einzellast     ", "E", -9999.99f, 9999.99f, 9999.99f},
    {" Moment         ", "M", -999.99f, 9999.99f, 9999.99f},
    {" Temperatur     ", "T", -500.0f, 500.0f, 500.0f},
    {" Stützensenkung "_cp850, "S", -9.99f, 99.9f, 99.9f},
    {"                ", " ", 0, 0, 0},
    {" Zeile löschen  "_cp850, "Z", 0, 0, 0},
}};

// Field picture and column offset by picture number.
constexpr std::array<std::string_view, 12> kPicture = {"F1.0", "A1",   "F5.2", "F7.2", "F5.2", "F7.2",
                                                       "F5.2", "F7.2", "F5.2", "F7.2", "F5.2", "F7.2"};
constexpr std::array<int, 12> kOffset = {6, 8, 10, 16, 24, 30, 38, 44, 52, 58, 66, 72};

int picture_number(int c) {
    if (c <= 3)
        return c;
    return c % 3 == 0 ? 2 * c / 3 + 1 : 2 * (c / 3) + 2;
}

int mask_state() {
    int state = 0;
    msk::Lmgpma(0, 1, state);
    return state;
}

// The supports of the beam: one more than its spans.
int support_count() {
    return std::min(m03.n + 1, kMaxSupports);
}

bool left_cantilever() {
    return m04.type(1) == 2;
}

// The letter of support m in the support list.
char support_letter(int m) {
    if (left_cantilever())
        return m == 1 ? 'O' : static_cast<char>(63 + m);
    return static_cast<char>(64 + m);
}

// The support of the beam that entry e of a settlement's list names (the cantilever ends left out).
int settlement_support(int e) {
    return e + (left_cantilever() ? 1 : 0);
}
int settlement_entries() {
    int count = 0;
    for (int m = 1; m <= support_count(); ++m)
        if (m04.type(m) != 2)
            ++count;
    return count;
}
bool can_settle(int e) {
    const int m = settlement_support(e);
    if (m < 1 || m > support_count() || m04.vert_spring(m) > 0.01f)
        return false;
    if (left_cantilever() && (m04.type(m) == 1 || (m > 1 && m04.vert_spring(m - 1) > 0.01f)))
        return false;
    return true;
}
bool some_support_can_settle() {
    for (int m = 1; m <= support_count(); ++m)
        if (m04.vert_spring(m) < 0.01f && m04.type(m) != 2)
            return true;
    return false;
}

// The letter a load's span (or a settlement's support) is shown with.
char span_letter(int slot) {
    if (m05.kind(slot) == kSettlement)
        return static_cast<char>(64 + std::max(m05.span(slot), 1));
    if (left_cantilever() && m05.span(slot) == 0)
        return 'O';
    return static_cast<char>(64 + std::max(m05.span(slot), 1));
}

bool row_filled(int slot, int j) {
    for (int m = j; m <= kLoadRows; ++m)
        if (m05.g(slot, m) >= 0.01f || m05.p(slot, m) >= 0.01f || m05.a(slot, m) >= 0.01f)
            return true;
    return false;
}

void clear_load(int slot) {
    for (int j = 1; j <= kLoadRows; ++j) {
        m05.a(slot, j) = m05.g(slot, j) = m05.p(slot, j) = 0.0f;
        for (int comp = 1; comp <= 2; ++comp)
            msk::Lwloes(slot, j, comp);
    }
}

// The kind list of load i.
void kind_list(int i, int col, int row) {
    const bool only_of_page = load_mask.n % 5 == 1 && i == load_mask.n;
    const int entries = only_of_page ? 6 : 7;
    set_choice_list(11, row + 1, col - 1, 16, {});
    msk::Mpull &l = msk::mpull;
    for (int e = 1; e <= entries; ++e) {
        l.count = e;
        l.item_text(e) = kKinds[std::size_t(e - 1)].text;
        l.value_text(e) = kKinds[std::size_t(e - 1)].code;
        l.item_value(e) = 201.0f;
        l.disabled(e) = 0;
    }
    l.disabled(6) = 1;
    if (!some_support_can_settle())
        l.disabled(5) = 1;
    if (m02.concrete == 0)
        l.disabled(4) = 1;
}

// The support list of load i: entries of the supports by their letters.
void support_list(int slot, int col, int row) {
    const int kind = m05.kind(slot);
    const bool settlement = kind == kSettlement;
    // A moment sits in a span like a point load: one at the last support is entered on the last
    // span at its end, where the calculation can place it.
    const int entries = settlement ? settlement_entries() : support_count() - 1;
    set_choice_list(11, row + 1, col + 3, 12, {});
    msk::Mpull &l = msk::mpull;
    for (int e = 1; e <= std::min(entries, 25); ++e) {
        const char letter = settlement ? static_cast<char>(64 + e) : support_letter(e);
        l.count = e;
        l.item_text(e) = std::string(" Auflager ") + letter + " ";
        l.value_text(e) = std::string(1, letter);
        l.item_value(e) = 1101.0f;
        l.disabled(e) = settlement && !can_settle(e) ? 1 : 0;
    }
    if (settlement && (m05.span(slot) < 1 || m05.span(slot) > entries || !can_settle(m05.span(slot)))) {
        for (int e = left_cantilever() ? 2 : 1; e <= entries; ++e)
            if (can_settle(e)) {
                m05.span(slot) = e;
                break;
            }
    }
}

// Which entry of the kind list the typed text names (0 none); open: the entries that can be chosen.
int chosen_entry(const std::string &text, const std::string &open) {
    const char t = text.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    for (std::size_t e = 0; e < open.size(); ++e)
        if (open[e] == '1' && kKinds[e].code[0] == t)
            return static_cast<int>(e) + 1;
    return 0;
}

// The code of a field with a list, which its text field does not draw while the list is set.
void show_code(int col, int row, const std::string &code) {
    msk::Lmpull();
    msk::Fnw(col, row, 1, code);
}

// The value field of a row: its limits and help.
struct RowField {
    float low, high;
    int help;
};

} // namespace

int load_slot(int i) {
    return load_mask.selfweight ? 41 - i : i;
}

void S05r(int &R0, int &C0, int &i, int &r, int &c, int &E2, int &mode, float &value, std::string &text) {
    int next = c + 1, one = 1, e = 4;
    S05(R0, C0, i, r, next, e, one, value, text);
    E2 = 2;
    mode = 2;
    S05(R0, C0, i, r, c, E2, mode, value, text);
    E2 = 2;
    mode = 2;
}

void S05(int &R0, int &C0, int &i, int &r, int &c, int &E2, int &mode, float &value, std::string &text) {
    if (m02.design == 1)
        for (int m = 1; m <= kMaxSupports; ++m)
            m04.vert_spring(m) = 0.0f;
    const int slot = load_slot(i);
    const int s = picture_number(c);
    const std::string_view picture = kPicture[std::size_t(s - 1)];
    const int width = picture[1] - '0';
    const int col = C0 + kOffset[std::size_t(s - 1)] - 2;
    const int y = R0 + 5 + 2 * (r - 1);
    const bool blank_all = m05.blank_flag == 20;
    const int state = mask_state();
    const bool show_only = load_mask.selfweight == 1;
    const int field_mode = show_only ? 1 : mode;
    msk::Lmpull();
    msk::mpull.help_stem = "RUVO1";
    msk::loadmenu.unit = 0;
    auto blank = [&](int row) { msk::Fnw(col, row, width, std::string(std::size_t(width), ' ')); };

    if (c == 1) {
        if (blank_all) {
            blank(y);
            msk::Fnw(C0 + 1, y, 2, "  ");
            return;
        }
        if (state < 2 || field_mode == 1)
            msk::Fnw(C0 + 1, y, 2, plat::fmt_i(i, 2));
        kind_list(i, col, y);
        if (show_only)
            msk::mpull.kind_set = msk::mpull.kind = 0;
        msk::mpull.help = 34;
        if (m05.kind(slot) == kSettlement && msk::mpull.disabled(5) == 1)
            m05.kind(slot) = 0;
        const int old = std::clamp(m05.kind(slot), 0, 6);
        const std::string shown(kKinds[std::size_t(old)].code);
        std::string deflt = shown;
        if (i > 1)
            deflt = kKinds[std::size_t(std::clamp(m05.kind(load_slot(i - 1)), 0, 6))].code;
        if (i != load_mask.first && std::fabs(m05.p(load_slot(i - 1), 5)) < 0.002f)
            msk::Fnw(C0 + 71, y - 1, 6, "      ");
        std::string open; // "1" for each entry that can be chosen, kept past the end of the field
        for (int e = 1; e <= msk::mpull.count; ++e)
            open += e != 6 && msk::mpull.disabled(e) == 0 ? '1' : '0';
        float result = 0.0f;
        msk::Fne(col, y, 1, shown, 0.0f, 'S', 0.0f, deflt, E2, field_mode, result, text);
        if (field_mode != 2 || E2 != 0) {
            show_code(col, y, shown);
            return;
        }
        int entry = chosen_entry(text, open);
        if (entry == 0)
            entry = old + 1;
        if (entry == 7 && load_mask.n == 1) {
            msk::Fnw(col, y, 1, shown); // the only load stays
            return;
        }
        const int kind = entry - 1;
        m05.kind(slot) = kind;
        msk::Fnw(col, y, 1, kKinds[std::size_t(kind)].code);
        if (kind > 4 || kind == old || i > load_mask.n)
            return;
        // Another kind: the rows of the old one mean nothing for it.
        if (kind == kSettlement)
            m05.span(slot) = 1;
        m05.blank_flag = 20;
        for (int f = 1; f <= 17; ++f) {
            int ff = f, one = 1, e = 4;
            S05(R0, C0, i, r, ff, e, one, value, text);
        }
        clear_load(slot);
        m05.blank_flag = 0;
        for (int f = 1; f <= 2; ++f) {
            int ff = f, one = 1, e = 4;
            S05(R0, C0, i, r, ff, e, one, value, text);
        }
        E2 = 4;
        mode = 2;
        return;
    }

    const int kind = m05.kind(slot);
    if (c == 2) {
        if (blank_all) {
            blank(y);
            return;
        }
        support_list(slot, col, y);
        if (show_only)
            msk::mpull.kind_set = msk::mpull.kind = 0;
        msk::mpull.help = kind == kTemperature ? 83 : kind == kSettlement ? 84 : 35;
        const std::string shown(1, span_letter(slot));
        std::string deflt = shown;
        if (i > 1)
            deflt = std::string(1, span_letter(load_slot(i - 1)));
        // The list is gone when the field ends: the letters that can be chosen are kept.
        std::string letters;
        for (int e = 1; e <= msk::mpull.count; ++e)
            if (msk::mpull.disabled(e) == 0)
                letters += msk::mpull.value_text(e).view()[0];
        float result = 0.0f;
        msk::Fne(col, y, 1, shown, 0.0f, 'S', 0.0f, deflt, E2, field_mode, result, text);
        if (field_mode != 2 || E2 != 0) {
            show_code(col, y, shown);
            return;
        }
        const char t =
            text.empty() ? shown[0] : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        int span = -1;
        if (letters.find(t) != std::string::npos)
            span = (kind != kSettlement && left_cantilever()) ? (t == 'O' ? 0 : t - 64) : t - 64;
        if (span >= 0)
            m05.span(slot) = span;
        msk::Fnw(col, y, 1, std::string(1, span_letter(slot)));
        return;
    }

    // Row fields.
    const int j = (c - 3) / 3 + 1;
    const int part = c % 3; // 0 distance or length, 1 g, 2 p
    const int row = part == 2 ? y + 1 : y;
    if (blank_all || (kind == kSettlement && c > 3) || (kind == kTemperature && part == 2) ||
        (show_only && part == 2 && load_mask.hide_p)) {
        if (kind == kTemperature)
            m05.p(slot, j) = 0.0f;
        blank(row);
        return;
    }
    // Travel to a field clicked with the mouse: the fields of the starting load after the start
    // field are not passed over.
    if (state == 2 && load_mask.prev_state != 2 && load_mask.prev_state != 3 && !row_filled(slot, j)) {
        load_mask.travel_load = i;
        load_mask.travel_field = c;
        load_mask.prev_state = 2;
    } else if (state != 2) {
        load_mask.prev_state = state;
        load_mask.travel_load = load_mask.travel_field = 0;
    }
    const bool travelling = state == 2 && load_mask.travel_load == i && c > load_mask.travel_field;
    if (kind == 0 && j > 1 && E2 == 0 && field_mode == 2 && m05.a(slot, j) > 0.01f &&
        m05.g(slot, j) < 0.01f && m05.p(slot, j) < 0.01f &&
        (m05.g(slot, j) < 0.0009f || m05.p(slot, j) < 0.0009f)) {
        // A row given only its length goes on with the ordinates of the row before.
        m05.g(slot, j) = m05.g(slot, j - 1);
        m05.p(slot, j) = m05.p(slot, j - 1);
        for (int f = 3 * j + 1; f <= 3 * j + 2; ++f) {
            int ff = f, one = 1, e = 4;
            S05(R0, C0, i, r, ff, e, one, value, text);
        }
    }
    if (j >= 2 && !row_filled(slot, j) && E2 != 0 && state <= 2 && !travelling) {
        blank(row);
        return;
    }

    float &item = part == 0 ? m05.a(slot, j) : part == 1 ? m05.g(slot, j) : m05.p(slot, j);
    const int prev = i > 1 ? load_slot(i - 1) : slot;
    const bool same_kind_before = i > 1 && m05.kind(prev) == kind;
    const float before = part == 0 ? m05.a(prev, j) : part == 1 ? m05.g(prev, j) : m05.p(prev, j);
    RowField f{};
    if (part == 0) {
        f = {m05.a(41, 1), m05.a(42, 1), 36};
        if (kind == kSettlement && field_mode == 2 && state < 2) {
            f.low = -99.9f;
            f.high = 99.9f;
        }
    } else {
        const KindRow &k = kKinds[std::size_t(std::clamp(kind, 0, 4))];
        f.low = k.low;
        f.high = part == 1 ? k.g_high : k.p_high;
        if (kind == 0)
            f.high = part == 1 ? m05.g(42, 1) : m05.p(42, 1);
        f.help = kind == kTemperature ? 90 : 86;
    }
    for (;;) {
        msk::Lmpull();
        msk::mpull.help_stem = "RUVO1";
        msk::mpull.help = f.help;
        const int comp = part;
        if (part != 0 && !show_only) {
            // Results of another position taken over as the value.
            static constexpr std::string_view kCode[3] = {"Av ", "V  ", "M  "};
            static constexpr std::string_view kFilter[3] = {"01", "1", "001"};
            if (kind <= 2) {
                msk::mpull.take_over = 1;
                msk::mpull.list_code = kCode[kind];
                msk::Lmslun(kFilter[kind], static_cast<int>(kFilter[kind].size()));
            }
            msk::loadmenu.unit = static_cast<std::int16_t>(kind == 1 ? 1 : kind == 2 ? 2 : 0);
            msk::Loadmenu(1, slot, j, comp, slot, j, comp);
        }
        if (part == 0 && kind == kSettlement && field_mode == 2 && state < 2)
            show_message(82);
        const float deflt = same_kind_before ? before : item;
        float result = item;
        std::string typed;
        Algein(col, row, static_cast<int>(picture.size()), picture, item, deflt, E2, field_mode, result,
               f.low, f.high, "", "", typed, 0);
        int again = 0;
        if (part != 0 && !show_only)
            again = msk::Loadmenu(0, slot, j, comp, slot, j, comp);
        if (kind == kTemperature)
            m05.p(slot, j) = 0.0f;
        value = result;
        if (field_mode == 2 && E2 == 0) {
            if (part != 0) {
                if (result < 0.0f && (kind == 0 || kind == 1)) {
                    show_message(119);
                    continue;
                }
                item = std::fabs(result) < 0.009f ? 0.001f : result;
            } else if (kind == kSettlement) {
                item = result;
            } else {
                const LengthCheck lc = Lstmsg(slot, j, result, 1);
                if (lc.message != 0)
                    show_message(lc.message);
                if (lc.total > lc.rest + 0.003f && lc.free > 0.009f) {
                    item = lc.free;
                    continue;
                }
                item = result;
            }
        }
        if (again == 1)
            continue;
        return;
    }
}

} // namespace qel::input
