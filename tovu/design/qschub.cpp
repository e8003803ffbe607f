// Shear design of one shear zone of a concrete wall: decisive sections near the zone ends, the
// reference shear stress at every design point, the reduction near direct supports, the shear zone
// against the limits of DIN 1045 Table 13 and the stirrups with the safety factor 1.75 on the steel.
#include "tovu/design/shear.h"
#include "tovu/earthpressure/numerics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tovu {

namespace {

// DIN 1045 (7.88) Table 13 for B 15, B 25, B 35, B 45, B 55 [kN/m2].
struct Limits {
    // tau011, scaled by k1, bounds zone 1 where K is 0, and tau012 bounds it elsewhere; above
    // tau02 zone 3 begins, and above tau03 zone 4.
    float tau011, tau012, tau02, tau03;
};
constexpr Limits TABLE13[5] = {
    {.tau011 = 350, .tau012 = 500, .tau02 = 1200, .tau03 = 2000},
    {.tau011 = 500, .tau012 = 750, .tau02 = 1800, .tau03 = 3000},
    {.tau011 = 600, .tau012 = 1000, .tau02 = 2400, .tau03 = 4000},
    {.tau011 = 700, .tau012 = 1100, .tau02 = 2700, .tau03 = 4500},
    {.tau011 = 800, .tau012 = 1250, .tau02 = 3000, .tau03 = 5000},
};

// The limits of the largest listed class not above BETAWN; a class between two listed ones takes the
// lower one, a class above B 55 that of B 55. Below B 15 there are no limits (0).
int class_index(float betawn) {
    if (betawn < 15.0f)
        return 0;
    // BETAWN 30 gives 2.5, cut to 2, the B 25 row; the result counts from 1, so the caller
    // subtracts 1.
    return std::min(static_cast<int>((betawn - 5.0f) / 10.0f), 5);
}

} // namespace

// STATE depends on M, N and the section but not on V: 0 cracked or without normal force, 1 wholly
// in compression, 2 wholly in tension. Q ends as the strut stress in state 1 and as the largest
// principal tension in state 2.
void Spanng(float M, float V, float N, float Z, std::int16_t K, float B, float H, float DA, float DI,
            float &T0, float &Q, std::int16_t &STATE) {
    STATE = 0;
    Q = 0;
    if (K == 4) {
        const float r = H / 2;
        T0 = 4 * V / (3 * 3.14159274f * r * r);
        return;
    }
    T0 = V / (B * Z);
    if (std::fabs(N) < 0.0001f)
        return;
    float a = 0, i = 0, edge = 0;
    if (K == 3) {
        edge = H / 2;
        a = 3.14159274f * edge * edge;
        i = edge * edge * a / 4;
    } else {
        a = B * H;
        i = H * H * a / 12;
        edge = H / 2;
    }
    // Compression is negative. Edge stresses of unlike sign leave T0 at the cracked value V / (B *
    // Z).
    const float s1 = M * edge / i + N / a, s2 = -M * edge / i + N / a;
    if ((s1 < 0) != (s2 < 0))
        return; // cracked: one edge in compression, one in tension
    STATE = N / a < 0 ? 1 : 2;
    float tau = 0;
    // Eleven fibres run from edge to edge in steps of H/10. The twelfth lies exactly at y = 0 and
    // must stay last, because the strut angle below uses the tau it leaves behind.
    for (int f = 0; f < 12; ++f) {
        const float y = f < 11 ? H / 2 - f * H / 10 : 0.0f;
        float s = 0;
        if (K == 3) {
            const float r = H / 2;
            const float theta = 2 * Arko(std::fabs(y) / r);
            const float c = 2 * r * std::sin(theta / 2);
            const float segment = (theta - std::sin(theta)) * r * r / 2;
            // The first moment of a circular segment about the centre is its chord cubed over 12.
            s = segment == 0 ? 0.0f : std::copysign(c * c * c / 12, y);
        } else {
            s = (H * H - 4 * y * y) * B / 8;
        }
        tau = V * s / (B * i);
        const float sigma = y * M / i + N / a;
        const float principal = sigma / 2 + std::sqrt(sigma * sigma / 4 + tau * tau);
        Q = std::max(Q, principal);
    }
    if (STATE == 1) {
        T0 = Q;
        if (V >= 1e-10f && std::fabs(Q) >= 1e-10f) {
            // 1 / (sin * cos) is at least 2, at 45 degrees, so the strut stress lies between 2 and
            // 2.9 times V / (Z * B).
            const float cap = 2.9f * V / (Z * B);
            if (tau == 0) {
                Q = cap; // a strut at 90 degrees: the cap governs
            } else {
                const float ang = std::atan(std::fabs(Q / tau));
                Q = std::min(V / (std::sin(ang) * std::cos(ang) * Z * B), cap);
            }
        } else {
            Q = 0;
        }
    } else {
        T0 = V / ((H - DA - DI) * B);
    }
}

