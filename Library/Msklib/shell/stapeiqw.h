// The batch input mask of the input program: a position, its output mode and page values, and the
// start of its calculation in the background chain.
#pragma once

#include <string>
#include <vector>

namespace msk {

// Runs the batch mask. A started batch ends the program by chaining to the calculation program of
// the position (never returns); leaving the mask returns with status 1 and the field exit code 3.
void Stapeiqw(int &status);
// A pending navigation code of the buttons (1 output modes, 2 name field, 3 position list) is
// returned once and cleared, the mode then becomes 2; 0 when none is pending.
int Stapsf(int &pending, int &mode);
// 1 when a equals b (the pressed state of an output-mode button), else 0.
int Stapgl(int a, int b);
// Opens the batch list "STAP" on channel commal.kanstp into a copy that takes its place whole at the
// close and writes its 60 rows of 36 bytes: ROWS first, the rest empty. Stops at the first write
// that fails and returns its status (0: every row written; the list stays open).
int write_batch_rows(const std::vector<std::string> &rows);

} // namespace msk
