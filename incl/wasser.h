// Water block of the excavation input: water level per side, unit weight of water, the seepage and
// heave switches and the hydraulic gradient per layer.
#pragma once

#include "incl/boden.h"
#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

struct Wasser {
    plat::Arr<float, 2> ZW{};                // water level depth per side [m]; 99 or more = no water
    float WFL = 0;                           // unit weight of water [kN/m3]
    std::int16_t ISTR = 0;                   // non-zero: seepage
    std::int16_t IHYDR = 0;                  // heave check switch
    plat::Arr2<float, MAX_LAYERS, 2> HYDG{}; // hydraulic gradient per layer
};

extern Wasser wasser;

} // namespace tovu
