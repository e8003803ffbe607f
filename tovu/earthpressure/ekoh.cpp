// Removal of tension from a pressure diagram: negative ordinates are raised to zero and the zero
// crossings inserted, so that a cohesive soil pulls nothing off the wall.
#include "incl/rech1.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/pressure.h"

#include <algorithm>

namespace tovu {

void Ekoh(RVec E, RVec Z, std::int16_t &N, std::int16_t &NC, std::int16_t &IERR) {
    IERR = 0;
    NC = 0;
    if (std::none_of(&E(1), &E(1) + N, [](float e) { return e < 0.0f; }))
        return;
    // Built aside first: a result that does not fit leaves the diagram untouched.
    const long long room = std::min<long long>(std::min(E.size(), Z.size()), DIAGRAM_POINTS);
    plat::Arr<float, DIAGRAM_POINTS> zr{}, er{};
    plat::Arr<float, 10> crossings{};
    int n = 0, nc = 0;
    for (int j = 1; j <= N; ++j) {
        if (n >= room) {
            IERR = 1503;
            return;
        }
        ++n;
        zr(n) = Z(j);
        er(n) = std::max(E(j), 0.0f);
        if (j < N && E(j) * E(j + 1) < 0.0f && Z(j + 1) - Z(j) > 0.001f) {
            if (n >= room || nc >= 10) {
                IERR = 1503;
                return;
            }
            const float z0 = Z(j) + (Z(j + 1) - Z(j)) * E(j) / (E(j) - E(j + 1));
            ++n;
            zr(n) = z0;
            er(n) = 0.0f;
            crossings(++nc) = z0;
        }
    }
    for (int i = 1; i <= n; ++i) {
        Z(i) = zr(i);
        E(i) = er(i);
    }
    for (int i = 1; i <= nc; ++i)
        rech.ZINFUE(i) = crossings(i);
    N = static_cast<std::int16_t>(n);
    NC = static_cast<std::int16_t>(nc);
}

} // namespace tovu
