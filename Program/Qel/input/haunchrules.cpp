// Rules of the haunches and steps mask: the pages, the middle part of a span, the checks of a
// haunch length and an end cross-section number, the end number of a new haunch and the checks of
// a page. They work on the beam model only, so the screens and the tests share them.
#include "Program/Qel/input/haunchrules.h"

#include "Program/Qel/Qel0123/qnrakt.h"
#include "Program/Qel/input/plquer.h"
#include "incl/m03.h"

#include <cmath>

namespace qel::input {

namespace {

// A span has a haunch on a side when that haunch length exceeds 0.009 m.
bool has_left(int s) {
    return m03.haunch_l(s) > 0.009f;
}
bool has_right(int s) {
    return m03.haunch_r(s) > 0.009f;
}

int compare(int a, int b) {
    int result = 0;
    Qnrvgl(a, b, result);
    return result;
}

bool named_by_a_span(int k) {
    for (int i = 1; i <= m03.n; ++i)
        if (m03.cs(i) == k || (m03.kind(i) == 1 && (m03.cs_l(i) == k || m03.cs_r(i) == k)))
            return true;
    return false;
}

} // namespace

int haunch_page_count(int variable_spans) {
    return (variable_spans + 2) / 3;
}

HaunchPage haunch_page(int variable_spans, int p) {
    const int pages = haunch_page_count(variable_spans);
    HaunchPage page;
    page.first = 3 * p - 2;
    page.last = p < pages ? 3 * p : 3 * (pages - 1) + (variable_spans - 1) % 3 + 1;
    page.rows = 2 * (page.last - page.first + 1);
    return page;
}

int end_row_line(int y0, int r) {
    return y0 + r + r / 2 + 6;
}

float middle_length(int s) {
    return m03.length(s) - m03.haunch_l(s) - m03.haunch_r(s);
}

int haunch_length_refusal(int s, int side, float value, bool keyboard) {
    if (value < -0.001f)
        return 4;
    const float other = side == 1 ? m03.haunch_r(s) : m03.haunch_l(s);
    if (m03.length(s) - value - other < 0.0f && keyboard)
        return 25;
    return 0;
}

void Gevtnr(int &, int &, int &s, int &, int &side, int &, int &, int &, float &, int &new_) {
    const int n = m03.n;
    new_ = 0;
    if (s == 1 && side == 1 && has_right(s)) {
        m03.cs_l(s) = m03.cs_r(s);
    } else if (s == n && side == 2 && has_left(s)) {
        m03.cs_r(s) = m03.cs_l(s);
    } else if (s >= 2 && s <= n && side == 1 && has_right(s - 1)) {
        if (compare(m03.cs_r(s - 1), m03.cs(s)) == 0)
            m03.cs_l(s) = m03.cs_r(s - 1);
        else
            new_ = 1;
    } else if (s >= 2 && s <= n && side == 1 && has_right(s)) {
        m03.cs_l(s) = m03.cs_r(s);
    } else if (s >= 1 && s < n && side == 2 && has_left(s + 1)) {
        if (compare(m03.cs_l(s + 1), m03.cs(s)) == 0)
            m03.cs_r(s) = m03.cs_l(s + 1);
        else
            new_ = 1;
    } else if (s >= 1 && s < n && side == 2 && has_left(s)) {
        m03.cs_r(s) = m03.cs_l(s);
    } else {
        new_ = 1;
    }
}

bool in_used_list(int k) {
    for (int q = 1; q <= m03.nq && q <= 15; ++q)
        if (m03.used(q) == k)
            return true;
    return false;
}

int free_section_number() {
    int free = 0;
    Qnrakt(free);
    if (free < 1 || free > 15 || named_by_a_span(free))
        return 0;
    return free;
}

int end_number_refusal(int s, int k) {
    if (k < 1 || k > 15)
        return 15;
    if ((m03.proj1(k) > 0.001f || m03.proj2(k) > 0.001f) && k != m03.cs(s))
        return 43;
    if (!in_used_list(k))
        return 0;
    const int result = compare(k, m03.cs(s));
    const int type = m03.type(k);
    if (result == 1)
        return 101;
    const bool upper = result == 2 || result == 4, lower = result == 3 || result == 5;
    if ((type == 3 && upper) || (type == 4 && lower) || ((type == 5 || type == 6) && (upper || lower)))
        return 102;
    return 0;
}

HaunchFault haunch_page_check(int first, int last) {
    for (int m = first; m <= last; ++m) {
        const int s = m03.var_list(m);
        for (int side = 1; side <= 2; ++side) {
            const SectionFault f = plquer_check(side == 1 ? m03.cs_l(s) : m03.cs_r(s), s);
            if (f.help != 0)
                return {f.help, m, side, f.field > 10 ? f.field - 2 : f.field};
        }
        for (int side = 1; side <= 2; ++side)
            if (compare(m03.cs(s), side == 1 ? m03.cs_l(s) : m03.cs_r(s)) != 0)
                return {97, m, side, 1};
    }
    return {};
}

void ends_without_haunch_to_own() {
    // An end number outside 1..15 (a file may carry 0 at a haunched end) is the span's own too, so
    // the mask never reads a cross-section that is not there.
    auto none = [](int k) { return k < 1 || k > 15; };
    for (int s = 1; s <= m03.n; ++s) {
        if (m03.haunch_l(s) < 0.01f || none(m03.cs_l(s)))
            m03.cs_l(s) = m03.cs(s);
        if (m03.haunch_r(s) < 0.01f || none(m03.cs_r(s)))
            m03.cs_r(s) = m03.cs(s);
    }
}

} // namespace qel::input
