// Checks of the regula-falsi step of the toe search: stepping down while the residual keeps its sign,
// the false-position step at the bracket, and halving after ten steps from one side. The search is
// driven on residuals with a known root.
#include "tovu/statics/statics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace tovu;

namespace {

// Runs the search as the sub-step does: a first trial at z0 + step, then Refal until the step
// vanishes. Returns the level reached and the number of trials.
std::pair<float, int> search(const std::function<float(float)> &residual, float z0, float step) {
    float ra = 0, rprev = 0, d = 0, z = z0 + step;
    std::int16_t phase = 2, count = 0;
    ra = residual(z);
    int trials = 1;
    float r = ra;
    Refal(ra, rprev, r, d, step, phase, count);
    while (std::fabs(step) > 1e-6f && trials < 200) {
        z += step;
        r = residual(z);
        ++trials;
        if (std::fabs(r) < 1e-6f)
            break;
        Refal(ra, rprev, r, d, step, phase, count);
    }
    return {z, trials};
}

} // namespace

TEST(Refal, BracketThenFalsePosition) {
    struct Row {
        const char *name;
        std::function<float(float)> f;
        float root;
    };
    const Row rows[] = {
        {.name = "linear", .f = [](float z) { return 3.0f - z; }, .root = 3.0f},
        {.name = "cubic",
         .f = [](float z) { return 8.0f - 0.3f * z * z * z; },
         .root = std::cbrt(8.0f / 0.3f)},
        // Strongly one-sided: false position keeps one end and falls back to halving.
        {.name = "one-sided", .f = [](float z) { return std::exp(4.0f - z) - 1.0f; }, .root = 4.0f},
    };
    for (const Row &r : rows) {
        auto [z, trials] = search(r.f, 0.0f, 0.5f);
        EXPECT_NEAR(z, r.root, 1e-3f) << r.name;
        EXPECT_LT(trials, 50) << r.name;
    }
}

TEST(Refal, StepsAndPhases) {
    float ra = 5.0f, rprev = 0.0f, r = 4.0f, d = 0.0f, step = 0.5f;
    std::int16_t phase = 2, count = 0;
    Refal(ra, rprev, r, d, step, phase, count); // same sign: step 2 downwards, still searching
    EXPECT_EQ(step, 2.0f);
    EXPECT_EQ(phase, 2);
    EXPECT_EQ(ra, 4.0f);
    r = -4.0f;
    Refal(ra, rprev, r, d, step, phase, count); // bracket: back by half of the last step
    EXPECT_EQ(phase, 3);
    EXPECT_EQ(count, 1);
    EXPECT_FLOAT_EQ(d, -2.0f);
    EXPECT_FLOAT_EQ(step, -1.0f);
    count = 10;
    r = -1.0f;
    Refal(ra, rprev, r, d, step, phase, count); // eleventh one-sided step: bisection
    EXPECT_EQ(count, 11);
    EXPECT_FLOAT_EQ(step, d / 2.0f);
    phase = 1;
    step = 0.3f;
    Refal(ra, rprev, r, d, step, phase, count);
    EXPECT_EQ(step, 0.3f);
}
