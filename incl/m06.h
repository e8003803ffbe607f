// Calculation options and web openings of the continuous beam. Opening values are indexed i for
// opening 1 of span i and 10 + i for opening 2.
#pragma once

#include "platform/runtime/arr.h"

namespace qel {

struct M06 {
    plat::Arr<float, 12> span_real; // per-span option real, carried for the calculation
    plat::Arr<int, 12> span_int;    // per-span option integer, carried
    int open_count = 0;             // spans with web openings
    plat::Arr<float, 20> ov1;       // distance of the opening from its span end, cm
    plat::Arr<float, 20> ov2;       // length along the span, cm
    plat::Arr<float, 20> ov3;       // height, cm
    plat::Arr<float, 20> ov4;       // distance from the top edge, cm
    float creep = 0.0f;             // creep coefficient
    float shrinkage = 0.0f;         // shrinkage strain in 10⁻⁵
    float tensile = 0.0f;           // concrete tensile strength, MN/m²
    float crack_width = 0.0f;       // limit crack width, mm
    float opt_real1 = 0.0f;         // carried
    float opt_real2 = 0.0f;         // carried
    plat::Arr<int, 12> calc;        // calculation options; 2 = percentage of the deflection table
    int redis_pct = 0;              // redistribution percent 0..15
    int redis_var = 0;              // redistribution variant
    plat::Arr<int, 11> state;       // switch states of options 1..9, then 10 and 11 (carried)

    friend bool operator==(const M06 &, const M06 &) = default;
};

extern M06 m06;

// Switch states: 1 on and not changeable, 2 off and not changeable, 3 off, 4 on.
inline bool state_on(int s) {
    return s == 1 || s == 4;
}
inline bool state_fixed(int s) {
    return s == 1 || s == 2;
}

} // namespace qel
