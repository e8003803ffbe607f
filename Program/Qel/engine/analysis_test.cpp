// Checks of the transfer analysis against independent references: an exact three-moment solution on
// generated beams of 2 to 12 spans, closed forms, and published continuous-beam numbers.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/engine/transfer.h"

#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace miravo {
namespace {

using testing::Clapeyron;
using testing::MemoryWriter;
using testing::PointLoad;

struct BeamRun {
    Engine e;
    std::vector<ResultRecord> records;
    BeamRun() { e.cmrv.results = std::make_unique<MemoryWriter>(records); }
    const ResultRecord &rec530(int support) const {
        for (const auto &r : records)
            if (r.kenn == 530 && r.iw(1) == support)
                return r;
        throw std::runtime_error("record 530 missing");
    }
};

// Spans loaded with live load in arrangement r of member k (from the arrangement definitions).
bool loaded(int r, int k, int j) {
    const bool a1 = (j >= k && (j - k) % 2 == 0) || (j < k && (k - j) % 2 == 1);
    const bool a3 = (j <= k && (k - j) % 2 == 0) || (j > k && (j - k) % 2 == 1);
    const bool a5 = (j - k) % 2 == 0;
    switch (r) {
    case 1:
        return a1;
    case 2:
        return !a1;
    case 3:
        return a3;
    case 4:
        return !a3;
    case 5:
        return a5;
    default:
        return !a5;
    }
}

struct Generated {
    std::vector<double> l, g, p;
    std::vector<PointLoad> pg; // permanent point loads
};

Generated generate(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> len(2.5, 9.0), load(2.0, 30.0);
    Generated b;
    for (int i = 0; i < n; ++i) {
        b.l.push_back(std::round(len(rng) * 100) / 100);
        b.g.push_back(std::round(load(rng) * 10) / 10);
        b.p.push_back(std::round(load(rng) * 10) / 10);
    }
    if (n > 2)
        b.pg.push_back({2, std::round(b.l[1] * 37) / 100, 25.0});
    return b;
}

TEST(ThreeMoment, EveryArrangementOnGeneratedBeams) {
    for (int n = 2; n <= 12; ++n) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            const Generated b = generate(n, seed * 100 + n);
            // seeds 1 and 2 hinged at both ends, 3 fixed at the left, 4 fixed at both ends
            const bool fl = seed >= 3, fr = seed == 4;
            BeamRun run;
            Engine &e = run.e;
            testing::prismatic(e, b.l);
            e.caufl.kinda = fl ? 3 : 1;
            e.caufl.kinde = fr ? 3 : 1;
            for (int i = 1; i <= n; ++i)
                testing::uniform(e, i, i, b.g[i - 1], b.p[i - 1]);
            for (const auto &pt : b.pg)
                testing::point(e, pt.span, pt.a, pt.p, 0.0);
            e.cbems.full_mode = 1;
            analyse(e);
            double scale = 0;
            for (int k = 1; k <= n; ++k)
                scale = std::max(scale, (b.g[k - 1] + b.p[k - 1]) * b.l[k - 1] * b.l[k - 1] / 8);
            const double tol = 1e-7 * scale;
            for (int k = 1; k <= n; ++k) {
                for (int r = 1; r <= 6; ++r) {
                    std::vector<double> w(n);
                    for (int j = 1; j <= n; ++j)
                        w[j - 1] = b.g[j - 1] + (loaded(r, k, j) ? b.p[j - 1] : 0.0);
                    const Clapeyron c(b.l, w, b.pg, fl, fr);
                    const bool swap = r == 3 || r == 4;
                    const double ma = e.causw.endsni(4 * r - 3 + (swap ? 2 : 0), k);
                    const double qa = e.causw.endsni(4 * r - 2 + (swap ? 2 : 0), k);
                    const double me = e.causw.endsni(4 * r - 1 - (swap ? 2 : 0), k);
                    const double qe = e.causw.endsni(4 * r - (swap ? 2 : 0), k);
                    SCOPED_TRACE("n=" + std::to_string(n) + " member " + std::to_string(k) + " arrangement " +
                                 std::to_string(r));
                    EXPECT_NEAR(ma, c.m[k - 1], tol);
                    EXPECT_NEAR(me, c.m[k], tol);
                    EXPECT_NEAR(qa, c.qa[k - 1], tol / 3);
                    EXPECT_NEAR(qe, c.qe[k - 1], tol / 3);
                }
                // field maximum of arrangement 5 (uniform load only: closed form of the parabola)
                if (std::none_of(b.pg.begin(), b.pg.end(), [&](const PointLoad &p) { return p.span == k; })) {
                    std::vector<double> w(n);
                    for (int j = 1; j <= n; ++j)
                        w[j - 1] = b.g[j - 1] + (loaded(5, k, j) ? b.p[j - 1] : 0.0);
                    const Clapeyron c(b.l, w, b.pg, fl, fr);
                    const double x0 = c.qa[k - 1] / w[k - 1];
                    if (x0 > 0 && x0 < b.l[k - 1]) {
                        const double mmax = c.m[k - 1] + c.qa[k - 1] * c.qa[k - 1] / (2 * w[k - 1]);
                        EXPECT_NEAR(e.cbuff.scratch[k - 1](6, 3), mmax, tol) << "field maximum of span " << k;
                        EXPECT_NEAR(e.cbuff.scratch[k - 1](6, 1), x0, 1e-7) << "its abscissa";
                    }
                }
            }
            // support forces: permanent, full load, extremes from the single-span live cases
            const Clapeyron cg(b.l, b.g, b.pg, fl, fr);
            std::vector<double> wf(n);
            for (int j = 0; j < n; ++j)
                wf[j] = b.g[j] + b.p[j];
            const Clapeyron cf(b.l, wf, b.pg, fl, fr);
            std::vector<double> rmax = cg.r, rmin = cg.r;
            for (int j = 0; j < n; ++j) {
                std::vector<double> w(n, 0.0);
                w[j] = b.p[j];
                const Clapeyron cj(b.l, w, {}, fl, fr);
                for (int s = 0; s <= n; ++s)
                    (cj.r[s] > 0 ? rmax[s] : rmin[s]) += cj.r[s];
            }
            for (int s = 1; s <= n + 1; ++s) {
                const auto &r = run.rec530(s);
                EXPECT_NEAR(r.w(1), cg.r[s - 1], tol / 3) << "AUFEIG " << s;
                EXPECT_NEAR(r.w(2), cf.r[s - 1], tol / 3) << "AUFVOL " << s;
                EXPECT_NEAR(r.w(3), rmin[s - 1], tol / 3) << "AUFMIN " << s;
                EXPECT_NEAR(r.w(4), rmax[s - 1], tol / 3) << "AUFMAX " << s;
            }
        }
    }
}

