// The beam plan. World x runs along the beam, world y across it: 0 on the web axis, positive on the
// side of the first flange projection. Each end of a part has eight ordinates (slots): 1 and 6 the
// axis, 2 and 5 the upper flange edges, 3 and 4 the web faces, 7 and 8 the lower flange edges.
#include "Program/Qel/Qel0123/m33gra.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/Qel0123/beampic.h"
#include "Program/Qel/Qel0123/m32gra.h"
#include "incl/m03.h"
#include "incl/metcom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace qel {

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
constexpr int kOutlinePen = 4;

using Slots = std::array<float, 9>; // 1-based, element 0 unused

// The widths of one end of a part as the plan draws them, in m: web, upper and lower flange. A
// flange width of 0 takes the span's effective width; slabs have no flanges, a T-beam only its own.
struct Widths {
    float b0 = 0, bo = 0, bu = 0;
};

// The order counts: a zero flange width first takes the span's effective width, and only then are
// the flanges cleared that the type does not have. Clearing first would let the effective width
// come back, so a T-beam with a bottom effective width of 2 m would gain a lower flange.
Widths widths(int cs, int span) {
    const int type = m03.type(cs);
    Widths w{m03.b0(cs) / 100, m03.b_top(cs) / 100, m03.b_bot(cs) / 100};
    if (w.bo == 0)
        w.bo = m03.bm_top(span) / 100;
    if (w.bu == 0)
        w.bu = m03.bm_bot(span) / 100;
    if (type == 1 || type == 2)
        w.bo = w.bu = 0;
    if (type == 3)
        w.bu = 0;
    if (type == 4)
        w.bo = 0;
    return w;
}

// Slots not set stay 0, and a slot of 0 at both ends of a part means that there is no such face to
// draw.
Slots slots(int cs, const Widths &w) {
    const int type = m03.type(cs);
    Slots s{};
    s[3] = w.b0 / 2;
    s[4] = -w.b0 / 2;
    if (type == 3 || type == 5) {
        s[2] = w.bo / 2;
        s[5] = -w.bo / 2;
    } else if (type == 6) { // Z section: the flanges stand out on opposite sides
        // With a web of 0.3, an upper flange of 0.8 and a lower one of 0.9 m the outer edges are
        // 0.8 - 0.15 = 0.65 and 0.15 - 0.9 = -0.75.
        s[2] = w.bo - w.b0 / 2;
        s[5] = w.b0 / 2 - w.bu;
    }
    if ((type == 4 || type == 5) && std::fabs(w.bo - w.bu) > 0.01f) {
        s[7] = w.bu / 2;
        s[8] = -w.bu / 2;
    }
    return s;
}

void sheet_point(float x, float y, float &sx, float &sy) {
    msk::Mwtran(x, y, sx, sy);
}

// Width chains at x_p: the web, the lower and the upper flange, each further one 7 units on in the
// direction s.
void width_chains(float xp, float o, float s, int left_type, const Widths &w, float slot4, float slot5,
                  float slot8) {
    const auto &mc = msk::metcom;
    const bool z_section = left_type == 6;
    auto chain = [&](float start, float length) {
        float x, y;
        sheet_point(xp, start, x, y);
        // The length goes in as sheet units, and the factor 1 / scale_y turns the written figure
        // back into metres.
        const std::array<float, 1> seg{length * mc.scale_y};
        msk::Mmasli(seg, 1, x + o, y, kHalfPi, 1 / mc.scale_y, 1, 1, 0);
    };
    chain(slot4, w.b0);
    // o carries on from chain to chain: with o = -3 and s = -1 the chains stand at -3, -10 and
    // -17. A lower flange as wide as the upper one gets no chain, and the upper one then stands at
    // -10.
    if (w.bu != 0 && std::fabs(w.bu - w.bo) > 0.01f) {
        o += 7 * s;
        // In a Z section the lower flange is measured from its outer edge, slot 5, and the upper
        // one from the web face, slot 4.
        chain(z_section ? slot5 : slot8, w.bu);
    }
    if (w.bo != 0) {
        o += 7 * s;
        chain(z_section ? slot4 : slot5, w.bo);
    }
}

} // namespace

