// The scale bar of a drawing: recorded as one record and built only when drawn, so that its length
// fits the plot window the picture gets. The bar shows 1, 2 or 5 times a power of ten of the
// scale's unit and is labelled with that value and the unit text.
#include "korlib5w/graphics.h"

#include "korlib5w/blocks.h"
#include "korlib5w/texts.h"

#include "platform/runtime/format.h"

#include <cmath>
#include <string>

namespace kor {

namespace {

// Halving and fifthing or doubling and fivefolding stops long before this; a bar too short to
// measure in pixels (length 0) would otherwise grow for ever.
constexpr int kMostSteps = 64;

std::int32_t bar_pixels(float w) {
    return Grafnx(w) - Grafnx(0);
}

// The label value with one to three decimals, or in exponent form below 0.01, without the
// blanks in front.
std::string bar_value(float v) {
    const char *format = v >= 1 ? "(F10.1)" : v >= 0.1f ? "(F10.2)" : v >= 0.01f ? "(F10.3)" : "(E10.2)";
    const std::string text = plat::fmt_line(format, {v});
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

} // namespace

std::string scale_bar_label(float v, std::int32_t UNIT) {
    return bar_value(v) + " " + holtxt_string(UNIT);
}

void Grablk(std::int32_t IX, std::int32_t IY, float SCALE, float LEN, std::int32_t UNIT, std::int32_t TITLE,
            std::int32_t PEN) {
    if (recording()) {
        write_record(plat::fmt_line("('$MBALK',2I5,2F12.5,3I5)", {IX, IY, SCALE, LEN, UNIT, TITLE, PEN}));
        return;
    }
    // log10 has no value for a scale of 0 or below: such a bar is left out.
    if (!(SCALE > 0))
        return;
    // The bar's world length w for the scale's leading digit, then rounded to 1, 2 or 5 of a power
    // of ten so that it takes about a fifth of the plot window.
    const int k = static_cast<int>(std::log10(SCALE));
    const float power = std::pow(10.0f, static_cast<float>(k));
    float w = LEN / (SCALE / power), f = 1;
    const float t = static_cast<float>(gracom.pw) / 5;
    for (int n = 0; n < kMostSteps && t < static_cast<float>(bar_pixels(w)); ++n) {
        w /= 2, f /= 2;
        if (t >= static_cast<float>(bar_pixels(w)))
            break;
        w /= 5, f /= 5;
    }
    for (int n = 0; n < kMostSteps; ++n) {
        bool grown = false;
        if (t >= 5.0f * static_cast<float>(bar_pixels(w)))
            w *= 5, f *= 5, grown = true;
        if (t >= 2.0f * static_cast<float>(bar_pixels(w)))
            w *= 2, f *= 2, grown = true;
        if (!grown)
            break;
    }

    const std::int32_t px = Grapix(IX);
    const std::int32_t py = IY < 0 ? gracom.ph + Grapiy(IY) - Grapiy(20) : Grapiy(IY);
    const float x0 = Grafix(Grapix(5) + px);
    const float y0 = Grafiy(gracom.ph + gracom.py0 - py);
    Gramov(x0, y0 + w / 20);
    Graplt(x0, y0, PEN);
    Graplt(x0 + w, y0, PEN);
    Graplt(x0 + w, y0 + w / 20, PEN);

    const std::int32_t label_y = gracom.ph - py - Grapiy(8);
    Gratxt(px + Grapix(5), label_y, 0, 0, 1, scale_bar_label(power * f, UNIT), PEN, 1, 1);
    Gratxi(px, label_y - Grapiy(12), 0, 0, 1, TITLE, PEN, 1, 1);
}

} // namespace kor
