// The ten folder-number constants 1 to 10, which the shell passes as folder arguments, and the
// picture counter of the print state.
#pragma once

#include <cstdint>

namespace msk {

struct Comfilgr {
    int ifil1 = 1, ifil2 = 2, ifil3 = 3, ifil4 = 4, ifil5 = 5, ifil6 = 6, ifil7 = 7, ifil8 = 8, ifil9 = 9,
        ifil10 = 10;
    std::int32_t bildz = 0; // picture counter of the print state
};

extern Comfilgr comfilgr;

} // namespace msk
