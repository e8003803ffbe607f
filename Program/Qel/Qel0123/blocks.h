// The state of the shared beam modules in one place: the blocks m02 to m07 and trflst, the
// load-transfer switch and the channels.
#pragma once

namespace qel {

// The blocks back to zero, as a program finds them at its start.
void reset_qel0123_blocks();
// The blocks, the switch and the channels back to their start: what a program finds when it starts.
void reset_qel0123_state();

} // namespace qel
