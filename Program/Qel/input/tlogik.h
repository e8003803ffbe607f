// The check boxes of the output options: the boxes from the output options and back, and the
// rules that keep one mode of each group on and set the selections of a mode.
#pragma once

#include "platform/runtime/arr.h"

namespace qel::input {

constexpr int kOutputBoxes = 35;
using BoxFlags = plat::Arr<int, kOutputBoxes>;

// Mode 1 sets the boxes from m07 (boxes 1-4 text modes, 5-16 text selections, 21-24 graphics
// modes, 25-33 graphics selections 1-9, 34 and 35 graphics selections 11 and 12); any other mode
// writes m07 from the boxes (graphics selection 10 then takes the state of box 34).
void Pugeta(int mode, BoxFlags &on, BoxFlags &greyed);
// Toggles box `box` and applies the rules of both groups: one mode on (the short mode when the
// last goes off), a mode other than single selection sets its selections, short and long design
// exclude each other in single selection. Reads the design switch; the greyed flags stay.
void Tlogik(int box, BoxFlags &on, BoxFlags &greyed);

} // namespace qel::input
