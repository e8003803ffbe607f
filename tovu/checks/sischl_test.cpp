// The slurry trench check against its two-dimensional limit (a very long panel, where the side shear
// hardly counts and the wedge is the active Coulomb wedge), and the side-face shear against a
// numeric integral of the shear stress over the face.
#include "tovu/checks/sischl.h"

#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/lasten.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/program/program_blocks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovu {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

struct Panel {
    float phi_deg = 30, gamma = 18, gamma_wet = 10, cohesion = 0, water = 99;
    float length = 1000, gamma_s = 12, z_s = 0;
    int steps = 10;
};

void set_panel(const Panel &p) {
    reset_program_blocks();
    boden = Boden{};
    wasser = Wasser{};
    aushub = Aushub{};
    berme = Berme{};
    lasten = Lasten{};
    rech = Rech{};
    boden.IANZS(1) = 1;
    boden.DZ(1, 1) = 99;
    boden.PHI(1, 1) = static_cast<float>(p.phi_deg * kDeg);
    boden.GA(1, 1) = p.gamma;
    boden.GAW(1, 1) = p.gamma_wet;
    boden.CA(1, 1) = p.cohesion;
    wasser.ZW(1) = p.water;
    wasser.WFL = 10;
    aushub.ZAUS(2) = 5;
    rech.TT = 5; // foot of the wall at 10 m
    eindat.stage.R76(19) = p.length;
    eindat.stage.R76(20) = p.gamma_s;
    eindat.stage.R76(21) = p.z_s;
    eindat.stage.R75(34) = p.steps;
}

// The check of the panel; returns its status.
std::int16_t check(const Panel &p, SischlRecord &rec) {
    set_panel(p);
    std::int16_t st = -1;
    Sischl(rec, st);
    return st;
}

// The best wedge over the angle grid for a homogeneous wedge from depth 0 to zf, the soil stress on
// its side faces growing all the way down (zf <= L): weight G = γ zf² L / (2 tan θ), side shear
// T = tan φ K0 γ zf³ / (6 tan θ) per face, earth force (G - 2 T sin θ) tan(θ - φ) - 2 T cos θ.
struct BestWedge {
    double e = -1e30, deg = 0, g = 0, t = 0;
};

BestWedge best_wedge(double phi, double gamma, double zf, double length) {
    const double k0 = 1 - std::sin(phi);
    BestWedge best;
    for (double deg = 80; deg * kDeg >= phi - 1e-9; deg -= 0.5) {
        const double th = deg * kDeg;
        const double g = gamma * zf * zf * length / (2 * std::tan(th));
        const double t = std::tan(phi) * k0 * gamma * zf * zf * zf / (6 * std::tan(th));
        const double e = (g - 2 * t * std::sin(th)) * std::tan(th - phi) - 2 * t * std::cos(th);
        if (e >= best.e)
            best = {.e = e, .deg = deg, .g = g, .t = t};
    }
    return best;
}

double wedge_force(double phi, double gamma, double zf, double length) {
    return best_wedge(phi, gamma, zf, length).e;
}

TEST(Sischl, LongPanelReachesTheTwoDimensionalLimit) {
    struct Row {
        const char *what;
        Panel panel;
        double eta_2d; // (γS - γw) / (Ka γ'), Ka = tan²(45° - φ/2) = 1/3
        double gamma_wedge, water_unit;
    };
    const Row rows[] = {
        {.what = "dry", .panel = {}, .eta_2d = 12.0 / (18.0 / 3), .gamma_wedge = 18, .water_unit = 0},
        {.what = "water at the top",
         .panel = {.water = 0},
         .eta_2d = (12.0 - 10) / (10.0 / 3),
         .gamma_wedge = 10,
         .water_unit = 10},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        SischlRecord rec;
        ASSERT_EQ(check(r.panel, rec), 0);
        EXPECT_NEAR(rec(13), r.eta_2d, 0.01 * r.eta_2d);
        EXPECT_FLOAT_EQ(rec(6), 60.0f); // 45° + φ/2
        // With the side shear the shallowest foot depth (1 m, the first of ten steps) is critical.
        const double zf = 1.0, l = r.panel.length;
        const double e = wedge_force(30 * kDeg, r.gamma_wedge, zf, l);
        const double eta = (0.5 * 12 * l * zf * zf - 0.5 * r.water_unit * l * zf * zf) / e;
        EXPECT_FLOAT_EQ(rec(4), 1.0f);
        EXPECT_NEAR(rec(10), e, 1e-4 * e);
        EXPECT_NEAR(rec(13), eta, 1e-4 * eta);
        EXPECT_GT(rec(13), r.eta_2d);
    }
}

