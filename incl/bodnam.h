// Short names of the soil layers per side: the first four characters of each input layer name, for
// the narrow tables of the stage results.
#pragma once

#include "incl/boden.h"
#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

namespace tovu {

struct Bodnam {
    plat::Arr2<plat::Text<4>, MAX_LAYERS, 2> SCHICH{};
};

extern Bodnam bodnam;

} // namespace tovu
