// The second half of the listing's echo of the beam input: the loads (from self-weight first, then
// the entered ones), the references to the load pictures, the calculation options and, in the
// print run, the summary of the chosen output.
#pragma once

#include "platform/runtime/text.h"

namespace qel {

// Writes the echo part 2 to the print channel, right after Atxte1; picture names are the prefix
// followed by "102" or "110". Load values of magnitude at most 0.001 become exactly 0. In the print
// run (shell state 5) the output modes end up remapped for the output program (0 -> 1, 1 -> 2,
// 2 -> 0) and a summary line marks the chosen output.
void Atxte2(int &print_channel, const plat::Text<8> &prefix);

// The permanent-load share of the deflection table that acts, in per cent: the stored share, or
// the whole load (100) for a share of 0 (the input program's default) or one of 100 and more.
int deflection_share_pct();

} // namespace qel
