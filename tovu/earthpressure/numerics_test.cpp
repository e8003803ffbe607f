// Checks of the numeric helpers of the excavation engine: line crossing, quadratic roots, tolerance,
// rounding, layer means, wall-friction force, layer ordinates and the two sorts.
#include "incl/boden.h"
#include "tovu/earthpressure/numerics.h"
#include "tovu/earthpressure/statetest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tovu;

TEST(Lcross, CrossingAndInterpolation) {
    float x = 0, y = 0;
    std::int16_t ierr = -1;
    Lcross(0, 0, 1, 1, 1, 0, 0, x, y, ierr); // y = x against y = 1 - x
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Lcross(0, 0, 1, 1, 1, 2, 0, x, y, ierr); // parallel: y = x against y = x + 1
    EXPECT_EQ(ierr, 7121);
    // y still held 0.5 from the first call, so this shows that a failing call overwrites it.
    EXPECT_EQ(y, 0.0f);
    x = 3.0f; // outside the interval: the line is extended
    Lcross(0, 0, 0, 1, 2, 0, 1, x, y, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(y, 6.0f);
    Lcross(1, 0, 0, 1, 2, 0, 1, x, y, ierr);
    EXPECT_EQ(ierr, 7121);
}

TEST(Qugl, RootsOfQuadratics) {
    struct Row {
        float a, b, c, x1, x2;
    };
    // In row order: two roots with the larger first, the linear case 4 / 2, no usable coefficient,
    // a negative discriminant that yields -p twice, and a double root.
    const std::vector<Row> rows = {
        {1, -3, 2, 2, 1}, {0, 2, -4, 2, 2}, {0, 0, 1, 3.3e38f, 3.3e38f}, {1, 0, 1, 0, 0}, {1, -2, 1, 1, 1},
    };
    for (const Row &r : rows) {
        float x1 = 0, x2 = 0;
        Qugl(r.a, r.b, r.c, x1, x2);
        EXPECT_FLOAT_EQ(x1, r.x1) << r.a << " " << r.b << " " << r.c;
        EXPECT_FLOAT_EQ(x2, r.x2) << r.a << " " << r.b << " " << r.c;
    }
}

TEST(Scalars, ToleranceArcCosineAndRounding) {
    float eps = 0;
    Mtol(eps);
    EXPECT_FLOAT_EQ(eps, 1.2e-7f);
    // Arguments beyond -1..1 count as the nearer limit, giving 0 and pi instead of NaN.
    EXPECT_EQ(Arko(1.0000001f), 0.0f);
    EXPECT_FLOAT_EQ(Arko(-2.0f), 4.0f * std::atan(1.0f));
    struct Row {
        float x;
        std::int16_t want;
    };
    // Halves round away from zero and large values saturate symmetrically at 32767. In float,
    // 0.49999997 + 0.5 already rounds to 1.0, so adding a half and truncating would give 1 instead
    // of 0.
    for (const Row r : {Row{2.5f, 3}, Row{-2.5f, -3}, Row{1.0e6f, 32767}, Row{-1.0e6f, -32767},
                        Row{0.49999997f, 0}, Row{2.4f, 2}, Row{-0.6f, -1}})
        EXPECT_EQ(Irnd(r.x), r.want) << r.x;
}

TEST(Rmean, ThicknessWeightedMean) {
    plat::Arr<float, 20> dz{}, v{};
    // The layer bottoms lie at 2, 5 and 10, so 2.5 to 4.5 stays inside layer 2.
    dz(1) = 2, dz(2) = 3, dz(3) = 5;
    v(1) = 10, v(2) = 20, v(3) = 30;
    EXPECT_FLOAT_EQ(Rmean(2.5f, 4.5f, 2, 2, 3, dz, v, 0.0f), 20.0f);
    // 1 m of layer 1, 3 m of layer 2, 1 m of layer 3
    EXPECT_FLOAT_EQ(Rmean(1.0f, 6.0f, 1, 3, 3, dz, v, 0.0f), (10.0f + 60.0f + 30.0f) / 5.0f);
    // The bottom lies above the top here; such an interval yields 0 instead of a negative
    // thickness.
    EXPECT_FLOAT_EQ(Rmean(3.0f, 2.0f, 1, 1, 3, dz, v, 0.0f), 0.0f);
}

TEST(Verkom, WallFrictionForceAccumulatesPerLayer) {
    const float pi = 4.0f * std::atan(1.0f);
    test::reset_blocks();
    boden.IANZS(1) = 2;
    boden.DZ(1, 1) = 2, boden.DZ(2, 1) = 2;
    boden.DELA(1, 1) = pi / 6, boden.DELA(2, 1) = pi / 4;
    boden.DELP(1, 2) = -pi / 12, boden.DELP(2, 2) = -pi / 12;
    plat::Arr<float, 200> z{}, w{}, zv{}, wv{};
    // The load is a triangle of area 10 down to depth 2, then a rectangle of area 20 down to 4.
    z(1) = 0, z(2) = 2, z(3) = 4;
    w(1) = 0, w(2) = 10, w(3) = 10;
    std::int16_t n = 3;
    Verkom(0.0f, z, w, n, zv, wv, 1);
    EXPECT_EQ(n, 3);
    EXPECT_FLOAT_EQ(zv(3), 4.0f);
    EXPECT_FLOAT_EQ(wv(1), 0.0f);
    EXPECT_NEAR(wv(2), 10.0f * std::tan(pi / 6), 1e-5);
    // Each area takes the angle of its own layer: 10 tan 30 degrees plus 20 tan 45 degrees, about
    // 25.77.
    EXPECT_NEAR(wv(3), 10.0f * std::tan(pi / 6) + 20.0f, 1e-4);
    // With 2 as the last argument the DELP angles apply; being negative, they turn the sum of 30
    // into a negative force.
    Verkom(0.0f, z, w, n, zv, wv, 2);
    EXPECT_NEAR(wv(3), 30.0f * std::tan(-pi / 12), 1e-4);
    test::reset_blocks();
}

TEST(Eoeu, LayerOrdinates) {
    float sig = 20, etop = 0, zbot = 0, ebot = 0;
    // sig goes in as the stress at the layer top and comes back as that at its bottom, 20 + 18 * 2
    // = 56, ready for the next layer. The ordinates are 0.5 times these stresses.
    Eoeu(sig, 0.5f, 18, 2, 1, 3, etop, zbot, ebot);
    EXPECT_FLOAT_EQ(etop, 10.0f);
    EXPECT_FLOAT_EQ(sig, 56.0f);
    EXPECT_FLOAT_EQ(zbot, 5.0f);
    EXPECT_FLOAT_EQ(ebot, 28.0f);
}

TEST(Sorts, TetsoAndSorti) {
    plat::Arr<float, 10> v{};
    plat::Arr<std::int16_t, 10> idx{};
    v(1) = 3, v(2) = 1, v(3) = 2;
    idx(1) = 1, idx(2) = 2, idx(3) = 3;
    // The last argument 1 sorts ascending and 0 descending; idx moves with v and so records where
    // each value came from.
    Tetso(v, idx, 3, 1);
    EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + 3), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(std::vector<std::int16_t>(idx.begin(), idx.begin() + 3), (std::vector<std::int16_t>{2, 3, 1}));
    Tetso(v, idx, 3, 0);
    EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + 3), (std::vector<float>{3, 2, 1}));

    // Wall loads by depth: the entry with flag 0 keeps its place.
    plat::Arr<float, 10> depth{}, value{};
    plat::Arr<std::int16_t, 10> kind{}, type{};
    const float d[] = {4, 9, 1, 2};
    const std::int16_t k[] = {1, 0, 3, 1};
    for (int i = 0; i < 4; ++i) {
        depth(i + 1) = d[i];
        value(i + 1) = 10.0f * static_cast<float>(i + 1);
        kind(i + 1) = k[i];
        type(i + 1) = static_cast<std::int16_t>(i + 1);
    }
    // Only 4, 1 and 2 are sorted, into places 1, 3 and 4, while depth 9 stays second. type was
    // filled with the original positions, so it shows the permutation applied to all columns.
    Sorti<float, std::int16_t>(depth, value, kind, type, 4);
    EXPECT_EQ(std::vector<float>(depth.begin(), depth.begin() + 4), (std::vector<float>{1, 9, 2, 4}));
    EXPECT_EQ(std::vector<float>(value.begin(), value.begin() + 4), (std::vector<float>{30, 20, 40, 10}));
    EXPECT_EQ(std::vector<std::int16_t>(type.begin(), type.begin() + 4),
              (std::vector<std::int16_t>{3, 2, 4, 1}));
}
