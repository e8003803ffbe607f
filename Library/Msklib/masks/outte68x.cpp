// Small platform wrappers through which the whole mask library draws text, sets colours and selects
// fonts, plus the conversion of 640 x 350 coordinates into window pixels.
#include "Library/Msklib/masks/outte68x.h"
#include "Library/Msklib/masks/window_calls.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/codepage.h"

#include <algorithm>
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

// The text font of the screen class: labels stand 3 rows plus the class offset below the cell's top,
// and the edge lines of buttons and sunken fields take the cell's first 2 and last 3 rows. The font,
// with blank rows above it where the offset lifts the text, keeps every letter's ink between them.
void fit_label_font(plat::Surface &s) {
    const int top = 3 + class_offset();
    const int leading = std::max(0, 2 - top);
    s.set_text_face(plat::largest_font_within(s.advance(), s.cell_height() - 3 - top - leading), leading);
}

} // namespace

void outte68x(int y, int x, std::string_view text, int n) {
    if (n <= 0)
        return;
    if (n > 80)
        n = 80;
    const std::string s = Oemans(text, n);
    fit_label_font(screen());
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
