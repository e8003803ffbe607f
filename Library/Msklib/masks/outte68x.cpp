// Small platform wrappers through which the whole mask library draws text, sets colours and selects
// fonts, plus the conversion of 640 x 350 coordinates into window pixels.
#include "Library/Msklib/masks/outte68x.h"
#include "Library/Msklib/masks/window_calls.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/codepage.h"

#include <cmath>

namespace msk {
namespace {

int class_offset() {
    switch (vem_mqw.res) {
    case 2:
        return -2;
    case 3:
        return 4;
    case 4:
        return 1;
    default:
        return 0;
    }
}

} // namespace

void outte68x(int y, int x, std::string_view text, int n) {
    if (n <= 0)
        return;
    if (n > 80)
        n = 80;
    const std::string s = Oemans(text, n);
    screen().text(x, y + class_offset(), s);
}

std::string Oemans(std::string_view source, int n) {
    std::string out(source.substr(0, static_cast<std::size_t>(std::max(0, n))));
    if (vem_mqw.oemfont != 'T')
        for (char &c : out)
            c = plat::oem_to_ansi(c);
    return out;
}

void tcolor(int index) {
    screen().set_colour(index & 15);
}

int Fontwa(int k) {
    const int which = (k == 2 || k == 3) ? k : 1;
    const plat::Text<30> &desc = vem_mqw.font(which);
    return screen().select_font(desc.view().substr(0, desc.len_trim()));
}

// Our platform is neither of the old families; callers then behave as on the first one.
int Winver() {
    return 0;
}
int Bitpix() {
    return 8;
}

int dostoqw(int x) {
    return static_cast<int>(std::lround(static_cast<double>(vem_mqw.pixelx) * x / 640.0));
}
int dostoqy(int y) {
    return static_cast<int>(std::lround(static_cast<double>(vem_mqw.pixely) * y / 350.0));
}

} // namespace msk