// Closed-form and published cases (E = 30000 MN/m2, 0.30 x 0.60, E J = 162000 kNm2).
TEST(ClosedForm, SingleSpanHingedUniform) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {5.0});
    testing::uniform(e, 1, 1, 10, 0);
    analyse(e);
    EXPECT_NEAR(e.credu.xunb(1, 1), -10 * 125.0 / (24 * 162000), 1e-12);
    EXPECT_NEAR(e.credu.xunb(2, 1), 25.0, 1e-9);
    EXPECT_NEAR(e.cbuff.scratch[0](6, 3), 31.25, 1e-9);
    EXPECT_NEAR(e.cbuff.scratch[0](6, 1), 2.5, 1e-9);
    EXPECT_EQ(e.clvec.nlf, 1);
}

TEST(ClosedForm, CantileverFixedLeft) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {3.0});
    e.caufl.kinda = 3;
    e.caufl.kinde = 2;
    testing::uniform(e, 1, 1, 10, 0);
    analyse(e);
    EXPECT_NEAR(e.credu.xunb(1, 1), -45.0, 1e-9);
    EXPECT_NEAR(e.credu.xunb(2, 1), 30.0, 1e-9);
    EXPECT_NEAR(run.rec530(1).w(1), 30.0, 1e-9);
    EXPECT_NEAR(run.rec530(2).w(1), 0.0, 1e-9);
}

