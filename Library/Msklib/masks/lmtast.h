// The wait of a held mouse button after a scroll step: a short press ends the step, a button held
// through the first wait makes the steps repeat.
#pragma once

namespace msk {

// Updates the clock and reads the button. On the first press (repeat flag 0) it waits up to five
// times wdelay(2) for the release and gives 0 when the button was let go; a button still held sets
// the repeat flag (the reader clears it when no button is down) and is given back.
int Lmtast(int &button);

} // namespace msk
