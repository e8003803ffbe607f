// Roots of a quadratic equation for the engine's depth searches. A nearly linear equation is solved
// as linear, a tiny negative discriminant counts as a double root.
#include "tovu/earthpressure/numerics.h"

#include <cmath>

namespace tovu {

void Qugl(float A, float B, float C, float &X1, float &X2) {
    if (std::fabs(A) < 0.00001f || std::fabs(B / A) > 100000.0f) {
        X1 = std::fabs(B) > 0.00001f ? -C / B : 3.3e38f;
        X2 = X1;
        return;
    }
    const float p = B / (2.0f * A);
    float d = p * p - C / A;
    if (std::fabs(d) < 0.00001f || (std::fabs(p) >= 0.00001f && std::fabs(d / p) < 0.00001f))
        d = std::fabs(d);
    if (d >= 0.0f) {
        X1 = std::sqrt(d) - p;
        X2 = -p - std::sqrt(d);
    } else {
        X1 = -p;
        X2 = -p;
    }
}

} // namespace tovu
