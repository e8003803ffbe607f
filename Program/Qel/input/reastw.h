// Field navigation of the list masks (general data, calculation options): the next field after a
// field exit, and whether the mask ends.
#pragma once

namespace qel::input {

// Moves the field index after one field (mode 1 first walk, 2 free editing). mask_exit: 0 stay in
// the mask, -1 back out of it (page up at the first field, not in the general data of a direct
// modification), -2 cancel (Escape), 2 forward; at the end of the mask Endc decides between
// forward, back to the last field, back to the first field and cancel.
void Reastw(int &mode, int &exit, int &index, int count, int &mask_exit);

// Our helpers, the two halves of Reastw without the wait: the move by the exit code (true when the
// end of the mask is reached and Endc must decide), and the decision by Endc's exit code.
bool reastw_move(int mode, int exit, int &index, int count, int &mask_exit, int state_word);
void reastw_end(int code, int &index, int count, int &mask_exit);

} // namespace qel::input
