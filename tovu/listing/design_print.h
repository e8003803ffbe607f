// Parts of the design print of a construction stage.
#pragma once

#include "incl/rech1.h"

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
void Drschu(const plat::Arr<float, MAX_RESULT_POINTS> &ZERG, const plat::Arr<std::int16_t, MAX_RESULT_POINTS> &ITSCH,
            std::int16_t NERG);

} // namespace tovu
