// The picture of the loads below the load table: one band per load over the beam line with its
// support ticks and letters, the load ordinates, arrows and arcs with their values.
#pragma once

#include "platform/runtime/text.h"

namespace qel {

// Draws loads first..last of m05 (mode 5: a page of loads, 1: one load with the chain of its rows);
// name length 0 draws into the mask's picture area, a nonzero length writes the metafile. Margins
// in text rows.
void M05gra(int &mode, int &first, int &last, const plat::Text<80> &name, int &name_length, float &top_margin,
            float &bottom_margin);

} // namespace qel
