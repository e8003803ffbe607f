// The text windows of the excavation programs: for windows 0 to 10 the top row, left column,
// bottom row and right column in text cells. Only window 5, the plot area of a drawing, is filled.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace kor {

struct Wincom {
    plat::ArrB<std::int32_t, 0, 10> top{}, left{}, bottom{}, right{};
    std::int32_t status_col = 0; // text column of window 8 set by Locate (no visible effect)
};

extern Wincom wincom;

} // namespace kor
