// The move of the cursor in a row table of the input masks (spans, supports, haunches, web
// openings) by the exit code of the field it leaves, the direction memory, and the end of the table.
#pragma once

namespace qel::input {

// True when the last field was left by the keyboard (mask state word 1 or below), not by a click.
bool left_by_keyboard();

// The direction memory of a table in input mode: a field that was passed over (skipped 1) sends
// the cursor on the way it was last moving, so that moving up passes blank fields upwards; dir and
// prev_dir are the table's own memory of its last two moves.
void follow_direction(int mode, int &exit, int skipped, int &dir, int &prev_dir);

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
