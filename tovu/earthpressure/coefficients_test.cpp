// Checks of the earth-pressure coefficients against closed forms (Rankine, Coulomb), trial wedges and
// log-spiral bodies, and of the table lookups and the switches of the method.
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/erddr1.h"
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/statetest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace tovu;

namespace {

// Angles as the engine holds them: degrees times its single-precision factor.
const float rad = 4.0f * std::atan(1.0f) / 180.0f;
float r(double degrees) {
    return static_cast<float>(degrees) * rad;
}
constexpr double d2r = 3.14159265358979323846 / 180.0;

// Independent references in double precision, vertical wall.
double rankine_ka(double phi) {
    return std::pow(std::tan((45.0 - phi / 2.0) * d2r), 2);
}
double rankine_kp(double phi) {
    return std::pow(std::tan((45.0 + phi / 2.0) * d2r), 2);
}

// Closed Coulomb formulas (total coefficient, force inclined at delta to the wall normal), slope beta.
double coulomb_ka(double phi, double delta, double beta) {
    const double p = phi * d2r, d = delta * d2r, b = beta * d2r;
    const double root = std::sqrt(std::sin(p + d) * std::sin(p - b) / (std::cos(d) * std::cos(b)));
    return std::cos(p) * std::cos(p) / (std::cos(d) * (1 + root) * (1 + root));
}
double coulomb_kp(double phi, double delta, double beta) { // delta the magnitude of the wall friction
    const double p = phi * d2r, d = delta * d2r, b = beta * d2r;
    const double root = std::sqrt(std::sin(p + d) * std::sin(p + b) / (std::cos(d) * std::cos(b)));
    return std::cos(p) * std::cos(p) / (std::cos(d) * (1 - root) * (1 - root));
}

// Extreme of f over (lo, hi) by a fine scan and golden-section refinement; returns the argument.
double extreme(const std::function<double(double)> &f, double lo, double hi, bool maximum) {
    const double sign = maximum ? 1.0 : -1.0;
    double best = lo, value = -1e300;
    const int steps = 20000;
    for (int i = 1; i < steps; ++i) {
        const double x = lo + (hi - lo) * i / steps;
        const double v = sign * f(x);
        if (std::isfinite(v) && v > value)
            value = v, best = x;
    }
    double a = best - (hi - lo) / steps, b = best + (hi - lo) / steps;
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 100; ++i) {
        const double c = b - g * (b - a), e = a + g * (b - a);
        if (sign * f(c) > sign * f(e))
            b = e;
        else
            a = c;
    }
    return (a + b) / 2;
}

// Coulomb's trial wedges behind a vertical wall with level ground: the thrust P = 1/2 gamma H^2 K of a
// wedge with slip plane theta (from the horizontal); active the largest, passive the smallest thrust.
double wedge_active(double theta, double phi, double delta) {
    return 1.0 / std::tan(theta) * std::sin(theta - phi) / std::cos(theta - phi - delta);
}
double wedge_passive(double theta, double phi, double delta) {
    return 1.0 / std::tan(theta) * std::sin(theta + phi) / std::cos(theta + phi + delta);
}

struct Layer {
    float wa = 0, wab = 0, wac = 0, wa0 = 0, wp = 0, wpb = 0, wpc = 0;
    std::int16_t ierr = -1;
};

Layer ebeiw(int ke, int kmeth, double f, double phi, double dela, double delp, double beta) {
    plat::Arr<float, 1> p, da, dp, wa, wab, wac, wa0, wp, wpb, wpc;
    p(1) = r(phi), da(1) = r(dela), dp(1) = r(delp);
    Layer l;
    Ebeiw(static_cast<std::int16_t>(ke), static_cast<std::int16_t>(kmeth), static_cast<float>(f), 1, p, da,
          dp, r(beta), wa, wab, wac, wa0, wp, wpb, wpc, l.ierr);
    l.wa = wa(1), l.wab = wab(1), l.wac = wac(1), l.wa0 = wa0(1), l.wp = wp(1), l.wpb = wpb(1),
    l.wpc = wpc(1);
    return l;
}

} // namespace

