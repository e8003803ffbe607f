// The key interpreter of the field editor: turns the last key into a cursor movement, a line-editing
// step or a field exit code, and stores and checks typed characters (digits of a numeric field
// enter from the right).
#include "Library/Msklib/masks/lmchkz.h"

#include "Library/Msklib/masks/field_list.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmhelp.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmseti.h"
#include "incl/maske.h"
#include "incl/mskcom.h"
#include "incl/mskrun.h"
#include "platform/runtime/codepage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace msk {
namespace {

void redraw(const std::string &text, int n) {
    Lmseti(mskcom.row, mskcom.col, text, n, slot(5), slot(6));
}

bool is_blank(char c) {
    return c == ' ';
}

} // namespace

// The edits below reach the first n characters by index and iterator, so text must be at least n
// long. A non-zero mskcom.typed takes precedence over maske.ext_key. A plain typed character is
// not stored here: it goes out with exit 1000, still in mskcom.typed, where Chknum and Actcha work
// on it.
void Lmchkz(std::string &text, int n) {
    int &cur = mskcom.cursor;
    mskrun.default_taken = 0;
    if (mskcom.typed != 0) {
        maske.key_class = 0;
    } else {
        // A hot key returns before mskcom.exit is reset, so the exit code of an earlier key is
        // still standing; key_class carries the key instead.
        if (is_hot_key(maske.ext_key)) {
            maske.key_class = maske.ext_key;
            return;
        }
        maske.key_class = 1;
    }
    mskcom.exit = -1;
    if (mskcom.typed != 0) {
        const int c = mskcom.typed;
        if (c == 13) {
            // Enter in a multi-select list switches the current item and keeps the list open.
            if (list_toggle())
                return;
            mskcom.exit = 0;
        } else if (c == 27) {
            // The remainder drops the tens and abs the sign, so kinds such as 4, -4 and 14 match.
            // Escape then closes the list with exit 0 instead of leaving with 3.
            if (std::abs(list_kind()) % 10 == 4 && maske.mouse_button == 0) {
                mskcom.exit = 0;
                list_close();
            } else {
                mskcom.exit = 3;
            }
        } else if (c == 9 || (c == '+' && !mskcom.text_field)) {
            // In a numeric field '+' takes the default like Tab, so it does not go out with exit
            // 1000 as a character.
            mskcom.exit = 999;
            mskrun.default_taken = 1;
        } else if (c == 8) {
            Lmzelb(3, text, n);
        } else if (list_kind() == 2) {
            Belmsk(1);
        } else {
            mskcom.exit = 1000;
        }
        return;
    }
    switch (maske.ext_key) {
    case 9: // Tab comes from the window as an extended key: it takes the default as typed Tab does
        mskcom.exit = 999;
        mskrun.default_taken = 1;
        break;
    case 81:
        mskcom.exit = 1;
        break;
    case 73:
        mskcom.exit = 5;
        break;
    case 72:
        // list_move gets the key first; the field is left with exit 2 only if it returns false.
        if (!list_move(-1))
            mskcom.exit = 2;
        break;
    case 80:
        if (!list_move(1))
            mskcom.exit = 4;
        break;
    case 75:
        // The cursor may stand at n + 1, behind the last cell, after right-aligned entry; the cap
        // makes one step back from there land on n. From cell 1 the key leaves the field.
        if (cur > 1)
            cur = std::min(cur, n + 1) - 1;
        else
            mskcom.exit = 2;
        break;
    case 77:
        if (cur < n)
            ++cur;
        else
            mskcom.exit = 4;
        break;
    case 71:
        cur = 1;
        break;
    case 79:
        cur = n;
        break;
    case 116:
        if (mskcom.text_field) {
            // The cursor goes behind the last non-blank character but not past cell n: with n =
            // 10, "ABC" gives 4, a full field 10 and a blank one 1.
            int last = static_cast<int>(
                plat::len_trim(std::string_view(text).substr(0, static_cast<std::size_t>(n))));
            cur = std::min(last + 1, n);
        } else {
            Belmsk(1);
        }
        break;
    case 82:
        Lmzelb(1, text, n);
        break;
    case 83:
        Lmzelb(2, text, n);
        break;
    case 59:
        if (field_help_number() != 0)
            Lmhelp(-1);
        mskcom.exit = -2;
        break;
    default:
        Belmsk(1);
        break;
    }
}

