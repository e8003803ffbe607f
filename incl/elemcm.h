// Element block of the element integration: the mode word, the end of the current integration
// interval, the element length, the direction matrix, the packed element stiffness, the element's
// upper end and its six section constants (the fifth the bending stiffness).
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

struct Elemcm {
    std::int16_t MODE = 0;        // 1: the subgrade factor is column 8 + column 10 of a row
    float XEND = 0;               // end of the current integration interval (local coordinate)
    float RL = 0;                 // element length
    plat::Arr2<float, 3, 3> TR{}; // direction matrix; depth = XA + TR(3,1) * x
    plat::Arr<double, 10> SE{};   // packed element stiffness written by Betas
    float XA = 0;                 // depth of the element's upper end
    plat::Arr<float, 6> QW{};     // section constants; QW(5) the bending stiffness EI
    std::int16_t KBETON = 0;      // set by the subgrade functions when a subgrade row was active
    std::int16_t KWARN = 0;       // CODE_INACCURATE when a result integration missed its accuracy
};

extern Elemcm elemcm;

} // namespace tovu
