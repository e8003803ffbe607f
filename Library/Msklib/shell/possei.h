// The choice of a position from a list: the work list "pos_dum" of the positions whose names match
// a pattern and that the current action may use, the list screen that shows it, and the small
// framed box of the copy branch.
#pragma once

#include "platform/runtime/text.h"

namespace msk {

// Builds the work list for the pattern and shows it; the chosen name and number come back, the
// field exit code of commal tells how the choice ended (0 chosen, 1 nothing chosen, else the key).
void Possei(int &count, plat::Text<16> &name, int &number, int built, int mode, int spare1, int spare2,
            const plat::Text<5> &code);
// The work list: every position matching the pattern that the action (commal.status) may use:
// 3 open: of the program, with an input file; 4 batch, 5, 6, 7 listing: also not left by an
// interim save; any other action: none.
void Posss(const plat::Text<5> &code, const plat::Text<16> &pattern, int &built, int &count);
// The list screen (mode word 1): a pull-down of the numbered lines, 15 at a time, scrolling over
// the whole list. A number above the count chooses nothing.
void Possaw(int count, plat::Text<16> &name, int &number, int w1, int w2, int w3, int mode);
// Line n of the work list, read and written (-> the status of the write).
void Posszl(int n, plat::Text<5> &code, plat::Text<16> &name, int &mark, int &number, plat::Text<8> &tail);
int Posszs(int n, const plat::Text<5> &code, const plat::Text<16> &name, int mark, int number,
           const plat::Text<8> &tail);
// The framed box of the copy branch at (col, row): the title centred in a dashed line of 34 cells
// and below it the first 11 characters of text2 followed by the name.
void Mask0(int col, int row, const plat::Text<16> &name, const plat::Text<50> &title,
           const plat::Text<50> &t1, const plat::Text<50> &t2, const plat::Text<80> &text2,
           const plat::Text<80> &text3);

} // namespace msk
