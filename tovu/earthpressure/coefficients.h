// Earth-pressure coefficients per soil layer and side of the wall: active (plane slip surfaces of
// Coulomb type, or curved ones), at rest, increased active, passive (plane, or curved after the
// Caquot-Kerisel tables), the cohesion terms and the slip-plane inclinations. Angles in radians.
#pragma once

#include "tovu/earthpressure/vec.h"

#include <cstdint>

namespace tovu {

// Coefficients of all layers of side k (1 earth side, 2 excavation side) from blocks boden, berme and
// erddru; the slip-plane angles THETAA, THETAP go to boden. ierr 0 or 1701 to 1705 (see Ebeiw).
void Bodini(std::int16_t k, std::int16_t &ierr);

// Coefficients of n layers: ke 1 active, 2 increased active (share f of at-rest), 3 at rest (other values
// as 1); kmeth 0 plane slip surfaces with the simple passive rule, 1 plane where admissible, else curved.
// Out per layer: wa, wab active for level ground and the slope beta, wac the active cohesion term,
// wa0 = f K0, wp, wpb passive, wpc the passive cohesion term; the pressure routines multiply a cohesion
// by 2 sqrt(wac) and 2 sqrt(wpc). All values are horizontal components for a vertical wall.
// ierr: 1701 a plane-surface coefficient undefined, 1702 a cohesion coefficient undefined, 1703 a
// curved-surface coefficient outside its tables, 1704 / 1705 the closed passive approximations outside
// their range. The loop stops at the first error; the layers before it keep their values.
void Ebeiw(std::int16_t ke, std::int16_t kmeth, float f, std::int16_t n, RVec phi, RVec dela, RVec delp,
           float beta, RVec wa, RVec wab, RVec wac, RVec wa0, RVec wp, RVec wpb, RVec wpc,
           std::int16_t &ierr);

// Inclination of the slip plane against the horizontal; s +1 active, -1 passive; 1.0 when undefined.
float Gfwink(std::int16_t kmeth, float alpha, float phi, float delta, float beta, std::int16_t s);

// Coefficient for a plane slip surface (Coulomb), -1 when undefined. ik 1 as computed (the component
// normal to the wall), 2 divided by cos(alpha - delta) (the total), 3 times cos delta / cos(alpha - delta).
float Rbkrey(std::int16_t ik, float alpha, float phi, float delta, float beta, std::int16_t s);

// Cohesion coefficient Kc for a plane slip surface, -1 when undefined; ik as for Rbkrey.
float Coohde(std::int16_t ik, float alpha, float phi, float delta, float beta, std::int16_t s);

// Auxiliary angle of the admissibility test of plane slip surfaces.
float Alpham(float phi, float beta);

// 0 when a plane slip surface is admissible, 1 when not.
std::int16_t Iekglf(float alpha, float phi, float delta, float beta, std::int16_t s);

// Passive side, curved slip surfaces, closed approximations for 15..50 degrees and -45 <= delta <= 0:
// Costrk the cohesion factor (Kc / 2, the square root of Kp for delta = 0), Rbstrk the coefficient;
// -1 outside the range; ik 2 divides by cos delta.
float Costrk(std::int16_t ik, float phi, float delta);
float Rbstrk(std::int16_t ik, float phi, float delta);

// Coefficient for a curved slip surface: active side (s = +1) by a closed approximation, passive
// side (s = -1) from the Caquot-Kerisel tables with a wall-inclination factor; -1 outside the range.
float Caquot(std::int16_t ik, float alpha, float phi, float delta, float beta, std::int16_t s);

// Table values with interpolation: reduction factor for the wall friction, passive coefficient for
// delta = -phi over the wall inclination (level ground) and over the ground slope (vertical wall).
float Wkp1(float phi, float delta);
float Wkca(float phi, float alpha);
float Wkcb(float phi, float beta);
// cos(|a| - delta) / cos^2 |a|.
float Wkp2(float a, float delta);

} // namespace tovu
