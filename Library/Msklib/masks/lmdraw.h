// Drawing helpers of the masks: boxes, lines, frames, raised panels, windows with shadow, sunken
// fields, title lines, the whole-screen save, the beep and the menu switches.
#pragma once

#include <string_view>

namespace msk {

// Filled pixel rectangle in colour index 0 to 15.
void eboxf(int x1, int y1, int x2, int y2, int colour);
// In palette slot `slot`: mode 1 a line from (x1, y1) to (x2, y2); any other mode the outline of
// the rectangle.
void Lmline(int x1, int y1, int x2, int y2, int slot, int mode);
// Fills nrows x ncols cells from (col, row) with palette slot `slot`, clipped to the window.
void Lmfill(int row, int col, int nrows, int ncols, int slot);
// Raised 3-D panel over the cells; mode 0 first fills them with slot 18, any other mode draws the
// edges alone.
void Lmphel(int row, int col, int nrows, int ncols, int mode);
// Window over the cells with its shadow, face and double outline.
void Lmfens(int row, int col, int nrows, int ncols);
// Frame or bar between two cells, corners moved by (dx1, dy1) and (dx2, dy2) pixels from the cell
// centres: mode <= 0 fills with slot `slot`, mode 1 draws a line, any other mode the outline.
void Lmumra(int row1, int col1, int row2, int col2, int dx1, int dy1, int dx2, int dy2, int slot, int mode);
// Sunken field of n cells with text in slot 7 on slot 8.
void Lmtief(int row, int col, int n, std::string_view text);
// Title line over n + 2 cells: for a positive row a raised panel with the text, for row <= 0 the
// text alone at row |row|; then moved up half a row and the strip below filled.
void Lmtueb(int row, int col, int n, std::string_view text);
// flag 0 saves the whole screen (and forces the clock to be redrawn); any other value restores it.
void Lmpaco(int flag);
// Sounds the standard beep n times (each counted).
void Belmsk(int n);
// Enables (1) or greys (0) menu item 118, the save command; other values do nothing.
void Menspe(int flag);
// The same for menu item id (109 to 111, 120, 121 are used).
void Menakt(int flag, int id);

} // namespace msk
