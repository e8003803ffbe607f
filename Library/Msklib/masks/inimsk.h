// Start of the mask library: the screen state from the settings file "BCONF" and the empty mask
// screen.
#pragma once

namespace msk {

// Start of the mask library. mode: the start-up passes 0, no other value is used. Reads the palette,
// the mouse switch and the mouse position from "BCONF" of the current folder, fills the window
// block's text-screen geometry and the mask block, draws the empty mask screen (Eas) and clears the
// mouse-event marker. A missing or short "BCONF" shows a message and ends the program (throws
// plat::ProgramEnd).
void Inimsk(int mode);

} // namespace msk
