// The web openings: chord depths and lever arm, the chord shear and its stirrups by the kind of chord,
// and the hanging reinforcement, on a single span with one opening against hand calculation.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/opening.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/files/mrvdat_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace miravo {
namespace {

TEST(Opening, SingleSpanAgainstHandCalculation) {
    // 6 m, 0.30 x 1.00, g = 20 kN/m; opening 0.50 m long and 0.50 m high from x = 1.0, 0.25 m below the top
    testing::BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {6}, 30000, 0.3, 1.0);
    e.cmrv.coact = 0;
    e.cbems.betar = 17.5;
    e.cbems.betass = 420;
    e.coeffn.noeff = 1;
    e.coeffn.ioeff(1) = 1;
    e.coeffn.oefa(1) = 1.0;
    e.coeffn.oefb(1) = 0.25;
    e.coeffn.oefh(1) = 0.5;
    e.coeffn.oefl(1) = 0.5;
    testing::uniform(e, 1, 1, 20, 0);
    install_design(e);
    analyse(e);
    const double q = 20, l = 6, a = 1.0, ol = 0.5, b = 0.3, sigma = 420 / 1.75;
    auto shear = [&](double x) { return q * l / 2 - q * x; };
    auto moment = [&](double x) { return q * l / 2 * x - q * x * x / 2; };
    const auto forces = qel::from_record<qel::OpeningForceRecord>(run.rec(546, 1));
    EXPECT_NEAR(forces.from_left, a, 1e-12);
    EXPECT_NEAR(forces.at[0].m_max, moment(a), 1e-9);
    EXPECT_NEAR(forces.at[0].q_max, shear(a), 1e-9);
    EXPECT_NEAR(forces.at[2].m_max, moment(a + ol), 1e-9);
    const auto chords = qel::from_record<qel::ChordRecord>(run.rec(547, 1));
    // chord depths 0.25 and 1.0 - 0.25 - 0.5 = 0.25 m
    EXPECT_NEAR(chords.upper.depth, 25, 1e-9);
    EXPECT_NEAR(chords.lower.depth, 25, 1e-9);
    // the left edge governs: chord shear (Q(left) + Q(right)) / 2; 0.8 of it in the compressed upper
    // chord (mainly bending: zone 1, 0.4 tau0), 0.2 in the lower chord in tension (tau0 itself)
    const double qc = (shear(a) + shear(a + ol)) / 2, hs = 0.25 - 0.02;
    const double tau_up = 0.8 * qc / (hs * b * 0.85) / 1000, tau_lo = 0.2 * qc / (hs * b * 0.85) / 1000;
    EXPECT_EQ(chords.upper.zone, 1);
    EXPECT_NEAR(chords.upper.stirrups, 0.4 * tau_up * b / sigma * 1e4, 1e-9);
    EXPECT_NEAR(chords.upper.tau, 0.4 * tau_up, 1e-12);
    EXPECT_NEAR(chords.lower.stirrups, tau_lo * b / sigma * 1e4, 1e-9);
    EXPECT_NEAR(chords.lower.tau, tau_lo, 1e-12);
    // the lightly compressed upper chord needs no steel of its own: the start value 2.3 cm² stands
    EXPECT_EQ(chords.upper.top, 2.3);
    // hanging reinforcement 0.8 Q 1.75 / betaS at each edge
    EXPECT_NEAR(chords.hanging_left, 0.8 * shear(a) * 17.5 / 420, 1e-9);
    EXPECT_NEAR(chords.hanging_right, 0.8 * shear(a + ol) * 17.5 / 420, 1e-9);
    // the three design points carry the design of the full section
    for (int code : {5461, 5462, 5463}) {
        const auto p = qel::from_record<qel::OpeningDesignRecord>(run.rec(code, 1));
        EXPECT_GT(p.bottom_steel, 0) << code;
        EXPECT_NEAR(p.depth_positive, 1.0 - 0.02, 1e-12) << "static height of the positive design";
    }
}