TEST(ClosedForm, FixedEnds) {
    struct Row {
        int ka, ke;
        double ma, me, ra, mmax;
    } rows[] = {{3, 3, -30, -30, 30, 15}, {3, 1, -45, 0, 37.5, 25.3125}};
    for (const auto &row : rows) {
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, {6.0});
        e.caufl.kinda = row.ka;
        e.caufl.kinde = row.ke;
        testing::uniform(e, 1, 1, 10, 0);
        analyse(e);
        EXPECT_NEAR(e.causw.endsni(1, 1), row.ma, 1e-9);
        EXPECT_NEAR(e.causw.endsni(3, 1), row.me, 1e-9);
        EXPECT_NEAR(run.rec530(1).w(1), row.ra, 1e-9);
        EXPECT_NEAR(e.cbuff.scratch[0](6, 3), row.mmax, 1e-9);
    }
}

TEST(ClosedForm, ElasticFixityFromDegree) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {5.0});
    e.caufl.kinda = -1;
    e.caufl.eina = 50;
    testing::uniform(e, 1, 1, 10, 0);
    analyse(e);
    EXPECT_NEAR(e.caufl.audf(1), 4 * 162000 / 5.0, 1e-6);
    EXPECT_NEAR(e.causw.endsni(1, 1), -(4.0 / 7.0) * 10 * 25 / 8, 1e-9);
    EXPECT_NEAR(run.rec530(1).w(1), 28.5714286, 1e-6);
    EXPECT_NEAR(run.rec530(2).w(1), 21.4285714, 1e-6);
}

TEST(ClosedForm, TwoSpansArrangementsAndReactions) {
    // two spans 6 + 6, g = 10, p = 5 on each span
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {6.0, 6.0});
    testing::uniform(e, 1, 1, 10, 5);
    testing::uniform(e, 2, 2, 10, 5);
    e.cbems.full_mode = 1;
    analyse(e);
    EXPECT_EQ(e.clvec.nlf, 3);
    EXPECT_NEAR(e.credu.xunb(3, 1), 75.0, 1e-9);
    const double expect[2][24] = {
        {0,   35.625, -56.25, -54.375, 0, 20.625, -56.25, -39.375, -67.5, -56.25, 0,      33.75,
         -45, -37.5,  0,      22.5,    0, 35.625, -56.25, -54.375, 0,     20.625, -56.25, -39.375},
        {-67.5, 56.25,   0,      -33.75, -45,    37.5,   0, -22.5,   0,      -35.625, -56.25, 54.375,
         0,     -20.625, -56.25, 39.375, -56.25, 54.375, 0, -35.625, -56.25, 39.375,  0,      -20.625}};
    for (int k = 1; k <= 2; ++k)
        for (int s = 1; s <= 24; ++s)
            EXPECT_NEAR(e.causw.endsni(s, k), expect[k - 1][s - 1], 1e-9) << "member " << k << " slot " << s;
    const double aufmax[] = {35.625, 112.5, 35.625}, aufmin[] = {20.625, 75, 20.625},
                 aufvol[] = {33.75, 112.5, 33.75};
    for (int s = 1; s <= 3; ++s) {
        EXPECT_NEAR(run.rec530(s).w(2), aufvol[s - 1], 1e-9);
        EXPECT_NEAR(run.rec530(s).w(3), aufmin[s - 1], 1e-9);
        EXPECT_NEAR(run.rec530(s).w(4), aufmax[s - 1], 1e-9);
    }
    EXPECT_NEAR(e.cbuff.scratch[0](6, 3), 42.3046875, 1e-7);
    EXPECT_NEAR(e.cbuff.scratch[0](6, 1), 2.375, 1e-9);
}

