// Circular reinforced-concrete sections (bored piles): the section forces of a strain plane over the
// circle (concrete, reinforcement rings and the reinforced sector) and the bending design that finds
// the sector reinforcement. Lengths in m, forces in kN, moments in kNm, stresses in kN/m2, strains
// absolute (compression negative), reinforcement per metre of ring or arc in cm2/m.
#pragma once

#include <cstdint>

namespace tovu {

// Concrete force and moment of a full circle of radius R whose top lies at the compressed edge of a
// strain plane with neutral-axis depth X and edge strain ETOP (parabola-rectangle law).
void Betkr(float R, float X, float ETOP, float EPS2, float FC, float &N, float &M);

// Forces of a reinforcement ring of radius RRING (area ARING per metre) and of the sector at radius RS
// (area AS per metre of arc, half angle ALPHA on the tension side) for the strain plane with curvature
// KAPPA and centre distance D0 from the neutral axis; ERING, ESEC the far-point strains.
void Stahl(float D0, float RRING, float RS, float KAPPA, float ES, float ERING, float ESEC, float EPSY,
           float ARING, float AS, float &NRING, float &MRING, float &NSEC, float &MSEC, float ALPHA);

// Section forces for the strain plane (EB at the compressed edge, ESS at the outermost steel). MODE 0
// solves the sector area AS (from the moment MD, else from the normal force ND); MODE 1 takes AS.
// REVERSED: the sector lies on the compressed side. X: depth of the neutral axis.
void Betsta(float RA, float RI, float R2, float R1, float RS, float EB, float EPS2, float ESS, float EPSY,
            float ES, float AB, float &AS, float ND, float MD, float &N, float &M, float FC, float &X,
            float AMAX, std::int16_t MODE, float ALPHA, bool REVERSED);

// Depth of the resultant of the tensile reinforcement forces below the compressed edge (-3.3E38 none).
void Kreisz(float RA, float RS, float R1, float R2, float ES, float FY, float ND, float MD, float AB,
            float AS, float X, float ESS, float ALPHA, float &D);

// Results of the bending design of one pile (arguments 26 to 32).
struct KreisrOut {
    float AS = 0;         // required additional sector reinforcement [cm2]
    float X = 0;          // neutral-axis depth [m]
    float EPSS = 0;       // steel strain
    float EPSB = 0;       // concrete edge strain
    float EPSM = 0;       // strain at mid-thickness
    float D = -3.3e38f;   // effective depth
    std::int16_t IST = 0; // status, see kreisr.cpp
};

// Bending design of a circular section for N (tension positive) and M with the base ring and an
// additional sector; arguments 1 to 25 in their order.
void Kreisr(float RA, float RI, float R1, float R2, float RS, float ALPHA, float FC0, float FCDIV, float ES,
            float FY0, float FYDIV, float EPSBM, float EPSBZ, float EPSBD, float EPSSM, float EPS2, float N,
            float M, float NU1, float NU2, float NADD, float MADD, std::int16_t LMIN, std::int16_t IMAX,
            float AB, KreisrOut &OUT);

} // namespace tovu
