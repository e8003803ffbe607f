// Earth-pressure diagram given layer by layer in the input: each layer's thickness with the pressure
// at its top and at its bottom, joined into one diagram from the ground at the wall down.
#include "incl/erddr1.h"
#include "tovu/earthpressure/pressure.h"

#include <cmath>

namespace tovu {

void Erdvor(float DH1, plat::Arr2<float, 20, 2> &DZV, plat::Arr2<float, 20, 2> &ETOP,
            plat::Arr2<float, 20, 2> &EBOT, std::int16_t NV, std::int16_t k) {
    constexpr float tol = 0.001f;
    if (NV <= 0) {
        erddru.NDR(k) = 0;
        return;
    }
    int i0 = 1;
    float shift = 0.0f;
    if (k == 1 && DH1 > 0.0f) {
        // The input layers begin at the top of the rising ground; the wall sees them from depth 0.
        float top = -DH1;
        for (int i = 1; i <= NV; ++i) {
            const float bottom = top + DZV(i, k);
            if (bottom > tol) {
                i0 = i;
                if (top < -tol)
                    shift = top;
                break;
            }
            top = bottom;
        }
    }
    int n = 0;
    auto add = [&](float z, float e) {
        ++n;
        erddru.ZDR(n, k) = z;
        erddru.EDR(n, k) = e;
    };
    add(0.0f, ETOP(i0, k));
    float depth = DZV(i0, k) + shift;
    add(depth, EBOT(i0, k));
    for (int i = i0 + 1; i <= NV; ++i) {
        if (std::fabs(EBOT(i - 1, k) - ETOP(i, k)) > tol)
            add(depth, ETOP(i, k));
        depth += DZV(i, k);
        add(depth, EBOT(i, k));
    }
    erddru.NDR(k) = static_cast<std::int16_t>(n);
}

} // namespace tovu