TEST(Ebeiw, RankineForAVerticalWallAndLevelGround) {
    for (int phi = 15; phi <= 40; ++phi) {
        const double ka = rankine_ka(phi), kp = rankine_kp(phi);
        for (int kmeth = 0; kmeth <= 1; ++kmeth) {
            const Layer l = ebeiw(1, kmeth, 0.0, phi, 0, 0, 0);
            ASSERT_EQ(l.ierr, 0) << phi;
            EXPECT_NEAR(l.wa, ka, 2e-6 * ka) << phi << " kmeth " << kmeth;
            EXPECT_NEAR(l.wab, ka, 2e-6 * ka) << phi << " kmeth " << kmeth;
            // Cohesion enters as 2 c sqrt(K): with delta = 0 that is 2 c sqrt(Ka) and 2 c sqrt(Kp).
            EXPECT_NEAR(l.wac, ka, 2e-6 * ka) << phi << " kmeth " << kmeth;
            EXPECT_NEAR(l.wpc, kp, 2e-6 * kp) << phi << " kmeth " << kmeth;
            // Above 30 degrees the curved-surface tables take part; they hold three digits.
            const double tol = kmeth == 1 && phi > 30 ? 5e-3 : 2e-6;
            EXPECT_NEAR(l.wp, kp, tol * kp) << phi << " kmeth " << kmeth;
            EXPECT_NEAR(l.wpb, kp, tol * kp) << phi << " kmeth " << kmeth;
        }
    }
}

TEST(Rbkrey, CoulombWithWallFrictionAndSlope) {
    struct Row {
        double phi, delta, beta; // delta as the engine holds it: negative on the passive side
        int s;
        double published_h, published_total; // 0 = not given
    };
    const std::vector<Row> rows = {
        {30, 20, 0, 1, 0.2794, 0.2973}, {30, 20, 10, 1, 0, 0.3400},     {35, 23.33, 0, 1, 0.2244, 0.2444},
        {25, 0, 0, 1, 0.4059, 0.4059},  {30, -15, 0, -1, 4.807, 4.977}, {30, 0, -10, -1, 2.204, 2.204},
        {20, -10, 5, -1, 0, 0},         {40, 15, -10, 1, 0, 0},
    };
    for (const Row &row : rows) {
        const double total =
            row.s == 1 ? coulomb_ka(row.phi, row.delta, row.beta) : coulomb_kp(row.phi, -row.delta, row.beta);
        const double horizontal = total * std::cos(row.delta * d2r);
        const auto s = static_cast<std::int16_t>(row.s);
        EXPECT_NEAR(Rbkrey(1, 0, r(row.phi), r(row.delta), r(row.beta), s), horizontal, 1e-5 * horizontal)
            << row.phi << " " << row.delta << " " << row.beta;
        EXPECT_NEAR(Rbkrey(2, 0, r(row.phi), r(row.delta), r(row.beta), s), total, 1e-5 * total)
            << row.phi << " " << row.delta << " " << row.beta;
        // The published values hold four digits.
        if (row.published_h > 0) {
            EXPECT_NEAR(horizontal, row.published_h, 5e-4 * row.published_h);
        }
        if (row.published_total > 0) {
            EXPECT_NEAR(total, row.published_total, 5e-4 * row.published_total);
        }
    }
    EXPECT_EQ(Rbkrey(1, 0, r(30), 0, r(31), 1), -1.0f); // slope steeper than the friction angle
}

TEST(Gfwink, SlipPlanesAgainstCoulombsTrialWedges) {
    struct Row {
        double phi, delta;
        int s;
    };
    for (const Row row :
         {Row{30, 20, 1}, Row{30, 0, 1}, Row{35, 10, 1}, Row{30, -15, -1}, Row{25, -10, -1}}) {
        const double p = row.phi * d2r, d = std::fabs(row.delta) * d2r;
        double theta = 0, k = 0;
        if (row.s == 1) {
            theta = extreme([&](double t) { return wedge_active(t, p, d); }, p, 89.9 * d2r, true);
            k = wedge_active(theta, p, d);
        } else {
            theta =
                extreme([&](double t) { return wedge_passive(t, p, d); }, 0.1 * d2r, 90 * d2r - p - d, false);
            k = wedge_passive(theta, p, d);
        }
        const auto s = static_cast<std::int16_t>(row.s);
        EXPECT_NEAR(Gfwink(1, 0, r(row.phi), r(row.delta), 0, s) / d2r, theta / d2r, 0.01)
            << row.phi << row.delta;
        EXPECT_NEAR(Rbkrey(2, 0, r(row.phi), r(row.delta), 0, s), k, 2e-5 * k) << row.phi << " " << row.delta;
        EXPECT_NEAR(Gfwink(0, 0, r(row.phi), r(row.delta), 0, s) / d2r, 45 + row.s * row.phi / 2, 1e-4);
    }
    EXPECT_NEAR(Gfwink(1, 0, r(30), r(20), 0, 1) / d2r, 55.98, 0.005);
    EXPECT_NEAR(Gfwink(1, 0, r(30), r(-15), 0, -1) / d2r, 20.65, 0.005);
    EXPECT_EQ(Gfwink(1, 0, r(30), r(20), r(30), 1), 1.0f); // degenerate: beta = phi on the active side
}

