// The beam plan: the web and flange faces of each span seen from above, to scale along the beam with
// the widths exaggerated.
#pragma once

#include "platform/runtime/text.h"

namespace qel {

// Draws the plan: faces, steps, support lines, width chains at the ends (and mid-span of inner
// spans), part chains and the chain of the span lengths. Name length 0 draws on the screen (one
// text row more at the bottom), n > 0 writes the metafile name(1:n). Margins in text rows.
void M33gra(const plat::Text<80> &name, int &name_length, float &top_margin, float &bottom_margin);

} // namespace qel
