// Zone-integration block of the concrete section routines: exact area integrals, accumulated edge
// by edge, of the part of a compressed polygon under the stress parabola and of the part under the
// constant stress. Cleared before every strain state; nothing in it outlives one evaluation.
#pragma once

#include <cstdint>

namespace tovu {

struct Zonint {
    // parabola zone: first, previous and new vertex, started flag, sums of dA, z, z2, z3, y, yz, yz2
    float YP0 = 0, ZP0 = 0, YPV = 0, ZPV = 0, YPN = 0, ZPN = 0;
    std::int16_t KPST = 0;
    float APA = 0, SPZ = 0, SPZZ = 0, SPZ3 = 0, SPY = 0, SPYZ = 0, SPYZZ = 0;
    // constant-stress zone: first, previous and new vertex, started flag, sums of dA, z, y
    float YR0 = 0, ZR0 = 0, YRV = 0, ZRV = 0, YRN = 0, ZRN = 0;
    std::int16_t KRST = 0;
    float ARE = 0, SRZ = 0, SRY = 0;
};

extern Zonint zonint;

} // namespace tovu
