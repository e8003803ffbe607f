// Checks of the active pressure and the resistance of layered soil against hand integrals: Rankine
// and Coulomb diagrams with and without water and cohesion, their resultants and depths, the tension
// removal and the given diagram of the input.
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/statetest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tovu;
using namespace tovu::test;

namespace {

double ka(double phi) {
    return std::pow(std::tan((45 - phi / 2) * deg), 2);
}
double kp(double phi) {
    return std::pow(std::tan((45 + phi / 2) * deg), 2);
}
// Coulomb, vertical wall, level ground: horizontal component of the active coefficient.
double coulomb_kah(double phi, double delta) {
    const double p = phi * deg, d = delta * deg;
    const double root = std::sqrt(std::sin(p + d) * std::sin(p) / std::cos(d));
    return std::cos(p) * std::cos(p) / (std::cos(d) * (1 + root) * (1 + root)) * std::cos(d);
}

void active_state(std::initializer_list<Layer> soil, float zw) {
    reset_blocks();
    erddru.KE = 1;
    layers(1, soil);
    layers(2, soil);
    wasser.ZW(1) = zw;
    std::int16_t ierr = 0;
    Bodini(1, ierr);
    ASSERT_EQ(ierr, 0);
    Edruck(1, ierr);
    ASSERT_EQ(ierr, 0);
}

void resultant_between(RVec z, RVec e, std::int16_t n, float za, float zb, double &r, double &zr) {
    float rf = 0, zf = 0;
    std::int16_t ierr = 0;
    Result(z, e, n, za, zb, rf, zf, ierr);
    ASSERT_EQ(ierr, 0);
    r = rf;
    zr = zf;
}

} // namespace

TEST(Edruck, LayeredSoilResultantsAgainstHandIntegrals) {
    // Layer 1 0..4 m, layer 2 below; integrated to H = 8 m. sigma_v by hand per case; e = K sigma_v.
    const double H = 8, k1 = ka(30), k2 = ka(25);
    struct Case {
        const char *name;
        float zw;
        double (*e)(double z, double k1, double k2);
    };
    const Case cases[] = {
        {"dry", 99,
         [](double z, double k1, double k2) { return z <= 4 ? k1 * 18 * z : k2 * (18 * 4 + 20 * (z - 4)); }},
        {"water at 2 m", 2,
         [](double z, double k1, double k2) {
             if (z <= 2)
                 return k1 * 18 * z;
             if (z <= 4)
                 return k1 * (18 * 2 + 10 * (z - 2));
             return k2 * (18 * 2 + 10 * 2 + 11 * (z - 4));
         }},
    };
    for (const Case &c : cases) {
        active_state({{.dz = 4, .phi = 30, .gamma = 18, .gamma_w = 10},
                      {.dz = 95, .phi = 25, .gamma = 20, .gamma_w = 11}},
                     c.zw);
        RVec z = col(erddru.ZDR, 1), e = col(erddru.EDR, 1);
        // Hand integral by Simpson's rule on each linear piece (exact for the polyline).
        double r = 0, m = 0;
        const int steps = 8000;
        for (int i = 0; i < steps; ++i) {
            const double za = H * i / steps, zb = H * (i + 1) / steps, zm = (za + zb) / 2;
            const bool jump = za < 4 && zb > 4;
            const double ea = c.e(za, k1, k2), eb = c.e(jump ? 4 : zb, k1, k2), em = c.e(zm, k1, k2);
            const double piece = jump ? 0 : (ea + 4 * em + eb) / 6 * (zb - za);
            r += piece;
            m += piece * zm;
        }
        double rr = 0, zr = 0;
        resultant_between(z, e, erddru.NDR(1), 0, H, rr, zr);
        EXPECT_NEAR(rr, r, 1e-3 * r) << c.name;
        EXPECT_NEAR(zr, m / r, 2e-3) << c.name;
        EXPECT_NEAR(at(z, e, erddru.NDR(1), 4), c.e(4, k1, k2), 1e-3) << c.name;
        EXPECT_NEAR(at(z, e, erddru.NDR(1), 4, true), c.e(4.000001, k1, k2), 1e-3) << c.name;
    }
}

