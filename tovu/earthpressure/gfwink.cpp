// Inclination of the active and passive slip planes of a layer against the horizontal, for the
// simple method (45 degrees plus or minus half the friction angle) or the critical Coulomb plane.
#include "tovu/earthpressure/coefficients.h"

#include <cmath>

namespace tovu {

float Gfwink(std::int16_t kmeth, float alpha, float phi, float delta, float beta, std::int16_t s) {
    const float S = s;
    const float pi = 4.0f * std::atan(1.0f);
    if (kmeth == 0)
        return 45.0f * pi / 180.0f + S * phi / 2.0f;
    if (kmeth != 1)
        return 1.0f;
    const float b = std::fabs(beta) > std::fabs(phi) ? std::copysign(std::fabs(phi), beta) : beta;
    const float d1 = -std::sin(b - S * phi) * std::cos(delta - alpha);
    if (std::fabs(d1) <= 0.0001f)
        return 1.0f;
    const float r = std::sin(S * phi + delta) * std::cos(alpha + b) / d1;
    if (r <= 0.0001f)
        return 1.0f;
    const float t = std::sqrt(r) / std::cos(S * phi + alpha) + std::tan(S * phi + alpha);
    if (std::fabs(t) <= 0.0001f)
        return 1.0f;
    return std::atan(1.0f / t) + S * phi;
}

} // namespace tovu