// Interpolates the forces at XX, or extrapolates from the nearest end of the line. At a double
// point the first point's values win. ROW is never interpolated but comes from one point.
void Schnin(std::int16_t NP, RVec X, RVec M, RVec V, RVec N, RVec Z, IVec KQ, float XX, float &MM, float &VV,
            float &NN, float &ZZ, std::int16_t &ROW) {
    int i = 0, e = 1;
    if (X(1) > XX + 0.001f) {
        i = 1;
    } else {
        for (int j = 1; j <= NP && i == 0; ++j) {
            if (std::fabs(X(j) - XX) <= 0.001f) {
                MM = M(j);
                VV = V(j);
                NN = N(j);
                ZZ = Z(j);
                ROW = KQ(j);
                return;
            }
            if (j < NP && X(j) < XX && XX < X(j + 1))
                i = j;
        }
        if (i == 0) {
            // XX lies beyond the last point, so the line is extended backwards from NP.
            i = NP;
            e = -1;
        }
    }
    const int i1 = i + e, i2 = i + 2 * e;
    // Two end points at the same X give no slope; the value of the end point is then kept and the
    // slope taken from the next segment, which avoids dividing by zero.
    const bool jump = std::fabs(X(i1) - X(i)) < 0.001f && i2 >= 1 && i2 <= NP;
    const auto at = [&](RVec f) {
        if (jump)
            return f(i) + (f(i2) - f(i1)) * ((XX - X(i)) / (X(i2) - X(i)));
        return f(i) + (f(i1) - f(i)) * ((XX - X(i)) / (X(i1) - X(i)));
    };
    MM = at(M);
    VV = at(V);
    NN = at(N);
    ZZ = at(Z);
    ROW = KQ(i);
}

// Sums the shear share of concentrated loads, seen as jumps of V at double points, between the
// section XX and the region limit XL. The weight falls from 1 at the support to 0 at XL: with L =
// 6, XL = 1 and a jump of 60 at X = 0.5, DV is 5.5 * 60 / 6 * 0.5 = 27.5.
void Deltqu(float XX, RVec X, RVec V, std::int16_t NP, float XL, float L, float &DV) {
    DV = 0;
    for (int i = 1; i < NP; ++i) {
        if (std::fabs(X(i + 1) - X(i)) >= 0.0001f)
            continue; // no concentrated load here
        if (XX < XL) {
            if (XX <= X(i) && X(i) < XL)
                DV += (L - X(i)) * (V(i) - V(i + 1)) / L * (1 - X(i) / XL);
        } else if (XL < X(i) && X(i) <= XX) {
            DV += (1 - (L - X(i)) / (L - XL)) * X(i) * (V(i + 1) - V(i)) / L;
        }
    }
}

