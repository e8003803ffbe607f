// Checks of the sub-step statics on a hand-worked anchored wall in dry sand (Rankine coefficients,
// no wall friction): the free-earth-support toe depth and anchor force by the net-pressure method,
// a given toe level, the limit of 50 trials, and which statuses leave results.
#include "incl/bettun.h"
#include "incl/elemcm.h"
#include "incl/glloes.h"
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/statetest.h"
#include "tovu/statics/statics.h"
#include "tovu/statics/walltest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tovu;
using namespace tovu::test;

namespace {

constexpr double H = 6.0, anchor = 1.5, gam = 20.0, Ka = 1.0 / 3.0, Kp = 3.0;

void anchored_pit() {
    test::anchored_pit(static_cast<float>(H), static_cast<float>(anchor));
}

// Net pressure above its zero point and the free-earth-support solution: the bearing force at the
// resultant of the net resistance below the zero point balances the moment about the anchor and
// equals that resistance.
struct FreeEarth {
    double zln = H * Kp / (Kp - Ka), toe = 0, anchor_force = 0;
    FreeEarth() {
        const double load = Ka * gam * H * H / 2 + (Ka * gam * H) * (zln - H) / 2;
        const double moment = Ka * gam * H * H / 2 * (2 * H / 3 - anchor) +
                              (Ka * gam * H) * (zln - H) / 2 * (H + (zln - H) / 3 - anchor);
        auto residual = [&](double zf) {
            const double t = zf - zln, eph = 0.5 * gam * (Kp - Ka) * t * t;
            return moment / (zln + 2 * t / 3 - anchor) - eph;
        };
        double lo = zln + 0.01, hi = zln + 10.0;
        for (int i = 0; i < 100; ++i)
            (residual(0.5 * (lo + hi)) > 0 ? lo : hi) = 0.5 * (lo + hi);
        toe = 0.5 * (lo + hi);
        const double t = toe - zln;
        anchor_force = load - 0.5 * gam * (Kp - Ka) * t * t;
    }
};

} // namespace

TEST(Schnre, FreeEarthSupportOfAnAnchoredWall) {
    anchored_pit();
    std::int16_t status = -1;
    Schnre(status, 0);
    ASSERT_EQ(status, 0);
    const FreeEarth ref;
    EXPECT_NEAR(aushub.ZLN, ref.zln, 1e-3);
    EXPECT_NEAR(aushub.ZF, ref.toe, 0.01);
    EXPECT_NEAR(std::fabs(rech.PAN(1)), ref.anchor_force, 0.005 * ref.anchor_force);
    EXPECT_NEAR(std::fabs(rech.DAFI), 0.0, 0.1);
    EXPECT_GT(rech.NERG, 20);
    EXPECT_NEAR(rech.ZERG(rech.NERG), aushub.ZF, 1e-4);
    EXPECT_TRUE(results_exist(status));
}

TEST(Schnre, GivenToeAndFailures) {
    {   // A given toe is computed once at that level.
        anchored_pit();
        aushub.KF = 2;
        aushub.ZF = 9.0f;
        std::int16_t status = -1;
        Schnre(status, 0);
        EXPECT_TRUE(results_exist(status)) << status;
        EXPECT_NEAR(aushub.ZF, 9.0f, 1e-4);
    }
    {   // A clamp under a load line that ends at the zero point never balances its foot moment: the
        // 51st trial ends the sub-step with status 50, which is no result.
        anchored_pit();
        aushub.KF = 3;
        aushub.ESPG = 1.0f;
        std::int16_t status = -1;
        Schnre(status, 0);
        EXPECT_EQ(status, 50);
        EXPECT_FALSE(results_exist(status));
    }
    for (int code : {1, 3, 5, 6, 9, 10, 11, 50, 60, int{CODE_NODE_LIMIT}, int{CODE_DEFLECTION}, 7502})
        EXPECT_FALSE(results_exist(static_cast<std::int16_t>(code))) << code;
}

TEST(Schnre, ToeLimitReplacesADeeperToe) {
    anchored_pit();
    statics_run.ZFLIM = 7.5f; // above the free-earth-support toe
    std::int16_t status = -1;
    Schnre(status, 0);
    EXPECT_NEAR(aushub.ZF, 7.5f, 1e-4f);
    EXPECT_EQ(aushub.KF, 1);
    EXPECT_EQ(statics_run.ZFLIM, 0.0f);
    // Too short for equilibrium: the bearing force needed exceeds the resistance that is there.
    EXPECT_EQ(status, 7);
    EXPECT_GT(rech.AVORH, rech.AZUL);
    EXPECT_TRUE(results_exist(status));
}
