// Small scalar helpers of the engine: the machine tolerance, a guarded arc cosine and rounding to a
// 16-bit integer. None of them can fail.
#include "tovu/earthpressure/numerics.h"

#include <algorithm>
#include <cmath>

namespace tovu {

void Mtol(float &EPS) {
    // Found once by halving; volatile keeps the sum in single precision.
    static const float tolerance = [] {
        float e = 1.0f;
        volatile float sum = 1.0f + e;
        while (sum != 1.0f) {
            e *= 0.5f;
            sum = 1.0f + e;
        }
        return std::max(2.0f * e, 1.2e-7f);
    }();
    EPS = tolerance;
}

float Arko(float X) {
    return std::acos(std::clamp(X, -1.0f, 1.0f));
}

std::int16_t Irnd(float X) {
    // In double so that X + 0.5 does not round up in single precision (0.49999997 stays 0).
    double y = static_cast<double>(X) + (X < 0.0f ? -0.5 : 0.5);
    y = std::clamp(y, -32767.0, 32767.0);
    return static_cast<std::int16_t>(std::trunc(y));
}

} // namespace tovu
