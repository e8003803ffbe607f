// Cross-section numbers: several spans may share one numbered cross-section; the used list keeps
// the numbers in the order they were added. Effective-width cross-sections shared by several spans
// get an extra engine number per further span, since their flange widths differ from span to span.
#include "Program/Qel/Qel0123/qnrakt.h"

#include "incl/m03.h"

namespace qel {

namespace {

bool named_by(int k, int i) {
    return m03.cs(i) == k || m03.cs_l(i) == k || m03.cs_r(i) == k;
}

bool has_widths(int i) {
    return m03.bm_top(i) > 0.01f || m03.bm_bot(i) > 0.01f;
}

} // namespace

bool is_effective_width_section(int k) {
    return m03.type(k) >= 3 && m03.type(k) <= 6 && (m03.proj1(k) > 0.09f || m03.proj2(k) > 0.09f);
}

bool written_per_span(int k) {
    const int t = m03.type(k);
    // A flange side without a given width takes its width from the span lines, as the input echo
    // computes the section.
    const bool top_open = m03.b_top(k) <= 0.001f, bottom_open = m03.b_bot(k) <= 0.001f;
    if (t == 3)
        return m03.proj1(k) > 0.01f || m03.proj2(k) > 0.01f || top_open;
    if (t == 4)
        return m03.proj1(k) > 0.01f || m03.proj2(k) > 0.01f || bottom_open;
    if (t == 5 || t == 6)
        return (m03.proj1(k) > 0.01f && m03.proj2(k) > 0.01f) || top_open || bottom_open;
    return false;
}

void Nrqneu(int &from, int &to) {
    bool in_list = false;
    for (int q = 1; q <= m03.nq; ++q)
        if (m03.used(q) == to)
            in_list = true;
    if (!(m03.b0(to) <= 0.01f || in_list))
        return;
    m03.type(to) = m03.type(from);
    for (int j = 1; j <= 11; ++j)
        m03.dim(to, j) = m03.dim(from, j);
}

void Qnrakt(int &free) {
    free = 25;
    int p = 1;
    while (p <= m03.nq) {
        const int k = m03.used(p);
        bool named = false;
        for (int i = 1; i <= m03.n; ++i)
            if (named_by(k, i))
                named = true;
        if (named) {
            ++p;
            continue;
        }
        for (int q = p; q < m03.nq; ++q)
            m03.used(q) = m03.used(q + 1);
        if (m03.nq <= kMaxSections)
            m03.used(m03.nq) = 0;
        --m03.nq;
    }
    for (int k = 1; k <= kMaxSections; ++k) {
        bool in_use = false;
        for (int i = 1; i <= m03.n; ++i)
            if (m03.cs(i) == k || (m03.kind(i) == 1 && (m03.cs_l(i) == k || m03.cs_r(i) == k)))
                in_use = true;
        if (!in_use) {
            free = k;
            return;
        }
    }
    free = 15;
}

void Qnrvgl(int &a, int &b, int &result) {
    for (int k : {a, b}) {
        const int t = m03.type(k);
        if (t == 1 || t == 2) {
            m03.t_top(k) = m03.t_bot(k) = m03.b_top(k) = m03.b_bot(k) = 0.0f;
        } else if (t == 3) {
            m03.t_bot(k) = m03.b_bot(k) = 0.0f;
        } else if (t == 4) {
            m03.t_top(k) = m03.b_top(k) = 0.0f;
        }
    }
    result = 0;
    if (m03.type(a) != m03.type(b))
        result = 1;
    else if (m03.t_top(a) != m03.t_top(b))
        result = 2;
    else if (m03.t_bot(a) != m03.t_bot(b))
        result = 3;
    else if (m03.b_top(a) != m03.b_top(b))
        result = 4;
    else if (m03.b_bot(a) != m03.b_bot(b))
        result = 5;
    else if (m03.edge_bot(a) != m03.edge_bot(b))
        result = 6;
    else if (m03.edge_top(a) != m03.edge_top(b))
        result = 7;
}

int Iqnrrk(int &k, int &i) {
    int j = m03.nq + 1;
    for (int q = m03.nq; q >= 1; --q)
        if (m03.used(q) == k)
            j = q;
    // Widths left in a span from an earlier effective-width cross-section do not count: only a
    // cross-section the engine input carries per span gets the extra numbers.
    if (!(m03.type(k) >= 3 && written_per_span(k) && has_widths(i)))
        return j;

    int count = 0;
    bool same = false;
    for (int m = 1; m <= i; ++m) {
        const int km = m03.cs(m);
        if (!(m03.type(km) >= 3 && written_per_span(km) && has_widths(m)))
            continue;
        bool first = true;
        for (int e = 1; e < m; ++e)
            if (m03.cs(e) == km)
                first = false;
        if (!first)
            continue;
        if (m == i)
            break;
        for (int p = m + 1; p <= m03.n; ++p) {
            if (m03.cs(p) == km) {
                ++count;
                same = k == km;
                if (p == i)
                    return count >= 1 && same ? m03.nq + count : j;
            }
        }
    }
    return count >= 1 && same ? m03.nq + count : j;
}

} // namespace qel
