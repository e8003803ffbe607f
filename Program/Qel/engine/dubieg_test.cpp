// The deflection under service load: the coefficient fits against transformed-section theory and their
// continuity, and the deflections of a single span against the closed form of the elastic deflection
// scaled by the coefficients.
#include "Program/Qel/engine/deflection.h"
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/files/mrvdat_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace miravo {
namespace {

// Transformed-section ratios of a rectangle b x H with steel n As at 0.9 H, per unit p = n As / (b H):
// I_concrete / I_uncracked and I_concrete / I_cracked (the ratios the fits follow).
double uncracked_ratio(double p) {
    const double dd = 0.9, a = 1 + p, ybar = (0.5 + p * dd) / a;
    const double i = 1.0 / 12 + (0.5 - ybar) * (0.5 - ybar) + p * (dd - ybar) * (dd - ybar);
    return (1.0 / 12) / i;
}
double cracked_ratio(double p) { // per unit width and depth h, p = n As / (b h)
    const double x = -p + std::sqrt(p * p + 2 * p);
    const double i = x * x * x / 3 + p * (1 - x) * (1 - x);
    return (1.0 / 12) / i;
}

TEST(Deflection, CoefficientFitsAgainstTransformedSections) {
    // rectangle 1 x 1, n = 10: p = 10 FE / 10000
    struct Row {
        double p;
        double tol1, tol2;
    } rows[] = {{0.05, 0.005, 0.04}, {0.10, 0.005, 0.01}};
    for (const Row &r : rows) {
        const double fe = r.p * 1000;
        double k01 = 0, k02 = 0;
        rekp01(10, 1, 1, 1, fe, 0, k01);
        rekp02(10, 1, 1, 1, fe, 0, k02);
        EXPECT_NEAR(k01, uncracked_ratio(r.p), r.tol1 * k01) << r.p;
        EXPECT_NEAR(k02, cracked_ratio(r.p), r.tol2 * k02) << r.p;
    }
    // no steel: the plain section; no shrinkage curvature and the plain section modulus
    double k = 0;
    rekp01(10, 1, 1, 1, 0, 0, k);
    EXPECT_NEAR(k, 1, 1e-12);
    rekps1(10, 1, 1, 1, 1e-12, 0, k);
    EXPECT_NEAR(k, 0, 1e-9);
    rerhom(10, 1, 1, 1e-12, 0, k);
    EXPECT_NEAR(k, 1, 1e-9);
    // full compression steel: no shrinkage curvature
    rekps1(10, 1, 1, 1, 100, 100, k);
    EXPECT_EQ(k, 0);
}

TEST(Deflection, FitsAreContinuousAndTheTBeamFactorIsOneWithoutFlange) {
    double a = 0, b = 0;
    // the small-p form and the rows of rekp02 meet at p = 0.04; pbkp02's forms at p = 0.03
    rekp02(10, 1, 1, 1, 0.039999 * 1000, 0, a);
    rekp02(10, 1, 1, 1, 0.040001 * 1000, 0, b);
    EXPECT_NEAR(a, 3.10, 0.01);
    EXPECT_NEAR(b, 3.10, 0.01);
    pbkp02(10, 1, 1, 0.029999 * 1000, a);
    pbkp02(10, 1, 1, 0.030001 * 1000, b);
    EXPECT_NEAR(a, 3.80, 0.01);
    EXPECT_NEAR(b, 3.80, 0.01);
    for (double t : {0.01, 0.025, 0.1, 0.2, 0.3, 0.5}) {
        pbbibm(t * 0.6, 0.6, 0.3, 0.3, a);
        EXPECT_NEAR(a, 1.0, 2e-6) << t;
    }
    // a = 0.255 takes the row 0.25 unchanged, a = 0.3 lies between the rows 0.25 and 0.5
    double r25 = 0, r255 = 0, r30 = 0, r50 = 0;
    rekpk1(10, 1, 1, 1, 50, 12.5, r25);
    rekpk1(10, 1, 1, 1, 50, 12.75, r255);
    rekpk1(10, 1, 1, 1, 50, 15, r30);
    rekpk1(10, 1, 1, 1, 50, 25, r50);
    EXPECT_EQ(r25, r255);
    EXPECT_NEAR(r30, r25 + (0.3 - 0.25) / 0.25 * (r50 - r25), 1e-12);
}

TEST(Deflection, SingleSpanAgainstTheElasticDeflection) {
    // 6 m, q = 15 kN/m permanent, 0.30 x 0.60, E = 30000 MN/m², creep 2.5, shrinkage 0.0003
    testing::BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {6}, 30000, 0.3, 0.6);
    e.cmrv.coact = 0;
    e.cquer.qhso(1) = 3;
    e.cquer.qhsu(1) = 5;
    e.cbems.betar = 17.5;
    e.cbieg.durbie = 1;
    testing::uniform(e, 1, 1, 15, 0);
    install_design(e);
    analyse(e);
    const double q = 15, l = 6, ej = 30000e3 * 0.3 * 0.6 * 0.6 * 0.6 / 12;
    const auto r = qel::from_record<qel::DeflectionRecord>(run.rec(555, 1));
    EXPECT_NEAR(r.x, l / 2, 1e-9);
    const double f = 5 * q * l * l * l * l / (384 * ej);
    EXPECT_NEAR(r.elastic, f, 1e-9);
    // state I and II at t = 0 from the coefficients of the field steel (n = 7, h = 0.55 m)
    double fe = 0;
    for (const auto &d : run.records)
        if (d.kenn == qel::DesignPointRecord::kCode) {
            if (const auto p = qel::from_record<qel::DesignPointRecord>(d); p.kind == 4)
                fe = p.as_bottom;
        }
    ASSERT_GT(fe, 0);
    double k01 = 0, k02 = 0;
    rekp01(7, 0.55, 0.6, 0.3, fe, 0, k01);
    rekp02(7, 0.55, 0.6, 0.3, fe, 0, k02);
    EXPECT_NEAR(r.state1_start, k01 * f, 1e-9);
    EXPECT_NEAR(r.state2_start, std::pow(0.6 / 0.55, 3) * k02 * f, 1e-9);
    // shrinkage of a single span: L² eps alpha KAPS / H with alpha = 1/8, creep phi KAP f KAPK
    double ks1 = 0, kk1 = 0;
    rekps1(7, 0.55, 0.6, 0.3, fe, 0, ks1);
    rekpk1(7, 0.55, 0.6, 0.3, fe, 0, kk1);
    EXPECT_NEAR(r.state1_end, k01 * f + l * l * 0.0003 * 0.125 * ks1 / 0.6 + 2.5 * k01 * f * kk1, 1e-9);
    // the probable values lie between the two states
    EXPECT_GE(r.probable_start, r.state1_start - 1e-12);
    EXPECT_LE(r.probable_start, r.state2_start + 1e-12);
    EXPECT_EQ(falfas(e, 1), 0.125);
}

// Elastic deflection [m, down] at x of a hinged span L with the line load q and the hogging end moments
// ml (left) and mr (right, magnitudes), E J constant.
double span_deflection(double q, double l, double ml, double mr, double ej, double x) {
    const double load = q * x * (l * l * l - 2 * l * x * x + x * x * x) / (24 * ej);
    const double left = ml * x * (l - x) * (2 * l - x) / (6 * l * ej);
    const double right = mr * x * (l - x) * (l + x) / (6 * l * ej);
    return load - left - right;
}

// The largest of span_deflection over the span, by a fine scan.
double span_maximum(double q, double l, double ml, double mr, double ej) {
    double f = 0;
    for (int i = 1; i < 6000; ++i)
        f = std::max(f, span_deflection(q, l, ml, mr, ej, i * l / 6000));
    return f;
}

TEST(Deflection, EachSpanUnderTheLiveLoadThatGovernsIt) {
    // 30/60, E = 30000 MN/m², g 20 and p 10 kN/m on every span
    const double g = 20, p = 10, ej = 30000e3 * 0.3 * 0.6 * 0.6 * 0.6 / 12;
    // cantilever 3 m beside a 6 m span: live load on the cantilever alone hogs B by (g + p) c² / 2 and
    // turns B by (MB L / 3 - g L³ / 24) / EJ; live load on the span alone leaves MB = g c² / 2
    const double c = 3, l = 6;
    const double mb_tip = (g + p) * c * c / 2, mb_span = g * c * c / 2;
    const double turn_b = (mb_tip * l / 3 - g * l * l * l / 24) / ej;
    const double tip = (g + p) * c * c * c * c / (8 * ej) + c * turn_b;
    const double cant_span = span_maximum(g + p, l, mb_span, 0, ej);
    // two equal spans, live load on span 1 alone: MB = g L² / 8 + p L² / 16 (three-moment equation)
    const double mb_two = g * l * l / 8 + p * l * l / 16;
    const double two_span = span_maximum(g + p, l, 0, mb_two, ej);
    struct Row {
        std::vector<double> spans;
        bool cantilever;
        int span;
        double hand;              // [m]
        double at_left, at_right; // end moments of the hand solution for the abscissa
    } rows[] = {
        {{c, l}, true, 1, tip, 0, 0},
        {{c, l}, true, 2, cant_span, mb_span, 0},
        {{l, l}, false, 1, two_span, 0, mb_two},
        {{l, l}, false, 2, two_span, mb_two, 0},
    };
    EXPECT_NEAR(tip, 3.542e-3, 1e-6);
    EXPECT_NEAR(cant_span, 1.892e-3, 1e-6);
    for (const Row &r : rows) {
        testing::BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, r.spans, 30000, 0.3, 0.6);
        if (r.cantilever) {
            e.caufl.kinda = 2;
            e.caufl.aubr(1) = 0;
        }
        e.cmrv.coact = 0;
        e.cquer.qhso(1) = 4;
        e.cquer.qhsu(1) = 4;
        e.cbems.betar = 17.5;
        e.cbieg.durbie = 1;
        testing::uniform(e, 1, 2, g, p);
        install_design(e);
        analyse(e);
        const auto d = qel::from_record<qel::DeflectionRecord>(run.rec(555, r.span));
        EXPECT_NEAR(d.elastic, r.hand, 2e-3 * r.hand) << r.span;
        if (!(r.cantilever && r.span == 1)) {
            EXPECT_NEAR(d.elastic, span_deflection(g + p, l, r.at_left, r.at_right, ej, d.x), 1e-9) << r.span;
        }
        // the state I value follows the governing elastic value by the coefficient of the field steel
        const WTable &w = e.cbuff.scratch[r.span - 1];
        double fe = r.cantilever && r.span == 1 ? w(14, 6) : std::max(w(6, 7), w(7, 7));
        double fes = r.cantilever && r.span == 1 ? w(14, 7) : std::max(w(6, 6), w(7, 6));
        if (!(r.cantilever && r.span == 1) && (w(8, 2) < 0 || w(9, 2) < 0))
            fes = std::max({fes, w(8, 6), w(9, 6)});
        double k01 = 0;
        rekp01(7, 0.56, 0.6, 0.3, fe, fes, k01);
        EXPECT_NEAR(d.state1_start, k01 * d.elastic, 1e-9) << r.span;
        EXPECT_GT(d.state2_end, d.state1_end) << r.span;
    }
}

} // namespace
} // namespace miravo
