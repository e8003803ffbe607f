// The field routine and the step control of the supports mask, which the columns mask also walks
// when it redraws the supports table.
#pragma once

namespace qel::input {

// Shows (mode 1) or edits (mode 2) field c of support k of the table with origin (r0, c0); exit the
// field exit code (unchanged for a field that does not apply to the support), value the number read.
void S04(int &r0, int &c0, int &k, int &c, int &exit, int &mode, float &value);
// Moves k and c after a field by its exit code and ends the mask (E 2 forward, -1 back, -2 cancel).
void T04(int &mode, int &exit, int &E, int &k, int &c, int &highest);

} // namespace qel::input
