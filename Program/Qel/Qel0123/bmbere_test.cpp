// Effective flange widths and moments of inertia against hand calculations, the parallel-axis rule
// from the top edge and a numerical integration of the section over thin strips.
#include "Program/Qel/Qel0123/bmbere.h"

#include "Program/Qel/Qel0123/testing/beam_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace qel {
namespace {

// Cross-section 1 of type `type` in every span of a beam of n spans of length L.
void beam(int n, float L, int type, float b0, float d, float dO, float dU, float p1, float p2) {
    // The helper sets neither given nor effective flange widths. A test that needs them assigns
    // them after this call.
    test::reset_blocks();
    m03.n = n;
    // All spans share cross-section 1, so given widths are found under index 1 while effective
    // widths are kept per span.
    for (int i = 1; i <= n; ++i) {
        m03.length(i) = L;
        m03.cs(i) = 1;
    }
    m03.type(1) = type;
    m03.b0(1) = b0;
    m03.d(1) = d;
    m03.t_top(1) = dO;
    m03.t_bot(1) = dU;
    m03.proj1(1) = p1;
    m03.proj2(1) = p2;
}

// The reduction factor written out independently of the code.
double f_ref(double x, double y) {
    // Evaluated in double, so agreement with the float routine also bounds its rounding error.
    double f = (1.99 - 1.1 * x - 1.75 * x * x) - (3.52 - 4.98 * x - 4.0 * x * x) * y +
               (1.68 - 3.89 * x - 0.33 * x * x) * y * y;
    return std::min(f, 1.0);
}

// The span's position sets the effective length: 600 cm for an end span of 8 m, 480 cm for an
// inner one, 800 cm for a single one. For the first case x = 15/60 = 0.25 and y = sqrt(100/600) =
// 0.408 give f = 0.893, hence 2 * 100 * 0.893 + 30 = 208.7.
TEST(Bmbere, WidthsOfTheTBeamInEndInnerAndSingleSpans) {
    struct Case {
        int n, span;
        double expected;
    } cases[] = {{2, 1, 208.7}, {3, 2, 194.9}, {1, 1, 225.1}, {3, 3, 208.7}};
    for (const auto &c : cases) {
        beam(c.n, 8.0f, 3, 30, 60, 15, 0, 100, 100);
        // A nonzero start value, so that the clearing by Bmbere can be observed.
        m03.b_top(1) = 120.0f;
        int i = c.span;
        Bmbere(i);
        EXPECT_NEAR(m03.bm_top(i), c.expected, 0.05) << c.n << " spans, span " << c.span;
        EXPECT_EQ(m03.bm_bot(i), 0.0f);
        EXPECT_EQ(m03.b_top(1), 0.0f) << "given flange width cleared";
    }
}

TEST(Bmbere, ProjectionWiderThanTheEffectiveLengthIsCut) {
    // Single span of 8 m: l0 = 800 cm; b = 1000 is cut to 800 with y = 1, where
    // f(x, 1) = 0.15 - 0.01 x + 1.92 x² = 0.2675 for x = 0.25.
    beam(1, 8.0f, 3, 30, 60, 15, 0, 1000, 1000);
    int i = 1;
    Bmbere(i);
    EXPECT_NEAR(m03.bm_top(1), 2 * 800 * 0.2675 + 30, 0.05);
}

// 40/50 = 0.8 is limited to 0.3, so both thicknesses must give the same width.
TEST(Bmbere, ThicknessRatioAboveLimitCountsAsLimit) {
    beam(2, 6.0f, 3, 25, 50, 40, 0, 80, 60);
    int i = 1;
    Bmbere(i);
    const float thick = m03.bm_top(1);
    beam(2, 6.0f, 3, 25, 50, 15, 0, 80, 60); // 15 / 50 = 0.3
    Bmbere(i);
    EXPECT_FLOAT_EQ(thick, m03.bm_top(1));
    // End span of 6 m: 0.75 * 600 cm.
    const double l0 = 450.0;
    EXPECT_NEAR(thick, 80 * f_ref(0.3, std::sqrt(80 / l0)) + 60 * f_ref(0.3, std::sqrt(60 / l0)) + 25, 0.01);
}

// Here x = 0.3 and y = sqrt(5/750) = 0.082, for which the formula gives about 1.37. The cap at 1
// leaves 5 + 5 + 30 = 40.
TEST(Bmbere, FactorNeverAboveOne) {
    // A narrow projection keeps its full width.
    beam(2, 10.0f, 3, 30, 60, 18, 0, 5, 5);
    int i = 1;
    Bmbere(i);
    EXPECT_FLOAT_EQ(m03.bm_top(1), 40.0f);
}

// Type 4 takes both projections with the bottom ratio 12/60 = 0.2. Type 5 uses the top ratio 15/60
// = 0.25 and copies the result to the bottom. Type 6 has one projection per flange, the first at
// the top and the second at the bottom. The factor 0.6 applies to the projections, not to the web
// width.
TEST(Bmbere, BottomDoubleAndZFlanges) {
    const double l0 = 600.0; // first of two spans of 8 m
    const double y1 = std::sqrt(100 / l0), y2 = std::sqrt(50 / l0);
    struct Case {
        int type;
        double top, bottom;
    } cases[] = {
        {4, 0.0, 0.6 * (100 * f_ref(0.2, y1) + 50 * f_ref(0.2, y2)) + 30},
        {5, 0.6 * (100 * f_ref(0.25, y1) + 50 * f_ref(0.25, y2)) + 30,
         0.6 * (100 * f_ref(0.25, y1) + 50 * f_ref(0.25, y2)) + 30},
        {6, 0.6 * 100 * f_ref(0.25, y1) + 30, 0.6 * 50 * f_ref(0.2, y2) + 30},
    };
    for (const auto &c : cases) {
        beam(2, 8.0f, c.type, 30, 60, 15, 12, 100, 50);
        int i = 1;
        Bmbere(i);
        EXPECT_NEAR(m03.bm_top(1), c.top, 0.01) << "type " << c.type;
        EXPECT_NEAR(m03.bm_bot(1), c.bottom, 0.01) << "type " << c.type;
    }
}

TEST(Bmbere, NoHeightOrLengthLeavesTheWidths) {
    for (float L : {0.0f, 8.0f}) {
        // The first run has a height but no length, the second a length but no height; either one
        // alone must make Bmbere return before it assigns an effective width.
        beam(2, L, 3, 30, L > 0 ? 0.0f : 60.0f, 15, 0, 100, 100);
        m03.bm_top(1) = 150.0f;
        int i = 1;
        Bmbere(i);
        EXPECT_EQ(m03.bm_top(1), 150.0f);
        EXPECT_FALSE(std::isnan(m03.bm_top(1)));
    }
}

// The moment of inertia from the top edge: centroid of the rectangles, then the parallel-axis rule.
struct Rect {
    double b, h, top; // width, height, distance of its upper edge from the top of the section
};
// The parts must not overlap, so the web is passed without the flange heights. Tmbere instead
// takes the web over the full height and adds only the flange overhangs, which makes this an
// independent check. Sizes are in cm; the division by 1e4 gives the unit of Tmbere.
double inertia_parallel_axis(const std::vector<Rect> &parts) {
    double a = 0, s = 0;
    for (const auto &r : parts) {
        a += r.b * r.h;
        s += r.b * r.h * (r.top + r.h / 2);
    }
    const double zc = s / a;
    double j = 0;
    for (const auto &r : parts)
        j += r.b * r.h * r.h * r.h / 12 + r.b * r.h * std::pow(r.top + r.h / 2 - zc, 2);
    return j / 1e4;
}

// The same by integrating the width over thin strips of the height.
double inertia_integrated(double d, const std::function<double(double)> &width_at) {
    const int strips = 20000;
    const double dz = d / strips;
    double a = 0, s = 0, q = 0;
    for (int k = 0; k < strips; ++k) {
        // The width is sampled at the middle of the strip, so a strip that a flange edge cuts
        // through counts wholly with one width.
        const double z = (k + 0.5) * dz;
        const double b = width_at(z);
        a += b * dz;
        s += b * z * dz;
        q += b * z * z * dz;
    }
    const double zc = s / a;
    // Moves the second moment from the top edge to the centroid.
    return (q - a * zc * zc) / 1e4;
}

TEST(Tmbere, RectangleAndTBeam) {
    beam(1, 8.0f, 2, 30, 60, 0, 0, 0, 0);
    int k = 1, i = 1;
    Tmbere(k, i);
    // 30 * 60³ / 12 = 540000 cm⁴.
    EXPECT_NEAR(m03.inertia(1), 54.0, 1e-4);

    beam(1, 8.0f, 3, 30, 60, 15, 0, 0, 0);
    m03.b_top(1) = 100.0f;
    Tmbere(k, i);
    // The overhang of 70 * 15 = 1050 cm² shifts the centroid up by 45 * 1050 / 2 / 2850 = 8.29 cm
    // from mid-height.
    EXPECT_NEAR(m03.inertia(1), 89.54, 0.005);
    EXPECT_NEAR(m03.inertia(1), inertia_parallel_axis({{100, 15, 0}, {30, 45, 15}}), 1e-3);
    EXPECT_NEAR(m03.inertia(1), inertia_integrated(60, [](double z) { return z < 15 ? 100.0 : 30.0; }), 1e-3);
}

TEST(Tmbere, FlangeFromGivenWidthElseFromTheSpanElseNone) {
    beam(1, 8.0f, 3, 30, 60, 15, 0, 0, 0);
    int k = 1, i = 1;
    m03.bm_top(1) = 100.0f;
    Tmbere(k, i);
    EXPECT_NEAR(m03.inertia(1), 89.54, 0.005) << "the span's effective width";
    // The effective width of 100 is still set, so only the precedence of the given width can
    // produce this result.
    m03.b_top(1) = 60.0f;
    Tmbere(k, i);
    EXPECT_NEAR(m03.inertia(1), inertia_parallel_axis({{60, 15, 0}, {30, 45, 15}}), 1e-3)
        << "given width first";
    m03.b_top(1) = 0.0f;
    m03.bm_top(1) = 0.0f;
    Tmbere(k, i);
    EXPECT_NEAR(m03.inertia(1), 54.0, 1e-4) << "no flange";
}

TEST(Tmbere, GeneratedSectionsAgreeWithTheIndependentRules) {
    // The fixed seed repeats the same sections, so a reported run number can be traced again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int run = 0; run < 200; ++run) {
        const int type = 3 + run % 4; // 3, 4, 5, 6
        const float b0 = 20 + 40 * u(rng), d = 40 + 100 * u(rng);
        // Even at the smallest height of 40 two flanges take at most 16 each, which leaves a web
        // between them.
        const float dO = (type == 4) ? 0.0f : 8 + 0.2f * d * u(rng);
        const float dU = (type == 3) ? 0.0f : 8 + 0.2f * d * u(rng);
        // Flanges are never narrower than the web, so no overhang is negative.
        const float bO = b0 + 150 * u(rng), bU = b0 + 150 * u(rng);
        beam(1, 8.0f, type, b0, d, dO, dU, 0, 0);
        m03.b_top(1) = type == 4 ? 0.0f : bO;
        m03.b_bot(1) = type == 3 ? 0.0f : bU;
        int k = 1, i = 1;
        Tmbere(k, i);
        std::vector<Rect> parts;
        if (type != 4)
            parts.push_back({bO, dO, 0});
        parts.push_back({b0, d - dO - dU, dO});
        if (type != 3)
            parts.push_back({bU, dU, d - dU});
        const double ref = inertia_parallel_axis(parts);
        // The relative part allows for single precision, the absolute part for small values.
        EXPECT_NEAR(m03.inertia(1), ref, 2e-5 * ref + 1e-3) << "run " << run;
        const double integ = inertia_integrated(d, [&](double z) {
            if (type != 4 && z < dO)
                return double(bO);
            if (type != 3 && z > d - dU)
                return double(bU);
            return double(b0);
        });
        // Looser than above, because flange edges seldom fall on a strip boundary.
        EXPECT_NEAR(m03.inertia(1), integ, 1e-3 * ref) << "run " << run;
    }
}

// With no web and no flange widths the area is 0; without the early return the centroid offset
// would be 0/0.
TEST(Tmbere, SectionWithoutAreaGivesNoInertia) {
    beam(1, 8.0f, 3, 0, 0, 15, 0, 0, 0);
    int k = 1, i = 1;
    Tmbere(k, i);
    EXPECT_EQ(m03.inertia(1), 0.0f);
}

} // namespace
} // namespace qel
