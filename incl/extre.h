// The envelopes over all construction stages (second stage only): the largest and smallest moment
// and shear force along the wall, each with the two section forces of the stage and depth that give
// it, on one common depth list; the supports that belong to the smallest-moment envelope; the
// design factor; and the envelopes of the two pressure lines with their own depth list.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

// Points of one envelope line on its own depth list.
inline constexpr int ENVELOPE_POINTS = 200;
// Points of the common depth list of the four envelope groups: each group's own list may be full,
// and the crossing points of one group are no points of the others.
inline constexpr int ENVELOPE_COMMON_POINTS = 4 * ENVELOPE_POINTS;
inline constexpr int ENVELOPE_SUPPORTS = 10;

using EnvelopeLine = plat::Arr<float, ENVELOPE_COMMON_POINTS>;

struct Extre {
    EnvelopeLine MMAX{}, NMMAX{}, QMMAX{};                 // largest moment, its N and Q
    EnvelopeLine MMIN{}, NMMIN{}, QMMIN{};                 // smallest moment, its N and Q
    EnvelopeLine QMAX{}, MQMAX{}, NQMAX{};                 // largest shear force, its M and N
    EnvelopeLine QMIN{}, MQMIN{}, NQMIN{};                 // smallest shear force, its M and N
    EnvelopeLine ZEX{};                                    // common depths (growing)
    plat::Arr<float, ENVELOPE_SUPPORTS> PAEX{}, MAEX{};    // per support row: force and moment of its stage
    float FAKEX = 1;                                       // design factor (pile or strip width)
    plat::Arr<std::int16_t, ENVELOPE_SUPPORTS> IAEX{};     // 1 = a stage was recorded for the support row
    std::int16_t NEX = 0;                                  // points of ZEX
    plat::Arr<std::int16_t, ENVELOPE_COMMON_POINTS> KEX{}; // point flags: 1 node, 8 extreme, 2 crossing point
    // per support row: the stages (bit stage - 1) in which its force had the wrong sign for its kind
    plat::Arr<std::int32_t, ENVELOPE_SUPPORTS> WSEX{};
};

extern Extre extre;

// The envelopes of the two pressure lines of the stage results (largest value over all stages) on
// their common depth list.
struct Exdruck {
    plat::Arr<float, ENVELOPE_POINTS> ZEHD{}, EHDU{}, EHDN{};
    std::int16_t NEHD = 0;
};

extern Exdruck exdruck;

} // namespace tovu
