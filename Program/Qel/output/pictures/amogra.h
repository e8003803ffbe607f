// The envelope pictures of the result listing: bending moments (picture 107) and shear forces
// (picture 108) along the beam, minimum and maximum.
#pragma once

#include "platform/runtime/text.h"

namespace qel {

// Each reads the run's records 510 (107 also the span lengths of the records 50), chooses the
// points whose values are written and draws both curves into the metafile name(1:length). No
// picture when the results end before the records it needs or are not sound. Margins in text rows.
void Amogra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin);
void Aqugra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin);

} // namespace qel
