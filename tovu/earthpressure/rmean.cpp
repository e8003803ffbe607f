// Thickness-weighted mean of a layer value over a depth range, for soil values that the pressure
// and stability routines need as one number over several layers.
#include "tovu/earthpressure/numerics.h"

namespace tovu {

float Rmean(float ZA, float ZB, std::int16_t LA, std::int16_t LB, std::int16_t NL, RVec DZ, RVec V,
            float Z0) {
    if (!(ZB > ZA))
        return 0.0f;
    float s = 0.0f;
    float b = Z0;
    for (int l = 1; l <= NL; ++l) {
        b += DZ(l);
        if (l == LA)
            s += V(l) * (b - ZA);
        else if (l > LA)
            s += V(l) * DZ(l);
        if (l == LB) {
            s -= V(l) * (b - ZB);
            break;
        }
    }
    return s / (ZB - ZA);
}

} // namespace tovu
