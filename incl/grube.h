// Wall and support block of the excavation input: wall top, supports with their depth, stiffness,
// inclination and kind, head condition and wall type. Members in the order of the hand-over file.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

inline constexpr int MAX_SUPPORTS = 10;

struct Grube {
    float HNN = 0;  // level of the wall head above datum
    float ZOWA = 0; // height of the wall top above depth 0 (the top lies at depth -ZOWA)
    plat::Arr<float, MAX_SUPPORTS> ZAL{}, VAL{}, CAL{}, PVAL{}, WAL{}, SALMIN{}, DALZ{}, FAL{};
    std::int16_t IAL = 0; // number of supports
    std::int16_t KB = 0, KW = 0, KK = 0, KVOR = 0, KHNN = 0;
    plat::Arr<std::int16_t, MAX_SUPPORTS> KAL{}; // 0 anchor, 1 strut
};

extern Grube grube;

// A support force holds the wall against the pit when it is positive, for both kinds. One below
// 0 (beyond the last printed digit) pulls the wall toward the pit: an anchor in compression or a
// strut in tension, which neither can carry.
inline bool wrong_sign_force(float force) {
    return force < -0.005f;
}

} // namespace tovu
