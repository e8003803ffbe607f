// The result-diagram routine of the listing that the envelope diagrams call; it is being built
// beside this folder, and its stand-in in pending_listing.cpp draws nothing.
#pragma once

#include "tovu/earthpressure/vec.h"

#include <cstdint>

namespace tovu {

// One diagram along the wall into a half of the open plot area (SIDE 1 left, 2 right): N points at
// depths Z with the values V (and W in the two-line mode 2; a negative MODE draws with the opposite
// sign), depth-axis text AXIS, caption text CAPTION, pens of caption, frame and line.
void Pdiagr(std::int32_t SIDE, std::int32_t KINKS, std::int32_t N, RVec Z, RVec V, RVec W, std::int32_t MODE,
            std::int32_t AXIS, std::int32_t CAPTION, std::int32_t PEN1, std::int32_t PEN2, std::int32_t PEN3);

} // namespace tovu
