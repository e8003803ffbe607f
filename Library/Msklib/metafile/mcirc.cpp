// Arcs of ellipses through the metafile layer: record 15 in file mode, a polyline in screen mode.
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/metafile/metrec.h"

#include "incl/metcom.h"

#include <cmath>
#include <numbers>

namespace msk {

void Mcirc(float step, float x, float y, float rx, float ry, float start, float sweep, float turn) {
    const float c = std::cos(metcom.rotation), s = std::sin(metcom.rotation);
    const float cx = x * c - y * s, cy = x * s + y * c;
    const float t = turn + metcom.rotation;
    if (metcom.screen_mode == 0) {
        met_record(15, {step, cx, cy, rx, ry, start, sweep, t * 180.0f / std::numbers::pi_v<float>});
        return;
    }
    Mmove(x + rx * std::cos(turn + start), y + ry * std::sin(turn + start));
    Okreis(step, cx, cy, rx, ry, start, sweep, t);
}

} // namespace msk
