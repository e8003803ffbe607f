// The deep slip-surface check against the hand case of one homogeneous slice: dry sand, level
// ground, no wall friction, a horizontal anchor. For the single slice the force polygon gives
//   A_possible = G tan(φ - ϑ) + Eh0 - Eh1
// with ϑ the slope of the slip line from the foot point to the anchor end, G the weight of the body
// and Eh0, Eh1 the active earth forces on the wall and on the vertical plane through the anchor end.
#include "tovu/checks/nachtg.h"

#include "incl/nachwe.h"
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/statetest.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

constexpr double kGamma = 18, kZq0 = 8, kZal = 2;

// The possible force of the hand case for an anchor of length l (Ka = 1/3 for φ = 30°, δ = 0).
double possible_force(double l) {
    const double phi = 30 * deg, slope = std::atan((kZq0 - kZal) / l);
    const double g = kGamma * (l * kZq0 - 0.5 * l * (kZq0 - kZal));
    const double eh0 = 0.5 / 3 * kGamma * kZq0 * kZq0, eh1 = 0.5 / 3 * kGamma * kZal * kZal;
    return g * std::tan(phi - slope) + eh0 - eh1;
}

void sand_with_anchor(float start_length, float force) {
    SCOPED_TRACE("set-up");
    reset_blocks();
    nachwe = Nachwe{};
    erddru.KE = 1;
    aushub.ZAUS(1) = 0;
    aushub.ZAUS(2) = 6;
    aushub.ZF = 10;
    grube.KW = 1;
    Inberm(1, 'N', 0, 0, 0);
    layers(1, {{.dz = 99, .phi = 30, .gamma = static_cast<float>(kGamma)}});
    layers(2, {{.dz = 99, .phi = 30, .gamma = static_cast<float>(kGamma)}});
    std::int16_t ierr = 0;
    Bodini(1, ierr);
    Bodini(2, ierr);
    // The wall's pressure state of the stage, as the statics leave it before the check.
    rech.JSED = rech.JSWA = rech.JSEW = rech.JSAU = 0;
    Lasber(ierr);
    ASSERT_EQ(ierr, 0);
    rech.ZQ0 = static_cast<float>(kZq0);
    grube.IAL = 1;
    grube.ZAL(1) = static_cast<float>(kZal);
    grube.FAL(1) = 1;
    aushub.IANZA = 1;
    aushub.INDAH(1) = 1;
    rech.PAN(1) = force;
    nachwe.etatg = 1.5f;
    nachwe.algv(1) = start_length;
}

TEST(Nachtg, HandCaseFindsTheLengthOfTheRequiredSafety) {
    // The force is chosen so that 15 m give the safety 1.5 (by a hair more).
    const float force = static_cast<float>(possible_force(15) / 1.5) - 0.05f;
    struct Row {
        const char *what;
        float start;
        double length;
    };
    const Row rows[] = {
        {.what = "lengthened from 10 m in steps of 1 m", .start = 10, .length = 15},
        {.what = "from below the minimum length", .start = 1, .length = 15},
        {.what = "a longer start length is kept", .start = 18, .length = 18},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        sand_with_anchor(r.start, force);
        const Erddru before = erddru;
        const Lasten loads = lasten;
        std::int16_t ierr = -1;
        Nachtg(ierr);
        ASSERT_EQ(ierr, 0);
        EXPECT_EQ(nachwe.ifank(1), 0);
        EXPECT_NEAR(nachwe.alg(1), r.length, 1e-4);
        EXPECT_NEAR(nachwe.amgl(1), possible_force(r.length), 2e-3 * possible_force(r.length));
        EXPECT_NEAR(nachwe.avor(1), force, 1e-3);
        EXPECT_NEAR(nachwe.sitg(1), possible_force(r.length) / force, 2e-3);
        EXPECT_GE(nachwe.sitg(1), 1.5f);
        EXPECT_EQ(nachwe.nanktg(1), 1);
        EXPECT_EQ(nachwe.ikenna(1, 1), 1);
        // The wall's pressure state is the one before the check.
        EXPECT_EQ(erddru.KE, before.KE);
        EXPECT_EQ(erddru.NDU, before.NDU);
        EXPECT_EQ(erddru.PROZ, before.PROZ);
        EXPECT_EQ(lasten.IANZL, loads.IANZL);
    }
}

TEST(Nachtg, AnchorsThatAreNotChecked) {
    struct Row {
        const char *what;
        float zal, force;
        std::int16_t ierr, ifank;
        float sitg;
    };
    const Row rows[] = {
        {.what = "no support force", .zal = 2, .force = 0, .ierr = 0, .ifank = 4, .sitg = 99.99f},
        // the upper anchor of the two-anchor wall, in compression: no check is made with it
        {.what = "anchor in compression", .zal = 2, .force = -11.84f, .ierr = 0, .ifank = 4, .sitg = 99.99f},
        {.what = "anchor at the foot point", .zal = 8, .force = 100, .ierr = 4201, .ifank = 0, .sitg = 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        sand_with_anchor(10, r.force);
        grube.ZAL(1) = r.zal;
        std::int16_t ierr = -1;
        Nachtg(ierr);
        EXPECT_EQ(ierr, r.ierr);
        EXPECT_EQ(nachwe.ifank(1), r.ifank);
        EXPECT_FLOAT_EQ(nachwe.sitg(1), r.sitg);
    }
}

// The check computes with the active pressure and puts the stage's own pressure kind back.
TEST(Nachtg, IncreasedActivePressureOfTheStageIsKept) {
    sand_with_anchor(10, 100);
    erddru.KE = 2;
    erddru.PROZ = 0.5f;
    std::int16_t ierr = -1;
    Nachtg(ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(erddru.KE, 2);
    EXPECT_EQ(erddru.PROZ, 0.5f);
    EXPECT_GT(nachwe.pfak, 0.0f);
    EXPECT_LE(nachwe.pfak, 1.0f + 1e-6f);
}

TEST(Almin, MinimumLengthReachesTheActiveSlipPlaneFromTheFoot) {
    sand_with_anchor(1, 100);
    const float theta = static_cast<float>((45 + 15) * deg);
    float length = 1;
    std::int16_t st = -1;
    Almin(2, 8, 0, theta, 0, length, st);
    EXPECT_EQ(st, 0);
    EXPECT_NEAR(length, 6 / std::tan(60 * deg), 1e-4); // 3.46 m
    // Inclined 20°: the anchor line meets the plane rising at θ at x0 = h / (tan θ + tan α).
    const float alpha = static_cast<float>(20 * deg);
    length = 1;
    Almin(2, 8, alpha, theta, 0.5f, length, st);
    const double x0 = 5.5 / (std::tan(60 * deg) + std::tan(20 * deg));
    EXPECT_NEAR(length, x0 / std::cos(20 * deg), 1e-4);
}

} // namespace
} // namespace tovu::test
