// The crack-width check against the crack-width relation w = 1.7 srm esm (mean crack spacing
// srm = 50 + 0.25 0.8 0.5 ds / rho_r, effective tension zone 2.5 times the edge distance), solved here
// for the bar diameter independently of the routine.
#include "Program/Qel/engine/design.h"

#include <gtest/gtest.h>

#include <cmath>

namespace miravo {
namespace {

// Bar diameter [mm] at which the crack width is w, for steel stress sig, ratio mu, height h0 and edge
// distance e [cm], concrete value c: w = 1.7 (50 + 0.1 ds / rho_r) sig / Es (1 - 0.5 x²).
double diameter_for(double w, double sig, double mu, double h0, double e, double c) {
    const double rho_r = mu * h0 / (2.5 * e), x = 0.2 * c / (sig * mu);
    const double esm = sig / 210000 * (1 - 0.5 * x * x);
    return (w / (1.7 * esm) - 50) * rho_r / 0.1;
}

int table_diameter(double ds) {
    const int d = std::min(static_cast<int>(ds + 0.5), 36);
    int best = 6;
    for (int t : {6, 8, 10, 12, 14, 16, 20, 25, 28, 32, 36})
        if (t <= d)
            best = t;
    return best;
}

TEST(Riss, BottomSideAgainstTheCrackWidthRelation) {
    // H0 60 cm, 5 cm to the steel, 10 cm² (0.5556 %), crack moment 105 kNm, lever arm 49.48 cm, B 25
    const double as = 10, mu = as / (30 * 60), m = 105, z = 49.48;
    const double sig = m / (z / 100) / as * 10;
    EXPECT_NEAR(sig, 212.2, 0.05);
    struct Row {
        double wcal;
    } rows[] = {{0.25}, {0.40}, {0.15}};
    for (const Row &r : rows) {
        Engine e;
        e.cbieg.wcal = r.wcal;
        e.cbems.betar = 17.5;
        int d1 = 0, d2 = 0, s1 = 0, s2 = 0;
        Riss(e, 1, 3.0, 60, 60, 3, 5, 0, 0, 0, 0, 0, as, mu * 100, m, 0, z, 57, 55, d1, d2, s1, s2);
        const double ds = diameter_for(r.wcal, sig, mu, 60, 5, 2.06);
        EXPECT_EQ(d2, table_diameter(ds)) << r.wcal;
        EXPECT_EQ(s2, std::min(static_cast<int>(M_PI * ds * ds / (40 * 60 * mu) / 10 + 0.5), 99)) << r.wcal;
        EXPECT_EQ(d1, 1000) << "a side without crack moment is not checked";
        EXPECT_EQ(s1, 1000);
    }
    // the published case: 0.25 mm gives 28 mm at 18 cm
    Engine e;
    e.cbieg.wcal = 0.25;
    e.cbems.betar = 17.5;
    int d1 = 0, d2 = 0, s1 = 0, s2 = 0;
    Riss(e, 1, 3.0, 60, 60, 3, 5, 0, 0, 0, 0, 0, as, mu * 100, m, 0, z, 57, 55, d1, d2, s1, s2);
    EXPECT_EQ(d2, 28);
    EXPECT_EQ(s2, 18);
}

TEST(Riss, LowRatioLowersTheConcreteValueForBothSides) {
    Engine e;
    e.cbems.betar = 23;
    e.cbieg.wcal = 0.3;
    // top side: mu = 0.5 mu_min, so c = 0.7 c and mu = 0.7 mu_min; the bottom side starts from 0.7 c
    const double as = 2, z = 40, m = 30;
    const double sig = m / (z / 100) / as * 10;
    const double c = 2.57, mumin = c / sig / 5, mu = 0.5 * mumin;
    int d1 = 0, d2 = 0, s1 = 0, s2 = 0;
    Riss(e, 1, 0, -20, 50, 4, 4, as, mu * 100, m, 0, z, as, mu * 100, m, 0, z, 46, 46, d1, d2, s1, s2);
    const double ds1 = diameter_for(0.3, sig, 0.7 * mumin, 50, 4, 0.7 * c);
    EXPECT_EQ(d1, ds1 + 0.5 > 0 ? table_diameter(ds1) : static_cast<int>(ds1 + 0.5));
    const double c2 = 0.7 * c, mumin2 = c2 / sig / 5;
    const double mu2 = mu < 0.7 * mumin2 ? 0.7 * mumin2 : mu;
    const double ds2 = diameter_for(0.3, sig, mu2, 50, 4, mu < 0.7 * mumin2 ? 0.7 * c2 : c2 * mu / mumin2);
    EXPECT_EQ(d2, table_diameter(ds2));
}

TEST(Riss, OverloadedSteelKeepsANonPositiveDiameter) {
    Engine e;
    e.cbems.betar = 30;
    e.cbieg.wcal = 0.1;
    int d1 = 0, d2 = 0, s1 = 0, s2 = 0;
    // 600 MN/m² of steel stress: the bracket of the relation turns negative
    Riss(e, 1, 0, 0, 60, 3, 5, 0, 0, 0, 0, 0, 1, 0.5, 30, 0, 50, 57, 55, d1, d2, s1, s2);
    EXPECT_LE(d2, 0);
}

} // namespace
} // namespace miravo
