// The mask state by parameter number, and the pixel rectangle of a block of text cells.
#pragma once

namespace msk {

// Mask state by parameter: mode 1 puts value into parameter 1 (mask state word), 3 and 4 (mouse
// cell row and column), 5 (clock mode; the clock is redrawn at once), 6 and 7 (field row and
// column), 8 (mouse button), 9 and 10 (mouse x and y); parameter 2 and other numbers are ignored.
// Any other mode gets parameters 1 to 10 (2 is always 0) and 101 to 119 (palette slots 1 to 19);
// other numbers leave value unchanged.
void Lmgpma(int mode, int parameter, int &value);
// The pixels covered by n cells from (col, row): x1 to x2 and y1 to y2, margins of the window block
// included.
void Lmxypi(int col, int n, int &x1, int &x2, int row, int &y1, int &y2);

} // namespace msk
