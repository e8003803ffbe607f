// Moving a block of text cells on the screen by whole rows and columns (a pixel copy).
#pragma once

namespace msk {

// Moves the nrows x ncols cells at (col, row) by drow rows and dcol columns. Mode 3 puts the block
// half a row lower than drow says (title lines); mode 2 without a column shift copies from one
// pixel right of and below the block's corner with one pixel less height (list scrolling); mode 2
// with a column shift copies the whole block. Blocks off the screen are not moved.
void Lmscro(int mode, int row, int col, int nrows, int ncols, int drow, int dcol);

} // namespace msk
