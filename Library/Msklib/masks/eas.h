// The empty mask screen: background, status bar with the clock, plan or position display and page
// buttons, and the separator lines.
#pragma once

namespace msk {

// Draws the mask screen. Unless the header flag is -2 it fills everything but the bottom row with
// palette slot 2; with the header flag -1 it sets the flag to 0 and draws the status bar and the
// clock (" Plan Nr. : " when the project uses plan numbers, else " Position : "). Then always the
// separator lines; with the header flag -2 also the clock.
void Eas();
// The separator lines: slots 9 and 10 along the top, slot 10 above the status bar.
void Easlin();

} // namespace msk
