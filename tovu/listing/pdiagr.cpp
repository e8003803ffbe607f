// Diagrams of values along the wall: the depth axis, the zero line and the line of the values in
// one half of the plot area, and the labels of its telling points (ends, jumps, extremes, zero
// points, kinks) with the depth ticks and value texts.
#include "tovu/listing/pdiagr.h"
#include "tovu/listing/drawing.h"

#include "korlib5w/graphics.h"
#include "korlib5w/texts.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace tovu {

namespace {

constexpr float kDeepest = 99.0f; // a point at this depth is not drawn
constexpr float kClose = 0.3f;
constexpr float kTiny = 0.005f;
// A character of a diagram's texts is 0.2 wide; the values' texts stand between the depth ticks
// and the end of the half, in steps of a character.
constexpr float kCharWidth = 0.2f, kTextsStart = 1.8f, kHalfEnd = 10.0f, kStep = 0.2f;

// Is DEPTH closer than 0.3 to a label of code 1, 3 or 6?
bool Pdiagz(const DiagramLabels &t, float depth) {
    for (int i = 1; i <= t.count; ++i) {
        const int c = t.code(i);
        if ((c == 1 || c == 3 || c == 6) && std::fabs(t.depth(i) - depth) < kClose)
            return true;
    }
    return false;
}

// "(F9.2,A1)" of V with its leading blanks removed.
std::string value_text(float v) {
    const std::string s = plat::fmt_line("(F9.2)", {v});
    return s.substr(s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
}

// The start of TEXT at X, moved left so that the text (0.2 a character, at least one unit) ends
// inside its half of the plot, 10 units wide.
float inside_half(float x, const std::string &text) {
    const float width = std::max(1.0f, kCharWidth * static_cast<float>(text.size()));
    return x + width > kHalfEnd ? kHalfEnd - width : x;
}

bool overlap(const DiagramBox &a, const DiagramBox &b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Whether the segment from (s.x1, s.y1) to (s.x2, s.y2) has a piece inside B.
bool crosses(const DiagramBox &s, const DiagramBox &b) {
    kor::Segment c{s.x1, s.y1, s.x2, s.y2};
    return kor::clip_segment(c, b.x1, b.x2, b.y1, b.y2) && (c.x1 != c.x2 || c.y1 != c.y2);
}

// Whether B is clear of the texts and lines of ROOM; with OWN_LEADER the leader at height OWN, the
// text's own, may run under it.
bool clear(const DiagramBox &b, float own, bool own_leader, const DiagramRoom &room) {
    return std::none_of(room.texts.begin(), room.texts.end(),
                        [&](const DiagramText &t) { return overlap(b, t.box); }) &&
           std::none_of(room.lines.begin(), room.lines.end(),
                        [&](const DiagramBox &l) { return crosses(l, b); }) &&
           std::none_of(room.leaders.begin(), room.leaders.end(),
                        [&](const DiagramBox &l) { return !(own_leader && l.y1 == own) && crosses(l, b); });
}

// The values' part of a half for TEXT: right of the depth ticks, up to the half's end.
float within_values(float x, const std::string &text) {
    return std::clamp(x, kTextsStart,
                      std::max(kTextsStart, kHalfEnd - kCharWidth * static_cast<float>(text.size())));
}

// A clear place for TEXT asked for at (X, Y): along its depth from X in steps along DIRECTION,
// clear of everything, then over its own leader only, then the same against DIRECTION; then all
// that a text's height above and below. None when there is no such place.
std::optional<std::pair<float, float>> clear_place(float x, float y, float own, const std::string &text,
                                                   float direction, const DiagramRoom &room) {
    const float height = text_box(x, y, text).y2 - text_box(x, y, text).y1;
    for (float dy : {0.0f, height, -height})
        for (float way : {direction, -direction})
            for (bool own_leader : {false, true})
                for (float at = x; at == within_values(at, text); at += way * kStep)
                    if (clear(text_box(at, y + dy, text), own, own_leader, room))
                        return std::pair{at, y + dy};
    return std::nullopt;
}

// Draws TEXT at Y from X, or at the nearest clear place (DIRECTION 0: where asked), once: the same
// text at the same height is not drawn again. The text labels the depth at height OWN.
void place_text(const std::string &text, float x, float y, float own, float direction, std::int32_t pen,
                DiagramRoom &room) {
    const DiagramBox wanted = text_box(x, y, text);
    const float height = wanted.y2 - wanted.y1;
    for (const DiagramText &t : room.texts)
        if (t.text == text && std::fabs(t.box.y1 - wanted.y1) < height)
            return;
    auto [at, at_y] = std::pair{x, y};
    if (direction != 0) {
        const float from = within_values(x, text);
        std::tie(at, at_y) = clear_place(from, y, own, text, direction, room).value_or(std::pair{from, y});
    }
    kor::Gratxt(0, 0, at, at_y, 2, text, pen, 1, 1);
    room.texts.push_back({text_box(at, at_y, text), text});
}

} // namespace

void Pdiaga(DiagramLabels &t, float value, float depth, int code) {
    if (t.count >= kMaxLabels)
        return;
    ++t.count;
    t.value(t.count) = value;
    t.depth(t.count) = depth;
    t.code(t.count) = static_cast<std::int16_t>(code);
    // deepest first; ties keep their order
    for (int i = t.count; i > 1 && t.depth(i) > t.depth(i - 1); --i) {
        std::swap(t.value(i), t.value(i - 1));
        std::swap(t.depth(i), t.depth(i - 1));
        std::swap(t.code(i), t.code(i - 1));
    }
}

void Pdiags(float value, float second, int kind, float depth, DiagramLabels &t) {
    const bool close = Pdiagz(t, depth);
    switch (kind) {
    case 2:
        Pdiaga(t, std::max(value, second), depth, close ? 4 : 3);
        Pdiaga(t, std::min(value, second), depth, 5);
        break;
    case 4:
        Pdiaga(t, value, depth, close ? 7 : 6);
        break;
    default:
        Pdiaga(t, value, depth, close ? 2 : 1);
        break;
    }
}

DiagramBox text_box(float x, float y, std::string_view text) {
    return {x, y - 0.05f, x + kCharWidth * static_cast<float>(text.size()), y + 0.3f};
}

void Pdiagb(const DiagramLabels &t, const DiagramScale &d, std::int32_t pen) {
    DiagramRoom room;
    Pdiagb(t, d, pen, room);
}

void Pdiagb(const DiagramLabels &t, const DiagramScale &d, std::int32_t pen, DiagramRoom &room) {
    auto y_of = [&d](float z) { return d.y0 - (z - d.zmin) * d.k; };
    // ticks and leaders first: the texts keep clear of them
    for (int i = 1; i <= t.count; ++i) {
        const int c = t.code(i);
        const float y = y_of(t.depth(i));
        const bool full = c == 1 || c == 3 || c == 6;
        kor::Gramov(1.5f, y);
        kor::Graplt(full ? 1.7f : 1.6f, y, pen);
        if (c == 1 || c == 2) {
            const float x = d.s * t.value(i) * d.c + d.x0;
            kor::Gramov(d.x0, y);
            kor::Grapss(x, y, 1, pen);
            room.leaders.push_back({d.x0, y, x, y});
        }
    }
    for (int i = 1; i <= t.count; ++i) {
        const int c = t.code(i);
        if (c == 1 || c == 3 || c == 6)
            place_text(plat::fmt_line("(F5.2)", {t.depth(i)}), 0.3f, y_of(t.depth(i)) - 0.1f,
                       y_of(t.depth(i)), 0, pen, room);
    }
    for (int i = 1; i <= t.count;) {
        const int c = t.code(i);
        if (c > 5 || std::fabs(t.value(i)) < kTiny) {
            ++i;
            continue;
        }
        float lo = t.value(i), hi = t.value(i);
        int j = i + 1;
        for (; j <= t.count && t.depth(j) == t.depth(i) && t.code(j) <= 5 && std::fabs(t.value(j)) >= kTiny;
             ++j) {
            lo = std::min(lo, t.value(j));
            hi = std::max(hi, t.value(j));
        }
        const float yt = y_of(t.depth(i)) - 0.1f;
        const std::string hi_text = value_text(hi);
        const float x_hi = std::max(d.s * hi, 0.0f) * d.c + d.x0 + 0.1f;
        place_text(hi_text, inside_half(x_hi, hi_text), yt, y_of(t.depth(i)), 1, pen, room);
        if (lo != hi) {
            const std::string lo_text = value_text(lo);
            const float x_lo = std::min(d.s * lo, 0.0f) * d.c + d.x0 - 0.1f;
            const float x = x_lo - kCharWidth * static_cast<float>(lo_text.size()) + 0.08f;
            place_text(lo_text, inside_half(x, lo_text), yt, y_of(t.depth(i)), -1, pen, room);
        }
        i = j;
    }
}

void Pdiagr(std::int32_t SIDE, std::int32_t KINKS, std::int32_t N, RVec ZIN, RVec VIN, RVec WIN,
            std::int32_t MODE, std::int32_t AXIS, std::int32_t CAPTION, std::int32_t CAPTION_PEN,
            std::int32_t FRAME_PEN, std::int32_t LINE_PEN, std::string_view NOTE) {
    DiagramLabels labels;
    DiagramRoom room;
    DiagramScale d;
    d.s = MODE < 0 ? -1.0f : 1.0f;
    const bool two = std::abs(MODE) > 1;
    const int n = static_cast<int>(std::min({static_cast<long long>(std::clamp<std::int32_t>(
                                                 N, 0, static_cast<std::int32_t>(DiagramLine::size()))),
                                             ZIN.size(), VIN.size(), WIN.size()}));
    // the points as the caller gives them, in the diagram's own arrays
    DiagramLine Z{}, V{}, W{};
    for (int j = 1; j <= n; ++j) {
        Z(j) = ZIN(j);
        V(j) = VIN(j);
        W(j) = two ? WIN(j) : VIN(j);
    }
    float vmin = 3.3e38f, vmax = -3.3e38f, zmin = 3.3e38f, zmax = -3.3e38f;
    for (int j = 1; j <= n; ++j) {
        if (Z(j) == kDeepest)
            continue;
        for (float v : {V(j), two ? W(j) : V(j)}) {
            vmin = std::min(vmin, d.s * v);
            vmax = std::max(vmax, d.s * v);
        }
        zmin = std::min(zmin, Z(j));
        zmax = std::max(zmax, Z(j));
    }
    // No value range, or all points at one depth: nothing to scale, nothing drawn.
    if (vmin >= vmax || zmin >= zmax)
        return;
    if (SIDE == 1)
        kor::Grascl(0, 20, -10, 0);
    else if (SIDE == 2)
        kor::Grascl(-10, 10, -10, 0);
    if (vmax > 0 && vmin >= 0)
        vmin = 0;
    if (vmin < 0 && vmax < 0)
        vmax = 0;
    d.c = 5 / (vmax - vmin);
    d.x0 = 3 + std::fabs(vmin) * d.c;
    d.k = 8.5f / (zmax - zmin);
    d.y0 = -0.5f;
    d.zmin = zmin;
    auto x_of = [&d](float v) { return d.s * v * d.c + d.x0; };
    auto y_of = [&d](float z) { return d.y0 - (z - d.zmin) * d.k; };

    auto line = [&room](float x1, float y1, float x2, float y2, std::int32_t pen) {
        kor::Gramov(x1, y1);
        kor::Graplt(x2, y2, pen);
        room.lines.push_back({x1, y1, x2, y2});
    };
    // the depth axis as one stroke with a tick at each end
    const DiagramBox depth_axis[3] = {
        {1.7f, -0.5f, 1.5f, -0.5f}, {1.5f, -0.5f, 1.5f, -9}, {1.5f, -9, 1.7f, -9}};
    kor::Gramov(depth_axis[0].x1, depth_axis[0].y1);
    for (const DiagramBox &a : depth_axis) {
        kor::Graplt(a.x2, a.y2, FRAME_PEN);
        room.lines.push_back(a);
    }
    Pdiags(0, 0, 4, zmin, labels);
    Pdiags(0, 0, 4, zmax, labels);
    const std::string axis = kor::holtxt_string(AXIS);
    kor::Gratxt(0, 0, 0.6f, -9.5f, 2, axis, FRAME_PEN, 1, 1);
    room.texts.push_back({text_box(0.6f, -9.5f, axis), axis});
    line(d.x0, -0.5f, d.x0, -9, FRAME_PEN);
    const std::string caption = kor::holtxt_string(CAPTION) + std::string(NOTE);
    kor::Gratxt(0, 0, 2.5f, -9.5f, 2, caption, CAPTION_PEN, 1, 1);
    room.texts.push_back({text_box(2.5f, -9.5f, caption), caption});

    DiagramLine v = V;
    for (int pass = 0; pass < (two ? 2 : 1); ++pass) {
        if (pass == 1)
            v = W;
        float slope = n >= 2 && v(2) - v(1) < 0 ? -1.0f : 1.0f;
        bool armed = false;
        for (int j = 1; j <= n; ++j) {
            if (Z(j) == kDeepest)
                continue;
            if (j > 1 && Z(j - 1) != kDeepest)
                line(x_of(v(j - 1)), y_of(Z(j - 1)), x_of(v(j)), y_of(Z(j)), LINE_PEN);
            const bool end = j == 1 || j == n || Z(j + 1) == kDeepest;
            if (end) {
                float value = v(j);
                if (j == 1 && n >= 2 && Z(1) == Z(2) && v(1) == 0)
                    value = v(2);
                else if (j > 1 && Z(j - 1) == Z(j) && v(j) == 0)
                    value = v(j - 1);
                if (std::fabs(value) > kTiny)
                    Pdiags(value, value, 1, Z(j), labels);
                continue;
            }
            if (Z(j - 1) == Z(j) && std::fabs(v(j) - v(j - 1)) > kTiny) {
                Pdiags(std::max(v(j), v(j - 1)), std::min(v(j), v(j - 1)), 2, Z(j), labels);
                if (two)
                    continue;
            }
            if (!two) {
                if (v(j) != 0)
                    armed = true;
                else if (armed) {
                    Pdiags(0, 0, 4, Z(j), labels);
                    armed = false;
                }
            }
            if (j > 2 && Z(j - 1) != Z(j)) {
                const float sign = v(j) - v(j - 1) < 0 ? -1.0f : 1.0f;
                if (sign != slope)
                    Pdiags(v(j - 1), v(j - 1), 3, Z(j - 1), labels);
                slope = sign;
            }
            if (KINKS == 1) {
                const int i1 = Z(j - 1) == Z(j) && j - 1 > 1 ? j - 2 : j - 1;
                const int i2 = Z(j + 1) == Z(j) && j + 1 < n ? j + 2 : j + 1;
                if (Z(i1) != Z(j) && Z(j) != Z(i2)) {
                    const float a1 = std::atan((v(j) - v(i1)) / (Z(j) - Z(i1)));
                    const float a2 = std::atan((v(i2) - v(j)) / (Z(i2) - Z(j)));
                    if (std::fabs(a1 - a2) > 3.1415925f / 180)
                        Pdiags(v(j), v(j), 5, Z(j), labels);
                }
            }
        }
    }
    Pdiagb(labels, d, FRAME_PEN, room);
}

} // namespace tovu
