// Checks of the circular section: the concrete of a circle against an angle quadrature of the
// parabola-rectangle law, the reinforcement lines against their closed limits, and the bending
// design against the centric capacity and its own equilibrium.
#include "tovu/design/circle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tovu;

namespace {

constexpr double FC = 17500, E2 = -0.002, ES = 2.1e8, FY = 500000;

// Concrete of a circle by strips: N = integral sigma dA, M = -integral sigma z dA (z above the centre).
void strips(double r, double x, double etop, double &n, double &m) {
    n = m = 0;
    const int k = 20000;
    for (int i = 0; i < k; ++i) {
        const double y = (i + 0.5) * 2 * r / k; // depth below the top
        const double z = r - y, width = 2 * std::sqrt(std::max(0.0, r * r - z * z));
        const double e = etop * (1 - y / x);
        double s = 0;
        if (e < 0)
            s = e <= E2 ? -FC : -FC * (2 * e / E2 - (e / E2) * (e / E2));
        n += s * width * 2 * r / k;
        m -= s * z * width * 2 * r / k;
    }
}

} // namespace

TEST(Betkr, ConcreteOfACircle) {
    struct Row {
        float x, etop;
    };
    for (const Row &c : {Row{0.3f, -0.0035f}, Row{0.6f, -0.0035f}, Row{1.5f, -0.003f}, Row{0.15f, -0.001f},
                         Row{0.8f, -0.0015f}}) {
        float n = 0, m = 0;
        Betkr(0.5f, c.x, c.etop, E2, FC, n, m);
        double qn = 0, qm = 0;
        strips(0.5, c.x, c.etop, qn, qm);
        EXPECT_NEAR(n, qn, 1e-4 * std::fabs(qn) + 0.1) << c.x;
        EXPECT_NEAR(m, qm, 1e-4 * std::fabs(qm) + 0.1) << c.x;
    }
    float n = 0, m = 0;
    Betkr(0.5f, 0.3f, -0.0035f, E2, FC, n, m); // a published-style check value of this case
    EXPECT_NEAR(n, -2597.29, 0.5);
    EXPECT_NEAR(m, 912.62, 0.5);
    Betkr(0.5f, 100.0f, -0.0035f, E2, FC, n, m); // the whole circle beyond the parabola
    EXPECT_NEAR(n, -M_PI * 0.25 * FC, 0.5);
    EXPECT_NEAR(m, 0, 0.01);
    Betkr(0.5f, 0.3f, 0.001f, E2, FC, n, m); // no compression
    EXPECT_EQ(n, 0.0f);
    EXPECT_EQ(m, 0.0f);
}

TEST(Stahl, ReinforcementLines) {
    float nr = 0, mr = 0, ns = 0, ms = 0;
    const float ey = static_cast<float>(FY / ES);
    // uniform strain beyond yield: +-2 pi R a fy 1e-4 with the line's own radius
    Stahl(0, 0.4f, 0.45f, 0, ES, 0.004f, 0.004f, ey, 20, 10, nr, mr, ns, ms, static_cast<float>(M_PI));
    EXPECT_NEAR(nr, 2 * M_PI * 0.4 * 20 * FY * 1e-4, 0.5);
    EXPECT_NEAR(ns, 2 * M_PI * 0.45 * 10 * FY * 1e-4, 0.5);
    EXPECT_NEAR(mr, 0, 1e-3);
    // a sector of half angle pi is a full ring at its radius, also under bending
    const float kappa = 0.01f, d0 = 0.1f;
    Stahl(d0, 0.45f, 0.45f, kappa, ES, kappa * (d0 + 0.45f), kappa * (d0 + 0.45f), ey, 12, 12, nr, mr, ns, ms,
          static_cast<float>(M_PI));
    EXPECT_NEAR(ns, nr, 1e-3 * std::fabs(nr));
    EXPECT_NEAR(ms, mr, 1e-3 * std::fabs(mr));
    // against an angle quadrature of the elastic-plastic line
    double qn = 0, qm = 0;
    const int k = 100000;
    for (int i = 0; i < k; ++i) {
        const double t = (i + 0.5) * M_PI / k;
        const double s = std::clamp(ES * kappa * (d0 + 0.45 * std::cos(t)), -FY, FY);
        qn += 2e-4 * 12 * 0.45 * s * M_PI / k;
        qm += 2e-4 * 12 * 0.45 * 0.45 * s * std::cos(t) * M_PI / k;
    }
    EXPECT_NEAR(nr, qn, 1e-3 * std::fabs(qn));
    EXPECT_NEAR(mr, qm, 1e-3 * std::fabs(qm));
}

namespace {

KreisrOut design(float n, float m, float ab, float alpha, float lmin = 2, float rs = 0.42f) {
    KreisrOut o;
    Kreisr(0.5f, 0, 0.42f, 0, rs, alpha, 17.5f * 1000 / 0.85f, 1, ES, 500 * 1000, 1, -0.0035f, -0.002f,
           -0.00265f, 0.005f, -0.002f, n, m, 1.75f, 2.1f, 0, 0, static_cast<std::int16_t>(lmin), 1, ab, o);
    return o;
}

} // namespace

TEST(Kreisr, CentricCompressionAndLimits) {
    // full-ring sector, no base ring: (gamma2 |N| - pi R2 fc) / sigma_s(2 per mille) of steel
    const double n = -12000;
    const KreisrOut c = design(static_cast<float>(n), 0, 0, static_cast<float>(M_PI));
    EXPECT_EQ(c.IST, 0);
    EXPECT_NEAR(c.AS, (2.1 * -n - M_PI * 0.25 * FC) / (ES * 0.002) * 1e4, 0.5);
    // the base ring alone above 9 percent
    EXPECT_EQ(design(-100, 100, 300, 1.0f).IST, 5);
    // a sector without angle or radius takes no reinforcement: refused, no division by zero
    const KreisrOut z = design(-100, 300, 10, 0);
    EXPECT_EQ(z.IST, 7);
    EXPECT_EQ(z.AS, 0.0f);
    EXPECT_EQ(design(-100, 300, 10, 1.0f, 2, 0).IST, 7);
    // a small moment that the base ring carries: no additional steel
    const KreisrOut small = design(0, 20, 20, 1.0f);
    EXPECT_EQ(small.IST, 4);
    EXPECT_EQ(small.AS, 0.0f);
}

TEST(Kreisr, BendingMeetsItsOwnEquilibrium) {
    // solve, then evaluate the section with the found sector: it carries gamma N and gamma M
    for (const float m : {300.0f, 600.0f}) {
        const float alpha = 1.2f, ab = 5;
        const KreisrOut o = design(-200, m, ab, alpha);
        SCOPED_TRACE(m);
        ASSERT_LE(o.IST, 1);
        EXPECT_GT(o.AS, 0.0f);
        float as = o.AS / (2 * alpha * 0.42f), nn = 0, mm = 0, x = 0;
        const float g = o.EPSS >= 0.003f ? 1.75f : std::min(2.1f, 1.75f + 0.35f * (0.003f - o.EPSS) / 0.003f);
        Betsta(0.5f, 0, 0, 0.42f, 0.42f, o.EPSB, -0.002f, o.EPSS, 500000 / 2.1e8f, 2.1e8f, ab, as, 0, 0, nn,
               mm, 17500, x, 0, 1, alpha, false);
        EXPECT_NEAR(nn, g * -200, 0.005 * 0.25 * M_PI * FC * 10);
        EXPECT_NEAR(mm, g * m, 0.02 * g * m);
        EXPECT_NEAR(x, o.X, 1e-4);
        EXPECT_GT(o.D, 0.0f);
    }
}
