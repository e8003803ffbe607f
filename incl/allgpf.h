// The folder table: ten folder paths with their used lengths, filled from the folder file at
// start-up, and the fourteen codes of the folder file with their numbers.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace msk {

struct Allgpf {
    plat::Arr<plat::Text<80>, 10> pfad; // folder n as a path prefix ending in a backslash
    plat::Arr<plat::Text<5>, 14> kode;  // codes of records 2 and 3 of the folder file
    plat::Arr<std::int16_t, 10> lpfad;  // used length of folder n
    plat::Arr<std::int16_t, 14> nkode;  // number belonging to code n
};

extern Allgpf allgpf;

} // namespace msk
