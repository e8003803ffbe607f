// Design ranges and rounding locations of the current stage: per range its lower end, section row
// and settings; per rounding location its depth and support width.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

inline constexpr int MAX_RANGES = 11;
inline constexpr int MAX_ROUNDINGS = 20;

struct Bemort {
    plat::Arr<float, MAX_ROUNDINGS> ZAS{};  // depth of each rounding location [m]
    plat::Arr<float, MAX_ROUNDINGS> BASR{}; // width of the support there [m]
    plat::Arr<float, MAX_RANGES> BZ1{};     // lower end of each design range [m]
    plat::Arr<float, MAX_RANGES> BZ2{};
    plat::Arr<std::int16_t, MAX_RANGES> IBQ{}; // section number of each range
    plat::Arr<std::int16_t, MAX_RANGES> IASS{};
    std::int16_t IASR = 0; // number of rounding locations
    std::int16_t IBER = 0; // number of design ranges
};

extern Bemort bemort;

} // namespace tovu
