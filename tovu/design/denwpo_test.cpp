// Checks of the strain-plane solver of cracked sections: under uniaxial bending at the ultimate
// state it must agree with the separately specified strain-plane forces of the bending design, its
// service steel stress with the cracked elastic section, and its edge cases must hold.
#include "tovu/design/concrete.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tovu;

namespace {

constexpr float B = 1, H = 0.5f, ES = 210000, FY = 500;
constexpr DenwpoMaterials MAT{.FC = 17.5f / 0.85f,
                              .GAMC = 1,
                              .LAW = 0,
                              .ALPHA = 0.85f,
                              .BETAS = FY,
                              .GAMS = 1,
                              .ES = ES,
                              .EPSCU = 3.5f,
                              .EPSSU = 5,
                              .GAMT = 1,
                              .GAMD = 1};

// The rectangle b x h with a bar layer at each face (cover 0.05), corners counter-clockwise or not.
CrackSection rectangle(float as_top, float as_bottom, bool clockwise = false) {
    CrackSection s;
    const float y[4] = {-B / 2, B / 2, B / 2, -B / 2}, z[4] = {-H / 2, -H / 2, H / 2, H / 2};
    for (int i = 1; i <= 4; ++i) {
        const int k = clockwise ? 4 - i : i - 1;
        s.P(1, i) = y[k];
        s.P(2, i) = z[k];
    }
    s.NP = 5;
    s.NS = 2;
    s.ZS(1) = 0.05f - H / 2;
    s.AS(1) = as_top;
    s.ZS(2) = H / 2 - 0.05f;
    s.AS(2) = as_bottom;
    return s;
}

struct Ultimate {
    float n, m, esmax;
};

Ultimate innkra_state(float k, float as_top, float as_bottom) {
    plat::Arr<float, 5> y{}, z{};
    const float ys[5] = {-B / 2, B / 2, B / 2, -B / 2, -B / 2},
                zs[5] = {-H / 2, -H / 2, H / 2, H / 2, -H / 2};
    for (int i = 1; i <= 5; ++i) {
        y(i) = ys[i - 1];
        z(i) = zs[i - 1];
    }
    plat::Arr<float, 2> zl{}, al{};
    zl(1) = H / 2 - 0.05f;
    al(1) = as_bottom;
    zl(2) = 0.05f - H / 2;
    al(2) = as_top;
    float kk = k, a = 0, nr = 0, b = 0, mr = 0, ec = 0, emax = 0, emin = 0;
    std::int16_t flag = 1;
    Innkra(MAT.FC, 1, FY, 1, ES, RVec(y), RVec(z), 5, RVec(zl), 2, RVec(al), H, 0.45f, -10, 1, 1, 3.5f, 5,
           flag, kk, a, nr, b, mr, ec, emax, emin);
    return {nr, mr, emax};
}

} // namespace

TEST(Denwpo, AgreesWithInnkraUnderUniaxialBending) {
    for (const float k : {0.15f, 0.25f, 0.4f, 0.6f}) {
        SCOPED_TRACE("k = " + std::to_string(k));
        const Ultimate u = innkra_state(k, 5, 20);
        // at the ultimate state the solver meets the same normal force with the same moment
        CrackSection s = rectangle(5, 20);
        DenwpoOut o;
        Denwpo(s, MAT, u.m, 0, u.n, 0, 0, o);
        EXPECT_EQ(o.FAIL, 0);
        EXPECT_NEAR(o.MRU, u.m, 0.005f * u.m);
        // solved for that moment: the zero line at the depth k d below the compressed edge
        s = rectangle(5, 20);
        Denwpo(s, MAT, u.m, 0, u.n, 0, 1, o);
        EXPECT_EQ(o.CODE, 0);
        EXPECT_NEAR(o.ZNULL, -H / 2 + k * 0.45f, 0.01f);
        EXPECT_NEAR(o.EPSMAX, u.esmax, 0.05f * std::fabs(u.esmax));
    }
}

