// Cross-section block of a soldier-pile wall: the pile spacing and the pile widths above and below
// the depth where the width changes. The section design adds the section values of the piles.
#pragma once

namespace tovu {

struct Quepr {
    float ABST = 0; // pile spacing [m]
    float BF1 = 0;  // pile width down to ZF2 [m]
    float BF2 = 0;  // pile width below ZF2 [m]
    float ZF2 = 0;  // depth where the pile width changes [m]
};

extern Quepr quepr;

} // namespace tovu
