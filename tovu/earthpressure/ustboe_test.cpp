// Checks of the slope and berm geometry: the slope angle limited to the friction angle, and the soil
// wedge above the limited plane as a strip load whose force is the wedge's weight by hand.
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/statetest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tovu;
using namespace tovu::test;

TEST(Ustboe, LimitedSlopeAndItsWedge) {
    struct Case {
        const char *name;
        float phi, zw;
        double weight; // by hand: gamma times the triangle between the slope and the limited plane
    };
    const double dh = 2, b45 = 45 * deg, b30 = 30 * deg;
    const double area = 0.5 * dh * (dh / std::tan(b30) - dh / std::tan(b45));
    // Water 1 m above the slope's foot: the lower metre submerged (10), the upper dry (20).
    const double lower = 0.5 * 1 * ((1 / std::tan(b30) - 1 / std::tan(b45)) * 1);
    const Case cases[] = {
        {"dry, phi 30", 30, 99, 20 * area},
        {"water inside the slope", 30, -1, 10 * lower + 20 * (area - lower)},
        {"phi 50: not limited", 50, 99, 0},
    };
    for (const Case &c : cases) {
        reset_blocks();
        aushub.ZAUS(1) = 0;
        wasser.ZW(1) = c.zw;
        Inberm(1, 'J', 1, 3, 2); // 1:1 from 1 m to 3 m behind the wall, 2 m high
        EXPECT_FLOAT_EQ(berme.ZSPEG, -2) << c.name;
        layers(1, {{.dz = 101, .phi = c.phi, .gamma = 20, .gamma_w = 10}});
        Zulbet(1);
        EXPECT_NEAR(berme.BETAA(1), b45, 1e-6) << c.name;
        EXPECT_NEAR(berme.BETA(1), std::min(b45, c.phi * deg), 1e-6) << c.name;
        std::int16_t ierr = 0;
        Ustboe(1, ierr);
        ASSERT_EQ(ierr, 0) << c.name;
        if (c.weight == 0) {
            EXPECT_EQ(lasten.IANZL, 0) << c.name;
            continue;
        }
        ASSERT_EQ(lasten.IANZL, 1) << c.name;
        const double width = dh / std::tan(b30);
        EXPECT_EQ(lasten.LART(1), 2);
        EXPECT_NEAR(lasten.XELA(1) - lasten.XALA(1), width, 1e-4) << c.name;
        EXPECT_NEAR(lasten.QLA(1) * width, c.weight, 1e-3) << c.name;
        EXPECT_FLOAT_EQ(lasten.ZKLA(1), 0);
    }
}

TEST(Ustboe, BermInFrontOfTheWallAndClearedSlope) {
    reset_blocks();
    aushub.ZAUS(1) = 0;
    aushub.ZAUS(2) = 6;
    Inberm(2, 'J', 0, 3, 1.5f);
    EXPECT_LT(berme.BETA(2), 0);
    EXPECT_FLOAT_EQ(berme.ZBMIN(2), 4.5f);
    EXPECT_FLOAT_EQ(berme.ZBMAX(2), 6);
    // A limited berm hangs its wedge on the far end.
    layers(2, {{.dz = 99, .phi = 20}});
    Zulbet(2);
    std::int16_t ierr = 0;
    Ustboe(2, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(lasten.IANZL, 1);
    EXPECT_FLOAT_EQ(lasten.XELA(1), 3);
    EXPECT_EQ(lasten.IANZLS(2), 1);
    // Here the limited plane from the berm's far end reaches the wall inside the berm: above that the
    // wall bounds the wedge, which is the berm's triangle less the part under the limited plane.
    const double h = 1.5, x2 = 3, b = 20 * deg;
    const double wedge = 0.5 * x2 * h - 0.5 * x2 * (x2 * std::tan(b));
    ASSERT_LT(x2 * std::tan(b), h);
    EXPECT_NEAR(lasten.QLA(1) * (lasten.XELA(1) - lasten.XALA(1)), 20 * wedge, 1e-3);
    EXPECT_FLOAT_EQ(lasten.XALA(1), 0);
    // Any answer but "J" clears the side.
    Inberm(1, 'N', 1, 3, 2);
    EXPECT_FLOAT_EQ(berme.BETA(1), 0);
    EXPECT_FLOAT_EQ(berme.ZSPEG, 0);
}
