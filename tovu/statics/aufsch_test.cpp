// Checks of the result lines: the zero of the shear force of a simple beam becomes a point of its own
// at the closed-form depth, the grid step grows to 0.5 m for walls deeper than 40 m, and a state
// without subgrade solved in mode 0 gives reactions but no result lines.
#include "incl/glloes.h"
#include "tovu/statics/statics.h"
#include "tovu/statics/walltest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tovu;
using namespace tovu::test;

namespace {

struct Line {
    plat::Arr<float, 200> z{}, q{};
    std::int16_t n = 0;
    explicit Line(float value) {
        z(1) = 0.0f;
        z(2) = 99.0f;
        q(1) = q(2) = value;
        n = 2;
    }
};

} // namespace

TEST(Aufsch, ZeroOfTheShearBecomesAPoint) {
    // Simple beam under a linearly growing load q(z) = a z: the shear vanishes at L / sqrt(3).
    const float L = 5.1f, a = 4.0f;
    plain_wall(L, 5.0e4f);
    grube.KK = 1;
    rech.KFF = 2;
    Line load(0.0f);
    load.q(2) = a * 99.0f;
    std::int16_t ierr = -1;
    Traere(ierr, RVec(load.z), RVec(load.q), load.n, 2);
    ASSERT_EQ(ierr, 0);
    const float zero = L / std::sqrt(3.0f);
    int found = 0;
    for (int i = 1; i <= load.n; ++i)
        if (rech.ITSCH(i) & 8)
            found = i;
    ASSERT_GT(found, 0);
    EXPECT_NEAR(load.z(found), zero, 0.005f);
    EXPECT_NEAR(rech.RQU(found), 0.0f, 0.01f * a * L * L);
    EXPECT_NEAR(rech.ZQ0, load.z(found), 1e-6f);
    // Largest moment of the triangular load: a L^3 / (9 sqrt 3); M = -EI w'' is positive in the span.
    EXPECT_NEAR(rech.RMO(found), a * L * L * L / (9.0f * std::sqrt(3.0f)), 1e-3f * a * L * L * L);
}

TEST(Aufsch, GridStepAndModes) {
    struct Row {
        float length, step;
    };
    for (const Row r : {Row{10.0f, 0.25f}, Row{42.0f, 0.5f}}) {
        plain_wall(r.length, 5.0e4f);
        rech.KFF = 3;
        Line load(1.0f);
        std::int16_t ierr = -1;
        Traere(ierr, RVec(load.z), RVec(load.q), load.n, 2);
        ASSERT_EQ(ierr, 0);
        int grid = 0;
        for (int i = 1; i <= load.n; ++i) {
            if ((rech.ITSCH(i) & 2) == 0)
                continue;
            ++grid;
            const float k = load.z(i) / r.step;
            EXPECT_NEAR(k, std::round(k), 1e-3f) << "grid point at " << load.z(i);
        }
        EXPECT_EQ(grid, static_cast<int>(std::round(r.length / r.step)) + 1) << r.length;
    }
    // Mode 0 (no subgrade): reactions, no result lines, the point count unchanged.
    plain_wall(6.0f, 5.0e4f);
    rech.KFF = 3;
    Line load(2.0f);
    rech.RMO.fill(-7.0f);
    std::int16_t ierr = -1;
    Traere(ierr, RVec(load.z), RVec(load.q), load.n, 0);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(load.n, 2);
    EXPECT_EQ(rech.RMO(1), -7.0f);
    EXPECT_NEAR(glloes.AUFLK(2 * glloes.IKNOT - 1), 2.0 * 6.0, 1e-6) << "the foot carries the load";
}
