// The load resultant of the equilibrium check against hand sums of the load pieces, the column
// moments against the stiffness split, and the support letters beside a cantilever.
#include "Program/Qel/output/force_tables.h"

#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/output/design/testing/design_testing.h"
#include "Program/Qel/output/results.h"
#include "Program/Qel/output/ruvcom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace qel;

struct LoadCase {
    const char *what;
    int kind, span;
    float a[5], g[5], p[5];
    bool cantilever;
    double expected;
};

// Spans 5, 6 and 4 m (15 m in all).
const LoadCase kLoads[] = {
    {.what = "one ordinate runs to the end of the beam",
     .kind = 0,
     .span = 1,
     .a = {0},
     .g = {10},
     .p = {0},
     .cantilever = false,
     .expected = 10.0 * 15},
    {.what = "pieces",
     .kind = 0,
     .span = 2,
     .a = {1, 2, 1},
     .g = {4, 4, 6},
     .p = {0, 2, 0},
     .cantilever = false,
     .expected = (4.0 + 6) / 2 * 2 + (6.0 + 6) / 2 * 1},
    {.what = "pieces, the last ordinate runs on",
     .kind = 0,
     .span = 2,
     .a = {1, 2, 1},
     .g = {4, 4, 6, 1},
     .p = {0, 2, 0},
     .cantilever = false,
     .expected = 10 + 6 + 1.0 * (15 - (1 + 5) - (2 + 1))},
    {.what = "span 1 behind a cantilever",
     .kind = 0,
     .span = 1,
     .a = {1},
     .g = {2},
     .p = {3},
     .cantilever = true,
     .expected = 5.0 * (15 - (1 + 5))},
    {.what = "point loads",
     .kind = 1,
     .span = 1,
     .a = {1, 1},
     .g = {20, 5},
     .p = {3},
     .cantilever = false,
     .expected = 28},
    {.what = "a moment carries no load",
     .kind = 2,
     .span = 1,
     .a = {1},
     .g = {20},
     .p = {3},
     .cantilever = false,
     .expected = 0},
};

TEST(ForceTables, TotalVerticalLoadIsTheSumOfTheLoadPieces) {
    for (const LoadCase &c : kLoads) {
        SCOPED_TRACE(c.what);
        test::reset_blocks();
        m03.n = 3;
        m03.length(1) = 5;
        m03.length(2) = 6;
        m03.length(3) = 4;
        m04.ns = 4;
        m04.type(1) = c.cantilever ? 2 : 0;
        m05.count = 1;
        m05.kind(1) = c.kind;
        m05.span(1) = c.span;
        for (int j = 1; j <= 5; ++j) {
            m05.a(1, j) = c.a[j - 1];
            m05.g(1, j) = c.g[j - 1];
            m05.p(1, j) = c.p[j - 1];
        }
        EXPECT_NEAR(total_vertical_load(0), c.expected, 1e-4);
    }
}

