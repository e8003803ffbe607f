// The design pictures of the result listing drawn from the curve reader: the required longitudinal
// reinforcement top and bottom (picture 103) and the design moments (picture 109).
#pragma once

#include "platform/runtime/text.h"

namespace qel {

// Each reads the span lengths (records 50) and two columns of the records 510 through fanco and
// draws them into the metafile name(1:length); no picture when the results end before the records
// 50 or are not sound. Margins in text rows.
void AASGR1(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin);
void Abmgra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin);

} // namespace qel
