// Sheet-pile choice of the input: class and group letters and designations to choose from, and the
// section values of sections given directly.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace tovu {

struct Quesp {
    plat::Arr<float, 10> FRASP{}, FRISP{}; // given sections: area [m2], moment of inertia [m4]
    plat::Arr<float, 10> FREO{}, FREU{};   // distance of the upper and lower extreme fibre [m]
    plat::Arr2<float, 2, 10> ZFRSP{};
    std::int16_t KFPRO = 0, IZFR = 0;   // KFPRO 0: the profile is to be chosen
    plat::Text<4> CPR1{}, CPR2{};       // chosen class letters and group letters
    plat::Arr<plat::Text<4>, 5> CPR3{}; // profiles chosen by designation
};

extern Quesp quesp;

} // namespace tovu