void M33gra(const plat::Text<80> &name, int &name_length, float &top_margin, float &bottom_margin) {
    if (all_sections_arbitrary())
        return;
    const auto &mc = msk::metcom;
    const int n = std::clamp(m03.n, 0, kMaxSpans);
    Slots previous{};

    // The first pass only finds the beam length X and the extents e1 and e2 on either side of the
    // axis; starting them at 0.1 m keeps the window from having no height.
    float X = 0, e1 = 0.1f, e2 = 0.1f;
    for (int i = 1; i <= n; ++i) {
        X += m03.length(i);
        for (int cs : {m03.cs_l(i), m03.cs(i), m03.cs_r(i)}) {
            if (cs == 0 || m03.type(cs) == 7)
                continue;
            const int type = m03.type(cs);
            const float b0 = m03.b0(cs) / 100;
            float q1 = m03.proj1(cs) / 100, q2 = m03.proj2(cs) / 100;
            if (type == 1 || type == 2) {
                q1 = q2 = 0;
            } else if (q1 == 0 && q2 == 0) {
                const float bo = m03.b_top(cs) / 100, bu = m03.b_bot(cs) / 100;
                if (type == 6) {
                    q1 = bo - b0 / 2;
                    q2 = bu - b0 / 2;
                } else {
                    q1 = q2 = (std::max(bo, bu) - b0) / 2;
                }
            }
            e1 = std::max(e1, b0 / 2 + q1);
            e2 = std::max(e2, b0 / 2 + q2);
        }
    }
    const float bottom = name_length == 0 ? bottom_margin + 1 : bottom_margin;
    begin_beam_picture(plan_picture(), name.view(), name_length, bottom, top_margin, 0, X, -e2, e1);

    float x0, y0, xb, yb;
    sheet_point(0, 0, x0, y0);
    sheet_point(0, -e2, xb, yb);
    const float D = yb - y0 - 10;
    float running_x = 0, span_start = 0;
    std::vector<float> span_lengths;

    for (int i = 1; i <= n; ++i) {
        const float L = m03.length(i);
        span_lengths.push_back(L * mc.scale_x);
        const auto parts = span_parts(i);
        std::vector<float> points{running_x, 0};
        Slots last_left{}, last_right{};
        float last_x = running_x;
        for (const SpanPart &part : parts) {
            const Widths wl = widths(part.left, i), wr = widths(part.right, i);
            const Slots sl = slots(part.left, wl), sr = slots(part.right, wr);
            const int left_type = m03.type(part.left);
            const float end_x = running_x + part.length;
            if (std::fabs(end_x - running_x) >= 0.001f) {
                auto face = [&](int k, int type) {
                    // One non-zero end is enough, so a flange that ends within a part is drawn
                    // running to the axis.
                    if (sl[k] != 0 || sr[k] != 0)
                        msk::Mwline(kOutlinePen, type, running_x, sl[k], end_x, sr[k]);
                };
                const int lower = wl.bu < wl.bo ? 4 : 1;
                face(7, lower);
                face(8, lower);
                face(2, 1);
                face(5, 1);
                face(3, left_type == 3 || left_type == 5 || left_type == 6 ? 4 : 1);
                face(4, left_type == 3 || left_type == 5 ? 4 : 1);
                points.insert(points.end(), {end_x, 0});
            }
            // previous holds the right end of the part handled last, also across a support, so a
            // change of width is closed here by a stroke. At the start of the beam it is all 0 and
            // the strokes run from the axis.
            for (int k = 1; k <= 8; ++k)
                if (std::fabs(sl[k] - previous[k]) > 0.001f)
                    msk::Mwline(kOutlinePen, 1, running_x, previous[k], running_x, sl[k]);
            running_x = end_x;
            previous = sr;
            last_left = sl;
            last_right = sr;
            last_x = end_x;

            // Width chains: at the left end of the beam, at its right end, or mid-span.
            const bool left_done = m03.haunch_l(i) > 0.01f && m03.cs_l(i) != 0;
            // Where a haunch is present its own part places the chains, and the middle part leaves
            // them out so that they are not drawn twice.
            const bool right_done = m03.haunch_r(i) > 0.01f && m03.cs_r(i) != 0;
            if (i == 1 && (part.part == 1 || part.part == 2)) {
                if (part.part == 1 || !left_done)
                    width_chains(0, -3, -1, left_type, wl, sl[4], sl[5], sl[8]);
            } else if (i == n && (part.part == 2 || part.part == 3)) {
                if (part.part == 3 || !right_done) {
                    const bool z_right = m03.type(part.right) == 6;
                    // The widths are read back from the slots: for a Z section with slots 0.65,
                    // 0.15 and -0.75 they are 0.65 + 0.15 = 0.8 and 0.15 + 0.75 = 0.9 m. For equal
                    // flanges slots 7 and 8 are 0, so the lower width is 0 and its chain is
                    // dropped.
                    const Widths w{sr[3] - sr[4], z_right ? sr[2] + sr[3] : sr[2] - sr[5],
                                   z_right ? sr[3] - sr[5] : sr[7] - sr[8]};
                    width_chains(X, 8, 1, left_type, w, sr[4], sr[5], sr[8]);
                }
            } else if (part.part == 2 && i != 1 && i != n) {
                width_chains(span_start + L / 2, 0, 1, left_type, wl, sl[4], sl[5], sl[8]);
            }
        }
        if (!parts.empty()) {
            const Slots &s = i == n ? last_right : last_left;
            float low = 0, high = 0;
            for (int k = 1; k <= 8; ++k) {
                low = std::min(low, s[k]);
                high = std::max(high, s[k]);
            }
            msk::Mwline(kOutlinePen, i == n ? 1 : 2, last_x, low, last_x, high);
            const int count = static_cast<int>(points.size() / 2);
            // Two points are a single part, whose length the chain of the span lengths already
            // shows.
            if (count > 2) {
                msk::Mwmasl(points, count, 0, D, 0, 1);
                // Strokes of 7 units at both ends of the part chain reach to the chain of the span
                // lengths, which is drawn at D - 7 after the loop.
                for (int k : {0, count - 1}) {
                    float x, y;
                    sheet_point(points[static_cast<std::size_t>(2 * k)], 0, x, y);
                    msk::Mmove(x, y0 + D);
                    msk::Miplot(0, -7);
                }
            }
        }
        // The next span starts from the sum of the span lengths, because a span without parts has
        // not moved running_x.
        span_start += L;
        running_x = span_start;
    }
    msk::Mmasli(span_lengths, n, x0, y0 + D - 7, 0, 1 / mc.scale_x, 1, 1, -7);
    msk::Metend();
}

} // namespace qel
