// Rectangular wall sections of the excavation input: per section row its number, widths, thickness,
// reinforcement axis distances, reinforcement present, bar diameters and symmetry switch.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

inline constexpr int MAX_SECTIONS = 5;

struct Quere {
    std::int16_t IQ = 0;                           // number of section rows
    plat::Arr<std::int16_t, MAX_SECTIONS> IQNR{};  // section number of each row
    plat::Arr<float, MAX_SECTIONS> BL{};           // width factor of the forces (per metre of wall)
    plat::Arr<float, MAX_SECTIONS> BK{}, BS{};     // width of the bending and of the shear section [m]
    plat::Arr<float, MAX_SECTIONS> DW{};           // wall thickness [m]
    plat::Arr<float, MAX_SECTIONS> DBA{}, DBI{};   // axis distance of the outer and inner layer [m]
    plat::Arr<float, MAX_SECTIONS> AS1V{}, AS2V{}; // reinforcement present, outer and inner [cm2]
    plat::Arr<float, MAX_SECTIONS> DUA{}, DUI{};   // bar diameter, outer and inner [mm]
    plat::Arr<std::int16_t, MAX_SECTIONS> ISYM{};  // 0 asymmetric, 1 symmetric reinforcement
};

extern Quere quere;

} // namespace tovu
