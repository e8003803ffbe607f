// The load picture. Each load gets a band of height h; the first load of the call lies in the highest
// band, the lowest band shares the beam line with the support letters and the span chain.
#include "Program/Qel/Qel0123/m05gra.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Program/Qel/Qel0123/m04gra.h"
#include "incl/commal.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/metcom.h"
#include "platform/runtime/format.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace qel {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Beam geometry shared by the drawing helpers: X, points and px are in world metres, xs gives
// sheet positions, and sx turns a distance in metres into sheet units. y0 is the sheet height of
// world 0, h the height of one load band. Support numbers start at 1.
struct Frame {
    std::array<float, 2 * 11> points{};
    int ns = 0;
    float X = 0, sx = 1, y0 = 0, h = 0;
    float px(int i) const { return points[static_cast<std::size_t>((i - 1) * 2)]; }
    float xs(float world_x) const {
        float x = 0, y = 0;
        msk::Mwtran(world_x, 0.0f, x, y);
        return x;
    }
};

void text_at(float x, float y, std::string_view text) {
    msk::Mmove(x, y);
    msk::Mcplot(text, static_cast<int>(text.size()), 0.0f, "", 0);
}

// A value label "(f7.2)" that starts at its first digit; a value taken over from another position
// (cell L, k, component of the binding table) shows its binding tag instead.
void value_at(float x, float y, float value, int L = 0, int k = 0, int component = 0) {
    plat::Text<10> t(plat::fmt_line("(F7.2)", {value}));
    if (msk::Lwnumm(L, k, component) != 0) {
        std::string tagged(t.view());
        msk::Lwkenn(tagged, 7, L, k, component);
        t = tagged;
    }
    int count = 0;
    Wstrwr(t, count);
    msk::Mcsize(0.8f, 0.8f, 0.0f);
    text_at(x, y, t.view().substr(0, static_cast<std::size_t>(count)));
}

// The beam line at height y with a tick of 5 units at every support that is not a cantilever end.
void beam_line(const Frame &f, float y) {
    msk::Mstift(4);
    msk::Mltype(1);
    // Drawn from right to left so that the pen ends at the left end, where the relative moves to
    // the ticks begin.
    msk::Mmove(f.xs(f.X), y);
    msk::Mplot(f.xs(0.0f), y);
    msk::Mimove(0.0f, -2.5f);
    int first = 1, last = f.ns;
    if (m04.type(1) == 2)
        ++first;
    if (f.ns > 1 && m04.type(f.ns) == 2)
        --last;
    if (first > 1)
        msk::Mimove((f.px(first) - f.px(1)) * f.sx, 0.0f);
    // After an upward tick the pen is at the top, so the next tick must run downwards to cover the
    // same 2.5 units on both sides of the line.
    float dir = 5.0f;
    for (int t = first; t <= last; ++t) {
        msk::Miplot(0.0f, dir);
        dir = -dir;
        if (t < last)
            msk::Mimove((f.px(t + 1) - f.px(t)) * f.sx, 0.0f);
    }
}

