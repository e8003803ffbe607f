// Regula-falsi step of the toe-depth search: first steps downwards until the residual changes its
// sign, then false-position steps inside the bracket, halving after ten steps from one side.
#include "tovu/statics/statics.h"

namespace tovu {

// PHASE 1 nothing, 2 bracket search, 3 regula falsi. RA the residual at the fixed end of the bracket,
// RPREV the previous residual, D the signed distance to the fixed end, COUNT the one-sided steps.
void Refal(float &RA, float &RPREV, float &R, float &D, float &STEP, std::int16_t &PHASE,
           std::int16_t &COUNT) {
    auto bracket = [&] {
        D = -STEP;
        RPREV = R;
        COUNT = 1;
        STEP = D * R / (R - RA);
    };
    if (PHASE == 1)
        return;
    if (PHASE == 2) {
        const float p = R * RA;
        if (p > 0.0f) {
            RA = R;
            STEP = 2.0f;
            return;
        }
        if (p == 0.0f)
            return;
        bracket();
    } else {
        const float p = R * RPREV;
        if (p == 0.0f)
            return;
        if (p < 0.0f) {
            RA = RPREV;
            bracket();
        } else {
            D = D - STEP;
            RPREV = R;
            ++COUNT;
            STEP = D * R / (R - RA);
        }
    }
    if (COUNT > 10)
        STEP = D / 2.0f;
    PHASE = 3;
}

} // namespace tovu
