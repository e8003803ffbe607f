// Water block of the excavation input: water level per side, unit weight of water, the seepage and
// heave switches, the hydraulic gradient per layer and the water-pressure diagrams of the state.
#pragma once

#include "incl/boden.h"
#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

inline constexpr int WATER_POINTS = 20; // point limit of a water diagram of one side

struct Wasser {
    plat::Arr<float, 2> ZW{};                // water level depth per side [m]; 99 or more = no water
    float WFL = 0;                           // unit weight of water [kN/m3]
    std::int16_t ISTR = 0;                   // seepage: 0 none, 1 from side 1 to side 2, -1 the reverse
    std::int16_t IHYDR = 0;                  // heave check switch
    plat::Arr2<float, MAX_LAYERS, 2> HYDG{}; // hydraulic gradient per layer
    plat::Arr<float, 2> ZSTR{};              // depth where the seepage path starts per side
    // Water diagrams per side (depths, ordinates, counts; at most WATER_POINTS points each).
    plat::Arr2<float, WATER_POINTS, 2> ZWA{}, DWA{}; // hydrostatic pressure
    plat::Arr<std::int16_t, 2> NWA{};
    plat::Arr2<float, WATER_POINTS, 2> ZWS{}, DWS{}; // seepage correction of the water pressure
    plat::Arr<std::int16_t, 2> NWS{};
    plat::Arr<float, 200> ZWD{}, DWD{}; // water part the redistribution separated from the net pressure
    std::int16_t NWD = 0;
};

extern Wasser wasser;

} // namespace tovu
