// Right-hand side of the beam-on-subgrade equations with loads, and the pre-deformation of the
// subgrade: the deflection the wall had at the end of the previous stage, its neutral position now.
#include "incl/bettun.h"
#include "incl/elemcm.h"
#include "tovu/statics/segment.h"
#include "tovu/statics/statics.h"

#include <cmath>
#include <cstring>

namespace tovu {

// State: 3 shear force, 5 moment, 9 EI times deflection, 11 EI times rotation, 15 the subgrade
// reaction integrated over the interval. Sets KBETON of the element block when a subgrade row applied.
void Betaz(float X, DVec Y, DVec YP, SegTable &TAB, std::int16_t NTAB) {
    // Cleared from a constant: plain stores where a fill of 15 values becomes a slow string store.
    static constexpr double cleared[15] = {};
    std::memcpy(YP.first(15), cleared, sizeof cleared);
    double p = 0.0, k = 0.0, c = 0.0, w0 = 0.0;
    const float z = elemcm.XA + X;
    for (int r = 1; r <= NTAB; ++r) {
        if (!row_contains(TAB, r, z, X))
            continue;
        float t = std::fmax(0.0f, (z - TAB(2, r)) / (TAB(3, r) - TAB(2, r)));
        int cls = row_class(TAB(1, r));
        if (cls == 2) {
            k = TAB(4, r) + TAB(5, r) * std::sqrt(t) + TAB(6, r) * t + TAB(7, r) * t * t;
            c = TAB(8, r) + TAB(10, r);
            float v = 0.0f;
            Vorver(z, elemcm.RL, v);
            w0 = v;
            elemcm.KBETON = 1;
        } else if (cls == 3) {
            p += TAB(6, r) + (TAB(9, r) - TAB(6, r)) * t;
        }
    }
    const double ei = elemcm.QW(5);
    if (ei == 0.0)
        return;
    double modulus = 0.0, fixed = 0.0;
    if (c != 0.0)
        bedding_law(z, c * k, modulus, fixed, step_side(X));
    const double q = modulus * (Y(9) / ei - w0) + fixed;
    YP(15) = q;
    YP(3) = q - p;
    YP(5) = Y(3);
    YP(9) = -Y(11);
    YP(11) = Y(5);
}

double hermite_deflection(float z0, float d0, float s0, float z1, float d1, float s1, float zz) {
    const double h = z1 - z0;
    if (h <= 0.0)
        return d0;
    const double t = (zz - z0) / h, t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * d0 + (t3 - 2 * t2 + t) * h * s0 + (-2 * t3 + 3 * t2) * d1 +
           (t3 - t2) * h * s1;
}

int step_side(float x) {
    return std::fabs(x - elemcm.XEND) < 1e-4f ? -1 : 1;
}

FrontBedding front_bedding(float z, int side) {
    FrontBedding out;
    z += 1e-5f * side;
    const BeddingCap &cap = statics_run.cap;
    if (cap.n < 2 || z < cap.z(1) || z > cap.z(cap.n))
        return out;
    // The line is asked at every step of the integration: the search and the values run on the
    // plain columns, inside the points 1 .. n checked just above.
    const float *zs = cap.z.data(), *ds = cap.d.data(), *ss = cap.s.data();
    int lo = 0, hi = cap.n - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (zs[mid] <= z ? lo : hi) = mid;
    }
    const float h = zs[hi] - zs[lo];
    const double t = h > 0.0f ? (z - zs[lo]) / h : 0.0;
    const double d = hermite_deflection(zs[lo], ds[lo], ss[lo], zs[hi], ds[hi], ss[hi], z);
    // Where the wall moves back into the earth the spring acts both ways, unless the check of the
    // backward movement is switched on: then the moduli the bedding iteration gives the points hold.
    if (d <= 0.0 && bettun.KBAUS > 0)
        return out;
    const float *k0 = cap.k0.data(), *p = cap.p.data();
    out.inside = true;
    out.k0 = k0[lo] + (k0[hi] - k0[lo]) * t;
    out.p = std::fmax(0.0, p[lo] + (p[hi] - p[lo]) * t);
    // Where the wall moves back the front spring stands in for the soil behind the wall below the
    // pivot; it is held to the same limit, or the counter force of a free toe would gather in a
    // point of any strength.
    out.at_limit = (d > 0.0 || bettun.KBIT(1) != 1) && out.k0 * std::fabs(d) / 1000.0 > out.p;
    out.sign = d < 0.0 ? -1 : 1;
    return out;
}

void bedding_law(float z, double k, double &modulus, double &fixed, int side) {
    const FrontBedding f = front_bedding(z, side);
    modulus = !f.inside ? k : f.at_limit ? 0.0 : f.k0;
    fixed = f.inside && f.at_limit ? f.sign * f.p : 0.0;
}

// Above the first compact point (more than L * 1e-6) the neutral position is that of the first
// point: the wall's previous line is carried up unchanged rather than dropped to zero.
void Vorver(float Z, float RL, float &W0) {
    W0 = 0.0f;
    if (bettun.KBAUS != 2 || bettun.NVOR == 0)
        return;
    const float e = RL * 1e-6f;
    int i = 0;
    for (int j = 1; j <= bettun.NVOR; ++j) {
        if (bettun.ZVOR(j) - e >= Z) {
            i = j;
            break;
        }
    }
    if (i == 0)
        return;
    if (i == 1 || i == bettun.NVOR) {
        W0 = bettun.WVOR(i) / 1000.0f;
        return;
    }
    float t = std::fmax(0.0f, (Z - bettun.ZVOR(i - 1)) / (bettun.ZVOR(i) - bettun.ZVOR(i - 1)));
    W0 = (bettun.WVOR(i - 1) + (bettun.WVOR(i) - bettun.WVOR(i - 1)) * t) / 1000.0f;
}

} // namespace tovu
