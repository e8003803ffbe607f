// The shear design rules: permissible shear stresses of the zones, the shear stress with the haunch
// correction, the design shear stress and stirrups of the zones, the coverage integral, the zero of the
// shear in a segment, and the shear design of a two-span beam against hand calculations.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/shear.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/files/mrvdat_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace miravo {
namespace {

TEST(Shear, PermissibleStressesOfTheZones) {
    struct Row {
        int slab;
        double betar;
        int zone;
        double tau;
    } rows[] = {
        {.slab = 0, .betar = 23.0, .zone = 1, .tau = 1.00},
        {.slab = 0, .betar = 23.0, .zone = 2, .tau = 2.40},
        {.slab = 0, .betar = 23.0, .zone = 3, .tau = 4.00},
        {.slab = 1, .betar = 23.0, .zone = 1, .tau = 0.60},
        {.slab = 0, .betar = 20.0, .zone = 2, .tau = (18 + 6 * 2.5 / 5.5) * 0.1},
        {.slab = 0, .betar = 9.0, .zone = 1, .tau = 0.50},
        {.slab = 0, .betar = 35.0, .zone = 3, .tau = 5.00},
        {.slab = 1, .betar = 30.0, .zone = 3, .tau = 3.00}, // a slab is held to its zone-2 limit
    };
    for (const Row &r : rows)
        EXPECT_NEAR(zultau(r.slab, r.betar, r.zone), r.tau, 1e-6)
            << r.slab << " " << r.betar << " " << r.zone;
}

TEST(Shear, StressAtAPointWithTheHaunchCorrection) {
    double qalf = 0, tau = 0, tau2 = 0;
    // Q 150 kN, M -120 kNm on a haunch of slope 0.2, h 0.67, z 0.595, web 0.30
    qrdtau(150, 0.67, -120, 0.2, 0.595, 0.30, qalf, tau, 1, 150, tau2);
    EXPECT_NEAR(qalf, 150 - 0.2 * 120 / 0.67, 1e-9);
    EXPECT_NEAR(tau, qalf / (0.30 * 0.595) * 0.001, 1e-12);
    EXPECT_NEAR(tau2, tau, 1e-12);
    // a large negative shear is stored with its sign turned; the stress is its magnitude
    qrdtau(-1200, 0.67, 0, 0, 0.6, 0.30, qalf, tau, 1, -1200, tau2);
    EXPECT_EQ(qalf, 1200);
    EXPECT_NEAR(tau, 1200 / (0.30 * 0.6) * 0.001, 1e-12);
    // the correction turning the sign of the second shear leaves no stress
    qrdtau(10, 0.5, -100, 0.2, 0.45, 0.30, qalf, tau, 1, 10, tau2);
    EXPECT_EQ(tau2, 0);
}

TEST(Shear, DesignStressAndStirrupsOfTheZones) {
    Engine e;
    e.cstab.nstab = 1;
    e.cstab.flae(1) = 6;
    e.cmatr.l = 6;
    e.cbela.lstanf(1) = 0;
    e.cmrv.echo_input = 0;
    const double sigma = 420 / 1.75;
    struct Row {
        int zone;
        double tau0, factor, asmin, tau, aserf;
    } rows[] = {
        {.zone = 1, .tau0 = 0.5, .factor = 1, .asmin = 0, .tau = 0.2, .aserf = 0.2 * 0.30 / sigma * 1e4},
        {.zone = 1, .tau0 = 0.5, .factor = 1, .asmin = 3.0, .tau = 0.2, .aserf = 3.0},
        {.zone = 2,
         .tau0 = 2.0,
         .factor = 1 / 2.4,
         .asmin = 0,
         .tau = 2.0 * 2.0 / 2.4,
         .aserf = 2.0 * 2.0 / 2.4 * 0.3 / sigma * 1e4},
        {.zone = 2,
         .tau0 = 0.8,
         .factor = 1 / 2.4,
         .asmin = 0,
         .tau = 0.4 * 0.8,
         .aserf = 0.4 * 0.8 * 0.3 / sigma * 1e4},
        {.zone = 3, .tau0 = 3.0, .factor = 1, .asmin = 0, .tau = 3.0, .aserf = 3.0 * 0.3 / sigma * 1e4},
    };
    for (const Row &r : rows) {
        e.cmatr.asmin = r.asmin;
        e.cmatr.have_prev = false;
        double tau = 0, aserf = 0;
        erffes(e, 3.0, 100, 100, 100, r.tau0, r.tau0, r.zone, r.factor, 0.30, sigma, 3.0, 10, tau, aserf, 0,
               1, 0.5, 0.55);
        EXPECT_NEAR(tau, r.tau, 1e-9) << r.zone << " " << r.tau0;
        EXPECT_NEAR(aserf, r.aserf, 1e-9);
        EXPECT_NEAR(e.cmatr.asmin_row, 0.25 * r.tau0 * 0.30 / sigma * 1e4, 1e-9);
    }
}

TEST(Shear, CoverageIntegralCutsAtTheMinimumStirrups) {
    const double sigma = 240, b = 0.30;
    // the minimum stirrups cover 0.3 MN/m²: asmin sigma 1e-4 / b = 0.3
    const double asmin = 0.3 * b / (sigma * 1e-4);
    double t = 0;
    sukrft(6, 0, 1, 0.8, -0.2, b, b, asmin, sigma, t, 1, 0);
    EXPECT_NEAR(t, 0.5 * 0.5 * b / 2, 1e-12) << "triangle of 0.5 MN/m² over 0.5 m";
    t = 0;
    sukrft(6, 0, 1, 0.5, 0.9, b, b, 0, sigma, t, 1, 0);
    EXPECT_NEAR(t, (0.5 + 0.9) / 2 * b, 1e-12) << "no minimum stirrups: the whole trapezoid";
    t = 0;
    sukrft(6, 0, 1e-5, 5, 5, b, b, 0, sigma, t, 1, 0);
    EXPECT_EQ(t, 0) << "a segment shorter than 0.0001 L";
}

TEST(Shear, ZeroOfTheShearInASegment) {
    Engine e;
    double x0 = -1;
    qnuldu(e, 1, 5, 30, -10, 10, 10, x0, 1);
    EXPECT_NEAR(x0, 1 + 30.0 / 10, 1e-12) << "uniform load";
    // triangle load from 0 to 20 kN/m over 0..4 with Q(0) = 40: Q(x) = 40 - 2.5 x², zero at 4
    qnuldu(e, 0, 4, 40, 0, 0, 20, x0, 1);
    EXPECT_NEAR(x0, 4.0, 1e-9);
    // an unloaded stretch whose shear changes sign only by rounding: no 0/0, the start of the stretch
    qnuldu(e, 2, 3, 1e-14, -1e-14, 0, 0, x0, 1);
    EXPECT_EQ(x0, 2);
}

TEST(Shear, TwoSpanBeamAgainstHandCalculation) {
    // 6 + 6 m, 0.30 x 0.60 (5 cm to the bottom steel), g = 10, p = 5, supports 0.30 m, B 25, BSt 500
    testing::BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {6, 6}, 30000, 0.3, 0.6);
    e.cquer.qhso(1) = 3;
    e.cquer.qhsu(1) = 5;
    e.cbems.betar = 17.5;
    e.cmrv.coact = 0; // the full width: the helper's beam has no co-acting widths
    testing::uniform(e, 1, 2, 10, 5);
    install_design(e);
    try {
        analyse(e);
    } catch (...) {
        FAIL() << "run ended with " << e.cmrv.fatal;
    }
    const double q = 15, l = 6, c = 0.3, h = 0.55, sigma = 500 / 1.75;
    // left part of span 1: live load on span 1 alone governs the end shear, Qa = 3/8 g L + 7/16 p L
    const double qa = 3.0 / 8 * 10 * l + 7.0 / 16 * 5 * l;
    const double xd = c / 2 + 2 * h / 4, x0 = qa / q;
    std::optional<qel::ShearPointRecord> row;
    std::optional<qel::ShearPartRecord> part;
    for (const auto &r : run.records) {
        if (r.kenn == qel::ShearPointRecord::kCode && !row) {
            const auto p = qel::from_record<qel::ShearPointRecord>(r);
            if (p.span == 1 && p.part == 0)
                row = p;
        }
        if (r.kenn == qel::ShearPartRecord::kCode && !part)
            part = qel::from_record<qel::ShearPartRecord>(r);
    }
    ASSERT_TRUE(row && part);
    EXPECT_NEAR(row->x, xd, 1e-9);
    EXPECT_NEAR(row->shear_zero, x0, 1e-9);
    EXPECT_NEAR(row->q_reduced, qa - q * xd, 1e-9);
    EXPECT_NEAR(row->m, qa * xd - q * xd * xd / 2, 1e-9);
    EXPECT_EQ(row->zone, 1) << "nominal stress below 0.75 MN/m²";
    const double tau0 = (qa - q * xd) / (0.3 * row->z) * 0.001;
    EXPECT_NEAR(row->tau0, tau0, 1e-9);
    EXPECT_NEAR(row->tau, 0.4 * tau0, 1e-9);
    EXPECT_NEAR(row->stirrups, std::max(0.4 * tau0 * 0.3 / sigma * 1e4, part->stirrups_min), 1e-9);
    // lever arm of the bending design at xd: within the bisection's tolerance of the strain planes
    EXPECT_GT(row->z, 0.9 * h);
    EXPECT_LT(row->z, 0.99 * h);
    // inclined bars: the design stress runs 0 .. 0.4 tau0 .. 0 over 0 .. xd .. x0, less the minimum stirrups
    const double tmin = part->stirrups_min * sigma * 1e-4 / 0.3;
    const double peak = 0.4 * tau0 - tmin;
    const double area = peak > 0 ? 0.3 * peak * peak / (0.4 * tau0) * x0 / 2 : 0.0;
    EXPECT_NEAR(part->inclined, area * 7071.06787109375 / sigma, 1e-6);
}

