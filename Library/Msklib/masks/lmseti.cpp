// Text output of the mask library: a text on a coloured box at a cell, one text line in palette or
// index colours, and the mask texts with box-drawing characters turned into strokes.
#include "Library/Msklib/masks/lmseti.h"

#include "Library/Msklib/masks/ciarka.h"
#include "Library/Msklib/masks/field_list.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/outte68x.h"
#include "incl/maske.h"
#include "incl/mskcom.h"
#include "incl/mskrun.h"
#include "incl/vem_mqw.h"

#include <cstdlib>
#include <string>

namespace msk {
namespace {

// Pixels added to the text's top edge, by font selection and resolution class; a class outside 0
// to 4 takes the first entry. Lmseti adds one more: font 1 in class 3 gives 3, so the text starts
// 4 pixels below the cell top, while font 3 in class 0 gives -2 and starts one pixel above it.
int text_offset() {
    const int c = vem_mqw.res;
    switch (vem_mqw.fontsel) {
    case 3:
        return c == 0 ? -2 : 0;
    case 1: {
        static const int off[5] = {0, 2, 2, 3, 4};
        return off[c >= 0 && c <= 4 ? c : 0];
    }
    default: {
        static const int off[5] = {2, 2, 3, 4, 5};
        return off[c >= 0 && c <= 4 ? c : 0];
    }
    }
}

} // namespace

bool list_stands_for_field() {
    const int kind = list_kind();
    return kind == 3 || kind == 4 || kind > 5;
}

void set_number_cell(int col, int row) {
    mskrun.number_col = col;
    mskrun.number_row = row;
}

void Lmseti(int row, int col, std::string_view text, int n, int fg, int bg) {
    // The sign of the row tells only how high the box is, so it is dropped before the row is
    // compared with the bottom row or the list's cell.
    const int r = std::abs(row);
    if (n <= 0 || r == maske.rows)
        return;
    if (list_stands_for_field())
        return;
    const int kind = list_kind();
    if ((kind == 1 || kind == 2 || kind == 5) && list_owns_cell(mskcom.col, mskcom.row) &&
        col == mskcom.col && r == mskcom.row)
        return;
    // Cut or padded to exactly n characters, so a short text still overwrites what stood in the
    // remaining cells; n is above 0 here, which makes s[0] below valid.
    std::string s(text.substr(0, static_cast<std::size_t>(n)));
    s.resize(static_cast<std::size_t>(n), ' ');
    // The J/N display belongs to the one-character cell of the yes/no field itself, shown or
    // edited, not to every text drawn while such a field is current.
    if (list_yes_no() && n == 1 && col == mskrun.number_col && r == mskrun.number_row)
        s = s[0] == '1' ? "J" : "N";
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    Lmxypi(col, n, x1, x2, r, y1, y2);
    // The top is kept before the box shrinks, so the text stands at the same height for either
    // sign of the row.
    const int top = y1;
    if (row > 0) {
        ++y1;
        --y2;
    }
    eboxf(x1, y1, x2, y2, std::abs(bg));
    tcolor(std::abs(fg));
    outte68x(top + 1 + text_offset(), x1, s, n);
}

void Lmprin(int fg, int bg, int col, int row, int n, std::string_view text, int mode) {
    if (n > 80)
        n = 80;
    int f = fg, b = bg;
    const bool indices = fg < 0 || bg < 0;
    if (mode == 0 || mode == 2) {
        // Fnw takes its colours from slots 1 and 2 and has no colour arguments, so both slots are
        // saved and put back after the call; otherwise later texts would keep this line's colours.
        const int keep1 = maske.palette(1), keep2 = maske.palette(2);
        maske.palette(1) = indices ? std::abs(f) : slot(f);
        maske.palette(2) = indices ? std::abs(b) : slot(b);
        mskcom.print_mode = mode == 2;
        Fnw(col, row, n, text);
        maske.palette(1) = keep1;
        maske.palette(2) = keep2;
    } else {
        const int fc = indices ? std::abs(f) : slot(f);
        const int bc = indices ? std::abs(b) : slot(b);
        // Mode 1 leaves the print mode off, modes 3 and 4 switch it on; it is cleared at the end,
        // so it holds for this one line.
        mskcom.print_mode = mode >= 2;
        if (mode == 4) {
            // The font and fontsel change together because text_offset reads fontsel. Afterwards
            // font 2 is set, whatever was chosen before.
            vem_mqw.fontsel = 3;
            Fontwa(3);
            Lmseti(row, col, text, n, fc, bc);
            vem_mqw.fontsel = 2;
            Fontwa(2);
        } else {
            Lmseti(row, col, text, n, fc, bc);
        }
    }
    mskcom.print_mode = 0;
}

void Fnw(int col, int row, int n, std::string_view text) {
    Fontwa(1);
    vem_mqw.fontsel = 1;
    std::string s(text.substr(0, static_cast<std::size_t>(std::max(0, n))));
    s.resize(static_cast<std::size_t>(std::max(0, n)), ' ');
    if (!vem_mqw.linegr) {
        Lmseti(row, col, s, n, slot(1), slot(2));
    } else {
        int i = 0;
        // Splits the line into stroke cells and runs of plain text: "A", 196, 196, "B" becomes a
        // text of one, two stroke cells and another text of one.
        while (i < n) {
            const unsigned char c = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
            if (c >= 179 && c <= 218) {
                // The blank paints the cell's box first; drawn after ciarka it would cover the
                // stroke.
                Lmseti(row, col + i, " ", 1, slot(1), slot(2));
                ciarka(std::abs(row), col + i, c);
                ++i;
                continue;
            }
            int j = i;
            while (j < n && !(static_cast<unsigned char>(s[static_cast<std::size_t>(j)]) >= 179 &&
                              static_cast<unsigned char>(s[static_cast<std::size_t>(j)]) <= 218))
                ++j;
            // The rest of the line is passed, but the count j - i ends the text before the next
            // stroke. The character at i is no stroke here, so j is past i and the loop advances.
            Lmseti(row, col + i, s.substr(static_cast<std::size_t>(i)), j - i, slot(1), slot(2));
            i = j;
        }
    }
    Fontwa(2);
    vem_mqw.fontsel = 2;
}

} // namespace msk
