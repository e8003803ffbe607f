// Rectangular reinforced-concrete sections at the ultimate state: the internal forces of a polygonal
// section for one strain plane, the zone integrators they share, and the bending design of a
// rectangle by iteration on the strain plane. Lengths in m, reinforcement in cm2, forces in kN,
// moments in kNm, strains in per mille with tension positive, strengths in MN/m2.
#pragma once

#include "platform/runtime/arr.h"
#include "tovu/earthpressure/vec.h"

#include <cstdint>

namespace tovu {

// Zone integrators of block zonint. The caller writes the new vertex into YPN, ZPN (parabola zone,
// Schbe1) or YRN, ZRN (constant zone, Schbe2); the first vertex of a zone starts it, every further
// one adds the edge from the previous vertex. A zone is closed by handing its first vertex again.
void Schbe1();
void Schbe2();

// Internal normal force and moment of a polygonal section for the strain plane given by k (depth of
// the neutral axis over the static depth d), divided by the safety factor of that strain plane.
// k below KMIN is raised to KMIN; then IFLAG becomes 0, and NRMIN, MRMIN receive the forces there.
// EPSCMN: smallest concrete strain over the polygon's points (0 when nothing is compressed);
// EPSMAX, EPSMIN: largest and smallest steel strain, not capped at yield.
void Innkra(float FC, float GAMC, float FY, float GAMS, float ES, RVec Y, RVec Z, std::int16_t NP, RVec ZS,
            std::int16_t NL, RVec AS, float H, float D, float KMIN, float GAM1, float GAM2, float EPSCU,
            float EPSSU, std::int16_t &IFLAG, float &K, float &NRMIN, float &NR, float &MRMIN, float &MR,
            float &EPSCMN, float &EPSMAX, float &EPSMIN);

// Results of the bending design of one rectangle (arguments 23 to 34).
struct BemplbOut {
    float ASA = 0, ASI = 0;   // reinforcement of the outer and of the inner face [cm2]
    float ASSA = 0, ASSI = 0; // statically required reinforcement before the rules of modes 3 and 4
    float X = 0;              // depth of the neutral axis [m]
    float EPSA = 0, EPSI = 0; // strains of the outer and inner layer
    float EPSB = 0;           // concrete edge strain
    float RHO = 0;            // ratio of the tension-zone reinforcement
    float Z = 0;              // lever arm of the internal forces, -3.3E38 when none
    float A = 0;              // section area used for the ratios
    std::int16_t IST = 0;     // status, see bemplb.cpp
};

// Bending design of a rectangle b x h with one layer near each face for N (tension positive) and M
// (positive: inner face in tension). Arguments 1 to 22 in their order; the results in OUT.
void Bemplb(float FC, float GAMC, float FY, float GAMS, float ES, float B, float B2, float H, float H2,
            float DBA, float DBI, std::int16_t ISYM, std::int16_t MINMOD, float N, float M, float GAM1,
            float GAM2, float EPSCU, float EPSSU, std::int16_t I20, float R21, std::int16_t I22,
            BemplbOut &OUT);

} // namespace tovu

namespace tovu {

// atan(A/B) in degrees over the full circle: +-180 added for B < 0, 90 sign(A) for |B| < 1E-8.
float Fnatan(float A, float B);

// A polygonal reinforced-concrete section with single bars for the strain-plane solver. The
// polygon's rows hold y, z and two working values (the point turned to the zero-line direction);
// NP counts the closing point, which the solver copies from point 1.
struct CrackSection {
    plat::Arr2<float, 4, 10> P{};
    std::int16_t NP = 0;
    plat::Arr<float, 10> YS{}, ZS{}, AS{}; // bars: y, z [m], area [cm2]
    std::int16_t NS = 0;
};

struct DenwpoMaterials {
    float FC, GAMC;
    std::int16_t LAW; // 0 parabola-rectangle
    float ALPHA, BETAS, GAMS, ES, EPSCU, EPSSU, GAMT, GAMD;
};

struct DenwpoOut {
    float YNULL = 999.99f, ZNULL = 999.99f; // intercepts of the zero line on the y and z axes
    float EPSMIN = 0, EPSMAX = 0, EPSC = 0; // smallest / largest steel strain, largest concrete strain
    float MR = 0, MRU = 0;                  // applied and resisting (ultimate) resultant moment
    float ANGLE = 0, DS = 0, YC = 0, ZC = 0;
    std::int16_t CODE = 0, FAIL = 0;
};

// Strain plane of a cracked section under N (tension positive), MY and MZ [kNm], concrete in
// compression only. Codes: 0 solved; 1 the normal force exceeds the capacity; 2 at the ultimate
// state the moment is missed by more than 1 %; 3 no action; 4 degenerate section; 5 polygon given
// clockwise and reversed (solved); 8 no strain position meets the normal force; 9 more than 400
// trial states. FAIL is 1 for every positive code except 2 and 5. ISHIFT 1 moves the moments from
// the origin to the centroid; ISOLVE 0 stops at the ultimate state.
void Denwpo(CrackSection &S, const DenwpoMaterials &MAT, float MY, float MZ, float N, std::int16_t ISHIFT,
            std::int16_t ISOLVE, DenwpoOut &OUT);

} // namespace tovu
