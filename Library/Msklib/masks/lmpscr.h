// Scrolling of long pull-down lists through their item slots: the scroll bar beside the list, the
// scroll step asked for by the mouse on the bar, and the delays of a held mouse button.
#pragma once

#include <string_view>

namespace msk {

// Draws the scroll bar of the current list in the two columns right of its items; mode != 0 keeps
// the thumb where it was (while it is dragged). A list of fewer than 3 slots has no bar.
void Lmscrb(int mode);
// Phase 1 (activity 0, the mouse in the bar's columns): scrolls up or down by one item at the ends
// of the bar, by half the slots elsewhere beside the thumb (count > 1 forces a step of count) and
// sets the activity (1 up, 2 down, 999 nothing to scroll); the mask then refills the slots for the
// new first visible item. Phase 2 (activity 1 or 2): draws the newly visible items, activity 0.
void Lmpscr(int count, std::string_view text, int n);
// The grip mark on the thumb in palette slot slot_no: a small double arrow when the thumb is taller
// than one cell, else a short line (slot 7 while dragged, 2 after).
void Lmgrip(int slot_no);
// One step of a thumb drag after a mouse reading: with the button let go the drag ends (0);
// otherwise the list scrolls towards the first item that the drag's share of the bar stands for,
// at most the slot count at a time, and the activity is given (1 up, 2 down, 0 no move).
int Lmpdrg();
// Whether the dragged thumb has not yet caught up with the mouse.
bool Lmpdrg_behind();
// Waits until the time of day in whole seconds of the hour has advanced by t.
void wdelay(int t);
// Whether a wait begun at second `start` of the hour has lasted t seconds at second `now`;
// across the full hour the current second counts 3600 more.
bool wdelay_done(int start, int now, int t);
// Clears the keyboard buffer: there is none to clear here.
void Lmclbf();

} // namespace msk
