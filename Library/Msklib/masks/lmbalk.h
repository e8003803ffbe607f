// The slider column of a table: two arrow buttons, the cells between them and a thumb button.
#pragma once

namespace msk {

// Slider of two cells at column col between toprow (up arrow) and bottomrow (down arrow).
//   mode <= 0  draws it: the cells between the arrows in slot 9, unless mode is -2 the arrows,
//              unless mode is -1 the thumb at thumbrow, then the frame;
//   mode > 0   drags the thumb with the mouse until the button is released; thumbrow returns the
//              row it was left on.
void Lmbalk(int mode, int &thumbrow, int col, int toprow, int bottomrow);

} // namespace msk