TEST(Caquot, PassiveTablesReproduceRankineAtZeroWallFriction) {
    // Every column of the slope table at beta = 0, times the reduction factor at delta = 0. Both tables
    // hold three digits (0.5 %); between the 5-degree columns of the reduction factor its linear
    // interpolation adds up to 1.5 %.
    for (int i = 0; i < 15; ++i) {
        const double phi = 10 + 2.5 * i;
        const double kp = rankine_kp(phi);
        const double tol = i % 2 == 0 ? 0.005 : 0.015;
        EXPECT_NEAR(Caquot(1, 0, r(phi), 0, 0, -1), kp, tol * kp) << phi;
        EXPECT_NEAR(Caquot(2, 0, r(phi), 0, 0, -1), kp, tol * kp) << phi;
    }
    // The inclination table at alpha = 0 is the slope table at beta = 0.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Wkca(r(10 + 5 * i), 0), Wkcb(r(10 + 5 * i), 0)) << 10 + 5 * i;
}

TEST(Caquot, TablesGrowWithFrictionAngleSlopeAndWallFriction) {
    // Over the whole range where the tables are defined (|beta|, |delta| up to phi).
    for (int i = 0; i < 15; ++i) {
        const double phi = 10 + 2.5 * i;
        for (int j = -9; j < 9; ++j) {
            const double b = 5 * j;
            if (std::fabs(b) > phi || std::fabs(b + 5) > phi)
                continue;
            EXPECT_LT(Wkcb(r(phi), r(b)), Wkcb(r(phi), r(b + 5))) << phi << " " << b;
            if (i < 14) {
                EXPECT_LT(Wkcb(r(phi), r(b)), Wkcb(r(phi + 2.5), r(b))) << phi << " " << b;
            }
        }
    }
    for (int i = 0; i < 7; ++i) {
        const double phi = 10 + 5 * i;
        for (int j = -9; j <= 9; ++j)
            EXPECT_LT(Wkca(r(phi), r(5 * j)), Wkca(r(phi + 5), r(5 * j))) << phi << " " << 5 * j;
    }
    for (int i = 0; i < 8; ++i) {
        const double phi = 10 + 5 * i;
        EXPECT_EQ(Wkp1(r(phi), r(-phi)), 1.0f) << phi;
        for (double d = 0; d > -phi; d -= 5)
            EXPECT_LT(Wkp1(r(phi), r(d)), Wkp1(r(phi), r(d - 5))) << phi << " " << d;
    }
}

TEST(Caquot, LookupAndInterpolationCases) {
    struct Row {
        const char *label;
        double alpha, phi, delta, beta;
        float want;
    };
    const float c30 = std::cos(r(30)), c20 = std::cos(r(20));
    const float wkcb32 = 6.42f + 0.8f * (8.05f - 6.42f);
    const float wkp1_32 = 0.855f + 0.4f * (0.73f - 0.855f);
    // Bilinear in Wkp1 at phi 32, delta -22: rows delta -20 and -25 at phi 30 and 35.
    const float r1 = 0.855f + 0.4f * (0.73f - 0.855f), r2 = 0.955f + 0.4f * (0.847f - 0.955f);
    const float g = 1.0f + 0.25f * 0.5f;
    const std::vector<Row> rows = {
        {"delta = -phi", 0, 30, -30, 0, 6.42f * c30},
        {"delta = 0", 0, 30, 0, 0, 6.42f * 0.467f},
        {"phi between columns", 0, 32, -20, 0, wkcb32 * wkp1_32 * c20},
        {"phi and delta between grid lines", 0, 32, -22, 0,
         wkcb32 * (r1 + 0.4f * (r2 - r1)) * std::cos(r(22))},
        {"slope between rows", 0, 30, -30, 7, (7.68f + 0.4f * (9.13f - 7.68f)) * c30},
        {"inclined wall", -10, 30, -15, 0,
         4.98f * 0.746f * std::cos(r(10) + r(15)) / (std::cos(r(10)) * std::cos(r(10))) * g},
    };
    for (const Row &row : rows)
        EXPECT_NEAR(Caquot(1, r(row.alpha), r(row.phi), r(row.delta), r(row.beta), -1), row.want,
                    2e-5 * row.want)
            << row.label;
    struct Out {
        double alpha, phi, delta, beta;
    };
    for (const Out o : {Out{0, 9, -5, 0}, Out{0, 46, -20, 0}, Out{0, 30, 5, 0}, Out{50, 40, -10, 0},
                        Out{0, 30, -31, 0}, Out{0, 30, -10, 31}})
        EXPECT_EQ(Caquot(1, r(o.alpha), r(o.phi), r(o.delta), r(o.beta), -1), -1.0f)
            << o.alpha << " " << o.phi << " " << o.delta << " " << o.beta;
    EXPECT_EQ(Caquot(1, 0, r(30), r(31), 0, 1), -1.0f);
}

