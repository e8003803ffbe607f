// Results of the excavation chain as an engineer gets them: an anchored sheet-pile wall typed as
// text, handed on by the input program to the calculation of every stage and the second stage
// (real processes in a project of the set-up tool), its stage lines and print list against hand
// solutions of the wall: surcharges behind it, a partly fixed toe, hydraulic heave in front of it,
// and a wall of ten stages with the envelope of all of them.
#include "tests/e2e/excavation_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Sheet piles in one sand layer (phi 30, delta 0, gamma 18), plane slip surfaces, one horizontal
// anchor at 1.50 m, one stage: excavation 6 m, no subgrade, no redistribution, eta 1; the
// at-rest share of the samples (EREP(1) = 100).
const char *const kFreeEarthWall = R"(ETITEL(1) = "Freie Auflagerung"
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
EKEP = 1 1 2 1 1 1 1 1 1 1
EREP = 100.0 0.0 0.0 0.0 0.0
ENSCH(1) = 1
ESNAM(1,1) = "Sand"
ESCH(1,1) = 99.0  30.0  0.0 0.0  18.0  10.0  0.0  0.0 0.0 0.0  0.0  0.0  0.0  0.0  0.0  0.0
ESKAW(1,1) = 1
EBKS(1) = 2
ENSCH(2) = 1
EBOSW = 1
ESNAM(1,2) = "Sand"
ESCH(1,2) = 99.0  30.0  0.0 0.0  18.0  10.0  0.0  0.0 0.0 0.0  0.0  0.0  0.0  0.0  0.0  0.0
ESKAW(1,2) = 1
EBKS(2) = 2
ENLA = 0
ENLW = 0
EBEM = 2
EQNORM = 2
EQRIS(3) = 2
EQSP = 240.0
ENAL = 1
EALALL = 1
EALK(1) = 1
EALZ(1) = 1.5
EALS(1) = 0.0
EALD(1) = 2.5
EALF(1) = 1.0
EDRU = 1 1 1 1 1 1 1 1 1 1
EDRU(38) = 1
EDR70 = 1 1
STUFE 1
  EATIT = "Aushub 6 m, Anker 1,5 m"
  EZAUS = 6.0
  EKATYP = 1
  R75(1) = 1 2
  R75(3) = 1
  R75(14) = 1
  R75(19) = 2 2 0 0 1 1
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
)";

constexpr double kPi = 3.14159265358979323846, kDeg = kPi / 180;
constexpr double kGamma = 18, kKa = 1.0 / 3, kKp = 3, kH = 6, kAnchor = 1.5;

using e2e::with;

// The free-earth wall as a beam on the anchor and a pin at the toe t under the net pressure p along
// it (earth pressure and surcharges less the resistance below the excavation), integrated in fine
// steps: anchor force, toe force and the largest span moment.
struct Beam {
    double anchor = 0, toe = 0, mmax = 0, rotation = 0; // rotation: the toe's slope times EI, up to a factor
};
Beam pinned_beam(const std::function<double(double)> &p, double t) {
    const int n = 20000;
    const double h = t / n;
    std::vector<double> z(n + 1), q(n + 1), qs(n + 1, 0.0), ms(n + 1, 0.0);
    for (int i = 0; i <= n; ++i)
        z[i] = i * h, q[i] = p(z[i]);
    for (int i = 1; i <= n; ++i) {
        qs[i] = qs[i - 1] + (q[i - 1] + q[i]) / 2 * h;   // load above z
        ms[i] = ms[i - 1] + (qs[i - 1] + qs[i]) / 2 * h; // its moment about z
    }
    Beam b;
    b.anchor = ms[n] / (t - kAnchor);
    b.toe = qs[n] - b.anchor;
    // the span moment M = A (z - a) - moment of the load; the toe's rotation against the chord
    // from the anchor, by the work of M on (z - a)
    for (int i = 0; i <= n; ++i) {
        const double m = b.anchor * std::max(z[i] - kAnchor, 0.0) - ms[i];
        b.mmax = std::max(b.mmax, m);
        if (i > 0 && z[i] > kAnchor)
            b.rotation += m * (z[i] - kAnchor) * h;
    }
    return b;
}

