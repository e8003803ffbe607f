// The beam elevation. World x runs along the beam from its left end, world y from the top edge of
// the beam downwards (negative); the heights are exaggerated by the factor the heading prints.
// Cross-section values are stored in cm and drawn in m.
#include "Program/Qel/Qel0123/m32gra.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/Qel0123/beampic.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m06.h"
#include "incl/metcom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace qel {

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
constexpr int kOutlinePen = 4;

// The four levels of a cross-section: top, underside of the upper flange, top of the lower flange,
// bottom. A T-beam with its flange at the bottom (type 4) hangs from the lowest bottom of the beam.
std::array<float, 4> levels(int cs, float h_max) {
    const int type = m03.type(cs);
    const float d = m03.d(cs) / 100;
    float t_top = m03.t_top(cs) / 100;
    float t_bot = m03.t_bot(cs) / 100;
    if (type == 1 || type == 2 || type == 3)
        t_bot = 0;
    if (type == 1 || type == 2 || type == 4)
        t_top = 0;
    std::array<float, 4> z{0, -t_top, -d + t_bot, -d};
    if (type == 4)
        for (float &v : z)
            v += d - h_max;
    return z;
}

// The edge a neighbouring part joins: the bottom, or the top for a T-beam hanging from the bottom.
float joining_edge(int cs, const std::array<float, 4> &z) {
    return m03.type(cs) == 4 ? z[0] : z[3];
}

float sheet_x(float x, float y) {
    float sx, sy;
    msk::Mwtran(x, y, sx, sy);
    return sx;
}
float sheet_y(float x, float y) {
    float sx, sy;
    msk::Mwtran(x, y, sx, sy);
    return sy;
}

// The opening's rectangle and its two chains: along the beam 3 units above the top edge, and its
// height and depth below the top 7 units to its right.
void draw_opening(int j, bool second, float span_start, float span_length) {
    const auto &mc = msk::metcom;
    const float w1 = m06.ov1(j) / 100, w2 = m06.ov2(j) / 100, w3 = m06.ov3(j) / 100, w4 = m06.ov4(j) / 100;
    const float x1 = second ? span_start + span_length - w1 - w2 : span_start + w1;
    const float x2 = x1 + w2;
    const float yu = -(w3 + w4);
    const float yo = yu + w3;
    msk::Mwline(kOutlinePen, 1, x1, yu, x2, yu);
    msk::Mwline(kOutlinePen, 1, x2, yu, x2, yo);
    msk::Mwline(kOutlinePen, 1, x2, yo, x1, yo);
    msk::Mwline(kOutlinePen, 1, x1, yo, x1, yu);

    std::array<float, 2> along{};
    float from = span_start;
    if (!second) {
        along = {(x1 - span_start) * mc.scale_x, (x2 - x1) * mc.scale_x};
    } else {
        along = {(x2 - x1) * mc.scale_x, (span_start + span_length - x2) * mc.scale_x};
        from = x1;
    }
    msk::Mmasli(along, 2, sheet_x(from, 0), sheet_y(from, 0) + 3, 0, 1 / mc.scale_x, 1, 0, 0);

    const std::array<float, 2> down{(yo - yu) * mc.scale_y, -yo * mc.scale_y};
    msk::Mmasli(down, 2, sheet_x(x2, yu) + 7, sheet_y(x2, yu), kHalfPi, 1 / mc.scale_y, 1, 0, 0);
}

// The height chain of a span: from the lowest level up through every distinct level.
std::vector<float> height_chain(std::vector<float> level_list, float &lowest) {
    std::sort(level_list.begin(), level_list.end(), std::greater<float>());
    lowest = 0;
    for (float v : level_list)
        lowest = std::min(lowest, v);
    std::vector<float> segments;
    for (std::size_t k = level_list.size(); k-- > 1;)
        if (std::fabs(level_list[k] - level_list[k - 1]) > 0.001f)
            segments.push_back(std::fabs(level_list[k] - level_list[k - 1]) * msk::metcom.scale_y);
    return segments;
}

} // namespace

std::vector<SpanPart> span_parts(int i) {
    if (m03.type(m03.cs(i)) == 7)
        return {};
    const float hl = m03.haunch_l(i), hr = m03.haunch_r(i);
    std::vector<SpanPart> parts;
    if (hl >= 0.01f && m03.cs_l(i) != 0)
        parts.push_back({1, m03.cs_l(i), m03.hkind_l(i) == 0 ? m03.cs(i) : m03.cs_l(i), hl});
    parts.push_back({2, m03.cs(i), m03.cs(i), m03.length(i) - hl - hr});
    if (hr >= 0.01f && m03.cs_r(i) != 0)
        parts.push_back({3, m03.hkind_r(i) == 0 ? m03.cs(i) : m03.cs_r(i), m03.cs_r(i), hr});
    return parts;
}

