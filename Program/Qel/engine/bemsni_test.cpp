// The DIN moment rules of the bending design stage on beams where they govern, against the moments of
// the span clamped at its supports.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/files/mrvdat_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace miravo {
namespace {

qel::DesignPointRecord point(const testing::BeamRun &run, int k, int kind, double x) {
    std::optional<qel::DesignPointRecord> best;
    for (const auto &rec : run.records) {
        if (rec.kenn != qel::DesignPointRecord::kCode)
            continue;
        const auto r = qel::from_record<qel::DesignPointRecord>(rec);
        if (r.span == k && r.kind == kind && (!best || std::fabs(r.x - x) < std::fabs(best->x - x)))
            best = r;
    }
    if (!best)
        throw std::runtime_error("record 500 missing");
    return *best;
}

void run_beam(testing::BeamRun &run, const std::vector<double> &l, const std::vector<double> &g) {
    Engine &e = run.e;
    testing::prismatic(e, l, 30000, 0.3, 0.6);
    e.cmrv.coact = 0;
    for (std::size_t i = 0; i < g.size(); ++i)
        if (g[i] != 0)
            testing::uniform(e, static_cast<int>(i + 1), static_cast<int>(i + 1), g[i], 0);
    install_design(e);
}

TEST(Bemsni, MinimumFaceMomentOfTheClampedClearSpan) {
    // 6 m loaded next to an unloaded 12 m span: the support hardly restrains span 1, so its right face
    // gets 2/3 of the moment of the clear span (5.70 m) clamped at that face and hinged at the other
    testing::BeamRun run;
    run_beam(run, {6, 12}, {10, 0});
    run.e.cbems.rndmom = 1;
    analyse(run.e);
    const auto face = point(run, 1, 1, 5.85);
    const double ln = 6 - 0.15 - 0.15;
    EXPECT_NEAR(face.bm_min, -10 * ln * ln / 12, 1e-6);
    EXPECT_EQ(face.rule_bm_min, 1);
}

TEST(Bemsni, MinimumPositiveFieldMomentOfTheClampedSpan) {
    // a short end span of 3 m beside a 6 m span under the same load has hardly a positive field moment
    // of its own; it is designed for 9 q L² / 128, its moment when clamped at the inner support
    testing::BeamRun run;
    run_beam(run, {6, 3}, {10, 10});
    run.e.cbems.mxfmom = 1;
    analyse(run.e);
    const double mb = -10 * (6.0 * 6 * 6 + 3.0 * 3 * 3) / (8 * (6 + 3)), qa = 10 * 3.0 / 2 - mb / 3;
    const auto field = point(run, 2, 4, qa / 10);
    EXPECT_NEAR(field.x, qa / 10, 1e-6);
    EXPECT_NEAR(field.m_max, mb + qa * qa / 20, 1e-6) << "the continuous beam's own field moment";
    EXPECT_NEAR(field.bm_max, 9 * 10 * 3.0 * 3.0 / 128, 1e-6);
    EXPECT_EQ(field.rule_bm_max, 2);
    EXPECT_GT(field.as_bottom, 0) << "bottom steel for the minimum field moment";
}

TEST(Bemsni, RoundingNeverTurnsTheSignOfAMoment) {
    // a wide middle support under a small hogging moment: rounding by R t / 8 would pass zero
    testing::BeamRun run;
    run_beam(run, {3, 3}, {1, 1});
    for (int j = 1; j <= 3; ++j)
        run.e.caufl.aubr(j) = 2.8;
    analyse(run.e);
    const auto sup = point(run, 1, 0, 3);
    const double mb = -1 * 9.0 / 8, r = 2 * 5.0 / 8 * 3;
    EXPECT_NEAR(sup.m_min, mb, 1e-9);
    ASSERT_GT(r * 2.8 / 8, std::fabs(mb)) << "the rounding amount exceeds the moment";
    EXPECT_EQ(sup.bm_min, 0);
    EXPECT_EQ(sup.bm_max, 0);
}

TEST(Bemsni, LimitedNegativeFieldMoment) {
    // 5 / 5 / 5 m, g = p = 10: the middle span hogs at mid-span with live load on the outer spans only;
    // the design moment there is that moment less 0.3 of the live share of the support moments
    testing::BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {5, 5, 5}, 30000, 0.3, 0.6);
    e.cmrv.coact = 0;
    testing::uniform(e, 1, 3, 10, 10);
    e.cbems.negmind = 1;
    install_design(e);
    analyse(e);
    const testing::Clapeyron outer({5, 5, 5}, {20, 10, 20}), permanent({5, 5, 5}, {10, 10, 10});
    const double m_field = outer.m[1] + 10 * 5.0 * 5 / 8;
    const auto p = point(run, 2, 3, 2.5);
    EXPECT_NEAR(p.m_min, m_field, 1e-6);
    EXPECT_NEAR(p.bm_min, m_field - 0.30000001192092896 * (outer.m[1] - permanent.m[1]), 1e-6);
    EXPECT_EQ(p.rule_bm_min, 3);
}

} // namespace
} // namespace miravo
