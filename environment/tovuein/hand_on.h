// The excavation input program's hand-on to the calculation: the input of a position of the
// current project written into its input file and the position handed to "tovu".
#pragma once

#include "environment/tovuein/tovuein.h"

#include <string>

namespace env {

// Runs in the work folder of a project (the suite configuration names it). Writes INPUT as the
// input file of the excavation position NAME (code page 850, as the position list holds it), marks
// it in the position list, writes the hand-over file for it and chains to the calculation program.
// Never returns (the chain or a German message ends the program).
[[noreturn]] void hand_on_to_calculation(TovuInput &input, const std::string &name);

} // namespace env
