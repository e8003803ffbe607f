// Checks of the rectangular concrete section: the strain-plane forces against a fibre quadrature of
// the same rectangle, and the bending design against hand calculations with the parabola-rectangle
// stress block (closed forms of its area factor and centroid).
#include "platform/runtime/arr.h"
#include "tovu/design/concrete.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using namespace tovu;

namespace {

constexpr float ES = 210000, FY = 500, G1 = 1.75f, G2 = 2.1f, ECU = 3.5f, ESU = 5.0f;

struct Rect {
    plat::Arr<float, 5> y{}, z{};
    explicit Rect(float b, float h) {
        const float ys[5] = {-b / 2, b / 2, b / 2, -b / 2, -b / 2},
                    zs[5] = {-h / 2, -h / 2, h / 2, h / 2, -h / 2};
        for (int i = 1; i <= 5; ++i) {
            y(i) = ys[i - 1];
            z(i) = zs[i - 1];
        }
    }
};

// Parabola-rectangle stress (compression negative) of a strain in per mille.
double sigma_c(double eps, double fcd) {
    if (eps >= 0)
        return 0;
    if (eps <= -2)
        return -fcd;
    const double t = -eps / 2;
    return -fcd * (2 * t - t * t);
}

// Curvature [per mille/m] and safety factor of the strain plane k by the domain rules: the steel at
// 5 per mille, the concrete at 3.5, or the whole section compressed with -2 at 3/7 h.
std::pair<double, double> strain_plane(double k, double h, double d) {
    if (k <= h / d && k <= 3.5 / 8.5)
        return {5.0 / ((1 - k) * d), G1};
    if (k <= h / d) {
        const double es = 3.5 * (1 - k) / k; // steel strain at the static depth
        return {3.5 / (d * k), es >= 3 ? G1 : std::min<double>(G2, G2 - (G2 - G1) * es / 3)};
    }
    return {2.0 / (d * k - h * 1.5 / 3.5), G2};
}

double sigma_s(double eps) {
    const double ey = FY / ES * 1000;
    return std::clamp(eps, -ey, ey) * ES / 1000; // MN/m2
}

} // namespace

// Innkra against a fibre sum over the rectangle for the same strain plane; the strain plane and the
// safety factor are written from the domain rules directly.
TEST(Innkra, AgreesWithFibreQuadrature) {
    const float b = 1.0f, h = 0.5f, d = 0.45f, fc = 17.5f / 0.85f;
    const double fcd = 17.5 * 1000;
    Rect r(b, h);
    plat::Arr<float, 2> zs{}, as{};
    zs(1) = h / 2 - 0.05f;
    zs(2) = 0.05f - h / 2;
    as(1) = 20;
    as(2) = 8;
    for (const float k : {0.0f, 0.1f, 0.3f, 3.5f / 8.5f, 0.6f, 1.0f, h / d, 1.2f, 2.0f}) {
        const auto [kappa, gam] = strain_plane(k, h, d);
        const auto eps = [&, kappa = kappa](double z) { return (z - d * k + h / 2) * kappa; };
        const int n = 20000;
        double nn = 0, mm = 0;
        for (int i = 0; i < n; ++i) {
            const double z = -h / 2 + (i + 0.5) * h / n;
            const double f = sigma_c(eps(z), fcd) * b * h / n;
            nn += f;
            mm += f * z;
        }
        for (int i = 1; i <= 2; ++i) {
            const double f = sigma_s(eps(zs(i))) * as(i) * 0.1; // kN
            nn += f;
            mm += f * zs(i);
        }
        nn /= gam;
        mm /= gam;
        float kk = k, nrmin = 0, nr = 0, mrmin = 0, mr = 0, ec = 0, emax = 0, emin = 0;
        std::int16_t flag = 1;
        Innkra(fc, 1, FY, 1, ES, RVec(r.y), RVec(r.z), 5, RVec(zs), 2, RVec(as), h, d, -10, G1, G2, ECU, ESU,
               flag, kk, nrmin, nr, mrmin, mr, ec, emax, emin);
        SCOPED_TRACE("k = " + std::to_string(k));
        EXPECT_NEAR(nr, nn, 1e-3 * std::fabs(nn) + 0.5);
        EXPECT_NEAR(mr, mm, 1e-3 * std::fabs(mm) + 0.2);
        EXPECT_NEAR(ec, std::min(0.0, eps(-h / 2)), 1e-4);
        EXPECT_NEAR(emax, std::max(-5.0, eps(zs(1))), 1e-4); // uncapped
        EXPECT_EQ(flag, 1);
    }
}

