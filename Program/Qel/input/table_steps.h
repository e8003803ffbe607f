// The cursor steps that the row masks of the geometry share: a move by the field exit code, and
// the end of the table's fields.
#pragma once

namespace qel::input {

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
