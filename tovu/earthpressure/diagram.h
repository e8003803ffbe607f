// Piecewise-linear diagrams over the wall's depth: a point count (at most 200) with parallel arrays
// of depth (increasing downwards) and ordinate; two points at one depth form a jump, and a diagram is
// zero outside its depth range. The operations create, merge, cut, extend, integrate and search them
// on the caller's arrays, report failure by a four-digit code in their last argument (0 = success)
// and never show a message; depths and ordinates compare with the tolerance 0.001.
#pragma once

#include "tovu/earthpressure/vec.h"

#include <cstdint>

namespace tovu {

inline constexpr int DIAGRAM_POINTS = 200;

// The zero diagram of the wall: depths -ZOWA (block grube) and 99, ordinates 0.
void Polini(RVec Z, RVec W, std::int16_t &N);

// Combines diagram 1 and diagram 2 on the union of their depths into ZR, WR (and flags FR), NR.
// MODE 1 / -1 takes diagram 1 / 2, 2 the sum, -2 the difference 1 minus 2, 3 / -3 the larger / smaller
// value with the crossing points inserted (they get the flag FLAG), 4 / -4 the same without crossings.
// KIND: 0 plain, 1 drops repeated points, 2 restricts MODE +-1 to the chosen diagram's depth range,
// 3 and above both. MARK(n) tells for the envelopes which diagram governs (1, 2; 0 at a crossing).
// Codes: 7101 more than min(NDIM, 200) points, 7102 an interpolation or crossing failed (depths not
// ascending), 7103 NDIM above 200, 7104 an empty input, 7105 a MODE outside +-1..+-4.
// The result may be written over an input diagram.
void Polso0(std::int16_t NDIM, RVec Z1, RVec W1, IVec F1, std::int16_t N1, RVec Z2, RVec W2, IVec F2,
            std::int16_t N2, std::int16_t MODE, std::int16_t KIND, std::int16_t FLAG, RVec ZR, RVec WR,
            IVec FR, std::int16_t &NR, IVec MARK, std::int16_t &IERR);
void Polso1(std::int16_t NDIM, RVec Z1, RVec W1, std::int16_t N1, RVec Z2, RVec W2, std::int16_t N2,
            std::int16_t MODE, std::int16_t KIND, RVec ZR, RVec WR, std::int16_t &NR, IVec MARK,
            std::int16_t &IERR);

// Keeps the part above ZC (SIDE 0; of a jump at ZC the upper value), the part below it (SIDE 1; the
// lower value), or (other SIDE) every point; the point at ZC is inserted where ZC lies inside a segment.
// Codes: 7111 interpolation failed, 7112 more than NMAX points, 7113 nothing on the kept side,
// 7114 NMAX above 200, 7115 an empty diagram. The result may be written over the input.
void Cut(RVec Z, RVec W, std::int16_t N, float ZC, std::int32_t SIDE, std::int16_t NMAX, RVec ZR, RVec WR,
         std::int16_t &NR, std::int16_t &IERR);

// Inserts ZNEW into the increasing depth list Z (N entries) giving ZR, NR. POS <= 0: the place is
// searched; a depth already present within 0.001 is not inserted (POS then is its index, success).
// POS > 0 inserts there (ZR must then be Z). Code 7131: no room within NMAX.
void Einfue(std::int16_t &POS, RVec Z, std::int16_t N, float ZNEW, std::int16_t NMAX, RVec ZR,
            std::int16_t &NR, std::int16_t &IERR);

// Inserts the depth X at position P (2 .. N) of a node table of at most 200 entries: B interpolated
// linearly between its neighbours, C the flag of the entry that follows. Code 10: the table is full.
void Einf(std::int16_t P, float X, RVec A, RVec B, IVec C, std::int16_t &N, std::int16_t &IERR);

// Depth ZNUL where the diagram passes from positive to negative (Nulpkt) or from negative to positive
// (NLPKT2). MODE 2: the last zero above ZREF wins; other MODE: the first zero.
// Codes: 7602 interpolation of the zero failed, 7603 no zero point in that direction.
void Nulpkt(RVec Z, RVec W, std::int16_t N, std::int16_t MODE, float ZREF, float &ZNUL, std::int16_t &IERR);
void NLPKT2(RVec Z, RVec W, std::int16_t N, std::int16_t MODE, float ZREF, float &ZNUL, std::int16_t &IERR);

// Depth ZOUT (and layer LAYER) reached by a line that starts at depth S and descends through NL soil
// layers from Z0 (thicknesses DZ, slope angles ANG in radians) over the horizontal distance R.
// SPARE is not used. Codes: 3051 a layer thinner than 0.001, 3052 a layer angle within 0.0001 of zero.
void Zkote(std::int16_t NL, RVec DZ, RVec ANG, float R, float S, float SPARE, float Z0, float &ZOUT,
           std::int16_t &LAYER, std::int16_t &IERR);

// Position of Z against the interval Z1..Z2: 0 above, 1 at Z1, 2 inside, 3 at Z2, 4 below (within TOL).
// Code 7201: the interval is reversed or shorter than TOL.
void Chkz(float Z1, float Z2, float Z, float TOL, std::int16_t &POS, std::int16_t &IERR);

// Resultant R of the diagram between ZA and ZB and its depth ZR. Codes: 7501 resultant within 1e-12
// of zero (ZR then 0), 7502 a segment with decreasing depths, 7503 interpolation at ZA or ZB failed.
void Result(RVec Z, RVec W, std::int16_t N, float ZA, float ZB, float &R, float &ZR, std::int16_t &IERR);

// Sum over the soil layers of tan(ANG of the layer) times the resultant of the diagram within the
// layer and within ZA..ZB. Codes: 8502 a layer thinner than the tolerance, 8503 Result failed.
void Resulv(std::int16_t NL, RVec DZ, RVec ANG, RVec Z, RVec W, std::int16_t N, float ZA, float ZB, float Z0,
            float &RV, std::int16_t &IERR);

} // namespace tovu