// Line load or temperature: the ordinates of the rows, joined, with their labels.
void draw_line_load(const Frame &f, int L, int m, float xL, float yb, float fac, int pass,
                    const std::array<float, 6> &w, int &end) {
    const float h = f.h;
    float x = xL;
    // end = 1 means that the load runs on to the beam's end. A single row leaves it at 1; with
    // more rows the last one decides, and it must lie at the same place as the row before (a = 0)
    // with an ordinate above 0.009.
    end = 1;
    auto label = [&](float xl, int k) {
        // In pass 2 the ordinate is g + p, yet the label gives p alone and sits about half a band
        // higher, clear of the g label.
        if (pass == 1)
            value_at(xl + 2.0f, yb + 2.0f, m05.g(L, k));
        else
            value_at(xl + 2.0f, yb + h / 2.0f + 2.5f, m05.p(L, k));
    };
    msk::Mstift(1);
    for (int k = 1; k <= m; ++k) {
        x += m05.a(L, k) * f.sx;
        msk::Mmove(x, yb);
        msk::Miplot(0.0f, w[k] * fac);
        if (k > 1)
            end = m05.a(L, k) == 0.0f && std::fabs(w[k]) > 0.009f ? 1 : 0;
        if (k < m) {
            msk::Miplot(m05.a(L, k + 1) * f.sx, (w[k + 1] - w[k]) * fac);
            msk::Miplot(0.0f, -w[k + 1] * fac);
            msk::Mplot(x, yb);
            float xl = x;
            bool shown = true;
            // A next row at the same place is a step in the load: the label of row k moves 15
            // units left, before the step, or is dropped when the step is smaller than 1.
            if (m05.a(L, k + 1) == 0.0f && std::fabs(w[k + 1]) > 0.009f) {
                if (std::fabs(w[k + 1] - w[k]) < 1.0f)
                    shown = false;
                else
                    xl = x - 15.0f;
            }
            if (shown)
                label(xl, k);
            // The last row starts no stretch of its own, so its value is written here, left of its
            // ordinate, and only when it differs from the row before: 5 and 5 give one label.
            if (k == m - 1 && m05.a(L, m) != 0.0f && std::fabs(w[m] - w[m - 1]) > 0.009f)
                label(x + m05.a(L, m) * f.sx - 15.0f, m);
        }
    }
    if (end == 1) {
        msk::Miplot(f.xs(f.X) - x, 0.0f);
        msk::Mplot(f.xs(f.X), yb);
        if (m == 1)
            label(x, 1);
    }
}

void draw_point_load(const Frame &f, int L, int m, float xL, float yb, const std::array<float, 6> &w,
                     int component) {
    float x = xL;
    msk::Mstift(1);
    for (int k = 1; k <= m; ++k) {
        if (std::fabs(w[k]) <= 0.02f && msk::Lwnumm(L, k, component) == 0)
            continue;
        x += m05.a(L, k) * f.sx;
        const float s = w[k] >= 0.0f ? 1.0f : -1.0f;
        // The drawing starts at the arrow tip: at the base for a positive load, at the top for a
        // negative one. With h = 21 the shaft covers yb to yb + 10 either way.
        msk::Mmove(x, s > 0 ? yb : yb + f.h / 2.0f - 0.5f);
        msk::Miplot(1.0f, 2.0f * s);
        msk::Miplot(-2.0f, 0.0f);
        msk::Miplot(1.0f, -2.0f * s);
        msk::Miplot(0.0f, (f.h / 2.0f - 0.5f) * s);
        value_at(x + 2.0f, yb + 2.0f, w[k], L, k, component);
    }
}

void draw_moment(const Frame &f, int L, int m, float xL, float yb, const std::array<float, 6> &w,
                 int component) {
    float x = xL;
    // The circle's diameter is (h - 1) / 2, so g and p fit above each other in one band: h = 21
    // gives R = 5.
    const float R = (f.h - 1.0f) / 4.0f;
    msk::Mstift(1);
    for (int k = 1; k <= m; ++k) {
        if (std::fabs(w[k]) <= 0.02f && msk::Lwnumm(L, k, component) == 0)
            continue;
        x += m05.a(L, k) * f.sx;
        const bool negative = w[k] < 0.0f;
        const float s = negative ? -1.0f : 1.0f;
        msk::Mmove(x, yb + R + 0.5f);
        msk::Miplot(0.0f, -1.0f);
        msk::Mmove(x - 0.5f, yb + R);
        msk::Miplot(1.0f, 0.0f);
        msk::Mcirc(2.0f, x, yb + R, R, R, negative ? 1.5f * kPi : kPi / 4.0f, 1.25f * kPi, 0.0f);
        const float turn = negative ? 0.75f * kPi : kPi / 4.0f;
        msk::Msetwi(turn);
        float xo = 0, yo = 0;
        // The arrowhead sits at 45 degrees on the circle, for a negative moment at 135; 0.7071 is
        // the sine and cosine of 45 degrees. It is drawn in turned axes, so its point is first
        // converted for that angle, and the angle must go back to 0 before the value label.
        msk::Mtrwin(x + s * R * 0.7071f, yb + R * 1.7071f, xo, yo, turn);
        msk::Mmove(xo, yo);
        msk::Miplot(1.0f, 0.0f);
        msk::Miplot(-1.0f, -1.5f * s);
        msk::Miplot(-1.0f, 1.5f * s);
        msk::Miplot(1.0f, 0.0f);
        msk::Msetwi(0.0f);
        value_at(x + 4.0f, yb + 2.0f, w[k], L, k, component);
    }
}

