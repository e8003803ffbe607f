// The design of one design range, shared by the stage design and the design for the envelope.
#pragma once

#include "tovu/design/stage.h"
#include "tovu/design/steel.h"

#include <cstdint>

namespace tovu {

// The row of block quere with section number NUMBER (the first match), 0 when there is none.
int section_row(std::int16_t number);

// The section type TYPE (IQTYP, 1 to 4) and its width factor F (pile spacing, strip width, steel
// section spacing; 1 for sheet piles); for a steel section its section values, connections and
// shear network NET first. False with RC 1 to 3 (section values), 4 (a connection) or 5 (shear
// network) when the steel section cannot be set up.
bool section_setup(int &type, float &F, ShearNetwork &NET, std::int16_t &RC);

// Designs the six force sets FSET of design range R (section row ROW for rectangles; POINTS: the
// range has design points) by section type into block bemerg, and for sheet piles chooses or proves
// the profile of the range. RC becomes 7 for a rectangular range without its section row and 8 when
// no adequate sheet-pile profile exists; otherwise it is left as it was.
void design_range(int type, int r, int row, bool points, const ForceSets &fset, const ShearNetwork &net,
                  std::int16_t &RC);

// The shear design along the wall (concrete sections, ISCHU set) on the result points of block rech,
// with the reference depth of the toe (free toe KF 3) or ZTEPH as a zone boundary.
void shear_along_wall(int type);

} // namespace tovu
