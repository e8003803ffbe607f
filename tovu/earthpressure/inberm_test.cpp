// The layers in front of the wall lie where they were typed, from the wall head down, whatever the
// ground behind the wall does: each routine that walks the front layer table gives the same hand
// value with level ground behind the wall and with ground rising 2 m behind it.
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/statetest.h"
#include "tovu/earthpressure/water.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace tovu;
using namespace tovu::test;

namespace {

double kp(double phi) {
    return std::pow(std::tan((45 + phi / 2) * deg), 2);
}

// Excavation 6 m; the ground behind the wall level, or rising 2 m at 20 degrees from the wall.
void pit(bool back_slope) {
    reset_blocks();
    erddru.KE = 1;
    aushub.ZAUS(1) = 0;
    aushub.ZAUS(2) = 6;
    if (back_slope)
        Inberm(1, 'J', 0, 2 / std::tan(20 * deg), 2);
    else
        Inberm(1, 'N', 0, 0, 0);
    layers(1, {{.dz = 99 - berme.ZSPEG, .phi = 30, .gamma = 18, .gamma_w = 10}});
}

// The resistance at depth z of sand 8 m deep over gravel of 37.5 degrees in front of the wall.
double resistance_at(double z) {
    layers(2, {{.dz = 8, .phi = 30, .gamma = 18}, {.dz = 91, .phi = 37.5, .gamma = 18}});
    std::int16_t ierr = 0;
    Ewikl(2, ierr);
    return ierr != 0 ? NAN : at(col(erddru.ZWI, 2), col(erddru.EWI, 2), erddru.NWI(2), z);
}

// The water pressure at depth z in front of the wall, the water at 6 m over a barrier from 8 to 10 m.
double front_water_at(double z) {
    wasser.ZW(2) = 6;
    layers(2, {{.dz = 8}, {.dz = 2, .barrier = 1}, {.dz = 89}});
    std::int16_t ierr = 0;
    Wdruck(ierr);
    return ierr != 0 ? NAN : at(col(wasser.ZWA, 2), col(wasser.DWA, 2), wasser.NWA(2), z);
}

// Seepage from the water at the ground behind the wall to the excavation level at 6 m round the
// wall foot at 10 m, permeability K1 behind the wall and in front down to 8 m, K2 below; the
// status of the gradients.
std::int16_t seepage(double k1, double k2) {
    aushub.ZF = 10, wasser.ZW(1) = 0, wasser.ZW(2) = 6;
    boden.DUR(1, 1) = static_cast<float>(k1);
    layers(2, {{.dz = 8, .dur = float(k1)}, {.dz = 91, .dur = float(k2)}});
    std::int16_t ierr = 0;
    Stroer();
    Stroem(ierr);
    return ierr;
}

} // namespace

TEST(LayerTableTop, BehindTheWallAtTheRaisedGroundInFrontAtTheWallHead) {
    pit(true);
    EXPECT_FLOAT_EQ(layer_table_top(1), -2);
    EXPECT_FLOAT_EQ(layer_table_top(2), 0);
    pit(false);
    EXPECT_FLOAT_EQ(layer_table_top(1), 0);
}

TEST(LayerTableTop, FrontLayersStayWhereTypedUnderABackSlope) {
    struct Case {
        const char *name;
        std::function<double()> computed;
        double hand;
    };
    // Two permeabilities in series along the seepage path: 10 m down behind the wall in k1, up in
    // front 2 m in k2 (8 to 10 m) and 2 m in k1 (6 to 8 m); head 6 m; i = dh / (k sum(L / k)).
    const double k1 = 1e-4, k2 = 1e-5, path = 12 / k1 + 2 / k2, i1 = 6 / (k1 * path), i2 = 6 / (k2 * path);
    const Case cases[] = {
        {"resistance of the sand just above its bottom at 8 m", [] { return resistance_at(7.99); },
         kp(30) * 18 * 1.99},
        {"resistance of the gravel below 8 m", [] { return resistance_at(8.01); }, kp(37.5) * 18 * 2.01},
        {"front water above a barrier layer from 8 to 10 m", [] { return front_water_at(7.5); }, 1.5 * 10},
        {"front water in the barrier layer", [] { return front_water_at(9); }, 0},
        {"seepage gradient in front of the wall, upper layer",
         [=] { return seepage(k1, k2) != 0 ? NAN : wasser.HYDG(1, 2); }, i1},
        {"heave of the soil column from 6 m down to the wall foot",
         [=] {
             float eta = 0;
             std::int16_t ierr = seepage(k1, k2);
             if (ierr == 0)
                 Nachhy(eta, ierr);
             return ierr != 0 ? NAN : eta;
         },
         // buoyant weight 10 over 4 m against the seepage force of 2 m at i1 and 2 m at i2
         10.0 * 4 / (10 * (2 * i1 + 2 * i2))},
        {"passive wall friction in the front layers, 10 and 20 degrees",
         [] {
             layers(2, {{.dz = 8, .delp = -10}, {.dz = 91, .delp = -20}});
             plat::Arr<float, 200> z{}, w{}, zv{}, wv{};
             z(1) = 6, z(2) = 8, z(3) = 10;
             w(1) = w(2) = w(3) = 10;
             std::int16_t n = 3;
             Verkom(layer_table_top(2), RVec(z), RVec(w), n, RVec(zv), RVec(wv), 2);
             return double(wv(3));
         },
         20 * std::tan(-10 * deg) + 20 * std::tan(-20 * deg)},
        {"berm in front limited to the friction angle of the layer in its foot",
         [] {
             // 1.5 m high from 1 to 3 m in front of the wall, over sand to 5 m and gravel below
             layers(2, {{.dz = 5, .phi = 30}, {.dz = 94, .phi = 40}});
             Inberm(2, 'J', 1, 3, 1.5f);
             Zulbet(2);
             return double(berme.BETA(2));
         },
         -30 * deg},
    };
    for (const Case &c : cases)
        for (bool slope : {false, true}) {
            pit(slope);
            EXPECT_NEAR(c.computed(), c.hand, 1e-4 * std::max(1.0, std::fabs(c.hand)))
                << c.name << (slope ? ", ground rising behind the wall" : ", level ground");
        }
}
