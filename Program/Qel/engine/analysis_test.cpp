// Checks of the transfer analysis against independent references: an exact three-moment solution on
// generated beams of 2 to 12 spans, closed forms, and published continuous-beam numbers.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/engine/transfer.h"
#include "Program/Qel/files/mrvdat_records.h"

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

using testing::BeamRun;

// Runs generated and hand-made beams through the engine and compares what comes out with
// independently computed values. A test builds a BeamRun, sets spans, end kinds and loads through
// the testing helpers and only then starts the analysis; results are read back from the engine's
// shared arrays, such as causw and the scratch tables, or from the records that the run collected.
// The reference solver Clapeyron gets the same spans, loads and end conditions, so both sides must
// be set alike. Random beams come from fixed seeds, which lets a failure be repeated with the same
// standard library.
struct Generated {
    std::vector<double> l, g, p;
    std::vector<PointLoad> pg; // permanent point loads
};

// The draws are taken span by span in the order length, permanent load, live load; a changed order
// or an extra draw gives different beams for the same seed. The vectors count spans from 0, while
// the engine's helpers count from 1.
Generated generate(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> len(2.5, 9.0), load(2.0, 30.0);
    Generated b;
    for (int i = 0; i < n; ++i) {
        b.l.push_back(std::round(len(rng) * 100) / 100);
        b.g.push_back(std::round(load(rng) * 10) / 10);
        b.p.push_back(std::round(load(rng) * 10) / 10);
    }
    // Beams of three or more spans get one point load at about 0.37 of span 2: for a length of
    // 5.00, 5.00 * 37 = 185 gives the abscissa 1.85. Two-span beams stay under uniform load alone.
    if (n > 2)
        b.pg.push_back({2, std::round(b.l[1] * 37) / 100, 25.0});
    return b;
}

TEST(ThreeMoment, EveryArrangementOnGeneratedBeams) {
    for (int n = 2; n <= 12; ++n) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            // With n at most 12, the factor 100 keeps the seeds of all combinations apart: n = 3
            // with seed 2 gives 203.
            const Generated b = generate(n, seed * 100 + n);
            // seeds 1 and 2 hinged at both ends, 3 fixed at the left, 4 fixed at both ends
            const bool fl = seed >= 3, fr = seed == 4;
            BeamRun run;
            Engine &e = run.e;
            testing::prismatic(e, b.l);
            // The end kinds must say the same as fl and fr, which go to the reference: 3 is a
            // fixed end, 1 a hinged one.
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
            // The tolerance follows the largest simple-beam moment of the beam, so long and short
            // beams are held to the same relative accuracy. A load of 40 on a span of 6 gives 40 *
            // 36 / 8 = 180 and a tolerance of 1.8e-5; the forces get a third of it.
            const double tol = 1e-7 * scale;
            for (int k = 1; k <= n; ++k) {
                for (int r = 1; r <= 6; ++r) {
                    std::vector<double> w(n);
                    for (int j = 1; j <= n; ++j)
                        w[j - 1] = b.g[j - 1] + (testing::live_in(r, k, j) ? b.p[j - 1] : 0.0);
                    // The live load pattern depends on the arrangement and on the member it is
                    // made for, so the reference is solved anew for each pair of r and k. The
                    // permanent point loads act in all six arrangements.
                    const Clapeyron c(b.l, w, b.pg, fl, fr);
                    const double ma = e.causw.end(r, EndValue::Ma, k), qa = e.causw.end(r, EndValue::Qa, k);
                    const double me = e.causw.end(r, EndValue::Me, k), qe = e.causw.end(r, EndValue::Qe, k);
                    SCOPED_TRACE("n=" + std::to_string(n) + " member " + std::to_string(k) + " arrangement " +
                                 std::to_string(r));
                    // Support moments are counted from 0 in the reference, so member 3 lies
                    // between c.m[2] and c.m[3]; its shear forces are both at index 2.
                    EXPECT_NEAR(ma, c.m[k - 1], tol);
                    EXPECT_NEAR(me, c.m[k], tol);
                    EXPECT_NEAR(qa, c.qa[k - 1], tol / 3);
                    EXPECT_NEAR(qe, c.qe[k - 1], tol / 3);
                }
                // field maximum of arrangement 5 (uniform load only: closed form of the parabola)
                if (std::none_of(b.pg.begin(), b.pg.end(), [&](const PointLoad &p) { return p.span == k; })) {
                    std::vector<double> w(n);
                    for (int j = 1; j <= n; ++j)
                        w[j - 1] = b.g[j - 1] + (testing::live_in(5, k, j) ? b.p[j - 1] : 0.0);
                    const Clapeyron c(b.l, w, b.pg, fl, fr);
                    // The moment peaks where the shear force vanishes. With a left moment of -20,
                    // a left shear of 30 and a load of 10, x0 is 3 and the maximum -20 + 900 / 20
                    // = 25. An x0 outside the span means that there is no peak inside it, and the
                    // check is left out.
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
            // Both extremes start from the permanent force, and each single-span live case then
            // goes to one side by its sign. A permanent 50 with live parts of 20, -5 and 8 ends at
            // a maximum of 78 and a minimum of 45. The live cases carry no point loads, which
            // would otherwise count twice.
            std::vector<double> rmax = cg.r, rmin = cg.r;
            for (int j = 0; j < n; ++j) {
                std::vector<double> w(n, 0.0);
                w[j] = b.p[j];
                const Clapeyron cj(b.l, w, {}, fl, fr);
                for (int s = 0; s <= n; ++s)
                    (cj.r[s] > 0 ? rmax[s] : rmin[s]) += cj.r[s];
            }
            for (int s = 1; s <= n + 1; ++s) {
                const auto r = qel::from_record<qel::SupportForceRecord>(run.rec530(s));
                EXPECT_NEAR(r.permanent, cg.r[s - 1], tol / 3) << "AUFEIG " << s;
                EXPECT_NEAR(r.full, cf.r[s - 1], tol / 3) << "AUFVOL " << s;
                EXPECT_NEAR(r.minimum, rmin[s - 1], tol / 3) << "AUFMIN " << s;
                EXPECT_NEAR(r.maximum, rmax[s - 1], tol / 3) << "AUFMAX " << s;
            }
        }
    }
}

