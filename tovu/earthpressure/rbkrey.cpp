// Coefficients for plane slip surfaces: the Coulomb-type earth-pressure coefficient, the cohesion
// coefficient, and the test whether a plane slip surface is admissible for the layer at all.
#include "tovu/earthpressure/coefficients.h"

#include <cmath>

namespace tovu {

namespace {

// Takes k as the horizontal coefficient: ik 2 converts it to the inclined resultant, ik 3 to the
// part normal to the wall. For alpha = 0 the latter equals k.
float component(std::int16_t ik, float k, float alpha, float delta) {
    if (ik == 2)
        return k / std::cos(alpha - delta);
    if (ik == 3)
        return k * std::cos(delta) / std::cos(alpha - delta);
    return k;
}

float rad_of(float degrees) {
    return degrees * (4.0f * std::atan(1.0f) / 180.0f);
}

} // namespace

// s is 1 for active and -1 for passive pressure; -1 as the result means no valid coefficient. With
// phi = 30 degrees and the other angles 0, r = 0.25 and d = 1.5 or 0.5, giving 1/3 or 3.
float Rbkrey(std::int16_t ik, float alpha, float phi, float delta, float beta, std::int16_t s) {
    const float S = s;
    if (std::fabs(phi) < std::fabs(beta))
        return -1.0f;
    // This test also protects the division by cos(alpha - delta) in component.
    const float c = std::cos(alpha - delta) * std::cos(alpha + beta);
    if (std::fabs(c) <= 0.0001f)
        return -1.0f;
    const float r = std::sin(S * delta + phi) * std::sin(phi - S * beta) / c;
    if (r < 0.0f)
        return -1.0f;
    // Only s = -1 can bring d near zero, as r approaches 1; the resistance then grows without
    // bound, hence the huge value.
    const float d = 1.0f + S * std::sqrt(r);
    if (std::fabs(d) <= 0.0001f)
        return 1.0e10f;
    const float ca = std::cos(alpha), cn = std::cos(S * alpha + phi);
    return component(ik, cn * cn / (ca * ca * d * d), alpha, delta);
}

// With only phi = 30 degrees nonzero this gives 1.155 active and 3.464 passive, twice the root of
// the matching Rbkrey value.
float Coohde(std::int16_t ik, float alpha, float phi, float delta, float beta, std::int16_t s) {
    const float S = s;
    const float d = 1.0f + S * std::sin(S * (delta - alpha - beta) + phi);
    if (std::fabs(d) < 0.0001f)
        return -1.0f;
    const float kc = 2.0f * (1.0f - std::tan(alpha) * std::tan(beta)) * std::cos(alpha - S * delta) *
                     std::cos(phi) * std::cos(beta) / d;
    return component(ik, kc, alpha, delta);
}

// Smallest wall inclination Iekglf accepts for s = 1; phi = 30 degrees and beta = 0 give -30
// degrees.
float Alpham(float phi, float beta) {
    if (std::fabs(phi - beta) < 0.0001f)
        return 0.0f;
    // A slope at the limit -phi can round to a tiny negative ratio; its root is then 0, not undefined.
    const float ratio = std::sin(beta + phi) / std::sin(phi - beta);
    return std::atan(-std::cos(phi) / (std::sin(phi) + std::sqrt(ratio > 0.0f ? ratio : 0.0f)));
}

// Returns 0 when admissible and 1 when not, which includes an s other than 1 or -1.
std::int16_t Iekglf(float alpha, float phi, float delta, float beta, std::int16_t s) {
    bool ok = false;
    if (s == 1 && delta >= 0.0f) {
        if (alpha <= rad_of(20.0f) && Alpham(phi, beta) <= alpha) {
            // Above 10 degrees a falling slope is no longer accepted: beta = -10 degrees passes at
            // alpha = 5 but fails at 15.
            if (alpha > rad_of(10.0f))
                ok = 0.0f <= beta && beta <= phi;
            else
                ok = -phi <= beta && beta <= phi;
        }
    } else if (s == 1) {
        ok = alpha <= rad_of(20.0f) && Alpham(phi, beta) <= alpha && -phi <= beta && beta <= 0.6666667f * phi;
    } else if (s == -1 && delta > 0.0f) {
        ok = alpha <= 0.0f && beta >= 0.0f;
    } else if (s == -1) {
        ok = phi <= rad_of(30.0f) && alpha <= 0.0f && beta <= 0.0f;
    }
    return ok ? 0 : 1;
}

} // namespace tovu
