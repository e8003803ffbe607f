// The field editor: edits the text of one input field in place with a cursor, reads the events,
// lets the key interpreter act on them, stores typed characters and ends with a field exit code.
// After a mouse click every field that is not the clicked one passes the focus on.
#include "Library/Msklib/masks/strinp.h"

#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/field_list.h"
#include "Library/Msklib/masks/lmchkz.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/reakbd.h"
#include "Library/Msklib/masks/window_calls.h"
#include "incl/maske.h"
#include "incl/mskcom.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace msk {
namespace {

// One-character fields show their character in the cursor colours while edited: slots 5 and 6 are
// exchanged for the edit and exchanged back on every way out of it.
class SlotSwap {
public:
    explicit SlotSwap(bool on) : on_(on) {
        if (on_)
            std::swap(maske.palette(5), maske.palette(6));
    }
    ~SlotSwap() {
        if (on_)
            std::swap(maske.palette(5), maske.palette(6));
    }
    SlotSwap(const SlotSwap &) = delete;
    SlotSwap &operator=(const SlotSwap &) = delete;

private:
    bool on_;
};

// The frame around the field being edited; none where the field's list stands for the field, whose
// cell shows nothing (the frame would stand empty beside the list).
void focus_frame(int col, int row, int n, bool on) {
    if (list_stands_for_field())
        return;
    int x1, x2, y1, y2;
    Lmxypi(col, n, x1, x2, row, y1, y2);
    Lmline(x1 - 1, y1, x2 + 1, y2, on ? 1 : 2, 2);
}

void draw_cell(const std::string &buffer, int col, int row, int pos, int fg, int bg) {
    Lmseti(row, col + pos - 1, buffer.substr(static_cast<std::size_t>(pos - 1), 1), 1, fg, bg);
}

} // namespace

void Lmdelc() {}

