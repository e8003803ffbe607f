// Checks of water pressure, seepage and hydraulic heave against hand calculations: hydrostatic lines
// with a barrier layer, Darcy gradients of a homogeneous and a layered seepage path, the heave
// safety gamma' / (gamma_w i), a flooded pit and a side without water.
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/statetest.h"
#include "tovu/earthpressure/water.h"

#include <gtest/gtest.h>

using namespace tovu;
using namespace tovu::test;

namespace {

// Pit 6 m deep, wall foot at 10 m, water at the ground behind the wall and at the excavation level.
void seepage_pit(float k_top, float k_bottom) {
    reset_blocks();
    aushub.ZAUS(1) = 0;
    aushub.ZAUS(2) = 6;
    aushub.ZF = 10;
    wasser.ZW(1) = 0;
    wasser.ZW(2) = 6;
    for (int s = 1; s <= 2; ++s)
        layers(s, {{.dz = 5, .dur = k_top}, {.dz = 94, .dur = k_bottom}});
}

} // namespace

TEST(Water, HydrostaticLineStopsInABarrierAndRestartsBelowIt) {
    reset_blocks();
    grube.ZOWA = 0.5f;
    wasser.ZW(1) = 1;
    layers(1, {{.dz = 3}, {.dz = 2, .barrier = 1}, {.dz = 94}});
    layers(2, {{.dz = 99}});
    std::int16_t ierr = 0;
    Wdruck(ierr);
    ASSERT_EQ(ierr, 0);
    const float expected[][2] = {{-0.5f, 0}, {1, 0}, {3, 2 * 10}, {3, 0}, {5, 0}, {99, (99 - 5) * 10}};
    ASSERT_EQ(wasser.NWA(1), 6);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FLOAT_EQ(wasser.ZWA(i, 1), expected[i - 1][0]) << i;
        EXPECT_FLOAT_EQ(wasser.DWA(i, 1), expected[i - 1][1]) << i;
    }
    EXPECT_EQ(wasser.NWA(2), 0); // no water on side 2
}

