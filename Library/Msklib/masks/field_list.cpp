// The pull-down list of the current field as the field editor calls it: the kind of the current
// list, the opening, search and closing, the moves of the cursor keys, the mouse over the list and
// the item chosen. A list closed at the end of the edit keeps its choice until the field ends; the
// second close, at the end of the field, resets the list.
#include "Library/Msklib/masks/field_list.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmlast.h"
#include "Library/Msklib/masks/lmpscr.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/lmscro.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace msk {

namespace {

// The kind as the field editor asks for it: the working kind, 10 more for a list whose value must be
// one of the items, negative for a permanent list (so -12 is a permanent strict list of kind 2).
int kind_for_editor() {
    const int k = list_working_kind();
    if (k == 0)
        return 0;
    const int strict = list_strict() ? 10 + k : k;
    return list_permanent() ? -strict : strict;
}

std::string item_answer(int k) {
    const std::string_view v = mpull.value_text(k).trimmed();
    return std::string(v.empty() ? mpull.item_text(k).trimmed() : v);
}

bool same_text(std::string_view a, std::string_view b) {
    return plat::equal_padded(a, b);
}

// The cursor on the first or last slot of a scrolling list: the list moves by one item and the
// field goes back to the mask to refill the slots. At the very first or last item a pop-up list is
// left with the ordinary exit code; a permanent list keeps its item with a beep.
bool scroll_one(int step) {
    const int n = std::min(mpull.count, 25);
    const bool at_end = step < 0 ? mpull.first <= 1 : mpull.first + n - 1 >= mpull.total;
    if (at_end) {
        if (!list_permanent())
            return false;
        Belmsk(1);
        if (list_working_kind() == 4)
            Lmeumr(mpull.item_row(mpull.current), mpull.item_col(mpull.current), mpull.width, 13, 1);
        return true;
    }
    if (list_working_kind() == 4)
        Lmpge1(1, mpull.first, mpull.mark, n);
    if (step < 0) {
        Lmscro(2, mpull.row, mpull.col, n - 1, mpull.width, 1, 0);
        mpull.first -= 1;
        mpull.activity = 1;
    } else {
        Lmscro(2, mpull.row + 1, mpull.col, n - 1, mpull.width, -1, 0);
        mpull.first += 1;
        mpull.activity = 2;
    }
    mpull.step = 1;
    Lmscrb(0);
    return true;
}

// The cursor keys in an open list: the next selectable item becomes current and highlighted; at
// the end of a pop-up list the field is left with the ordinary exit code.
bool move(int step) {
    const int kind = list_working_kind();
    if (kind == 0 || kind == 5 || mpull.opened != 1)
        return false;
    int next = 0;
    Lmchkt(step, mpull.current, next);
    if (next == 0)
        return false;
    if (next == mpull.current && mpull.scrolls)
        return scroll_one(step);
    const int before = mpull.current;
    if (kind == 4) {
        if (before)
            Lmeumr(mpull.item_row(before), mpull.item_col(before), mpull.width, 11, 1);
        Lmeumr(mpull.item_row(next), mpull.item_col(next), mpull.width, 13, 1);
        mpull.current = next;
    } else {
        list_highlight(next);
    }
    int x1, x2, y1, y2;
    Lmxypi(mpull.item_col(mpull.current), 1, x1, x2, mpull.item_row(mpull.current), y1, y2);
    maske.mouse_x = x1;
    maske.mouse_y = y1;
    return true;
}

// Switches the mark of the current item of a multi-select list; on the first slot of a list that
// is scrolled down, or on the last slot while more items follow, the list then scrolls by one.
bool toggle_current() {
    const int k = mpull.current;
    if (list_working_kind() != 4 || mpull.opened != 1 || k < 1 || k > std::min(mpull.count, 25) ||
        mpull.disabled(k) == 1)
        return false;
    mpull.mark(k) = mpull.mark(k) == 1 ? 0 : 1;
    Lmpula(2);
    Lmeumr(mpull.item_row(k), mpull.item_col(k), mpull.width, 13, 1);
    if (mpull.scrolls && k == 1 && mpull.first > 1)
        scroll_one(-1);
    else if (mpull.scrolls && k == std::min(mpull.count, 25) && mpull.first + k - 1 < mpull.total)
        scroll_one(1);
    return true;
}

// The mouse in the two columns of the scroll bar beside the items.
bool on_bar() {
    const int row = static_cast<int>(static_cast<float>(maske.rows) * static_cast<float>(maske.mouse_y) /
                                         static_cast<float>(maske.ymax + 1) +
                                     1.0f);
    const int col = static_cast<int>(
        80.0f * static_cast<float>(maske.mouse_x) / static_cast<float>(maske.xmax + 1) + 1.0f);
    const int bar = mpull.col + mpull.width;
    return (col == bar || col == bar + 1) && row >= mpull.row && row < mpull.row + std::min(mpull.count, 25);
}

// The mouse over an open list: 1 an item was chosen (key Enter), 2 the list keeps the mouse, 0
// the mouse is not the list's.
int mouse(int &key) {
    // A held button repeats its scroll step only while it stays on the bar.
    const int repeat = maske.repeat;
    maske.repeat = 0;
    const int kind = list_working_kind();
    if (kind == 0 || kind == 5 || mpull.opened != 1)
        return 0;
    if (mpull.drag == 1) {
        if (Lmpdrg() == 0)
            return 2;
        key = 0;
        maske.ext_key = 0;
        return 1;
    }
    int hit = 0, k = 0;
    Lmpulc(hit, k);
    if (!hit && mpull.scrolls && on_bar()) {
        if (maske.mouse_button != 1)
            return 2;
        maske.repeat = repeat;
        Lmpscr(0, "", 0);
        maske.mouse_button = 0;
        if (mpull.activity != 1 && mpull.activity != 2) {
            mpull.activity = 0;
            maske.repeat = 0;
            return 2;
        }
        key = 0;
        maske.ext_key = 0;
        return 1;
    }
    if (!hit) {
        Lmpulb();
        return 0;
    }
    if (maske.mouse_button != 1) {
        Lmpulb();
        return 2;
    }
    if (mpull.disabled(k) == 1)
        return 2;
    if (kind == 4) {
        mpull.current = k;
        toggle_current();
        maske.mouse_button = 0;
        if (mpull.activity == 1 || mpull.activity == 2) {
            key = 0;
            maske.ext_key = 0;
            return 1;
        }
        return 2;
    }
    mpull.pick = -1;
    mpull.chosen = mskcom.text_field ? static_cast<float>(k) : mpull.item_value(k);
    mpull.current = k;
    key = 13;
    return 1;
}

// The item chosen by the mouse, or by Enter on the current item of a list of kind 2 or 3.
bool chosen(float &value, std::string &text) {
    const int kind = list_working_kind();
    if (kind == 0)
        return false;
    int k = 0;
    if (mpull.pick == -1)
        k = mskcom.text_field ? static_cast<int>(std::lround(mpull.chosen)) : mpull.current;
    else if ((kind == 2 || kind == 3) && mskcom.exit == 0 && mpull.current > 0)
        k = mpull.current;
    if (k < 1 || k > std::min(mpull.count, 25) || mpull.disabled(k) == 1)
        return false;
    value = mpull.item_value(k);
    mpull.chosen = mskcom.text_field ? static_cast<float>(k) : value;
    text = item_answer(k);
    return true;
}

} // namespace

