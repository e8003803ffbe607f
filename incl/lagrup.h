// Load groups of the current loads: which of the four groups any load belongs to, the highest group
// used, and whether a wall load of type 3 is among the loads. Set with the loads by the input set-up
// and by the stage loader; read by the load tables of the listing.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

struct Lagrup {
    plat::Arr<std::int16_t, 4> ILAG{}; // 1 = some load belongs to group g
    std::int16_t IANZG = 0;            // highest group used
    std::int16_t LWWA = 0;             // 1 = a wall load of type 3
};

extern Lagrup lagrup;

} // namespace tovu
