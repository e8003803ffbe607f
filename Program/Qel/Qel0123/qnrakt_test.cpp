// Cross-section numbers: copying, tidying the used list, comparing, and the engine numbers of
// shared effective-width cross-sections.
#include "Program/Qel/Qel0123/qnrakt.h"

#include "Program/Qel/Qel0123/testing/beam_testing.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Gives each span its number at both ends as well, so that Qnrakt finds no other number named. The
// used list and nq are left to the calling test.
void spans(std::initializer_list<int> numbers) {
    test::reset_blocks();
    int i = 0;
    for (int k : numbers) {
        ++i;
        m03.cs(i) = m03.cs_l(i) = m03.cs_r(i) = k;
        m03.length(i) = 5.0f;
    }
    m03.n = i;
}

TEST(Qnrakt, DropsUnnamedNumbersAndGivesTheLowestFree) {
    // No span names the listed number 2: Qnrakt moves 3 down to place 2, clears place 3 and lowers
    // nq to 2. That makes 2 the lowest free number as well.
    spans({1, 3});
    m03.nq = 3;
    m03.used(1) = 1, m03.used(2) = 2, m03.used(3) = 3;
    // Places 16 and 17 lie behind the 15 section numbers; closing the gap runs up to nq and must
    // not reach them.
    m03.used(16) = 1, m03.used(17) = 15;
    int free = 0;
    Qnrakt(free);
    EXPECT_EQ(m03.nq, 2);
    EXPECT_EQ(m03.used(1), 1);
    EXPECT_EQ(m03.used(2), 3);
    EXPECT_EQ(m03.used(3), 0);
    EXPECT_EQ(m03.used(16), 1) << "limits untouched";
    EXPECT_EQ(m03.used(17), 15);
    EXPECT_EQ(free, 2);
}

// Two rules meet here: the tidying keeps a number named in any of a span's three places, whatever
// its kind, while the search for a free number looks at end numbers for kind 1 alone.
TEST(Qnrakt, EndNumberOfAConstantSpanStaysListedButCountsAsFree) {
    spans({1, 1});
    m03.cs_r(2) = 2; // a constant span: its end numbers are not used
    m03.nq = 2;
    m03.used(1) = 1, m03.used(2) = 2;
    int free = 0;
    Qnrakt(free);
    EXPECT_EQ(m03.nq, 2);
    EXPECT_EQ(free, 2);
    m03.kind(2) = 1; // now variable: 2 is used
    Qnrakt(free);
    EXPECT_EQ(free, 3);
}

TEST(Qnrakt, AllNumbersUsedGives15) {
    test::reset_blocks();
    m03.n = 8;
    for (int i = 1; i <= 8; ++i) {
        m03.kind(i) = 1;
        // The spans themselves take 1 to 8 and their left ends 8 to 15, so the search finds no
        // gap. It goes by the spans and not by the used list, which is why nq may be 0.
        m03.cs(i) = i;
        m03.cs_l(i) = i + 7 <= 15 ? i + 7 : i;
        m03.cs_r(i) = i == 8 ? 15 : i;
    }
    m03.nq = 0;
    int free = 0;
    Qnrakt(free);
    EXPECT_EQ(free, 15);
}

TEST(Nrqneu, CopiesOnlyIntoAnEmptyOrListedNumber) {
    spans({2});
    m03.nq = 1;
    m03.used(1) = 2;
    m03.type(2) = 3;
    for (int j = 1; j <= 11; ++j)
        m03.dim(2, j) = float(j);
    m03.type(5) = 2;
    // A web width of 30 is above the 0.01 that still counts as empty, so the first call must leave
    // 5 alone; listing it is what opens it for the second.
    m03.b0(5) = 30.0f;
    int from = 2, to = 5;
    Nrqneu(from, to);
    EXPECT_EQ(m03.type(5), 2) << "5 holds a cross-section and is not listed";
    m03.nq = 2;
    m03.used(2) = 5;
    Nrqneu(from, to);
    EXPECT_EQ(m03.type(5), 3);
    for (int j = 1; j <= 11; ++j)
        EXPECT_EQ(m03.dim(5, j), float(j));
}

