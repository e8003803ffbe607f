// Zero points of the moment envelopes and the decisive sections near the supports.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/files/mrvdat_records.h"

#include <gtest/gtest.h>

namespace miravo {
namespace {

struct Beam : testing::BeamRun {
    qel::ZeroPointRecord rec520(int span) const {
        return qel::from_record<qel::ZeroPointRecord>(rec(520, span));
    }
};

TEST(ZeroPoints, SingleSpanKeepsItsSign) {
    Beam b;
    testing::prismatic(b.e, {5.0});
    testing::uniform(b.e, 1, 1, 10, 5);
    analyse(b.e);
    const auto r = b.rec520(1);
    EXPECT_EQ(r.min_from_left, 0.0);
    EXPECT_EQ(r.min_from_right, 0.0);
    EXPECT_EQ(r.max_from_left, 0.0);
    EXPECT_EQ(r.max_from_right, 0.0);
}

TEST(ZeroPoints, TwoSpansFromTheArrangements) {
    Beam b;
    testing::prismatic(b.e, {6.0, 6.0});
    testing::uniform(b.e, 1, 2, 10, 5);
    b.e.cmrv.nunter = 60; // fine division: the linear zero search comes close to the parabola's zero
    analyse(b.e);
    // span 1: MAX-M (arrangement 5, q = 15, Q_a = 35.625) falls to 0 at 4.75 m, 1.25 m from the right;
    // MIN-M from the right: the latest zero of arrangements 1, 3, 6 (arrangement 6: q = 10, Q_a = 20.625)
    const auto r1 = b.rec520(1);
    EXPECT_NEAR(r1.max_from_right, 1.25, 2e-3);
    EXPECT_NEAR(r1.min_from_right, 6 - 2 * 20.625 / 10, 2e-3);
    EXPECT_EQ(r1.min_from_left, 0.0);
    EXPECT_EQ(r1.max_from_left, 0.0);
    // span 2 mirrors span 1
    const auto r2 = b.rec520(2);
    EXPECT_NEAR(r2.max_from_left, 1.25, 2e-3);
    EXPECT_NEAR(r2.min_from_left, 6 - 2 * 20.625 / 10, 2e-3);
}

TEST(ZeroPoints, WithoutLiveLoadOnlyThePermanentCase) {
    Beam b;
    testing::prismatic(b.e, {6.0, 6.0});
    testing::uniform(b.e, 1, 2, 10, 0);
    analyse(b.e);
    EXPECT_EQ(b.rec520(1).max_from_left, 0.0);
    EXPECT_EQ(b.rec520(1).max_from_right, 0.0);
    EXPECT_NEAR(b.rec520(1).min_from_right, 1.5, 2e-2); // M = 22.5 x - 5 x^2 is 0 at 4.5 m
}

TEST(FieldExtremes, PointMomentJump) {
    // single span 6 m, moment 30 kNm at 2 m: M = -5 x left of it (-10), +20 right of it, 0 at 6 m
    Beam b;
    testing::prismatic(b.e, {6.0});
    Arr2<double, 7, 4> rows{};
    rows(2, 1) = 2.0;
    rows(3, 1) = 30;
    Stolod(b.e, 6, 1, rows, 1, 1, 0);
    analyse(b.e);
    const WTable &w = b.e.cbuff.scratch[0];
    EXPECT_EQ(w(6, 1), 2.0);
    EXPECT_NEAR(w(6, 3), -10, 1e-9);
    EXPECT_EQ(w(7, 1), 2.0);
    EXPECT_NEAR(w(7, 3), 20, 1e-9);
    EXPECT_NEAR(w(6, 4), -5, 1e-9);
    // the permanent moment on both sides of the jump at the decisive points
    EXPECT_NEAR(b.e.causw.end(1, EndValue::Qa, 1), -5, 1e-9);
}

TEST(DecisivePoints, SupportFacesAndShearPoints) {
    struct Row {
        double width, l;
        double a1, a2, k2, k1;
    } rows[] = {
        {0.0, 6.0, 0.3, 0.6, 5.4, 5.7},                                // no width: L/20, L/10, 0.9 L, 0.95 L
        {0.3, 6.0, 0.15, 0.15 + (0.6 - 0.05) / 2, 5.85 - 0.275, 5.85}, // face b/2, face + (H - HU)/2
        {0.3, 0.8, 0.15, 0.399, 0.401, 0.65},                          // short span: L/2 -+ 0.001
    };
    for (const auto &row : rows) {
        Beam b;
        testing::prismatic(b.e, {row.l, row.l});
        b.e.cquer.qhsu(1) = 5;
        for (int i = 1; i <= 3; ++i)
            b.e.caufl.aubr(i) = row.width;
        testing::uniform(b.e, 1, 2, 10, 5);
        analyse(b.e);
        const WTable &w = b.e.cbuff.scratch[0];
        EXPECT_NEAR(w(2, 1), row.a1, 1e-12);
        EXPECT_NEAR(w(4, 1), row.a2, 1e-12);
        EXPECT_NEAR(w(10, 1), row.k2, 1e-12);
        EXPECT_NEAR(w(12, 1), row.k1, 1e-12);
        EXPECT_NEAR(w(14, 1), row.l, 1e-12);
        EXPECT_EQ(b.e.cbuff.flag_left(1), 0);
        // the permanent moment at the right face: M = 22.5 x - 5 x^2 for g alone
        const double x = row.k1, ql = 10 * row.l / 2 - 10 * row.l / 8;
        EXPECT_NEAR(w(12, 8), ql * x - 5 * x * x, 1e-9);
        // the envelope at the middle support holds the extreme support moment
        EXPECT_NEAR(w(14, 2), -15 * row.l * row.l / 8, 1e-9);
    }
}

} // namespace
} // namespace miravo
