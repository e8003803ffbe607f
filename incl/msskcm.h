// State of the diagram plotting of the beam's result pictures: the scale, frame and label format of
// the last setup pass, which the curve-only passes, the value labels and the shear-zone band reuse.
#pragma once

#include "platform/runtime/arr.h"

#include <string>
#include <vector>

namespace qel {

struct Msskcm {
    // The diagram frame: world x from, x to, y from, y to; paper left, right, bottom, top.
    plat::Arr<float, 8> frame;
    float sx = 1, sy = 1;     // drawing units per metre and per ordinate unit
    float tick = 1;           // ordinate step T between two labels
    int ticks = 0;            // k: the axis spans k steps, k + 1 labels
    std::string label_format; // "(F6.2)" or "(I6)"
    int label_width = 6;
};

// One plotted section of the shear picture: its abscissa in its span, its shear zone 1..3 and its
// span; the list ends with an entry of span 0 and zone 0.
struct ZoneEntry {
    float x = 0;
    int zone = 0;
    int span = 0;
};

// The shear zone list of the shear picture and the span lengths it is measured along, read by the
// zone band under the diagram.
struct Zonecm {
    std::vector<ZoneEntry> entries;
    std::vector<float> spans;
};

extern Msskcm msskcm;
extern Zonecm zonecm;

} // namespace qel