TEST(Water, SeepageGradientsFollowDarcyInSeries) {
    struct Case {
        const char *name;
        float k_top, k_bottom;
        double i_top, i_bottom; // by hand: i_j = dh / (k_j sum(L / k))
    };
    const double dh = 6, l1 = 5 + 0, l2_side1 = 10 - 5, l2_side2 = 10 - 6;
    const Case cases[] = {
        {"homogeneous", 1e-4f, 1e-4f, dh / (10 + 4), dh / (10 + 4)},
        {"two layers", 1e-4f, 1e-5f, dh / (1e-4 * (l1 / 1e-4 + (l2_side1 + l2_side2) / 1e-5)),
         dh / (1e-5 * (l1 / 1e-4 + (l2_side1 + l2_side2) / 1e-5))},
    };
    for (const Case &c : cases) {
        seepage_pit(c.k_top, c.k_bottom);
        Stroer();
        ASSERT_EQ(wasser.ISTR, 1) << c.name;
        std::int16_t ierr = 0;
        Stroem(ierr);
        ASSERT_EQ(ierr, 0) << c.name;
        EXPECT_NEAR(wasser.HYDG(1, 1), c.i_top, 1e-5) << c.name;
        EXPECT_NEAR(wasser.HYDG(2, 1), c.i_bottom, 1e-5) << c.name;
        EXPECT_NEAR(wasser.HYDG(2, 2), c.i_bottom, 1e-5) << c.name;
        // The head is used up along the path: sum of gradient times length equals dh.
        EXPECT_NEAR(c.i_top * l1 + c.i_bottom * (l2_side1 + l2_side2), dh, 1e-4) << c.name;
        // Heave in front of the wall: gamma' / (gamma_w i) of the layer under the pit.
        float eta = 0;
        Nachhy(eta, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(eta, 10.0 / (10.0 * c.i_bottom), 1e-3) << c.name;
    }
    EXPECT_NEAR(dh / 14, 0.4286, 1e-4);
}

TEST(Water, SeepageCorrectionLowersSide1AndRaisesSide2) {
    seepage_pit(1e-4f, 1e-4f);
    Stroer();
    std::int16_t ierr = 0;
    Stroem(ierr);
    ASSERT_EQ(ierr, 0);
    const double i = 6.0 / 14;
    RVec z1 = col(wasser.ZWS, 1), e1 = col(wasser.DWS, 1), z2 = col(wasser.ZWS, 2), e2 = col(wasser.DWS, 2);
    EXPECT_NEAR(at(z1, e1, wasser.NWS(1), 10), -i * 10 * 10, 1e-3);
    EXPECT_NEAR(at(z2, e2, wasser.NWS(2), 10), i * 10 * 4, 1e-3);
    // Both end at the wall foot, where the two corrected pressures agree.
    EXPECT_FLOAT_EQ(z1(wasser.NWS(1)), 10);
    EXPECT_NEAR(10 * 10 - i * 100, 4 * 10 + i * 40, 1e-9);
    // A wall foot below the layer table leaves the path undefined: a code, no gradients.
    aushub.ZF = 120;
    Stroem(ierr);
    EXPECT_EQ(ierr, 2204);
}

TEST(Water, AFloodedPitSeepsTheOtherWay) {
    seepage_pit(1e-4f, 1e-4f);
    wasser.ZW(1) = 6;
    wasser.ZW(2) = 0; // standing water in the pit, above its floor at 6 m
    Stroer();
    ASSERT_EQ(wasser.ISTR, -1);
    std::int16_t ierr = 0;
    Stroem(ierr);
    ASSERT_EQ(ierr, 0);
    const double i = 6.0 / ((10 - 6) + (10 - 6)); // free water in the pit carries no head loss
    EXPECT_NEAR(wasser.HYDG(2, 1), i, 1e-5);
    float eta = 0;
    Nachhy(eta, ierr); // now the earth side heaves: dry 0..6, submerged 6..10
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(eta, (6 * 20 + 4 * 10) / (10 * 4 * i), 1e-3);
}

TEST(Water, SeepageSwitchCases) {
    struct Case {
        const char *name;
        float zw2;
        std::int16_t barrier_layer; // 0 none, else the layer of side 1 marked as barrier
        float dur_top;
        std::int16_t istr;
    };
    const Case cases[] = {
        {"levels differ", 6, 0, 1e-4f, 1},
        {"equal levels", 0.0005f, 0, 1e-4f, 0},
        {"no permeability", 6, 0, -3.3e38f, 0},
        {"foot in a barrier after a permeable layer", 6, 2, 1e-4f, 0},
    };
    for (const Case &c : cases) {
        seepage_pit(c.dur_top, c.dur_top);
        wasser.ZW(2) = c.zw2;
        if (c.barrier_layer)
            boden.KAW(c.barrier_layer, 1) = 1;
        Stroer();
        EXPECT_EQ(wasser.ISTR, c.istr) << c.name;
    }
}

TEST(Water, NetWaterPressureWithADrySideAndAWaterLoad) {
    reset_blocks();
    aushub.ZF = 10;
    wasser.ZW(1) = 2;
    layers(1, {{.dz = 99}});
    layers(2, {{.dz = 99}});
    lasten.IANZLW = 1;
    lasten.LWART(1) = 0;
    lasten.LWTYP(1) = 3;
    lasten.ZALW(1) = 1;
    lasten.ZELW(1) = 4;
    lasten.HALW(1) = lasten.HELW(1) = 5;
    std::int16_t ierr = 0;
    Wdruck(ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(wasser.NWA(2), 0);
    plat::Arr<float, 200> z{}, e{};
    std::int16_t n = 0;
    Gewasd(RVec(z), RVec(e), n, 10, ierr);
    ASSERT_EQ(ierr, 0);
    for (double d : {0.5, 1.5, 3.0, 6.0, 10.0}) {
        const double water = d > 2 ? (d - 2) * 10 : 0, load = d > 1 && d < 4 ? 5 : 0;
        EXPECT_NEAR(at(RVec(z), RVec(e), n, d), water + load, 1e-3) << d;
    }
    // With water on both sides the difference is constant below the lower level.
    wasser.ZW(2) = 6;
    lasten.IANZLW = 0;
    Wdruck(ierr);
    n = 0;
    Gewasd(RVec(z), RVec(e), n, 10, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(at(RVec(z), RVec(e), n, 9), (9 - 2) * 10 - (9 - 6) * 10, 1e-3);
}

TEST(Water, HeaveWithoutSeepageAndAfterAFailure) {
    reset_blocks();
    float eta = 0;
    std::int16_t ierr = 0;
    Nachhy(eta, ierr);
    EXPECT_FLOAT_EQ(eta, 999.9f);
    EXPECT_EQ(ierr, 0);
    // A layer thinner than the tolerance under the pit: no safety is reported, not a running minimum.
    seepage_pit(1e-4f, 1e-4f);
    layers(2, {{.dz = 6}, {.dz = 0.0005f}, {.dz = 93}});
    wasser.ISTR = 1;
    Nachhy(eta, ierr);
    EXPECT_EQ(ierr, 4501);
    EXPECT_LT(eta, -3.2e38f);
}
