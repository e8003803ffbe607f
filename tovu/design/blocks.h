// The blocks of the wall section design in one place: what a stage design finds when the program
// starts. Test fixtures call the reset before each case.
#pragma once

namespace tovu {

// Puts the design blocks (section rows, design parameters, ranges, results, the zone integrals, the
// sheet-pile and pile data) and the moment reduction's kept ratio back to their start values, and
// disconnects the design's seam.
void reset_design_blocks();

} // namespace tovu
