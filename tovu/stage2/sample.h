// Values of a piecewise-linear line at the points of another depth list, point by point, so that the
// result keeps the other list's indexes (and with them its flags and governing sides).
#pragma once

#include "tovu/earthpressure/vec.h"

namespace tovu {

// The ordinate of the line (Z, W, N) at point I of the depth list D (ND points). Of a run of points
// at one depth in D the first takes the value from above, the last the value from below; outside
// its depth range a line is zero, so its ends are jumps from and to zero.
float value_at(RVec Z, RVec W, int N, RVec D, int ND, int I);

} // namespace tovu
