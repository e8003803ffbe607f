// The load pictures. The loads of one kind are summed into one diagram over the beam: breakpoints
// at every row of every load, with an ordinate just left and just right of each, so that a line
// load's jumps and slopes, and point loads and moments at one place, add up.
#include "Program/Qel/output/pictures/a04gra.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/Qel0123/m04gra.h"
#include "Program/Qel/output/pictures/msskfu.h"
#include "Program/Qel/output/ruvcom.h"
#include "incl/commal.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/metcom.h"
#include "incl/msskcm.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace qel {

using namespace plat::literals;

namespace {

constexpr int kBreakpoints = 420;
constexpr float kPi = std::numbers::pi_v<float>;

struct LoadDiagram {
    std::vector<float> X; // breakpoints along the beam, ascending
    std::vector<float> Y; // left and right ordinate per breakpoint

    int count() const { return static_cast<int>(X.size()); }
    float &left(int k) { return Y[static_cast<std::size_t>(2 * (k - 1))]; }
    float &right(int k) { return Y[static_cast<std::size_t>(2 * (k - 1) + 1)]; }
    void insert(float x) {
        if (count() >= kBreakpoints)
            return;
        if (std::any_of(X.begin(), X.end(), [&](float v) { return std::fabs(v - x) <= 0.001f; }))
            return;
        X.insert(std::upper_bound(X.begin(), X.end(), x), x);
    }
    void clear_ordinates(int at_least) {
        Y.assign(static_cast<std::size_t>(2 * std::max(count(), at_least)), 0.0f);
    }
    // The breakpoint at x, searched from breakpoint `from` on; 0 when there is none.
    int find(float x, int from) const {
        for (int k = std::max(from, 1); k <= count(); ++k)
            if (std::fabs(X[static_cast<std::size_t>(k - 1)] - x) <= 0.001f)
                return k;
        return 0;
    }
};

// The beam: node positions x(1) = 0 .. x(n + 1), the frame's span list (0 and L per span) with its
// zero ordinates.
struct Beam {
    int n = 0;
    std::vector<float> node;
    std::vector<float> span_x, zeros;
    Beam() {
        n = std::clamp(m03.n, 0, kMaxSpans);
        node.assign(static_cast<std::size_t>(n + 1), 0.0f);
        for (int i = 1; i <= n; ++i) {
            node[static_cast<std::size_t>(i)] = node[static_cast<std::size_t>(i - 1)] + m03.length(i);
            span_x.push_back(0);
            span_x.push_back(m03.length(i));
        }
        zeros.assign(2 * span_x.size(), 0.0f);
    }
    float end() const { return node.back(); }
    // Start of the load's span: its span number counts from support A, so a leading cantilever
    // end shifts it by one. Negative when the span is not on the beam.
    float span_start(int slot) const {
        const int s = m05.span(slot) + (m04.type(1) == 2 ? 1 : 0);
        return s >= 1 && s <= n ? node[static_cast<std::size_t>(s - 1)] : -1.0f;
    }
};

// The load slots: the entered loads 1..n, then (when asked) the loads from self-weight in the top
// slots 40, 39, ...
std::vector<int> load_slots(bool with_selfweight) {
    std::vector<int> slots;
    const int entered = std::clamp(m05.count % 100, 0, kLoadSlots);
    for (int i = 1; i <= entered; ++i)
        slots.push_back(i);
    if (with_selfweight)
        for (int h = 1; h <= std::clamp(ruvcom.selfweight_held, 0, kLoadSlots); ++h)
            slots.push_back(kLoadSlots + 1 - h);
    return slots;
}

// The highest row in use: a distance other than 0 or an ordinate above 0.001; 0 for an empty load.
int last_row(int slot) {
    for (int s = kLoadRows; s >= 1; --s)
        if (m05.a(slot, s) != 0 || std::fabs(m05.g(slot, s)) > 0.001f || std::fabs(m05.p(slot, s)) > 0.001f)
            return s;
    return 0;
}

float row_position(const Beam &beam, int slot, int s) {
    float x = beam.span_start(slot);
    for (int r = 1; r <= s; ++r)
        x += m05.a(slot, r);
    return x;
}

// Breakpoints of the loads of one kind: the beam's ends and every row of every load.
void breakpoints(const Beam &beam, int kind, const std::vector<int> &slots, LoadDiagram &d) {
    d.X = {0, beam.end()};
    for (int slot : slots)
        if (m05.kind(slot) == kind && beam.span_start(slot) >= 0)
            for (int s = 1; s <= kLoadRows; ++s)
                d.insert(row_position(beam, slot, s));
    d.clear_ordinates(2 * beam.n);
}

// Adds the loads of one kind: point loads and moments at their rows, line loads (and temperature
// loads) as a piecewise linear line between their rows; a line load whose last row starts a
// stretch runs to the end of the beam.
void add_loads(const Beam &beam, int kind, const std::vector<int> &slots, bool live, LoadDiagram &d) {
    for (int slot : slots) {
        if (m05.kind(slot) != kind || beam.span_start(slot) < 0)
            continue;
        const int t = last_row(slot);
        auto v = [&](int s) { return live ? m05.p(slot, s) : m05.g(slot, s); };
        int from = 1, k = 0;
        for (int s = 1; s <= t; ++s) {
            const int kp = k;
            k = d.find(row_position(beam, slot, s), from);
            if (k == 0)
                break;
            from = k;
            if (kind == 1 || kind == 2) {
                d.left(k) += v(s);
                continue;
            }
            if (m05.a(slot, s) != 0 && s > 1) {
                d.left(k) += v(s);
                if (s < t && m05.a(slot, s + 1) != 0)
                    d.right(k) += v(s);
            } else {
                d.right(k) += v(s);
            }
            if (s > 1 && kp > 0) {
                const float x0 = d.X[static_cast<std::size_t>(kp - 1)],
                            x1 = d.X[static_cast<std::size_t>(k - 1)];
                for (int m = kp + 1; m < k; ++m) {
                    const float x = d.X[static_cast<std::size_t>(m - 1)];
                    const float val =
                        x1 - x0 > 0 ? v(s - 1) + (v(s) - v(s - 1)) * (x - x0) / (x1 - x0) : v(s);
                    d.left(m) += val;
                    d.right(m) += val;
                }
            }
        }
        if ((kind == 0 || kind == 3) && t >= 1 && k > 0 && (m05.a(slot, t) == 0 || t == 1)) {
            for (int m = k + 1; m <= d.count(); ++m) {
                d.left(m) += v(t);
                d.right(m) += v(t);
            }
            d.right(d.count()) = 0;
        }
    }
}

void paper(float x, float y, float &px, float &py) {
    msk::Mwtran(x, y, px, py);
}

// A magnitude written "(F6.1)" with up to two leading blanks dropped.
std::string magnitude(float v, const char *format, int drop = 2) {
    std::string s = plat::fmt_line(format, {std::fabs(v)});
    for (int k = 0; k < drop && !s.empty() && s.front() == ' '; ++k)
        s.erase(0, 1);
    return s;
}

// Calls draw(paper x, value, magnitude text) for every breakpoint whose concentrated load has a
// magnitude of 0.009 or more.
template <typename Draw> void concentrated(LoadDiagram &d, Draw &&draw) {
    for (int k = 1; k <= d.count(); ++k) {
        const float v = d.left(k);
        if (std::fabs(v) < 0.009f)
            continue;
        float px, py;
        paper(d.X[static_cast<std::size_t>(k - 1)], 0, px, py);
        draw(px, v, magnitude(v, "(F6.1)"));
    }
}

// Point loads as arrows down to the arrow row (up from 8 above it for a negative load).
void point_loads(LoadDiagram &d, float row) {
    concentrated(d, [&](float px, float v, const std::string &text) {
        msk::Mcsize(1, 1, kPi / 2);
        msk::Mmove(px + 4.54f, row);
        msk::Mcplot(text, static_cast<int>(text.size()), 0, "", 0);
        msk::Mcsize(1, 1, 0);
        msk::Mstift(1);
        const float dir = v < 0 ? -1.0f : 1.0f;
        msk::Mmove(px, v < 0 ? row + 8 : row);
        msk::Miplot(1, 2 * dir);
        msk::Miplot(-2, 0);
        msk::Miplot(1, -2 * dir);
        msk::Miplot(0, 8 * dir);
    });
}

// Moments as arcs of radius 4 over the arrow row with a cross at the centre and an arrow head.
void moments(LoadDiagram &d, float row) {
    concentrated(d, [&](float px, float v, const std::string &text) {
        msk::Mcsize(1, 1, 0);
        msk::Mmove(px - 5.08f, row - 3.54f);
        msk::Mcplot(text, static_cast<int>(text.size()), 0, "", 0);
        msk::Mstift(1);
        const float cy = row + 4;
        msk::Mmove(px, cy + 0.5f);
        msk::Miplot(0, -1);
        msk::Mmove(px - 0.5f, cy);
        msk::Miplot(1, 0);
        const bool negative = v < 0;
        msk::Mcirc(2, px, cy, 4, 4, negative ? 270.0f : 45.0f, 225, 0);
        const float dir = negative ? -1.0f : 1.0f;
        msk::Msetwi((negative ? 135.0f : 45.0f) * kPi / 180);
        float hx, hy;
        msk::Mtrwin(px + dir * 4 * 0.7071f, row + 4 * 1.7071f, hx, hy, msk::metcom.rotation);
        msk::Mmove(hx, hy);
        msk::Miplot(1, 0);
        msk::Miplot(-1, -1.5f * dir);
        msk::Miplot(-1, 1.5f * dir);
        msk::Miplot(1, 0);
        msk::Msetwi(0);
    });
}

} // namespace

