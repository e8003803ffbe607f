// The ten folder-number constants 1 to 10, which the shell passes as folder arguments.
#pragma once

namespace msk {

struct Comfilgr {
    int ifil1 = 1, ifil2 = 2, ifil3 = 3, ifil4 = 4, ifil5 = 5, ifil6 = 6, ifil7 = 7, ifil8 = 8, ifil9 = 9,
        ifil10 = 10;
};

extern Comfilgr comfilgr;

} // namespace msk
