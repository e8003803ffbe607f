// Lever-arm factor of a circular reinforced-concrete section for the shear design: from the ratio
// of the reinforcement amount to the radius and from the reinforced sector angle, never below 0.66.
#include "tovu/design/shear.h"

#include <algorithm>

namespace tovu {

float Faktoz(float RA, float AS, float T) {
    const float a = 2 * AS / (10 * RA);
    const float t = T == 0 ? 360.0f : T;
    float f = 0.66f;
    if (a <= 0)
        f = 0.88f;
    else if (a <= 1.4f)
        f = 0.88f - 0.0829f * a;
    else if (a <= 7)
        f = 0.79f - 0.0186f * a;
    const float g = (0.0037f - f / 180) * t + 1.3333f * f - 0.22f;
    return std::max(std::min(f, g), 0.66f);
}

} // namespace tovu
