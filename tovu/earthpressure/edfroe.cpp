// Pressure of a load by the elastic half-space rule, evaluated on a fixed depth grid below the load
// level: strip, rectangular and line loads and single forces.
#include "tovu/earthpressure/pressure.h"

#include <cmath>

namespace tovu {

namespace {

// The grid: 0.25 m steps to 4 m, 0.5 m to 10 m, 2 m to 40 m.
float next_grid_depth(float z) {
    if (z < 4.0f - 1e-4f)
        return z + 0.25f;
    if (z < 10.0f - 1e-4f)
        return z + 0.5f;
    return z + 2.0f;
}

} // namespace

void Edfroe(std::int16_t LART, std::int16_t /*SW*/, float XA, float XE, float ZK, float YB, float Q, float F,
            std::int16_t NMAX, std::int16_t &N, RVec Z, RVec E, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    const float pi = 4.0f * std::atan(1.0f);
    IERR = 0;
    N = 0;
    if (LART == 1)
        return;
    auto ordinate = [&](float z) {
        const float a = z - ZK;
        float a1 = 0.0f, a2 = pi / 2;
        if (std::fabs(a) > tol) {
            a1 = std::atan(XA / a);
            a2 = std::atan(XE / a);
        } else {
            a1 = XA > 0.0f ? pi / 2 : 0.0f;
        }
        const float r = std::sqrt(XA * XA + a * a);
        const float s1 = std::sin(a1), c1 = std::cos(a1), s2 = std::sin(a2);
        switch (LART) {
        case 2:
            return (s2 * s2 * s2 - s1 * s1 * s1) * Q / 4.0f;
        case 3:
        case 4: {
            const float b = YB / 2.0f, r2 = std::sqrt(b * b + a * a);
            float sum = 0.0f;
            for (int edge = 0; edge < 2; ++edge) {
                const float x = edge == 0 ? XE : XA, w = edge == 0 ? 1.0f : -1.0f;
                if (edge == 1 && std::fabs(XA) < tol)
                    break;
                const float r3 = std::sqrt(a * a + x * x), r4 = std::sqrt(b * b + x * x + a * a);
                sum += (x * x * x * std::atan(b / r3) / (r3 * r3 * r3) + std::atan(x / r2) * b / r2 -
                        a * a * x * b / (r3 * r3 * r4 * r4)) *
                       w * Q / (2.0f * pi);
            }
            return sum;
        }
        case 5: {
            if (std::fabs(a) <= tol)
                return 0.0f;
            auto part = [&](float x, float alpha) {
                const float d = x * x + a * a;
                return x / d - 2.0f * x * a * a / (d * d) + alpha / a;
            };
            return (part(XE, a2) - part(XA, a1)) * Q / (4.0f * pi);
        }
        case 6:
            return c1 * c1 * s1 * s1 * 0.75f * Q / r;
        case 7:
            return c1 * c1 * s1 * s1 * 2.0f * Q / (pi * r * r);
        default:
            return 0.0f;
        }
    };
    // The first point is the load level itself (or depth 0 above the ground), then the grid below it.
    float z = ZK > 0.0f ? ZK : 0.0f;
    float grid = 0.0f;
    while (grid <= z + tol && grid < 40.0f - tol)
        grid = next_grid_depth(grid);
    for (;;) {
        if (N >= NMAX) {
            IERR = 3401;
            return;
        }
        ++N;
        Z(N) = z;
        E(N) = ordinate(z) * F;
        if (z >= 40.0f - tol)
            return;
        z = grid;
        grid = next_grid_depth(grid);
    }
}

} // namespace tovu
