// The three screen image stores: under a pull-down list, the whole window, a block being moved.
// Each holds one image; saving again replaces it.
#pragma once

namespace msk {

// mode 0 saves the rectangle (x1, y1)-(x2, y2) under a list; any other mode puts it back at (x1, y1).
void pdcopy(int mode, int x1, int y1, int x2, int y2);
// mode 0 saves the whole window; any other mode puts it back at (0, 0) (nothing when none is held).
void pacopy(int mode);
// Release the image of pdcopy or pacopy if one is held.
void Pdfrei();
void Pafrei();
// Saves the rectangle into the move store.
void getimg(int x1, int y1, int x2, int y2);
// Puts the move store's image at (x, y) and releases it: action 0 copies, 1 AND, 2 OR, 3 XOR.
void getput(int x, int y, int action);
// Moves a block of w x h pixels from (x1, y1) to (x2, y2) (1-based corners) with the action.
void cpyimg(int x1, int y1, int x2, int y2, int w, int h, int action);

} // namespace msk
