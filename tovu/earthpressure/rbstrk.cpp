// Closed approximations of the passive coefficient and of the passive cohesion factor for curved
// slip surfaces, used where the plane slip surface is not admissible on the passive side.
#include "tovu/earthpressure/coefficients.h"

#include <cmath>

namespace tovu {

namespace {

// The common part; `which` 0 the cohesion factor, 1 the coefficient; ik 2 divides by cos delta.
// -1 when undefined.
float curved_passive(int which, std::int16_t ik, float phi, float delta) {
    const float pi = 4.0f * std::atan(1.0f);
    const float t = phi / 2.0f + 45.0f * pi / 180.0f;
    const float tp = std::tan(phi), td = std::tan(delta);
    const float q = (td + tp) / (tp - td) * (tp * tp + 1.0f);
    if (q < 0.0f)
        return -1.0f;
    const float w = std::atan(1.0f / (std::sqrt(q) - tp));
    const float v = pi - t / 2.0f - w;
    const float u = std::cos(t / 2.0f) * std::sin(w) / std::sin(v);
    const float z = td / std::tan(w - phi) + 1.0f;
    if (std::fabs(z) < 0.0001f)
        return -1.0f;
    float k = 0.0f;
    if (which == 0)
        k = (std::sin(t / 2.0f) / 2.0f / std::sin(v) * (1.0f / std::tan(w - phi) + std::tan(w)) *
                 std::cos(w) +
             std::tan(t) * u) /
            z;
    else
        k = (std::tan(t / 2.0f) * (u * u + u) / std::tan(w - phi) + std::tan(t) * std::tan(t) * u * u) / z;
    return ik == 2 ? k / std::cos(delta) : k;
}

} // namespace

float Costrk(std::int16_t ik, float phi, float delta) {
    const float rad = 4.0f * std::atan(1.0f) / 180.0f;
    if (phi < 15.0f * rad || phi > 50.0f * rad || delta < -45.0f * rad || delta > 0.0f ||
        std::fabs(delta) > phi)
        return -1.0f;
    return curved_passive(0, ik, phi, delta);
}

float Rbstrk(std::int16_t ik, float phi, float delta) {
    const float rad = 4.0f * std::atan(1.0f) / 180.0f;
    const float e = 0.0001f;
    if (phi < (15.0f - e) * rad || phi > (50.0f + e) * rad || delta < (-45.0f - e) * rad || delta > e * rad ||
        std::fabs(delta) > phi)
        return -1.0f;
    return curved_passive(1, ik, phi, delta);
}

} // namespace tovu