TEST(Shear, ManySingleLoadsOutgrowTheFixedTable) {
    // 58 single loads and four load segments on the last span: its shear table needs two rows per step
    // between the loads, more than 120, and the design still runs to the end
    testing::BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {9, 9}, 30000, 0.3, 0.6);
    e.cmrv.coact = 0;
    for (int i = 1; i <= 58; ++i)
        testing::point(e, 2, 0.15 * i, 2, 0);
    testing::uniform(e, 1, 2, 1, 0);
    for (int j = 0; j < 4; ++j)
        testing::segment(e, 2, 0.075 + 2.0 * j, 0.5, 3, 1);
    install_design(e);
    try {
        analyse(e);
    } catch (...) {
        FAIL() << "run ended with " << e.cmrv.fatal;
    }
    EXPECT_GT(e.cmatr.n(), 120) << "the table of the last part";
    int parts = 0;
    for (const auto &r : run.records)
        parts += r.kenn == qel::ShearPartRecord::kCode;
    EXPECT_GE(parts, 3);
}

// The lever arm of the design of each sign of a double-T section 30/60 with a top flange 120 × 15 and
// a bottom flange 40 × 10: the flange on the compressed side carries the compression. By hand: strain
// plane with the edge strain ec ≤ 3.5 ‰ and the steel strain es ≤ 5 ‰ at h = 0.56 m, concrete stress
// 17.5 · min(ε / 1.35, 1) MN/m² over the widths of the compressed side, 1.75 |M| = D z.
TEST(Shear, LeverArmOfADoubleTeeFromTheDesignOfItsSign) {
    const double h = 0.56;
    auto hand = [&](double m, double flange, double thick) {
        auto block = [&](double ec, double es, double &force, double &moment) { // kN, kNm about the steel
            const double depth = ec / (ec + es) * h;
            force = moment = 0;
            for (int i = 0; i < 4000; ++i) {
                const double y = (i + 0.5) * depth / 4000, eps = ec * (1 - y / depth);
                const double f =
                    17.5e3 * std::min(eps / 1.35, 1.0) * (y < thick ? flange : 0.30) * depth / 4000;
                force += f, moment += f * (h - y);
            }
        };
        double force = 0, moment = 0, lo = 3.0, hi = 5.0;
        block(3.5, 5.0, force, moment);
        const bool edge_below = moment > 1.75 * std::fabs(m); // the plane runs at es = 5 ‰
        if (edge_below)
            lo = 0.1, hi = 3.5;
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            edge_below ? block(mid, 5.0, force, moment) : block(3.5, mid, force, moment);
            const bool more = moment > 1.75 * std::fabs(m);
            (more == edge_below ? hi : lo) = mid;
        }
        return moment / force;
    };
    struct Row {
        double m, flange, thick;
    } rows[] = {{-355.39, 0.40, 0.10}, {300.0, 1.20, 0.15}};
    for (const Row &r : rows) {
        Engine e;
        e.cbems.betar = 17.5;
        ShearRow s;
        s.typ = 4, s.h = 0.60, s.b = 1.20, s.d = 0.15, s.b0 = 0.30, s.bu = 0.40, s.du = 0.10;
        const double z = hand(r.m, r.flange, r.thick);
        // the design stops within 1 % of its moment, the lever arm well within it
        EXPECT_NEAR(shear_lever_arm(e, s, h, r.m), z, 0.005 * z) << r.m;
    }
}

} // namespace
} // namespace miravo
