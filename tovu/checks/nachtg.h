// Deep slip-surface check of an anchored wall: for every anchor the length at which the soil body
// between the wall, the deep slip line from the wall's foot point to the anchor end (and on through
// further anchor ends) and the vertical plane through the last end can take the anchor force with
// the required safety. Results in block NACHWE.
#pragma once

#include "tovu/earthpressure/vec.h"

#include <cstdint>

namespace tovu {

// Runs the check for the current stage (NACHWE.etatg the required safety, RECH.ZQ0 the foot point,
// PAN the support forces). IERR 0, or the code of the step that failed (layer tests, pressure
// operations, 4201 an anchor that starts at or below the foot point, 4552/4553 of Fakank). Every
// block the earth-pressure set-up of the check changes (loads, switches, coefficients, diagrams) is
// as before when the check returns.
void Nachtg(std::int16_t &IERR);

// Raises LENGTH to the minimum length of an anchor at depth ZAL (inclination WAL, start DALZ below
// ZAL) for the foot point ZQ0 and the slip angle TH, and tests its end. ISTAT 0 in the ground, 1 in
// the air, 4201 the anchor starts at or below the foot point.
void Almin(float ZAL, float ZQ0, float WAL, float TH, float DALZ, float &LENGTH, std::int16_t &ISTAT);

// IFLAG 1 when the point (X, Z) lies above the ground line of side 1, else 0.
void Pranke(float Z, float X, std::int16_t &IFLAG);

// Reduces AREA of the strip ZO..ZU, XL..XR by its part above the ground line of side K; SHAPE 0 a
// rectangle, 1 a triangle (IERR 2 when it is not wholly in the ground). IERR 1 a failed layer test.
void Korfbe(float ZO, float ZU, float XL, float XR, std::int16_t K, std::int16_t SHAPE, float &AREA,
            std::int16_t &IERR);

// Reduction factor PFAK of the existing anchor force: the pressure ZDU/EDU between ZA and ZB weighed
// layer by layer with the ratio of the current to the saved active coefficient. Codes 4552, 4553.
void Fakank(std::int16_t NL, RVec DZ, RVec WA_SAVED, RVec WA_NOW, RVec ZDU, RVec EDU, std::int16_t NDU,
            float ZA, float ZB, float ZTOP, float &PFAK, std::int16_t &IERR);

} // namespace tovu
