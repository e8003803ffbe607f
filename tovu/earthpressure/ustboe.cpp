// The soil wedge between a slope and the slope plane limited to the friction angle: its weight is
// put on the ground as a triangular strip load, so that the pressure routines may work with the
// limited slope and still carry the whole weight of the ground.
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/pressure.h"

#include <cmath>

namespace tovu {

void Ustboe(std::int16_t k, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    const float betaa = berme.BETAA(k), beta = berme.BETA(k);
    if (std::fabs(betaa) < tol || std::fabs(betaa - beta) < tol)
        return;
    if (k == 1 && std::fabs(berme.X1(k) - berme.X2(k)) < tol && berme.DH(k) < 0.0f)
        return;
    const float xa = betaa > 0.0f ? berme.X1(k) : berme.X2(k);
    const float ta = std::tan(betaa), tb = std::tan(beta);
    const float zmin = berme.ZBMIN(k), zmax = berme.ZBMAX(k);
    float xo = xa, xl = xa;
    double g = 0.0;
    // A piece of height h with unit weight gamma, rising from the current positions. Where the
    // limited line would pass the wall, the wall bounds the wedge from that height upwards.
    auto piece = [&](float h, float gamma) {
        const float xo2 = xo + h / ta;
        float xl2 = xl + h / tb;
        if (xl2 < 0.0f && xl > 0.0f) {
            const float hc = -xl * tb; // height at which the limited line meets the wall
            const float xoc = xo + hc / ta;
            g += std::fabs(xo - xl + xoc) * hc * gamma / 2;
            g += std::fabs(xoc + xo2) * (h - hc) * gamma / 2;
            xl2 = 0.0f;
        } else if (xl2 < 0.0f) {
            xl2 = 0.0f;
            g += std::fabs(xo + xo2) * h * gamma / 2;
        } else {
            g += std::fabs(xo - xl + xo2 - xl2) * h * gamma / 2;
        }
        xo = xo2;
        xl = xl2;
    };
    // The layer bottoms from the top of the table; the walk runs from the deepest layer upwards.
    plat::Arr<float, MAX_LAYERS + 1> top{};
    top(1) = layer_table_top(k);
    for (int i = 1; i <= boden.IANZS(k); ++i)
        top(i + 1) = top(i) + boden.DZ(i, k);
    for (int i = boden.IANZS(k); i >= 1; --i) {
        const float t = top(i), b = top(i + 1);
        std::int16_t pmin = 0, pmax = 0, e = 0;
        Chkz(t, b, zmin, tol, pmin, e);
        if (e == 0)
            Chkz(t, b, zmax, tol, pmax, e);
        if (e != 0) {
            IERR = 3601;
            Fehler(IERR);
            return;
        }
        if (pmin >= 3)
            break; // wholly above the slope
        if (pmax <= 1)
            continue; // wholly below the slope
        const float o = pmax == 2 ? zmax : b, u = pmin == 2 ? zmin : t;
        float w = o - u;
        const float zw = wasser.ZW(k);
        float gamma = boden.GA(i, k);
        if (zw <= u + tol) {
            gamma = boden.GAW(i, k);
        } else if (zw < o - tol) {
            const float c = o - zw;
            piece(c, boden.GAW(i, k));
            w -= c;
        }
        piece(w, gamma);
    }
    const float width = std::fabs(xa - xl);
    if (width < tol)
        return;
    const float xs = betaa > 0.0f ? xa : xl, xe = betaa > 0.0f ? xl : xa;
    insert_generated_load(k, 1, 2, 1, (berme.X2(k) - berme.X1(k)) / width, static_cast<float>(g / width), xs,
                          xe, zmax, IERR);
    if (IERR != 0)
        Fehler(IERR);
}

} // namespace tovu
