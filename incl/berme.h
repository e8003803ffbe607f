// Ground slope and berm block: the slope geometry of each side, the slope angle limited for the
// pressure formulas, and the depth of the top of the layer tables.
#pragma once

#include "platform/runtime/arr.h"

namespace tovu {

struct Berme {
    plat::Arr<float, 2> X1{};             // distance from the wall to the near end of the slope
    plat::Arr<float, 2> X2{};             // distance to the far end of the slope
    plat::Arr<float, 2> DH{};             // height of the slope (negative: falling)
    plat::Arr<float, 2> BETA{};           // slope angle used by the pressure formulas, after limiting [rad]
    plat::Arr<float, 2> BETAA{};          // slope angle of the geometry [rad]
    float ZSPEG = 0;                      // depth of the top of the layer tables
    plat::Arr<float, 2> ZBMIN{}, ZBMAX{}; // upper and lower depth of the slope
};

extern Berme berme;

} // namespace tovu
