// The special points of a beam (support axes and faces, h/2 sections, field maxima, haunch ends,
// point loads and moments, largest reinforcement) and the design range of every span.
#include "Program/Qel/output/abexku.h"

#include "Program/Qel/output/results.h"
#include "Program/Qel/output/ruvcom.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"

#include <algorithm>
#include <cmath>

namespace qel {

namespace {

// Support widths are held in cm, so dividing by 200 halves and converts to m in one step: 30 cm
// gives 0.15 m.
float half_width(int support) {
    return m04.width(support) / 200.0f;
}

// Largest height [m] among the cross-sections of span s (its main one and the haunch ends).
float largest_height(int s) {
    float h = 0;
    // Section numbers outside 1..kMaxSections are skipped; if none of the three is valid the
    // height is 0.
    for (int cs : {m03.cs(s), m03.cs_l(s), m03.cs_r(s)})
        if (cs >= 1 && cs <= kMaxSections)
            h = std::max(h, m03.dim(cs, 2));
    return h / 100.0f;
}

// A view on the caller's three parallel 1-based arrays and its counter N, so a list cut short at
// NMAX still stands complete up to N.
struct PointList {
    PointReals &P;
    PointInts &KIND, &SPAN;
    int NMAX;
    int &N;
    // false when the list is full
    bool add(float x, int kind, int span) {
        if (N >= NMAX)
            return false;
        ++N;
        P(N) = x;
        KIND(N) = kind;
        SPAN(N) = span;
        return true;
    }
};

// Records 500: the decisive points and the design ranges they move.
void decisive_points(PointList &list, SpanRanges &SEG) {
    GroupReader reader;
    int s = 0;
    reader.group_as<DesignPointRecord>([&](const DesignPointRecord &r) {
        if (list.N >= list.NMAX)
            return false;
        const int kind = static_cast<int>(r.point_kind);
        if (r.point_kind == 3.0)
            return true;
        const float x = static_cast<float>(r.x);
        // Only the axis at exactly x = 0 opens a span; the axis at the far end carries x = length.
        // The range starts as the whole span and is narrowed by the points that follow.
        if (x == 0.0f && kind == 0 && s < m03.n) {
            ++s;
            const float hw = largest_height(s);
            SEG(1, s) = 0;
            SEG(3, s) = m03.length(s);
            // hw is the full height here. The zones are not clipped to the span: 0.6 m height in a
            // 0.4 m span gives 1.2 and -0.8.
            SEG(2, s) = 2 * hw;
            SEG(4, s) = m03.length(s) - 2 * hw;
        }
        list.add(x, kind, s);
        if (s < 1)
            return true;
        const float L = m03.length(s);
        const bool left_half = x < L / 2;
        // Bearing 2 takes the face as bound, any other bearing the h/2 section, so each support is
        // moved by one kind only. Supports of type 2 leave the bound at the axis.
        if (kind == 1) {
            if (left_half && m04.bearing(s) == 2 && m04.type(s) != 2)
                SEG(1, s) = x;
            else if (!left_half && m04.bearing(s + 1) == 2 && m04.type(s + 1) != 2)
                SEG(3, s) = x;
        } else if (kind == 2) {
            auto qualifies = [](int k) { return m04.bearing(k) != 2 && m04.type(k) != 2; };
            if (left_half) {
                // Still short of the far support's face, the point belongs to the left support
                // alone.
                if (x < L - half_width(s + 1) - 0.001f) {
                    if (qualifies(s))
                        SEG(1, s) = x;
                } else {
                    // a short span whose h/2 sections overlap
                    if (qualifies(s))
                        SEG(1, s) = x;
                    if (qualifies(s + 1))
                        SEG(3, s) = x;
                }
            } else if (x > half_width(s) + 0.001f) {
                if (qualifies(s + 1))
                    SEG(3, s) = x;
            } else {
                // The point lies within the left support's half width, so it bounds both ends:
                // with L = 0.4 and 50 cm supports, x = 0.24 is right of 0.2 but not past 0.251.
                if (qualifies(s + 1))
                    SEG(3, s) = x;
                if (qualifies(s))
                    SEG(1, s) = x;
            }
        }
        return true;
    });
}

// Needs the zones in SEG(2) and SEG(4) already set by decisive_points, as it only widens them: a
// 1.5 m haunch lifts 1.2 to 1.5. Returns false once the list is full.
bool haunch_ends(PointList &list, SpanRanges &SEG) {
    for (int j = 1; j <= m03.n; ++j) {
        const float hl = m03.haunch_l(j), hr = m03.haunch_r(j);
        if (hl > 0.01f) {
            if (!list.add(hl, 10, j))
                return false;
            SEG(2, j) = std::max(SEG(2, j), hl);
        }
        if (hr > 0.01f) {
            if (!list.add(m03.length(j) - hr, 10, j))
                return false;
            SEG(4, j) = std::min(SEG(4, j), m03.length(j) - hr);
        }
    }
    return true;
}

// Point loads and concentrated moments at their running positions along the beam.
bool load_points(PointList &list) {
    const int n = m03.n;
    plat::Arr<float, 13> x0;
    x0(1) = 0;
    for (int j = 1; j <= n; ++j)
        x0(j + 1) = x0(j) + m03.length(j);
    // With a type 2 first support, load span 1 means beam span 2.
    const int shift = m04.type(1) == 2 ? 1 : 0;
    for (int i = 1; i <= std::min(m05.count, kLoadSlots); ++i) {
        if (m05.kind(i) != 1 && m05.kind(i) != 2)
            continue;
        const int S = m05.span(i) + shift;
        if (S < 1 || S > n)
            continue;
        float xa = x0(S);
        for (int j = 1; j <= kLoadRows; ++j) {
            const bool used = m05.a(i, j) >= 0.001f || std::fabs(m05.g(i, j)) >= 0.0011f ||
                              std::fabs(m05.p(i, j)) >= 0.0011f;
            if (!used)
                continue;
            // Distances add up from one used row to the next, starting at the left support of S,
            // so a load may run on into a later span.
            xa += m05.a(i, j);
            // Takes the first support at or beyond the load: one exactly on a support goes to the
            // span on its left, one past the last support is dropped. With spans 2 and 6, xa = 3.5
            // becomes 1.5 in span 2.
            for (int m = 2; m <= n + 1; ++m)
                if (x0(m) >= xa) {
                    if (!list.add(xa - x0(m - 1), m05.kind(i) + 10, m - 1))
                        return false;
                    break;
                }
        }
    }
    return true;
}

// Records 510: per span the point of the largest top and of the largest bottom reinforcement.
void reinforcement_maxima(PointList &list) {
    GroupReader reader;
    float tA = 0, xA = 0, tB = 0, mB = 0, xB = 0;
    int s = 0;
    bool full = false;
    // Lists the maxima of the span just finished. The first call, before any span, finds zeros and
    // adds nothing.
    auto flush = [&] {
        if (tA > 0.01f && !list.add(xA, 20, s))
            full = true;
        if (!full && tB > 0.01f && !list.add(xB, 20, s))
            full = true;
        tA = tB = mB = 0;
    };
    reader.group_as<OutputPointRecord>([&](const OutputPointRecord &r) {
        const float x = static_cast<float>(r.x);
        if (x == 0.0f) {
            flush();
            if (full)
                return false;
            ++s;
        }
        if (r.as_top > tA) {
            tA = static_cast<float>(r.as_top);
            xA = x;
        }
        // Among equal bottom reinforcement the larger moment wins, which moves the point towards
        // the moment's peak; the top keeps the first of equal values.
        if (r.as_bottom >= tB && r.bm_max > mB) {
            tB = static_cast<float>(r.as_bottom);
            mB = static_cast<float>(r.bm_max);
            xB = x;
        }
        return true;
    });
    // No record with x = 0 follows the last span, so its maxima are listed here.
    if (!full)
        flush();
}

} // namespace

void Abexku(PointReals &P, int NMAX, int &N, PointInts &KIND, PointInts &SPAN, SpanRanges &SEG,
            int extension) {
    // load_points reads m05.count and needs it unpacked; the single way out below packs it again.
    unpack_load_count();
    N = 0;
    PointList list{P, KIND, SPAN, std::clamp(NMAX, 0, kSpecialPoints), N};
    decisive_points(list, SEG);
    // The && chain stops at the first step that finds the list full.
    if (extension != 0 && haunch_ends(list, SEG) && load_points(list))
        reinforcement_maxima(list);
    pack_load_count();
}

int Abexpt(int mode, float x, int S, const PointReals &P, int N, const PointInts &KIND, const PointInts &SPAN,
           const SpanRanges &SEG, const plat::Arr<float, 13> &widths, int K) {
    auto near = [](float a, float b, float tol) { return std::fabs(a - b) <= tol; };
    // Several points can share an abscissa, so a rejected one does not end the search; one
    // accepted point is enough.
    for (int i = 1; i <= std::min(N, kSpecialPoints); ++i) {
        if (SPAN(i) != S || std::fabs(x - P(i)) >= 0.005f)
            continue;
        const int kind = KIND(i);
        int r = 1;
        if (mode == 0) {
            if (kind == 1 || kind == 2 || kind == 11)
                r = 0;
            // Faces and h/2 points, ruled out above, come back when x lies within 1 mm of a face
            // of span K. For 30 cm supports and 6 m that means 0.15 or 5.85.
            if ((kind == 1 || kind == 2) && K >= 1 && K <= 12 &&
                (near(x, m03.length(K) - widths(K + 1) / 200.0f, 0.001f) ||
                 near(x, widths(K) / 200.0f, 0.001f)))
                r = 1;
            // Must stay last, since it overrules the tests above: apart from moments, the 5 mm
            // search tolerance shrinks to 0.9 mm.
            if (kind != 12 && std::fabs(x - P(i)) > 0.0009f)
                r = 0;
        } else {
            if (kind != 1 && kind != 2 && kind != 10 && kind != 11)
                r = 0;
            // Beside a support of zero width, an h/2 point counts only at a face or at a bound of
            // the design range.
            if (S >= 1 && S <= 12 && (widths(S) == 0 || widths(S + 1) == 0) && kind == 2 &&
                !near(x, m03.length(S) - widths(S + 1) / 200.0f, 0.001f) &&
                !near(x, widths(S) / 200.0f, 0.001f) && !near(x, SEG(1, S), 0.001f) &&
                !near(x, SEG(3, S), 0.001f))
                r = 0;
        }
        if (r == 1)
            return 1;
    }
    return 0;
}

} // namespace qel