TEST(Caquot, ActiveCurvedSurfaceIsNeverBelowThePlaneSurface) {
    // Level ground, no wall friction: the curved and the plane surface are the Rankine value.
    for (int phi = 15; phi <= 40; phi += 5)
        EXPECT_NEAR(Caquot(1, 0, r(phi), 0, 0, 1), rankine_ka(phi), 2e-6) << phi;
    // With wall friction the curved surface gives slightly more than Coulomb's plane.
    const double coulomb_h = coulomb_ka(30, 20, 0) * std::cos(20 * d2r);
    const float curved = Caquot(1, 0, r(30), r(20), 0, 1);
    EXPECT_GE(curved, coulomb_h);
    EXPECT_NEAR(curved, coulomb_h, 0.01 * coulomb_h);
    for (double delta : {-20.0, -10.0, 0.0, 10.0, 20.0})
        for (double beta : {-20.0, 0.0, 15.0, 25.0})
            EXPECT_GE(Caquot(1, 0, r(30), r(delta), r(beta), 1),
                      Rbkrey(1, 0, r(30), r(delta), r(beta), 1) * (1 - 1e-6))
                << delta << " " << beta;
}

TEST(Rbstrk, ClosedPassiveApproximations) {
    for (int phi = 15; phi <= 50; phi += 5) {
        EXPECT_NEAR(Rbstrk(1, r(phi), 0), rankine_kp(phi), 2e-5 * rankine_kp(phi)) << phi;
        EXPECT_NEAR(Costrk(1, r(phi), 0), std::sqrt(rankine_kp(phi)), 2e-5 * rankine_kp(phi)) << phi;
    }
    // Curved passive surfaces give less than Coulomb's plane with the same wall friction.
    for (double delta : {-5.0, -10.0, -15.0, -20.0})
        EXPECT_LT(Rbstrk(1, r(30), r(delta)), Rbkrey(1, 0, r(30), r(delta), 0, -1)) << delta;
    EXPECT_EQ(Rbstrk(1, r(14), 0), -1.0f);
    EXPECT_EQ(Costrk(1, r(51), 0), -1.0f);
    EXPECT_EQ(Rbstrk(1, r(30), r(5)), -1.0f);
    EXPECT_EQ(Costrk(1, r(20), r(-25)), -1.0f);
}

