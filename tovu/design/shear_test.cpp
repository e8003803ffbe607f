// Checks of the shear design against DIN 1045 Table 13 and hand values: the lever-arm factor of a
// circle, the reference shear stress of rectangles and circles, the decisive sections next to direct
// supports, the load share near a support, the slab limit and the reduced design shear stress.
#include "platform/runtime/arr.h"
#include "tovu/design/shear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tovu;

TEST(Faktoz, LeverArmFactorOfACircle) {
    struct Row {
        float ra, as, t, expected;
    };
    const float f2 = 0.79f - 0.0186f * 2; // a = 2 AS / (10 RA) = 2
    const std::vector<Row> rows = {
        {.ra = 0.5f, .as = 0, .t = 30, .expected = 0.88f},
        {.ra = 0.5f, .as = 0, .t = 90, .expected = (0.0037f - 0.88f / 180) * 90 + 1.3333f * 0.88f - 0.22f},
        {.ra = 0.5f, .as = 0, .t = 360, .expected = 0.66f}, // g = 0.5253 lies below the floor
        {.ra = 0.5f, .as = 0, .t = 0, .expected = 0.66f},   // 0 counts as the full circle
        {.ra = 0.5f, .as = 5, .t = 90, .expected = (0.0037f - f2 / 180) * 90 + 1.3333f * f2 - 0.22f},
        {.ra = 0.5f, .as = 50, .t = 30, .expected = 0.66f}, // a > 7
    };
    for (const Row &r : rows)
        EXPECT_NEAR(Faktoz(r.ra, r.as, r.t), r.expected, 1e-5) << r.as << " " << r.t;
    EXPECT_NEAR(Faktoz(0.5f, 0, 90), 0.8463f, 1e-4);
}

TEST(Spanng, ReferenceShearStress) {
    float t0 = 0, q = 0;
    std::int16_t st = 9;
    Spanng(100, 90, 0, 0.45f, 1, 1, 0.55f, 0.05f, 0.05f, t0, q, st); // no normal force: V/(b z)
    EXPECT_NEAR(t0, 90 / (1 * 0.45f), 1e-3);
    EXPECT_EQ(st, 0);
    Spanng(100, 90, 0, 0.45f, 4, 0, 1.0f, 0, 0, t0, q, st); // full circle: 4V/(3 pi r2)
    EXPECT_NEAR(t0, 4 * 90 / (3 * M_PI * 0.25), 1e-3);
    Spanng(10, 90, 2000, 0.45f, 1, 1, 0.55f, 0.05f, 0.05f, t0, q, st); // fully in tension: layer distance
    EXPECT_EQ(st, 2);
    EXPECT_NEAR(t0, 90 / (0.45f * 1), 1e-3);
    Spanng(500, 90, -100, 0.45f, 1, 1, 0.55f, 0.05f, 0.05f, t0, q, st); // cracked: V/(b z)
    EXPECT_EQ(st, 0);
    EXPECT_NEAR(t0, 200, 1e-3);
    // fully compressed without moment: the principal tensile stress at the centroid,
    // sigma = N/A, tau = 1.5 V/(b h)
    Spanng(0, 90, -1000, 0.45f, 1, 1, 0.5f, 0.05f, 0.05f, t0, q, st);
    EXPECT_EQ(st, 1);
    const double sigma = -1000 / 0.5, tau = 1.5 * 90 / 0.5;
    EXPECT_NEAR(t0, sigma / 2 + std::sqrt(sigma * sigma / 4 + tau * tau), 0.05);
}

namespace {

// One zone of design points on a beam row (b 1, h 0.55, covers 0.05, z 0.45).
struct Zone {
    std::vector<float> x, m, v, n, z, tau0, taur, as;
    std::vector<std::int16_t> kq;
    plat::Arr<std::int16_t, 5> kind{};
    plat::Arr<float, 5> b{}, h{}, da{}, di{};
    Decisive dec;
    std::int16_t kz = 0, st = 0;

    Zone(std::vector<float> xs, std::vector<float> vs, std::int16_t k = 1, float height = 0.55f)
        : x(xs), m(xs.size(), 100.0f), v(vs), n(xs.size(), 0.0f), z(xs.size(), 0.9f * (height - 0.05f)),
          tau0(xs.size()), taur(xs.size()), as(xs.size()), kq(xs.size(), 1) {
        kind(1) = k;
        b(1) = 1;
        h(1) = height;
        da(1) = di(1) = 0.05f;
    }
    void design(float l, std::int16_t ka, std::int16_t ke, float ba, float be, float betawn = 25) {
        const auto np = static_cast<std::int16_t>(x.size());
        const auto rv = [&](std::vector<float> &a) { return RVec(a.data(), np); };
        Qschub(np, rv(x), rv(m), rv(v), rv(n), rv(z), IVec(kq.data(), np), IVec(kind), RVec(b), RVec(h),
               RVec(da), RVec(di), l, ka, ke, ba, be, betawn, 500, rv(tau0), rv(taur), rv(as), kz, st, dec);
    }
};

} // namespace

