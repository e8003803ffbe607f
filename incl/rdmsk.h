// The element of a mask file that the mask reader keeps: its parameters and the text slots at the
// time it was read. The print list writes mask text lines from here.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace msk {

struct Rdmsk {
    plat::Arr<std::int32_t, 15> par;     // p1 ... p15 of the kept element
    plat::Arr<plat::Text<80>, 24> texte; // text slots 1 ... 24
};

extern Rdmsk rdmsk;

} // namespace msk
