// Support reactions of a continuous-beam result for the load transfer: the output program fills
// them before it publishes them in the position's load store (kN, supports 1..11).
#pragma once

#include "platform/runtime/arr.h"

namespace qel {

struct Lwcom {
    plat::Arr<float, 11> ag;   // permanent reaction
    plat::Arr<float, 11> aq;   // reaction under full load (permanent and live)
    plat::Arr<float, 11> mina; // minimum reaction
    plat::Arr<float, 11> maxa; // maximum reaction
};

extern Lwcom lwcom;

} // namespace qel
