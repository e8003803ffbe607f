// The rules of the loads mask on the blocks m02, m03, m04 and m05.
#include "Program/Qel/input/loadrules.h"

#include "Library/Msklib/shell/loadbind.h"
#include "Program/Qel/Qel0123/bereig.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"

#include <algorithm>
#include <cmath>

namespace qel::input {
namespace {

// Kind 4 is exempt from the length messages and is never treated as empty.
constexpr int kSettlement = 4;

bool runs_to_beam_end(int kind) {
    return kind == 0 || kind == 3; // line and temperature loads
}

// Records of the load list per stretch of a load, by kind.
int kind_weight(int kind) {
    return runs_to_beam_end(kind) ? 9 : 6;
}

// Magnitudes are added so that g and p of opposite sign cannot cancel: 5 and -5 give 10, not 0.
float ordinates(int i, int j) {
    return std::fabs(m05.g(i, j)) + std::fabs(m05.p(i, j));
}

bool bound(int i, int j) {
    return msk::Lwnumm(i, j, 1) != 0 || msk::Lwnumm(i, j, 2) != 0;
}

float rows_total(int i) {
    float sum = 0.0f;
    for (int j = 1; j <= kLoadRows; ++j)
        sum += m05.a(i, j);
    return sum;
}

// Records of one load in the load list.
int load_records(int i) {
    const int spans = m03.n;
    const int s = table_span_of_load(i);
    const bool to_end = runs_to_beam_end(m05.kind(i));
    int last = 1;
    for (int j = 2; j <= kLoadRows; ++j)
        if (m05.a(i, j) > 0.005f)
            last = j;
    if (last == 1 && ordinates(i, 1) <= 0.005f)
        return 0;
    const int weight = kind_weight(m05.kind(i));
    // With row 1 alone, a line or temperature load counts once for each span from its own to the
    // last: on span 2 of 3 that is 2 * 9 = 18.
    if (last == 1)
        return to_end ? (spans - s + 1) * weight : weight;
    // Each row from 2 on adds a stretch, and a line or temperature load gains another at each span
    // end it crosses. With 6 m spans, a start at 1 m and 8 m in row 2, x runs from 1 to 9 past the
    // end at 6: 2 stretches, 18 records.
    int counter = to_end ? 0 : 1;
    int index = s;
    float x = span_end(s - 1) + m05.a(i, 1);
    const auto pass_span_ends = [&](bool count) {
        while (to_end && index <= spans && span_end(index) < x) {
            ++index;
            if (count)
                ++counter;
        }
    };
    // Span ends before the load's start only move index on; counting them would add stretches the
    // load does not have.
    pass_span_ends(false);
    for (int j = 2; j <= last; ++j) {
        ++counter;
        x += m05.a(i, j);
        pass_span_ends(true);
    }
    return weight * counter;
}

// A load counts as given when it has ordinates, a binding or a settlement.
bool load_given(int i) {
    for (int j = 1; j <= kLoadRows; ++j)
        if (std::fabs(m05.g(i, j)) > 0.02f || std::fabs(m05.p(i, j)) > 0.02f || bound(i, j))
            return true;
    return m05.kind(i) == kSettlement && std::fabs(m05.a(i, 1)) > 0.0001f;
}

// The limit is 0.01 here but 0.02 in load_given, so a load of 0.015 is kept although it does not
// count as given.
bool load_empty(int i) {
    if (m05.kind(i) == kSettlement)
        return false;
    for (int j = 1; j <= kLoadRows; ++j)
        if (std::fabs(m05.g(i, j)) >= 0.01f || std::fabs(m05.p(i, j)) >= 0.01f || bound(i, j))
            return false;
    return true;
}

} // namespace

int table_span_of_load(int i) {
    const int cantilever = m04.type(1) == 2 ? 1 : 0;
    // The inner max keeps the upper bound from falling below 1, where std::clamp would be
    // undefined.
    return std::clamp(m05.span(i) + cantilever, 1, std::max(m03.n, 1));
}

// An m past the last span gives the whole beam length.
float span_end(int m) {
    float x = 0.0f;
    for (int k = 1; k <= std::min(m, m03.n); ++k)
        x += m03.length(k);
    return x;
}

float beam_length() {
    return span_end(m03.n);
}

LengthCheck Lstmsg(int i, int j, float value, int check) {
    LengthCheck out;
    j = std::clamp(j, 1, kLoadRows);
    out.rest = beam_length() - span_end(table_span_of_load(i) - 1);
    out.total = rows_total(i) - m05.a(i, j) + value;
    const bool settlement = m05.kind(i) == kSettlement;
    if (out.total <= out.rest + 0.0003f) {
        if (check != -1)
            m05.a(i, j) = value;
        return out;
    }
    // What the other rows leave over; it stays 0 when the value fits. With 12 m to the beam end, 2
    // m in row 1 and 11 m typed in row 2, free is 10, so check 1 stores 10.
    out.free = out.rest - (out.total - value);
    if (out.free <= 0.009f || check != 1) {
        if (check >= 0 && !settlement)
            out.message = 81;
        if (check != -1)
            m05.a(i, j) = value;
    } else if (!settlement) {
        out.message = 42;
        m05.a(i, j) = out.free;
    }
    return out;
}

LoadFault check_load_page(int first, int last, int exit) {
    // A row may lack a length if the row before it has one; only both below 0.006 m are refused.
    for (int i = first; i <= last; ++i)
        for (int j = 2; j <= kLoadRows; ++j)
            if (ordinates(i, j) > 0.01f && m05.a(i, j) < 0.006f && m05.a(i, j - 1) < 0.006f)
                return {110, i};
    if (exit <= 0)
        return {};
    const float length = beam_length();
    for (int i = first; i <= last; ++i) {
        const float start_of_span = span_end(table_span_of_load(i) - 1);
        const int kind = m05.kind(i);
        if (runs_to_beam_end(kind) && length - (start_of_span + m05.a(i, 1)) <= 0.001f)
            return {115, i};
        if (m05.a(i, 1) > 0.0f && m05.a(i, 2) < 0.001f && ordinates(i, 2) > 0.01f)
            return {116, i};
        if (kind != kSettlement && rows_total(i) > length - start_of_span + 0.003f)
            return {81, i};
    }
    // The estimate runs from load 1, earlier pages included, so the load named is the first on
    // this page with the total over the limit.
    for (int i = first; i <= last; ++i)
        if (load_list_estimate(i) > kLoadListLimit)
            return {112, i};
    return {};
}

int load_list_estimate(int upto) {
    int total = m03.n * selfweight_loads(m05.count);
    for (int i = 1; i <= upto; ++i)
        total += load_records(i);
    return total;
}

LoadFault check_loads_mask(int pages, int exit) {
    const int n = entered_loads(m05.count);
    bool any = false;
    for (int i = 1; i <= n && !any; ++i)
        any = load_given(i);
    if (!any && pages == 1 && exit >= 1 && m02.selfweight == 0)
        return {62, 1};
    for (int i = 1; i <= n; ++i) {
        if (m05.kind(i) != 3)
            continue;
        // Only neighbouring rows are compared: 10 and -5 give -50 and fail, while 10, 0, -5 pass.
        for (int j = kLoadRows - 1; j >= 1; --j)
            if (std::fabs(m05.g(i, j + 1)) > 0.02f && m05.g(i, j + 1) * m05.g(i, j) < -0.001f)
                return {99, i};
    }
    // A beam is never calculated without the self-weight it asks for.
    if (exit >= 1 && m02.selfweight > 0 && !selfweight_fits())
        return {126, std::max(n, 1)};
    return {};
}

// Copying in ascending order reads each slot before it is overwritten. Slot n is then cleared, or
// it would repeat the last load. The caller must lower m05.count itself.
void close_load_gap(int i, int n) {
    for (int from = i + 1; from <= n; ++from) {
        const int to = from - 1;
        m05.kind(to) = m05.kind(from);
        m05.span(to) = m05.span(from);
        for (int j = 1; j <= kLoadRows; ++j) {
            m05.a(to, j) = m05.a(from, j);
            m05.g(to, j) = m05.g(from, j);
            m05.p(to, j) = m05.p(from, j);
            for (int c = 1; c <= 2; ++c)
                msk::Lwkopi(from, j, c, to, j, c);
        }
    }
    for (int j = 1; j <= kLoadRows; ++j) {
        m05.a(n, j) = m05.g(n, j) = m05.p(n, j) = 0.0f;
        for (int c = 1; c <= 2; ++c)
            msk::Lwloes(n, j, c);
    }
    m05.kind(n) = 0;
    m05.span(n) = 0;
}

void remove_empty_loads() {
    const int k = selfweight_loads(m05.count);
    int n = entered_loads(m05.count);
    int i = 1;
    while (i <= n && n > 1) {
        if (load_empty(i)) {
            // i stays put, because the next load has moved into this slot and is still untested.
            close_load_gap(i, n);
            --n;
        } else {
            ++i;
        }
    }
    // Both counts share one number: 3 entered loads and k = 2 make 203, and one removal leaves
    // 202.
    m05.count = n + 100 * k;
}

} // namespace qel::input
