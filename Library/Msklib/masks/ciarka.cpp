// Box-drawing characters of code page 850 (179 to 218) drawn as line strokes in a text cell, so
// that frames join without gaps whatever the font. Each character is made of arms from the centre of
// the cell towards its four sides, single or double.
#include "Library/Msklib/masks/ciarka.h"

#include "Library/Msklib/masks/lmdraw.h"
#include "incl/vem_mqw.h"

#include <algorithm>

namespace msk {
namespace {

// Arm kinds towards up, down, left, right: 0 none, 1 single, 2 double.
struct Arms {
    int up, down, left, right;
};

bool arms_of(int code, Arms &a) {
    switch (code) {
    case 179:
        a = {1, 1, 0, 0};
        return true;
    case 180:
        a = {1, 1, 1, 0};
        return true;
    case 195:
        a = {1, 1, 0, 1};
        return true;
    case 197:
        a = {1, 1, 1, 1};
        return true;
    case 186:
        a = {2, 2, 0, 0};
        return true;
    case 182:
        a = {2, 2, 1, 0};
        return true;
    case 199:
        a = {2, 2, 0, 1};
        return true;
    case 187:
        a = {0, 2, 2, 0};
        return true;
    case 188:
        a = {2, 0, 2, 0};
        return true;
    case 200:
        a = {2, 0, 0, 2};
        return true;
    case 201:
        a = {0, 2, 0, 2};
        return true;
    case 191:
        a = {0, 1, 1, 0};
        return true;
    case 192:
        a = {1, 0, 0, 1};
        return true;
    case 217:
        a = {1, 0, 1, 0};
        return true;
    case 218:
        a = {0, 1, 0, 1};
        return true;
    case 196:
        a = {0, 0, 1, 1};
        return true;
    case 193:
        a = {1, 0, 1, 1};
        return true;
    case 194:
        a = {0, 1, 1, 1};
        return true;
    case 205:
        a = {0, 0, 2, 2};
        return true;
    case 207:
        a = {1, 0, 2, 2};
        return true;
    case 209:
        a = {0, 1, 2, 2};
        return true;
    case 216:
        a = {1, 1, 2, 2};
        return true;
    default:
        return false;
    }
}

void stroke(int x1, int y1, int x2, int y2) {
    Lmline(x1, y1, x2, y2, 1, 1);
}

} // namespace

void ciarka(int row, int col, int code) {
    Arms a{};
    if (!arms_of(code, a))
        return;
    const int w = vem_mqw.zellbx, h = vem_mqw.zellhy;
    const int x0 = (col - 1) * w + vem_mqw.randlx;
    const int y0 = (row - 1) * h + vem_mqw.randoy;
    const int cx = x0 + w / 2, cy = y0 + h / 2;
    const int xr = x0 + w - 1, yb = y0 + h - 1;
    const int d = std::max(1, w / 4);
    const bool hdouble = a.left == 2 || a.right == 2;
    const bool vdouble = a.up == 2 || a.down == 2;
    // Single arms stop at the near line of a double crossing stroke.
    if (a.up == 1)
        stroke(cx, y0, cx, hdouble ? cy - d : cy);
    if (a.down == 1)
        stroke(cx, hdouble ? cy + d : cy, cx, yb);
    if (a.left == 1)
        stroke(x0, cy, vdouble ? cx - d : cx, cy);
    if (a.right == 1)
        stroke(vdouble ? cx + d : cx, cy, xr, cy);
    // A line of a double arm stops near the centre on the side where a crossing arm leaves, and
    // reaches across it on the other side, so that corners close.
    if (a.up == 2) {
        stroke(cx - d, y0, cx - d, a.left ? cy - d : cy + d);
        stroke(cx + d, y0, cx + d, a.right ? cy - d : cy + d);
    }
    if (a.down == 2) {
        stroke(cx - d, a.left ? cy + d : cy - d, cx - d, yb);
        stroke(cx + d, a.right ? cy + d : cy - d, cx + d, yb);
    }
    if (a.left == 2) {
        stroke(x0, cy - d, a.up ? cx - d : cx + d, cy - d);
        stroke(x0, cy + d, a.down ? cx - d : cx + d, cy + d);
    }
    if (a.right == 2) {
        stroke(a.up ? cx + d : cx - d, cy - d, xr, cy - d);
        stroke(a.down ? cx + d : cx - d, cy + d, xr, cy + d);
    }
}

} // namespace msk
