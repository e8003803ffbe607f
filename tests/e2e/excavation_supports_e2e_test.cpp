// Supports of the excavation chain at the edges of their law, as an engineer gets them: a wall on
// two anchors whose upper anchor the continuous beam puts in compression, and the same wall with
// the earth pressure redistributed down to its foot, which leaves the toe pulling. The input is
// typed as text and handed on by the input program to the calculation and the second stage (real
// processes in a project of the set-up tool); the forces against the force-method hand solution.
#include "tests/e2e/geserg_lines.h"
#include "tests/e2e/installed_project.h"
#include "tovu/statics/two_support_wall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using tovu::test::TwoSupportWall;

namespace {

// The wall of testdata/two_anchor_wall.txt: sheet piles in sand (phi 30, delta 0, gamma 18 / 10),
// anchors at 1.0 and 3.5 m, one stage with a 7 m excavation, free toe, eta 1, no subgrade, the
// envelope with its design forces; with the redistribution switch KUML and the figure FIGURE (input
// values) filled in.
std::string two_anchor_wall(const std::string &kuml, const std::string &figure) {
    std::string text = suite::testing::slurp(fs::path(SOURCE_DIR) / "tests/e2e/testdata/two_anchor_wall.txt");
    text.replace(text.find("@KUML"), 5, kuml);
    text.replace(text.find("@FIGURE"), 7, figure);
    return text;
}

class ExcavationSupports : public e2e::InstalledProject {
protected:
    ExcavationSupports() : InstalledProject("excavation_supports") {}
    // Runs TEXT through the chain as position NAME; the exit status of the input program.
    int calculate(const std::string &text, const std::string &name) {
        std::string msg;
        position_ = env::add_position(root_, name, "Q.120", msg);
        EXPECT_GE(position_, 1) << msg;
        const fs::path file = tree_.root() / (name + ".txt");
        suite::testing::spit(file, text);
        return run("tovuein", {"--rechnen", file.string(), name});
    }
    int position_ = 0;
};

} // namespace

// Without redistribution the continuous beam on the two anchors and the toe force puts the upper
// anchor in compression (force method: -11.84 kN/m). The force is listed as computed, and a line
// under the support forces says that an anchor cannot carry it.
TEST_F(ExcavationSupports, CompressedAnchorIsListedWithAWarning) {
    TwoSupportWall ref{.q = tovu::test::net_above_zero_point};
    ref.free_toe();
    ASSERT_LT(ref.f1, 0.0);
    ASSERT_EQ(calculate(two_anchor_wall("1", "1"), "DRUCK"), 0) << run_log();
    const std::vector<e2e::StageLines> stages = e2e::read_geserg(work() / "geserg.dat");
    ASSERT_EQ(stages.size(), 1u);
    ASSERT_GE(stages[0].l, 2);
    EXPECT_NEAR(stages[0].force[0], ref.f1, 0.05);
    EXPECT_NEAR(stages[0].force[1], ref.f2, 0.002 * ref.f2);
    const std::string list = listing(position_);
    EXPECT_NE(list.find("*** Nr.  1: Anker erhält Druck"), std::string::npos) << list;
    EXPECT_EQ(list.find("*** Nr.  2:"), std::string::npos) << "the lower anchor holds the wall";
    // and so says the envelope under its design forces
    const std::size_t envelope = list.find("BEMESSUNGSSCHNITTGR");
    ASSERT_NE(envelope, std::string::npos) << list;
    EXPECT_NE(list.find("*** Bauphase   1, Nr.  1: Anker erhält Druck", envelope), std::string::npos)
        << list.substr(envelope);
}

// Redistributed down to the foot (the polyline over the anchors, 0 at the head and the foot), the
// figure carries the earth pressure down to the foot; below the excavation the resistance acts. The
// force method gives a negative toe force at every toe depth: no equilibrium, so the stage stops
// with its message and lists neither a wall length nor forces.
TEST_F(ExcavationSupports, RedistributionToTheFootWithAPullingToeIsNotListed) {
    using namespace tovu::test;
    TwoSupportWall ref{.q = [](double z, double zf) {
        const double e0 = pit_ka * pit_g * zf * zf / 2 / ((s2 + zf - s1) / 2);
        const double fig = z < s1 ? e0 * z / s1 : z < s2 ? e0 : e0 * (zf - z) / (zf - s2);
        return fig - (z > pit_zln ? pit_ka * pit_g * z : z > pit_h ? pit_kp * pit_g * (z - pit_h) : 0.0);
    }};
    for (double zf = pit_zln + 0.1; zf < pit_zln + 4; zf += 0.5) {
        ref.solve(zf);
        EXPECT_LT(ref.toe_force, 0.0) << zf;
    }
    const int status = calculate(two_anchor_wall("3", "4"), "FUSS");
    const std::string log = run_log(), list = listing(position_);
    EXPECT_NE(log.find("Kein Gleichgewicht: der freie Wandfuß müsste ziehen"), std::string::npos) << log;
    ASSERT_NE(list.find("BERECHNUNGSANNAHMEN"), std::string::npos) << "the input is echoed";
    EXPECT_EQ(list.find("ERGEBNISSE AUSHUB"), std::string::npos) << list;
    EXPECT_EQ(list.find("Rand"), std::string::npos) << list;
    EXPECT_TRUE(e2e::read_geserg(work() / "geserg.dat").empty());
    EXPECT_NE(status, 0) << "the run says it did not finish";
}

// The same wall on two struts, the upper one with a stiffness of 5000 kN/m per m and a preload of
// 40 kN/m: held at its preset displacement it would pull, so it gives way toward the soil along its
// spring (F = P + k w) and the toe goes deeper. Forces and toe against the force method.
TEST_F(ExcavationSupports, PrestressedStrutUnloadsAlongItsSpring) {
    TwoSupportWall ref{.q = tovu::test::net_above_zero_point, .k = 5000, .P = 40};
    ref.free_toe();
    std::string text = two_anchor_wall("1", "1");
    for (const auto &[from, to] : {std::pair<std::string, std::string>{"EALK(1) = 1\n", "EALK(1) = 2\n"},
                                   {"EALK(2) = 1\n", "EALK(2) = 2\n"},
                                   {"EALS(1) = 0.0\n", "EALS(1) = 0.0\nEALW(1) = 5000.0\nEALX(1) = 40.0\n"}})
        text.replace(text.find(from), from.size(), to);
    ASSERT_EQ(calculate(text, "STEIFE"), 0) << run_log();
    const std::vector<e2e::StageLines> stages = e2e::read_geserg(work() / "geserg.dat");
    ASSERT_EQ(stages.size(), 1u);
    ASSERT_GE(stages[0].l, 2);
    EXPECT_NEAR(stages[0].force[0], ref.f1, 0.1);
    EXPECT_NEAR(stages[0].force[1], ref.f2, 0.005 * ref.f2);
    EXPECT_GT(stages[0].force[0], 0.0f);
    ASSERT_FALSE(stages[0].z.empty());
    EXPECT_NEAR(stages[0].z.back(), ref.zf, 0.01) << "the toe";
    const std::string list = listing(position_);
    EXPECT_EQ(list.find("*** Nr."), std::string::npos) << "both struts hold the wall";
}
