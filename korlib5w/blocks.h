// The blocks the excavation library owns, with one reset for fixtures.
#pragma once

#include "incl/berwcm.h"
#include "incl/gracom.h"
#include "incl/txtkor.h"
#include "incl/wincom.h"

namespace kor {

// Every block of the library back to its initial values.
void reset_blocks();

} // namespace kor
