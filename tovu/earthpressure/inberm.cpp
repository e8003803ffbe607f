// Geometry of a sloping ground behind the wall or a berm in front of it, and the slope angle the
// pressure formulas may use: at most the friction angle of the soil in the slope.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/boden.h"
#include "tovu/earthpressure/pressure.h"

#include <algorithm>
#include <cmath>

namespace tovu {

void Inberm(std::int16_t k, char ANSWER, float X1IN, float X2IN, float DHIN) {
    const float s = k == 1 ? 1.0f : -1.0f;
    if (ANSWER == 'J') {
        berme.X1(k) = X1IN;
        berme.X2(k) = X2IN;
        berme.DH(k) = DHIN;
        berme.BETA(k) = s * std::atan2(DHIN, X2IN - X1IN);
    } else {
        berme.X1(k) = berme.X2(k) = berme.DH(k) = berme.BETA(k) = 0.0f;
    }
    berme.BETAA(k) = berme.BETA(k);
    if (k == 1)
        berme.ZSPEG = std::min(aushub.ZAUS(1), aushub.ZAUS(1) - berme.DH(1));
    berme.ZBMIN(k) = std::min(aushub.ZAUS(k), aushub.ZAUS(k) - berme.DH(k));
    berme.ZBMAX(k) = std::max(aushub.ZAUS(k), aushub.ZAUS(k) - berme.DH(k));
}

float layer_table_top(int s) {
    return s == 1 ? berme.ZSPEG : 0.0f;
}

void Zulbet(std::int16_t k) {
    berme.BETA(k) = berme.BETAA(k);
    if (std::fabs(berme.BETA(k)) < 0.001f)
        return;
    float t = layer_table_top(k);
    for (int i = 1; i <= boden.IANZS(k); ++i) {
        if (t > berme.ZBMAX(k) - 0.001f)
            break;
        const float b = t + boden.DZ(i, k);
        if (b > berme.ZBMIN(k) + 0.001f && std::fabs(berme.BETA(k)) > boden.PHI(i, k))
            berme.BETA(k) = std::copysign(boden.PHI(i, k), berme.BETA(k));
        t = b;
    }
}

} // namespace tovu
