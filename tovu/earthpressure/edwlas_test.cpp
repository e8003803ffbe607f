// Checks of the surcharge pressures against closed forms: an area load behind the wall (K q, and the
// ramp between the friction-angle and the slip-plane line), strip and line loads by the wedge rule
// (resultant P tan(theta - phi) for every distribution), the elastic rule against a numerically
// integrated line-load kernel, and the loads the engine generates itself.
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/statetest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tovu;
using namespace tovu::test;

namespace {

const double ka30 = 1.0 / 3, theta30 = 60 * deg, phi30 = 30 * deg; // Rankine slip plane 45 + phi / 2

// One layer of sand (phi 30, delta 0) on side 1 with the given loads.
void sand_with_load(std::int16_t lart, std::int16_t kbla, float q, float xa, float xe) {
    reset_blocks();
    erddru.KE = 1;
    layers(1, {{.dz = 99, .phi = 30}});
    layers(2, {{.dz = 99, .phi = 30}});
    std::int16_t ierr = 0;
    Bodini(1, ierr);
    ASSERT_EQ(ierr, 0);
    lasten.IANZL = lasten.IANZLE = 1;
    lasten.LART(1) = lart;
    lasten.KBLA(1) = kbla;
    lasten.QLA(1) = q;
    lasten.XALA(1) = xa;
    lasten.XELA(1) = xe;
    lasten.YBL(1) = 1;
    lasten.ZP(1) = 0.5f;
}

RVec zl() {
    return col(erddru.ZLA, 1);
}
RVec el() {
    return col(erddru.ELA, 1);
}

} // namespace