TEST(Innkra, RaisedToLowerBoundAndTensionOnly) {
    Rect r(1, 0.5f);
    plat::Arr<float, 2> zs{}, as{};
    zs(1) = 0.2f;
    zs(2) = -0.2f;
    as(1) = 10;
    as(2) = 10;
    float k = -0.5f, nrmin = 0, nr = 0, mrmin = 0, mr = 0, ec = 1, emax = 0, emin = 0;
    std::int16_t flag = 1;
    Innkra(20, 1, FY, 1, ES, RVec(r.y), RVec(r.z), 5, RVec(zs), 2, RVec(as), 0.5f, 0.45f, -0.2f, G1, G2, ECU,
           ESU, flag, k, nrmin, nr, mrmin, mr, ec, emax, emin);
    EXPECT_EQ(flag, 0);
    EXPECT_FLOAT_EQ(k, -0.2f);
    EXPECT_EQ(nr, nrmin);
    EXPECT_EQ(mr, mrmin);
    EXPECT_EQ(ec, 0.0f); // the whole polygon in tension: only the steel acts
    // k = -0.2: the steel limit strain at the static depth; layer 1 yields, layer 2 stays elastic
    const float kappa = 5.0f / (1.2f * 0.45f);
    const float eps2 = (-0.2f + 0.2f * 0.45f + 0.25f) * kappa;
    EXPECT_NEAR(nr, (10 * FY / 10 + 10 * ES * eps2 * 1e-4f) / G1, 0.05);
}

namespace {

// Hand design of a rectangle for pure bending with the steel at 5 per mille: the concrete edge
// strain is found by bisection from M gamma = Fc (d - ka x), with the area factor alpha and the
// centroid factor ka of the parabola-rectangle block, and As = Fc / fy.
struct Hand {
    double as, epsc, x, z;
};

Hand hand_bending(double b, double d, double betar, double m) {
    const double fcd = betar * 1000;
    const auto block = [](double ec, double &alpha, double &ka) {
        if (ec <= 2) {
            alpha = ec / 2 - ec * ec / 12;
            ka = (8 - ec) / (4 * (6 - ec));
        } else {
            alpha = 1 - 2 / (3 * ec);
            ka = (3 * ec * ec - 4 * ec + 2) / (2 * ec * (3 * ec - 2));
        }
    };
    double lo = 1e-6, hi = 3.5, ec = 0, x = 0, fc = 0, ka = 0, alpha = 0;
    for (int i = 0; i < 200; ++i) {
        ec = (lo + hi) / 2;
        x = ec / (ec + 5) * d;
        block(ec, alpha, ka);
        fc = alpha * b * x * fcd;
        (fc * (d - ka * x) < m * G1 ? lo : hi) = ec;
    }
    return {fc / (FY * 0.1), -ec, x, d - ka * x};
}

BemplbOut design(float b, float h, float dba, float dbi, float betar, float n, float m,
                 std::int16_t minmod = 2, std::int16_t isym = 0) {
    BemplbOut out;
    Bemplb(betar / 0.85f, 1, FY, 1, ES, b, 0, h, 0, dba, dbi, isym, minmod, n, m, G1, G2, ECU, ESU, 1, 1, 1,
           out);
    return out;
}

} // namespace

TEST(Bemplb, PureBendingAgainstHandDesign) {
    struct Row {
        float b, h, dba, dbi, betar, m;
    };
    const std::vector<Row> rows = {
        {.b = 1, .h = 0.5f, .dba = 0.05f, .dbi = 0.05f, .betar = 17.5f, .m = 200},
        {.b = 1, .h = 0.5f, .dba = 0.05f, .dbi = 0.05f, .betar = 17.5f, .m = 100},
        {.b = 1, .h = 0.8f, .dba = 0.05f, .dbi = 0.05f, .betar = 23.0f, .m = 500},
        {.b = 0.6f, .h = 0.6f, .dba = 0.06f, .dbi = 0.04f, .betar = 17.5f, .m = 150},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE("M = " + std::to_string(r.m) + ", h = " + std::to_string(r.h));
        const Hand hd = hand_bending(r.b, r.h - r.dbi, r.betar, r.m);
        const BemplbOut o = design(r.b, r.h, r.dba, r.dbi, r.betar, 0, r.m);
        EXPECT_EQ(o.IST, 0);
        EXPECT_NEAR(o.ASI, hd.as, 0.01 * hd.as);
        EXPECT_NEAR(o.ASA, 0, 0.01);
        EXPECT_NEAR(o.X, hd.x, 0.02 * hd.x);
        EXPECT_NEAR(o.Z, hd.z, 0.01 * hd.z);
        EXPECT_NEAR(o.EPSB, hd.epsc, 0.03 * std::fabs(hd.epsc));
        // a negative moment gives the mirror image on the outer face
        if (r.dba == r.dbi) {
            const BemplbOut neg = design(r.b, r.h, r.dba, r.dbi, r.betar, 0, -r.m);
            EXPECT_NEAR(neg.ASA, o.ASI, 0.002 * o.ASI);
            EXPECT_NEAR(neg.ASI, 0, 0.01);
        }
    }
}

