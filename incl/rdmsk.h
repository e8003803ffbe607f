// The element of a mask file that the mask reader keeps (its parameters and the text slots at the
// time it was read) and the pull-down lists of the last mask read. The print list writes mask text
// lines from the kept element; the field routines take their lists from the stored ones.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace msk {

struct Rdmsk {
    plat::Arr<std::int32_t, 15> par{};   // p1 ... p15 of the kept element
    plat::Arr<plat::Text<80>, 24> texte; // text slots 1 ... 24
};

struct Rdpull {
    std::int32_t count = 0;                   // lists read for the current mask
    plat::Arr2<std::int32_t, 7, 10> par{};    // p1 ... p7 of list k: par(i, k)
    plat::Arr2<plat::Text<80>, 24, 10> texte; // line i of list k: texte(i, k)
};

// The blocks are named after the reader; the routines rdmsk and rdpull take the plain names.
extern Rdmsk rdmsk_block;
extern Rdpull rdpull_block;

} // namespace msk
