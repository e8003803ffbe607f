// The clock of the status bar and the wait for a key or a click while it runs.
#pragma once

namespace msk {

// Redraws the clock text in the bottom row when its value changed. The clock mode of the mask block
// chooses the form: 0 the time, 1 the date, 2 to 5 the words " LADE PRG ", " BERECHNG ",
// " LESE DAT ", " AUSDRUCK " (shown once, then back to the time).
void Lmtime();
// Waits until a key or command event arrives or a mouse button is pressed, the clock running on.
// The event itself is not returned; a caller reads the mouse through Lmgpma.
void Lmtama();

} // namespace msk
