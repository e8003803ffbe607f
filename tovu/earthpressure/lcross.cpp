// Crossing point of two straight lines over one interval, and the ordinate of a line at a depth.
// The diagram operations interpolate through it with the second line at zero.
#include "tovu/earthpressure/numerics.h"

namespace tovu {

void Lcross(float X1, float Y1, float C1, float X2, float Y2, float C2, std::int16_t MODE, float &X, float &Y,
            std::int16_t &IERR) {
    Y = 0.0f;
    IERR = 7121;
    if (!(X2 > X1))
        return;
    if (MODE == 0 && (Y1 - C1) * (Y2 - C2) >= 0.0f)
        return;
    const float s1 = (Y2 - Y1) / (X2 - X1);
    const float s2 = (C2 - C1) / (X2 - X1);
    IERR = 0;
    if (MODE == 0)
        X = X1 + (C1 - Y1) / (s1 - s2);
    Y = Y1 + (X - X1) * s1;
}

} // namespace tovu
