// Routines of the listing and of the run control that the second stage calls and that are being
// built beside it; their stand-ins in pending_listing.cpp do nothing.
#pragma once

#include "tovu/earthpressure/vec.h"

#include <cstdint>

namespace tovu {

// The engine's constants and defaults at program start.
void Tvinit();

// The derived set-up of the general input (MODE 0: set-up only, no echo).
void Ausein(std::int32_t MODE);

// One diagram along the wall into a half of the open plot area (SIDE 1 left, 2 right): N points at
// depths Z with the values V (and W in the two-line mode 2; a negative MODE draws with the opposite
// sign), depth-axis text AXIS, caption text CAPTION, pens of caption, frame and line.
void Pdiagr(std::int32_t SIDE, std::int32_t KINKS, std::int32_t N, RVec Z, RVec V, RVec W, std::int32_t MODE,
            std::int32_t AXIS, std::int32_t CAPTION, std::int32_t PEN1, std::int32_t PEN2, std::int32_t PEN3);

// The design print: 10 after a stage's design, 13 after the design for the envelope.
void Dr100(std::int16_t N);

} // namespace tovu
