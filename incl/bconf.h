// The settings table of the framework: entries 1 to 100 parsed from fixed places of the 35 lines of
// the settings file "bconf", and the lines themselves, which are written back with changed numbers.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace msk {

struct Bconf {
    plat::Arr<std::int32_t, 100> entry; // 64, 65, 66, 77, 78 hold the bits of 32-bit reals
    plat::Arr<plat::Text<80>, 35> line; // the lines as read
};

extern Bconf bconf;

} // namespace msk
