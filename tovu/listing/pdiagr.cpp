// Diagrams of values along the wall: the depth axis, the zero line and the line of the values in
// one half of the plot area, and the labels of its telling points (ends, jumps, extremes, zero
// points, kinks) with the depth ticks and value texts.
#include "tovu/listing/pdiagr.h"
#include "tovu/listing/drawing.h"

#include "korlib5w/graphics.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tovu {

namespace {

constexpr float kDeepest = 99.0f; // a point at this depth is not drawn
constexpr float kClose = 0.3f;
constexpr float kTiny = 0.005f;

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
    const float width = std::max(1.0f, 0.2f * static_cast<float>(text.size()));
    return x + width > 10 ? 10 - width : x;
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

void Pdiagb(const DiagramLabels &t, const DiagramScale &d, std::int32_t pen) {
    auto y_of = [&d](float z) { return d.y0 - (z - d.zmin) * d.k; };
    for (int i = 1; i <= t.count; ++i) {
        const int c = t.code(i);
        const float y = y_of(t.depth(i));
        const bool full = c == 1 || c == 3 || c == 6;
        kor::Gramov(1.5f, y);
        kor::Graplt(full ? 1.7f : 1.6f, y, pen);
        if (full)
            kor::Gratxt(0, 0, 0.3f, y - 0.1f, 2, plat::fmt_line("(F5.2)", {t.depth(i)}), pen, 1, 1);
        if (c == 1 || c == 2) {
            kor::Gramov(d.x0, y);
            kor::Grapss(d.s * t.value(i) * d.c + d.x0, y, 1, pen);
        }
    }
    bool printed = false;
    float prev_y = 0, prev_hi = 0, prev_lo = 0, before_lo = 0;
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
        float x_hi = std::max(d.s * hi, 0.0f) * d.c + d.x0 + 0.1f;
        float x_lo = std::min(d.s * lo, 0.0f) * d.c + d.x0 - 0.1f;
        if (printed && std::fabs(yt - prev_y) < kClose) {
            if (std::fabs(prev_hi - x_hi) < 1.4f)
                x_hi += 1.41f;
            const float ref_lo = prev_y == yt ? before_lo : prev_lo;
            if (lo != hi && std::fabs(ref_lo - x_lo) < 1.4f)
                x_lo -= 1.41f;
        }
        const std::string hi_text = value_text(hi);
        kor::Gratxt(0, 0, inside_half(x_hi, hi_text), yt, 2, hi_text, pen, 1, 1);
        if (lo != hi) {
            const std::string lo_text = value_text(lo);
            const float x = x_lo - 0.2f * static_cast<float>(lo_text.size()) + 0.08f;
            kor::Gratxt(0, 0, inside_half(x, lo_text), yt, 2, lo_text, pen, 1, 1);
        }
        before_lo = prev_y == yt ? before_lo : prev_lo;
        printed = true;
        prev_y = yt;
        prev_hi = x_hi;
        prev_lo = x_lo;
        i = j;
    }
}

void Pdiagr(std::int32_t SIDE, std::int32_t KINKS, std::int32_t N, RVec ZIN, RVec VIN, RVec WIN,
            std::int32_t MODE, std::int32_t AXIS, std::int32_t CAPTION, std::int32_t CAPTION_PEN,
            std::int32_t FRAME_PEN, std::int32_t LINE_PEN) {
    DiagramLabels labels;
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

    kor::Gramov(1.7f, -0.5f);
    kor::Graplt(1.5f, -0.5f, FRAME_PEN);
    kor::Graplt(1.5f, -9, FRAME_PEN);
    kor::Graplt(1.7f, -9, FRAME_PEN);
    Pdiags(0, 0, 4, zmin, labels);
    Pdiags(0, 0, 4, zmax, labels);
    kor::Gratxi(0, 0, 0.6f, -9.5f, 2, AXIS, FRAME_PEN, 1, 1);
    kor::Gramov(d.x0, -0.5f);
    kor::Graplt(d.x0, -9, FRAME_PEN);
    kor::Gratxi(0, 0, 2.5f, -9.5f, 2, CAPTION, CAPTION_PEN, 1, 1);

    DiagramLine v = V;
    for (int pass = 0; pass < (two ? 2 : 1); ++pass) {
        if (pass == 1)
            v = W;
        float slope = n >= 2 && v(2) - v(1) < 0 ? -1.0f : 1.0f;
        bool armed = false;
        for (int j = 1; j <= n; ++j) {
            if (Z(j) == kDeepest)
                continue;
            if (j > 1 && Z(j - 1) != kDeepest) {
                kor::Gramov(x_of(v(j - 1)), y_of(Z(j - 1)));
                kor::Graplt(x_of(v(j)), y_of(Z(j)), LINE_PEN);
            }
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
    Pdiagb(labels, d, FRAME_PEN);
}

} // namespace tovu
