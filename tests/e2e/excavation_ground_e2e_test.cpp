// The ground of an excavation as it was typed, through the chain of real processes (the input
// program, the calculation of the stage, the second stage): the layers in front of the wall under
// ground rising behind it, the layers behind it counted from the raised ground, and the minimum
// earth pressure of a cohesive soil. Each wall against the free-earth hand solution of a sheet-pile
// wall on one anchor, and the echo says what was computed.
#include "tests/e2e/excavation_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;
constexpr double kH = 6, kAnchorDepth = 1.5;

// Rankine coefficients (vertical wall, no wall friction), and Coulomb's active coefficient of
// ground rising at beta behind a vertical wall without wall friction.
double ka(double phi) {
    return std::pow(std::tan((45 - phi / 2) * kDeg), 2);
}
double kp(double phi) {
    return std::pow(std::tan((45 + phi / 2) * kDeg), 2);
}
double ka_slope(double phi, double beta) {
    const double p = phi * kDeg, b = beta * kDeg;
    const double root = std::sqrt(std::sin(p) * std::sin(p - b) / std::cos(b));
    return std::cos(p) * std::cos(p) / ((1 + root) * (1 + root));
}

using Pressure = std::function<double(double)>;

// Free earth support of a wall on one anchor under the net pressure p (earth pressure less
// resistance): the toe is where the moment of p about the anchor vanishes, the anchor takes all of
// p down to it, and the span moment is that of the anchor less that of p; integrated in 4000 steps.
struct FreeEarth {
    double toe = 0, anchor = 0, mmax = 0;
};
FreeEarth free_earth(const Pressure &p) {
    const int n = 4000;
    auto moment_about_anchor = [&](double t) {
        const double h = t / n;
        double m = 0;
        for (int i = 0; i < n; ++i)
            m += p((i + 0.5) * h) * ((i + 0.5) * h - kAnchorDepth) * h;
        return m;
    };
    double lo = kH, hi = kH + 8; // the moment falls from positive to negative in between
    for (int i = 0; i < 40; ++i)
        (moment_about_anchor((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
    FreeEarth w;
    w.toe = (lo + hi) / 2;
    const double h = w.toe / n;
    for (int i = 0; i < n; ++i)
        w.anchor += p((i + 0.5) * h) * h;
    double force = 0, moment = 0; // of p above the depth, the moment about that depth
    for (int i = 0; i < n; ++i) {
        const double q = p((i + 0.5) * h);
        moment += force * h + q * h * h / 2;
        force += q * h;
        w.mmax = std::max(w.mmax, w.anchor * std::max((i + 1) * h - kAnchorDepth, 0.0) - moment);
    }
    return w;
}

using e2e::with;

// The input lines of the fixture's wall that the cases change.
const std::string kLevelGround = "EREP = 100.0 0.0 0.0 0.0 0.0\n";
const std::string kRisingGround = "EREP = 100.0 0.0 0.0 5.4950 2.0\n"; // 2 m at 20 degrees from the wall
const std::string kOneBackLayer =
    "ENSCH(1) = 1\nESNAM(1,1) = \"Sand\"\n"
    "ESCH(1,1) = 99.0 30.0 0.0 0.0 18.0 10.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\nESKAW(1,1) = 1\n";
const std::string kOneFrontLayer =
    "ENSCH(2) = 1\nEBOSW = 1\nESNAM(1,2) = \"Sand\"\n"
    "ESCH(1,2) = 99.0 30.0 0.0 0.0 18.0 10.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\nESKAW(1,2) = 1\n";
// Sand 8 m from the wall head, then gravel of 37.5 degrees.
const std::string kSandOverGravelInFront =
    "ENSCH(2) = 2\nEBOSW = 1\nESNAM(1,2) = \"Sand\"\n"
    "ESCH(1,2) = 8.0 30.0 0.0 0.0 18.0 10.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\nESKAW(1,2) = 1\n"
    "ESNAM(2,2) = \"Kies\"\n"
    "ESCH(2,2) = 99.0 37.5 0.0 0.0 18.0 10.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\nESKAW(2,2) = 1\n";
// Sand 4 m from the raised ground behind the wall, then a heavier sand of 21 kN/m3.
const std::string kTwoBackLayers =
    "ENSCH(1) = 2\nESNAM(1,1) = \"Sand\"\n"
    "ESCH(1,1) = 4.0 30.0 0.0 0.0 18.0 10.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\nESKAW(1,1) = 1\n"
    "ESNAM(2,1) = \"Sand, dicht\"\n"
    "ESCH(2,1) = 99.0 30.0 0.0 0.0 21.0 10.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\nESKAW(2,1) = 1\n";

class ExcavationGround : public e2e::ExcavationChain {
protected:
    ExcavationGround() : ExcavationChain("excavation_ground") {}
    static std::string wall() {
        return suite::testing::slurp(fs::path(SOURCE_DIR) / "tests/e2e/testdata/free_earth_wall.txt");
    }
};

// The stage's toe, anchor force and largest moment against the free-earth solution of its net
// pressure (earth pressure less resistance), its load line above the zero point against that
// pressure, and the toe support of the listing ("Rand") against the resultant of the resistance in
// excess of the earth pressure from the zero point down to the toe, and its depth.
void expect_free_earth_wall(const e2e::StageLines &s, const std::string &list, const Pressure &active,
                            const Pressure &resistance) {
    const Pressure net = [&](double z) { return active(z) - resistance(z); };
    const FreeEarth hand = free_earth(net);
    EXPECT_NEAR(s.z.back(), hand.toe, 0.01) << "toe";
    EXPECT_NEAR(*std::max_element(s.m.begin(), s.m.end()), hand.mmax, 0.003 * hand.mmax) << "max M";
    for (int i = 0; i < s.n; ++i) {
        if (s.p[i] > 0 && std::fabs(s.z[i] - kH) > 0.002) {
            EXPECT_NEAR(s.p[i], net(s.z[i]), 0.002 * std::fabs(net(s.z[i])) + 0.02) << "at " << s.z[i];
        }
    }
    double excess = 0, moment = 0;
    const int n = 4000;
    const double h = (hand.toe - kH) / n;
    for (int i = 0; i < n; ++i) {
        const double z = kH + (i + 0.5) * h, e = std::max(-net(z), 0.0);
        excess += e * h;
        moment += e * z * h;
    }
    ASSERT_GE(s.l, 1);
    EXPECT_NEAR(s.force[0], hand.anchor, 0.002 * hand.anchor) << "anchor";
    // the row of the toe support: its depth, level and force
    const std::size_t rand = list.find(" Rand ");
    ASSERT_NE(rand, std::string::npos);
    const std::size_t start = list.rfind('\n', rand) + 1;
    std::istringstream row(list.substr(start, list.find('\n', rand) - start));
    double depth = NAN, level = NAN, force = NAN;
    std::string kind;
    row >> depth >> level >> kind >> force;
    EXPECT_NEAR(force, excess, 0.003 * excess + 0.01) << "toe support";
    EXPECT_NEAR(depth, moment / excess, 0.01) << "depth of the toe support";
}

using e2e::listed;

} // namespace

// Sand 8 m deep in front of the wall over gravel: with level ground behind the wall and with the
// ground rising 2 m behind it, the gravel resists from 8 m (Kp of 37.5 degrees on the overburden
// below the excavation), and the echo lists the sand as typed, counted from the wall head. Behind
// the wall the rise is the first 2 m of the first layer: a boundary typed 4 m down lies 2 m below
// the wall head. The sloping ground behind the wall gives Coulomb's Ka of 20 degrees from the
// wall, down to where the level ground 2 m up gives more.
TEST_F(ExcavationGround, LayersLieWhereTypedUnderGroundRisingBehindTheWall) {
    const double g = 18, kas = ka_slope(30, 20);
    const Pressure level = [=](double z) { return ka(30) * g * z; };
    const Pressure rising = [=](double z) { return g * std::min(kas * z, ka(30) * (z + 2)); };
    const Pressure sand = [=](double z) { return z > kH ? kp(30) * g * (z - kH) : 0.0; };
    const Pressure gravel_below_8 = [=](double z) {
        return z > kH ? kp(z < 8 ? 30 : 37.5) * g * (z - kH) : 0.0;
    };
    // behind the wall 18 kN/m3 down to 2 m, 21 below; the level ground carries 2 m more of 18
    const Pressure rising_two_layers = [=](double z) {
        const double sigma = 18 * std::min(z, 2.0) + 21 * std::max(z - 2, 0.0);
        return std::min(kas * sigma, ka(30) * (sigma + 18 * 2));
    };
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, std::string>> edits;
        Pressure active, resistance;
        std::vector<std::pair<std::string, double>> echoed; // labels of the print list and their values
    };
    const Case cases[] = {
        {"level ground, gravel in front from 8 m",
         {{kOneFrontLayer, kSandOverGravelInFront}},
         level,
         gravel_below_8,
         {{"VOR DER WAND", NAN},
          {"Bodenkennwerte", NAN},
          {"\n    1 ", 8},
          {"Schichtdicken ab Wandkopf, Tiefe", 0}}},
        {"rising ground, gravel in front from 8 m",
         {{kLevelGround, kRisingGround}, {kOneFrontLayer, kSandOverGravelInFront}},
         rising,
         gravel_below_8,
         {{"Geländeneigung hinter der Wand", NAN},
          {"Abstand Beginn [m]", 0},
          {"Abstand Ende   [m]", 5.495},
          {"Höhe           [m]", 2},
          {"Schichtdicken ab Geländehöhe hinter der Wand, Tiefe", -2},
          {"VOR DER WAND", NAN},
          {"Bodenkennwerte", NAN},
          {"\n    1 ", 8},
          {"Schichtdicken ab Wandkopf, Tiefe", 0}}},
        {"rising ground over two layers behind the wall",
         {{kLevelGround, kRisingGround}, {kOneBackLayer, kTwoBackLayers}},
         rising_two_layers,
         sand,
         {{"Bodenkennwerte", NAN}, {"\n    1 ", 4}, {"\n    2 ", 99 - (-2 + 4)}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<e2e::StageLines> stages =
            calculate(with(wall(), c.edits), "BODEN" + std::to_string(position_ + 1));
        ASSERT_EQ(stages.size(), 1u);
        const std::string list = last_listing();
        expect_free_earth_wall(stages[0], list, c.active, c.resistance);
        // the echo in its order: each label after the one before, with its value (NaN: a heading)
        std::size_t at = 0;
        for (const auto &[label, value] : c.echoed) {
            at = list.find(label, at);
            if (at == std::string::npos) {
                ADD_FAILURE() << label << " not in the print list in its place\n" << list;
                break;
            }
            if (!std::isnan(value)) {
                EXPECT_NEAR(listed(list.substr(at), label), value, 0.006) << label; // printed to 0.01
            }
        }
        EXPECT_EQ(list.find("Berme vor der Wand"), std::string::npos);
        EXPECT_NE(list.find("Kah,erh"), std::string::npos) << "the coefficient table's head";
    }
}

// Clay (phi 25, c = 10 on both sides, 19 kN/m3) with the minimum earth pressure: the active
// pressure is Ka sigma - 2 c sqrt(Ka), but at least Kmin sigma, with the Kmin the layer gives or 0.2
// where it gives none, as the echo says; the resistance is Kp sigma + 2 c sqrt(Kp). The coefficient
// table lists the Kmin that acted.
TEST_F(ExcavationGround, MinimumEarthPressureActsWithTheCoefficientTheListingNames) {
    struct Case {
        const char *name, *column10;
        double kmin;
        const char *said; // the options' sentence: 0,2 only when every layer takes it
    };
    const Case cases[] = {
        {"none given", "0.0", 0.2, "Mindesterddruck (Beiwert 0,2) ist"},
        {"0.3 given", "0.3", 0.3, "Mindesterddruck (Beiwerte je Schicht) ist"},
    };
    const double g = 19, c = 10;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const std::string clay = "99.0 25.0 0.0 10.0 19.0 9.0 0.0 0.0 10.0 " + std::string(k.column10) +
                                 " 0.0 0.0 0.0 0.0 0.0 0.0\n";
        const std::string sand = "99.0 30.0 0.0 0.0 18.0 10.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n";
        const std::vector<e2e::StageLines> stages =
            calculate(with(wall(), {{"EKEP = 1 1 2 1 1 1 1 1 1 1", "EKEP = 1 1 1 1 1 1 1 1 1 1"},
                                    {"ESCH(1,1) = " + sand, "ESCH(1,1) = " + clay},
                                    {"ESCH(1,2) = " + sand, "ESCH(1,2) = " + clay}}),
                      "KMIN" + std::to_string(position_ + 1));
        ASSERT_EQ(stages.size(), 1u);
        const Pressure active = [&](double z) {
            return std::max(ka(25) * g * z - 2 * c * std::sqrt(ka(25)), k.kmin * g * z);
        };
        const Pressure resistance = [&](double z) {
            return z > kH ? kp(25) * g * (z - kH) + 2 * c * std::sqrt(kp(25)) : 0.0;
        };
        const std::string list = last_listing();
        expect_free_earth_wall(stages[0], list, active, resistance);
        const std::size_t said = list.find(k.said);
        ASSERT_NE(said, std::string::npos) << list;
        EXPECT_EQ(list.substr(said, list.find('\n', said) - said).find("nicht"), std::string::npos);
        // the first value of the first row of the coefficient table
        const std::size_t table = list.find("Erddruckbeiwerte");
        ASSERT_NE(table, std::string::npos);
        EXPECT_NEAR(listed(list.substr(table), "\n    1 "), k.kmin, 0.005) << list.substr(table, 400);
    }
}
