// Geometry of the text area from [Graphic] of "vemtrax.ini": window size, cell size and the margins
// of the 80 x 25 text area inside the window. Missing keys read as 0; sizes are kept within
// 0 .. kMaxScreenWidth / kMaxScreenHeight.
#include "iniqwwin.h"
#include "profile.h"

#include <algorithm>

namespace msk {
namespace {

// A size from the settings file, kept within what a screen can have: a damaged or hand-edited
// file must not size the drawing surface beyond memory nor overflow the cell arithmetic.
int graphic(const char *key) {
    const bool across = key[0] == 'x';
    return std::clamp(profile_int("vemtrax.ini", "Graphic", key, 0), 0,
                      across ? kMaxScreenWidth : kMaxScreenHeight);
}

} // namespace

void Pixelx(int &value) {
    value = graphic("xpixels");
}
void Pixely(int &value) {
    value = graphic("ypixels");
}
void Zellbx(int &value) {
    value = graphic("x") / 80;
}
void Zellhy(int &value) {
    value = graphic("y") / 25;
}
void Randlx(int &value) {
    value = (graphic("xpixels") - graphic("x")) / 2;
}
void Randoy(int &value) {
    value = (graphic("ypixels") - graphic("y")) / 2;
}

void pixels(int &left, int &bottom, int &right, int &top) {
    const int xp = graphic("xpixels"), yp = graphic("ypixels"), x = graphic("x"), y = graphic("y");
    left = (xp - x) / 2;
    top = (yp - y) / 2;
    right = x - 1;
    bottom = y - 1;
}

} // namespace msk
