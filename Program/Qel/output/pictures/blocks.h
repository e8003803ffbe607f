// The state of the result pictures in one place, with its reset.
#pragma once

namespace qel {

// The plotting state back to what a program finds at its start.
void reset_pictures_blocks();

} // namespace qel
