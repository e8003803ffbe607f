// The section forces, decisive points and support values of a run, read once per listing from the
// results in memory, and the load resultant that the equilibrium check compares them with.
#include "Program/Qel/output/force_tables.h"

#include "Program/Qel/output/ruvcom.h"
#include "incl/lwcom.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "platform/runtime/cp850_literal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qel {

using namespace plat::literals;

bool read_force_tables(ForceTables &t, const SectionRow &row) {
    t = ForceTables{};
    GroupReader reader;

    // Records 510: the largest moments of each envelope per span.
    int s = 0;
    bool too_many = false;
    reader.group_as<OutputPointRecord>([&](const OutputPointRecord &r) {
        const float x = static_cast<float>(r.x);
        const bool first = x == 0.0f;
        if (first) {
            if (s == kTableSpans) {
                too_many = true;
                return false;
            }
            ++s;
            // below every moment, so that the span's first row sets both; a largest upper moment
            // that stays negative is no field moment and is not listed
            t.maxU(s) = t.maxL(s) = -std::numeric_limits<float>::infinity();
        }
        if (s < 1)
            return true;
        if (r.m_max > t.maxU(s)) {
            t.maxU(s) = static_cast<float>(r.m_max);
            t.xU(s) = x;
        }
        if (r.m_min > t.maxL(s)) {
            t.maxL(s) = static_cast<float>(r.m_min);
            t.xL(s) = x;
        }
        if (row)
            row(r, s, first);
        return true;
    });
    if (too_many) {
        t.failure = "Ergebnisdatei hat mehr als 10 Felder"_cp850;
        return false;
    }

    // Records 500: the decisive points, the field moments taken over from the envelopes.
    reader.rewind();
    s = 0;
    const GroupEnd end = reader.group_as<DesignPointRecord>([&](const DesignPointRecord &r) {
        if (t.points == kDecisivePoints) {
            too_many = true;
            return false;
        }
        const int k = ++t.points;
        t.x(k) = static_cast<float>(r.x);
        t.kind(k) = r.kind;
        t.Q(k) = static_cast<float>(r.q_max);
        t.Mmax(k) = static_cast<float>(r.m_max);
        t.Mmin(k) = static_cast<float>(r.m_min);
        if (t.x(k) == 0.0f && t.kind(k) == 0)
            s = std::min(s + 1, kTableSpans);
        if (s >= 1 && t.kind(k) == 4 && t.maxU(s) > t.Mmax(k)) {
            t.Mmax(k) = t.maxU(s);
            t.x(k) = t.xU(s);
        }
        if (s >= 1 && t.kind(k) == 3 && t.maxL(s) > t.Mmin(k)) {
            t.Mmin(k) = t.maxL(s);
            t.x(k) = t.xL(s);
        }
        return true;
    });
    t.spans = s;
    if (too_many) {
        t.failure = "Ergebnisdatei hat mehr als 120 maßgebende Punkte"_cp850;
        return false;
    }
    if (t.points == 0) {
        reader.rewind(); // no records 500: the support values are read from the start
    } else if (end != GroupEnd::other_code) {
        t.failure = "Ergebnisdatei endet in den maßgebenden Punkten"_cp850;
        return false;
    }

    // Records 530: the support values, also for the load transfer.
    reader.group_as<SupportForceRecord>([&](const SupportForceRecord &r) {
        if (t.supports == kOutputSupports) {
            too_many = true;
            return false;
        }
        const int m = ++t.supports;
        ruvcom.rg(m) = static_cast<float>(r.permanent);
        ruvcom.rv(m) = static_cast<float>(r.full);
        ruvcom.rmin(m) = static_cast<float>(r.minimum);
        ruvcom.rmax(m) = static_cast<float>(r.maximum);
        ruvcom.smin(m) = static_cast<float>(r.spring_min);
        ruvcom.smax(m) = static_cast<float>(r.spring_max);
        lwcom.ag(m) = ruvcom.rg(m);
        lwcom.aq(m) = ruvcom.rv(m);
        lwcom.mina(m) = ruvcom.rmin(m);
        lwcom.maxa(m) = ruvcom.rmax(m);
        return true;
    });
    ruvcom.supports = t.supports;
    if (too_many) {
        t.failure = "Ergebnisdatei hat mehr als 11 Auflager"_cp850;
        return false;
    }
    return true;
}

