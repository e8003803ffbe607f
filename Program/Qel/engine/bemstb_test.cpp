// The rectangle under moment and axial force: the lever rule between the steel layers, and the
// coefficient ranges of pure bending against the strain-plane integration of the concrete law.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/testbeam.h"

#include <gtest/gtest.h>

#include <cmath>

namespace miravo {
namespace {

TEST(Bemstb, TensionBetweenTheLayersByTheLeverRule) {
    // 0.30 x 0.60 chord, steel 3 cm from each edge (h = 0.57), N = 200 kN at e = 0.1 m
    double kx = 0, kz = 0, e1 = 0, e2 = 0, as1 = 0, as2 = 0;
    int fail = 0;
    Bemstb(17.5, 500, 0.30, 0.57, 0.03, 20, 200, kx, kz, e1, e2, as1, as2, fail);
    const double total = 1.75 * 200 / 500 * 10; // cm²: 1.75 N / betaS
    EXPECT_EQ(fail, 0);
    EXPECT_NEAR(as1 + as2, total, 1e-12);
    // moments about the middle of the layers: the force's eccentricity 0.1 m, the layers 0.27 m off
    EXPECT_NEAR((as1 - as2) * 0.27, total * 0.1, 1e-12);
}

TEST(Bemstb, PureBendingRangesAgreeWithTheStrainPlanes) {
    // The coefficient ranges are fitted to the strain planes of the concrete law: within 3 %.
    const testing::BendingOracle o{0.30, 0.60, 0, 0, 0.55, 0.05, 17.5, 500};
    for (double part : {0.1, 0.3, 0.5, 0.7, 0.85, 0.95}) {
        const double m = part * o.moment(3.5, 3.0);
        double kx = 0, kz = 0, e1 = 0, e2 = 0, as1 = 0, as2 = 0, ref1 = 0, ref2 = 0;
        int fail = 0;
        Bemstb(17.5, 500, 0.30, 0.55, 0.05, m, 0, kx, kz, e1, e2, as1, as2, fail);
        o.design(m, ref1, ref2);
        EXPECT_EQ(fail, 0);
        EXPECT_NEAR(as1, ref1, 0.03 * ref1) << m;
        EXPECT_EQ(as2, 0);
    }
}

TEST(Bemstb, FlagsAndCompressionSteel) {
    double kx = 0, kz = 0, e1 = 0, e2 = 0, as1 = 0, as2 = 0;
    int fail = 0;
    // a compressive force far outside with a moment that does not stretch the steel side: flag 1
    Rstbem(0.175, 5, 0.30, 55, 5, -10, 100, kx, kz, e1, e2, as1, as2, fail);
    EXPECT_EQ(fail, 1);
    // beyond the last range: compression steel; a layer far from the edge does not yield and needs more
    Rstbem(0.175, 5, 0.30, 55, 5, 60, 0, kx, kz, e1, e2, as1, as2, fail);
    const double yielding = as2;
    EXPECT_GT(yielding, 0);
    Rstbem(0.175, 5, 0.30, 55, 16, 60, 0, kx, kz, e1, e2, as1, as2, fail);
    const double es2 = (55.0 - 16) * 6.5 / 55 - 3;
    const double mr = 60 / (55.0 * 55 * 0.30 * 0.175), kk = 55 * 0.30 * 0.175 / 5;
    EXPECT_NEAR(as2, (175 * mr - 33.77) * 55 * kk / (55 - 16) * 5 / (2.1 * es2), 1e-9);
}

} // namespace
} // namespace miravo