TEST(Ebeiw, EdgeCasesOfTheSwitches) {
    const double k0 = 1 - std::sin(30 * d2r);
    const float plane = Rbkrey(1, 0, r(30), r(20), 0, 1);
    Layer l = ebeiw(1, 0, 0.4, 30, 20, -15, 0);
    ASSERT_EQ(l.ierr, 0);
    EXPECT_EQ(l.wa, plane);
    EXPECT_EQ(l.wab, plane);
    EXPECT_EQ(l.wac, plane);
    EXPECT_NEAR(l.wa0, 0.4 * k0, 1e-7);

    // Increased active pressure: half way between active and at rest, cohesion term a quarter.
    const Layer active = ebeiw(1, 1, 0.5, 30, 20, -15, 0);
    l = ebeiw(2, 1, 0.5, 30, 20, -15, 0);
    EXPECT_NEAR(l.wa, (active.wa + k0) / 2, 1e-7);
    EXPECT_NEAR(l.wac, active.wac / 4, 1e-7);

    // At rest: 1 - sin phi, no cohesion; on a slope rising linearly to cos phi at beta = phi.
    l = ebeiw(3, 1, 1.0, 30, 20, -15, 0);
    EXPECT_NEAR(l.wa, k0, 1e-7);
    EXPECT_EQ(l.wac, 0.0f);
    EXPECT_NEAR(ebeiw(3, 1, 1.0, 30, 20, -15, 15).wab, k0 + (std::cos(30 * d2r) - k0) / 2, 1e-6);
    EXPECT_NEAR(ebeiw(3, 1, 1.0, 30, 20, -15, 30).wab, std::cos(30 * d2r), 1e-6);

    // A slope steeper than phi is limited to phi before any coefficient is computed.
    const Layer steep = ebeiw(1, 0, 0, 30, 10, -10, 40), limit = ebeiw(1, 0, 0, 30, 10, -10, 30);
    EXPECT_EQ(steep.ierr, 0);
    EXPECT_EQ(steep.wab, limit.wab);
    EXPECT_EQ(steep.wpb, limit.wpb);

    // Simple passive rule: above 30 degrees the smaller of plane (delta p) and curved (delta = -phi).
    l = ebeiw(1, 0, 0, 35, 0, -17.5, 0);
    EXPECT_EQ(l.wp, std::min(Rbkrey(1, 0, r(35), r(-17.5), 0, -1), Caquot(1, 0, r(35), r(-35), 0, -1)));
    EXPECT_EQ(ebeiw(1, 0, 0, 29.9, 0, -29.9, 0).wp, Rbkrey(1, 0, r(29.9), r(-29.9), 0, -1));

    // Plane passive surface not admissible above 30 degrees: curved, limited by the closed form.
    l = ebeiw(1, 1, 0, 35, 0, -17.5, 0);
    EXPECT_EQ(l.wp, std::min(Caquot(1, 0, r(35), r(-17.5), 0, -1), Rbstrk(1, r(35), r(-17.5))));
    EXPECT_EQ(l.wpb, l.wp);
    EXPECT_FLOAT_EQ(l.wpc, Costrk(1, r(35), r(-17.5)) * Costrk(1, r(35), r(-17.5)));

    // Beyond the curved tables.
    EXPECT_EQ(ebeiw(1, 1, 0, 50, 0, -20, 0).ierr, 1703);
}

TEST(Ebeiw, ActiveSideTakesTheCurvedSurfaceWherePlanesAreNotAdmissible) {
    // Negative wall friction with a slope above two thirds of phi: a plane is not admissible.
    ASSERT_NE(Iekglf(0, r(30), r(-15), r(25), 1), 0);
    const Layer l = ebeiw(1, 1, 0, 30, -15, 0, 25);
    ASSERT_EQ(l.ierr, 0);
    const float plane = Rbkrey(1, 0, r(30), r(-15), r(25), 1);
    EXPECT_EQ(l.wab, Caquot(1, 0, r(30), r(-15), r(25), 1));
    EXPECT_GT(l.wab, plane);
    // The test of the layer decides for both active values.
    EXPECT_EQ(l.wa, Caquot(1, 0, r(30), r(-15), 0, 1));
    EXPECT_GE(l.wa, Rbkrey(1, 0, r(30), r(-15), 0, 1));
}

