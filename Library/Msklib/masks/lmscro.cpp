// Block moves of text cells: the pixels of the block are copied to their new place, so that rows
// of a list or table scroll without being drawn again.
#include "Library/Msklib/masks/lmscro.h"

#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/pdcopy.h"
#include "incl/maske.h"

namespace msk {

void Lmscro(int mode, int row, int col, int nrows, int ncols, int drow, int dcol) {
    if (nrows < 1 || ncols < 1 || row < 1 || col < 1 || row + nrows - 1 > maske.rows || col + ncols - 1 > 80)
        return;
    if (row + drow < 1 || row + nrows - 1 + drow > maske.rows || col + dcol < 1 ||
        col + ncols - 1 + dcol > 80)
        return;
    int x1, x2, y1, y2, top, bottom;
    Lmxypi(col, ncols, x1, x2, row, top, y2);
    const int cell_h = y2 - top + 1;
    Lmxypi(col, ncols, x1, x2, row + nrows - 1, y1, bottom);
    const int cell_w = (x2 - x1 + 1) / ncols;
    int sx = x1, sy = top, w = x2 - x1 + 1, h = bottom - top + 1;
    int dx = x1 + dcol * cell_w, dy = top + drow * cell_h;
    if (mode == 3)
        dy += (maske.ymax + 1) / maske.rows / 2;
    if (mode == 2 && dcol == 0) {
        ++sx;
        ++sy;
        ++dx;
        ++dy;
        --h;
        --w;
    }
    cpyimg(sx + 1, sy + 1, dx + 1, dy + 1, w, h, 0);
}

} // namespace msk
