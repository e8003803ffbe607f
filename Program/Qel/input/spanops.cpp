// Span operations of the span table. A deleted span takes what belongs to it along and leaves
// nothing behind that would silently name another span.
#include "Program/Qel/input/spanops.h"

#include "Program/Qel/input/haunchrules.h"

#include "Program/Qel/Qel0123/qnrakt.h"
#include "Program/Qel/input/plquer.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"

#include <algorithm>

namespace qel::input {

namespace {

// Moves element from+1..last of a 1-based array one place down and clears the last.
template <typename A, typename T> void close_gap(A &a, int from, int last, T cleared) {
    for (int k = from; k < last; ++k)
        a(k) = a(k + 1);
    a(last) = cleared;
}

void remove_span_items(int i, int n) {
    close_gap(m03.length, i, n, 0.0f);
    close_gap(m03.haunch_l, i, n, 0.0f);
    close_gap(m03.haunch_r, i, n, 0.0f);
    close_gap(m03.bm_top, i, n, 0.0f);
    close_gap(m03.bm_bot, i, n, 0.0f);
    close_gap(m03.kind, i, n, 0);
    close_gap(m03.cs, i, n, m03.cs(n));
    close_gap(m03.cs_l, i, n, 0);
    close_gap(m03.cs_r, i, n, 0);
    close_gap(m03.hkind_l, i, n, 0);
    close_gap(m03.hkind_r, i, n, 0);
    close_gap(m03.area, i, n, 0.0f);
    close_gap(m06.span_real, i, n, m06.span_real(n));
    close_gap(m06.span_int, i, n, m06.span_int(n));
    // Opening 1 of span i at i, opening 2 at 10 + i.
    for (int half : {0, 10}) {
        close_gap(m06.ov1, half + i, half + n, 0.0f);
        close_gap(m06.ov2, half + i, half + n, 0.0f);
        close_gap(m06.ov3, half + i, half + n, 0.0f);
        close_gap(m06.ov4, half + i, half + n, 0.0f);
    }
}

void remove_support(int r, int ns) {
    close_gap(m04.width, r, ns, 0.0f);
    close_gap(m04.fixity, r, ns, 0.0f);
    close_gap(m04.rot_spring, r, ns, 0.0f);
    close_gap(m04.vert_spring, r, ns, 0.0f);
    close_gap(m04.below_h, r, ns, 0.0f);
    close_gap(m04.above_h, r, ns, 0.0f);
    close_gap(m04.below_d2, r, ns, 0.0f);
    close_gap(m04.above_d2, r, ns, 0.0f);
    close_gap(m04.below_d1, r, ns, 0.0f);
    close_gap(m04.above_d1, r, ns, 0.0f);
    close_gap(m04.type, r, ns, 0);
    close_gap(m04.bearing, r, ns, 1);
    close_gap(m04.col_code, r, ns, 0);
    close_gap(m04.below_fix, r, ns, 0);
    close_gap(m04.above_fix, r, ns, 0);
}

void copy_load(int to, int from) {
    m05.kind(to) = m05.kind(from);
    m05.span(to) = m05.span(from);
    for (int j = 1; j <= 5; ++j) {
        m05.a(to, j) = m05.a(from, j);
        m05.g(to, j) = m05.g(from, j);
        m05.p(to, j) = m05.p(from, j);
    }
}

} // namespace

void append_span(int i) {
    if (i < 2 || i > 10)
        return;
    m03.kind(i) = 0;
    // After a variable span a copy of its cross-section under a free number; with all 15 numbers in
    // use the new span shares it instead of overwriting one that other spans name.
    const int free = m03.kind(i - 1) == 1 ? free_section_number() : 0;
    if (free != 0) {
        m03.cs(i) = free;
        if (m03.nq < 15) {
            m03.nq += 1;
            m03.used(m03.nq) = free;
            m03.count_mark = m03.nq;
        }
    } else {
        m03.cs(i) = m03.cs(i - 1);
    }
    int from = m03.cs(i - 1), to = m03.cs(i);
    Nrqneu(from, to);
    m03.cs_l(i) = m03.cs_r(i) = m03.cs(i);
    m03.haunch_l(i) = m03.haunch_r(i) = 0.0f;
    m03.hkind_l(i) = m03.hkind_r(i) = 0;
    m03.bm_top(i) = m03.bm_top(i - 1);
    m03.bm_bot(i) = m03.bm_bot(i - 1);
    m03.n = i;
    m04.ns = i + 1; // the supports follow the spans, so that a save before the supports mask has them all
}

void delete_span(int i) {
    const int n = std::clamp(m03.n, 0, 10);
    if (n <= 1 || i < 1 || i > n)
        return;
    const int ns = std::clamp(m04.ns, 0, 11);
    const int cant_before = ns >= 1 && m04.type(1) == 2 ? 1 : 0;

    // The support that goes with the span: the right one of an inner span; of an end span the
    // inner one, so that the end keeps its support, unless the end is a cantilever's free end.
    int gone = i + 1;
    if (i == 1)
        gone = m04.type(1) == 2 ? 1 : 2;
    else if (i == n)
        gone = m04.type(n + 1) == 2 ? n + 1 : n;

    remove_span_items(i, n);
    m03.n = n - 1;
    if (gone <= ns) {
        remove_support(gone, ns);
        if (m04.ns == n + 1)
            m04.ns = n;
    }
    const int cant_after = m04.ns >= 1 && m04.type(1) == 2 ? 1 : 0;

    // Loads: their span counts from support "A", their settlement support likewise.
    const int entered = std::min(entered_loads(m05.count), 40);
    const int hundreds = selfweight_loads(m05.count);
    int kept = 0;
    for (int l = 1; l <= entered; ++l) {
        bool keep = true;
        if (m05.kind(l) == 4) {
            const int support = m05.span(l) + cant_before;
            if (support == gone)
                keep = false;
            else
                m05.span(l) = (support > gone ? support - 1 : support) - cant_after;
        } else {
            const int span = m05.span(l) + cant_before;
            if (span == i)
                keep = false;
            else
                m05.span(l) = (span > i ? span - 1 : span) - cant_after;
        }
        if (keep)
            copy_load(++kept, l);
    }
    for (int l = kept + 1; l <= entered; ++l) {
        m05.kind(l) = 0;
        m05.span(l) = 1;
        for (int j = 1; j <= 5; ++j)
            m05.a(l, j) = m05.g(l, j) = m05.p(l, j) = 0.0f;
    }
    // The load mask always has one load to show: an empty line load in the first span.
    if (entered > 0 && kept == 0)
        kept = 1;
    m05.count = kept + 100 * hundreds;

    int free = 0;
    Qnrakt(free);
}

void tidy_spans() {
    const int n = std::clamp(m03.n, 0, 10);
    m03.haunch = 0;
    m03.var_count = 0;
    for (int i = 1; i <= n; ++i) {
        if (m03.kind(i) == 0) {
            m03.cs_l(i) = m03.cs_r(i) = 0;
        } else {
            m03.haunch = 1;
            m03.var_count += 1;
            m03.var_list(m03.var_count) = i;
        }
    }
    for (int i = 1; i <= n; ++i) {
        if (m03.kind(i) != 1) {
            m03.cs_l(i) = m03.cs_r(i) = m03.cs(i);
            continue;
        }
        int m = m03.cs(i);
        if (m03.length(i) - m03.haunch_l(i) - m03.haunch_r(i) < -0.0001f)
            m03.haunch_l(i) = m03.haunch_r(i) = 0.0f;
        for (int side = 0; side < 2; ++side) {
            int end = side == 0 ? m03.cs_l(i) : m03.cs_r(i);
            float &haunch = side == 0 ? m03.haunch_l(i) : m03.haunch_r(i);
            if (end < 1 || end > 15 || m < 1 || m > 15)
                continue;
            if (m03.type(end) == m03.type(m)) {
                if (end != m) {
                    int result = 0;
                    Qnrvgl(m, end, result);
                    if (result == 6 || result == 7) {
                        m03.edge_bot(end) = m03.edge_bot(m);
                        m03.edge_top(end) = m03.edge_top(m);
                    }
                }
            } else {
                haunch = 0.0f;
            }
        }
    }
}

SpanFault check_spans() {
    const int n = std::clamp(m03.n, 0, 10);
    if (m03.length(1) < 0.001f)
        return {60, 1, 1, 0};
    for (int i = 1; i <= n; ++i) {
        const int k = m03.cs(i);
        if (k >= 1 && k <= 15 && m03.type(k) < 7) {
            const SectionFault f = plquer_check(k, i);
            if (f.help != 0)
                return {f.help, i, f.field, 0};
        }
    }
    SpanFault out;
    for (int i = 1; i <= n; ++i) {
        const int k = m03.cs(i);
        if (k < 1 || k > 15)
            continue;
        if (m03.type(k) < 7) {
            if (m03.d(k) <= 0.0f)
                continue;
            float ratio = m03.length(i) * 100.0f / m03.d(k);
            if (i != 1 && i != n)
                ratio /= 2.5f;
            if (ratio < 1.0f)
                out.warning = 75;
        } else if (m03.kind(i) == 1) {
            return {95, i, 2, 0};
        } else if (m02.design == 1) {
            return {113, i, 2, 0};
        }
    }
    return out;
}

} // namespace qel::input
