// Circular concrete piles of the wall: radius, base ring and sector reinforcement, the reinforced
// sector's angle, the pile spacing and the moment switch.
#pragma once

#include <cstdint>

namespace tovu {

struct Quekr {
    float RA = 0;           // outer radius [m]
    float RBWA = 0;         // radius of the base reinforcement ring [m]
    float ASGB = 0;         // base reinforcement per metre of ring [cm2/m]
    float RBWH = 0;         // radius of the sector reinforcement [m]
    float SEKT = 0;         // full angle of the reinforced sector [rad]
    float BLB = 0;          // pile spacing [m]
    std::int16_t ISEKT = 0; // 1: the moment is taken by its magnitude
};

extern Quekr quekr;

} // namespace tovu
