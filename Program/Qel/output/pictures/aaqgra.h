// The shear picture of the result listing (picture 104): the required stirrup reinforcement per
// metre of the span parts at the left and right supports, with the shear zones in a band below.
#pragma once

#include "platform/runtime/text.h"

namespace qel {

// Reads the records 541 twice (the largest shear stress per span part, then the points) and draws
// the two curves and the zone band into the metafile name(1:length). No picture when the results
// end before the records it needs or are not sound. The load count is taken packed. Margins in
// text rows.
void Aaqgra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin);

// The shear zone band under the diagram of the last setup pass: the zones of the zone list as steps
// of a line with their numbers.
void Bereic();

// Shear stress limits of a concrete grade (15, 25, 35, 45, 55; another counts as 15) [MN/m2]:
// zone I of slabs and of beams, zone II, the upper limit.
struct ShearLimits {
    float t011, t012, t02, t03;
};
ShearLimits shear_limits(int grade);

// The shear zone of a section: 1, 2 or 3 by its shear stress tau, with the slab factor k.
int shear_zone(const ShearLimits &limits, bool slab, float tau, float k);

// The slab factor of a slab thicker than 30 cm (height h in cm), at an inner or a hinged end
// support; 1 for other sections.
float slab_factor(bool slab, float h, bool hinged_end);

} // namespace qel