TEST(Qnrvgl, ClearsUnusedFlangesAndReportsTheFirstDifference) {
    test::reset_blocks();
    auto fill = [](int k, int type) {
        m03.type(k) = type;
        m03.b0(k) = 30, m03.d(k) = 60;
        m03.t_top(k) = 15, m03.t_bot(k) = 12, m03.b_top(k) = 100, m03.b_bot(k) = 80;
        m03.edge_bot(k) = 4, m03.edge_top(k) = 4;
    };
    fill(1, 3);
    fill(2, 4);
    int a = 1, b = 2, r = -1;
    // The clearing comes before the comparison and stays in m03, so both cross-sections are
    // changed although their types already differ.
    Qnrvgl(a, b, r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(m03.t_bot(1), 0.0f);
    EXPECT_EQ(m03.b_bot(1), 0.0f);
    EXPECT_EQ(m03.t_top(2), 0.0f);
    EXPECT_EQ(m03.b_top(2), 0.0f);

    struct Case {
        float *item;
        float value;
        int result;
    };
    // Type 5 keeps both flanges, so nothing is cleared and each changed flange item or edge
    // distance shows its own code. b0, d and inertia take no part in the comparison and give 0.
    const Case cases[] = {{&m03.t_top(2), 16, 2}, {&m03.t_bot(2), 13, 3},   {&m03.b_top(2), 90, 4},
                          {&m03.b_bot(2), 70, 5}, {&m03.edge_bot(2), 5, 6}, {&m03.edge_top(2), 5, 7},
                          {&m03.b0(2), 40, 0},    {&m03.d(2), 80, 0},       {&m03.inertia(2), 9, 0}};
    for (const auto &c : cases) {
        fill(1, 5);
        fill(2, 5);
        *c.item = c.value;
        Qnrvgl(a, b, r);
        EXPECT_EQ(r, c.result);
    }
}

TEST(Iqnrrk, SharedEffectiveWidthSectionGetsANumberPerFurtherSpan) {
    spans({1, 1, 1, 2});
    m03.nq = 2;
    m03.used(1) = 1, m03.used(2) = 2;
    m03.type(1) = 3;
    m03.proj1(1) = m03.proj2(1) = 100;
    m03.type(2) = 2;
    for (int i = 1; i <= 3; ++i)
        m03.bm_top(i) = 200.0f;
    // Span 1 keeps list place 1; spans 2 and 3 are the first and second repeat, giving nq + 1 = 3
    // and nq + 2 = 4. Section 2 is of type 2 and keeps its place.
    int expected[] = {1, 3, 4, 2};
    for (int i = 1; i <= 4; ++i) {
        int k = m03.cs(i);
        EXPECT_EQ(Iqnrrk(k, i), expected[i - 1]) << "span " << i;
    }
}

TEST(Iqnrrk, TwoSharedSectionsNumberedInOrderOfTheirFirstSpan) {
    spans({1, 2, 1, 2});
    m03.nq = 2;
    m03.used(1) = 1, m03.used(2) = 2;
    for (int k : {1, 2}) {
        m03.type(k) = 3;
        m03.proj1(k) = 80;
    }
    for (int i = 1; i <= 4; ++i)
        m03.bm_top(i) = 150.0f;
    // The repeat of section 1 in span 3 is counted first and gives 2 + 1 = 3; for span 4 that
    // repeat counts too, so section 2 gets 2 + 2 = 4.
    int expected[] = {1, 2, 3, 4};
    for (int i = 1; i <= 4; ++i) {
        int k = m03.cs(i);
        EXPECT_EQ(Iqnrrk(k, i), expected[i - 1]) << "span " << i;
    }
}

TEST(Iqnrrk, StaleWidthsOfAFormerEffectiveWidthSectionGiveNoExtraNumber) {
    // The projections were cleared when the flange width was typed in; widths stayed in the spans.
    spans({1, 1, 1});
    m03.nq = 1;
    m03.used(1) = 1;
    m03.type(1) = 3;
    m03.b_top(1) = 80.0f;
    for (int i = 1; i <= 3; ++i)
        m03.bm_top(i) = 200.0f;
    for (int i = 1; i <= 3; ++i) {
        int k = 1;
        EXPECT_EQ(Iqnrrk(k, i), 1) << "span " << i;
    }
    // Type 5 with one projection is not carried per span either.
    m03.type(1) = 5;
    // Type 5 also counts as written per span when a flange width is not given, so the lower width
    // must be set for the single projection to decide.
    m03.b_bot(1) = 60.0f;
    m03.proj1(1) = 100;
    int k = 1, i = 3;
    EXPECT_EQ(Iqnrrk(k, i), 1);
    EXPECT_FALSE(written_per_span(1));
}

TEST(Iqnrrk, NumberNotInTheListGivesTheNextPosition) {
    spans({1});
    m03.nq = 1;
    m03.used(1) = 1;
    int k = 4, i = 1;
    EXPECT_EQ(Iqnrrk(k, i), 2);
}

} // namespace
} // namespace qel
