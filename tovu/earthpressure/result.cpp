// Resultant of a pressure diagram between two depths and the depth at which it acts, and the sum
// of the wall-friction components of the resultants per soil layer.
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/numerics.h"

#include <cmath>

namespace tovu {

void Result(RVec Z, RVec W, std::int16_t N, float ZA, float ZB, float &R, float &ZR, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    R = 0.0f;
    ZR = 0.0f;
    double r = 0.0, m = 0.0;
    for (int s = 1; s <= N - 1; ++s) {
        if (!(std::fabs(Z(s + 1) - Z(s)) > tol))
            continue; // a vertical segment carries no area
        float z1 = Z(s), w1 = W(s), z2 = Z(s + 1), w2 = W(s + 1);
        std::int16_t pos = 0, e = 0;
        // Ordinate of the segment at depth zc.
        auto ordinate = [&](float zc, float &w) {
            float x = zc;
            Lcross(Z(s), W(s), 0.0f, Z(s + 1), W(s + 1), 0.0f, 1, x, w, e);
            return e == 0;
        };
        Chkz(Z(s), Z(s + 1), ZA, tol, pos, e);
        if (e != 0) {
            IERR = 7502;
            return;
        }
        if (pos == 3 || pos == 4)
            continue;
        if (pos == 2) {
            if (!ordinate(ZA, w1)) {
                IERR = 7503;
                return;
            }
            z1 = ZA;
        }
        Chkz(Z(s), Z(s + 1), ZB, tol, pos, e);
        if (e != 0) {
            IERR = 7502;
            return;
        }
        if (pos == 0 || pos == 1)
            break;
        if (pos == 2) {
            if (!ordinate(ZB, w2)) {
                IERR = 7503;
                return;
            }
            z2 = ZB;
        }
        const double dz = static_cast<double>(z2) - z1;
        const double a1 = w1 * dz / 2.0, a2 = w2 * dz / 2.0;
        r += a1 + a2;
        m += a1 * (z1 + dz / 3.0) + a2 * (z1 + 2.0 * dz / 3.0);
    }
    R = static_cast<float>(r);
    if (std::fabs(r) > 1e-12)
        ZR = static_cast<float>(m / r);
    else
        IERR = 7501;
}

void Resulv(std::int16_t NL, RVec DZ, RVec ANG, RVec Z, RVec W, std::int16_t N, float ZA, float ZB, float Z0,
            float &RV, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    RV = 0.0f;
    float t = Z0;
    for (int l = 1; l <= NL; ++l) {
        const float b = t + DZ(l);
        float top = t, bottom = b;
        t = b;
        std::int16_t pos = 0, e = 0;
        Chkz(top, bottom, ZA, tol, pos, e);
        if (e != 0) {
            IERR = 8502;
            return;
        }
        // ZA at or below the layer's bottom: nothing of the layer lies within ZA..ZB (the layer
        // above ZA is not counted).
        if (pos == 3 || pos == 4)
            continue;
        if (pos == 2)
            top = ZA;
        Chkz(top, bottom, ZB, tol, pos, e);
        if (e != 0) {
            IERR = 8502;
            return;
        }
        if (pos == 0 || pos == 1)
            return;
        if (pos == 2)
            bottom = ZB;
        float r = 0.0f, zr = 0.0f;
        Result(Z, W, N, top, bottom, r, zr, e);
        if (e == 7501)
            r = 0.0f;
        else if (e != 0) {
            IERR = 8503;
            return;
        }
        RV += std::tan(ANG(l)) * r;
    }
}

} // namespace tovu
