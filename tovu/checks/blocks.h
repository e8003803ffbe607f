// The state of the stability checks in one place: what a stage print finds when the program starts.
// Test fixtures call the reset before each case.
#pragma once

namespace tovu {

// Puts the step rows of the slurry trench check back to none.
void reset_checks_blocks();

} // namespace tovu
