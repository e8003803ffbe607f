// Drawing helpers of the masks: filled boxes, lines and frames in palette colours, raised panels,
// windows with shadow, sunken fields and title lines, the whole-screen save, the beep and the menu
// switches of the mask library.
#include "Library/Msklib/masks/lmdraw.h"

#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/outte68x.h"
#include "Library/Msklib/masks/pdcopy.h"
#include "Library/Msklib/masks/window_calls.h"
#include "incl/maske.h"
#include "incl/mskrun.h"
#include "incl/vem_mqw.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace msk {

// Takes a colour index, not a palette slot, so callers convert with slot() first. The corners may
// come in either order; Lmtueb depends on this for its strip.
void eboxf(int x1, int y1, int x2, int y2, int colour) {
    tcolor(colour);
    screen().fill_rect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

void Lmline(int x1, int y1, int x2, int y2, int slot_no, int mode) {
    plat::Surface &s = screen();
    tcolor(slot(slot_no));
    s.move_to(x1, y1);
    if (mode == 1) {
        s.line_to(x2, y2);
        return;
    }
    s.line_to(x2, y1);
    s.line_to(x2, y2);
    s.line_to(x1, y2);
    s.line_to(x1, y1);
}

namespace {

// Pixel rectangle of a block of cells.
void block(int row, int col, int nrows, int ncols, int &x1, int &y1, int &x2, int &y2) {
    // The bottom edge comes from the last row's own conversion, not from a height times nrows,
    // because Lmxypi rounds each row separately. a and b only take results that are not needed.
    int a = 0, b = 0;
    Lmxypi(col, ncols, x1, x2, row, y1, a);
    Lmxypi(col, ncols, a, b, row + nrows - 1, a, y2);
}

} // namespace

void Lmfill(int row, int col, int nrows, int ncols, int slot_no) {
    int x1, y1, x2, y2;
    block(row, col, nrows, ncols, x1, y1, x2, y2);
    // Corners are pulled back to the screen edges before drawing. xmax and ymax must not be
    // negative here, as std::clamp needs its lower bound not above the upper one.
    x1 = std::clamp(x1, 0, maske.xmax);
    x2 = std::clamp(x2, 0, maske.xmax);
    y1 = std::clamp(y1, 0, maske.ymax);
    y2 = std::clamp(y2, 0, maske.ymax);
    eboxf(x1, y1, x2, y2, slot(slot_no));
}

void Lmphel(int row, int col, int nrows, int ncols, int mode) {
    int x1, y1, x2, y2;
    block(row, col, nrows, ncols, x1, y1, x2, y2);
    if (mode == 0)
        eboxf(x1, y1, x2, y2, slot(18));
    // The order settles the corners: the two-pixel bottom and right edges in slot 9 come first,
    // then the top and left lines in slot 10 run over their ends. The outline in slot 2 lies one
    // pixel outside the block, so the panel touches the neighbouring cells.
    Lmline(x1, y2, x2, y2, 9, 1);
    Lmline(x1, y2 - 1, x2, y2 - 1, 9, 1);
    Lmline(x2, y1, x2, y2, 9, 1);
    Lmline(x2 - 1, y1, x2 - 1, y2, 9, 1);
    Lmline(x1, y1, x2, y1, 10, 1);
    Lmline(x1, y1, x1, y2, 10, 1);
    Lmline(x1 - 1, y1 - 1, x2 + 1, y2 + 1, 2, 2);
}

void Lmfens(int row, int col, int nrows, int ncols) {
    int x1, y1, x2, y2;
    block(row, col, nrows, ncols, x1, y1, x2, y2);
    // Size of one cell in pixels; a row count not yet set counts as 25, which also avoids a
    // division by zero.
    const int cw = (maske.xmax + 1) / 80;
    const int ch = (maske.ymax + 1) / (maske.rows > 0 ? maske.rows : 25);
    // The shadow is two strips beside and below the face: the right one is a cell wide and starts
    // half a row down, the lower one is 9 pixels high and starts one cell in, so the window seems
    // to stand off the screen.
    eboxf(x2 + 1, y1 + ch / 2, x2 + cw, y2 + 9, slot(12));
    eboxf(x1 + cw, y2 + 1, x2 + cw, y2 + 9, slot(12));
    eboxf(x1, y1, x2, y2, slot(2));
    Lmline(x1, y1, x2, y2, 10, 2);
    Lmline(x2, y1, x2, y2, 9, 1);
    Lmline(x1, y2, x2, y2, 9, 1);
    // The inner frame, four pixels in, has the two edge colours swapped against the outer one, so
    // the rim between them looks raised.
    Lmline(x1 + 4, y1 + 4, x2 - 4, y2 - 4, 9, 2);
    Lmline(x2 - 4, y1 + 4, x2 - 4, y2 - 4, 10, 1);
    Lmline(x1 + 4, y2 - 4, x2 - 4, y2 - 4, 10, 1);
}

void Lmumra(int row1, int col1, int row2, int col2, int dx1, int dy1, int dx2, int dy2, int slot_no,
            int mode) {
    const int w = maske.xmax + 1, h = maske.ymax + 1, r = maske.rows > 0 ? maske.rows : 25;
    // Half a cell across, and half a cell down less one pixel. On 640 x 400 pixels with 25 rows a
    // cell is 8 x 16, so u is 4 and v is 7. Both corners are measured from the top left of their
    // own cell, the second one from (row2, col2).
    const int u = (w / 80) / 2;
    const int v = ((h / r) / 2) - 1;
    int ax1, ax2, ay1, ay2, bx1, bx2, by1, by2;
    Lmxypi(col1, 1, ax1, ax2, row1, ay1, ay2);
    Lmxypi(col2, 1, bx1, bx2, row2, by1, by2);
    const int x1 = ax1 + dx1 + u, y1 = ay1 + dy1 + v;
    const int x2 = bx1 + dx2 + u, y2 = by1 + dy2 + v;
    if (mode <= 0)
        eboxf(x1, y1, x2, y2, slot(slot_no));
    else
        Lmline(x1, y1, x2, y2, slot_no, mode == 1 ? 1 : 2);
}

void Lmtief(int row, int col, int n, std::string_view text) {
    int x1, x2, y1, y2;
    Lmxypi(col, n, x1, x2, row, y1, y2);
    eboxf(x1, y1, x2, y2, slot(8));
    tcolor(slot(7));
    // A single character followed by a blank, as on a two-cell symbol field, is drawn four pixels
    // further right so that it stands nearer the middle.
    if (n == 2 && text.size() >= 2 && text[1] == ' ')
        outte68x(y1 + 3, x1 + 4, text, 1);
    else
        outte68x(y1 + 3, x1, text, std::min<int>(n, static_cast<int>(text.size())));
    // The edges come after the text because the text is drawn from x1 on, right beside them, and
    // could otherwise cover them.
    Lmline(x1 - 1, y1, x1 - 1, y2, 9, 1);
    Lmline(x1, y1 + 1, x2, y1 + 1, 9, 1);
    Lmline(x1, y2 - 1, x2, y2 - 1, 10, 1);
    Lmline(x2 - 1, y1, x2 - 1, y2, 10, 1);
}

void Lmtueb(int row, int col, int n, std::string_view text) {
    const int r = std::abs(row);
    if (row > 0) {
        // The first call fills the panel, the text then paints its own background over the edges,
        // and the second call with mode 1 draws just the edges again.
        Lmphel(row, col, 1, n + 2, 0);
        Lmseti(row, col + 1, text, n, slot(17), slot(18));
        Lmphel(row, col, 1, n + 2, 1);
    } else {
        Lmseti(r, col + 1, text, n, slot(1), slot(2));
    }
    int x1, y1, x2, y2;
    block(r, col, 1, n + 2, x1, y1, x2, y2);
    const int half = ((maske.ymax + 1) / (maske.rows > 0 ? maske.rows : 25)) / 2;
    // Moves the finished line up by half a row, 8 pixels for rows of 16. The lower part of the old
    // picture stays behind until the bar below covers it, so this copy must come first.
    cpyimg(x1 + 1, y1 + 1, x1 + 1, y1 + 1 - half, x2 - x1 + 1, y2 - y1 + 1, 0);
    // Corner offsets for Lmumra by screen class; a class outside 0 to 4 uses the first row. In
    // each entry the second value exceeds the fourth although both count from the same row, so the
    // corners arrive upside down and eboxf sorts them.
    static const int d[5][4] = {
        {-4, 7, 3, 1}, {-4, 11, 4, 1}, {-5, 13, 5, 1}, {-6, 16, 6, 1}, {-8, 21, 8, 1}};
    const int k = vem_mqw.res >= 0 && vem_mqw.res <= 4 ? vem_mqw.res : 0;
    Lmumra(r, col, r, col + n + 1, d[k][0], d[k][1], d[k][2], d[k][3], 2, 0);
}

void Lmpaco(int flag) {
    if (flag == 0) {
        pacopy(0);
        maske.last_clock = INT_MIN;
    } else {
        pacopy(1);
    }
}

void Belmsk(int n) {
    // Zero and negative counts leave the counter alone, yet n is handed on to the window call
    // unchanged.
    mskrun.beeps += n > 0 ? n : 0;
    window_calls().beep(n);
}

void Menspe(int flag) {
    if (flag == 0 || flag == 1)
        window_calls().menu_enable(118, flag == 1);
}

void Menakt(int flag, int id) {
    if (flag == 0 || flag == 1)
        window_calls().menu_enable(id, flag == 1);
}

} // namespace msk
