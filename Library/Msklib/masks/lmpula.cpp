// Pull-down lists of the fields. The mask fills the list of the current field in mpull; the field
// routine opens it beside the field, the search keeps it in step with the typed text, the keys and
// the mouse move in it and choose, and the reset at the end of the field clears it again.
#include "Library/Msklib/masks/lmpula.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmpscr.h"
#include "Library/Msklib/masks/pdcopy.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/mskrun.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace msk {

namespace {

// Slots count from 1, and 0 stands for no item. Refusing 0 here lets callers pass the current or
// highlighted item without testing it first.
bool slot_ok(int k) {
    return k >= 1 && k <= std::min(mpull.count, 25);
}
int slots() {
    return std::clamp(mpull.count, 0, 25);
}

std::string upper(std::string_view s) {
    std::string u(s);
    for (char &c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// Key-part code of item k: offset x 100 + length, in the item value of a text list and in the
// mark of a numeric list.
int key_code(int k) {
    // The item value is a float, so it is rounded before callers split it: 203 means that the key
    // part starts at letter 2 and is 3 letters long.
    return mskcom.text_field ? static_cast<int>(std::lround(mpull.item_value(k))) : mpull.mark(k);
}

std::string label(int k) {
    std::string t(mpull.item_text(k).view());
    // Short texts are padded and long ones cut, so the label has one character for each cell of
    // the item.
    t.resize(static_cast<std::size_t>(std::clamp(mpull.width, 0, 50)), ' ');
    return t;
}

void draw_item(int k, bool pressed) {
    if (!slot_ok(k) || mpull.width <= 0)
        return;
    if (pressed)
        Lmknoe(mpull.item_row(k), mpull.item_col(k), label(k), mpull.width);
    else
        Lmknoa(mpull.item_row(k), mpull.item_col(k), label(k), mpull.width);
    // The key part goes on last because the face just drawn carries the whole label and would
    // cover it.
    Lmknos(k, pressed ? 0 : 1);
}

// Multi-select lists show the cursor as a frame: slot 13 on the current item, slot 11 elsewhere.
void frame_item(int k, int s) {
    if (slot_ok(k))
        Lmeumr(mpull.item_row(k), mpull.item_col(k), mpull.width, s, 1);
}

// In a multi-select list a pressed face means a marked item, since the cursor has its own frame;
// in other lists it means the highlighted item.
void draw_items() {
    const bool multi = mpull.kind == 4;
    for (int k = 1; k <= slots(); ++k)
        draw_item(k, multi ? mpull.mark(k) == 1 : k == mpull.highlighted);
}

// The pixel rectangle of the item block.
void block(int &x1, int &y1, int &x2, int &y2) {
    // The first call supplies the top edge and the second the bottom edge of the last row; ya and
    // yb only take the unwanted edges. With row 5 and 3 items the second call asks for row 7. An
    // empty list still counts as one row of one cell.
    int ya = 0, yb = 0;
    Lmxypi(mpull.col, std::max(1, mpull.width), x1, x2, mpull.row, y1, ya);
    Lmxypi(mpull.col, std::max(1, mpull.width), x1, x2, mpull.row + std::max(1, slots()) - 1, yb, y2);
}

void list_frame() {
    int x1, y1, x2, y2;
    block(x1, y1, x2, y2);
    // Two cell widths are added on the right: a list 10 cells and 80 pixels wide grows by 16
    // pixels.
    if (mpull.scrolls) // room for the scroll bar
        x2 += 2 * ((x2 - x1 + 1) / std::max(1, mpull.width));
    Lmline(x1 - 2, y1 - 2, x2 + 2, y2 + 2, 2, 2);
    Lmline(x1 - 3, y1 - 3, x2 + 3, y2 + 3, 1, 2);
    Lmline(x1 - 4, y1 - 4, x2 + 4, y2 + 4, 1, 2);
}

// Dividing by ymax + 1 keeps the last pixel inside the last row. With 25 rows and ymax 479, pixel
// 0 gives row 1 and pixel 479 gives 25.9, cut to row 25.
int mouse_cell_row() {
    return static_cast<int>(static_cast<float>(maske.rows) * static_cast<float>(maske.mouse_y) /
                                static_cast<float>(maske.ymax + 1) +
                            1.0f);
}
int mouse_cell_col() {
    return static_cast<int>(80.0f * static_cast<float>(maske.mouse_x) / static_cast<float>(maske.xmax + 1) +
                            1.0f);
}

// The item that matches the field's value when the list opens.
int matching_item() {
    // For a text field chosen holds the item's number, for a numeric field its value, which is
    // compared with a tolerance because both are floats. The first match wins, and 0 means none.
    for (int k = 1; k <= slots(); ++k) {
        const bool match = mskcom.text_field ? k == std::lround(mpull.chosen)
                                             : std::fabs(mpull.item_value(k) - mpull.chosen) <= 1.0e-4f;
        if (match)
            return k;
    }
    return 0;
}

} // namespace

void list_highlight(int k) {
    if (k == mpull.highlighted)
        return;
    // Before the list is drawn, and in multi-select lists, only the indexes move. With k = 0 the
    // old item is raised and nothing is pressed.
    if (mpull.pick != 0 && mpull.kind != 4) {
        draw_item(mpull.highlighted, false);
        draw_item(k, true);
    }
    mpull.highlighted = k;
    mpull.current = k;
}

// The sign and the strict offset are taken off: -12 gives 2, and 6 gives 4. Whatever then lies
// outside 0 to 5 becomes 0, which Lmpula treats as no list.
int list_working_kind() {
    int k = std::abs(mpull.kind_set);
    if (k == 6)
        k = 4;
    if (k > 10)
        k -= 10;
    return k >= 0 && k <= 5 ? k : 0;
}

bool list_permanent() {
    return mpull.kind_set < 0;
}

bool list_strict() {
    return std::abs(mpull.kind_set) > 10;
}

void Lmpula(int mode) {
    mpull.kind = list_working_kind();
    const int kind = mpull.kind;
    if (kind == 0)
        return;
    // The places are worked out on every call and before the return for kind 5, as drawing and the
    // mouse test read them from the item arrays.
    for (int k = 1; k <= slots(); ++k) {
        mpull.item_col(k) = mpull.col;
        mpull.item_row(k) = mpull.row + k - 1;
    }
    if (kind == 5)
        return;
    if (mode <= 0) {
        // A list that is not open has nothing to restore, so a second close does nothing.
        if (mpull.opened != 1)
            return;
        if (kind == 4)
            Lmpge1(1, mpull.first, mpull.mark, slots());
        // A pop-up list vanishes with the restored screen; a permanent one stays drawn and loses
        // only its cursor frame.
        if (!list_permanent())
            lmpacopd(1);
        else if (kind == 4)
            frame_item(mpull.current, 11);
        mpull.opened = 0;
        if (mpull.pick > 0)
            mpull.pick = 0;
        return;
    }
    if (mode == 1) {
        mpull.first = 1;
        // The screen is saved only when the list is not open yet; otherwise the saved picture
        // would contain the list itself.
        if (!list_permanent() && mpull.opened != 1)
            lmpacopd(0);
        if (list_permanent() && kind == 4)
            Lmpge1(1, mpull.first, mpull.mark, slots());
    }
    mpull.opened = 1;
    // A redraw keeps the cursor where it was (a scrolled list's refilled slots).
    const int kept = mode == 2 ? mpull.current : 0;
    mpull.current = 0;
    mpull.scrolls = slots() < mpull.total ? 1 : 0;
    if (kind == 4) {
        draw_items();
        if (kept != 0) {
            mpull.current = kept;
            frame_item(kept, 13);
        } else if (maske.mouse_switch == 0) {
            // Starting from 0 with step 1 finds the first item that is not disabled.
            int k = 0;
            Lmchkt(1, 0, k);
            mpull.current = k;
            frame_item(k, 13);
        }
    } else {
        const int k = kept != 0 ? kept : matching_item();
        mpull.highlighted = 0;
        // The index must be set before draw_items, which draws the highlighted item pressed.
        // Testing k first keeps slot 0 away from the disabled array.
        if (k != 0 && mpull.disabled(k) != 1 && mpull.take_over != 1)
            mpull.current = mpull.highlighted = k;
        draw_items();
        int hit = 0, under = 0;
        // Lmpulc works from the pixel position, so moving the pointer off the list below has to
        // set mouse_x and mouse_y as well as the cell.
        Lmpulc(hit, under);
        if (maske.mouse_switch != 0 && hit) {
            // No item counts as pointed at when the list opens under the mouse.
            maske.mouse_col = std::max(1, mskcom.col - 1);
            maske.mouse_row = mskcom.row;
            int x1, x2, y1, y2;
            Lmxypi(maske.mouse_col, 1, x1, x2, maske.mouse_row, y1, y2);
            maske.mouse_x = x1;
            maske.mouse_y = y1;
        }
    }
    list_frame();
    if (mpull.scrolls)
        Lmscrb(0);
    // From here on list_highlight draws its changes and Lmpulb follows the mouse.
    mpull.pick = 1;
}

void Lmpull() {
    if (mpull.kind != 0 || mpull.kind_set != 0) {
        // The marks are packed while kind_set and first still describe this list; both are reset
        // further down.
        if (list_working_kind() == 4)
            Lmpge1(1, mpull.first, mpull.mark, slots());
        mpull.chosen = 0;
        mpull.scrolls = 0;
        mpull.total = 0;
        mpull.pick = 0;
        for (int k = 1; k <= 25; ++k) {
            mpull.disabled(k) = 0;
            mpull.item_value(k) = 0;
            mpull.value_text(k) = "";
            if (!mskcom.text_field)
                mpull.mark(k) = 0;
        }
        mpull.first = 1;
    }
    mpull.kind = 0;
    mpull.kind_set = 0;
    mpull.yes_no = 0;
    mpull.help = 0;
    mpull.take_over = 0;
    mpull.list_code = "";
    mpull.take_over_code = "";
    mpull.opened = 0;
    mpull.current = mpull.highlighted = 0;
    if (mpull.load_state > 1)
        mpull.load_state = 1;
    maske.filter.fill(255);
}

void Lmpulc(int &hit, int &k) {
    hit = 0;
    k = 0;
    const int row = mouse_cell_row(), col = mouse_cell_col();
    // With column 40 and width 10 the columns 40 to 49 hit. Disabled items hit too, so callers
    // have to test for them.
    for (int i = 1; i <= slots(); ++i)
        if (row == mpull.item_row(i) && col >= mpull.item_col(i) && col < mpull.item_col(i) + mpull.width) {
            hit = 1;
            k = i;
            return;
        }
}

void Lmpulb() {
    if (mpull.pick != 1 && mpull.pick != 2)
        return;
    int hit = 0, k = 0;
    Lmpulc(hit, k);
    // A disabled item counts as no item: the old one is released and none becomes current.
    if (hit && mpull.disabled(k) == 1)
        k = 0;
    // Movement inside the same item ends here, so nothing is redrawn for it.
    if (k == mpull.current)
        return;
    const bool multi = mpull.kind == 4;
    if (mpull.current != 0) {
        if (multi)
            frame_item(mpull.current, 11);
        else
            draw_item(mpull.current, false);
    }
    if (k != 0) {
        if (multi)
            frame_item(k, 13);
        else
            draw_item(k, true);
        mpull.current = k;
    } else {
        mpull.current = 0;
    }
    // pick is 2 while the mouse is on a selectable item and 1 while it is not.
    mpull.pick = k != 0 ? 2 : 1;
}

// Past the ends a list that does not scroll starts again at the other end (permanent lists) or
// gives 0 (pop-up lists); a scrolling list stays on its first or last slot. When every other item
// is disabled the start comes back.
void Lmchkt(int step, int start, int &result) {
    const int n = slots();
    result = 0;
    if (n == 0 || (step != 1 && step != -1))
        return;
    // Starts of 0 and n + 1 are allowed, so that the walk can enter the list from either end.
    int k = std::clamp(start, 0, n + 1);
    for (int tries = 0; tries <= n; ++tries) {
        k += step;
        if (k < 1 || k > n) {
            if (mpull.scrolls) {
                result = k < 1 ? 1 : n;
                return;
            }
            if (!list_permanent())
                return;
            k = k < 1 ? n : 1;
        }
        // Coming round to the start ends the walk. A start of 0 or n + 1 is never met again after
        // a wrap, so there the limit on tries ends it.
        if (k == start)
            break;
        if (mpull.disabled(k) != 1) {
            result = k;
            return;
        }
    }
    result = start;
}

void Lmpuln(std::string_view text, int n) {
    const std::string t(text.substr(0, static_cast<std::size_t>(std::clamp(n, 0, 80))));
    char *end = nullptr;
    const std::string trimmed(t.substr(0, plat::len_trim(t)));
    const double v = std::strtod(trimmed.c_str(), &end);
    int match = 0;
    // Blank text, or text that does not begin with a number, leaves match at 0 and so clears the
    // highlight.
    if (!trimmed.empty() && end != trimmed.c_str())
        for (int k = 1; k <= slots() && match == 0; ++k)
            if (std::fabs(mpull.item_value(k) - v) <= 0.001)
                match = k;
    list_highlight(match);
}

void Lmpuls(std::string_view text, int n, int single, int &found) {
    const std::size_t m = static_cast<std::size_t>(std::clamp(n, 0, 50));
    const std::string typed = upper(text.substr(0, std::min(m, text.size())));
    const std::size_t used = plat::len_trim(typed);
    found = 0;
    int match = 0;
    // With single set the loop runs once, or not at all when that slot lies beyond the list.
    for (int k = single > 0 ? single : 1; k <= (single > 0 ? std::min(single, slots()) : slots()); ++k) {
        const std::string lab = upper(mpull.item_text(k).view());
        bool hit = used > 0 && (plat::equal_padded(typed, lab) ||
                                plat::equal_padded(typed, upper(mpull.value_text(k).view())));
        const int code = static_cast<int>(std::lround(mpull.item_value(k)));
        const int off = code / 100;
        // The typed letters are compared from the key's start for as many letters as were typed:
        // code 101 lets "s" find "Stahl" at letter 1. The length test keeps the comparison inside
        // the label.
        if (!hit && used > 0 && off >= 1 && code % 100 > 0 && off - 1 + used <= lab.size())
            hit = lab.compare(static_cast<std::size_t>(off - 1), used, typed, 0, used) == 0;
        if (hit) {
            match = k;
            break;
        }
    }
    found = match != 0 ? 1 : 0;
    // Testing a single item only reports the result and leaves the highlight where it is.
    if (single <= 0)
        list_highlight(match);
}

void Lmeumr(int row, int col, int n, int s, int width) {
    if (width != 1) {
        const bool owner = mpull.opened == 1 && row == mskcom.row && col == mskcom.col;
        if (row == maske.rows || (mpull.opened == 1 && (mpull.kind == 3 || mpull.kind == 4)) || owner)
            return;
    }
    int x1, x2, y1, y2;
    Lmxypi(col, std::max(1, n), x1, x2, row, y1, y2);
    // Width 1 draws on the cell edges; width 3 moves each side out by 2 pixels.
    const int d = std::abs(width - 1);
    Lmline(x1 - d, y1 - d, x2 + d, y2 + d, s, 2);
}

void Lmknos(int k, int raised) {
    if (!slot_ok(k))
        return;
    const int code = key_code(k);
    const int off = code / 100, len = code % 100;
    // Code 0 means no key part. Code 203 in a list 6 wide ends at letter 4 and passes; a part
    // running past the label is skipped.
    if (off < 1 || len < 1 || off + len - 1 > std::min(mpull.width, 50))
        return;
    const std::string part(
        mpull.item_text(k).view().substr(static_cast<std::size_t>(off - 1), static_cast<std::size_t>(len)));
    Lmkns1(mpull.item_row(k), mpull.item_col(k) + off - 1, part, len, raised ? 0 : 1, 0);
}

void lmpacopd(int mode) {
    int x1, y1, x2, y2;
    block(x1, y1, x2, y2);
    const int cw = (x2 - x1 + 1) / std::max(1, mpull.width),
              ch = y2 - y1 + 1 > 0 ? (y2 - y1 + 1) / std::max(1, slots()) : 1;
    // The area reaches one cell left and up and four right and down, cut at the screen edges.
    // Saving and restoring both derive it from the list's place and size, so these must not change
    // while a pop-up list is open.
    const int ax = std::max(0, x1 - cw), ay = std::max(0, y1 - ch);
    const int bx = std::min(maske.xmax, x2 + 4 * cw), by = std::min(maske.ymax, y2 + 4 * ch);
    if (mode == 0) {
        pdcopy(0, ax, ay, bx, by);
        maske.last_clock = INT_MIN;
    } else {
        pdcopy(1, ax, ay, bx, by);
    }
}

void Lmpge1(int mode, int first, plat::Arr<std::int32_t, 25> &marks, int count) {
    for (int i = 1; i <= std::clamp(count, 0, 25); ++i) {
        const int item = first + i - 1;
        if (item < 1 || item > 1000)
            continue;
        // The highest bit of a byte is its first item: item 7 is bit 0x02 of byte 0, item 16 is
        // bit 0x01 of byte 1. The 1000 items allowed fill 125 bytes.
        const std::size_t byte = static_cast<std::size_t>((item - 1) / 8);
        const unsigned bit = 0x80u >> ((item - 1) % 8);
        char &c = mpull.packed_marks.data()[byte];
        unsigned char u = static_cast<unsigned char>(c);
        if (mode == 1)
            u = marks(i) == 1 ? (u | bit) : (u & ~bit);
        else
            marks(i) = (u & bit) ? 1 : 0;
        c = static_cast<char>(u);
    }
}

void Lmpged(int mode, int kind, plat::Arr<std::int32_t, 25> &marks, int count) {
    if (kind != 2 || (mpull.activity != 0 && mpull.activity != 999))
        return;
    // Lmpge1 touches only the bits of the items it is given, so older marks beyond count have to
    // be cleared first.
    if (mode == 1)
        std::fill(mpull.packed_marks.data(), mpull.packed_marks.data() + 125, '\0');
    Lmpge1(mode, 1, marks, count);
}

void Lmslun(std::string_view text, int n) {
    // Each word takes eight digits, lowest bit first, unlike the packed marks: digit 10 sets bit 1
    // of word 2. Digits missing from the text stay 0.
    maske.filter.fill(0);
    for (int i = 1; i <= std::min(32, n); ++i)
        if (static_cast<std::size_t>(i) <= text.size() && text[static_cast<std::size_t>(i - 1)] == '1')
            maske.filter((i - 1) / 8 + 1) |= 1 << ((i - 1) % 8);
}

void list_yes_no_items(float yes, float no) {
    mpull.item_text(1) = "  JA  ";
    mpull.item_text(2) = " NEIN ";
    mpull.item_value(1) = yes;
    mpull.item_value(2) = no;
    mpull.count = 2;
    mpull.width = 6;
    // A kind already set is kept, so a mask can choose another one.
    if (mpull.kind_set == 0)
        mpull.kind_set = 1;
    // Without a place of its own the list stands 3 columns right of the field, its first item on
    // the field's row, clear of the field it belongs to. The field's cell is the one the number
    // routine has just set: the editor's cell still holds the field edited before.
    if (mpull.row == 0) {
        // On 25 rows the first item goes no lower than row 23 and the second no lower than 24.
        // Column 74 is the limit because 6 cells then end at column 79.
        mpull.row = std::min(mskrun.number_row, maske.rows - 2);
        mpull.col = std::clamp(mskrun.number_col + 3, 1, 74);
    }
}

} // namespace msk
