// The cursor steps that the row masks of the geometry share: the direction memory, a move by the
// field exit code, and the end of the table's fields.
#pragma once

namespace qel::input {

// True when the last field was left by the keyboard (mask state word 1 or below), not by a click.
bool left_by_keyboard();

// The direction memory of a table in input mode: a field that was passed over (skipped 1) sends
// the cursor on the way it was last moving, so that moving up passes blank fields upwards; dir and
// prev_dir are the table's own memory of its last two moves.
void follow_direction(int mode, int &exit, int skipped, int &dir, int &prev_dir);

// Moves field j of row `row` by the field exit code: 0 and 4 the next field, 2 the one before;
// page down the first field of the next row, or ends the table (E := 1) from a first field or
// when `last_row`; page up the first field of the first row, or leaves the mask backwards
// (E := -1) from there; Escape cancels (E := -2). Fields 0 and past the row are left to the caller.
void move_in_table(int exit, int &row, int &j, bool last_row, int &E);

// The end of the table's fields: Endc, then by its code E := 2 forward or -2 cancel, or E := 0
// with the cursor to go back to the last field (code 2) or to the first one (code 5).
enum class TableEnd { forward, cancel, to_last_field, to_first_field, other };
TableEnd end_of_table(int &mode, int &exit, int &E);

} // namespace qel::input