TEST(Sischl, EveryFootDepthKeepsItsBestWedge) {
    struct Row {
        const char *what;
        Panel panel;
        double gamma_wedge, water_unit;
    };
    // A panel as long as the wall is deep: the side shear counts on every foot depth.
    const Row rows[] = {
        {.what = "dry", .panel = {.length = 10, .z_s = 0.5f}, .gamma_wedge = 18, .water_unit = 0},
        {.what = "water at the top",
         .panel = {.water = 0, .length = 10},
         .gamma_wedge = 10,
         .water_unit = 10},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        SischlRecord rec;
        ASSERT_EQ(check(r.panel, rec), 0);
        ASSERT_EQ(sischr.STEP.size(), 10u);
        const double l = r.panel.length, zs = r.panel.z_s, zw = r.panel.water;
        double lowest = 1e30;
        for (int j = 1; j <= 10; ++j) {
            SCOPED_TRACE(j);
            const SischlStep &got = sischr.STEP[static_cast<std::size_t>(j - 1)];
            const double zf = j; // ten steps down to the foot of the wall at 10 m
            const BestWedge b = best_wedge(30 * kDeg, r.gamma_wedge, zf, l);
            const double s = 0.5 * 12 * l * (zf - zs) * (zf - zs);
            const double w = zw < zf ? 0.5 * r.water_unit * l * (zf - zw) * (zf - zw) : 0;
            EXPECT_FLOAT_EQ(got.ZF, static_cast<float>(zf));
            EXPECT_FLOAT_EQ(got.DEG, static_cast<float>(b.deg));
            EXPECT_NEAR(got.W0, zf / std::tan(b.deg * kDeg), 1e-5 * zf);
            EXPECT_NEAR(got.S, s, 1e-5 * s);
            EXPECT_NEAR(got.W, w, 1e-5 * (w + 1));
            EXPECT_NEAR(got.G, b.g, 1e-4 * b.g);
            EXPECT_NEAR(got.Q, 0.0, 1e-6);
            EXPECT_NEAR(got.T, b.t, 1e-4 * b.t);
            EXPECT_NEAR(got.E, b.e, 1e-4 * b.e);
            EXPECT_NEAR(got.ETA, (s - w) / b.e, 1e-4 * (s - w) / b.e);
            lowest = std::min<double>(lowest, got.ETA);
        }
        EXPECT_FLOAT_EQ(rec(13), static_cast<float>(lowest)) << "the record holds the critical step";
    }
}

TEST(Sischl, GuardsAndSoilThatStandsAlone) {
    struct Row {
        const char *what;
        Panel panel;
        float slope;
        std::int16_t status;
        std::size_t steps; // rows kept: every foot depth once the grid runs
    };
    const Row rows[] = {
        {.what = "cohesion on the side faces holds every wedge",
         .panel = {.cohesion = 200, .length = 2},
         .slope = 0,
         .status = 1,
         .steps = 10},
        {.what = "no depth step", .panel = {.steps = 0}, .slope = 0, .status = 2, .steps = 0},
        {.what = "no panel length", .panel = {.length = 0}, .slope = 0, .status = 2, .steps = 0},
        {.what = "ground rising above the working level",
         .panel = {},
         .slope = 1.5f,
         .status = 4,
         .steps = 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        set_panel(r.panel);
        berme.DH(1) = r.slope;
        SischlRecord rec;
        std::int16_t st = -1;
        Sischl(rec, st);
        EXPECT_EQ(st, r.status);
        EXPECT_EQ(rec(13), konst.RNULL);
        EXPECT_EQ(rec(10), 0.0f);
        ASSERT_EQ(sischr.STEP.size(), r.steps);
        for (const SischlStep &step : sischr.STEP)
            EXPECT_EQ(step.ETA, -konst.RNULL) << "a wedge that does not push has no safety";
    }
}

TEST(Tk, EqualsTheIntegralOfTheShearOverTheFace) {
    struct Row {
        float za, zb, zc;
    };
    const Row rows[] = {
        {.za = 2, .zb = 5, .zc = 1}, {.za = 2, .zb = 5, .zc = 7}, {.za = 2, .zb = 5, .zc = 3.5f}};
    const double phi = 32.5 * kDeg, k0 = 1 - std::sin(phi), c = 4, th = 58 * kDeg, zf = 9;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.zc);
        const double s1 = 30, s2 = 80;
        auto sigma = [&](double z) {
            if (r.zc <= r.za)
                return s1;
            const double zend = std::min<double>(r.zc, r.zb);
            return z >= zend ? s2 : s1 + (s2 - s1) * (z - r.za) / (zend - r.za);
        };
        double integral = 0;
        const int n = 200000;
        for (int i = 0; i < n; ++i) {
            const double z = r.za + (r.zb - r.za) * (i + 0.5) / n;
            integral += (std::tan(phi) * k0 * sigma(z) + c) * (zf - z) / std::tan(th) * (r.zb - r.za) / n;
        }
        const float wa = static_cast<float>((zf - r.za) / std::tan(th));
        const float wb = static_cast<float>((zf - r.zb) / std::tan(th));
        const float got = Tk(30, 80, static_cast<float>(phi), static_cast<float>(k0), 4,
                             static_cast<float>(th), r.za, r.zb, wa, wb, r.zc, 9);
        EXPECT_NEAR(got, integral, 1e-4 * integral);
    }
}

} // namespace
} // namespace tovu
