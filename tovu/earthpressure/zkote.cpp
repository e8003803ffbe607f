// Depth reached by a straight line through the soil layers: it starts at a depth and descends in
// each layer with that layer's angle until the horizontal distance is used up.
#include "tovu/earthpressure/diagram.h"

#include <cmath>

namespace tovu {

void Zkote(std::int16_t NL, RVec DZ, RVec ANG, float R, float S, float /*SPARE*/, float Z0, float &ZOUT,
           std::int16_t &LAYER, std::int16_t &IERR) {
    IERR = 0;
    float y = S;
    float t = Z0;
    for (int l = 1; l <= NL; ++l) {
        const float b = t + DZ(l);
        std::int16_t pos = 0, e = 0;
        Chkz(t, b, y, 0.001f, pos, e);
        if (e != 0) {
            IERR = 3051;
            return;
        }
        if (t - 0.001f > y || pos == 1 || pos == 2) {
            if (std::fabs(ANG(l)) <= 0.0001f) {
                IERR = 3052;
                return;
            }
            const float h = (b - y) / std::tan(ANG(l));
            if (R - h < 0.0f) {
                ZOUT = std::tan(ANG(l)) * R + y;
                LAYER = static_cast<std::int16_t>(l);
                return;
            }
            R -= h;
            y = b;
        }
        t = b;
    }
    ZOUT = std::tan(ANG(NL)) * R + y;
    LAYER = NL;
}

} // namespace tovu
