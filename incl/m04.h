// Supports and columns of the continuous beam. Per-support arrays hold supports 1..11 and the
// field limits in 12 (lower) and 13 (upper); support 1 is the left end (or the cantilever end).
#pragma once

#include "platform/runtime/arr.h"

namespace qel {

constexpr int kMaxSupports = 11;

struct M04 {
    plat::Arr<float, 13> width;       // support width, cm
    plat::Arr<float, 13> fixity;      // degree of fixity, per cent
    plat::Arr<float, 13> rot_spring;  // rotational spring constant
    plat::Arr<float, 13> vert_spring; // vertical spring constant
    plat::Arr<float, 13> below_h;     // column below: height, m
    plat::Arr<float, 13> above_h;     // column above: height, m
    plat::Arr<float, 13> below_d2;    // column below: second dimension, cm
    plat::Arr<float, 13> above_d2;
    plat::Arr<float, 13> below_d1; // column below: first dimension, cm
    plat::Arr<float, 13> above_d1;
    plat::Arr<int, 13> type;      // 0 hinged, 1 elastic fixity, 2 cantilever end, 3 full fixity
    plat::Arr<int, 13> bearing;   // 0 masonry, 1 concrete direct, 2 concrete indirect
    plat::Arr<int, 13> col_code;  // 0 none, 1 below, 2 above, 3 both
    plat::Arr<int, 13> below_fix; // fixity of the far end of the column below, 0 or 1
    plat::Arr<int, 13> above_fix;

    int ns = 0;             // support count (span count + 1)
    int companion = 0;      // carried, no reader in the input program
    int max_supports = 0;   // 11
    int fields_per_row = 0; // 7

    friend bool operator==(const M04 &, const M04 &) = default;
};

extern M04 m04;

} // namespace qel
