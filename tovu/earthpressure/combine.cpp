// Small steps every pressure routine of a state repeats: adding, subtracting and enveloping two
// diagrams in place, copying one, and making an empty one the zero diagram of the wall.
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/pressure.h"

#include <algorithm>

namespace tovu {

void combine(RVec Z1, RVec E1, std::int16_t &N1, RVec Z2, RVec E2, std::int16_t N2, std::int16_t MODE,
             std::int16_t NMAX, std::int16_t &IERR) {
    plat::Arr<std::int16_t, DIAGRAM_POINTS> mark{};
    // Never more points than the destination holds: a fuller result ends with the kit's code.
    NMAX = static_cast<std::int16_t>(std::min<long long>({NMAX, Z1.size(), E1.size()}));
    Polso1(NMAX, Z1, E1, N1, Z2, E2, N2, MODE, 1, Z1, E1, N1, IVec(mark), IERR);
}

void copy_diagram(RVec Z, RVec E, std::int16_t N, RVec ZR, RVec ER, std::int16_t &NR) {
    for (int i = 1; i <= N; ++i) {
        ZR(i) = Z(i);
        ER(i) = E(i);
    }
    NR = N;
}

void zero_if_empty(RVec Z, RVec E, std::int16_t &N) {
    if (N <= 0)
        Polini(Z, E, N);
}

} // namespace tovu

namespace tovu {

void cut_above(RVec Z, RVec E, std::int16_t &N, float ZC, std::int16_t NMAX, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    if (N <= 0)
        return;
    if (Z(1) + tol >= ZC) {
        N = 0; // nothing of it lies above the cut
        return;
    }
    if (Z(N) <= ZC)
        return;
    NMAX = static_cast<std::int16_t>(std::min<long long>({NMAX, Z.size(), E.size()}));
    Cut(Z, E, N, ZC, 0, NMAX, Z, E, N, IERR);
}

} // namespace tovu
