// Results of the deep slip-surface check of an anchored wall, one entry per support number, and the
// anchor lengths the next stage starts from.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

struct Nachwe {
    plat::Arr<float, 10> alg{};  // anchor length found; RNULL when none was found
    plat::Arr<float, 10> algv{}; // length to start from: SALMIN in stage 1, then the longest so far
    plat::Arr<float, 10> algz{}; // input minimum length (the input echo copies it)
    plat::Arr<float, 10> amgl{}; // possible anchor force at the length found; RNULL when not checked
    plat::Arr<float, 10> avor{}; // existing anchor force of the slip body
    plat::Arr<float, 10> sitg{}; // safety amgl / (avor * pfak); 99.99 for a force that is not positive
    float etatg = 0;             // required safety of the stage
    float pfak = 1;              // reduction of the existing force for a pressure above the active one
    std::int16_t nrtg = 0;
    plat::Arr<std::int16_t, 10> nanktg{};      // number of anchors listed in ikenna
    plat::Arr<std::int16_t, 10> ifank{};       // 0 checked, 1 end in the air, 2 no convergence, 4 force <= 0
    plat::Arr2<std::int16_t, 10, 10> ikenna{}; // anchors of the slip body; negative: end inside it
};

extern Nachwe nachwe;

} // namespace tovu