void M32gra(const plat::Text<80> &name, int &name_length, float &top_margin, float &bottom_margin) {
    if (all_sections_arbitrary())
        return;
    const auto &mc = msk::metcom;
    const int n = std::clamp(m03.n, 0, kMaxSpans);

    float X = 0, h_max = 0;
    for (int i = 1; i <= n; ++i) {
        X += m03.length(i);
        for (int cs : {m03.cs_l(i), m03.cs(i), m03.cs_r(i)})
            if (cs != 0)
                h_max = std::max(h_max, m03.d(cs) / 100);
    }
    begin_beam_picture(elevation_picture(), name.view(), name_length, bottom_margin, top_margin, 0, X, -h_max,
                       0);

    const float x0 = sheet_x(0, 0), y0 = sheet_y(0, 0);
    const float D = sheet_y(0, -h_max) - y0 - 10;
    float edge = m03.type(1) == 4 ? -h_max : 0;
    float running_x = 0, span_start = 0;
    int previous_constant = 0;
    std::vector<float> span_lengths;
    // The right end of the last drawn part: where the beam's end line goes.
    float last_x = 0;
    std::array<float, 4> last_levels{};

    for (int i = 1; i <= n; ++i) {
        const float L = m03.length(i);
        const auto parts = span_parts(i);
        span_lengths.push_back(L * mc.scale_x);
        if (!parts.empty() && m02.openings == 1 && m06.ov1(i) + m06.ov1(i + 10) > 0) {
            if (m06.ov1(i) > 0)
                draw_opening(i, false, span_start, L);
            if (m06.ov1(i + 10) > 0)
                draw_opening(i + 10, true, span_start, L);
        }
        std::vector<float> points{running_x, 0};
        std::vector<float> level_list;
        for (const SpanPart &part : parts) {
            const auto zl = levels(part.left, h_max);
            const auto zr = levels(part.right, h_max);
            level_list.insert(level_list.end(), zl.begin(), zl.end());
            level_list.insert(level_list.end(), zr.begin(), zr.end());
            const float start_edge = m03.type(part.right) == 4 ? zl[0] : zl[3];
            if (std::fabs(start_edge - edge) > 0.001f)
                msk::Mwline(kOutlinePen, 1, running_x, start_edge, running_x, edge);
            const float end_x = running_x + part.length;
            if (std::fabs(end_x - running_x) >= 0.001f) {
                for (int k = 0; k < 4; ++k) {
                    const int type = k == 1 && m03.type(part.left) == 6 ? 4 : 1;
                    msk::Mwline(kOutlinePen, type, running_x, zl[k], end_x, zr[k]);
                }
                points.insert(points.end(), {end_x, 0});
            }
            running_x = end_x;
            edge = joining_edge(part.right, zr);
            last_x = end_x;
            last_levels = zr;
        }
        if (!parts.empty()) {
            float lowest = 0;
            const auto chain = height_chain(level_list, lowest);
            const int closing = m03.hkind_r(i) == 1 ? m03.cs_r(i) : m03.cs(i);
            float xp = span_start + L / 2, dx = 0, offset = 0;
            bool drawn = true;
            if (i == 1) {
                xp = 0, dx = -5, offset = 7;
            } else if (i == n) {
                xp = X, dx = 8, offset = -7;
            } else {
                drawn = !(m03.kind(i) == 0 && closing == previous_constant);
            }
            if (drawn)
                msk::Mmasli(chain, static_cast<int>(chain.size()), sheet_x(xp, lowest) + dx,
                            sheet_y(xp, lowest), kHalfPi, 1 / mc.scale_y, 1, 1, offset);

            msk::Mwline(kOutlinePen, 2, last_x, last_levels[0], last_x, last_levels[3]);
            const int count = static_cast<int>(points.size() / 2);
            if (count > 2) {
                msk::Mwmasl(points, count, 0, D, 0, 1);
                for (int k : {0, count - 1}) {
                    msk::Mmove(sheet_x(points[static_cast<std::size_t>(2 * k)], 0), y0 + D);
                    msk::Miplot(0, -7);
                }
            }
            previous_constant = m03.kind(i) == 0 ? closing : 0;
        }
        span_start += L;
        running_x = span_start;
    }
    msk::Mwline(kOutlinePen, 1, last_x, last_levels[0], last_x, last_levels[3]);
    msk::Mmasli(span_lengths, n, x0, y0 + D - 7, 0, 1 / mc.scale_x, 1, 1, -7);
    msk::Metend();
}

} // namespace qel