TEST(Edruck, CohesionReliefAndTensionRemoval) {
    const double c = 10, g = 20, k = ka(30), H = 5;
    active_state({{.dz = 99, .phi = 30, .gamma = 20, .c = 10}}, 99);
    RVec z = col(erddru.ZDR, 1), e = col(erddru.EDR, 1);
    EXPECT_NEAR(at(z, e, erddru.NDR(1), 0), -2 * c * std::sqrt(k), 1e-3); // tension stays in EDR
    const double z0 = 2 * c / (g * std::sqrt(k));                         // Rankine tension depth
    EXPECT_NEAR(at(z, e, erddru.NDR(1), z0), 0, 1e-3);
    // Cleared of tension: only the triangle below z0 acts.
    plat::Arr<float, 200> zz{}, ee{};
    std::int16_t n = 0, nc = 0, ierr = 0;
    copy_diagram(z, e, erddru.NDR(1), RVec(zz), RVec(ee), n);
    Cut(RVec(zz), RVec(ee), n, H, 0, 200, RVec(zz), RVec(ee), n, ierr);
    Ekoh(RVec(ee), RVec(zz), n, nc, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(nc, 1);
    EXPECT_NEAR(rech.ZINFUE(1), z0, 1e-4);
    double r = 0, zr = 0;
    resultant(RVec(zz), RVec(ee), n, r, zr);
    EXPECT_NEAR(r, 0.5 * (k * g * H - 2 * c * std::sqrt(k)) * (H - z0), 1e-3);
    EXPECT_NEAR(zr, z0 + 2 * (H - z0) / 3, 1e-4);
}

TEST(Edruck, CoulombWallFrictionLowersTheHorizontalPressure) {
    active_state({{.dz = 99, .phi = 30, .gamma = 20, .dela = 20}}, 99);
    double r = 0, zr = 0;
    resultant_between(col(erddru.ZDR, 1), col(erddru.EDR, 1), erddru.NDR(1), 0, 6, r, zr);
    EXPECT_NEAR(r, 0.5 * coulomb_kah(30, 20) * 20 * 6 * 6, 1e-3 * r);
    EXPECT_NEAR(zr, 2.0 / 3 * 6, 1e-4);
}

TEST(Edruck, PassiveResistanceBelowTheExcavation) {
    // Rankine passive with cohesion below the excavation level at 5 m, integrated to 10 m:
    // e = (Kp sigma_v + 2 c sqrt(Kp)) / eta, sigma_v with 18 above and 10 below the water of side 2.
    struct Case {
        const char *name;
        float eta, zw;
    };
    const Case cases[] = {{"dry", 1.0f, 99}, {"safety 1.5", 1.5f, 99}, {"water at 7 m", 1.0f, 7}};
    for (const Case &c : cases) {
        reset_blocks();
        erddru.KE = 1;
        aushub.ETA = c.eta;
        aushub.ZAUS(2) = 5;
        wasser.ZW(2) = c.zw;
        layers(1, {{.dz = 99, .phi = 30, .gamma = 18, .gamma_w = 10, .c = 5}});
        layers(2, {{.dz = 99, .phi = 30, .gamma = 18, .gamma_w = 10, .c = 5}});
        std::int16_t ierr = 0;
        Ewikl(2, ierr);
        ASSERT_EQ(ierr, 0) << c.name;
        auto e = [&](double z) {
            const double dry = std::min<double>(z, c.zw) - 5, wet = std::max<double>(z - c.zw, 0);
            return (kp(30) * (18 * dry + 10 * wet) + 2 * 5 * std::sqrt(kp(30))) / c.eta;
        };
        double r = 0, m = 0; // hand integral by Simpson's rule, the water level on a step boundary
        const int steps = 1000;
        for (int i = 0; i < steps; ++i) {
            const double za = 5 + 5.0 * i / steps, zb = 5 + 5.0 * (i + 1) / steps, zm = (za + zb) / 2;
            const double piece = (e(za) + 4 * e(zm) + e(zb)) / 6 * (zb - za);
            r += piece;
            m += piece * zm;
        }
        double rr = 0, zr = 0;
        resultant_between(col(erddru.ZWI, 2), col(erddru.EWI, 2), erddru.NWI(2), 5, 10, rr, zr);
        EXPECT_NEAR(rr, r, 1e-3 * r) << c.name;
        EXPECT_NEAR(zr, m / r, 2e-3) << c.name;
    }
}

TEST(Edruck, LayerTableStartingAboveDepthZero) {
    // Ground rising 2 m behind the wall: the table starts at -2 and its first layer still ends
    // DZ(1) below that; the pressure at the wall starts at depth 0 with the overburden of 2 m.
    reset_blocks();
    erddru.KE = 1;
    berme.ZSPEG = -2;
    layers(1, {{.dz = 5, .phi = 30, .gamma = 20}, {.dz = 96, .phi = 30, .gamma = 10}});
    plat::Arr<float, 110> z{}, e{}, k{};
    for (int i = 1; i <= 2; ++i)
        k(i) = 0.5f;
    std::int16_t n = 0, ierr = 0;
    Edg(2, col(boden.DZ, 1), RVec(k), col(boden.GA, 1), col(boden.GAW, 1), 99, -3, 1, 110, -2, n, RVec(z),
        RVec(e), ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(z(1), -3);
    EXPECT_NEAR(at(RVec(z), RVec(e), n, 3), 0.5 * 20 * 6, 1e-4); // layer 1 ends at -2 + 5 = 3
    EXPECT_NEAR(at(RVec(z), RVec(e), n, 5), 0.5 * (20 * 6 + 10 * 2), 1e-4);
}

TEST(Edruck, TensionRemovalAndGivenDiagram) {
    plat::Arr<float, 200> z{}, e{};
    z(1) = 0, e(1) = -5, z(2) = 2, e(2) = 5;
    std::int16_t n = 2, nc = 0, ierr = 0;
    Ekoh(RVec(e), RVec(z), n, nc, ierr);
    ASSERT_EQ(n, 3);
    EXPECT_FLOAT_EQ(z(2), 1);
    EXPECT_FLOAT_EQ(e(1), 0);
    // A diagram that would outgrow its array is refused and left as it was.
    plat::Arr<float, 3> z3{}, e3{};
    z3(1) = 0, e3(1) = -5, z3(2) = 2, e3(2) = 5, z3(3) = 4, e3(3) = -5;
    n = 3;
    Ekoh(RVec(e3), RVec(z3), n, nc, ierr);
    EXPECT_EQ(ierr, 1503);
    EXPECT_EQ(n, 3);
    EXPECT_FLOAT_EQ(e3(1), -5);

    reset_blocks();
    plat::Arr2<float, 20, 2> dz{}, top{}, bottom{};
    dz(1, 1) = dz(2, 1) = 2;
    top(1, 1) = 0, bottom(1, 1) = 10, top(2, 1) = 12, bottom(2, 1) = 20;
    Erdvor(0, dz, top, bottom, 2, 1);
    const float expected[][2] = {{0, 0}, {2, 10}, {2, 12}, {4, 20}};
    ASSERT_EQ(erddru.NDR(1), 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(erddru.ZDR(i, 1), expected[i - 1][0]);
        EXPECT_FLOAT_EQ(erddru.EDR(i, 1), expected[i - 1][1]);
    }
}