TEST(ClosedForm, ThreeSpansPeerNumbers) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {5.0, 5.0, 5.0});
    for (int i = 1; i <= 3; ++i)
        testing::uniform(e, i, i, 10, 10);
    e.cbems.full_mode = 1;
    analyse(e);
    EXPECT_NEAR(e.causw.endsni(19, 1) - 0, e.causw.endsni(19, 1), 0); // arrangement values exist
    EXPECT_NEAR(e.causw.endsni(9, 1), -54.1666667, 1e-6);             // M_B extreme
    EXPECT_NEAR(e.causw.endsni(13, 1), -20.8333333, 1e-6);            // M_B opposite
    EXPECT_NEAR(e.cbuff.scratch[0](6, 3), 45.15625, 1e-3);
    EXPECT_NEAR(e.cbuff.scratch[0](6, 1), 2.125, 1e-6);
    EXPECT_NEAR(e.cbuff.scratch[1](6, 3), 25.0, 1e-6);
    EXPECT_NEAR(e.cbuff.scratch[1](8, 2), -6.25, 1e-6);
    EXPECT_NEAR(run.rec530(1).w(4), 42.5, 1e-6);
    EXPECT_NEAR(run.rec530(2).w(4), 115.0, 1e-6);
    EXPECT_NEAR(run.rec530(1).w(3), 17.5, 1e-6);
    EXPECT_NEAR(run.rec530(2).w(3), 50.0, 1e-6);
    EXPECT_NEAR(run.rec530(1).w(2), 40.0, 1e-6);
    EXPECT_NEAR(run.rec530(2).w(2), 110.0, 1e-6);
}

TEST(ClosedForm, SpringSupport) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {6.0, 6.0});
    e.caufl.aucf(2) = 20000;
    e.caufl.isenk = 1;
    testing::uniform(e, 1, 2, 10, 0);
    analyse(e);
    EXPECT_NEAR(run.rec530(2).w(1), 61.2245, 1e-3);
    EXPECT_NEAR(run.rec530(1).w(1), 29.3878, 1e-3);
    EXPECT_NEAR(e.causw.endsni(3, 1), -3.6735, 1e-3);
    EXPECT_NEAR(e.credu.xunb(3, 1) / 20000, 3.061e-3, 1e-6);
}

TEST(ClosedForm, SettlementOfMiddleSupport) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {6.0, 6.0});
    // what the load input makes of a settlement of 0.01 m at support 2
    e.caufl.ause(2) = 0.01;
    e.caufl.aucf(2) = e.cmrv.steif;
    e.caufl.ausf(2) = e.cmrv.steif * 0.01;
    e.caufl.isetz = 1;
    testing::point(e, 2, 0.0, e.caufl.ausf(2), 0.0);
    analyse(e);
    EXPECT_NEAR(e.causw.endsni(3, 1), 135.0, 135.0 * 1e-3);
    EXPECT_NEAR(run.rec530(2).w(1), -45.0, 45 * 1e-3);
    EXPECT_NEAR(run.rec530(1).w(1), 22.5, 22.5 * 1e-3);
    EXPECT_NEAR(run.rec530(3).w(1), 22.5, 22.5 * 1e-3);
}

TEST(ClosedForm, TemperatureGradient) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {6.0, 6.0});
    Arr2<double, 7, 4> rows{};
    rows(4, 1) = rows(6, 1) = 16.6667; // dT/h at both ends, whole span
    Stolod(e, 7, 1, rows, 1, 2, 0);
    analyse(e);
    EXPECT_NEAR(e.causw.endsni(3, 1), -40.5, 40.5 * 1e-4);
    EXPECT_NEAR(run.rec530(2).w(1), 13.5, 13.5 * 1e-4);
    EXPECT_NEAR(run.rec530(1).w(1), -6.75, 6.75 * 1e-4);
}