// The root of F between LO and HI by bisection.
double root(const std::function<double(double)> &f, double lo, double hi) {
    const bool rising = f(hi) > f(lo);
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        ((f(mid) > 0) == rising ? hi : lo) = mid;
    }
    return (lo + hi) / 2;
}

// The net pressure of the free-earth wall with the surcharge diagram EXTRA behind it.
std::function<double(double)> net_pressure(std::function<double(double)> extra) {
    return
        [extra](double z) { return kKa * kGamma * z + extra(z) - (z > kH ? kKp * kGamma * (z - kH) : 0.0); };
}

// Free earth support: the toe where the pin takes nothing, the resistance below the zero point
// balancing the wall alone.
double free_toe(const std::function<double(double)> &p) {
    return root([&](double t) { return pinned_beam(p, t).toe; }, kH + 0.5, kH + 6);
}

// The clamped toe: the pin at the toe where the wall's deflection line has no slope either.
double clamped_toe(const std::function<double(double)> &p) {
    return root([&](double t) { return pinned_beam(p, t).rotation; }, free_toe(p), kH + 8);
}

class ExcavationResults : public e2e::ExcavationChain {
protected:
    ExcavationResults() : ExcavationChain("excavation_results") {}
};

using e2e::listed;

} // namespace

// A surcharge behind the wall acts whole under active pressure, whatever the at-rest share; one
// marked for every stage acts in the stage that gives none of its own. The wedge rule spreads a
// strip or line load P = 10 evenly between the friction-angle line of its near edge and the
// slip-plane line of its far edge with e = tan(theta - phi) P / (ze - za), theta = 45 + phi / 2;
// an area load at the wall gives Ka q from the top. Anchor force by free earth support.
TEST_F(ExcavationResults, SurchargesActWholeInTheirStage) {
    const double t30 = std::tan(30 * kDeg), t60 = std::tan(60 * kDeg);
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, std::string>> edits;
        std::function<double(double)> load;
        const char *listed_load; // the stage print names it
    };
    const auto band = [](double za, double ze, double p) {
        return [=](double z) { return z > za && z < ze ? std::tan(30 * kDeg) * p / (ze - za) : 0.0; };
    };
    const Case cases[] = {
        {"strip 10 kN/m2 from 1 to 2 m",
         {{"  SLSW = 2 0 0\n",
           "  SLSW = 1 1 0\n  SNLA = 1\n  SLAI(1) = 2 1 1 0\n  SLAR(1) = 0.0 1.0 2.0 10.0\n"}},
         band(1 * t30, 2 * t60, 10.0),
         "ST     0.00    1.00    2.00   10.00"},
        {"line load 10 kN/m at 1 m",
         {{"  SLSW = 2 0 0\n",
           "  SLSW = 1 1 0\n  SNLA = 1\n  SLAI(1) = 6 1 1 0\n  SLAR(1) = 0.0 1.0 1.0 10.0\n"}},
         band(1 * t30, 1 * t60, 10.0),
         "1.00    1.00   10.00"},
        {"area load 10 kN/m2 at the wall in every stage",
         {{"ENLA = 0\n",
           "ENLA = 1\nELAALL = 1\nELAZ(1) = 0.0\nELAXA(1) = 0.0\nELAXE(1) = 999.0\nELAQ(1) = 10.0\n"
           "ELAART(1) = 1\nELAKB(1) = 0\nELATYP(1) = 1\nELAGR(1) = 0\n"}},
         [](double) { return kKa * 10.0; },
         "FL     0.00    0.00  999.00   10.00"},
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<e2e::StageLines> stages =
            calculate(with(kFreeEarthWall, c.edits), "LAST" + std::to_string(++k));
        ASSERT_EQ(stages.size(), 1u);
        const std::function<double(double)> p = net_pressure(c.load);
        const double anchor = pinned_beam(p, free_toe(p)).anchor;
        ASSERT_GE(stages[0].l, 1);
        EXPECT_NEAR(stages[0].force[0], anchor, 0.002 * anchor);
        const std::string list = last_listing();
        const std::size_t stage = list.find("BAUPHASE");
        ASSERT_NE(stage, std::string::npos) << list;
        EXPECT_NE(list.find(c.listed_load, stage), std::string::npos) << list.substr(stage);
    }
    const std::function<double(double)> bare = net_pressure([](double) { return 0.0; });
    EXPECT_NEAR(pinned_beam(bare, free_toe(bare)).anchor, 68.00, 0.01) << "the wall without them";
}