namespace {
// A column's share in the rotational spring as the columns mask builds the spring: d2³·d1/h with
// the second dimension d2 in the bending plane, times 1 + f/3 for a fixed far end (f = 1); 0 for a
// column without height.
double column_stiffness(float h, float d1, float d2, int far_end) {
    if (h <= 0.01f)
        return 0;
    return double(d2) * d2 * d2 * d1 / h * (1.0 + 0.3333 * far_end);
}

// The pair in order, smaller first (a zero share gives 0, never -0).
void ordered(float a, float b, float &lo, float &hi) {
    lo = std::min(a, b) + 0.0f;
    hi = std::max(a, b) + 0.0f;
}
} // namespace

ColumnMoments column_moments(int m) {
    const float smin = ruvcom.smin(m), smax = ruvcom.smax(m);
    // the share of the column above; the spring moment S turns the column above by -S and the one
    // below by S
    double above = 0;
    switch (m04.col_code(m)) {
    case 2:
        above = 1;
        break;
    case 3: {
        const double kA =
            column_stiffness(m04.above_h(m), m04.above_d1(m), m04.above_d2(m), m04.above_fix(m));
        const double kB =
            column_stiffness(m04.below_h(m), m04.below_d1(m), m04.below_d2(m), m04.below_fix(m));
        above = kA > 0 ? kA / (kA + kB) : 0;
        break;
    }
    case 1:
        break;
    default:
        return {};
    }
    ColumnMoments c;
    const float below = static_cast<float>(1 - above);
    ordered(static_cast<float>(-smin * above), static_cast<float>(-smax * above), c.Mao, c.Mbo);
    ordered(smin * below, smax * below, c.Mau, c.Mbu);
    return c;
}

bool any_column(int m) {
    for (int k = 1; k <= std::min(m, kOutputSupports); ++k)
        if (m04.col_code(k) != 0)
            return true;
    return false;
}

float total_vertical_load(int h) {
    const int n = std::min(entered_loads(m05.count), kLoadSlots);
    float ltot = 0;
    for (int j = 1; j <= std::min(m03.n, kTableSpans); ++j)
        ltot += m03.length(j);
    const int shift = m04.type(1) == 2 ? 1 : 0;
    float G = 0;
    for (int i = 1; i <= kLoadSlots; ++i) {
        if (i > n && i < 41 - h)
            continue;
        auto q = [i](int j) { return m05.g(i, j) + m05.p(i, j); };
        if (m05.kind(i) == 0) {
            int t = 0;
            for (int j = 1; j <= kLoadRows; ++j)
                if (m05.a(i, j) > 0.004f)
                    t = j;
            float xs = m05.a(i, 1);
            for (int j = 1; j < std::min(m05.span(i) + shift, kTableSpans + 1); ++j)
                xs += m03.length(j);
            if (t <= 1) {
                G += q(1) * (ltot - xs);
            } else {
                float run = 0, sum = 0;
                for (int j = 2; j <= t; ++j) {
                    sum += (q(j - 1) + q(j)) / 2 * m05.a(i, j);
                    run += m05.a(i, j);
                }
                if (t < 5 && (std::fabs(m05.g(i, t + 1)) > 0.004f || std::fabs(m05.p(i, t + 1)) > 0.004f))
                    sum += q(t + 1) * (ltot - xs - run);
                G += sum;
            }
        } else if (m05.kind(i) == 1) {
            for (int j = 1; j <= kLoadRows; ++j)
                G += q(j);
        }
    }
    return G;
}

char support_letter(int m, bool small) {
    const char *letters = small ? "0abcdefghijk" : "0ABCDEFGHIJK";
    const int li = m04.type(1) == 2 ? m : m + 1;
    return li >= 1 && li <= 12 ? letters[li - 1] : '?';
}

} // namespace qel
