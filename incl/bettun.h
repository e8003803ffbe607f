// Subgrade block BETTUN: the subgrade pressure, pre-deformation, moduli and pressure limits at the
// points of the wall, their contact states, the input subgrade diagrams per side and the switches.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

inline constexpr int BED_POINTS = 200;
inline constexpr int BED_INPUT_POINTS = 20;

struct Bettun {
    plat::Arr<float, BED_POINTS> PBET{};          // subgrade pressure at each point of the modulus diagram
    plat::Arr<float, BED_POINTS> PBET2{};         // copy kept by the stage-result writer
    plat::Arr<float, BED_POINTS> WVOR{};          // pre-deformation [mm] at the compact points
    plat::Arr<float, BED_POINTS> ZVOR{};          // depths of the compact points
    plat::Arr<float, BED_POINTS> ZBET{};          // depths of the modulus diagram of the state
    plat::Arr<float, BED_POINTS> CBET{};          // subgrade modulus at those depths
    plat::Arr<float, BED_POINTS> EAGR{};          // side-1 pressure limit (0 or negative)
    plat::Arr<float, BED_POINTS> EPGR{};          // passive limit in front (0 or positive)
    plat::Arr<std::int16_t, BED_POINTS> INDBET{}; // 0 elastic, 1 limited, 2 detached
    std::int16_t NBET = 0;
    std::int16_t NVOR = 0;
    plat::Arr2<float, BED_INPUT_POINTS, 2> ZBETTI{}; // input subgrade diagram per side: depths
    plat::Arr2<float, BED_INPUT_POINTS, 2> BETTI{};  // input subgrade diagram per side: moduli
    plat::Arr<std::int16_t, 2> NBETTI{};
    plat::Arr<std::int16_t, 2> KBIT{}; // subgrade present on side 1, side 2
    std::int16_t KBAUS = 0;            // 2 = previous stage's deflection is the neutral position
    std::int16_t KBEW = 0;             // 1 = limit the subgrade pressure
};

extern Bettun bettun;

} // namespace tovu