TEST(Edwlas, AreaLoadAtTheWallAndAtADistance) {
    struct Case {
        const char *name;
        float xa, tk;
        double depth, expected;
    };
    const double q = 10, za1 = 2 * std::tan(phi30), za2 = 2 * std::tan(theta30);
    const Case cases[] = {
        {"at the wall", 0, 1, 7.0, ka30 * q},
        {"at the wall, all through the water", 0, 0, 7.0, q},
        {"distant, above the friction line", 2, 1, za1 - 0.1, 0},
        {"distant, half way up the ramp", 2, 1, (za1 + za2) / 2, ka30 * q / 2},
        {"distant, below the slip line", 2, 1, za2 + 1, ka30 * q},
    };
    for (const Case &c : cases) {
        sand_with_load(1, 0, 10, c.xa, 999);
        lasten.LAGR(1) = 1;
        boden.TKFAKL(1, 1) = c.tk;
        std::int16_t ierr = 0;
        Edwlas(1, 1, ierr);
        ASSERT_EQ(ierr, 0) << c.name;
        EXPECT_NEAR(at(zl(), el(), erddru.NLA(1), c.depth), c.expected, 1e-3) << c.name;
    }
    // Resultant down to H of the distant load: the full K q over H less the half ramp.
    const double H = 8;
    float r = 0, zr = 0;
    std::int16_t ierr = 0;
    Result(zl(), el(), erddru.NLA(1), 0, H, r, zr, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(r, ka30 * q * (H - (za1 + za2) / 2), 1e-3);
}

TEST(Edwlas, WedgeRuleResultantIsPTimesTanThetaMinusPhi) {
    struct Case {
        const char *name;
        std::int16_t lart, kbla;
        double p; // the resultant on the ground
    };
    const float q = 20, xa = 1, xe = 3;
    const Case cases[] = {
        {"strip, uniform", 2, 0, q * (xe - xa)},
        {"strip, triangle", 2, 1, q * (xe - xa)},
        {"strip, trapezoid", 2, 2, q * (xe - xa)},
        {"strip, per layer", 2, 3, q * (xe - xa)},
        {"line load", 6, 0, q},
    };
    const double za = xa * std::tan(phi30), ze = xe * std::tan(theta30);
    for (const Case &c : cases) {
        sand_with_load(c.lart, c.kbla, q, xa, xe);
        std::int16_t ierr = 0;
        Edwlas(1, 1, ierr);
        ASSERT_EQ(ierr, 0) << c.name;
        double r = 0, zr = 0;
        resultant(zl(), el(), erddru.NLA(1), r, zr);
        EXPECT_NEAR(r, c.p * std::tan(theta30 - phi30), 1e-3 * r) << c.name;
        EXPECT_NEAR(erddru.ZLA(1, 1), za, 1e-4) << c.name;
        EXPECT_NEAR(erddru.ZLA(erddru.NLA(1), 1), ze, 1e-4) << c.name;
        if (c.kbla == 1) { // the peak 2e half way
            EXPECT_NEAR(at(zl(), el(), erddru.NLA(1), (za + ze) / 2), 2 * r / (ze - za), 1e-3) << c.name;
        }
    }
}

// A strip of 10 kN/m2 from 1 to 2 m behind the wall on sand (phi 30, delta 0): the wedge rule spreads
// P tan(theta - phi) evenly between the friction-angle line of the near edge and the slip-plane line
// of the far edge, 2.00 kN/m2 from 0.577 to 3.464 m. Under plain active pressure the load acts whole
// whatever the at-rest share; the increased active pressure takes the share PROZ at rest (the elastic
// rule) and the rest by the wedge; the at-rest pressure takes all of it by the elastic rule.
TEST(Edwlas, StripLoadActsWholeUnderEveryEarthPressureKind) {
    const double q = 10, xa = 1, xe = 2;
    const double za = xa * std::tan(phi30), ze = xe * std::tan(theta30);
    const double wedge = std::tan(theta30 - phi30) * q * (xe - xa) / (ze - za);
    // sigma_h of the strip as the sum of line loads q dx, each 3 q x^2 z^2 / (4 (x^2 + z^2)^(5/2))
    auto elastic = [&](double z) {
        double s = 0;
        const int steps = 2000; // Simpson
        for (int j = 0; j <= steps; ++j) {
            const double x = xa + (xe - xa) * j / steps;
            s += (j == 0 || j == steps ? 1 : (j % 2 ? 4 : 2)) * 0.75 * x * x * z * z /
                 std::pow(x * x + z * z, 2.5);
        }
        return s * (xe - xa) / steps / 3 * q;
    };
    for (std::int16_t ke : {1, 2, 3})
        for (float proz : {0.0f, 0.5f, 1.0f}) {
            sand_with_load(2, 0, float(q), float(xa), float(xe));
            erddru.KE = ke;
            erddru.PROZ = proz;
            std::int16_t ierr = 0;
            Edwlas(1, 1, ierr);
            ASSERT_EQ(ierr, 0) << "KE " << ke << " PROZ " << proz;
            const double wedge_share = ke == 1 ? 1 : ke == 2 ? 1 - proz : 0;
            const double rest_share = ke == 1 ? 0 : ke == 2 ? proz : 1;
            for (double z : {1.0, 2.0, 3.0, 5.0}) {
                const double expected =
                    (z > za && z < ze ? wedge_share * wedge : 0) + rest_share * elastic(z);
                EXPECT_NEAR(at(zl(), el(), erddru.NLA(1), z), expected, 1e-3)
                    << "KE " << ke << " PROZ " << proz << " z " << z;
            }
        }
}

TEST(Edwlas, ElasticRuleAgainstTheIntegratedLineLoadKernel) {
    // A line load Q' at distance x gives sigma_h = 3 Q' x^2 z^2 / (4 (x^2 + z^2)^(5/2)); a strip is the
    // sum of line loads q dx over its width.
    const float q = 20, xa = 1, xe = 3;
    auto kernel = [](double x, double z) { return 0.75 * x * x * z * z / std::pow(x * x + z * z, 2.5); };
    sand_with_load(2, 9, q, xa, xe); // distribution kind 9: the elastic rule unscaled
    std::int16_t ierr = 0;
    Edwlas(1, 1, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(erddru.NLA(1), 44); // 0, 0.25 .. 4, 4.5 .. 10, 12 .. 40
    for (int i = 2; i <= erddru.NLA(1); i += 7) {
        const double z = erddru.ZLA(i, 1);
        double s = 0;
        const int steps = 2000; // Simpson
        for (int j = 0; j <= steps; ++j) {
            const double x = xa + (xe - xa) * j / steps;
            s += (j == 0 || j == steps ? 1 : (j % 2 ? 4 : 2)) * kernel(x, z);
        }
        s *= (xe - xa) / steps / 3 * q;
        EXPECT_NEAR(erddru.ELA(i, 1), s, 1e-4 + 1e-4 * s) << z;
    }
    // The same kernel at one point for a line load.
    sand_with_load(6, 9, q, 2, 2);
    Edwlas(1, 1, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(at(zl(), el(), erddru.NLA(1), 3), q * kernel(2, 3), 1e-5);
    // A rectangular load much wider along the wall than deep acts as the strip.
    sand_with_load(3, 9, q, xa, xe);
    lasten.YBL(1) = 1e4f;
    Edwlas(1, 1, ierr);
    ASSERT_EQ(ierr, 0);
    plat::Arr<float, 110> zs{}, es{};
    std::int16_t ns = 0;
    Edfroe(2, 0, xa, xe, 0, 1, q, 1, 110, ns, RVec(zs), RVec(es), ierr);
    for (double d : {0.5, 2.0, 6.0})
        EXPECT_NEAR(at(zl(), el(), erddru.NLA(1), d), at(RVec(zs), RVec(es), ns, d), 1e-3) << d;
}

TEST(Edwlas, LayerScalingJumpsAtEveryBoundary) {
    // Two thin layers inside one segment: both boundaries get their jump.
    plat::Arr<float, 20> dz{}, k{};
    dz(1) = 1, dz(2) = 0.2f, dz(3) = 97.8f;
    k(1) = 0.2f, k(2) = 0.3f, k(3) = 0.4f;
    plat::Arr<float, 110> z{}, e{}, zo{}, eo{};
    z(1) = 0, e(1) = 1, z(2) = 2, e(2) = 1;
    std::int16_t n = 0, ierr = 0;
    Edfakt(3, RVec(dz), RVec(k), 1, 2, RVec(z), RVec(e), 110, 0, n, RVec(zo), RVec(eo), ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(at(RVec(zo), RVec(eo), n, 0.5), 0.2, 1e-6);
    EXPECT_NEAR(at(RVec(zo), RVec(eo), n, 1.1), 0.3, 1e-6);
    EXPECT_NEAR(at(RVec(zo), RVec(eo), n, 1.6), 0.4, 1e-6);
}

TEST(Edwson, StandingWaterTopLayerAndAFullList) {
    reset_blocks();
    aushub.ZAUS(1) = 0;
    wasser.ZW(1) = -2; // 2 m of water above the ground
    layers(1, {{.dz = 3, .barrier = 1}, {.dz = 2, .barrier = 1}, {.dz = 94}});
    std::int16_t ierr = 0;
    Edwson(3, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(lasten.IANZL, 1); // one load for the run of marked layers
    EXPECT_FLOAT_EQ(lasten.QLA(1), 2 * wasser.WFL);
    EXPECT_FLOAT_EQ(lasten.ZKLA(1), 0);
    EXPECT_EQ(lasten.IANZLS(1), 1);
    // Weight of the top layer, water inside it: dry above, submerged below, from the table's top.
    reset_blocks();
    boden.IASCH = 1;
    berme.ZSPEG = -1;
    wasser.ZW(1) = 1;
    layers(1, {{.dz = 4, .gamma = 18, .gamma_w = 9}, {.dz = 96}});
    Edwson(5, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(lasten.QLA(1), 18 * 2 + 9 * 2);
    EXPECT_FLOAT_EQ(lasten.ZKLA(1), 3);
    // A generated load on side 1 goes in front of the input loads of side 2.
    reset_blocks();
    lasten.IANZL = MAX_LOADS - 1;
    lasten.IANZLE = 1;
    lasten.QLA(2) = 7; // first load of side 2
    insert_generated_load(1, 1, 1, 0, 0, 5, 0, 999, 0, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(lasten.QLA(2), 5);
    EXPECT_FLOAT_EQ(lasten.QLA(3), 7);
    insert_generated_load(1, 1, 1, 0, 0, 5, 0, 999, 0, ierr);
    EXPECT_EQ(ierr, 3602);
    EXPECT_EQ(lasten.IANZL, MAX_LOADS);
}