void A05gra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin) {
    unpack_load_count();
    Beam beam;
    const auto slots = load_slots(true);
    msk::Metini(msk::commal.kanal, name.view(), length, 1.0f, 1.0f, bottom_margin, top_margin);
    float upper = 0, lower = 0;
    for (int j = 1; j <= 2; ++j) {
        const bool live = j == 2;
        const int layout = live ? 6 : 7;
        float top = 0;
        for (int kind = 0; kind <= 2; ++kind) {
            LoadDiagram d;
            breakpoints(beam, kind, slots, d);
            add_loads(beam, kind, slots, live, d);
            if (kind == 0) {
                upper = std::max({upper, 4.0f, *std::max_element(d.Y.begin(), d.Y.end())});
                int mode = 2;
                const std::string_view title = live ? std::string_view("Verkehr") : "Ständig"_cp850;
                Msskli(beam.span_x, beam.zeros, static_cast<int>(beam.span_x.size()), title, 7,
                       live ? "p [kN/m]" : "g [kN/m]", 8, upper, lower, mode, 0, layout, 0, 1, 0);
                top = msskcm.frame(8);
                msk::Mmove(msk::metcom.xmin, top + 4);
                msk::Mcplot(live ? "P [kN,kNm]" : "G [kN,kNm]", 10, 0, "", 0);
                mode = 1;
                Msskli(d.X, d.Y, d.count(), "", 0, "", 0, upper, lower, mode, 1, layout, 0, 1, 1);
            } else if (kind == 1) {
                point_loads(d, top + 2);
            } else {
                moments(d, top + 2);
            }
        }
    }
    msk::Metend();
}