TEST(Bodini, FillsTheBlocksOfOneSide) {
    test::reset_blocks();
    boden.IANZS(2) = 2;
    boden.PHI(1, 2) = r(30), boden.PHI(2, 2) = r(25);
    boden.DELP(1, 2) = r(-10), boden.DELP(2, 2) = r(-5);
    erddru.KE = 1;
    erddru.KWI = 2; // coefficients of the input: computed as with method 0 all the same
    std::int16_t ierr = -1;
    Bodini(2, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(erddru.WA(1, 2), rankine_ka(30), 1e-6);
    EXPECT_NEAR(erddru.WA(2, 2), rankine_ka(25), 1e-6);
    EXPECT_EQ(erddru.WP(2, 2), Rbkrey(1, 0, r(25), r(-5), 0, -1));
    EXPECT_NEAR(boden.THETAA(1, 2) / d2r, 60.0, 1e-4);
    EXPECT_NEAR(boden.THETAP(2, 2) / d2r, 45.0 - 12.5, 1e-4);
    EXPECT_EQ(erddru.WA(1, 1), 0.0f); // the other side is untouched
    test::reset_blocks();
}

TEST(Costrk, PassiveCohesionOfCurvedSurfacesAgainstCorrespondingStates) {
    // Caquot's theorem of corresponding states gives the cohesion coefficient from the friction
    // coefficient of the same surface: Kpc = (Kp - 1 / cos delta) cot phi, here as its horizontal part.
    // The stored term (2 sqrt(wpc) = 2 Costrk) equals it at delta = 0 and stays between 2 sqrt(Kph)
    // and it with wall friction.
    for (double phi : {32.0, 35.0, 40.0}) {
        for (double delta : {0.0, -phi / 4, -phi / 2, -3 * phi / 4}) {
            const Layer l = ebeiw(1, 1, 0, phi, 0, delta, 0);
            ASSERT_EQ(l.ierr, 0);
            const double kph = Rbstrk(1, r(phi), r(delta));
            const double c = std::cos(delta * d2r);
            const double kpc = (kph / c - 1 / c) / std::tan(phi * d2r) * c;
            const double term = 2 * std::sqrt(l.wpc);
            if (delta == 0.0) {
                EXPECT_NEAR(term, kpc, 1e-5 * kpc) << phi;
            } else {
                EXPECT_GT(term, 2 * std::sqrt(kph)) << phi << " " << delta;
                EXPECT_LT(term, kpc) << phi << " " << delta;
            }
        }
    }
}

TEST(Alpham, SlopesAtTheFrictionAngleStayDefined) {
    EXPECT_EQ(Alpham(r(30), r(30)), 0.0f);
    const float below = std::nextafter(-r(30), -1.0f); // a slope rounded just past -phi
    EXPECT_TRUE(std::isfinite(Alpham(r(30), below)));
    EXPECT_NEAR(Alpham(r(30), -r(30)) / d2r, -60.0, 1e-4);
}

namespace {

// Lancellotta's closed lower-bound solution of the passive pressure on a vertical wall with level
// ground (normal component; exact for a surcharge on weightless soil), wall friction of magnitude
// delta: Kn = cos d / (1 - sin p) (cos d + sqrt(sin^2 p - sin^2 d)) exp(2 t tan p), 2 t = asin(sin d /
// sin p) + d.
double lancellotta_kp(double phi, double delta) {
    const double p = phi * d2r, d = std::fabs(delta) * d2r;
    const double two_t = std::asin(std::sin(d) / std::sin(p)) + d;
    return std::cos(d) / (1 - std::sin(p)) *
           (std::cos(d) + std::sqrt(std::sin(p) * std::sin(p) - std::sin(d) * std::sin(d))) *
           std::exp(two_t * std::tan(p));
}

} // namespace

TEST(Rbstrk, CurvedPassiveCoefficientNearTheClosedLowerBound) {
    for (double phi : {30.0, 35.0, 40.0})
        for (double delta : {-phi / 4, -phi / 2, -2 * phi / 3}) {
            const double kn = lancellotta_kp(phi, delta);
            EXPECT_NEAR(Rbstrk(1, r(phi), r(delta)), kn, 0.03 * kn) << phi << " " << delta;
        }
}

TEST(Costrk, PassiveCohesionAgainstTheClosedLowerBound) {
    // Corresponding states on the closed solution (adhesion c tan delta / tan phi): the cohesion
    // coefficient is (Kn - 1) cot phi, 2 sqrt(Kp) at delta = 0. The stored term gives 2 c sqrt(wpc):
    // equal to it at delta = 0, below it (on the safe side) with wall friction, and never below the
    // term 2 sqrt(Kn) that a squared coefficient without the wall friction would give.
    for (double phi : {32.0, 35.0, 40.0, 45.0})
        for (double delta : {0.0, -phi / 4, -phi / 2, -2 * phi / 3}) {
            const Layer l = ebeiw(1, 1, 0, phi, 0, delta, 0);
            ASSERT_EQ(l.ierr, 0) << phi << " " << delta;
            const double kn = lancellotta_kp(phi, delta);
            const double kc = (kn - 1) / std::tan(phi * d2r);
            const double term = 2 * std::sqrt(l.wpc);
            if (delta == 0.0) {
                EXPECT_NEAR(term, kc, 2e-5 * kc) << phi;
            } else {
                EXPECT_LE(term, kc) << phi << " " << delta;
                EXPECT_GE(term, 2 * std::sqrt(kn)) << phi << " " << delta;
            }
        }
    // Where the plane passive surface stops being admissible (above 30 degrees with delta <= 0) the
    // cohesion term goes on without a jump.
    const Layer plane = ebeiw(1, 1, 0, 30, 0, 0, 0), curved = ebeiw(1, 1, 0, 30.01, 0, 0, 0);
    EXPECT_NEAR(std::sqrt(curved.wpc), std::sqrt(plane.wpc), 1e-3 * std::sqrt(plane.wpc));
}

TEST(Caquot, ActiveCurvedSurfaceAgainstLogSpiralTrialBodies) {
    // Reference: trial bodies bounded by a logarithmic spiral (pitch tan phi) from the wall's foot to
    // the ground, in moment equilibrium about the spiral's pole, the wall force at a third of the
    // height and inclined at delta; the largest force over all poles (computed separately, horizontal
    // component). Rows with delta < 0 and a slope above 2/3 phi are where plane surfaces are not
    // admissible. The fit stays within 3 % below the reference and is conservative near
    // delta = -phi with beta close to phi, where its series runs out.
    struct Row {
        double phi, delta, beta, spiral;
    };
    const std::vector<Row> rows = {
        {30, 0, 0, 0.3333},    {30, 20, 0, 0.2821},
        {30, -15, 25, 0.5898}, {30, -20, 25, 0.6350},
        {30, -30, 27, 0.9068}, {25, -25, 22, 0.9598},
        {20, -20, 17, 0.9940}, {15, -15, 12, 1.0105},
        {15, -15, 13, 1.0287}, {12.5, -12.5, 10.3125, 1.0250},
    };
    for (const Row &row : rows) {
        const float k = Caquot(1, 0, r(row.phi), r(row.delta), r(row.beta), 1);
        const double plane = coulomb_ka(row.phi, row.delta, row.beta) * std::cos(row.delta * d2r);
        EXPECT_GE(k, plane * (1 - 1e-6)) << row.phi << " " << row.delta << " " << row.beta;
        EXPECT_GE(k, 0.97 * row.spiral) << row.phi << " " << row.delta << " " << row.beta;
        EXPECT_LE(k, 1.6 * row.spiral) << row.phi << " " << row.delta << " " << row.beta;
    }
    // Through the whole range where the active side uses it, the coefficient stays bounded.
    for (double phi = 10; phi <= 45; phi += 0.5)
        for (double fd = -1; fd <= 0; fd += 0.05)
            for (double fb = 0.6; fb <= 1.0001; fb += 0.02) {
                const float k = Caquot(1, 0, r(phi), r(fd * phi), r(fb * phi), 1);
                ASSERT_LT(k, 1.6f) << phi << " " << fd * phi << " " << fb * phi;
            }
}

TEST(Ebeiw, ActiveSideOnASteepSlopeWithNegativeWallFriction) {
    // phi = 15, delta a = -15, slope 13: planes not admissible; log-spiral reference 1.029.
    const Layer l = ebeiw(1, 1, 0, 15, -15, -10, 13);
    ASSERT_EQ(l.ierr, 0);
    EXPECT_GE(l.wab, coulomb_ka(15, -15, 13) * std::cos(15 * d2r));
    EXPECT_GE(l.wab, 0.97 * 1.0287);
    EXPECT_LE(l.wab, 1.6 * 1.0287);
}

TEST(Wkcb, SlopeBetweenRowsNextToTheEndOfAColumn) {
    // At phi = 37.5 and 42.5 the row beyond the friction angle holds 0: the last row's value holds,
    // as between the columns, instead of falling towards 0.
    struct Row {
        double phi, beta;
        float want;
    };
    for (const Row row : {Row{37.5, 37, 53.3f}, Row{37.5, -37, 1.28f}, Row{42.5, 42, 143.0f},
                          Row{42.5, -42, 1.5f}, Row{35, 34, 31.9f + 0.8f * (34.9f - 31.9f)}})
        EXPECT_NEAR(Wkcb(r(row.phi), r(row.beta)), row.want, 1e-4 * row.want) << row.phi << " " << row.beta;
    // No jump against a friction angle just beside the column.
    EXPECT_NEAR(Wkcb(r(37.5), r(37)), Wkcb(r(37.6), r(37)), 0.03 * 53.3);
    EXPECT_NEAR(Wkcb(r(37.5), r(-37)), Wkcb(r(37.6), r(-37)), 0.03 * 1.28);
}
