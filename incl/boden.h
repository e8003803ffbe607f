// Soil table of the excavation input, per layer and side of the wall (side 1 the retained soil,
// side 2 the excavation side): thickness, friction and wall-friction angles, weights, cohesion.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

inline constexpr int MAX_LAYERS = 20;

struct Boden {
    plat::Arr<std::int16_t, 2> IANZS{};            // layer count per side
    plat::Arr2<float, MAX_LAYERS, 2> DZ{};         // thickness [m]; each table starts at ZSPEG, ends at 99
    plat::Arr2<float, MAX_LAYERS, 2> PHI{};        // friction angle [rad]
    plat::Arr2<float, MAX_LAYERS, 2> DELA{};       // wall friction, active side [rad]
    plat::Arr2<float, MAX_LAYERS, 2> DELP{};       // wall friction, passive side [rad], usually negative
    plat::Arr2<float, MAX_LAYERS, 2> DELPA{};      // second passive wall friction [rad]
    plat::Arr2<float, MAX_LAYERS, 2> GA{};         // unit weight above water [kN/m3]
    plat::Arr2<float, MAX_LAYERS, 2> GAW{};        // unit weight below water [kN/m3]
    plat::Arr2<float, MAX_LAYERS, 2> CA{};         // cohesion, active side [kN/m2]
    plat::Arr2<float, MAX_LAYERS, 2> CP{};         // cohesion, passive side [kN/m2]
    plat::Arr2<float, MAX_LAYERS, 2> DUR{};        // permeability, -3.3e38 when not given
    plat::Arr2<std::int16_t, MAX_LAYERS, 2> KAW{}; // 1 = water-barrier layer
    plat::Arr<float, MAX_LAYERS> TKFAKE{};         // consolidation share of the top-layer weight
    plat::Arr2<float, MAX_LAYERS, 4> TKFAKL{};     // consolidation share of the loads of group g
    std::int16_t IASCH = 0;                        // 1 = the top-layer weight acts as a load
    std::int16_t IANZTK = 0;                       // non-zero when consolidation shares are given
    plat::Arr2<float, MAX_LAYERS, 2> THETAA{};     // inclination of the active slip plane [rad]
    plat::Arr2<float, MAX_LAYERS, 2> THETAP{};     // inclination of the passive slip plane [rad]
};

extern Boden boden;

} // namespace tovu
