// Buttons of the masks: labelled cell blocks drawn raised, pressed or flat, with the hot-key letter
// of the label marked, and the test whether the last hot key or mouse click chose a button.
#include "Library/Msklib/masks/lmknoa.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/outte68x.h"
#include "Library/Msklib/masks/window_calls.h"
#include "incl/maske.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/cp850_literal.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace msk {

using namespace plat::literals;
namespace {

// Arrowhead of the labels 24 (up) and 25 (down): horizontal strokes, each 2 pixels shorter at both
// ends than the one before, ending in a tip. Class 0 starts with a stroke from the cell's left edge
// to 11 pixels right of it, 8 pixels below the cell top; class 4 with 21 pixels, 23 below, and one
// stroke more; the classes between lie in between.
void arrowhead(int x1, int y1, int y2, bool up) {
    static const int wide[5] = {11, 13, 15, 18, 21};
    static const int below[5] = {8, 11, 14, 18, 23};
    const int k = vem_mqw.res >= 0 && vem_mqw.res <= 4 ? vem_mqw.res : 0;
    const int count = k == 4 ? 4 : 3;
    const int h = y2 - y1 + 1;
    const int y0 = up ? y1 + below[k] : y1 + h - 1 - below[k];
    for (int i = 0; i < count; ++i) {
        const int y = up ? y0 - i : y0 + i;
        Lmline(x1 + 2 * i, y, x1 + wide[k] - 2 * i, y, 7, 1);
    }
    const int c = x1 + wide[k] / 2, y = up ? y0 - count : y0 + count;
    Lmline(c, y, c + 1, y, 7, 1);
}

void label(int x, int y, int x1, int y1, int y2, std::string_view text, int n, int blank_shift) {
    if (n <= 0)
        return;
    if (n == 1) {
        outte68x(y, x, text, 1);
        return;
    }
    if (n == 2) {
        const unsigned char c = static_cast<unsigned char>(text[0]);
        if (c == 24 || c == 25) {
            arrowhead(x1, y1, y2, c == 24);
            return;
        }
        if (c == 254)
            return;
        if (text.size() > 1 && text[1] == ' ') {
            outte68x(y, x + blank_shift, text, 1);
            return;
        }
    }
    outte68x(y, x, text, std::min<int>(n, static_cast<int>(text.size())));
}

} // namespace

bool is_hot_key(int code) {
    return (code >= 16 && code <= 25) || (code >= 30 && code <= 38) || (code >= 44 && code <= 50) ||
           (code >= 120 && code <= 130);
}

char hot_key_letter(int code) {
    if (code >= 16 && code <= 25)
        return "QWERTYUIOP"[code - 16];
    if (code >= 30 && code <= 38)
        return "ASDFGHJKL"[code - 30];
    if (code >= 44 && code <= 50)
        return "ZXCVBNM"[code - 44];
    if (code >= 120 && code <= 130)
        return "1234567890ß"_cp850[static_cast<std::size_t>(code - 120)];
    return 0;
}

std::string Lmspr2(int n, std::string_view text) {
    std::string s(text.substr(0, static_cast<std::size_t>(std::max(0, n))));
    s.resize(static_cast<std::size_t>(std::max(0, n)), ' ');
    return s;
}

void Lmknoa(int row, int col, std::string_view text, int n) {
    const bool flat = col < 0;
    const std::string t = Lmspr2(n, text);
    int x1, x2, y1, y2;
    Lmxypi(std::abs(col), n, x1, x2, row, y1, y2);
    if (flat)
        eboxf(x1 - 2, y1, x2 + 2, y2 + 3, slot(8));
    else
        eboxf(x1, y1, x2, y2, slot(8));
    tcolor(slot(7));
    label(x1, y1 + 3, x1, y1, y2, t, n, 4);
    if (flat)
        return;
    Lmline(x1, y2, x2, y1, 11, 2);
    Lmline(x1 + 1, y2 - 2, x1 + 1, y1 + 1, 10, 1);
    Lmline(x1 + 2, y1 + 1, x2 - 2, y1 + 1, 10, 1);
    Lmline(x1 + 1, y2 - 1, x2 - 1, y2 - 1, 9, 1);
    Lmline(x1 + 2, y2 - 2, x2 - 2, y2 - 2, 9, 1);
    Lmline(x2 - 1, y2 - 2, x2 - 1, y1 + 1, 9, 1);
    Lmline(x2 - 2, y2 - 3, x2 - 2, y1 + 2, 9, 1);
}

void Lmknoe(int row, int col, std::string_view text, int n) {
    const std::string t = Lmspr2(n, text);
    int x1, x2, y1, y2;
    Lmxypi(col, n, x1, x2, row, y1, y2);
    eboxf(x1, y1, x2, y2, slot(13));
    tcolor(slot(12));
    // The pressed label stands 3 pixels right of the raised one, so a label that fills its button
    // reaches past the right edge: the tail of its last letter would stay on the next cell (over a
    // list's frame) when the button is raised again. The pixels right of the button are kept.
    const plat::Image right = screen().get_image(x2 + 1, y1, x2 + 3, y2);
    label(x1 + 3, y1 + 4, x1, y1, y2, t, n, 2);
    screen().put_image(x2 + 1, y1, right);
    Lmline(x1, y1, x2, y2, 11, 2);
    Lmline(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 9, 2);
}

void Lmkns1(int row, int col, std::string_view letter, int n, int pressed, int offset) {
    int x1, x2, y1, y2;
    Lmxypi(col, n, x1, x2, row, y1, y2);
    tcolor(slot(19));
    if (pressed)
        outte68x(y1 + 4, x1 + offset / 2 + 3, letter, n);
    else
        outte68x(y1 + 3, x1 + offset, letter, n);
}

void Lmknop(int col, int row, int n, std::string_view text, int hotpos, int pressed) {
    const std::string t = Lmspr2(n, text);
    if (pressed)
        Lmknoe(row, col, t, n);
    else
        Lmknoa(row, col, t, n);
    if (hotpos > 0 && hotpos <= n) {
        const int offset = (n == 2 && t[1] == ' ') ? 4 : 0;
        Lmkns1(row, col + hotpos - 1, t.substr(static_cast<std::size_t>(hotpos - 1), 1), 1, pressed, offset);
    }
}

void Lmtein(int col, int row, int n, std::string_view text, int hotpos, int &exit, int mode, int hitvalue,
            int &hit) {
    exit = 4;
    hit = 0;
    if (mode == 1) {
        if (hitvalue == 1)
            Lmknop(col, row, n, text, hotpos, 0);
        return;
    }
    if (is_hot_key(maske.key_class)) {
        if (hotpos >= 1 && hotpos <= static_cast<int>(text.size())) {
            char c = text[static_cast<std::size_t>(hotpos - 1)];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            if (c == hot_key_letter(maske.key_class)) {
                hit = 1;
                maske.mouse_row = maske.field_row;
                maske.mouse_col = maske.field_col;
                maske.key_class = -1;
            }
        }
        return;
    }
    if (maske.state >= 2 && maske.key_class != -1 && maske.mouse_row == row && maske.mouse_col >= col &&
        maske.mouse_col <= col + n - 1)
        hit = hitvalue;
}

std::string binding_tag(int number) {
    std::string tag = std::string(number > 0 ? " V"_cp850 : " Ü"_cp850);
    const int a = std::abs(number);
    if (a <= 99999)
        tag += std::to_string(a);
    tag.resize(21, ' ');
    return tag;
}

} // namespace msk
