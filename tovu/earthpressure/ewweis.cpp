// Earth resistance in front of the single piles of a soldier-pile wall: the resistance of one pile
// over the depth, stepped by about one pile width through every layer, per metre of wall.
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/pressure.h"

#include <cmath>

namespace tovu {

// The zone depth T enters only through the caller's choice of MODE.
float Eww(std::int16_t MODE, float SIG, float Q, float PHI, float C, float R, float K, float B, float /*T*/,
          float t) {
    const float tn = std::tan(PHI), u = 1.0f / (1.0f + 2.0f * tn);
    if (MODE == 0 || t < 0.001f)
        return (1.8f * (1.0f + tn) * t + B) * C * K + (0.9f * t * tn + B) * (Q + SIG) * R;
    return ((1.5f - u / 2) * (0.3f + 0.6f * tn) * (Q + SIG) * t * R +
            (4.0f - 2.0f * u) * (C / 2) * (1.2f + 0.9f * tn) * t * K) *
           std::pow(B / (0.3f * t), u);
}

void Ewweis(std::int16_t NL, RVec DZ, RVec GA, RVec GAW, RVec PHI, RVec CP, float Q, RVec R, RVec K, float ZW,
            float ZTOP, float ZF, float BF1, float ZF2, float BF2, float ABST, std::int16_t NMAX, float DIV,
            float ZSPEG, std::int16_t &N, RVec Z, RVec E, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    N = 0;
    float b = BF1, sig = 0.0f, top = ZSPEG;
    const float zone = ZF - ZTOP;
    std::int16_t m = 1;
    auto locate = [&](float s, float e, float z, std::int16_t &pos) {
        std::int16_t err = 0;
        Chkz(s, e, z, tol, pos, err);
        if (err != 0)
            IERR = 1732;
        return err == 0;
    };
    auto ordinate = [&](int j, float z) {
        return Eww(m, sig, Q, PHI(j), CP(j) / 2, R(j), K(j), b, zone, z - ZTOP) / ABST / DIV;
    };
    for (int j = 1; j <= NL; ++j, top += DZ(j - 1)) {
        const float bottom = top + DZ(j);
        float s = top;
        bool top_point = true; // a new layer, or the interval after a width change
        for (;;) {
            float e = bottom;
            std::int16_t pos = 0;
            if (!locate(s, e, ZTOP, pos))
                return;
            if (pos >= 3)
                break;
            if (pos == 2)
                s = ZTOP;
            if (!locate(s, e, ZF, pos))
                return;
            if (pos <= 1)
                return; // the foot is reached
            if (pos == 2)
                e = ZF;
            float gamma = GA(j);
            bool water_split = false;
            if (!locate(s, e, ZW, pos))
                return;
            if (pos <= 1) {
                gamma = GAW(j);
            } else if (pos == 2) {
                e = ZW;
                water_split = true;
            }
            bool width_split = false;
            if (!locate(s, e, ZF2, pos))
                return;
            if (pos == 2) {
                e = ZF2;
                width_split = true;
            } else if (pos <= 1) {
                b = BF2;
            }
            m = zone < b / 0.3f ? 0 : 1; // a zone shallower than b / 0.3 takes the shallow form
            const float len = e - s;
            int n = 1;
            if (len - tol >= b) {
                n = static_cast<int>(len / b);
                if (len - n * b > tol)
                    ++n;
            }
            const float step = len / n;
            if (top_point) {
                if (!append_point(Z, E, N, NMAX, s, ordinate(j, s), 1731, IERR))
                    return;
            }
            for (int i = 1; i <= n; ++i) {
                const float z = s + step * i;
                sig += gamma * step;
                if (!append_point(Z, E, N, NMAX, z, ordinate(j, z), 1731, IERR))
                    return;
            }
            if (!water_split && !width_split)
                break;
            top_point = width_split;
            s = e;
        }
    }
}

} // namespace tovu
