// Values of a line at the points of another depth list, for the envelopes of the second stage.
#include "tovu/stage2/sample.h"

#include "incl/extre.h"

#include <cmath>

namespace tovu {

namespace {
constexpr float TOL = 0.001f;
}

float value_at(RVec Z, RVec W, int N, RVec D, int ND, int I) {
    const float z = D(I);
    int first = I, last = I;
    while (first > 1 && std::fabs(D(first - 1) - z) <= TOL)
        --first;
    while (last < ND && std::fabs(D(last + 1) - z) <= TOL)
        ++last;
    const int m = last - first + 1, o = I - first;
    int a = 0, b = 0;
    for (int k = 1; k <= N; ++k)
        if (std::fabs(Z(k) - z) <= TOL) {
            if (a == 0)
                a = k;
            b = k;
        }
    if (a == 0) {
        if (N < 1 || z < Z(1) || z > Z(N))
            return 0.0f;
        for (int k = 1; k < N; ++k)
            if (Z(k) < z && z < Z(k + 1))
                return W(k) + (W(k + 1) - W(k)) * (z - Z(k)) / (Z(k + 1) - Z(k));
        return 0.0f;
    }
    // the line's values at this depth from above to below, with the zero outside its ends
    float seq[ENVELOPE_POINTS + 3];
    int c = 0;
    if (a == 1 && std::fabs(W(1)) > TOL)
        seq[c++] = 0.0f;
    for (int k = a; k <= b; ++k)
        seq[c++] = W(k);
    if (b == N && std::fabs(W(N)) > TOL)
        seq[c++] = 0.0f;
    if (m >= c)
        return seq[o < c ? o : c - 1];
    // fewer points in D than the line has here: its own values, the last point the one from below
    const int own = b - a + 1;
    if (o == m - 1)
        return W(b);
    return W(a + (o < own ? o : own - 1));
}

} // namespace tovu
