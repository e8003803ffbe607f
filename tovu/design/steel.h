// Rolled steel sections: the built-in tables of German rolled sections, the lookup of a designation
// and, per part, its area, second moments, outline polygon and centre-line model. Lengths in m,
// areas in m2, second moments in m4 unless noted.
#pragma once

#include "tovu/earthpressure/vec.h"

#include <cstdint>
#include <span>

#include "platform/runtime/arr.h"

namespace tovu {

// Series numbers of the tables.
enum RolledSeries : std::int16_t { SER_I = 1, SER_IPE, SER_IPBL, SER_IPB, SER_IPBV, SER_HEAA, SER_U, SER_FL };

// One row of a section table in the stored units: key (the nominal size that finds the row), height
// and flange width [mm], web and flange thickness [0.1 mm], radius (I and U: toe radius [0.1 mm];
// others: root radius [mm]), area, strong-axis and weak-axis second moment in the units of the
// series (I, U: 0.01 cm2 and 0.01 cm4; IPE: 0.01 cm2, 0.1 cm4, 0.01 cm4; HE series: 0.1 cm2 and cm4),
// and for U the distance e of the centroid from the back of the web [0.1 mm].
struct RolledRow {
    std::int16_t key, h, b, tw, tf, r;
    std::int32_t a, iy, iz;
    std::int16_t e;
};

// The rows of series 1 to 7, and the factors from the stored units to m2 and m4.
std::span<const RolledRow> rolled_table(int series);
struct RolledUnits {
    double a, iy, iz;
};
RolledUnits rolled_units(int series);

// Finds the row of a designation (nominal size D1, second number D2) and returns the dimensions in m;
// CODE is the row (>= 1), -2 for a series outside 1..7, -1 for a size not in the table, 0 for a second
// number not allowed.
void Quda(std::int16_t SER, float D1, float D2, float &H, float &B, float &TW, float &TF, float &R1,
          float &R2, std::int16_t &CODE);

// Area, second moments, half outline (Y, Z; NPN points) and centre-line model (C: y, z pairs; T the
// wall thickness per point; NNSP points) of one part: Qu1 series I, Qu2 the IPE and HE series, Qu3
// U (with E, the centroid distance from the back of the web), Qu4 a flat bar of width W and
// thickness T0 in mm (closed outline, not mirrored).
void Qu1(std::int16_t ROW, float H, float B, float TW, float TF, float R1, float R2, RVec Y, RVec Z, float &A,
         float &IY, float &IZ, std::int16_t &NPN, RVec C, RVec T, std::int16_t &NNSP);
void Qu2(std::int16_t ROW, std::int16_t SER, float H, float TF, float TW, float B, float R, RVec Y, RVec Z,
         float &A, float &IY, float &IZ, std::int16_t &NPN, RVec C, RVec T, std::int16_t &NNSP);
void Qu3(std::int16_t ROW, float H, float B, float TW, float TF, float R1, float R2, RVec Y, RVec Z, float &A,
         float &IY, float &IZ, std::int16_t &NPN, RVec C, RVec T, std::int16_t &NNSP, float &E);
void Qu4(float W, float T0, float &IY, float &IZ, float &A, RVec Y, RVec Z, std::int16_t &NPN, RVec C, RVec T,
         std::int16_t &NNSP);

} // namespace tovu

namespace tovu {

// Section values of the built-up steel section of block quepr: every part's values, outline and
// centre-line model in section coordinates, the centroid, the totals and the principal axes. CODE:
// 0; 1 series name not known; 2 nominal size not found (flat bar: width missing); 3 second number not
// allowed (flat bar: thickness missing). The part positions stay in mm in the block.
void Quwsre(std::int16_t &CODE);

// Centroid of the parts (positions in m).
void Qusch(float AG, const plat::Arr<float, 2> &A, const plat::Arr<float, 2> &YB,
           const plat::Arr<float, 2> &ZB, const plat::Arr<float, 2> &ALPHA, const plat::Arr<float, 2> &YM,
           std::int16_t IPA, float &YS, float &ZS);

// Second moments of a part turned by ALPHA degrees; the outline and centre-line points turned and
// moved to (YB, ZB).
void Quro(float IY, float IZ, float ALPHA, float YB, float ZB, std::int16_t NPN, RVec Y, RVec Z, float &IYR,
          float &IZR, float &IYZR, std::int16_t NNSP, RVec PSL);

// Locates connection K: the two parts whose outlines pass through (YV, ZV) within 0.002 and their
// nearest centre-line points. CODE 1 fewer than two parts, 2 the point is not on two outlines.
void Qusvb(int K, std::int16_t &CODE);

} // namespace tovu

namespace tovu {

// The thin-walled network of a built-up steel section: the centre lines of the parts and the
// connections are branches between nodes. Built once per section by Quschu, read by Qusp.
inline constexpr int NET_NODES = 34;
inline constexpr int NET_BRANCHES = 34;
struct ShearNetwork {
    int nodes = 0, branches = 0, part_branches = 0;
    plat::Arr<float, NET_NODES> y{}, z{}; // node coordinates relative to the centroid
    plat::Arr<std::int16_t, NET_NODES> component{};
    plat::Arr<std::int16_t, NET_BRANCHES> from{}, to{};
    plat::Arr<float, NET_BRANCHES> t{}, l{};
    plat::Arr2<float, NET_NODES, 2> factor{}, solution{}; // per node and load case (1 Vy, 2 Vz)
    plat::Arr2<float, NET_BRANCHES, 2> extreme{}, u0{};   // per branch and load case
};

// Builds the network of block quepr and the shear stress per unit shear force along every branch.
// STATUS: 0; -2 the parts are not joined into one network; -3 a connection point is no network node;
// -4 the section has no meaningful factors (IYS IZS - IYZS^2 <= 0); else the pivot position of Csol0.
void Quschu(ShearNetwork &NET, std::int16_t &STATUS);

// Solves the packed symmetric system A x = B for NR right-hand sides (stored one after the other,
// N values each), eliminating from the last equation to the first. MODE 1 factorises and solves, 0
// solves with a factorised matrix. STATUS -1 for bad arguments, the packed position of a pivot below
// the machine tolerance, else 0.
void Csol0(double *A, double *B, int N, int NR, int MODE, std::int16_t &STATUS);

// Keeps the extreme of a stress: MODE > 0 a larger value, < 0 a smaller one replaces REC (value, eta,
// zeta); equal values keep the record; MODE 0 never replaces.
void Quspex(float *REC, float VALUE, float ETA, float ZETA, int MODE);

// Stresses of force set ISET (force vector F: N, Vy, Vz, -, My, Mz) along every branch: the six
// extreme records of block quepr in principal coordinates, and the connection forces FV.
void Qusp(const ShearNetwork &NET, int ISET, const float F[6]);

} // namespace tovu
