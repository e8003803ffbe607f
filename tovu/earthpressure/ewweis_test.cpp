// Checks of the pile resistance over the depth: the stepping by the pile width with the splits at the
// water level and at the change of width, the shallow and the deep form of the ordinate, and the
// point limit.
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/statetest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tovu;
using namespace tovu::test;

namespace {

struct Piles {
    plat::Arr<float, 20> dz{}, ga{}, gaw{}, phi{}, cp{}, r{}, k{};
    plat::Arr<float, 110> z{}, e{};
    std::int16_t n = 0, ierr = 0;
    Piles() {
        dz(1) = 3, dz(2) = 96;
        for (int i = 1; i <= 2; ++i)
            ga(i) = 20, gaw(i) = 10, phi(i) = static_cast<float>(30 * deg), r(i) = 2, k(i) = 1.5f;
    }
    void run(float zw, float ztop, float zf, float bf1, float zf2, float bf2, std::int16_t nmax = 110) {
        Ewweis(2, RVec(dz), RVec(ga), RVec(gaw), RVec(phi), RVec(cp), 0, RVec(r), RVec(k), zw, ztop, zf, bf1,
               zf2, bf2, 2, nmax, 1, 0, n, RVec(z), RVec(e), ierr);
    }
};

} // namespace

TEST(Ewweis, StepsByThePileWidthWithTheirSplits) {
    // Zone 1 .. 5 m, piles 0.4 m wide above 4 m and 0.5 m below, water at 2 m, layer boundary at 3 m.
    Piles p;
    p.run(2, 1, 5, 0.4f, 4, 0.5f);
    ASSERT_EQ(p.ierr, 0);
    // 1..2: 3 steps of 1/3 (0.4 does not divide 1), 2..3 the same, 3..4: 3 steps, 4..5: 2 steps of 0.5.
    const double expected[] = {1, 1 + 1. / 3, 1 + 2. / 3, 2, 2 + 1. / 3, 2 + 2. / 3, 3,
                               3, 3 + 1. / 3, 3 + 2. / 3, 4, 4,          4.5,        5};
    ASSERT_EQ(p.n, static_cast<int>(std::size(expected)));
    for (int i = 1; i <= p.n; ++i)
        EXPECT_NEAR(p.z(i), expected[i - 1], 1e-5) << i;
    // The overburden at the foot: 1 m dry and 3 m submerged above it.
    const double sig = 20 * 1 + 10 * 3, t = 4, b = 0.5, tn = std::tan(30 * deg), u = 1 / (1 + 2 * tn);
    const double deep = (1.5 - u / 2) * (0.3 + 0.6 * tn) * sig * t * 2 * std::pow(b / (0.3 * t), u);
    EXPECT_NEAR(p.e(p.n), deep / 2, 1e-3 * deep);
    // At the zone top the shallow form is the pile face times the pressure: b (c K + (Q + sigma) R).
    EXPECT_NEAR(p.e(1), 0, 1e-6);
    EXPECT_FLOAT_EQ(Eww(0, 10, 5, 0.5f, 4, 2, 1.5f, 0.4f, 3, 0), 0.4f * (4 * 1.5f + (5 + 10) * 2));
}

TEST(Ewweis, ShallowZoneAndPointLimit) {
    Piles p;
    p.run(99, 1, 2, 0.4f, 50, 0.4f); // zone 1 m < 0.4 / 0.3: the shallow form throughout
    ASSERT_EQ(p.ierr, 0);
    const double tn = std::tan(30 * deg), sig = 20 * 1.0, t = 1;
    EXPECT_NEAR(p.e(p.n), ((1.8 * (1 + tn) * t + 0.4) * 0 + (0.9 * t * tn + 0.4) * sig * 2) / 2, 1e-4);
    p.run(99, 0, 40, 0.1f, 50, 0.1f, 110);
    EXPECT_EQ(p.ierr, 1731);
    EXPECT_EQ(p.n, 110);
}