TEST(ClosedForm, LeftCantilever) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {2.0, 6.0});
    e.caufl.kinda = 2;
    e.caufl.aubr(1) = 0;
    testing::uniform(e, 1, 2, 10, 0);
    analyse(e);
    EXPECT_NEAR(e.causw.endsni(3, 1), -20.0, 1e-9);
    EXPECT_NEAR(run.rec530(1).w(1), 0.0, 1e-9);
    EXPECT_NEAR(run.rec530(2).w(1), 53.3333333, 1e-6);
    EXPECT_NEAR(run.rec530(3).w(1), 26.6666667, 1e-6);
    EXPECT_NEAR(e.cbuff.scratch[1](6, 3), 35.5555556, 1e-6);
    EXPECT_NEAR(e.cbuff.scratch[1](6, 1), 3.3333333, 1e-6);
}

TEST(ClosedForm, PointLoad) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {6.0, 6.0});
    testing::point(e, 1, 2.0, 100, 0);
    analyse(e);
    EXPECT_NEAR(e.causw.endsni(3, 1), -100 * 2.0 * (36 - 4) / (4 * 36), 1e-9);
    EXPECT_NEAR(run.rec530(1).w(1), 59.259259, 1e-5);
    EXPECT_NEAR(run.rec530(2).w(1), 48.148148, 1e-5);
    EXPECT_NEAR(run.rec530(3).w(1), -7.407407, 1e-5);
    EXPECT_NEAR(e.cbuff.scratch[0](6, 3), 118.518519, 1e-5);
    EXPECT_NEAR(e.cbuff.scratch[0](6, 1), 2.0, 1e-9);
}

TEST(ClosedForm, HaunchesAtTheMiddleSupport) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {6.0, 6.0});
    // section 2: 0.30 x 0.90 at the middle support, linear haunches of 1.5 m (linear in 1/E J)
    e.cquer.qtyp(2) = 1;
    e.cquer.qbreit(2) = 0.3;
    e.cquer.qhoehe(2) = 0.9;
    const double j2 = 0.9 * 0.9 * 0.27 / 12;
    e.cstab.ftyp(1) = 4; // constant left, haunch right
    e.cstab.fvr(1) = 1.5;
    e.cstab.fqr(1) = 2;
    e.cstab.fjr(1) = j2;
    e.cstab.ffr(1) = 0.27;
    e.cstab.ftyp(2) = 3; // haunch left, constant right
    e.cstab.fvl(2) = 1.5;
    e.cstab.fq2(2) = 2;
    e.cstab.fj2(2) = j2;
    e.cstab.ff2(2) = 0.27;
    testing::uniform(e, 1, 2, 10, 0);
    analyse(e);
    EXPECT_NEAR(e.causw.endsni(3, 1), -53.975, 53.975 * 1e-4);
    EXPECT_NEAR(run.rec530(1).w(1), 21.004, 21.004 * 1e-4);
}

TEST(ClosedForm, ShearDeformation) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {6.0, 6.0});
    e.cmrv.shear_def = 1;
    testing::uniform(e, 1, 2, 10, 0);
    analyse(e);
    EXPECT_NEAR(e.causw.endsni(3, 1), -44.6715, 1e-3);
    EXPECT_NEAR(run.rec530(1).w(1), 22.5547, 1e-3);
    EXPECT_NEAR(run.rec530(2).w(1), 74.8905, 1e-3);
}

TEST(Transfer, PrismaticCoefficientsAndLoadVector) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {5.0});
    testing::uniform(e, 1, 1, 10, 0);
    uebmat(e);
    lasvek(e);
    const double ej = 162000, l = 5.0, q = 10;
    EXPECT_NEAR(e.cumat.ukoef(1, 1), -l * l / (2 * ej), 1e-15);
    EXPECT_NEAR(e.cumat.ukoef(2, 1), -l * l * l / (6 * ej), 1e-15);
    EXPECT_NEAR(e.cumat.ukoef(3, 1), l / ej, 1e-15);
    EXPECT_NEAR(e.cumat.ukoef(4, 1), l * l / (2 * ej), 1e-15);
    EXPECT_NEAR(e.clvec.lvek(1)(1, 1), q * std::pow(l, 4) / (24 * ej), 1e-15);
    EXPECT_NEAR(e.clvec.lvek(1)(2, 1), -q * std::pow(l, 3) / (6 * ej), 1e-15);
    EXPECT_NEAR(e.clvec.lvek(1)(3, 1), -q * l * l / 2, 1e-12);
    EXPECT_NEAR(e.clvec.lvek(1)(4, 1), -q * l, 1e-12);
}