// V is changed in place by step 6. If ST reports too few points or a refused concrete class, KZ,
// DEC and the result arrays keep what the caller passed.
void Qschub(std::int16_t NP, RVec X, RVec M, RVec V, RVec N, RVec Z, IVec KQ, IVec K, RVec B, RVec H, RVec DA,
            RVec DI, float L, std::int16_t KA, std::int16_t KE, float BA, float BE, float BETAWN, float BETAS,
            RVec TAU0, RVec TAUR, RVec AS, std::int16_t &KZ, std::int16_t &ST, Decisive &DEC) {
    ST = 0;
    // Schnin needs two distinct points to form a slope.
    if (!(NP > 2 || (NP == 2 && std::fabs(X(1) - X(2)) >= 0.001f))) {
        ST = 10000;
        return;
    }
    const int ic = class_index(BETAWN);
    if (ic < 1) { // no limits for this concrete class
        ST = SHEAR_CLASS_REFUSED;
        return;
    }
    const Limits &lim = TABLE13[ic - 1];
    const float sz = BETAS * 1000 / 1.75f;

    // 2. decisive sections and the regions of the direct supports
    float xa = 0, xe = L;
    DEC = Decisive{};
    DEC.DX[0] = BA / 2;
    if (KA == 2) {
        const int r = KQ(1);
        // The sign of M picks the edge distance for the effective depth d. With BA = 0.4, H = 0.8
        // and DI = 0.05, d is 0.75, the section lies at 0.575 and the region reaches to 1.5.
        const float d = M(1) >= 0 ? H(r) - DI(r) : H(r) - DA(r);
        DEC.DX[0] += d / 2;
        xa = 2 * d;
    }
    DEC.DX[1] = L - BE / 2;
    if (KE == 2) {
        const int r = KQ(NP);
        const float d = M(NP) >= 0 ? H(r) - DI(r) : H(r) - DA(r);
        DEC.DX[1] -= d / 2;
        xe = L - 2 * d;
    }
    DEC.DX[0] = std::min(DEC.DX[0], L);
    DEC.DX[1] = std::max(DEC.DX[1], 0.0f);
    xa = std::min(xa, L);
    xe = std::max(xe, 0.0f);

    // 3. forces there
    float dz[2]{};
    for (int j = 0; j < 2; ++j)
        Schnin(NP, X, M, V, N, Z, KQ, DEC.DX[j], DEC.DM[j], DEC.DV[j], DEC.DN[j], dz[j], DEC.DK[j]);

    // 4.
    for (int i = 1; i <= NP; ++i)
        TAU0(i) = TAUR(i) = AS(i) = 0;
    KZ = 1;
    float tmax0 = 0, tmaxr = 0;
    int row0 = KQ(1), rowr = KQ(1), tension = 0;
    std::int16_t state = 0;
    const auto checks = [&](float t0, float q) {
        // tension only rises, so one point in full tension above tau02 decides for the whole zone.
        if (state == 2 && t0 > lim.tau02)
            tension = 2;
        else if (state == 2 && tension == 0)
            tension = 1;
        else if (state == 1 && q > 2 * lim.tau03)
            ST = 1000;
    };
    // the reduction near direct supports works on the shear line as it came in
    std::vector<float> v_in(static_cast<std::size_t>(NP));
    // Step 6 scales V point by point; read from V itself, a jump would mix a scaled with an
    // unscaled value.
    for (int i = 1; i <= NP; ++i)
        v_in[static_cast<std::size_t>(i - 1)] = V(i);
    RVec v0(v_in.data(), NP);

    // 5. decisive sections
    for (int j = 0; j < 2; ++j) {
        if (DEC.DV[j] < 0)
            continue;
        const int r = DEC.DK[j];
        float q = 0;
        Spanng(DEC.DM[j], DEC.DV[j], DEC.DN[j], dz[j], K(r), B(r), H(r), DA(r), DI(r), DEC.DT0[j], q, state);
        // The checks use the full shear, before the reduction near supports.
        checks(DEC.DT0[j], q);
        if (DEC.DT0[j] >= tmax0) {
            tmax0 = DEC.DT0[j];
            row0 = r;
        }
        DEC.DTR[j] = DEC.DT0[j];
        float dv = 0;
        if (DEC.DX[j] < xa)
            Deltqu(DEC.DX[j], X, v0, NP, xa, L, dv);
        else if (DEC.DX[j] > xe)
            Deltqu(DEC.DX[j], X, v0, NP, xe, L, dv);
        if (dv != 0)
            Spanng(DEC.DM[j], DEC.DV[j] - dv, DEC.DN[j], dz[j], K(r), B(r), H(r), DA(r), DI(r), DEC.DTR[j], q,
                   state);
        if (DEC.DTR[j] >= tmaxr) {
            tmaxr = DEC.DTR[j];
            rowr = r;
        }
        // Zeroed only after tmaxr has taken the stress, so the zone choice still sees it while the
        // stirrups drop out.
        if (state == 2 && DEC.DTR[j] <= lim.tau011)
            DEC.DTR[j] = 0;
    }

    // 6. design points, the shear falling linearly to zero between the zone ends and the sections
    for (int i = 1; i <= NP; ++i) {
        float v = V(i), f = 1;
        if (X(i) > DEC.DX[1] + 0.001f && DEC.DX[1] != L)
            f = (L - X(i)) / (L - DEC.DX[1]);
        // In a short zone the two sections can cross; a point outside both gets the product of
        // both factors.
        if (X(i) < DEC.DX[0] - 0.001f && DEC.DX[0] != 0)
            f *= X(i) / DEC.DX[0];
        v *= f;
        V(i) = v;
        if (v <= 0)
            continue;
        const int r = KQ(i);
        float q = 0;
        Spanng(M(i), v, N(i), Z(i), K(r), B(r), H(r), DA(r), DI(r), TAU0(i), q, state);
        checks(TAU0(i), q);
        if (TAU0(i) >= tmax0) {
            tmax0 = TAU0(i);
            row0 = r;
        }
        TAUR(i) = TAU0(i);
        float dv = 0;
        if (X(i) < xa)
            Deltqu(X(i), X, v0, NP, xa, L, dv);
        else if (X(i) > xe)
            Deltqu(X(i), X, v0, NP, xe, L, dv);
        // dv comes from the unscaled line and therefore needs the same factor f as v.
        if (dv != 0)
            Spanng(M(i), v - dv * f, N(i), Z(i), K(r), B(r), H(r), DA(r), DI(r), TAUR(i), q, state);
        if (TAUR(i) >= tmaxr) {
            tmaxr = TAUR(i);
            rowr = r;
        }
        if (state == 2 && TAUR(i) <= lim.tau011)
            TAUR(i) = 0;
    }

    // 7. shear zone
    float ts = 0;
    if (K(rowr) != 0) {
        if (tmaxr > lim.tau012)
            KZ = 2;
    } else {
        // H = 0.8 gives 0.25 + 0.33 = 0.58, so for B 25 ts is 290.
        const float k1 = std::clamp(0.2f / H(rowr) + 0.33f, 0.5f, 1.0f);
        ts = k1 * lim.tau011;
        if (tmaxr > ts)
            KZ = 2;
    }
    if (tmaxr > lim.tau02)
        KZ = 3;
    // The upper limits are tested with the unreduced stress, and a section thinner than 0.3 may
    // not enter zone 3.
    if (tmax0 > lim.tau03 || tension == 2 || (tmax0 > lim.tau02 && H(row0) < 0.3f))
        KZ = 4;
    if (KZ == 4)
        ST += 1;
    // Zone 3 makes the stirrups carry the full stress instead of the reduced one of zone 2.
    if (tension > 0 && KZ == 2)
        KZ = 3;

    // 8. design shear stress and stirrups
    const auto design = [&](float &taur, float &as, int row) {
        const float t = taur;
        // With tau02 = 1800, a stress of 900 becomes 450, while 600 becomes 240 because the floor
        // of 0.4 * t governs. The stress is overwritten, so this may run only once per value.
        if (KZ <= 2)
            taur = std::max(t * t / lim.tau02, 0.4f * t);
        // The test uses the stress before that reduction; ts stays 0 unless K of the governing row
        // is 0.
        if (t >= ts)
            as = B(row) * taur * 10000 / sz;
    };
    for (int i = 1; i <= NP; ++i)
        design(TAUR(i), AS(i), KQ(i));
    for (int j = 0; j < 2; ++j)
        design(DEC.DTR[j], DEC.DAS[j], DEC.DK[j]);
}

} // namespace tovu