void Strinp(int cursor, int col, std::string &buffer, std::string_view text, int n, int row) {
    // Called again after the mask has refilled a scrolled list: the new items are drawn and the
    // edit goes on with the text as it was.
    const bool scrolled = list_taken_over();
    if (scrolled)
        list_scrolled();
    std::string entry(text.substr(0, static_cast<std::size_t>(std::max(0, n))));
    entry.resize(static_cast<std::size_t>(std::max(0, n)), ' ');
    buffer = entry;
    mskcom.col = col;
    mskcom.last_col = col + n - 1;
    mskcom.row = row;
    // A start column outside the field would put the cursor outside the text.
    mskcom.cursor = std::clamp(cursor - col + 1, 1, std::max(1, n) + 1);
    mskcom.first_key = mskcom.first_key < 0 ? 2 : 1;
    mskcom.exit = -1;
    SlotSwap swap(n == 1);

    auto inside = [&](int r, int c) { return r == row && c >= col && c <= col + n - 1; };
    const bool bottom_button = col == 76 && row == maske.rows;
    if (maske.state >= 2 && !inside(maske.field_row, maske.field_col) &&
        (!inside(maske.mouse_row, maske.mouse_col) || maske.key_class >= 2)) {
        mskcom.exit = bottom_button ? 5 : 4;
        return;
    }
    if (maske.state == 3) {
        Lmseti(maske.field_row, maske.field_col, mskcom.copy_buffer.view(), maske.copy_len, slot(6), slot(5));
        maske.mouse_row = maske.field_row;
        maske.mouse_col = maske.field_col;
        mskcom.copy_buffer = entry;
        mskcom.copy_kind = mskcom.text_field;
        maske.copy_len = n;
        maske.state = 4;
    } else if (maske.state == 4) {
        maske.state = 1;
        mskcom.first_key = -1;
        if (mskcom.copy_kind != mskcom.text_field) {
            Belmsk(1);
        } else {
            buffer = std::string(mskcom.copy_buffer.view().substr(0, static_cast<std::size_t>(n)));
            buffer.resize(static_cast<std::size_t>(n), ' ');
            Lmseti(maske.field_row, maske.field_col, buffer, n, slot(6), slot(5));
            Lmseti(row, col, buffer, n, slot(6), slot(5));
            list_open(buffer);
            list_search(buffer);
        }
    }
    if (list_yes_no() && maske.state == 2 && !inside(maske.field_row, maske.field_col)) {
        const int p = std::clamp(mskcom.cursor, 1, n);
        char &c = buffer[static_cast<std::size_t>(p - 1)];
        c = c == '1' ? '0' : '1';
        maske.state = 1;
        mskcom.exit = 0;
        return;
    }

    bool full = true, reopen = true;
    // The load mask on the field text: whether the field goes on (redrawn in full when it asks).
    auto load_mask_goes_on = [&] {
        const int r = field_load_mask(buffer);
        if (r < 1)
            return false;
        // A new list (1) is opened in place of the old one; after a beep (2) the field is redrawn.
        full = true;
        return true;
    };
    for (;;) {
        if (full) {
            if (reopen)
                list_open(buffer);
            Lmseti(row, col, buffer, n, slot(5), slot(6));
            focus_frame(col, row, n, true);
            full = false;
            reopen = true;
        }
        const int pos = std::min(mskcom.cursor, n);
        if (list_kind() != 2)
            draw_cell(buffer, col, row, pos, slot(6), slot(5));
        Easlin();

        const bool help = field_help_number() != 0;
        const bool copy = !list_owns_cell(col, row) && row != 25;
        const bool paste = window_calls().clipboard_has_text();
        if (help)
            Menakt(1, 111);
        if (copy)
            Menakt(1, 109);
        if (paste)
            Menakt(1, 110);
        mskcom.exit = -1;
        int key = 0;
        Reakbd(key, buffer, n);
        Menakt(0, 111);
        Menakt(0, 109);
        Menakt(0, 110);
        // A scroll of the list leaves the field to the mask, which refills the item slots.
        if (list_taken_over())
            return;

        if (maske.state >= 2) {
            list_close();
            if (mskcom.exit == 4) {
                Lmseti(row, col, entry, n, slot(6), slot(5));
                focus_frame(col, row, n, false);
            }
            if (maske.state == 3) {
                mskcom.copy_buffer = buffer;
                mskcom.copy_kind = mskcom.text_field;
                maske.copy_len = n;
            }
            break;
        }
        draw_cell(buffer, col, row, pos, slot(5), slot(6));
        focus_frame(col, row, n, true);
        if (!mskcom.text_field && mskcom.typed == ',')
            mskcom.typed = '.';
        Lmchkz(buffer, n);
        if (list_taken_over())
            return;
        if (maske.key_class >= 2) {
            maske.field_row = row;
            maske.field_col = col;
            maske.state = 2;
            mskcom.exit = row == maske.rows ? 5 : 4;
            break;
        }
        if (mskcom.exit == -1) {
            mskcom.first_key = 2;
            continue;
        }
        if (mskcom.exit == -2) {
            full = true;
            reopen = false;
            continue;
        }
        if (mskcom.exit >= 0 && mskcom.exit <= 999) {
            if (mskcom.exit == 0 && field_takes_over()) {
                if (load_mask_goes_on())
                    continue;
                mskcom.exit = 0;
            }
            break;
        }

        // A typed character.
        const int c = mskcom.typed;
        // The take-over letter is no digit: a numeric take-over field lets it through to the load
        // mask, which reads the stage from the field text.
        const bool take_letter = field_takes_over() && (c == 'L' || c == 'l');
        if (!mskcom.text_field) {
            if (c == ' ') {
                Actbla(buffer, n, mskcom.cursor);
                continue;
            }
            if (!take_letter) {
                int reject = 0;
                Chknum(reject);
                if (reject)
                    continue;
                if (std::abs(list_kind()) % 10 == 3 && !list_digit_ok(mskcom.typed - '0'))
                    continue;
            }
        }
        if (mskcom.first_key == 1) {
            if (mskcom.text_field) {
                std::fill(buffer.begin() + 1, buffer.end(), ' ');
            } else {
                std::fill(buffer.begin(), buffer.end(), ' ');
                mskcom.cursor = n + 1;
            }
            mskcom.first_key = 2;
        }
        Actcha(buffer, n);
        list_search(buffer);
        if (take_letter) {
            if (load_mask_goes_on())
                continue;
            mskcom.exit = 0;
            break;
        }
        if (std::abs(list_kind()) % 10 == 3) {
            mskcom.exit = 0;
            break;
        }
    }
    list_close();
    focus_frame(col, row, n, false);
    if (maske.state == 1)
        mskcom.first_key = 0;
}

} // namespace msk