void A51gra(const plat::Text<80> &name, int &length, float &top_margin, float &bottom_margin) {
    unpack_load_count();
    Beam beam;
    const auto slots = load_slots(false);
    msk::Metini(msk::commal.kanal, name.view(), length, 1.0f, 1.0f, bottom_margin, top_margin);
    for (int kind = 3; kind <= 4; ++kind) {
        LoadDiagram d;
        if (kind == 3) {
            breakpoints(beam, 3, slots, d);
            add_loads(beam, 3, slots, false, d);
        } else {
            d.X = beam.node;
            for (int slot : slots)
                if (m05.kind(slot) == 4 && beam.span_start(slot) >= 0)
                    d.insert(beam.span_start(slot));
            d.clear_ordinates(2 * beam.n);
            for (int slot : slots) {
                if (m05.kind(slot) != 4 || beam.span_start(slot) < 0)
                    continue;
                const int k = d.find(beam.span_start(slot), 1);
                if (k > 0) {
                    d.left(k) += m05.a(slot, 1); // a settlement keeps its value in the distance field
                    d.right(k) = d.left(k);
                }
            }
        }
        float upper = 0, lower = 0;
        for (float v : d.Y) {
            upper = std::max(upper, v);
            lower = std::min(lower, v);
        }
        if (upper == 0)
            upper = 4;
        int mode = 2;
        std::span<float> zeros(beam.zeros);
        const int spans = static_cast<int>(beam.span_x.size());
        if (kind == 3) {
            Msskli(beam.span_x, zeros, spans, "Temperatur", 10, "[K/m]", 5, upper, lower, mode, 0, 6, 0, 0,
                   0);
            mode = 0;
            Msskli(d.X, d.Y, d.count(), "", 0, "", 0, upper, lower, mode, 1, 6, 0, 0, 1);
            continue;
        }
        Msskli(beam.span_x, zeros, spans, "Stuetzensenkung", 15, "[cm]", 4, upper, lower, mode, 0, 7, 1, 0,
               0);
        for (int k = 1; k <= d.count(); ++k) {
            const float v = d.left(k);
            if (std::fabs(v) < 0.009f)
                continue;
            float tx, ty;
            paper(d.X[static_cast<std::size_t>(k - 1)], -v, tx, ty);
            std::string text = plat::fmt_line("(F5.1)", {std::fabs(v)});
            if (text.size() >= 3 && text[2] == ' ')
                text[2] = '0';
            for (int drop = 0; drop < 2 && !text.empty() && text.front() == ' '; ++drop)
                text.erase(0, 1);
            msk::Mcsize(1, 1, 0);
            msk::Mmove(tx + 4.54f, v < 0 ? ty - 2.54f : ty);
            msk::Mcplot(text, static_cast<int>(text.size()), 0, "", 0);
            msk::Mstift(1);
            const float dir = v < 0 ? -1.0f : 1.0f;
            msk::Mmove(tx, ty);
            msk::Miplot(1, 2 * dir);
            msk::Miplot(-2, 0);
            msk::Miplot(1, -2 * dir);
            msk::Miplot(0, v * msskcm.sy);
            msk::Mimove(2, -2.54f);
            plat::Text<10> value(plat::fmt_line("(f7.2)", {v}));
            int count = 0;
            Wstrwr(value, count);
            msk::Mcsize(0.9f, 0.9f, 0);
            msk::Mcplot(value.view(), count, 0, "", 0);
        }
    }
    msk::Metend();
}

} // namespace qel
