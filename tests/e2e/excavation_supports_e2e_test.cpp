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

// Sheet piles in sand (phi 30, delta 0, gamma 18 / 10), anchors at 1.0 and 3.5 m, one stage with
// a 7 m excavation, free toe, eta 1, no subgrade; the redistribution switch and the figure are
// marked for the cases to fill in; the envelope with its design forces.
const char *const kTwoAnchorWall = R"(ETITEL(1) = "Zwei Anker"
EHOK = 0.0
EHNN = 100.0
EKW = 4
EKK = 1
EKVOR = 1
EKEN4 = "SPW "
EKEN2 = "01"
EKEN3 = "A  "
EBKL(4) = 52
ESPTAB = 2
EWR(20) = 210000 0.0
ESPN1 = 4
ESPN2 = 2
ESPC1 = "D"
ESPC2 = "U"
ESPC3 = "    "
EWR(22) = 0.000168 1.55
EKEP = 1 1 2 1 1 @KUML 1 1 1 1
EREP = 100.0 0.0 0.0 0.0 0.0
ENSCH(1) = 1
ESNAM(1,1) = "S1"
ESCH(1,1) = 99.00 30.00 0.0 0.00 18.00 10.00 0.0 0.0 0.00 0.0 0.0 0.0 0.0 0.0 0.0 0.0
ESKAW(1,1) = 1
EBKS(1) = 2
ENSCH(2) = 1
EBOSW = 1
ESNAM(1,2) = "S1"
ESCH(1,2) = 99.00 30.00 0.0 0.00 18.00 10.00 0.0 0.0 0.00 0.0 0.0 0.0 0.0 0.0 0.0 0.0
ESKAW(1,2) = 1
EBKS(2) = 2
ENLA = 0
ENLW = 0
EBEM = 2
EQNORM = 2
EQRIS(3) = 2
EQSP = 240.0
ENAL = 2
EALALL = 1
EALK(1) = 1
EALZ(1) = 1.00
EALS(1) = 0.0
EALD(1) = 2.50
EALF(1) = 1.0
EALK(2) = 1
EALZ(2) = 3.50
EALS(2) = 0.0
EALD(2) = 2.50
EALF(2) = 1.0
EDRU = 1 1 1 1 1 1 1 1 1 1
EDRU(38) = 1
EDR70 = 1 1 1 1
EDR74 = 1 1 1 1
EDR75 = 1 1 1 1
EDR80 = 1 0
EDR7 = 1 1
STUFE 1
  EATIT = "Aushub"
  EZAUS = 7.0
  EKATYP = 1
  R75(1) = 1 2
  R75(3) = 1 2
  R75(14) = 2
  R75(19) = 2 2 0 0 @FIGURE 1
  R76(3) = 99.0 99.0
  R76(9) = 1.0 1.0
  SBEM = 2
  SBBER = 2
  SGLEIT = 2
  SLSW = 2 0 0
ENDE
EDSNORM = 2
EGAMF = 1.35
EGAMM = 1.1
EDRU(29) = 1
EHUELL = 1
)";

// The wall text with the redistribution switch KUML (input value) and the figure (input value).
std::string two_anchor_wall(const std::string &kuml, const std::string &figure) {
    std::string text = kTwoAnchorWall;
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