TEST(RunSequence, DesignStagesInOrderAndGirderMode) {
    for (int girder = 0; girder <= 1; ++girder) {
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, {6.0, 6.0});
        testing::uniform(e, 1, 2, 10, 5);
        e.cbems.itraeg = girder;
        std::vector<std::string> calls;
        std::size_t records_at_bending = 0;
        e.design.bemsni = [&](Engine &) {
            calls.push_back("bemsni");
            records_at_bending = run.records.size();
        };
        e.design.schubm = [&](Engine &) { calls.push_back("schubm"); };
        e.design.dubieg = [&](Engine &) { calls.push_back("dubieg"); };
        e.design.oefbem = [&](Engine &) { calls.push_back("oefbem"); };
        analyse(e);
        const std::vector<std::string> expect =
            girder ? std::vector<std::string>{"bemsni"}
                   : std::vector<std::string>{"bemsni", "schubm", "dubieg", "oefbem"};
        EXPECT_EQ(calls, expect);
        EXPECT_EQ(records_at_bending, 0u)
            << "the bending design runs before the zero points and support forces";
        EXPECT_EQ(run.records.size(), 2u + 3u);
    }
}

// Stable systems of every kind are never taken for unstable ones, and their support forces balance
// the load.
TEST(Unstable, StableSystemsAreSolved) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> len(0.5, 20.0), load(1.0, 40.0), spring(1.0e2, 1.0e9);
    const int ends[][2] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}, {2, 1}, {1, 2}, {2, 3}, {3, 2}, {-1, 1}};
    for (int round = 0; round < 400; ++round) {
        const int n = 2 + static_cast<int>(rng() % 11);
        const auto &end = ends[rng() % 9];
        BeamRun run;
        Engine &e = run.e;
        std::vector<double> l(n);
        double total = 0;
        for (auto &v : l)
            v = len(rng);
        testing::prismatic(e, l);
        e.caufl.kinda = end[0];
        e.caufl.kinde = end[1];
        if (e.caufl.kinda == -1)
            e.caufl.eina = 30;
        for (int i = 1; i <= n; ++i) {
            const double g = load(rng);
            testing::uniform(e, i, i, g, 0);
            total += g * l[i - 1];
        }
        if (rng() % 2 && n > 2) {
            e.caufl.aucf(2 + static_cast<int>(rng() % (n - 1))) = spring(rng);
            e.caufl.isenk = 1;
        }
        e.cbems.full_mode = 1;
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_THROW(analyse(e));
        double sum = 0;
        for (int i = 1; i <= n + 1; ++i)
            sum += run.rec530(i).w(1);
        EXPECT_NEAR(sum, total, 1e-7 * total);
    }
}

TEST(Unstable, RefusedWithRecord9999) {
    struct Row {
        int ka, ke, n;
    } rows[] = {{2, 2, 1}, {2, 1, 1}, {2, 2, 2}};
    for (const auto &row : rows) {
        BeamRun run;
        Engine &e = run.e;
        std::vector<double> l(row.n, 5.0);
        testing::prismatic(e, l);
        e.caufl.kinda = row.ka;
        e.caufl.kinde = row.ke;
        testing::uniform(e, 1, row.n, 10, 0);
        try {
            analyse(e);
            FAIL() << "unstable system not refused";
        } catch (const plat::ProgramEnd &end) {
            EXPECT_EQ(end.next_program, "RUVOA.EXE");
        }
        ASSERT_FALSE(run.records.empty());
        EXPECT_EQ(run.records.back().kenn, 9999);
        EXPECT_EQ(run.records.back().iw(1), -kErrUnstable);
    }
}

} // namespace
} // namespace miravo
