// The input pictures of the result listing: the static system (picture 101), the permanent and live
// loads (picture 102), the temperature loads and support settlements (picture 110).
#pragma once

#include "platform/runtime/text.h"

namespace qel {

// The system: spans, supports with symbols and letters, columns, support widths, the chain of the
// spans and the column heights. title > 0 writes "System". Margins in text rows.
void A04gra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin,
            float &left_margin, float &right_margin, int &title);

// The loads: the permanent loads in the lower and the live loads in the upper half, each as a load
// line with its values, point-load arrows and moment arcs. The load count is left unpacked.
void A05gra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin);

// The temperature loads above and the support settlements below (drawn downward). The load count is
// left unpacked.
void A51gra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin);

} // namespace qel