void Actcha(std::string &text, int n) {
    const char c = plat::ansi_to_oem(static_cast<char>(mskcom.typed));
    int &cur = mskcom.cursor;
    if (mskcom.text_field) {
        // Text overwrites in place, and just the changed cell is redrawn. At the last cell the
        // cursor stays on n, so a further character replaces the one there.
        const int at = std::min(cur, n);
        text[static_cast<std::size_t>(at - 1)] = c;
        Lmseti(mskcom.row, mskcom.col + at - 1, std::string(1, c), 1, slot(5), slot(6));
        if (cur < n) {
            ++cur;
        } else {
            cur = n;
            if (n > 1 && list_kind() == 0)
                Belmsk(1);
        }
        return;
    }
    if (cur <= n) {
        text[static_cast<std::size_t>(cur - 1)] = c;
        ++cur;
    } else if (!is_blank(text[0])) {
        if (n > 1 && list_kind() == 0)
            Belmsk(1);
        text[static_cast<std::size_t>(n - 1)] = c;
    } else {
        // Digits enter from the right once the cursor is at n + 1: with n = 5, "   12" and a typed
        // 3, the rotation gives "  12 " and the store "  123". A blank last cell needs no shift. A
        // field whose first cell is taken went to the branch above, since a shift would lose that
        // character.
        if (!is_blank(text[static_cast<std::size_t>(n - 1)]))
            std::rotate(text.begin(), text.begin() + 1, text.begin() + n);
        text[static_cast<std::size_t>(n - 1)] = c;
    }
    redraw(text, n);
}

void Chknum(int &reject) {
    reject = 0;
    // A reference, so the translated character is what Actcha later finds in mskcom.typed.
    int &c = mskcom.typed;
    if (list_yes_no()) {
        if (c == 'J' || c == 'j')
            c = '1';
        else if (c == 'N' || c == 'n')
            c = '0';
        if (c != '0' && c != '1')
            reject = 1;
    } else {
        if (c == ',')
            c = '.';
        // The lower bound matters because strchr also finds the terminating zero and would accept
        // a 0. A comma is already a point here, so an integer field refuses both.
        const bool ok = (c > 0 && c < 128 && std::strchr("0123456789+-eE", c) != nullptr) ||
                        (c == '.' && !mskcom.int_field);
        if (!ok)
            reject = 1;
    }
    if (reject)
        Belmsk(1);
}

void Actbla(std::string &text, int n, int k) {
    const int keep = std::clamp(k - 1, 0, n);
    // The copy is needed because the fill wipes the source cells. With n = 6, "12.5  " and k = 5,
    // four characters are kept and the field becomes "  12.5" with the cursor at 7, from where
    // Actcha pushes further digits in from the right.
    const std::string moved = text.substr(0, static_cast<std::size_t>(keep));
    std::fill(text.begin(), text.begin() + n, ' ');
    std::copy(moved.begin(), moved.end(), text.begin() + (n - keep));
    mskcom.cursor = n + 1;
    redraw(text, n);
}

void Lmzelb(int mode, std::string &text, int n) {
    int &cur = mskcom.cursor;
    if (mode == 1) {
        if (cur > n)
            return;
        // Inserting moves the tail one cell right, so it is refused while the last cell is taken;
        // otherwise that character would be lost.
        if (!is_blank(text[static_cast<std::size_t>(n - 1)])) {
            Belmsk(1);
            return;
        }
        // The blank last cell is rotated to the cursor: "ABC  " with the cursor at 2 becomes "A BC
        // ".
        std::rotate(text.begin() + (cur - 1), text.begin() + (n - 1), text.begin() + n);
        text[static_cast<std::size_t>(cur - 1)] = ' ';
    } else if (mode == 2) {
        if (cur > n)
            return;
        std::rotate(text.begin() + (cur - 1), text.begin() + cur, text.begin() + n);
        text[static_cast<std::size_t>(n - 1)] = ' ';
    } else {
        if (cur <= 1) {
            Belmsk(1);
            return;
        }
        // The cursor steps back first, and the rest is the same as deleting at the cursor; from n
        // + 1 this removes the character in cell n.
        cur = std::min(cur, n + 1) - 1;
        std::rotate(text.begin() + (cur - 1), text.begin() + cur, text.begin() + n);
        text[static_cast<std::size_t>(n - 1)] = ' ';
    }
    redraw(text, n);
    // Refused steps have returned above, so the search runs only after an edit was carried out.
    list_search(text.substr(0, static_cast<std::size_t>(n)));
}

} // namespace msk
