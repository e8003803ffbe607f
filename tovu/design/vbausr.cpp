// Rounding of the design moments over supports: the moment line is replaced over the width of the
// support by the parabola of the support force spread over that width, so that the design does not
// use the sharp peak of a point support.
#include "tovu/design/stage.h"

#include "incl/grube.h"

#include <cmath>

namespace tovu {

namespace {

bool design_point(std::int16_t flags) {
    return (flags & 1) != 0 || (flags & 8) != 0;
}

} // namespace

void Vbausr(std::int16_t N, std::int16_t, RVec M, RVec Z, IVec ITSCH, std::int16_t IAL, IVec INDAH, RVec PAN,
            RVec ZAL, std::int16_t IASR, RVec ZAS, RVec BASR, std::int16_t ICOUNT, std::int16_t &IERR) {
    IERR = 0;
    int j = 0;
    for (int l = 1; l <= IASR; ++l) {
        // the next active support at or below the location
        do {
            ++j;
            if (j > IAL || INDAH(j) == 0) {
                IERR = 2;
                return;
            }
        } while (ZAL(INDAH(j)) + 0.001f < ZAS(l));

        const float a = BASR(l);
        int k = 0, kmatch = 0, kmax = 0;
        float z0 = 0;
        for (int i = 1; i <= N; ++i) {
            const bool dp = design_point(ITSCH(i));
            if (dp || ICOUNT == 1)
                ++k;
            if (dp && kmatch == 0 && std::fabs(Z(i) - ZAS(l)) < 0.001f) {
                kmatch = k;
                z0 = Z(i);
            }
        }
        kmax = k;
        if (kmatch == 0) {
            IERR = 1;
            continue;
        }
        // two design points at the support with different moments cannot be rounded; the last
        // moment of the line has no neighbour to compare with
        const float mk = M(kmatch);
        if (kmatch > 1 && mk != 0 && kmatch < kmax && std::fabs((mk - M(kmatch + 1)) / mk) > 0.001f) {
            IERR = 1;
            continue;
        }
        if (!(a > 0))
            continue; // a location without width leaves the moments as they are
        // a support that pulls the wall toward the pit cannot carry that force spread over its
        // width: its moments stay as computed, and the caller hears that one was not rounded
        if (wrong_sign_force(PAN(INDAH(j)))) {
            IERR = 3;
            continue;
        }
        const float q = PAN(INDAH(j)) / a, r = a * a * q / 8;
        k = 0;
        for (int i = 1; i <= N; ++i) {
            const bool dp = design_point(ITSCH(i));
            if (dp || ICOUNT == 1)
                ++k;
            if (!dp)
                continue;
            if (Z(i) > z0 + a / 2)
                break;
            if (Z(i) >= z0 - a / 2)
                M(k) = M(k) - q * (Z(i) - z0) * (Z(i) - z0) / 2 + r;
        }
    }
}

} // namespace tovu
