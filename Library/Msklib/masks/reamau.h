// The mouse step of the reader: the movement since the last known mouse position and the button.
#pragma once

namespace msk {

// The movement (dx, dy) in pixels since the last known mouse position and the button (0 none,
// 1 left, 2 right) from the window's mouse state.
void reamau(int &dx, int &dy, int &button);

} // namespace msk