TEST(Transfer, PrismaticCoefficientsAndLoadVector) {
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {5.0});
    testing::uniform(e, 1, 1, 10, 0);
    // The two transfer steps are called directly, without analyse, so the coefficients can be
    // checked before any arrangement is superposed.
    uebmat(e);
    lasvek(e);
    // This stiffness is not read from the engine: it has to agree with what testing::prismatic
    // sets up, or all the checks below fail together.
    const double ej = 162000, l = 5.0, q = 10;
    EXPECT_NEAR(e.cumat.ukoef(1, 1), -l * l / (2 * ej), 1e-15);
    EXPECT_NEAR(e.cumat.ukoef(2, 1), -l * l * l / (6 * ej), 1e-15);
    EXPECT_NEAR(e.cumat.ukoef(3, 1), l / ej, 1e-15);
    EXPECT_NEAR(e.cumat.ukoef(4, 1), l * l / (2 * ej), 1e-15);
    EXPECT_NEAR(e.clvec.lvek(1)(1, 1), q * std::pow(l, 4) / (24 * ej), 1e-15);
    EXPECT_NEAR(e.clvec.lvek(1)(2, 1), -q * std::pow(l, 3) / (6 * ej), 1e-15);
    // Rows 3 and 4 are the moment and shear at the far end of a member that starts without forces:
    // -10 * 25 / 2 = -125 and -10 * 5 = -50. They are far larger than the deformations above,
    // hence the wider tolerance.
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
        // The design stages are replaced by recorders that only note their call, so the sequence
        // is tested without any design. They hold references to calls and run, which therefore
        // have to outlive analyse.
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
        // Two members and three supports account for the 2 + 3 records, in girder mode as well.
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
        // Of the end kinds tried here, -1 is the one that needs a value of its own in eina.
        if (e.caufl.kinda == -1)
            e.caufl.eina = 30;
        for (int i = 1; i <= n; ++i) {
            const double g = load(rng);
            testing::uniform(e, i, i, g, 0);
            total += g * l[i - 1];
        }
        if (rng() % 2 && n > 2) {
            // The index runs from 2 to n, so the spring sits at an inner support: with n = 5 it is
            // one of 2 to 5, while supports 1 and 6 keep their end kinds.
            e.caufl.aucf(2 + static_cast<int>(rng() % (n - 1))) = spring(rng);
            e.caufl.isenk = 1;
        }
        e.cbems.full_mode = 1;
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_THROW(analyse(e));
        double sum = 0;
        for (int i = 1; i <= n + 1; ++i)
            sum += qel::from_record<qel::SupportForceRecord>(run.rec530(i)).permanent;
        // No live load is applied, so the permanent support forces must carry the whole load,
        // whatever the stiffness of springs and ends.
        EXPECT_NEAR(sum, total, 1e-7 * total);
    }
}

TEST(Unstable, RefusedWithRecord9999) {
    struct Row {
        int ka, ke, n;
    } rows[] = {{2, 2, 1}, {2, 1, 1}, {2, 2, 2}};
    // Kind 2 is a free end. The rows are a span with no support, a span on a single hinge and two
    // spans on the middle support alone; each can move without resistance.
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
        // The message record must be the last one written, and there must be one at all before
        // back() may be called.
        ASSERT_FALSE(run.records.empty());
        EXPECT_EQ(run.records.back().kenn, 9999);
        EXPECT_EQ(qel::from_record<qel::MessageRecord>(run.records.back()).number, -kErrUnstable);
    }
}

} // namespace
} // namespace miravo