TEST(Opening, EachChordLayerCarriesItsShareOfTheChordForce) {
    // 0.30 x 0.60, steel 4 cm from each face, g 20, p 10 kN/m; openings 0.20 m high, 0.15 m below the
    // top: chords 0.15 and 0.25 m deep, their axes z = 0.40 m apart
    const double g = 20, p = 10, oh = 0.2, top = 0.15, h = 0.6, b = 0.3, ac = 0.04;
    const double d_lo = h - top - oh, z = d_lo / 2 + top / 2 + oh;
    // Sagging: 2 x 6 m, opening in span 1 from x = 1.0, 0.60 m long. Under g, M = 3/8 g L x - g x² / 2;
    // live load on span 1 alone adds 7/16 p L x - p x² / 2 and gives the largest moment and shear.
    const double l = 6;
    auto m_span = [&](double x) {
        return 3.0 / 8 * (g * l) * x - g * x * x / 2 + 7.0 / 16 * p * l * x - p * x * x / 2;
    };
    auto q_span = [&](double x) { return 3.0 / 8 * g * l - g * x + 7.0 / 16 * p * l - p * x; };
    // Hogging: a 3 m cantilever beside a 6 m span, opening from 2.0 m off the tip, 0.40 m long; the
    // cantilever is statically determinate: M = -(g + p) x² / 2 and |Q| = (g + p) x at distance x.
    auto m_arm = [&](double x) { return (g + p) * x * x / 2; };
    auto q_arm = [&](double x) { return (g + p) * x; };
    struct Row {
        const char *name;
        std::vector<double> spans;
        bool cantilever, lower_in_tension;
        double a, ol;
        double n, q; // largest chord force (at the right edge) and the chord shear, the mean of the
                     // two edges' largest shears
        double hand; // the lever-rule layer, worked out once
    } rows[] = {
        {"sagging: the lower chord in tension",
         {6, 6},
         false,
         true,
         1.0,
         0.6,
         m_span(1.6) / z,
         (q_span(1.0) + q_span(1.6)) / 2,
         3.706},
        {"hogging: the upper chord in tension",
         {3, 6},
         true,
         false,
         2.0,
         0.4,
         m_arm(2.4) / z,
         (q_arm(2.0) + q_arm(2.4)) / 2,
         5.100},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        testing::BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, r.spans, 30000, b, h);
        if (r.cantilever) {
            e.caufl.kinda = 2;
            e.caufl.aubr(1) = 0;
        }
        e.cmrv.coact = 0;
        e.cquer.qhso(1) = e.cquer.qhsu(1) = 100 * ac;
        e.cbems.betar = 17.5;
        e.coeffn.noeff = 1;
        e.coeffn.ioeff(1) = 1;
        e.coeffn.oefa(1) = r.a;
        e.coeffn.oefb(1) = top;
        e.coeffn.oefh(1) = oh;
        e.coeffn.oefl(1) = r.ol;
        testing::uniform(e, 1, 2, g, p);
        install_design(e);
        analyse(e);
        // the tension chord takes 0.2 Q and the frame moment 0.2 Q l / 2, of both signs along the
        // opening; between the layers at ac from each face the nearer one carries (zs + e) / (2 zs)
        const double dc = r.lower_in_tension ? d_lo : top, mc = 0.2 * r.q * r.ol / 2;
        const double zs = (dc - 2 * ac) / 2, ecc = mc / r.n, steel = 1.75 * r.n / 500 * 10;
        const double layer = (zs + ecc) / (2 * zs) * steel;
        EXPECT_NEAR(layer, r.hand, 0.001);
        const auto chords = qel::from_record<qel::ChordRecord>(run.rec(547, 1));
        const auto &tension = r.lower_in_tension ? chords.lower : chords.upper;
        EXPECT_GE(tension.top, layer - 1e-6) << "the top layer";
        EXPECT_GE(tension.bottom, layer - 1e-6) << "the bottom layer";
        EXPECT_NEAR(std::min(tension.top, tension.bottom), layer, 1e-6) << "the layer beside the opening";
    }
}

TEST(Opening, ChordStirrupsByKind) {
    Engine e;
    e.cbems.betar = 10.5;
    e.cbems.betass = 500;
    e.cstab.nstab = 1;
    double as = 0, tau = 0;
    int zone = 0;
    // steel 500 with the lowest concrete: the permissible steel stress is held at 240
    subcax(e, 1, 0, 50, 0, 0.3, 0.3, 0.27, as, "UNTRGURT", tau, zone, 1);
    EXPECT_EQ(as, 0) << "a tension chord without shear needs no stirrups";
    subcax(e, 1, 20, 50, 0, 0.3, 0.3, 0.27, as, "UNTRGURT", tau, zone, 1);
    EXPECT_NEAR(as, 20 / (0.27 * 0.3 * 0.85) / 1000 * 0.3 / 240 * 1e4, 1e-9);
    // a compression chord without moment and force: the principal stress is 1.5 Q / (b d)
    subcax(e, 1, 20, 0, 0, 0.3, 0.3, 0.27, as, "OBERGURT", tau, zone, -1);
    EXPECT_NEAR(tau, 1.5 * 20 / (0.3 * 0.3) / 1000, 1e-12);
}

} // namespace
} // namespace miravo
