// Wall statics of the excavation engine: the wall as a beam on supports and a depth-variable
// subgrade. The element stiffness is integrated numerically along each element, assembled into a
// skyline system, solved by a Cholesky factorisation, and turned back into force lines.
// Routines report failure by a 16-bit code in their last argument (0 = success).
#pragma once

#include "tovu/earthpressure/vec.h"

#include <cstdint>

namespace tovu {

inline constexpr int SEG_ROWS = 150; // rows of one element's segment table

using DVec = Vec<double>;
using SegTable = plat::Arr2<float, 12, SEG_ROWS>; // 12 values per subgrade (209) or load (308) row
using Derivs = void (*)(float x, DVec y, DVec yp, SegTable &tab, std::int16_t ntab);
using StageWork = plat::Arr2<double, 15, 5>;

// Codes of the statics beyond the small status values of the sub-step (texts in "vbfehl.msg").
inline constexpr std::int16_t CODE_NODE_LIMIT = 9101;    // the beam model would need more than 43 nodes
inline constexpr std::int16_t CODE_SEGMENT_LIMIT = 9102; // an element with more than 150 segment rows
inline constexpr std::int16_t CODE_INACCURATE = 9103;    // the integration missed its accuracy (warning)
inline constexpr std::int16_t CODE_DEFLECTION = 9104;    // a deflection above 100000 mm in the bedding check
inline constexpr std::int16_t CODE_NO_TOE = 51;          // no toe depth at which the bedding holds a free toe
inline constexpr std::int16_t CODE_TOE_PULLS =
    52; // the free toe would pull: no equilibrium with the resistance

// Skyline Cholesky (9.110). Bar1 factorises A = U^T U in place; FLAG 0 done, 1 not positive definite.
void Bar1(std::int16_t N, DVec A, IVec D, std::int16_t &FLAG);
// Forward reduction U^T y = b of the columns M1..M2 of B (leading dimension LD) into Y.
void Bar1vw(std::int16_t N, DVec A, IVec D, std::int16_t M2, std::int16_t LD, DVec B, DVec Y,
            std::int16_t M1);
// Back substitution U x = y of the columns M1..M2 of Y into X.
void Bar1rw(std::int16_t N, DVec A, IVec D, std::int16_t M2, std::int16_t LD, DVec Y, DVec X,
            std::int16_t M1);

// Runge-Kutta-Fehlberg 4(5) integration of N linear equations from T to TOUT with step control.
// H in/out (0 asks for an estimate), HFLOOR the smallest step, RELERR raised to 2u + 1e-10.
// STATUS 1: a step missed the tolerance at the smallest step; the run still reaches TOUT.
void Dfglin(float T, float TOUT, float &H, float HFLOOR, DVec Y, DVec YP, std::int16_t N, Derivs F,
            StageWork &W, SegTable &TAB, std::int16_t NTAB, float &RELERR, float ABSERR,
            std::int16_t &STATUS);

// Element stiffness on the subgrade (9.208): builds element IKNOT - 1 between XA and XE into GLLOES.
void Stmat(float XA, float XE, RVec ZL, RVec QL, std::int16_t NL, std::int16_t &IERR);
void Betab(float XA, float XE, SegTable &TAB, std::int16_t &NTAB, std::int16_t LIMIT, RVec ZL, RVec QL,
           std::int16_t NL, std::int16_t &IERR);
void Betay(float X, DVec Y, DVec YP, SegTable &TAB, std::int16_t NTAB);
void Betas(float EI, plat::Arr2<double, 4, 4> &T, plat::Arr<double, 10> &SE, std::int16_t &IERR);
// Next breakpoint of the segment table ahead of X (lowers XNEXT).
void Betau(float X, float &XNEXT, SegTable &TAB, std::int16_t NTAB);

// Subgrade right-hand side of the 15-component state (9.111) and the pre-deformation [m] at Z.
void Betaz(float X, DVec Y, DVec YP, SegTable &TAB, std::int16_t NTAB);
void Vorver(float Z, float RL, float &W0);

// The deflection line of the previous stage (depths Z, deflections W [mm], N points; ISTAT 0 or the
// status of a line that cannot be read). The stage loop names its source; without one the line is
// the zero line.
using PreviousLine = void (*)(RVec Z, RVec W, std::int16_t &N, std::int16_t &ISTAT);
void set_previous_line(PreviousLine source);
PreviousLine previous_line();

// Bedding iteration after one solution: CONV 1 converged; IERR 1 a diagram combination failed or
// the previous stage's line (pre-deformation, KBAUS 2) cannot be read,
// CODE_DEFLECTION a deflection above 100000 mm.
void Betit(std::int16_t ITER, RVec ZL, RVec QL, std::int16_t &NL, std::int16_t &CONV, std::int16_t &IERR);

// The level the input subgrade diagram of the front is given from (its depths count from there).
float bedding_reference_level();

// One trial calculation of the wall for the current toe level (9.211); SWITCHES(1) 0 on the first
// calculation of a state.
void Rechs(std::int16_t &STATUS, RVec ZL, RVec QL, std::int16_t &NL, plat::Arr<std::int16_t, 2> &SWITCHES);

// Normal-force line and vertical resultants of a solved sub-step, then the vertical equilibrium
// iteration (9.210); KIND 2 forms the lines only. REPEAT 1 asks for the sub-step again.
void Summv(std::int16_t &REPEAT, std::int16_t &STATUS, std::int16_t KIND);

// Wall under the water-pressure difference alone, held at a foot depth: end forces and reactions.
void Mstuwa(std::int16_t &IERR, RVec ZL, RVec QL, std::int16_t &NL);

// Statics of one sub-step with the toe-depth search (9.103); KIND 0 only, 1 first, 2 later sub-step.
void Schnre(std::int16_t &STATUS, std::int16_t KIND);

// Whether a status of Schnre leaves results of the sub-step (0, 2, 7, 8, 17): every other code is a
// failure of the sub-step and must stop the stage.
bool results_exist(std::int16_t status);

// Wall beam model (9.109, 9.209).
void Traere(std::int16_t &IERR, RVec ZL, RVec QL, std::int16_t &NL, std::int16_t MODE);
void set_skyline_pointers(); // IGY for all nodes the block holds
void Quespr(float ZA, float ZE, float &ZB, std::int16_t E);
void Glf(std::int16_t J, std::int16_t SUPPORT);
void Klas(float &XA, float &XE, std::int32_t &BOTTOM, RVec ZL, RVec QL, std::int16_t NL, std::int16_t &IERR);
void Festh(std::int16_t FIRST);

// End forces and force lines (9.112); MODE -1 reactions only, 0 without subgrade, 1 repeat, 2 bedded.
void Aufsch(std::int16_t MODE, RVec ZL, RVec QL, std::int16_t &NL, std::int16_t &IERR);

// Extremes of a force line (9.206).
void Suloex(RVec Z, RVec F, std::int16_t N, std::int16_t MODE, float ZLIM, IVec FLAGS, std::int32_t CLEAR,
            float &FMAX);

// Vertical equilibrium iteration (9.113).
void Itdel(std::int16_t KVIT, std::int16_t KF, std::int16_t KVOR, std::int16_t &REPEAT, std::int16_t KW,
           float ETAZV, std::int16_t KIND, std::int16_t &STATUS);

// Regula-falsi step of the toe search (9.103).
void Refal(float &RA, float &RPREV, float &R, float &D, float &STEP, std::int16_t &PHASE,
           std::int16_t &COUNT);

// The bedding in front between the points of the modulus diagram. At the points the bedding
// iteration gives a limited point its secant modulus, but along an element the modulus runs straight
// from point to point while the deflection does not, so a straight modulus line would let the
// pressure exceed the limit between a limited point and its neighbours. Where the wall moves toward
// the excavation the element routines therefore take the law of the soil itself along the element:
// the initial modulus until the pressure reaches the limit, the limit pressure beyond (as a load).
// Which part of an element is at the limit follows from the deflection of the last solution; the
// element is split where the elastic pressure meets the limit. The line holds, at every point at or
// below the limit depth, that deflection (minus the neutral position, mm) with its slope (mm/m), the
// limit pressure and the input modulus; between points the deflection follows the cubic of its
// values and slopes, the others run straight.
struct BeddingCap {
    std::int16_t n = 0;
    plat::Arr<float, 200> z{}, d{}, s{}, p{}, k0{};
    std::int16_t nsplit = 0;       // depths where the elastic pressure meets the limit: the
    plat::Arr<float, 200> split{}; // integration of an element steps there
    void clear() { n = nsplit = 0; }
};

// The deflection at depth ZZ by the cubic through the values D and slopes S at depths Z0 and Z1
// (the value at Z0 when the interval is empty).
double hermite_deflection(float z0, float d0, float s0, float z1, float d1, float s1, float zz);

// What the statics keep between the calls of one sub-step: the target safety of the vertical
// equilibrium iteration (from its first call to the following ones).
struct StaticsRun {
    float F0 = 1.0f;
    // Bedding iteration of one state, per compact point: the modulus of the last iteration, the
    // initial modulus, the side-1 modulus; and the history of the last two ratios.
    plat::Arr<float, 200> KBP{}, KB0{}, KB1{};
    float f1 = 1.0f, f2 = 1.0f;
    float ZFLIM = 0.0f; // toe-limit level of the sub-step, set by the stage driver (0 = none)
    BeddingCap cap;     // the bedding of the front along the elements for the next solution
    plat::Arr<float, 200>
        slope{}; // slope of the deflection line [mm/m] at the result points of the last solution
    std::int16_t switched = 0; // supports switched to elastic in the sub-step
    bool toe_search = false;   // a bedded free toe is being searched: every trial iterates its bedding
    long long solves = 0;      // beam solutions since the reset (for diagnosis and timing)
};
extern StaticsRun statics_run;

// Resets the blocks of the statics (GLLOES, BETTUN, the element block) to their start values.
void reset_statics_blocks();

} // namespace tovu
