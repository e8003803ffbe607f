// Splitting of a compressed polygon into the part under the stress parabola and the part under the
// constant stress, shared by the two concrete solvers. Each vertex and each crossing of the zero line
// and of the parabola's end strain goes to the zone integrators of block zonint in walking order.
#pragma once

#include "incl/zonint.h"
#include "tovu/design/concrete.h"

#include <algorithm>
#include <cmath>

namespace tovu {

// Walks the closed polygon 1..n with point coordinates pt(i) -> {y, z} and point strains eps(i)
// (per mille, compression negative); `limit` is the border strain of the constant zone (negative).
// Clears the zones first and closes them at the end. Returns the smallest strain over the points
// (0 when nothing is compressed).
template <typename Point, typename Strain> float split_zones(int n, Point pt, Strain eps, float limit) {
    const auto to_parabola = [](float y, float z) {
        zonint.YPN = y;
        zonint.ZPN = z;
        Schbe1();
    };
    const auto to_constant = [](float y, float z) {
        zonint.YRN = y;
        zonint.ZRN = z;
        Schbe2();
    };
    zonint = Zonint{};
    float smallest = 0;
    for (int i = 1; i <= n; ++i) {
        const auto [y, z] = pt(i);
        const float e2 = eps(i);
        if (i > 1) {
            const auto [ya, za] = pt(i - 1);
            const float e1 = eps(i - 1);
            const bool both_tension = e1 > 0 && e2 > 0;
            const bool both_beyond = e1 <= limit && e2 <= limit;
            if (!both_tension && !both_beyond && std::fabs(e1 - e2) >= 1.0e-8f) {
                const auto at = [&, y = y, z = z, ya = ya,
                                 za = za](float e) { // the point of the edge with strain e
                    const float t = (e - e1) / (e2 - e1);
                    return std::pair{ya + (y - ya) * t, za + (z - za) * t};
                };
                const bool one_beyond = e1 <= limit || e2 <= limit;
                const auto [yl, zl] = at(limit);
                if (e1 * e2 > 0) {
                    if (one_beyond) {
                        to_constant(yl, zl);
                        to_parabola(yl, zl);
                    }
                } else {
                    const auto [y0, z0] = at(0.0f);
                    if (e2 <= e1) // entering compression
                        to_parabola(y0, z0);
                    if (one_beyond) {
                        to_constant(yl, zl);
                        to_parabola(yl, zl);
                    }
                    if (e2 >= e1) // leaving compression
                        to_parabola(y0, z0);
                }
            }
        }
        if (e2 <= 0 && e2 >= limit)
            to_parabola(y, z);
        else if (e2 < limit)
            to_constant(y, z);
        smallest = std::min(smallest, e2);
    }
    if (zonint.KPST != 0)
        to_parabola(zonint.YP0, zonint.ZP0);
    if (zonint.KRST != 0)
        to_constant(zonint.YR0, zonint.ZR0);
    return smallest;
}

} // namespace tovu
