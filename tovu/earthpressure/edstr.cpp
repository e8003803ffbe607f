// Change of the earth pressure by seepage: the flowing water adds (downward flow) or takes away
// (upward flow) effective vertical stress in proportion to the hydraulic gradient of each layer.
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/pressure.h"

namespace tovu {

void Edstr(std::int16_t S, std::int16_t NL, RVec DZ, RVec K, RVec HYDG, float ZT, float WFL, float DIV,
           std::int16_t NMAX, float ZSTART, std::int16_t &N, RVec Z, RVec E, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    N = 0;
    float sig = 0.0f, t = ZSTART;
    bool started = false;
    for (int i = 1; i <= NL; ++i) {
        const float b = t + DZ(i);
        std::int16_t pos = 0, e = 0;
        Chkz(t, b, ZT, tol, pos, e);
        if (e != 0) {
            IERR = 1651;
            return;
        }
        if (!started && pos == 0 && i == 1)
            return; // the start lies above the layer table
        if (!started && (pos == 1 || pos == 2))
            started = true;
        if (started) {
            const float top = pos == 2 ? ZT : t;
            if (N + 2 > NMAX) {
                IERR = 1652;
                return;
            }
            float etop = 0.0f, zbot = 0.0f, ebot = 0.0f;
            Eoeu(sig, K(i), HYDG(i) * S * WFL, b - top, DIV, top, etop, zbot, ebot);
            Z(N + 1) = top;
            E(N + 1) = etop;
            Z(N + 2) = zbot;
            E(N + 2) = ebot;
            N += 2;
        }
        t = b;
    }
}

} // namespace tovu
