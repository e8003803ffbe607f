// Test helpers of the wall statics: every block the beam model reads reset to a plain wall (head at
// depth 0, the element block as the sub-step sets it), and the dry-sand pit with one anchor that the
// sub-step checks and the timing share.
#pragma once

#include "incl/bemort.h"
#include "incl/bettun.h"
#include "incl/elemcm.h"
#include "incl/quesp.h"
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/statetest.h"
#include "tovu/statics/statics.h"

namespace tovu::test {

// A wall from depth 0 to LENGTH with bending stiffness EI, no supports, loads or subgrade.
inline void plain_wall(float length, float ei) {
    reset_blocks();
    reset_statics_blocks();
    bemort = Bemort{};
    quesp = Quesp{};
    elemcm.MODE = 1;
    elemcm.TR(3, 1) = 1.0f;
    rech.EI = ei;
    aushub.ZF = length;
}

// Pit of depth H in dry sand (phi 30, gamma 20, both sides), one rigid anchor at depth A, free toe.
inline void anchored_pit(float H, float A) {
    plain_wall(12.0f, 1.0e5f);
    erddru.KE = 1;
    aushub.ZAUS(2) = H;
    layers(1, {{.dz = 99, .phi = 30, .gamma = 20}});
    layers(2, {{.dz = 99, .phi = 30, .gamma = 20}});
    std::int16_t ierr = 0;
    Bodini(1, ierr);
    rech.JSED = rech.JSWA = rech.JSEW = rech.JSAU = 0;
    grube.IAL = 1;
    grube.ZAL(1) = A;
    aushub.IANZA = 1;
    aushub.INDAH(1) = 1;
    aushub.KF = 0;
}

} // namespace tovu::test
