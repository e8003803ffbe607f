// Text output of the mask library: a text on a coloured box at a cell, one text line in palette or
// index colours, and mask texts with box-drawing characters as strokes.
#pragma once

#include <string_view>

namespace msk {

// n characters of text at (col, row) in colour index |fg| on a box of colour |bg|. A negative row
// fills the whole cell height, a positive one leaves a pixel free above and below. Draws nothing in
// the bottom row, nothing while the current field's list kind is 3, 4 or above 5, and for kinds 1,
// 2 and 5 nothing on the list's own cell. In a yes/no field on the numeric field's cell "1" shows as
// "J" and anything else as "N".
void Lmseti(int row, int col, std::string_view text, int n, int fg, int bg);
// One text line of up to 80 characters. fg and bg are palette slots; either one negative makes both
// colour indices |fg|, |bg|. Mode 0 or 2: through Fnw (slots 1 and 2 lent to the colours); mode 1
// or 3: through Lmseti; mode 4: as 1 in font 3.
void Lmprin(int fg, int bg, int col, int row, int n, std::string_view text, int mode);
// n characters at (col, row) in slots 1 on 2 and font 1 (negative row: whole cell); with the
// line-graphics switch on, characters 179 to 218 are drawn as strokes by ciarka.
void Fnw(int col, int row, int n, std::string_view text);
// Our helper: true while the current field's list stands for the field (list kind 3, 4 or above 5):
// the field's own cell then shows nothing, neither its text nor its focus frame.
bool list_stands_for_field();
// Our helper: the cell of the numeric field being shown or edited, for the "J"/"N" of a yes/no
// field.
void set_number_cell(int col, int row);

} // namespace msk