// Spans 5 + 7 m (30/60, EI = 162 000 kNm²), g 20, p 10, hinged ends; at B a hinged column below
// (3.0 m, d1 30, d2 50) and a fixed one above (3.0 m, 30 × 30). The columns mask's spring is the sum of
// E·d2³·d1·3/h/12·(1 + f/3): below 93.75, above 27.00 MNm/rad. With the far ends hinged the spring
// moment is S = D / (1 + (3EI/l1 + 3EI/l2) / c), D = q1 l1²/8 - q2 l2²/8; live load on span 2 gives
// Smin, on span 1 Smax. The column above takes -S·27/120.75, the one below S·93.75/120.75; each pair
// smaller first.
TEST(ForceTables, ColumnMomentsShareTheSpringMomentAsTheSpringIsBuilt) {
    const double ei = 30e6 * 0.3 * 0.6 * 0.6 * 0.6 / 12, l1 = 5, l2 = 7;
    const double spring =
        3e7 * std::pow(0.3, 4) * 3 / 3 / 12 * (1 + 0.3333) + 3e7 * std::pow(0.5, 3) * 0.3 * 3 / 3 / 12;
    auto S = [&](double q1, double q2) {
        return (q1 * l1 * l1 / 8 - q2 * l2 * l2 / 8) / (1 + (3 * ei / l1 + 3 * ei / l2) / spring);
    };
    const double smin = S(20, 30), smax = S(30, 20);
    const double above = 3e7 * std::pow(0.3, 4) * 3 / 3 / 12 * (1 + 0.3333) / spring, below = 1 - above;
    struct Case {
        const char *what;
        int code;
        double Mao, Mbo, Mau, Mbu;
    } cases[] = {
        {"both columns", 3, -smin * above, -smax * above, smin * below, smax * below},
        {"column below only", 1, 0, 0, smin, smax},
        {"column above only", 2, -smax, -smin, 0, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        test::reset_blocks();
        ruvcom.smin(2) = float(smin);
        ruvcom.smax(2) = float(smax);
        m04.col_code(2) = k.code;
        m04.below_h(2) = m04.above_h(2) = 3;
        m04.below_d1(2) = 30;
        m04.below_d2(2) = 50;
        m04.above_d1(2) = m04.above_d2(2) = 30;
        m04.above_fix(2) = 1;
        m04.below_fix(2) = 0;
        const ColumnMoments c = column_moments(2);
        EXPECT_NEAR(c.Mao, std::min(k.Mao, k.Mbo), 0.005);
        EXPECT_NEAR(c.Mbo, std::max(k.Mao, k.Mbo), 0.005);
        EXPECT_NEAR(c.Mau, std::min(k.Mau, k.Mbu), 0.005);
        EXPECT_NEAR(c.Mbu, std::max(k.Mau, k.Mbu), 0.005);
    }
    EXPECT_NEAR(smin * below, -39.56, 0.01) << "the column below under live load on span 2";
    EXPECT_NEAR(-smin * above, 11.39, 0.01) << "the column above";
}

// A span hogging over its whole length (a short span between long ones, a settled clamp): its
// field extremes are its own largest moments, not a start value of 0 at x = 0, and its decisive
// field point keeps its own moment. Rows x, Q, Q, Mg, max M, min M as the records 510 hold them.
TEST(ForceTables, FieldExtremesOfAHoggingSpanAreItsOwnMoments) {
    test::reset_blocks();
    RunResults &r = run_results();
    r = RunResults{};
    r.end = ResultFile::whole;
    using test::record;
    const double xs[] = {0, 1, 2}, mmax[] = {-50, -30, -40}, mmin[] = {-90, -60, -70};
    for (int i = 0; i < 3; ++i)
        r.records.push_back(record(510, {1}, {xs[i], 0, 0, mmax[i], mmax[i], mmin[i]}));
    r.records.push_back(record(500, {1, 0}, {0, 0, -50, -90}));
    r.records.push_back(record(500, {1, 4}, {1.2, 0, -31, -61}));
    r.records.push_back(record(500, {1, 0}, {2, 0, -40, -70}));
    r.records.push_back(record(530, {1}, {0, 0, 0, 0}));
    ForceTables t;
    ASSERT_TRUE(read_force_tables(t)) << t.failure;
    EXPECT_EQ(t.maxU(1), -30.0f);
    EXPECT_EQ(t.xU(1), 1.0f);
    EXPECT_EQ(t.maxL(1), -60.0f);
    EXPECT_EQ(t.xL(1), 1.0f);
    EXPECT_EQ(t.Mmax(2), -30.0f) << "the larger envelope value of the span";
    EXPECT_EQ(t.x(2), 1.0f);
    run_results() = RunResults{};
}

TEST(ForceTables, FirstRealSupportIsA) {
    test::reset_blocks();
    EXPECT_EQ(support_letter(1), 'A');
    EXPECT_EQ(support_letter(2, true), 'b');
    m04.type(1) = 2;
    EXPECT_EQ(support_letter(2), 'A');
    EXPECT_EQ(support_letter(4, true), 'c');
}

} // namespace
