// Parts of the design print of a construction stage.
#pragma once

#include "incl/rech1.h"
#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstdint>

namespace tovu {

// The moment reduction of the stage's design: the reduced field moment with its depth and the
// amount taken off, and the reduced support moment with its depth, each depth also as a level when
// the input gives the datum; one line saying that nothing was reduced when the field moment was not.
void Drmab();

// The shear design of a concrete wall: for bored piles designed with the chord width the chord
// width and the lever arm of every design range, then one row per design point of ZERG (flag ITSCH
// with bit 1 or 8) and per decisive section between them, in the order of depth. In a range
// without its own point rows (IASS = 1) only the decisive sections are listed; a decisive section
// at a design point of a range with point rows is covered by the point's row. At most NERG rows.
void Drschu(const plat::Arr<float, MAX_RESULT_POINTS> &ZERG,
            const plat::Arr<std::int16_t, MAX_RESULT_POINTS> &ITSCH, std::int16_t NERG);

// The design print: N 10 after the design of a construction stage, 13 after the design for the
// envelope over all stages. The main part (in the main listing) shows the design parameters, the
// detail part the result tables of the wall type. Sets of one range at one depth with the same
// deciding force share a row; the design block keeps its own set flags.
void Dr100(std::int16_t n);

// The condensed table of a soldier-pile wall: one row per force set of the design (one range,
// at most six sets), sets at the same depth with the same forces (within 0.0001) in one row. LABELS
// name each row by the KEYS of its sets: one key, two keys merged ("MAXN" and "MINN" give
// "MANMIN"), or "______" for three and more. Z, N, M, V are the depth and forces, S1 to S4 the
// largest and smallest normal stress, the shear stress and the comparison stress [MN/m²]; rows
// without a set hold -3.3E38. Sets SIGMX of the design block to the largest stresses and NDSCH to
// the row count; the design's set flags are left as they were.
using SixKeys = plat::Arr<plat::Text<4>, 6>;
using SixLabels = plat::Arr<plat::Text<6>, 6>;
using SixValues = plat::Arr<float, 6>;
void Ergbol(const SixKeys &keys, SixLabels &labels, SixValues &Z, SixValues &N, SixValues &M, SixValues &V,
            SixValues &S1, SixValues &S2, SixValues &S3, SixValues &S4);

} // namespace tovu
