// The two elementary earth-pressure diagrams of layered soil: the pressure of the soil weight with
// the layer coefficients, and the relief by cohesion. Active pressure and resistance both use them.
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/pressure.h"

#include <cmath>

namespace tovu {

namespace {

// The part of layer i that lies below the start depth ZT: its top t and height h. A layer ending at
// or above ZT gives false. The first layer reaches up to ZT when ZT lies above the layer table.
bool layer_below_start(int i, float ZT, float &t, float &h) {
    constexpr float tol = 0.001f;
    if (ZT + tol >= t + h)
        return false;
    if (ZT + tol >= t) {
        if (std::fabs(t - ZT) > tol)
            h = t + h - ZT;
        t = ZT;
    } else if (i == 1) {
        h = t + h - ZT; // the layer keeps its bottom, wherever the table starts
        t = ZT;
    }
    return true;
}

} // namespace

void Edg(std::int16_t NL, RVec DZ, RVec K, RVec GA, RVec GAW, float ZW, float ZT, float DIV,
         std::int16_t NMAX, float ZSTART, std::int16_t &N, RVec Z, RVec E, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    N = 0;
    float sig = 0.0f, t = ZSTART, h = 0.0f;
    auto add = [&](float z, float e) { return append_point(Z, E, N, NMAX, z, e, 1501, IERR); };
    for (int i = 1; i <= NL; ++i) {
        t += h;
        h = DZ(i);
        if (!layer_below_start(i, ZT, t, h))
            continue;
        std::int16_t pos = 0, e = 0;
        Chkz(t, t + h, ZW, tol, pos, e);
        if (e != 0) {
            IERR = 1502;
            return;
        }
        float etop = 0.0f, zbot = 0.0f, ebot = 0.0f;
        if (pos == 2) {
            Eoeu(sig, K(i), GA(i), ZW - t, DIV, t, etop, zbot, ebot);
            if (!add(t, etop) || !add(ZW, ebot))
                return;
            Eoeu(sig, K(i), GAW(i), t + h - ZW, DIV, ZW, etop, zbot, ebot);
            if (!add(zbot, ebot))
                return;
        } else {
            Eoeu(sig, K(i), pos >= 3 ? GA(i) : GAW(i), h, DIV, t, etop, zbot, ebot);
            if (!add(t, etop) || !add(zbot, ebot))
                return;
        }
    }
}

void Edc(std::int16_t NL, RVec DZ, RVec K, RVec DELTA, RVec C, float ZT, float DIV, std::int16_t NMAX,
         float ZSTART, std::int16_t &N, RVec Z, RVec E, std::int16_t &IERR) {
    IERR = 0;
    N = 0;
    auto ordinate = [&](int i) {
        if (i > NL)
            return 0.0f;
        if (K(i) <= 0.0f)
            K(i) = 0.0f;
        return -2.0f * C(i) * std::sqrt(K(i)) * std::cos(DELTA(i)) / DIV;
    };
    auto add = [&](float z, float e) { return append_point(Z, E, N, NMAX, z, e, 1601, IERR); };
    float t = ZSTART, h = 0.0f;
    bool open = false;
    for (int i = 1; i <= NL; ++i) {
        t += h;
        h = DZ(i);
        if (!layer_below_start(i, ZT, t, h))
            continue;
        const float e = ordinate(i);
        if (!open && !add(t, e))
            return;
        open = true;
        if (i == NL || std::fabs(ordinate(i + 1) - e) > 0.001f) {
            if (!add(t + h, e))
                return;
            open = false;
        }
    }
}

} // namespace tovu
