// Print header of the listings: title and version of the program, the header fields, the five
// header lines with their numbers, and the three page footers.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

namespace msk {

struct Comdru {
    plat::Text<50> titel;
    plat::Text<5> versio;
    plat::Text<16> feld1;
    plat::Text<50> feld2, feld3;
    plat::Arr<plat::Text<50>, 5> kopf; // the five header lines
    plat::Arr<int, 5> kopfnr;          // their numbers
    int schalt11 = 0;                  // header switch 11
    plat::Arr<plat::Text<80>, 3> fuss; // page footers 1 to 3, centred
};

extern Comdru comdru;

} // namespace msk
