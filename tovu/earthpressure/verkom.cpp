// Vertical force that a pressure diagram transmits into the wall through wall friction, accumulated
// from the top, with the wall-friction angle of the soil layer at each depth.
#include "incl/boden.h"
#include "tovu/earthpressure/numerics.h"

#include <cmath>

namespace tovu {

void Verkom(float Z0, RVec Z, RVec W, std::int16_t &N, RVec ZV, RVec WV, std::int16_t SIDE) {
    // The passive friction acts in the layers in front of the wall, at their own boundaries.
    const int s = SIDE == 1 ? 1 : 2;
    const int nl = boden.IANZS(s);
    auto angle = [&](int l) { return SIDE == 1 ? boden.DELA(l, 1) : boden.DELP(l, 2); };
    // The first layer whose bottom lies at or below the first depth; the last one when none does.
    int l = 1;
    float bottom = Z0 + boden.DZ(1, s);
    while (l < nl && bottom + 0.001f < Z(1)) {
        ++l;
        bottom += boden.DZ(l, s);
    }
    float t = std::tan(angle(l));
    ZV(1) = Z(1);
    WV(1) = 0.0f;
    for (int i = 2; i <= N; ++i) {
        ZV(i) = Z(i);
        // One layer per point: the diagrams carry a point at every layer boundary.
        if (Z(i) > bottom + 0.001f && l < nl) {
            ++l;
            bottom += boden.DZ(l, s);
            t = std::tan(angle(l));
        }
        WV(i) = WV(i - 1) + (W(i - 1) + W(i)) / 2.0f * (Z(i) - Z(i - 1)) * t;
    }
}

} // namespace tovu
