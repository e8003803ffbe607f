// The special points and design ranges over result records held in memory: load points behind a
// cantilever, a row used by its live ordinate alone, a short span whose h/2 section bounds both ends
// of its range, and the bending rule at an h/2 point with and without a face.
#include "Program/Qel/output/abexku.h"

#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/files/mrvdat_records.h"
#include "Program/Qel/output/results.h"
#include "Program/Qel/output/ruvcom.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

class AbexkuTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_blocks();
        reset_output_blocks();
        run_results().end = ResultFile::whole;
        m03.dim(1, 2) = 60;
    }
    void spans(std::initializer_list<float> lengths) {
        m03.n = 0;
        for (float l : lengths) {
            ++m03.n;
            m03.length(m03.n) = l;
            m03.cs(m03.n) = 1;
        }
        m04.ns = m03.n + 1;
    }
    void point(double x, double kind) {
        run_results().records.push_back(qel::to_record(qel::DesignPointRecord{.x = x, .point_kind = kind}));
    }
    // The points of kind `kind`: (abscissa, span).
    std::vector<std::pair<float, int>> of_kind(int kind) const {
        std::vector<std::pair<float, int>> found;
        for (int i = 1; i <= N; ++i)
            if (KIND(i) == kind)
                found.emplace_back(P(i), SPAN(i));
        return found;
    }
    void build(int extension) { Abexku(P, kSpecialPoints, N, KIND, SPAN, SEG, extension); }
    PointReals P{};
    PointInts KIND{}, SPAN{};
    SpanRanges SEG{};
    int N = 0;
};

TEST_F(AbexkuTest, PointLoadsBehindACantileverAndRowsUsedByTheLiveLoadAlone) {
    spans({2, 6});
    m04.type(1) = 2;
    for (int s : {1, 2}) {
        point(0, 0);
        point(m03.length(s), 0);
    }
    m05.count = 1;
    m05.kind(1) = 1;
    m05.span(1) = 1; // the span after the cantilever
    m05.a(1, 1) = 1.5f;
    m05.g(1, 1) = 10;
    m05.p(1, 2) = 0.002f; // distance 0, live ordinate alone
    build(1);
    const auto loads = of_kind(11);
    ASSERT_EQ(loads.size(), 2u);
    for (const auto &[x, span] : loads) {
        EXPECT_FLOAT_EQ(x, 1.5f);
        EXPECT_EQ(span, 2);
    }
    EXPECT_EQ(m05.count, 1); // the load count as it came
}

TEST_F(AbexkuTest, ShortSpanH2SectionBoundsBothEndsOfTheRange) {
    spans({0.4f});
    m04.width(1) = m04.width(2) = 50; // half widths 0.25 m
    point(0, 0);
    point(0.24, 2); // right half, within 0.25 + 0.001 of the left support
    point(0.4, 0);
    build(0);
    EXPECT_FLOAT_EQ(SEG(1, 1), 0.24f);
    EXPECT_FLOAT_EQ(SEG(3, 1), 0.24f);
    EXPECT_FLOAT_EQ(SEG(2, 1), 2 * 0.6f); // twice the height from each support
    EXPECT_FLOAT_EQ(SEG(4, 1), 0.4f - 2 * 0.6f);
}

TEST_F(AbexkuTest, BendingRuleAtAnH2PointCountsOnlyAtAFace) {
    spans({6});
    m04.width(1) = m04.width(2) = 30; // faces at 0.15 and 5.85
    point(0, 0);
    point(0.15, 2);
    point(0.45, 2);
    point(6, 0);
    build(0);
    EXPECT_EQ(Abexpt(0, 0.4505f, 1, P, N, KIND, SPAN, SEG, m04.width, 1), 0);
    EXPECT_EQ(Abexpt(0, 0.1505f, 1, P, N, KIND, SPAN, SEG, m04.width, 1), 1);
    // the shear rule takes h/2 points wherever they lie
    EXPECT_EQ(Abexpt(1, 0.4505f, 1, P, N, KIND, SPAN, SEG, m04.width, 1), 1);
}

} // namespace
} // namespace qel
