// The table of a mask file: the frame, header and scroll bar drawn from the kept element of the
// last mask read, and the scroll-bar thumb that follows the rows.
#pragma once

namespace msk {

// Computes the table geometry from the kept element; mode >= 0 also draws the table. The band
// flags are taken out of the kept parameter 5 (1000 head band, then 100 foot band).
void Tabrah(int mode);
// Moves the thumb of the table's scroll bar to match the offset of the rows.
void Tabdau();
// The four pixel offsets of the frame (which 1 ... 4) for screen class res: d1 ... d4.
void TAB_N(int which, int res, int &d1, int &d2, int &d3, int &d4);

} // namespace msk
