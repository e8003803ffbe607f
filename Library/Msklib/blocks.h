// The state of the framework in one place: its blocks (incl/), its run state, the window glue, the
// services of the window commands, the resource library and what the programs hand in.
#pragma once

namespace msk {

// Puts every block and every piece of state the framework keeps back to its start: what a program
// finds when it starts. Test fixtures call it before and after each case.
void reset_msklib_state();

} // namespace msk
