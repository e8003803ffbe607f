// Constants block of the excavation engine: pi, the degree factor, the depth bound 99 of every soil
// table and diagram, the unbounded distance 999 and the no-value markers. Tvinit sets them at start;
// the member defaults hold the same values so that a routine can run before the start-up.
#pragma once

#include "platform/runtime/text.h"

#include <cmath>
#include <cstdint>

namespace tovu {

struct Const {
    float PI = 4.0f * std::atan(1.0f);
    float RAD = 4.0f * std::atan(1.0f) / 180.0f;
    float R99 = 99.0f;       // a water level at or below 99 counts as absent; the deep end of a zero diagram
    float R999 = 999.0f;     // an unbounded horizontal distance
    float RNULL = -3.3e38f;  // no value; start of maximum searches
    float RNULLT = -3.2e38f; // a value below it counts as no value
    std::int16_t INULL = -32767;
    plat::Text<1> STRICH{"_"};
};

extern Const konst;

} // namespace tovu
