// The load resultant of the equilibrium check against hand sums of the load pieces, the column
// moments against the stiffness split, and the support letters beside a cantilever.
#include "Program/Qel/output/force_tables.h"

#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/output/ruvcom.h"

#include <gtest/gtest.h>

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

TEST(ForceTables, ColumnMomentsShareTheSpringMomentByStiffness) {
    test::reset_blocks();
    ruvcom.smin(1) = -40;
    ruvcom.smax(1) = 30;
    m04.col_code(1) = 3;
    m04.above_h(1) = m04.below_h(1) = 3;
    m04.above_d1(1) = m04.below_d1(1) = 30;
    m04.above_d2(1) = m04.below_d2(1) = 30;
    m04.above_fix(1) = m04.below_fix(1) = 1;
    ColumnMoments c = column_moments(1);
    EXPECT_FLOAT_EQ(c.Mao, 40.0f / 2);
    EXPECT_FLOAT_EQ(c.Mau, -40.0f / 2);
    // a hinged far end below: three quarters of the stiffness, kB / kA = 0.75
    m04.below_fix(1) = 0;
    c = column_moments(1);
    EXPECT_FLOAT_EQ(c.Mbo, -30.0f / 1.75f);
    EXPECT_FLOAT_EQ(c.Mbu, 30.0f - 30.0f / 1.75f);
    // a column below only takes the spring moments as they are
    m04.col_code(1) = 1;
    c = column_moments(1);
    EXPECT_EQ(c.Mao, 0.0f);
    EXPECT_EQ(c.Mau, -40.0f);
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
