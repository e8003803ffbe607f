// The excavation input program's hand-on to the calculation: the input of a position of the
// current project written into its input file and the position handed to "tovu".
#pragma once

#include "environment/tovuein/tovuein.h"

#include <cstddef>
#include <string>
#include <vector>

namespace env {

// Runs in the work folder of a project (the suite configuration names it). Writes INPUT as the
// input file of the excavation position NAME (code page 850, as the position list holds it), marks
// it in the position list, writes the hand-over file for it and chains to the calculation program.
// Never returns (the chain or a German message ends the program).
[[noreturn]] void hand_on_to_calculation(TovuInput &input, const std::string &name);
// The batch start of position NAMES[INDEX] (it must have its input): the batch list of the
// positions from it on, the batch values, the hand-over and batch files, and the chain to the
// calculation, which runs it as a batch run and hands on to the batch controller. Never returns.
[[noreturn]] void start_batch_position(const std::vector<std::string> &names, std::size_t index);

} // namespace env