TEST(Bemplb, DirectCases) {
    // tension member between the layers: lever rule, As,N = gamma1 N / fy, no lever arm
    BemplbOut t = design(1, 0.5f, 0.05f, 0.05f, 17.5f, 500, 0, 2);
    EXPECT_NEAR(t.ASI + t.ASA, G1 * 500 * 10 / FY, 1e-3);
    EXPECT_NEAR(t.ASI, t.ASA, 1e-4);
    EXPECT_LE(t.X, 0);
    EXPECT_EQ(t.IST, -1);
    // eccentric tension inside the layers: e = 0.1 puts (0.1 + 0.2)/0.4 of the steel inside
    t = design(1, 0.5f, 0.05f, 0.05f, 17.5f, 500, 50, 2);
    EXPECT_NEAR(t.ASI, (0.1f + 0.2f) / 0.4f * 17.5f, 1e-3);
    EXPECT_NEAR(t.ASA, (0.2f - 0.1f) / 0.4f * 17.5f, 1e-3);

    // centric compression: As,N = -(gamma2 N + 0.85 fc A) / sigma_s(2 per mille), half per face
    const float sig2 = ES * 0.002f;
    BemplbOut c = design(1, 0.5f, 0.05f, 0.05f, 17.5f, -5000, 0, 0);
    EXPECT_NEAR(c.ASA, -(G2 * -5000 + 17.5f * 0.5f * 1000) * 10 / sig2 / 2, 1e-2);
    EXPECT_EQ(c.ASI, c.ASA);
    EXPECT_EQ(c.IST, -1);
    // the concrete alone carries it: the minimum steel, scaled to the force it carries
    c = design(1, 0.5f, 0.05f, 0.05f, 17.5f, -4000, 0, 0);
    const float nr = -((40.0f / 10) * sig2 + 17.5f * 0.5f * 1000) / G2;
    EXPECT_NEAR(c.ASA, (-4000 / nr) * 40 / 2, 1e-2);
    EXPECT_EQ(c.IST, 12);
    // beyond the capacity with the largest steel
    c = design(1, 0.5f, 0.05f, 0.05f, 17.5f, -30000, 0, 0);
    EXPECT_EQ(c.IST, 2);
    EXPECT_EQ(c.ASA + c.ASI, 0.0f);

    // low load: nothing needed
    const BemplbOut low = design(1, 0.5f, 0.05f, 0.05f, 17.5f, 0, 0.0001f, 2);
    EXPECT_EQ(low.IST, -2);
    EXPECT_EQ(low.ASA + low.ASI, 0.0f);
}

TEST(Bemplb, ThinSectionAndMinimumRules) {
    // d = 0.06 < 0.07: the forces grow by 15/(100 d + 8) before the design
    const float fd = 15.0f / (100 * 0.06f + 8);
    const Hand hd = hand_bending(1, 0.06, 17.5, 5 * fd);
    const BemplbOut thin = design(1, 0.1f, 0.04f, 0.04f, 17.5f, 0, 5);
    EXPECT_NEAR(thin.ASI, hd.as, 0.01 * hd.as);

    // mode 3: at least 30 A cm2 in both faces together
    const BemplbOut m3 = design(1, 0.5f, 0.05f, 0.05f, 17.5f, 0, 20, 3);
    EXPECT_NEAR(m3.ASA + m3.ASI, 30 * 0.5f, 1e-3);
    EXPECT_LT(m3.ASSI, 15);
    EXPECT_EQ(m3.IST, 1);
    // mode 4 on the tension face: max(0.6 b d / fy, 15 b d) in cm2
    const BemplbOut m4 = design(1, 0.5f, 0.05f, 0.05f, 17.5f, 0, 20, 4);
    EXPECT_NEAR(m4.ASI, std::max(0.6f * 0.45f / FY * 1e4f, 15 * 0.45f), 1e-3);
    // no minimum: the statically required steel stays
    const BemplbOut m2 = design(1, 0.5f, 0.05f, 0.05f, 17.5f, 0, 20, 2);
    EXPECT_EQ(m2.IST, 0);
    EXPECT_EQ(m2.ASI, m2.ASSI);
}

