// The position fields of the status bar and the page header: the position name and the plan
// fields beside it.
#pragma once

#include "platform/runtime/text.h"

namespace msk {

struct VemPos {
    plat::Text<16> name;
    int plan = 0;   // plan number (programs with the plan-number flag)
    int planix = 0; // plan index
};

extern VemPos vem_pos;

} // namespace msk