// Partial fixity of degree 25, 50 and 75 %: the toe lies that share of the way from the free to the
// clamped toe, and there the wall stands on the anchor, the net resistance below the zero point down
// to the toe, and the toe; so its anchor force and largest moment lie between those of the free and
// the clamped toe. The print list gives the resistance the wall carries.
TEST_F(ExcavationResults, PartialFixityLiesBetweenTheFreeAndTheClampedToe) {
    const std::function<double(double)> p = net_pressure([](double) { return 0.0; });
    const double tf = free_toe(p), tc = clamped_toe(p);
    const Beam free = pinned_beam(p, tf), clamped = pinned_beam(p, tc);
    for (int degree : {25, 50, 75}) {
        SCOPED_TRACE(degree);
        const std::vector<e2e::StageLines> stages = calculate(
            with(kFreeEarthWall,
                 {{"  R75(1) = 1 2\n", "  R75(1) = 4 2\n  R76(1) = " + std::to_string(degree) + ".0\n"}}),
            "TEIL" + std::to_string(degree));
        ASSERT_EQ(stages.size(), 1u);
        const e2e::StageLines &s = stages[0];
        const double t = tf - degree / 100.0 * (tf - tc);
        const Beam b = pinned_beam(p, t);
        EXPECT_NEAR(s.z.back(), t, 0.01) << "toe";
        ASSERT_GE(s.l, 1);
        const double anchor = s.force[0], mmax = *std::max_element(s.m.begin(), s.m.end());
        EXPECT_NEAR(anchor, b.anchor, 0.003 * b.anchor);
        EXPECT_NEAR(mmax, b.mmax, 0.003 * b.mmax);
        EXPECT_LT(anchor, free.anchor);
        EXPECT_GT(anchor, clamped.anchor);
        EXPECT_LT(mmax, free.mmax);
        EXPECT_GT(mmax, clamped.mmax);
        // the resistance the wall carries: the net pressure below the zero point
        double carried = 0;
        for (int i = 0; i + 1 < s.n; ++i)
            if (s.z[i] >= kH)
                carried -= std::min(0.0, (s.p[i] + s.p[i + 1]) / 2.0) * (s.z[i + 1] - s.z[i]);
        EXPECT_NEAR(listed(last_listing(), "vorhanden"), carried, 0.1);
    }
}

// Seepage round the wall (water at the ground behind it, at the excavation level in front, the toe
// given): the gradient is the head of 6 m over the path down the back and up the front, and the soil
// in front of the wall is safe against heave by gamma' / (gamma_w i). The stage lists that safety,
// and says so when it is below the required 1.5.
TEST_F(ExcavationResults, HeaveSafetyIsListedWithTheStage) {
    for (double toe : {10.0, 7.0}) {
        SCOPED_TRACE(toe);
        std::ostringstream given;
        given << "  R76(2) = " << toe << " 0.0 6.0\n";
        calculate(with(kFreeEarthWall, {{"  R75(1) = 1 2\n", "  R75(1) = 3 2\n"},
                                        {"  R76(3) = 99.0 99.0\n", given.str()},
                                        {"10.0  0.0  0.0 0.0", "10.0  0.1  0.0 0.0"},
                                        {"10.0  0.0  0.0 0.0", "10.0  0.1  0.0 0.0"}}),
                  "WASSER" + std::to_string(int(toe)));
        const double i = 6.0 / (toe + (toe - kH)), safety = 10.0 / (10.0 * i);
        const std::string list = last_listing();
        EXPECT_NEAR(listed(list, "Sicherheit gegen hydraulischen Grundbruch"), safety, 0.006) << list;
        EXPECT_EQ(list.find("*** Sicherheit zu gering, erforderlich  1.50") != std::string::npos,
                  safety < 1.5)
            << list;
    }
}