TEST(Bemplb, CompressionSteelBeyondTheLimitDepth) {
    // M = 800 on b 1, h 0.5, d 0.45: the compression zone at its limit x = 3.5/6.5 d carries
    // Fc = alpha b x fcd with alpha = 1 - 2/(3 * 3.5) and the centroid ka x, ka = (3*3.5^2 - 4*3.5 + 2)
    // / (2*3.5*(3*3.5 - 2)); the rest of gamma M goes to yielding compression steel at 0.05
    const double d = 0.45, x = 3.5 / 6.5 * d, fcd = 17500, g = 1.75;
    const double alpha = 1 - 2 / (3 * 3.5), ka = (3 * 3.5 * 3.5 - 4 * 3.5 + 2) / (2 * 3.5 * (3 * 3.5 - 2));
    const double fc = alpha * x * fcd, mc = fc * (d - ka * x);
    for (const float m : {800.0f, 1000.0f, -900.0f}) {
        SCOPED_TRACE(m);
        const double fs2 = (std::fabs(m) * g - mc) / (d - 0.05);
        const BemplbOut o = design(1, 0.5f, 0.05f, 0.05f, 17.5f, 0, m);
        EXPECT_LE(o.IST, 1);
        const float comp = m > 0 ? o.ASA : o.ASI, tens = m > 0 ? o.ASI : o.ASA;
        EXPECT_NEAR(comp, fs2 / (FY * 0.1), 0.03 * fs2 / (FY * 0.1));
        EXPECT_NEAR(tens, (fc + fs2) / (FY * 0.1), 0.02 * (fc + fs2) / (FY * 0.1));
    }
}

// The designed reinforcement must carry the design forces: over a grid of normal forces and moments
// the strain plane that meets N with the found areas (found here by bisection on a fibre sum) must
// give the moment M (or more, where the concrete alone is enough).
TEST(Bemplb, DesignedSectionsCarryTheirForces) {
    const double b = 1, h = 0.5, d = 0.45, fcd = 17500;
    const auto forces = [&](double k, double as_top, double as_bottom, double &n, double &m) {
        const auto [kappa, gam] = strain_plane(k, h, d);
        n = m = 0;
        const int fibres = 2000;
        for (int i = 0; i < fibres; ++i) {
            const double z = -h / 2 + (i + 0.5) * h / fibres;
            const double f = sigma_c((z - d * k + h / 2) * kappa, fcd) * b * h / fibres;
            n += f;
            m += f * z;
        }
        for (const auto &[z, as] : {std::pair{h / 2 - 0.05, as_bottom}, std::pair{0.05 - h / 2, as_top}}) {
            const double f = sigma_s((z - d * k + h / 2) * kappa) * as * 0.1;
            n += f;
            m += f * z;
        }
        n /= gam;
        m /= gam;
    };
    int checked = 0;
    for (float n = -4000; n <= 1000; n += 500)
        for (float m = 100; m <= 900; m += 200) {
            const BemplbOut o = design(1, 0.5f, 0.05f, 0.05f, 17.5f, n, m);
            SCOPED_TRACE("N = " + std::to_string(n) + ", M = " + std::to_string(m));
            ASSERT_TRUE(o.IST == 0 || o.IST == -1) << o.IST;
            double lo = -20, hi = 50, nr = 0, mr = 0;
            for (int i = 0; i < 100; ++i) {
                const double k = (lo + hi) / 2;
                forces(k, o.ASA, o.ASI, nr, mr);
                (nr > n ? lo : hi) = k;
            }
            EXPECT_NEAR(nr, n, 0.005 * std::fabs(n) + 2);
            EXPECT_GE(mr, 0.98 * m - 1); // never weaker than asked
            if (o.ASA + o.ASI > 1.5) {   // and not stronger, unless the concrete alone carries it
                EXPECT_NEAR(mr, m, 0.02 * m + 1);
            }
            ++checked;
        }
    EXPECT_GT(checked, 0);
}

TEST(Bemplb, UnusableDimensionsAreRefused) {
    struct Row {
        float b, h, dba, dbi;
    };
    for (const Row &r : {Row{0, 0.5f, 0.05f, 0.05f}, Row{1, 0.1f, 0.05f, 0.05f}, Row{1, 0, 0, 0}}) {
        const BemplbOut o = design(r.b, r.h, r.dba, r.dbi, 17.5f, -100, 50);
        EXPECT_EQ(o.IST, 10);
        EXPECT_EQ(o.ASA + o.ASI, 0.0f);
    }
}
