// The curve reader over result records held in memory: the values as read, a jump at one abscissa
// labelled on both sides, a rising curve labelled at its top only, and a file without curves.
#include "Program/Qel/output/fanco.h"

#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/files/mrvdat_records.h"
#include "incl/m03.h"
#include "incl/m04.h"

#include <gtest/gtest.h>

namespace {

using namespace qel;

struct Point {
    float x, c1, c2;
};

// Every point goes into span 1 in the order given, so two points with the same x make a jump in
// the curve.
RunResults curve(const std::vector<Point> &points) {
    RunResults r;
    r.end = ResultFile::whole;
    for (const Point &p : points) {
        r.records.push_back(
            qel::to_record(qel::OutputPointRecord{.span = 1, .x = p.x, .bm_max = p.c1, .bm_min = p.c2}));
    }
    return r;
}

// Starts with everything zero and keeps the arguments of fanco as members, so a test can preset np
// or X before from() and see what the reading leaves.
struct Read {
    CurveReals X{}, C1{}, C2{};
    CurveFlags F1{}, F2{};
    int np = 0, i1max = 0, i2ext = 0, iS = 0, b = 0;
    float v1max = 0, v2ext = 0, vS = 0;
    void from(const RunResults &results) {
        GroupReader reader(results);
        plat::Arr<float, 12> q{};
        // The other lengths stay 0, which ends the beam after span 1; the fixture must have set
        // the length first.
        q(1) = m03.length(1);
        // C2 stands before C1 and F2 before F1; each pair shares a type, so a swap would still
        // compile.
        fanco(reader, q, np, CurvePair::design_moments, i1max, i2ext, v1max, v2ext, iS, vS, b, X, 520, C2, C1,
              F2, F1, 1);
    }
};

class FancoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // m03 and m04 are shared by all tests, so they are cleared before the one 4 m span is set.
        test::reset_blocks();
        m03.n = 1;
        m03.length(1) = 4;
        m04.ns = 2; // hinged ends without width
    }
};

TEST_F(FancoTest, JumpAtOneAbscissaIsLabelledOnBothSides) {
    struct Case {
        float x;
        int f1, f2;
    } cases[] = {{.x = 1, .f1 = 1, .f2 = 2}, {.x = 3, .f1 = 2, .f2 = 1}};
    // The jump lies once in the left half of the span and once in the right; the expected flags of
    // the two curves change places.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        Read r;
        r.from(curve({{0, 0.1f, -0.5f}, {c.x, 1.0f, -0.5f}, {c.x, 1.2f, -0.5f}, {4, 0.1f, -0.5f}}));
        ASSERT_EQ(r.np, 4);
        for (int p : {2, 3}) {
            EXPECT_EQ(r.F1(p), c.f1) << p;
            EXPECT_EQ(r.F2(p), c.f2) << p;
        }
        EXPECT_FLOAT_EQ(r.C1(3), 1.2f);
        EXPECT_FLOAT_EQ(r.v1max, 1.2f);
    }
}

TEST_F(FancoTest, RisingCurveIsLabelledAtItsTopOnly) {
    Read r;
    r.from(curve({{0, 0.1f, 0}, {1, 0.5f, 0}, {2, 1.0f, 0}, {3, 1.5f, 0}, {4, 2.0f, 0}}));
    ASSERT_EQ(r.np, 5);
    for (int p : {2, 3, 4})
        EXPECT_EQ(r.F1(p), -1) << p;
    EXPECT_EQ(r.F1(5), 0);
    EXPECT_EQ(r.i1max, 5);
}

TEST_F(FancoTest, LargerDesignMomentIsNeverBelowTheSmaller) {
    Read r;
    // At x = 0 the larger moment -3 lies below the smaller -1, so C1 becomes -1; at x = 4 the 2
    // stays.
    r.from(curve({{0, -3.0f, -1.0f}, {4, 2.0f, 1.0f}}));
    EXPECT_FLOAT_EQ(r.C1(1), -1.0f);
    EXPECT_FLOAT_EQ(r.C1(2), 2.0f);
}

TEST_F(FancoTest, NoCurveRecordsLeaveTheArraysAsTheyWere) {
    Read r;
    // Values other than the initial zeros, so that a reset by fanco would show.
    r.np = 7;
    r.X(1) = 9;
    RunResults none;
    none.end = ResultFile::whole;
    r.from(none);
    EXPECT_EQ(r.np, 7);
    EXPECT_EQ(r.X(1), 9.0f);
}

} // namespace