int list_kind() {
    return kind_for_editor();
}

bool list_yes_no() {
    return mpull.yes_no == 1;
}

bool list_owns_cell(int col, int row) {
    return list_working_kind() != 0 && (mpull.opened == 1 || list_permanent()) && col == mskcom.col &&
           row == mskcom.row;
}

bool list_taken_over() {
    return mpull.activity == 1 || mpull.activity == 2;
}

void list_scrolled() {
    Lmpscr(0, "", 0);
}

bool list_toggle() {
    return toggle_current();
}

bool list_move(int step) {
    return move(step);
}

void list_open(const std::string &text) {
    if (mskcom.text_field && mpull.opened != 1) {
        mpull.chosen = 0;
        for (int k = 1; k <= std::min(mpull.count, 25) && mpull.chosen == 0; ++k)
            if (same_text(item_answer(k), text))
                mpull.chosen = static_cast<float>(k);
    } else if (!mskcom.text_field) {
        char *end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end != text.c_str())
            mpull.chosen = static_cast<float>(v);
    }
    Lmpula(mpull.opened == 1 ? 2 : 1);
}

void list_search(const std::string &text) {
    // A field called again to refill a scrolled list keeps its cursor.
    if (list_working_kind() == 0 || list_working_kind() == 4 || mpull.activity == 1 || mpull.activity == 2)
        return;
    int found = 0;
    if (mskcom.text_field)
        Lmpuls(text, static_cast<int>(text.size()), 0, found);
    else
        Lmpuln(text, static_cast<int>(text.size()));
}

void list_close() {
    if (mpull.opened == 1)
        Lmpula(0);
    else
        Lmpull();
}

bool list_chosen(float &value, std::string &text) {
    return chosen(value, text);
}

bool list_has_value(float v) {
    for (int k = 1; k <= std::min(mpull.count, 25); ++k)
        if (std::fabs(mpull.item_value(k) - v) <= 0.001f)
            return true;
    return false;
}

bool list_has_text(const std::string &t) {
    for (int k = 1; k <= std::min(mpull.count, 25); ++k)
        if (same_text(item_answer(k), t))
            return true;
    return false;
}

bool list_digit_ok(int d) {
    for (int k = 1; k <= std::min(mpull.count, 25); ++k)
        if (mpull.disabled(k) != 1 && std::fabs(mpull.item_value(k) - static_cast<float>(d)) <= 0.001f)
            return true;
    return false;
}

void list_yes_no_setup(float yes, float no) {
    list_yes_no_items(yes, no);
}

int list_mouse(int &key) {
    return mouse(key);
}

// A held bar button and a thumb that has not caught up with the mouse step on without a mouse
// message.
bool list_scrolling() {
    return mpull.opened == 1 && list_working_kind() != 0 && (maske.repeat == 1 || Lmpdrg_behind());
}

int field_help_number() {
    return mpull.help;
}

bool field_takes_over() {
    return mpull.take_over == 1;
}

int field_load_mask(std::string &text) {
    // Enter on a value list starts again from the field text.
    if (mskcom.exit == 0 && mpull.take_over_code.view() == "LL ")
        mpull.take_over_code = "";
    int result = 0;
    Lmlast(text, static_cast<int>(text.size()), result);
    return result;
}

} // namespace msk
