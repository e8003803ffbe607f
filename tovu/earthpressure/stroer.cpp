// Seepage switch of a state: whether the groundwater flows around the wall foot, in which direction,
// and where the seepage path starts on each side.
#include "incl/aushub.h"
#include "incl/boden.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/water.h"

#include <algorithm>
#include <cmath>

namespace tovu {

void Stroer() {
    const float zf = aushub.ZF;
    wasser.ISTR = 0;
    for (int s = 1; s <= 2; ++s) {
        wasser.ZSTR(s) = aushub.ZAUS(s);
        float z = layer_table_top(s);
        for (int j = 1; j <= boden.IANZS(s); ++j) {
            z += boden.DZ(j, s);
            if (z < zf && boden.KAW(j, s) == 1)
                wasser.ZSTR(s) = std::max(wasser.ZSTR(s), z);
            if (boden.DUR(j, s) > 0.0f)
                wasser.ISTR = 1;
            // A wall embedded in a barrier layer cuts the seepage path.
            if (wasser.ISTR == 1 && boden.KAW(j, s) == 1 && zf < z && z - boden.DZ(j, s) < zf) {
                wasser.ISTR = 0;
                return;
            }
        }
    }
    if (wasser.ISTR != 0) {
        if (wasser.ZW(2) < wasser.ZW(1))
            wasser.ISTR = -1;
        if (std::fabs(wasser.ZW(1) - wasser.ZW(2)) <= 0.001f)
            wasser.ISTR = 0;
    }
}

} // namespace tovu
