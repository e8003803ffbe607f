// Section forces at points and the clamped-span moment rules on the two-span beam 6 + 6 m
// (g = 10, p = 5 kN/m, supports 0.30 m wide), against closed forms of the clamped clear span.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/forces.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/engine/transfer.h"
#include "Program/Qel/files/mrvdat_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace miravo {
namespace {

struct Beam : testing::BeamRun {
    explicit Beam(std::vector<double> l) {
        testing::prismatic(e, l);
        for (int i = 1; i <= static_cast<int>(l.size()); ++i)
            testing::uniform(e, i, i, 10, 5);
        analyse(e);
    }
};

TEST(SupportRounding, FromTheArrangementReactions) {
    Beam b({6, 6});
    double d1 = 0, d2 = 0, d3 = 0;
    strund(b.e, 2, d1, d2, d3);
    EXPECT_NEAR(d1, 112.5 * 0.3 / 8, 1e-9);
    EXPECT_NEAR(d2, 75.0 * 0.3 / 8, 1e-9);
    EXPECT_NEAR(d3, 75.0 * 0.3 / 8, 1e-9);
    strund(b.e, 1, d1, d2, d3); // end support: nothing
    EXPECT_EQ(d1, 0);
    b.e.caufl.aucf(2) = 1000; // a spring support: nothing
    strund(b.e, 2, d1, d2, d3);
    EXPECT_EQ(d1 + d2 + d3, 0);
}

TEST(ClampedSpan, FaceMomentOfTheClearSpan) {
    Beam b({6, 6});
    const WTable &w = b.e.cbuff.scratch[0];
    EXPECT_NEAR(w(2, 1), 0.15, 1e-12);
    EXPECT_NEAR(w(12, 1), 5.85, 1e-12);
    double ml = 0, mr = 0;
    dn1542(b.e, 1, ml, mr, b.e.cbems.emod, w);
    const double ln = 5.7, q = 15;
    EXPECT_NEAR(mr, -q * ln * ln / 8 * 2 / 3, 1e-5); // 2/3 of the hinged-clamped moment: q ln^2 / 12
    EXPECT_EQ(ml, 0);
}

TEST(ClampedSpan, InteriorSpanSixSevenths) {
    Beam b({6, 6, 6});
    double ml = 0, mr = 0;
    dn1542(b.e, 2, ml, mr, b.e.cbems.emod, b.e.cbuff.scratch[1]);
    const double ln = 5.7, q = 15;
    EXPECT_NEAR(ml, -q * ln * ln / 12 * 6 / 7, 1e-5); // q ln^2 / 14
    EXPECT_NEAR(mr, -q * ln * ln / 12 * 6 / 7, 1e-5);
}

TEST(ClampedSpan, FieldMomentWithClampedEnds) {
    Beam b({6, 6, 6});
    double mmax = 0, xmax = 0;
    dn1543(b.e, 1, mmax, xmax);
    EXPECT_NEAR(mmax, 9 * 15 * 36 / 128.0, 1e-6); // hinged-clamped: 9 q L^2 / 128 at 3 L / 8
    EXPECT_NEAR(xmax, 2.25, 1e-9);
    dn1543(b.e, 2, mmax, xmax);
    EXPECT_NEAR(mmax, 15 * 36 / 24.0, 1e-6); // clamped-clamped: q L^2 / 24 at mid-span
    EXPECT_NEAR(xmax, 3.0, 1e-9);
}

TEST(ClampedSpan, NothingBesideAFreeEnd) {
    Engine e;
    std::vector<ResultRecord> records;
    e.cmrv.results = std::make_unique<testing::MemoryWriter>(records);
    testing::prismatic(e, {2, 6});
    e.caufl.kinda = 2;
    e.caufl.aubr(1) = 0;
    testing::uniform(e, 1, 2, 10, 0);
    analyse(e);
    double ml = 1, mr = 1;
    dn1542(e, 1, ml, mr, e.cbems.emod, e.cbuff.scratch[0]);
    EXPECT_EQ(ml, 0);
    EXPECT_EQ(mr, 0);
    int bc[2] = {0, 0}, ok = 0;
    dpsfm1(e, 1, bc, ok);
    EXPECT_EQ(ok, 0);
}

TEST(ReducedNegativeFieldMoment, UnchangedWhenNotNegative) {
    Beam b({6, 6});
    double mmin = 0;
    WTable w{};
    w(8, 2) = 5;
    w(9, 2) = 7;
    dn1544(b.e, 1, mmin, w);
    EXPECT_EQ(mmin, 5);
}

TEST(PointTable, ArrangementWalkAndForceJump) {
    Engine e;
    std::vector<ResultRecord> records;
    e.cmrv.results = std::make_unique<testing::MemoryWriter>(records);
    testing::prismatic(e, {6, 6});
    testing::uniform(e, 1, 2, 10, 5);
    testing::point(e, 1, 3.0, 20, 0);
    analyse(e);
    e.cntel.nteil(1) = 4;
    Arr<double, 60> x{};
    Arr<int, 60> flags{};
    int n = 0;
    double fl = 0, fr = 0;
    ntlsni(e, 1, x, flags, n, fl, fr);
    EXPECT_NEAR(fl, 0.15, 1e-12);
    EXPECT_NEAR(fr, 5.85, 1e-12);
    e.cbuff.wbuf.fill(0.0);
    for (int r = 1; r <= 60; ++r) {
        e.cbuff.wbuf(r, 3) = e.cbuff.wbuf(r, 4) = 1e5;
        e.cbuff.wbuf(r, 5) = e.cbuff.wbuf(r, 6) = -1e5;
    }
    MemberLoads t;
    belstb(e, 1, 1, t);
    int rl = 0, rr = 0;
    trexsn(e, 1, 5, x, flags, n, t, fl, fr, rl, rr);
    // arrangement 5 of span 1: the span loaded with g + p and the force 20 at mid-span
    const double qa = e.causw.end(5, EndValue::Qa, 1);
    int row = 0;
    for (int r = 1; r <= 60; ++r)
        if (e.cbuff.wbuf(r, 1) == 3.0) {
            row = r;
            break;
        }
    ASSERT_GT(row, 0);
    EXPECT_NEAR(e.cbuff.wbuf(row, 5), qa * 3 - 15 * 9 / 2.0, 1e-9);
    EXPECT_EQ(e.cbuff.wbuf(row + 1, 1), 3.0) << "a second row after the force";
    EXPECT_NEAR(e.cbuff.wbuf(row, 6), qa - 45, 1e-9);
    EXPECT_NEAR(e.cbuff.wbuf(row + 1, 4), qa - 45 - 20, 1e-9);
    EXPECT_EQ(e.cbuff.wbuf(rl, 1), fl);
    EXPECT_EQ(e.cbuff.wbuf(rr, 1), fr);
    EXPECT_EQ(e.cbuff.wbuf(2, 11), 0); // the face point is an inserted point
}

TEST(CutTables, LinearLoadAndJumps) {
    Tab t;
    t.n = 2;
    t.x(1) = 0;
    t.y(1) = 0;
    t.x(2) = 6;
    t.y(2) = 12;
    fldzwi(t, 0.15, 5.9995);
    EXPECT_EQ(t.n, 2);
    EXPECT_NEAR(t.y(1), 0.3, 1e-12);
    EXPECT_NEAR(t.y(2), 12, 1e-12);
    EXPECT_NEAR(t.x(2), 5.9995 - 0.15, 1e-12);
    Tab j;
    j.n = 4;
    const double xs[] = {0, 2, 2, 6}, ys[] = {1, 1, 5, 5};
    for (int k = 1; k <= 4; ++k) {
        j.x(k) = xs[k - 1];
        j.y(k) = ys[k - 1];
    }
    fldzwi(j, 2, 6);
    EXPECT_EQ(j.y(1), 5) << "a jump at the start of the stretch enters on its right-hand value";
    Tab p;
    p.n = 3;
    const double px[] = {0, 0.15, 6}, pv[] = {0, 30, 0};
    for (int k = 1; k <= 3; ++k) {
        p.x(k) = px[k - 1];
        p.y(k) = pv[k - 1];
    }
    fldzpm(p, 0.15, 5.85);
    for (int k = 1; k <= p.n; ++k)
        EXPECT_EQ(p.y(k), 0) << "a force at the stretch end is dropped";
}

TEST(NegativeMomentRule, PointTable) {
    Engine e;
    WTable w{};
    const double x[] = {0, 1, 2, 3}, m3[] = {-10, -8, 2, -4}, m2[] = {-5, -6, 1, -3};
    for (int r = 1; r <= 4; ++r) {
        w(r, 1) = x[r - 1];
        w(r, 3) = m3[r - 1];
        w(r, 2) = m2[r - 1];
    }
    dingmf(e, w, 0);
    EXPECT_NEAR(w(2, 7), -8 - 0.30000001192092896 * (-8 + 6), 1e-12);
    EXPECT_EQ(w(2, 9), 3.0);
    EXPECT_EQ(w(3, 9), 0.0);
    EXPECT_EQ(w(4, 9), 0.0) << "the last used row is left";
}

// A single load with no permanent part (g = 0) still splits the row of its point in every pass, so
// that the permanent, the envelope and the clamped passes fill the same rows: spans 5 + 4 m, hinged,
// g = 10 on both and in span 2 at 2.5 m a live force of 20 kN or a live moment of 20 kNm, each row of
// the output table against the three-moment solution (the live load is on or off).
TEST(PointTable, SingleLoadWithoutPermanentPartKeepsTheRows) {
    struct Case {
        const char *what;
        double force, moment;
    } cases[] = {{"force", 20, 0}, {"moment", 0, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testing::BeamRun run;
        testing::prismatic(run.e, {5, 4});
        testing::uniform(run.e, 1, 2, 10, 0);
        if (c.force != 0)
            testing::point(run.e, 2, 2.5, 0, c.force);
        else
            testing::moment(run.e, 2, 2.5, 0, c.moment);
        run.e.cmrv.coact = 0;
        run.e.cbems.print_mode = 1; // the table at the output points
        install_design(run.e);
        analyse(run.e);
        // permanent: three-moment solution of g; live: the beam with only the force or the moment
        const testing::Clapeyron g({5, 4}, {10, 10});
        const double l1 = 5, l2 = 4, a = 2.5, b = l2 - a;
        double mb_p = 0, qa_p = 0;
        if (c.force != 0) {
            const testing::Clapeyron p({5, 4}, {0, 0}, {{2, a, c.force}});
            mb_p = p.m[1];
            qa_p = p.qa[1];
        } else {
            // a jump +C at a on the simply supported span: M0 = -C x / l left of a, C (l - x) / l right
            // of it; three-moment at B: 2 Mb (l1 + l2) = -6 / l2² ∫ M0 (l2 - x) dx = C (l2² - 3 b²) / l2
            mb_p = c.moment * (l2 * l2 - 3 * b * b) / l2 / (2 * (l1 + l2));
            qa_p = -mb_p / l2 - c.moment / l2;
        }
        auto mg = [&](double x) { return g.m[1] + g.qa[1] * x - 5 * x * x; };
        auto qg = [&](double x) { return g.qa[1] - 10 * x; };
        auto mp = [&](double x, bool right) {
            return mb_p + qa_p * x - c.force * (right ? x - a : 0) + (right ? c.moment : 0);
        };
        auto qp = [&](bool right) { return qa_p - (right ? c.force : 0); };
        int rows = 0, at_load_rows = 0;
        bool seen_load = false;
        for (const auto &rec : run.records) {
            if (rec.kenn != qel::OutputPointRecord::kCode)
                continue;
            const auto r = qel::from_record<qel::OutputPointRecord>(rec);
            if (r.span != 2)
                continue;
            const double x = r.x;
            const bool at_load = std::fabs(x - a) < 1e-9;
            const bool right = x > a + 1e-9 || (at_load && seen_load);
            seen_load = seen_load || at_load;
            at_load_rows += at_load;
            SCOPED_TRACE(::testing::Message() << "x = " << x << (right ? " right" : " left"));
            ++rows;
            EXPECT_NEAR(r.m_permanent, mg(x), 1e-6) << "Mg";
            EXPECT_NEAR(r.m_max, mg(x) + std::max(0.0, mp(x, right)), 1e-6) << "max M";
            EXPECT_NEAR(r.m_min, mg(x) + std::min(0.0, mp(x, right)), 1e-6) << "min M";
            EXPECT_NEAR(r.q_max, qg(x) + std::max(0.0, qp(right)), 1e-6) << "max Q";
            EXPECT_NEAR(r.q_min, qg(x) + std::min(0.0, qp(right)), 1e-6) << "min Q";
            if (x > 0 && x < l2) { // the support rows are designed for the rounded moment
                EXPECT_NEAR(r.bm_max, r.m_max, 1e-9) << "designed for the row's own max M";
                EXPECT_NEAR(r.bm_min, r.m_min, 1e-9) << "designed for the row's own min M";
            }
        }
        EXPECT_GT(rows, 4);
        EXPECT_EQ(at_load_rows, 2) << "a row each side of the load";
    }
}

// Forces far beyond any fixed start value (a transfer girder): two spans of 6 m on a 3 × 6 m
// section under g = 60 000 kN/m, so that every arrangement gives the same values, all beyond
// ±100 000 near support B. Every envelope of the output points, the decisive sections and the
// field extreme holds the two-span solution: MB = -g l²/8, M(x) = g x (l - x)/2 + MB x/l.
TEST(Envelopes, HoldForcesBeyondAnyStartValue) {
    const double g = 60000, l = 6, mb = -g * l * l / 8;
    testing::BeamRun run;
    testing::prismatic(run.e, {l, l}, 30000, 3.0, 6.0);
    testing::uniform(run.e, 1, 2, g, 0);
    run.e.cmrv.coact = 0;
    run.e.cbems.print_mode = 1;
    run.e.design.bemsni = [](Engine &en) { bemsni(en); };
    analyse(run.e);
    auto m = [&](double x) { return g * x * (l - x) / 2 + mb * x / l; };
    auto q = [&](double x) { return g * l / 2 + mb / l - g * x; };
    const double tol = 1e-6 * g * l * l;

    int rows = 0;
    for (const auto &rec : run.records) {
        if (rec.kenn != qel::OutputPointRecord::kCode)
            continue;
        const auto r = qel::from_record<qel::OutputPointRecord>(rec);
        if (r.span != 1)
            continue;
        const double x = r.x;
        SCOPED_TRACE(::testing::Message() << "x = " << x);
        ++rows;
        EXPECT_NEAR(r.m_max, m(x), tol) << "max M";
        EXPECT_NEAR(r.m_min, m(x), tol) << "min M";
        EXPECT_NEAR(r.q_max, q(x), tol) << "max Q";
        EXPECT_NEAR(r.q_min, q(x), tol) << "min Q";
    }
    EXPECT_GT(rows, 4);

    const WTable &w = run.e.cbuff.scratch[0];
    EXPECT_NEAR(w(14, 1), l, 1e-12);
    EXPECT_NEAR(w(14, 2), mb, tol) << "min M at the support axis";
    EXPECT_NEAR(w(14, 3), mb, tol) << "max M at the support axis";
    EXPECT_NEAR(w(12, 3), m(w(12, 1)), tol) << "max M at the face";
    EXPECT_NEAR(w(6, 1), 3 * l / 8, 1e-6);
    EXPECT_NEAR(w(6, 3), 9 * g * l * l / 128, tol) << "field maximum";

    double mmax = 0, xmax = 0;
    dn1543(run.e, 1, mmax, xmax); // hinged-clamped span: 9 g l²/128 at 3 l/8
    EXPECT_NEAR(mmax, 9 * g * l * l / 128, tol);
}

// A short span between two long ones hogs over its whole length; under g = 30 000 kN/m even its
// largest moment lies below -100 000 kNm. Spans 8 + 2 + 8 m: by symmetry the three-moment equation
// gives MB (2 l1 + 3 l2) = -g (l1³ + l2³)/4, and the middle span's largest moment is MB + g l2²/8 at
// its middle: the field extreme holds it, not the empty mark.
TEST(Envelopes, FieldMaximumOfAHoggingSpanBeyondTheEmptyMark) {
    const double g = 30000, l1 = 8, l2 = 2;
    const double mb = -g * (l1 * l1 * l1 + l2 * l2 * l2) / 4 / (2 * l1 + 3 * l2);
    testing::BeamRun run;
    testing::prismatic(run.e, {l1, l2, l1}, 30000, 3.0, 6.0);
    testing::uniform(run.e, 1, 3, g, 0);
    run.e.cmrv.coact = 0;
    analyse(run.e);
    const WTable &w = run.e.cbuff.scratch[1];
    EXPECT_NEAR(w(6, 1), l2 / 2, 1e-6);
    EXPECT_NEAR(w(6, 3), mb + g * l2 * l2 / 8, 1e-6 * g * l1 * l1);
    EXPECT_NEAR(w(14, 2), mb, 1e-6 * g * l1 * l1) << "min M at support C";
}

} // namespace
} // namespace miravo
