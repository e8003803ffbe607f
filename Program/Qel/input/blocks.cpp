// The blocks of the beam input program and their one reset.
#include "Program/Qel/input/blocks.h"

#include "Program/Qel/input/loadmask.h"

namespace qel::input {

Ctext ctext;
InputRun input_run;
LoadMaskState load_mask;

void reset_input_state() {
    ctext = Ctext{};
    input_run = InputRun{};
    load_mask = LoadMaskState{};
}

} // namespace qel::input
