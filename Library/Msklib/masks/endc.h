// End of a mask: from showing to editing, the wait on the " [»] " button, and mouse exits.
#pragma once

namespace msk {

// One end-of-mask step; state and code are the caller's loop variables. State 1 (first call): state
// becomes 2, code 5 (edit the fields), the mask state word 1. Later, after a keyboard exit: waits on
// the " [»] " button of the status bar (code and state from its field; code 1 sets the mask state
// word 1). After a mouse exit on a field above the bottom row: code 5; else code 0 (the mask ends),
// or the wait on the button when the click was on the bottom row.
void Endc(int &state, int &code);

} // namespace msk
