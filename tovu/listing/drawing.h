// What the drawings of the listing share: the y coordinate of a depth and the wall line.
#pragma once

#include <cstdint>

namespace tovu {

// The y of DEPTH in the current world window: the reference LEVEL lies one tenth of the window
// height below its top edge, and SHIFT moves the whole picture down.
float Ppykor(float LEVEL, float DEPTH, float SHIFT);

// The wall outline from the wall top (level -ZOWA of grube) down to just above the window's bottom
// edge: the wall face at x = 0 and a thin second line on the excavation side, in PEN.
void Ppwand(float SHIFT, std::int32_t PEN);

} // namespace tovu
