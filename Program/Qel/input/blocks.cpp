// The blocks of the beam input program and their one reset.
#include "Program/Qel/input/blocks.h"

namespace qel::input {

Ctext ctext;
InputRun input_run;

void reset_input_state() {
    ctext = Ctext{};
    input_run = InputRun{};
}

} // namespace qel::input