TEST(Qschub, DecisiveSectionsBetweenDirectSupports) {
    // supports 0.4 wide, d = 0.5: the sections lie at 0.2 + 0.25 from each end
    Zone zn({0, 0.2f, 1, 2, 2.8f, 3}, {200, 200, 200, 200, 200, 200});
    zn.design(3, 2, 2, 0.4f, 0.4f);
    EXPECT_NEAR(zn.dec.DX[0], 0.45f, 1e-6);
    EXPECT_NEAR(zn.dec.DX[1], 3 - 0.45f, 1e-6);
    EXPECT_NEAR(zn.v[1], 200 * 0.2f / 0.45f, 1e-3); // falling linearly to the end
    EXPECT_NEAR(zn.v[4], 200 * 0.2f / 0.45f, 1e-3);
    EXPECT_EQ(zn.v[0], 0.0f);
    EXPECT_EQ(zn.v[2], 200.0f);
    // a free end without width has its section at the end and no reduction
    Zone fr({0, 1, 2}, {100, 100, 100});
    fr.design(2, 1, 1, 0, 0);
    EXPECT_EQ(fr.dec.DX[0], 0.0f);
    EXPECT_EQ(fr.dec.DX[1], 2.0f);
    EXPECT_EQ(fr.v[0], 100.0f);
}

TEST(Deltqu, LoadShareNearASupport) {
    // a jump of 50 at 0.3 in a zone of length 3, support region 2d = 1.0: (1 - 0.3/1.0) of its share
    std::vector<float> x = {0, 0.3f, 0.3f, 3}, v = {100, 100, 50, 50};
    float dv = 0;
    Deltqu(0.1f, RVec(x.data(), 4), RVec(v.data(), 4), 4, 1.0f, 3, dv);
    EXPECT_NEAR(dv, (3 - 0.3f) * 50 / 3 * 0.7f, 1e-4);
    Deltqu(0.5f, RVec(x.data(), 4), RVec(v.data(), 4), 4, 1.0f, 3, dv); // beyond the load
    EXPECT_EQ(dv, 0.0f);
}

TEST(Qschub, ShearZonesAndDesignStress) {
    // B 25, beam: tau0 = 1000 lies in zone 2 and gives 1000^2/1800; stirrups b tau / (betas/1.75)
    const float z = 0.9f * 0.5f;
    Zone z2({0, 1, 2}, {1000 * z, 1000 * z, 1000 * z});
    z2.design(2, 1, 1, 0, 0);
    EXPECT_EQ(z2.kz, 2);
    EXPECT_EQ(z2.st, 0);
    EXPECT_NEAR(z2.taur[1], 1000.0f * 1000 / 1800, 0.05);
    EXPECT_NEAR(z2.as[1], 1 * (1000.0f * 1000 / 1800) * 10000 / (500 * 1000 / 1.75f), 1e-3);
    // tau0 = 400 in zone 1: the lower bound 0.4 tau0 rather than 88.9
    Zone z1({0, 1, 2}, {400 * z, 400 * z, 400 * z});
    z1.design(2, 1, 1, 0, 0);
    EXPECT_EQ(z1.kz, 1);
    EXPECT_NEAR(z1.taur[1], 160, 1e-3);
    // above tau03: zone 4, the section is not adequate
    Zone z4({0, 1, 2}, {3100 * z, 3100 * z, 3100 * z});
    z4.design(2, 1, 1, 0, 0);
    EXPECT_EQ(z4.kz, 4);
    EXPECT_EQ(z4.st, 1);
}

TEST(Qschub, SlabLimitAndRefusals) {
    // slab h = 1.0: k1 = 0.2/1.0 + 0.33 = 0.53, limit 0.53 * 500 = 265 for B 25
    const float z = 0.9f * 0.95f;
    Zone below({0, 1, 2}, {250 * z, 250 * z, 250 * z}, 0, 1.0f);
    below.design(2, 1, 1, 0, 0);
    EXPECT_EQ(below.kz, 1);
    EXPECT_EQ(below.as[1], 0.0f); // below the slab limit no stirrups
    Zone above({0, 1, 2}, {300 * z, 300 * z, 300 * z}, 0, 1.0f);
    above.design(2, 1, 1, 0, 0);
    EXPECT_EQ(above.kz, 2);
    // h = 0.2: k1 is cut to 1.0, the limit is tau011 = 500 itself
    Zone thin({0, 1, 2}, {480 * 0.135f, 480 * 0.135f, 480 * 0.135f}, 0, 0.2f);
    thin.design(2, 1, 1, 0, 0);
    EXPECT_EQ(thin.kz, 1);

    Zone few({0, 0.0005f}, {10, 10});
    few.design(1, 1, 1, 0, 0);
    EXPECT_EQ(few.st, 10000);
    Zone b10({0, 1, 2}, {10, 10, 10});
    b10.design(2, 1, 1, 0, 0, 10); // below B 15 there are no limits: refused
    EXPECT_EQ(b10.st, SHEAR_CLASS_REFUSED);
}
