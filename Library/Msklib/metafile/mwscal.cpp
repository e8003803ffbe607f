// The world window of the metafile layer: structures drawn in their own units (metres) are mapped
// onto a rectangle of the sheet, centred and with true proportions unless distortion is asked for.
#include "Library/Msklib/metafile/metafile.h"

#include "incl/metcom.h"

#include <algorithm>
#include <cmath>

namespace msk {

void Mwscal(float x1, float x2, float y1, float y2, float p1, float p2, float q1, float q2, int distortion) {
    // A world window without width or height has no scale: the old one stays in force.
    if (!(std::fabs(x2 - x1) > 0) || !(std::fabs(y2 - y1) > 0) || !std::isfinite(x2 - x1) ||
        !std::isfinite(y2 - y1))
        return;
    metcom.wx1 = x1;
    metcom.wx2 = x2;
    metcom.wy1 = y1;
    metcom.wy2 = y2;
    metcom.tx1 = std::max(p1, metcom.xmin);
    metcom.tx2 = std::min(p2, metcom.xmax);
    metcom.ty1 = std::max(q1, metcom.ymin);
    metcom.ty2 = std::min(q2, metcom.ymax);
    metcom.scale_x = (metcom.tx2 - metcom.tx1) / (x2 - x1);
    metcom.scale_y = (metcom.ty2 - metcom.ty1) / (y2 - y1);
    if (distortion == 0)
        metcom.scale_x = metcom.scale_y = std::min(metcom.scale_x, metcom.scale_y);
}

void Mwtran(float x, float y, float &xout, float &yout) {
    const float xs = (x - (metcom.wx1 + metcom.wx2) / 2) * metcom.scale_x + (metcom.tx1 + metcom.tx2) / 2;
    const float ys = (y - (metcom.wy1 + metcom.wy2) / 2) * metcom.scale_y + (metcom.ty1 + metcom.ty2) / 2;
    Mtrwin(xs, ys, xout, yout, metcom.rotation);
}

void Mwline(int pen, int type, float x1, float y1, float x2, float y2) {
    Mstift(pen);
    Mltype(type);
    float a, b, c, d;
    Mwtran(x1, y1, a, b);
    Mwtran(x2, y2, c, d);
    Mmove(a, b);
    Mplot(c, d);
}

} // namespace msk
