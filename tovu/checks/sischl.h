// Stability of an open slurry trench panel: the suspension's pressure on the trench face against the
// push of a sliding soil wedge with shear on its two side faces, the groundwater pressure taken off.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>
#include <vector>

namespace tovu {

// The record of the check, in this order: 1 panel length L [m], 2 unit weight of the suspension
// [kN/m3], 3 depth of the suspension surface [m], 4 critical foot depth [m], 5 top width of the
// critical wedge [m], 6 its slip angle [degrees], 7 weight G, 8 surcharge Q, 9 side shear T,
// 10 earth force E, 11 suspension force S, 12 groundwater force W [kN], 13 safety (S - W) / E.
using SischlRecord = plat::Arr<float, 13>;

// The best wedge of one foot depth of the check: its foot depth ZF [m], slip angle DEG [degrees],
// top width W0 [m], weight G, surcharge Q, side shear T, earth force E, suspension force S,
// groundwater force W [kN] and safety ETA ((S - W) / E; -RNULL when the wedge does not push).
struct SischlStep {
    float ZF = 0, DEG = 0, W0 = 0, G = 0, Q = 0, T = 0, E = 0, S = 0, W = 0, ETA = 0;
};

// The per-step results of the last check, read by the step table of the stage print: one row per
// foot depth from the shallowest down; empty when the check did not run its grid (status 2 or 3).
struct Sischr {
    std::vector<SischlStep> STEP;
};
extern Sischr sischr;

// Checks the panel of the current stage (stage case data: R75.34 the number of depth steps, R76.19
// to R76.21 the panel length, the suspension's unit weight and its surface depth) over the foot
// depths from the working level ZAUS(1) down to the foot of the wall and the slip angles from 80
// degrees in steps of 0.5 down to the smallest friction angle; the critical wedge has the smallest
// safety. Widths and depths of the wedge are measured from the working level. Ground rising behind
// the trench (berme X1, X2, DH of side 1) weighs on the wedge's top as far as it lies over it.
//   ISTAT 0 checked; 1 no wedge pushes (safety RNULL); 2 no panel length, no depth step or no depth
//         below the working level (safety RNULL); 3 a layer thinner than 0.001 (safety RNULL).
// With a status other than 0 the values 4 to 12 are 0. The rows of every foot depth go to sischr.
void Sischl(SischlRecord &REC, std::int16_t &ISTAT);

// Shear force on one side-face part between the depths ZA and ZB (face widths WA and WB there) for a
// vertical stress changing linearly from S1 at ZA to S2 at ZC and constant below ZC; TH and the foot
// depth ZF give the face width at ZC. PHI, K0 and C: friction angle, at-rest coefficient, cohesion.
float Tk(float S1, float S2, float PHI, float K0, float C, float TH, float ZA, float ZB, float WA, float WB,
         float ZC, float ZF);

} // namespace tovu