// The most stages the input takes: the sheet-pile sample with a bedded cantilever first and each
// further stage one more anchor row and 1.5 m deeper, ten stages in all, designed for their
// envelope. Every stage is computed and the envelope of the moments holds the extremes of all ten.
TEST_F(ExcavationResults, TenStagesRunThroughTheEnvelope) {
    const std::string sample =
        suite::testing::slurp(fs::path(SOURCE_DIR) / "data/tovu/spundwand_verankert.txt");
    const std::size_t stages_at = sample.find("STUFE 1"), tail_at = sample.find("EDSNORM");
    ASSERT_NE(stages_at, std::string::npos);
    ASSERT_NE(tail_at, std::string::npos);
    std::string text = sample.substr(0, sample.find("ENAL = 1"));
    const int stages = 10;
    text += "ENAL = " + std::to_string(stages - 1) + "\nEALALL = 1\n";
    for (int k = 1; k < stages; ++k) {
        const std::string i = "(" + std::to_string(k) + ") = ";
        std::ostringstream level;
        level << 1.5 * k;
        text += "EALK" + i + "1\nEALZ" + i + level.str() + "\nEALS" + i + "20.0\nEALD" + i + "2.5\nEALF" + i +
                "1.0\n";
    }
    text += "EDRU = 1 1 1 1 1 1 1 1 1 1\nEDRU(28) = 1\nEDRU(30) = 1\n";
    for (int s = 1; s <= stages; ++s) {
        std::ostringstream z;
        z << 2.5 + 1.5 * (s - 1);
        text += "STUFE " + std::to_string(s) + "\n  EZAUS = " + z.str() + "\n  EKATYP = 1\n  R75(1) = 1 2\n";
        if (s == 1) {
            text +=
                "  R75(19) = 1 2 0 0 1 1\n  R75(27) = 2 1 1 2\n  SBET(1) = 0.0 5.0\n  SBET(2) = 20.0 100.0\n";
        } else {
            text += "  R75(3) =";
            for (int a = 1; a < s; ++a)
                text += " " + std::to_string(a);
            text += "\n  R75(14) = " + std::to_string(s - 1) + "\n  R75(19) = 2 2 0 0 1 1\n";
        }
        text += "  R76(3) = 99.0 99.0\n  R76(9) = 1.5 1.5\n  SBEM = 1\n  SBBER = 2\n  SGLEIT = 2\n  SLSW = 2 "
                "0 0\nENDE\n";
    }
    text += sample.substr(tail_at) +
            suite::testing::slurp(fs::path(SOURCE_DIR) / "data/demo/baugrube_ausgabe.txt");

    const std::vector<e2e::StageLines> lines = calculate(text, "ZEHN");
    ASSERT_EQ(int(lines.size()), stages);
    const std::vector<std::string> started = e2e::started_programs(run_log());
    EXPECT_NE(std::find(started.begin(), started.end(), "tovu5"), started.end()) << run_log();
    EXPECT_NE(run_log().find("EDITOR|"), std::string::npos) << "the listing goes to the editor\n"
                                                            << run_log();

    // the rows of the table of the bending design forces: depth, largest and smallest moment
    const std::string print_list = last_listing();
    EXPECT_EQ(print_list.find("Umhüllende unvollständig"), std::string::npos);
    std::istringstream list(print_list);
    bool table = false;
    double listed_max = -1e30, listed_min = 1e30;
    int rows = 0;
    for (std::string l; std::getline(list, l);) {
        if (l.find("BEMESSUNGSSCHNITTGRÖSSEN FÜR DIE BIEGEBEMESSUNG") != std::string::npos)
            table = true;
        else if (table && l.find("SCHUBBEMESSUNG") != std::string::npos)
            break;
        else if (table && l.size() > 48 && std::isdigit(static_cast<unsigned char>(l[4]))) {
            listed_max = std::max(listed_max, std::stod(l.substr(13, 8)));
            listed_min = std::min(listed_min, std::stod(l.substr(40, 8)));
            ++rows;
        }
    }
    ASSERT_GT(rows, 0) << print_list;
    double stage_max = -1e30, stage_min = 1e30;
    for (const e2e::StageLines &s : lines)
        for (float m : s.m)
            stage_max = std::max(stage_max, double(m)), stage_min = std::min(stage_min, double(m));
    EXPECT_NEAR(listed_max, stage_max, 0.006);
    EXPECT_NEAR(listed_min, stage_min, 0.006);
}
