// Numeric helpers of the excavation engine: line crossing and interpolation, quadratic roots, the
// machine tolerance, a guarded arc cosine, rounding, layer means, the wall-friction force of a
// pressure diagram, layer ordinates and two small sorts. Reals are single precision, codes 16-bit.
#pragma once

#include "tovu/earthpressure/vec.h"

#include <cstdint>
#include <utility>

namespace tovu {

// Crossing of the line through (X1,Y1),(X2,Y2) with the line through (X1,C1),(X2,C2) strictly inside
// X1..X2 (MODE 0), or the ordinate Y of the first line at the given X (any other MODE, extrapolating).
// IERR 7121: X2 not above X1, or in MODE 0 no crossing inside the interval; Y is then 0.
void Lcross(float X1, float Y1, float C1, float X2, float Y2, float C2, std::int16_t MODE, float &X, float &Y,
            std::int16_t &IERR);

// Real roots of A x^2 + B x + C = 0; 3.3e38 stands for no root, complex roots give their real part.
void Qugl(float A, float B, float C, float &X1, float &X2);

// Relative machine tolerance of single precision, at least 1.2e-7.
void Mtol(float &EPS);

// Arc cosine of X clamped to [-1, 1].
float Arko(float X);

// X rounded half away from zero, clamped to +-32767.
std::int16_t Irnd(float X);

// Thickness-weighted mean of the layer values V over ZA..ZB (LA, LB the layers holding ZA and ZB).
float Rmean(float ZA, float ZB, std::int16_t LA, std::int16_t LB, std::int16_t NL, RVec DZ, RVec V, float Z0);

// Running vertical force of the pressure diagram Z, W through wall friction (block boden; SIDE 1 the
// active side with DELA of side 1, otherwise DELP of side 2), accumulated from the top. The layers
// are those of the side whose angles act, their table starting at Z0.
void Verkom(float Z0, RVec Z, RVec W, std::int16_t &N, RVec ZV, RVec WV, std::int16_t SIDE);

// Ordinates at the top and bottom of a layer; SIG is carried down by the layer's weight.
void Eoeu(float &SIG, float K, float GAM, float H, float DIV, float ZT, float &ETOP, float &ZBOT,
          float &EBOT);

// Exchange sort of V(1..N) carrying IDX; DIR 1 ascending, 0 descending; ties within 0.0001 stay.
void Tetso(RVec V, IVec IDX, std::int16_t N, std::int16_t DIR);

// Sorts the entries of V with a non-zero flag F ascending, carrying A, F and B; entries with F = 0
// keep their places, equal keys are exchanged.
template <typename TA, typename TB> void Sorti(RVec V, Vec<TA> A, IVec F, Vec<TB> B, std::int16_t N) {
    for (int i = 1; i <= N - 1; ++i) {
        if (F(i) == 0)
            continue;
        for (int j = i + 1; j <= N; ++j) {
            if (F(j) == 0 || V(j) > V(i))
                continue;
            std::swap(V(i), V(j));
            std::swap(A(i), A(j));
            std::swap(F(i), F(j));
            std::swap(B(i), B(j));
        }
    }
}

} // namespace tovu
