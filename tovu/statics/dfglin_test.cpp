// Checks of the adaptive integrator against exact solutions (growth y' = y, the harmonic oscillator
// in both directions) and of its step rules: an empty interval, a too short one, the initial step
// estimate, the two halves, step reuse and the smallest-step failure, and too many equations.
#include "tovu/statics/statics.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tovu;

namespace {

int calls = 0;

void growth(float, DVec y, DVec yp, SegTable &, std::int16_t) {
    ++calls;
    yp(1) = y(1);
}

void oscillator(float, DVec y, DVec yp, SegTable &, std::int16_t) {
    ++calls;
    yp(1) = y(2);
    yp(2) = -y(1);
}

void still(float, DVec, DVec yp, SegTable &, std::int16_t) {
    ++calls;
    yp(1) = 0.0;
}

// Derivative whose error never meets a tight tolerance at the floor: y' = 1e6 y.
void stiff(float, DVec y, DVec yp, SegTable &, std::int16_t) {
    ++calls;
    yp(1) = 1e6 * y(1);
}

struct Integration {
    double y[2] = {0, 0}, yp[2] = {0, 0};
    StageWork w{};
    SegTable tab{};
    float relerr = 1e-5f;
    std::int16_t status = -1;

    void go(float t, float tout, float &h, float floor, std::int16_t n, Derivs f, float abserr = 1e-6f) {
        Dfglin(t, tout, h, floor, DVec(y, n), DVec(yp, n), n, f, w, tab, 0, relerr, abserr, status);
    }
};

} // namespace

TEST(Dfglin, MatchesExactSolutions) {
    struct Row {
        const char *name;
        Derivs f;
        std::int16_t n;
        float t, tout;
        double y0[2];
        double expect[2];
    };
    const double e2 = std::exp(2.0);
    const Row rows[] = {
        {.name = "growth", .f = growth, .n = 1, .t = 0, .tout = 2, .y0 = {1, 0}, .expect = {e2, 0}},
        {.name = "oscillator forward",
         .f = oscillator,
         .n = 2,
         .t = 0,
         .tout = 3,
         .y0 = {1, 0},
         .expect = {std::cos(3.0), -std::sin(3.0)}},
        {.name = "oscillator backward",
         .f = oscillator,
         .n = 2,
         .t = 3,
         .tout = 0,
         .y0 = {std::cos(3.0), -std::sin(3.0)},
         .expect = {1, 0}},
    };
    for (const Row &r : rows) {
        Integration run;
        run.y[0] = r.y0[0];
        run.y[1] = r.y0[1];
        float h = 0.0f;
        run.go(r.t, r.tout, h, 1e-6f, r.n, r.f);
        EXPECT_EQ(run.status, 0) << r.name;
        for (int k = 0; k < r.n; ++k)
            EXPECT_NEAR(run.y[k], r.expect[k], 2e-4 * (1.0 + std::fabs(r.expect[k])))
                << r.name << " component " << k;
        if (r.tout < r.t) {
            EXPECT_LT(h, 0.0f) << r.name << ": a backward run proposes negative steps";
        }
    }
}

TEST(Dfglin, EmptyAndTooShortIntervals) {
    Integration run;
    run.y[0] = 3.0;
    float h = 0.7f;
    calls = 0;
    run.go(1.0f, 1.0f, h, 1e-4f, 1, growth);
    EXPECT_EQ(run.y[0], 3.0);
    EXPECT_EQ(run.yp[0], 3.0);
    EXPECT_EQ(h, 0.7f);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(calls, 1);

    // Shorter than 26u |t|: one explicit step y + dt y', derivative re-evaluated at the end.
    run.y[0] = 1.0;
    const float t = 1000.0f, dt = 1e-3f;
    calls = 0;
    run.go(t, t + dt, h, 1e-6f, 1, growth);
    const double step = static_cast<double>((t + dt) - t);
    EXPECT_DOUBLE_EQ(run.y[0], 1.0 + step);
    EXPECT_EQ(calls, 2);
}

TEST(Dfglin, StepRules) {
    // All derivatives zero: the first step is the whole interval, one Fehlberg step (1 + 5 + 1 calls).
    Integration run;
    run.y[0] = 2.0;
    float h = 0.0f;
    calls = 0;
    run.go(0.0f, 1.0f, h, 1e-4f, 1, still);
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(run.y[0], 2.0);

    // An interval between one and two steps long is covered in two equal halves.
    h = 0.6f;
    calls = 0;
    run.go(0.0f, 1.0f, h, 1e-4f, 1, still);
    EXPECT_EQ(calls, 1 + 2 * 6);

    // The step returned by one call is the first trial of the next.
    Integration a;
    a.y[0] = 1.0;
    float ha = 0.0f;
    a.go(0.0f, 1.0f, ha, 1e-6f, 1, growth);
    float proposed = ha;
    Integration b;
    b.y[0] = a.y[0];
    float hb = proposed;
    calls = 0;
    b.go(1.0f, 1.0f + 4.0f * proposed, hb, 1e-6f, 1, growth);
    EXPECT_GE(calls, 1 + 6); // at least one step, never a new estimate
    EXPECT_NEAR(b.y[0], std::exp(1.0 + 4.0 * proposed), 1e-3 * b.y[0]);

    // The relative tolerance is raised to 2u + 1e-10 and the caller sees it.
    Integration c;
    c.relerr = 0.0f;
    c.y[0] = 1.0;
    float hc = 0.0f;
    c.go(0.0f, 0.1f, hc, 1e-4f, 1, growth);
    EXPECT_GT(c.relerr, 2.0f * 1.19e-7f);
}

TEST(Dfglin, FailureAtTheSmallestStepStillReachesTheEnd) {
    Integration run;
    run.y[0] = 1.0;
    run.relerr = 1e-7f;
    float h = 0.0f;
    run.go(0.0f, 1e-5f, h, 5e-6f, 1, stiff, 0.0f);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(std::isfinite(run.y[0]));
    EXPECT_GT(run.y[0], 1.0);
}

// More equations than the state holds, or than the work columns hold, stop with the index error
// before a step is made, and the state is left as it was.
TEST(Dfglin, MoreEquationsThanTheStateHoldsStop) {
    for (const std::int16_t n : {std::int16_t{3}, std::int16_t{16}}) {
        SCOPED_TRACE(n);
        double y[16] = {1.0, 2.0}, yp[16] = {};
        StageWork w{};
        SegTable tab{};
        float h = 0.1f, relerr = 1e-5f;
        std::int16_t status = -1;
        const long long held = n == 3 ? 2 : 16;
        EXPECT_THROW(Dfglin(0.0f, 1.0f, h, 1e-4f, DVec(y, held), DVec(yp, held), n, still, w, tab, 0, relerr,
                            1e-6f, status),
                     plat::IndexError);
        EXPECT_EQ(y[0], 1.0);
        EXPECT_EQ(y[1], 2.0);
    }
}
