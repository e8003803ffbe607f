// Dimension lines: extension lines from the two points, the dimension line with a tick at each
// end and the text, horizontal at a height or vertical at an abscissa.
#include "korlib5w/graphics.h"

#include "korlib5w/blocks.h"
#include "korlib5w/texts.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace kor {

namespace {

// The move must come first, as Graplt starts from the current point; both calls record themselves
// when recording is on.
void line(float x1, float y1, float x2, float y2, std::int32_t PEN) {
    Gramov(x1, y1);
    Graplt(x2, y2, PEN);
}

// POSMODE 2 places the text at world x, y, so the two zero pixel offsets have no effect.
void text(float x, float y, std::string_view t, std::int32_t ORIENT, std::int32_t PEN) {
    Gratxt(0, 0, x, y, 2, t, PEN, 1, ORIENT);
}

} // namespace

void Graktx(std::int32_t TYPE, float X1, float Y1, float X2, float Y2, float C, std::string_view TEXT,
            std::int32_t PEN) {
    Graktx(TYPE, X1, Y1, X2, Y2, C, TEXT, PEN, std::nullopt);
}

void Graktx(std::int32_t TYPE, float X1, float Y1, float X2, float Y2, float C, std::string_view TEXT,
            std::int32_t PEN, std::optional<float> TEXT_AT) {
    // For a text of blanks alone find_first_not_of gives npos; the minimum turns that into an
    // empty view instead of an exception.
    const std::string_view t = TEXT.substr(std::min(TEXT.find_first_not_of(' '), TEXT.size()));
    const std::int32_t L = Strlen(t);
    // The tick size: a fortieth of the world width, at most 8 pixels.
    float d = (gracom.wx2 - gracom.wx1) / 40;
    if (Grafnx(d) - Grafnx(0) > 8)
        d = Grafix(8) - Grafix(0);
    const int kind = std::abs(TYPE);

    if (kind != 3 && kind != 4) {
        // Extension lines run past the dimension line by d: upward for kind 2, downward otherwise.
        // With C = 10, d = 1 and Y1 = 4, kind 2 draws from 4 to 11. A point lying on C gets a
        // stroke from C + d to C - d.
        const float end = kind == 2 ? C + d : C - d;
        line(X1, Y1 == C ? C + d : Y1, X1, Y1 == C ? C - d : end, PEN);
        line(X2, Y2 == C ? C + d : Y2, X2, Y2 == C ? C - d : end, PEN);
        line(X1 - d, C, X2 + d, C, PEN);
        for (float x : {X1, X2})
            line(x - d / 2, C - d / 2, x + d / 2, C + d / 2, PEN);
        if (std::abs(X2 - X1) <= d && !TEXT_AT)
            return;
        // Centring takes 0.85 d per character and a whole-number half length: X1 = 0, X2 = 10, L =
        // 5, d = 1 start at 5 - 2 * 0.85 = 3.3.
        float x = TEXT_AT.value_or((X1 + X2) / 2 - static_cast<float>(L / 2) * d * 0.85f);
        std::int32_t orient = 1;
        if (TYPE == -1)
            orient = 4;
        // The shift by 2 d also applies to a start given by TEXT_AT.
        if (TYPE == -2)
            orient = 2, x += 2 * d;
        text(x, C + d, t.substr(0, static_cast<std::size_t>(L)), orient, PEN);
        return;
    }

    // The sign picks the side of C on which the extension lines end; the test on X1 holds for TYPE
    // 3 only, not for -3.
    const float s = kind == 4 || (TYPE == 3 && X1 > C) ? -1.0f : 1.0f;
    line(X1 == C ? C + d : X1, Y1, X1 == C ? C - d : C + s * d, Y1, PEN);
    line(X2 == C ? C + d : X2, Y2, X2 == C ? C - d : C + s * d, Y2, PEN);
    // The line projects by d at both ends only if Y1 is the upper point.
    line(C, Y1 + d, C, Y2 - d, PEN);
    for (float y : {Y1, Y2})
        line(C - d / 2, y - d / 2, C + d / 2, y + d / 2, PEN);
    const float x = kind == 4 ? C - d * static_cast<float>(L) + d / 2 : C + d / 2;
    text(x, TEXT_AT.value_or((Y1 + Y2) / 2 - d / 2), t.substr(0, static_cast<std::size_t>(L)), 1, PEN);
}

} // namespace kor
