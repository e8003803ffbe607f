// Position of a depth against an interval, within a tolerance: the test every diagram and layer
// operation makes before it interpolates or integrates.
#include "tovu/earthpressure/diagram.h"

#include <cmath>

namespace tovu {

void Chkz(float Z1, float Z2, float Z, float TOL, std::int16_t &POS, std::int16_t &IERR) {
    POS = 0;
    IERR = 0;
    if (Z1 + TOL > Z2) {
        IERR = 7201;
        return;
    }
    // The tests run in this order and the last one that holds decides.
    if (std::fabs(Z - Z1) <= TOL)
        POS = 1;
    if (Z1 + TOL < Z && Z < Z2 - TOL)
        POS = 2;
    if (std::fabs(Z - Z2) <= TOL)
        POS = 3;
    if (Z > Z2 + TOL)
        POS = 4;
}

} // namespace tovu
