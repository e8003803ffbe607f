// The span operations: appending after a constant and after a variable span, deleting a span with
// everything that refers to spans and supports, the tidy of every exit and the checks before the
// geometry is left forward.
#include "Program/Qel/input/spanops.h"

#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"

#include <gtest/gtest.h>

#include <functional>

namespace qel::input {
namespace {

// n spans of 5, 6, 7, ... m, all on cross-section 1 (rectangle 30 x 60), supports 1..n+1 with
// widths 10, 20, 30, ... cm.
void beam(int n) {
    reset_qel0123_blocks();
    Rddfts();
    m03.n = n;
    m03.b0(1) = 30.0f;
    m03.d(1) = 60.0f;
    m04.ns = n + 1;
    for (int i = 1; i <= n; ++i) {
        m03.length(i) = 4.0f + static_cast<float>(i);
        m03.cs(i) = 1;
        m06.span_real(i) = static_cast<float>(i);
    }
    for (int k = 1; k <= n + 1; ++k)
        m04.width(k) = 10.0f * static_cast<float>(k);
}

void load(int slot, int kind, int span, float g) {
    m05.kind(slot) = kind;
    m05.span(slot) = span;
    m05.g(slot, 1) = g;
}

TEST(SpanOps, AppendSharesAfterAConstantSpanCopiesAfterAVariableOne) {
    beam(1);
    m03.bm_top(1) = 150.0f;
    append_span(2);
    EXPECT_EQ(m03.n, 2);
    EXPECT_EQ(m03.cs(2), 1) << "after a constant span the number is shared";
    EXPECT_EQ(m03.bm_top(2), 150.0f);
    EXPECT_EQ(m03.kind(2), 0);
    EXPECT_EQ(m04.ns, 3) << "a support more";

    m03.kind(2) = 1;
    append_span(3);
    EXPECT_EQ(m04.ns, 4);
    EXPECT_EQ(m03.cs(3), 2) << "after a variable span the lowest free number";
    EXPECT_EQ(m03.nq, 2);
    EXPECT_EQ(m03.used(2), 2);
    EXPECT_EQ(m03.b0(2), 30.0f) << "holding a copy of the cross-section before it";
    EXPECT_EQ(m03.d(2), 60.0f);
}

TEST(SpanOps, AppendAfterAVariableSpanWithEveryNumberInUseShares) {
    // Nine spans on the numbers 1..9, the first three variable with the end numbers 10..15.
    beam(9);
    m03.nq = 15;
    for (int k = 1; k <= 15; ++k) {
        m03.used(k) = k;
        m03.b0(k) = 30.0f;
        m03.d(k) = 40.0f + static_cast<float>(k);
    }
    for (int i = 1; i <= 9; ++i)
        m03.cs(i) = i;
    for (int i = 1; i <= 3; ++i) {
        m03.kind(i) = 1;
        m03.cs_l(i) = 8 + 2 * i;
        m03.cs_r(i) = 9 + 2 * i;
        m03.haunch_l(i) = m03.haunch_r(i) = 1.0f;
    }
    m03.kind(9) = 1;
    m03.cs_l(9) = m03.cs_r(9) = 9;
    append_span(10);
    EXPECT_EQ(m03.n, 10);
    EXPECT_EQ(m03.cs(10), 9) << "no number is free: the new span shares the one before";
    EXPECT_EQ(m03.d(15), 40.0f + 15) << "cross-section 15, an end of span 3, is kept";
    EXPECT_EQ(m03.nq, 15);
}

TEST(SpanOps, DeletedSpanTakesItsDataAlong) {
    beam(5);
    m03.cs(4) = 2;
    m03.nq = 2;
    m03.used(2) = 2;
    m03.b0(2) = 25.0f;
    m06.ov1(4) = 40.0f;      // opening 1 of span 4
    m06.ov2(10 + 5) = 60.0f; // opening 2 of span 5
    m05.count = 4;
    load(1, 0, 2, 10.0f); // span 2 stays
    load(2, 1, 3, 20.0f); // on the deleted span 3
    load(3, 0, 5, 30.0f); // span 5 becomes 4
    load(4, 4, 4, 0.0f);  // settlement of support 4, the right support of span 3, which goes
    delete_span(3);

    EXPECT_EQ(m03.n, 4);
    const float lengths[] = {5.0f, 6.0f, 8.0f, 9.0f};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(m03.length(i), lengths[i - 1]) << "span " << i;
    EXPECT_EQ(m03.cs(3), 2) << "the old span 4 with its cross-section";
    EXPECT_EQ(m06.span_real(3), 4.0f);
    EXPECT_EQ(m06.ov1(3), 40.0f) << "openings move with their spans";
    EXPECT_EQ(m06.ov2(10 + 4), 60.0f);
    EXPECT_EQ(m06.ov1(4), 0.0f);
    EXPECT_EQ(m06.ov2(10 + 5), 0.0f) << "nothing left behind the last span";

    EXPECT_EQ(m04.ns, 5);
    const float widths[] = {10.0f, 20.0f, 30.0f, 50.0f, 60.0f};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(m04.width(k), widths[k - 1]) << "support " << k;

    EXPECT_EQ(m05.count, 2) << "the load on span 3 and the settlement of the support that went";
    EXPECT_EQ(m05.span(1), 2);
    EXPECT_EQ(m05.g(1, 1), 10.0f);
    EXPECT_EQ(m05.span(2), 4);
    EXPECT_EQ(m05.g(2, 1), 30.0f);
}

TEST(SpanOps, DeletedEndSpanKeepsTheEndSupportUnlessItIsACantilever) {
    struct EndCase {
        const char *what;
        int span, end_type;
        float left_width, right_width; // of the supports left afterwards
    };
    const EndCase cases[] = {
        {"first span, fixed end kept", 1, 3, 10.0f, 40.0f},
        {"last span, fixed end kept", 3, 3, 10.0f, 40.0f},
        {"first span a cantilever: its free end goes", 1, 2, 20.0f, 40.0f},
        {"last span a cantilever: its free end goes", 3, 2, 10.0f, 30.0f},
    };
    for (const EndCase &c : cases) {
        beam(3);
        m04.type(c.span == 1 ? 1 : 4) = c.end_type;
        delete_span(c.span);
        EXPECT_EQ(m04.ns, 3) << c.what;
        EXPECT_EQ(m04.width(1), c.left_width) << c.what;
        EXPECT_EQ(m04.width(3), c.right_width) << c.what;
    }
}

TEST(SpanOps, LoadsKeepTheirSpanWhenALeftCantileverGoes) {
    beam(3);
    m04.type(1) = 2; // span 1 is a left cantilever: load span 0
    m05.count = 3;
    load(1, 0, 0, 1.0f); // on the cantilever
    load(2, 0, 1, 2.0f); // right of support A
    load(3, 4, 1, 0.0f); // settlement of support A (support 2)
    delete_span(1);
    EXPECT_EQ(m05.count, 2);
    EXPECT_EQ(m05.span(1), 1) << "still the span right of support A";
    EXPECT_EQ(m05.g(1, 1), 2.0f);
    EXPECT_EQ(m05.kind(2), 4);
    EXPECT_EQ(m05.span(2), 1) << "support A is now support 1";
}

TEST(SpanOps, TidySetsTheHaunchSwitchAndEndNumbers) {
    beam(3);
    m03.kind(2) = 1;
    m03.cs_l(2) = 1;
    m03.cs_r(2) = 2;
    m03.type(2) = 3; // another type at the right end: its haunch goes
    m03.haunch_l(2) = 1.0f;
    m03.haunch_r(2) = 1.5f;
    m03.cs_l(1) = 5;
    tidy_spans();
    EXPECT_EQ(m03.haunch, 1);
    EXPECT_EQ(m03.var_count, 1);
    EXPECT_EQ(m03.var_list(1), 2);
    EXPECT_EQ(m03.cs_l(1), 1) << "a constant span's ends are its own number";
    EXPECT_EQ(m03.haunch_l(2), 1.0f);
    EXPECT_EQ(m03.haunch_r(2), 0.0f);

    m03.haunch_l(2) = 4.0f;
    m03.haunch_r(2) = 3.0f; // 7 m of haunches on a 6 m span
    m03.type(2) = 2;
    tidy_spans();
    EXPECT_EQ(m03.haunch_l(2), 0.0f);
    EXPECT_EQ(m03.haunch_r(2), 0.0f);
}

struct Leave {
    const char *what;
    std::function<void()> change;
    int help, row, field, warning;
};

TEST(SpanOps, ChecksBeforeLeavingForward) {
    const Leave cases[] = {
        {"a sound beam", [] {}, 0, 0, 0, 0},
        {"no first span length", [] { m03.length(1) = 0.0f; }, 60, 1, 1, 0},
        {"a web that is too narrow", [] { m03.b0(1) = 2.0f; }, 61, 1, 5, 0},
        // Ratio l*100/d: end spans as they are, inner spans divided by 2.5.
        {"an inner span 2.0 m long and 100 cm high",
         [] {
             m03.length(2) = 2.0f;
             m03.d(1) = 100.0f;
         },
         0, 0, 0, 75},
        {"an inner span 3.0 m long and 100 cm high",
         [] {
             m03.length(2) = 3.0f;
             m03.d(1) = 100.0f;
         },
         0, 0, 0, 0},
        {"an end span 0.5 m long", [] { m03.length(3) = 0.5f; }, 0, 0, 0, 75},
        {"an arbitrary section on a variable span",
         [] {
             m02.design = 0;
             m03.cs(2) = 2;
             m03.type(2) = 7;
             m03.kind(2) = 1;
         },
         95, 2, 2, 0},
        {"an arbitrary section with design",
         [] {
             m03.cs(3) = 2;
             m03.type(2) = 7;
         },
         113, 3, 2, 0},
    };
    for (const Leave &c : cases) {
        beam(3);
        c.change();
        const SpanFault f = check_spans();
        EXPECT_EQ(f.help, c.help) << c.what;
        EXPECT_EQ(f.row, c.row) << c.what;
        EXPECT_EQ(f.field, c.field) << c.what;
        EXPECT_EQ(f.warning, c.warning) << c.what;
    }
}

} // namespace
} // namespace qel::input