TEST(Denwpo, ServiceSteelStressNearTheCrackedElasticSection) {
    // cracked elastic section with n = Es / (2 fcd / 2 per mille): x from the quadratic, sigma_s = M / (As (d
    // - x/3))
    const double d = 0.45, as = 16.8e-4, n = ES / (2 * 17.5 / 2e-3), m = 150e-3;
    const double rho_n = n * as / (B * d);
    const double x = d * (-rho_n + std::sqrt(rho_n * rho_n + 2 * rho_n));
    const double sigma = m / (as * (d - x / 3));
    CrackSection s = rectangle(0, 16.8f);
    DenwpoOut o;
    Denwpo(s, MAT, 150, 0, 0, 0, 1, o);
    EXPECT_EQ(o.CODE, 0);
    EXPECT_NEAR(ES * o.EPSMAX * 0.001, sigma, 0.07 * sigma);
}

TEST(Denwpo, EdgeCases) {
    DenwpoOut a, b;
    CrackSection s = rectangle(5, 20), c = rectangle(5, 20, true);
    Denwpo(s, MAT, 200, 0, 0, 0, 1, a);
    Denwpo(c, MAT, 200, 0, 0, 0, 1, b); // clockwise: the same result, code 5
    EXPECT_EQ(b.CODE, 5);
    EXPECT_EQ(b.FAIL, 0);
    EXPECT_NEAR(b.EPSMAX, a.EPSMAX, 1e-4);
    EXPECT_NEAR(b.ZNULL, a.ZNULL, 1e-4);
    EXPECT_NEAR(s.P(2, 1), -H / 2, 1e-6); // coordinates restored

    const float cap = 25 * FY * 0.1f; // steel capacity in tension [kN]
    s = rectangle(5, 20);
    Denwpo(s, MAT, 0, 0, 0.5f * cap, 0, 1, a); // pure tension: every bar at s_low eps_y
    EXPECT_NEAR(a.EPSMAX, 0.5f * FY / ES * 1000, 1e-4);
    EXPECT_EQ(a.ZNULL, 999.99f);
    Denwpo(s, MAT, 10, 0, cap, 0, 1, a);
    EXPECT_EQ(a.CODE, 1);
    EXPECT_EQ(a.FAIL, 1);
    Denwpo(s, MAT, 0, 0, 0, 0, 1, a);
    EXPECT_EQ(a.CODE, 3);
    CrackSection bare = rectangle(0, 0);
    bare.NS = 0;
    Denwpo(bare, MAT, 100, 0, 0, 0, 1, a);
    EXPECT_EQ(a.CODE, 4);
}

TEST(Denwpo, SkewBendingOfASquareFindsTheDirection) {
    // a square with a bar in each corner under equal moments about both axes: by symmetry the zero
    // line runs at 45 degrees and meets both axes at the same distance from the centre
    CrackSection s;
    const float a = 0.5f, c = 0.2f;
    const float y[4] = {-a / 2, a / 2, a / 2, -a / 2}, z[4] = {-a / 2, -a / 2, a / 2, a / 2};
    for (int i = 1; i <= 4; ++i) {
        s.P(1, i) = y[i - 1];
        s.P(2, i) = z[i - 1];
        s.YS(i) = y[i - 1] > 0 ? c : -c;
        s.ZS(i) = z[i - 1] > 0 ? c : -c;
        s.AS(i) = 10;
    }
    s.NP = 5;
    s.NS = 4;
    DenwpoOut o;
    Denwpo(s, MAT, 80, -80, 0, 0, 1, o);
    EXPECT_EQ(o.FAIL, 0);
    EXPECT_NEAR(std::fabs(o.YNULL), std::fabs(o.ZNULL), 0.01f);
    EXPECT_NEAR(std::fabs(std::fmod(std::fabs(o.ANGLE), 90.0f) - 45.0f), 0.0f, 1.0f);
    // the same resultant about one axis alone is solved too
    DenwpoOut one;
    Denwpo(s, MAT, 80 * std::sqrt(2.0f), 0, 0, 0, 1, one);
    EXPECT_EQ(one.FAIL, 0);
    EXPECT_NEAR(o.MR, one.MR, 1e-3f);
}
