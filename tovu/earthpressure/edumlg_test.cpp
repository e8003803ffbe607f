// Checks of the redistribution: every figure carries the force of the earth pressure it replaces,
// whose zero point and resultant are computed by hand for dry sand in front of and behind the wall;
// figures that cannot be built end with their own code.
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/statetest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tovu;
using namespace tovu::test;

namespace {

// Dry sand phi 30 (Ka 1/3, Kp 3), gamma 20, excavation 10 m, wall foot 14 m, struts at 2 and 6 m.
void pit(std::int16_t kc, std::int16_t kuml) {
    reset_blocks();
    erddru.KE = 1;
    erddru.KUML = kuml;
    aushub.KC = kc;
    aushub.ZAUS(2) = 10;
    aushub.ZF = 14;
    grube.KW = 1;
    grube.ZAL(1) = 2;
    grube.ZAL(2) = 6;
    aushub.IANZA = 2;
    aushub.INDAH(1) = 1;
    aushub.INDAH(2) = 2;
    layers(1, {{.dz = 99, .phi = 30, .gamma = 20}});
    layers(2, {{.dz = 99, .phi = 30, .gamma = 20}});
    std::int16_t ierr = 0;
    Bodini(1, ierr); // the input echo's part: the coefficients of the earth side
}

} // namespace

TEST(Edumlg, EveryFigureKeepsTheReplacedResultant) {
    // Net pressure Ka g z - Kp g (z - 10) vanishes at zln = 10 Kp / (Kp - Ka). With the range ending
    // at the zero point (KUML 1) the figure replaces the earth pressure above it and takes the
    // resistance above zln with it; a figure down to the wall foot (KUML 2) replaces the earth
    // pressure down to the foot at 14 m.
    const double ka = 1.0 / 3, kp = 3.0, g = 20;
    const double zln = 10 * kp / (kp - ka);
    const double earth = 0.5 * ka * g * 14 * 14;
    const double net = 0.5 * ka * g * zln * zln - 0.5 * kp * g * (zln - 10) * (zln - 10);
    struct Case {
        const char *name;
        std::int16_t kc, kuml;
        float zum2, zum3, fum1, fum2, fum3, fum4;
        double low;   // lower end of the figure
        double force; // the force it carries
        std::int16_t supports = 2;
    };
    const Case cases[] = {
        {"3 supports polyline", 3, 2, 0, 0, 0, 0, 0, 0, 14, earth},
        {"4 trapezoid", 4, 2, 2, 8, 0.5f, 0, 0, 0, 14, earth},
        {"5 rectangle", 5, 2, 0, 0, 0, 0, 0, 0, 14, earth},
        {"6 steps", 6, 2, 3, 7, 0.6f, 0, 0, 0, 14, earth},
        {"7 free polyline", 7, 2, 2, 8, 0.2f, 1, 1, 0.5f, 14, earth},
        {"5 down to the zero point", 5, 1, 0, 0, 0, 0, 0, 0, zln, net},
        {"3 down to the zero point", 3, 1, 0, 0, 0, 0, 0, 0, zln, net},
        {"3 with one support, stale factors", 3, 2, 0, 5, 0, 0, 0.7f, 0.4f, 14, earth, 1},
    };
    for (const Case &c : cases) {
        pit(c.kc, c.kuml);
        aushub.ZUM(2) = c.zum2;
        aushub.ZUM(3) = c.zum3;
        aushub.IANZA = c.supports;
        aushub.FUM(1) = c.fum1, aushub.FUM(2) = c.fum2, aushub.FUM(3) = c.fum3, aushub.FUM(4) = c.fum4;
        std::int16_t ierr = 0, ires = 0;
        Lasber(ierr);
        ASSERT_EQ(ierr, 0) << c.name;
        Edumlg(0, ires, ierr);
        ASSERT_EQ(ierr, 0) << c.name;
        EXPECT_NEAR(aushub.ZLN, zln, 1e-3) << c.name;
        double r = 0, zr = 0;
        resultant(RVec(erddru.ZDNULG), RVec(erddru.EDNULG), erddru.NNULG, r, zr);
        EXPECT_NEAR(r, c.force, 1e-3 * c.force) << c.name << ": replaced pressure";
        resultant(RVec(erddru.ZDULG), RVec(erddru.EDULG), erddru.NULG, r, zr);
        EXPECT_NEAR(r, c.force, 1e-3 * c.force) << c.name << ": figure";
        EXPECT_NEAR(erddru.ZDULG(erddru.NULG - 1), c.low, 1e-3) << c.name; // last point before 99
    }
}

TEST(Edumlg, FiguresThatCannotBeBuilt) {
    struct Case {
        const char *name;
        std::int16_t kc;
        std::int16_t supports;
        float zum1;
        std::int16_t code;
    };
    const Case cases[] = {
        {"support figure without supports", 3, 0, 0, 1752},
        {"rectangle of no height", 5, 2, 14, 1753},
    };
    for (const Case &c : cases) {
        pit(c.kc, 2);
        aushub.IANZA = c.supports;
        aushub.ZUM(1) = c.zum1;
        std::int16_t ierr = 0, ires = 0;
        Lasber(ierr);
        ASSERT_EQ(ierr, 0) << c.name;
        Edumlg(0, ires, ierr);
        EXPECT_EQ(ierr, c.code) << c.name;
    }
}

TEST(Edumlg, WithSubgradeInFrontTheListingShowsTheWallsLoad) {
    // The listing's diagram is the pressure before the resistance is worked in, unless the wall has
    // subgrade in front: then it is the load of the wall itself.
    for (std::int16_t points : {0, 2}) {
        pit(5, 2);
        bettun.NBETTI(2) = points;
        std::int16_t ierr = 0, ires = 0;
        Lasber(ierr);
        ASSERT_EQ(ierr, 0);
        Edumlg(0, ires, ierr);
        ASSERT_EQ(ierr, 0);
        bool same = erddru.NDRUSV == erddru.NDU;
        for (int i = 1; same && i <= erddru.NDU; ++i)
            same = erddru.ZDRUSV(i) == erddru.ZDU(i) && erddru.EDRUSV(i) == erddru.EDU(i);
        EXPECT_EQ(same, points > 0) << points;
    }
}
