// Insertion of a depth into an ordered depth list and of a node into the node tables of the wall:
// the grid on which the diagrams and the beam model are built.
#include "tovu/earthpressure/diagram.h"

#include <cmath>

namespace tovu {

void Einfue(std::int16_t &POS, RVec Z, std::int16_t N, float ZNEW, std::int16_t NMAX, RVec ZR,
            std::int16_t &NR, std::int16_t &IERR) {
    IERR = 7131;
    NR = N;
    if (POS <= 0) {
        int found = 0, before = 0;
        for (int i = 1; i <= N; ++i) {
            ZR(i) = Z(i);
            if (found == 0 && std::fabs(Z(i) - ZNEW) < 0.001f)
                found = i;
            if (found == 0 && before == 0 && Z(i) > ZNEW)
                before = i;
        }
        if (found > 0) {
            POS = static_cast<std::int16_t>(found);
            IERR = 0;
            return;
        }
        POS = static_cast<std::int16_t>(before > 0 ? before : N + 1);
    }
    if (N + 1 > NMAX)
        return; // full: the list stays as it was
    NR = static_cast<std::int16_t>(N + 1);
    IERR = 0;
    for (int i = N; i >= POS; --i)
        ZR(i + 1) = Z(i);
    ZR(POS) = ZNEW;
}

void Einf(std::int16_t P, float X, RVec A, RVec B, IVec C, std::int16_t &N, std::int16_t &IERR) {
    if (N >= 200) {
        IERR = 10;
        return;
    }
    IERR = 0;
    for (int i = N; i >= P; --i) {
        A(i + 1) = A(i);
        B(i + 1) = B(i);
        C(i + 1) = C(i);
    }
    ++N;
    A(P) = X;
    const float span = A(P + 1) - A(P - 1);
    // Coinciding neighbours leave nothing to interpolate: the upper value holds.
    B(P) = span != 0.0f ? B(P - 1) + (B(P + 1) - B(P - 1)) / span * (X - A(P - 1)) : B(P - 1);
    C(P) = C(P + 1);
}

} // namespace tovu
