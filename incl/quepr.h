// Cross-section block of a soldier-pile wall (block QUEPR with its two include parts quepr1 and
// quepr2): the pile spacing and the pile widths above and below the depth where the width changes;
// the built-up steel section of up to two parts with series, designation, position and rotation,
// their values, outlines and centre-line models, up to two connections, the totals and principal
// axes, and per force set the stress extremes with their points.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace tovu {

inline constexpr int STEEL_PARTS = 2;
inline constexpr int OUTLINE_POINTS = 33;
inline constexpr int LINE_POINTS = 31;

struct Quepr {
    // parts (positions YBP, ZBP in mm as entered)
    plat::Arr<float, STEEL_PARTS> YBP{}, ZBP{}, ALPHA{}, Z1{}, Z2{}, RIY{}, RIZ{}, RYZ{}, A{};
    plat::Arr2<float, OUTLINE_POINTS, STEEL_PARTS> Y{}, Z{};
    plat::Arr<float, STEEL_PARTS> YM{};
    plat::Arr2<float, 2 * LINE_POINTS, STEEL_PARTS> PSL{}; // centre-line points: y, z pairs
    plat::Arr2<float, LINE_POINTS, STEEL_PARTS> TSL{};     // wall thickness per centre-line point
    // connections
    plat::Arr<float, 2> YV{}, ZV{}, TV{};
    plat::Arr2<float, 2, 6> FV{}; // connection force per force set
    plat::Arr<float, 2> YV1{}, ZV1{}, YV2{}, ZV2{};
    float ABST = 0; // pile spacing [m]
    float BF1 = 0;  // pile width down to ZF2 [m]
    float BF2 = 0;  // pile width below ZF2 [m]
    float ZF2 = 0;  // depth where the pile width changes [m]
    std::int16_t IPA = 0, ISV = 0;
    plat::Arr<std::int16_t, STEEL_PARTS> NPN{}, NNSP{};
    plat::Arr<plat::Text<4>, STEEL_PARTS> PTYP{};
    // totals about the centroid and principal axes
    float AG = 0, YS = 0, ZS = 0, IYS = 0, IZS = 0, IYZS = 0, I1 = 0, I2 = 0, PHIH = 0;
    // stress extremes per force set: value and point (eta, zeta)
    plat::Arr2<float, 3, 6> SMAX{}, SMIN{}, TMAX{}, S1MAX{}, S2MIN{}, SVMAX{};
};

extern Quepr quepr;

} // namespace tovu
