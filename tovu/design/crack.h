// Crack check of rectangular concrete wall sections: per design point the reinforcement that keeps
// the crack width at its calculation value for a given bar diameter, or the largest bar diameter for
// the reinforcement present, once for the load forces and once with the restraint forces.
#pragma once

#include "tovu/earthpressure/vec.h"

#include <cstdint>

namespace tovu {

// Characteristic crack width [mm] w = beta zeta sigma_s (50 + 0.25 k1 k2 ds / rho_r) / Es for the
// steel stress SIGS and the cracking stress SIGSR [MN/m2], bar diameter DS [mm], effective ratio RHOR.
// ZETA: the mean-strain factor 1 - 0.5 (SIGSR/SIGS)^2, at least 0.4.
float crack_zeta(float SIGS, float SIGSR);
float crack_width(float ZETA, float SIGS, float DS, float RHOR, float K1, float K2, float ES);
// The bar diameter [mm] that gives the crack width WK (100 when SIGS < 0).
float admissible_diameter(float WK, float ZETA, float SIGS, float RHOR, float K1, float K2, float ES);

// Polygon corners (-b/2, +h/2), (-b/2, -h/2), (+b/2, -h/2), (+b/2, +h/2) of a rectangle in the rows of
// P (y, z), and the y and z of the outer (1) and inner (2) layer.
void Qkoor(std::int16_t NP, float H, float D1, float B, float D2, float DBA, float DBI, float *P, RVec YL,
           RVec ZL);

// Results of the crack check of one design point (arguments 6 to 15).
struct VbrissOut {
    float ASKA = 0, ASKI = 0;                     // reinforcement after the check [cm2]
    float NRIL = 0, MRIL = 0, NRIZ = 0, MRIZ = 0; // forces of the load and of the restraint pass
    float DS = 99.9f, SS = 99.9f, WK = 0;         // bar diameter [mm], spacing [cm], crack width [mm]
    std::int16_t ERR = 0;                         // 100: the reinforcement search did not converge
};

// Crack check of section row ISEC (block quere) for N, M with the reinforcement of the bending
// design ASA (outer) and ASI (inner) [cm2]; the parameters come from block bempar.
void Vbriss(float N, float M, std::int16_t ISEC, float ASA, float ASI, VbrissOut &OUT);

} // namespace tovu
