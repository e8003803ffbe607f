// The move of the cursor in a row table of the input masks (spans, supports) by the exit code of
// the field it leaves, and the end of the table.
#pragma once

namespace qel::input {

// Page down: the first field of the next row, or the end of the table (E 1) from a first field;
// up and down (or Enter): the field before or after, wrapping to the row before or after at a
// row's ends; Escape: cancel (E -2); page up: the first field of the first row, or back (E -1)
// from there. fields: the fields of a row.
void move_in_table(int exit, int fields, int &E, int &row, int &field);

// At the end of the table (E 1) the end of the mask decides (Endc with the field mode as its
// state): forward (E 2), back onto the last field of the last row, cancel (E -2), or the first
// field of the first row.
void end_of_table(int &mode, int &exit, int &E, int &row, int &field, int last_row, int fields);

} // namespace qel::input
