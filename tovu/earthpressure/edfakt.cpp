// Scaling of a load diagram by the earth-pressure coefficient of the layer at each depth, with a
// jump at every layer boundary the diagram crosses.
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/pressure.h"

namespace tovu {

void Edfakt(std::int16_t NL, RVec DZ, RVec K, float F, std::int16_t N, RVec Z, RVec E, std::int16_t NMAX,
            float ZSTART, std::int16_t &NOUT, RVec ZOUT, RVec EOUT, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    NOUT = 0;
    if (NMAX > 200) {
        IERR = 3503;
        return;
    }
    if (N <= 0)
        return;
    auto add = [&](float z, float e) { return append_point(ZOUT, EOUT, NOUT, NMAX, z, e, 3501, IERR); };
    // Layer L of the first point and its bottom b; below the last layer its coefficient stays.
    int L = 1;
    float b = ZSTART + DZ(1);
    auto next_layer = [&] {
        if (L < NL) {
            ++L;
            b += DZ(L);
        } else {
            b = 3.3e38f;
        }
    };
    while (Z(1) > b + tol)
        next_layer();
    for (int i = 1; i <= N; ++i) {
        const float z = Z(i), e = E(i);
        // Every boundary the segment from the previous point crosses.
        while (i > 1 && z > b + tol && Z(i - 1) < b - tol) {
            float x = b, v = 0.0f;
            std::int16_t err = 0;
            Lcross(Z(i - 1), E(i - 1), 0.0f, z, e, 0.0f, 1, x, v, err);
            if (err != 0) {
                IERR = 3502;
                return;
            }
            if (!add(b, K(L) * v / F))
                return;
            const float at = b;
            next_layer();
            if (!add(at, K(L) * v / F))
                return;
        }
        while (z > b + tol && L < NL)
            next_layer();
        if (std::abs(z - b) <= tol) {
            if (!add(z, K(L) * e / F))
                return;
            next_layer();
            if (i < N && std::abs(Z(i + 1) - z) <= tol) {
                ++i;
                if (!add(z, K(L) * E(i) / F))
                    return;
            } else if (!add(z, K(L) * e / F)) {
                return;
            }
        } else if (!add(z, K(L) * e / F)) {
            return;
        }
    }
}

} // namespace tovu