void draw_settlement(const Frame &f, int L, int q, float yb) {
    const float xL = f.xs(f.px(q));
    // Only the sign of the settlement shapes the picture: positive goes down, and the offset is
    // half a band whatever the value.
    const float d = m05.a(L, 1) > 0.0f ? -f.h / 2.0f : f.h / 2.0f;
    msk::Mstift(1);
    msk::Mltype(1);
    msk::Mmove(xL, yb);
    msk::Miplot(0.0f, d);
    msk::Mltype(2);
    for (int other : {q - 1, q + 1})
        if (other >= 1 && other <= f.ns) {
            msk::Mmove(xL, yb + d);
            msk::Mplot(f.xs(f.px(other)), yb);
        }
    msk::Mltype(1);
    msk::Mmove(xL, yb);
    msk::Mimove(-5.0f, 4.0f);
    plat::Text<10> t(plat::fmt_line("(F7.2)", {m05.a(L, 1)}));
    int count = 0;
    Wstrwr(t, count);
    msk::Mcsize(0.8f, 0.8f, 0.0f);
    msk::Mcplot(t.view(), count, 0.0f, "", 0);
}

} // namespace

void M05gra(int &mode, int &first, int &last, const plat::Text<80> &name, int &name_length, float &top_margin,
            float &bottom_margin) {
    msk::Metini(msk::commal.kanmet, name.view(), name_length, 1.0f, 1.0f, bottom_margin, top_margin);
    Frame f;
    const int n = std::clamp(m03.n, 0, 10);
    f.ns = n + 1;
    for (int i = 1; i <= n; ++i)
        f.points[static_cast<std::size_t>(i * 2)] = f.px(i) + m03.length(i);
    f.X = f.px(f.ns);

    const float H = msk::metcom.ymax - msk::metcom.ymin - 6.5f;
    const int bands = std::max(mode, 1);
    // mode is also the number of bands. Below 3, 27.5 units stay free under the beam for the
    // chains. One unit of each share is the gap between bands: H = 100 and mode 5 give h = 19, and
    // the fifth band ends at 1 + 4 * 20 + 19 = 100 above y0.
    f.h = mode < 3 ? (H - 27.5f) / static_cast<float>(bands) - 1.0f : H / static_cast<float>(bands) - 1.0f;
    msk::Mwscal(0.0f, f.X, 0.0f, H, msk::metcom.xmin + 10.0f, msk::metcom.xmax - (f.h - 1.0f) / 4.0f - 15.0f,
                msk::metcom.ymin + 6.5f + (mode < 3 ? 27.5f : 0.0f), 9999.0f, 1);
    f.sx = msk::metcom.scale_x;
    float x0 = 0;
    msk::Mwtran(0.0f, 0.0f, x0, f.y0);

    beam_line(f, f.y0 + 1.0f);
    msk::Mstift(1);
    msk::Mcsize(0.9f, 0.9f, 0.0f);
    char letter = 'A';
    for (int t = 1; t <= f.ns; ++t) {
        const std::string l(1, t == 1 && m04.type(1) == 2 ? 'O' : letter++);
        text_at(f.xs(f.px(t)) - 3.54f, f.y0 - 5.04f, l);
    }
    if (mode < 3) {
        msk::Mcsize(0.9f, 0.9f, 0.0f);
        msk::Mwmasl(f.points, f.ns, 0, -15.0f, -14.5f, 1);
    }

    for (int L = last; L >= first; --L) {
        const float band = static_cast<float>(last - L);
        float yb = f.y0 + 1.0f + band * (f.h + 1.0f);
        int m = 0;
        // m is the last row in use, searched from the fifth down, so empty rows before it still
        // count. A load with no row in use leaves its band blank.
        for (int k = 5; k >= 1 && m == 0; --k)
            if (m05.a(L, k) != 0.0f || std::fabs(m05.g(L, k)) > 0.01f || std::fabs(m05.p(L, k)) > 0.01f)
                m = k;
        if (m == 0)
            continue;
        const int kind = m05.kind(L);
        msk::Mstift(1);
        msk::Mmove(msk::metcom.xmin, yb + 2.5f);
        const int number = last >= 35 && m02.selfweight > 0 ? 41 - L : L;
        msk::Mcplot("", 2, static_cast<float>(number), "(I2)", 4);
        if (band > 0.0f)
            beam_line(f, yb);
        msk::Mltype(1);
        msk::Mstift(1);

        // Spans are counted without a left cantilever: with one, span 1 begins at node 2.
        const int q = m05.span(L) + (m04.type(1) == 2 ? 1 : 0);
        const int qi = std::clamp(q, 1, f.ns);
        const float xL = f.xs(f.px(qi));

        // Ordinate factor: the largest ordinate fills the band.
        float vmax = f.h, vmin = 0.0f;
        // With h = 21, g = 4 and p = 6 the factor is 20 / 10 = 2, so g + p is 20 units high.
        // Temperature enters with twice its value and therefore reaches half that height.
        if (kind == 0 || kind == 3) {
            vmax = 0.0001f;
            for (int k = 1; k <= m; ++k) {
                const float g = m05.g(L, k);
                if (kind == 0)
                    vmax = std::max(vmax, g + m05.p(L, k));
                else if (g > 0.0f)
                    vmax = std::max(vmax, 2.0f * g);
                else
                    vmin = std::min(vmin, 2.0f * g);
            }
        }
        float fac = vmax > 0.0f ? (f.h - 1.0f) / vmax : 1.0f;
        if (-vmin > vmax)
            fac = -(f.h - 1.0f) / vmin;

        int end = 0;
        for (int pass = 1; pass <= 2; ++pass) {
            bool runs = false;
            // A bound value counts even when it is 0, since its tag must show. A settlement has
            // its value in a, so kind 4 forces pass 1; temperature and settlement get no second
            // pass.
            for (int k = 1; k <= m; ++k)
                runs = runs || std::fabs(pass == 1 ? m05.g(L, k) : m05.p(L, k)) > 0.009f ||
                       msk::Lwnumm(L, k, pass) != 0;
            if (pass == 1)
                runs = runs || kind == 4;
            else
                runs = runs && kind <= 2;
            if (!runs)
                continue;
            msk::Mstift(1);
            if (pass == 1)
                text_at(f.xs(0.0f) - 4.0f, yb + 2.5f, kind == 0 || kind == 3 ? "g   " : "G   ");
            else {
                text_at(f.xs(0.0f) - 4.0f, yb + f.h / 2.0f + 2.0f, kind == 0 ? "p   " : "P   ");
                // Point loads and moments put p into the upper half of the band. Line loads keep
                // yb, because their second outline, g + p, starts from the same base as g.
                if (kind == 1 || kind == 2)
                    yb += f.h / 2.0f + 0.5f;
            }
            std::array<float, 6> w{};
            for (int k = 1; k <= m; ++k)
                w[static_cast<std::size_t>(k)] = pass == 1                  ? m05.g(L, k)
                                                 : (kind == 0 || kind == 3) ? m05.g(L, k) + m05.p(L, k)
                                                                            : m05.p(L, k);
            if (kind == 0 || kind == 3)
                draw_line_load(f, L, m, xL, yb, fac, pass, w, end);
            else if (kind == 1)
                draw_point_load(f, L, m, xL, yb, w, pass);
            else if (kind == 2)
                draw_moment(f, L, m, xL, yb, w, pass);
            else
                draw_settlement(f, L, qi, yb);
        }

        // One load: the chain of its rows under the beam.
        if (mode == 1 && kind != 4) {
            std::vector<float> lengths;
            float used = 0.0f;
            for (int k = 1; k <= m; ++k)
                if (m05.a(L, k) > 0.0f) {
                    lengths.push_back(m05.a(L, k) * f.sx);
                    used += m05.a(L, k);
                }
            // A load that runs on gets the remaining length as its last link: X = 11, a start at 2
            // and 3 used leave 6 m. Lengths are in sheet units, and the factor 1 / sx below turns
            // them back into metres.
            if (end == 1)
                lengths.push_back((f.X - f.px(qi) - used) * f.sx);
            if (!lengths.empty())
                msk::Mmasli(lengths, static_cast<int>(lengths.size()), xL, f.y0 - 22.0f, 0.0f, 1.0f / f.sx, 1,
                            0, 0.0f);
        }
    }
    msk::Metend();
}

} // namespace qel
