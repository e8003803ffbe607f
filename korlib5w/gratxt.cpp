// Texts of a drawing, given as characters or by program-text number, at a pixel offset in the plot
// window or at a world point. A recorded text holds at most 72 characters.
#include "korlib5w/graphics.h"

#include "korlib5w/blocks.h"
#include "korlib5w/texts.h"

#include "platform/runtime/format.h"

#include <algorithm>
#include <string>

namespace kor {

namespace {

constexpr int kRecordedText = 72;

// Text angle of an orientation code, in radians.
float text_angle(std::int32_t ORIENT) {
    const float pi = 3.1415925f;
    switch (ORIENT) {
    case 2:
        return pi / 2;
    case 3:
        return pi;
    case 4:
        return 3 * pi / 2;
    default:
        return 0;
    }
}

void draw_text(std::int32_t IPX, std::int32_t IPY, float X, float Y, std::int32_t POSMODE,
               std::string_view text, std::int32_t ORIENT) {
    float x = X, y = Y;
    if (POSMODE != 2) {
        x = Grafix(gracom.px0 + IPX);
        y = Grafiy(gracom.py0 + IPY);
    }
    draw_device_text(Grafbx(x), Grafby(y), text_angle(ORIENT), text);
}

// The position items of a text record: pixel offsets for POSMODE 1, else the world point.
struct Position {
    float x, y;
    std::int32_t ipx, ipy;
};
Position recorded_position(std::int32_t IPX, std::int32_t IPY, float X, float Y, std::int32_t POSMODE) {
    if (POSMODE == 1)
        return {0, 0, IPX, IPY};
    return {X, Y, 0, 0};
}

} // namespace

void Gratxt(std::int32_t IPX, std::int32_t IPY, float X, float Y, std::int32_t POSMODE, std::string_view TEXT,
            std::int32_t COLOUR, std::int32_t SPARE, std::int32_t ORIENT) {
    const std::string_view text = TEXT.substr(0, static_cast<std::size_t>(Strlen(TEXT)));
    if (!recording()) {
        draw_text(IPX, IPY, X, Y, POSMODE, text, ORIENT);
        return;
    }
    const std::int32_t L = std::min<std::int32_t>(static_cast<std::int32_t>(text.size()), kRecordedText);
    const Position p = recorded_position(IPX, IPY, X, Y, POSMODE);
    write_record(
        plat::fmt_line("('$TEXT ',2F10.3,7I6)", {p.x, p.y, p.ipx, p.ipy, POSMODE, COLOUR, SPARE, ORIENT, L}));
    write_record(std::string(text.substr(0, static_cast<std::size_t>(L))));
}

void Gratxi(std::int32_t IPX, std::int32_t IPY, float X, float Y, std::int32_t POSMODE, std::int32_t N,
            std::int32_t COLOUR, std::int32_t SPARE, std::int32_t ORIENT) {
    if (!recording()) {
        draw_text(IPX, IPY, X, Y, POSMODE, holtxt_string(N), ORIENT);
        return;
    }
    const Position p = recorded_position(IPX, IPY, X, Y, POSMODE);
    write_record(
        plat::fmt_line("('$TEXTI',2F10.3,7I6)", {p.x, p.y, p.ipx, p.ipy, POSMODE, N, COLOUR, SPARE, ORIENT}));
}

} // namespace kor
