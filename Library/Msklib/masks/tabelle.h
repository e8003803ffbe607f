// The table of a mask file: the frame, header and scroll bar drawn from the kept element of the
// last mask read, and the scroll-bar thumb that follows the rows.
#pragma once

namespace msk {

// Computes the table geometry from the kept element; mode >= 0 also draws the table. The band
// flags are taken out of the kept parameter 5 (1000 head band, then 100 foot band).
void Tabrah(int mode);
// Moves the thumb of the table's scroll bar to match the offset of the rows.
void Tabdau();
// Scroll-bar hit test of the last mouse click: 0 not on the bar; 2 top arrow, 4 bottom arrow, 5
// between the top arrow and the thumb, 1 between the thumb and the bottom arrow (the mask state
// word then becomes 1); -1 the thumb was dragged and the offset follows it.
void Tabbal(int &result);
// Moves the visible data rows by one row: +1 down (from the first data row), -1 up (from the
// second).
void Tabsch(int direction);
// The table controller around the row field of a table mask. mode: the row field's exit code or a
// request (0 start, -2 start without drawing, -1 geometry only, 3 synchronise, 11 a row appended,
// any other value: the row count changed to `row`); row: the current row 1 ... N; screen_row: its
// screen row (0 on the first call); state and code those of the end-of-mask step. The caller goes
// on while code is 2, 4 or 5, and shows the current row while state is 1 (a page, or a row just
// scrolled into the window), else edits it.
void tabelle(int &mode, int &row, int &screen_row, int &state, int &code);
// The four pixel offsets of the frame (which 1 ... 4) for screen class res: d1 ... d4.
void TAB_N(int which, int res, int &d1, int &d2, int &d3, int &d4);

} // namespace msk
