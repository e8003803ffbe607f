// Solution of the wall's equation system: a Cholesky factorisation A = U^T U of the symmetric matrix
// in skyline storage, in place, then forward reduction and back substitution of the right-hand sides.
// Inner products run only over the rows two columns share, so the work is linear for the beam profile.
#include "tovu/statics/statics.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

// Offset k_j (row r of column j sits at r + k_j) and first stored row f_j of column j.
struct Column {
    long long offset, first;
};

Column column(IVec D, long long j) {
    if (j == 1)
        return {0, 1};
    long long k = D(j) - j;
    return {k, D(j - 1) + 1 - k};
}

} // namespace

// FLAG 1 on a non-positive first diagonal, a non-positive reduced diagonal, or an assembled
// diagonal below 1e-30 in magnitude; the factor is then incomplete.
void Bar1(std::int16_t N, DVec A, IVec D, std::int16_t &FLAG) {
    FLAG = 1;
    if (A(1) <= 0.0)
        return;
    A(1) = std::sqrt(A(1));
    for (long long i = 2; i <= N; ++i) {
        Column ci = column(D, i);
        double s = 0.0;
        for (long long j = ci.first; j <= i; ++j) {
            s = A(j + ci.offset);
            if (j > 1) {
                Column cj = column(D, j);
                for (long long k = std::max(cj.first, ci.first); k <= j - 1; ++k)
                    s -= A(k + cj.offset) * A(k + ci.offset);
            }
            if (std::fabs(A(D(j))) < 1e-30)
                return;
            A(j + ci.offset) = s / A(D(j));
        }
        if (s <= 0.0)
            return;
        A(D(i)) = std::sqrt(s);
    }
    FLAG = 0;
}

void Bar1vw(std::int16_t N, DVec A, IVec D, std::int16_t M2, std::int16_t LD, DVec B, DVec Y,
            std::int16_t M1) {
    for (long long m = M1; m <= M2; ++m) {
        long long base = (m - 1) * LD;
        Y(base + 1) = B(base + 1) / A(1);
        for (long long i = 2; i <= N; ++i) {
            Column ci = column(D, i);
            double s = 0.0;
            for (long long k = ci.first; k <= i - 1; ++k)
                s += Y(base + k) * A(k + ci.offset);
            Y(base + i) = (B(base + i) - s) / A(D(i));
        }
    }
}

void Bar1rw(std::int16_t N, DVec A, IVec D, std::int16_t M2, std::int16_t LD, DVec Y, DVec X,
            std::int16_t M1) {
    for (long long m = M1; m <= M2; ++m) {
        long long base = (m - 1) * LD;
        for (long long i = 1; i <= N; ++i)
            X(base + i) = Y(base + i) / A(D(i));
        for (long long i = N; i >= 2; --i) {
            Column ci = column(D, i);
            for (long long k = ci.first; k <= i - 1; ++k)
                X(base + k) -= X(base + i) * A(k + ci.offset) / A(D(k));
        }
    }
}

} // namespace tovu
