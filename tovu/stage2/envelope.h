// The second stage of the excavation calculation: the envelopes of the section forces over all
// construction stages with their associated forces, their listing and diagrams, and the design of
// the wall once for the envelope.
#pragma once

#include "tovu/earthpressure/vec.h"

#include <cstdint>

namespace tovu {

// Reads stage tovucm.IAUS from "geserg.dat" into RECH, AUSHUB and GRUBE. S: 0, or the read status
// (the German message has then been shown).
void Ergle(std::int16_t &S);

// The envelope work of the second stage: every stage read, the pressure envelopes, the section-force
// envelopes (Extrs), their listing (Dr110), the design for the envelope (Nachw1) and its print.
// S: 0, or the code of the failing step. Sets the error flag tovucm.KFEHL: 1 when the envelope could
// not be formed or the design failed.
void Rkextr(std::int16_t &S);

// The envelopes of block extre over all stages. S: 0 done; 1 a stage has 200 result points (no
// room to close its lines); 2 an active support lies below the last result point of its stage;
// 22 below the last point of the smallest-moment envelope; 222 a recorded support below the last
// point of ZEX; any other value the status of a failing stage read or diagram operation.
void Extrs(std::int16_t &S);

// Carries the associated line T of an envelope from its old depth list D5 onto the new list D:
// where the stage gave the extreme (G = 1, equal values included) T takes the stage's line A, else
// it keeps its earlier value (at an inserted crossing point the one interpolated from the earlier
// line). E, the envelope line itself, is not read. Leaves S unchanged; nothing changes when S is set.
void Zugh(IVec G, RVec ZS, RVec A, std::int16_t NS, RVec E, RVec T, RVec D, std::int16_t ND, RVec D5,
          std::int16_t N5, std::int16_t &S);

// B(i) = A(i) for i = 1 to N; M = N.
void Umsp(RVec A, RVec B, std::int16_t N, std::int16_t &M);

// The listing of the envelopes: the pressure envelopes (N points), the design forces of the bending
// and of the shear design times the design factor F, and the envelope diagrams.
void Dr110(std::int16_t N, float F);

// The moment and the shear-force envelope as two diagrams in the open plot area.
void Pextre();

// Designs the wall section once for the envelope of block extre; codes in RC as those of the stage
// design (code 10 does not occur: the envelope design reduces no moment).
void Nachw1(std::int16_t &RC);

} // namespace tovu
