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
#include "tovu/checks/blocks.h"
#include "tovu/program/program_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    reset_checks_blocks();
    EXPECT_TRUE(sischr.STEP.empty()) << "the reset leaves no rows of the last check";
}

TEST(Sischl, GuardsAndSoilThatStandsAlone) {
    struct Row {
        const char *what;
        Panel panel;
        std::int16_t status;
        std::size_t steps; // rows kept: every foot depth once the grid runs
    };
    const Row rows[] = {
        {.what = "cohesion on the side faces holds every wedge",
         .panel = {.cohesion = 200, .length = 2},
         .status = 1,
         .steps = 10},
        {.what = "no depth step", .panel = {.steps = 0}, .status = 2, .steps = 0},
        {.what = "no panel length", .panel = {.length = 0}, .status = 2, .steps = 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        set_panel(r.panel);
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

// A panel of 10 m in sand (phi 30, gamma 18, no water), suspension 10.5 kN/m3 from 0.5 m, with a
// surcharge or a slope behind it. Hand solution per foot depth zf and slip angle theta (face width
// w(z) = (zf - z) / tan theta, top width W0 = w(0)):
//   G = gamma zf^2 L / (2 tan theta)
//   Q = q (min(xe, W0) - xa) L, plus the slope's weight L gamma * integral over 0..W0 of its height
//   T = integral over the face of tan phi K0 [gamma min(z, L) w(z) + p(z) b(z)] dz, where a load
//       spreads as p(z) = q (L - z) / L down to L and b(z) is the part of the load's strip over the
//       face at depth z: max(0, min(xe, w(z)) - xa); the slope acts as its weight spread evenly over
//       the strip from its start to W0
//   E = (G + Q - 2 T sin theta) tan(theta - phi) - 2 T cos theta, the largest over the angles
//   eta = S / E with S = gamma_s L (zf - zs)^2 / 2.
struct Surcharge {
    double q = 0, xa = 0, xe = 0;
    double slope_x1 = 0, slope_x2 = 0, slope_dh = 0;
};

struct HandRow {
    double deg = 0, q = 0, t = 0, e = -1e30, eta = 0;
};

HandRow hand_row(const Surcharge &s, double zf) {
    const double phi = 30 * kDeg, k0 = 1 - std::sin(phi), gamma = 18, length = 10;
    const int n = 4000;
    HandRow best;
    for (double deg = 80; deg * kDeg >= phi - 1e-9; deg -= 0.5) {
        const double th = deg * kDeg, w0 = zf / std::tan(th);
        auto width = [&](double z) { return (zf - z) / std::tan(th); };
        double slope_weight = 0;
        if (s.slope_dh > 0 && s.slope_x1 < w0) {
            for (int i = 0; i < n; ++i) {
                const double x = w0 * (i + 0.5) / n;
                const double h =
                    s.slope_dh * std::clamp((x - s.slope_x1) / (s.slope_x2 - s.slope_x1), 0.0, 1.0);
                slope_weight += length * gamma * h * w0 / n;
            }
        }
        const double slope_q = slope_weight > 0 ? slope_weight / (length * (w0 - s.slope_x1)) : 0;
        double t = 0;
        for (int i = 0; i < n; ++i) {
            const double z = zf * (i + 0.5) / n, w = width(z);
            const double spread = z < length ? (length - z) / length : 0;
            const double load = s.q * spread * std::max(0.0, std::min(s.xe, w) - s.xa);
            const double slope = slope_q * spread * std::max(0.0, w - s.slope_x1);
            t += std::tan(phi) * k0 * (gamma * std::min(z, length) * w + load + slope) * zf / n;
        }
        const double g = gamma * zf * zf * length / (2 * std::tan(th));
        const double q = s.q * std::max(0.0, std::min(s.xe, w0) - s.xa) * length + slope_weight;
        const double e = (g + q - 2 * t * std::sin(th)) * std::tan(th - phi) - 2 * t * std::cos(th);
        if (e >= best.e)
            best = {.deg = deg, .q = q, .t = t, .e = e};
    }
    best.eta = 0.5 * 10.5 * length * (zf - 0.5) * (zf - 0.5) / best.e;
    return best;
}

TEST(Sischl, SurchargesAndSlopesActOnTheSideFacesOnlyWhereTheyLieOverThem) {
    struct Row {
        const char *what;
        Surcharge s;
        double foot;
        double eta_foot; // the deepest row's safety, where a second hand calculation gives it
    };
    const Row rows[] = {
        // from the wall the loaded part of the face is the face itself, a triangle
        {.what = "area load from the wall",
         .s = {.q = 10, .xa = 0, .xe = 999},
         .foot = 8.39,
         .eta_foot = 1.851},
        // the shallow wedges end before the strip; deeper ones carry it down to zf - 2 tan theta only
        {.what = "strip at 2 to 4 m", .s = {.q = 20, .xa = 2, .xe = 4}, .foot = 8.36, .eta_foot = 0},
        {.what = "ground rising 2 m at 20 degrees from the wall",
         .s = {.slope_x1 = 0, .slope_x2 = 2 / std::tan(20 * kDeg), .slope_dh = 2},
         .foot = 8.72,
         .eta_foot = 0},
        {.what = "slope beyond every wedge",
         .s = {.slope_x1 = 6, .slope_x2 = 8, .slope_dh = 2},
         .foot = 8.24,
         .eta_foot = 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        set_panel({.length = 10, .gamma_s = 10.5f, .z_s = 0.5f});
        aushub.ZAUS(2) = 5;
        rech.TT = static_cast<float>(r.foot - 5);
        if (r.s.q > 0) {
            lasten.IANZLE = 1;
            lasten.LART(1) = r.s.xe > 100 ? 1 : 2;
            lasten.QLA(1) = static_cast<float>(r.s.q);
            lasten.XALA(1) = static_cast<float>(r.s.xa), lasten.XELA(1) = static_cast<float>(r.s.xe);
        }
        if (r.s.slope_dh > 0) {
            berme.X1(1) = static_cast<float>(r.s.slope_x1), berme.X2(1) = static_cast<float>(r.s.slope_x2);
            berme.DH(1) = static_cast<float>(r.s.slope_dh);
            berme.ZSPEG = -berme.DH(1); // the layer table starts on the raised ground
        }
        SischlRecord rec;
        std::int16_t st = -1;
        Sischl(rec, st);
        ASSERT_EQ(st, 0);
        ASSERT_EQ(sischr.STEP.size(), 10u);
        double lowest = 1e30;
        for (int j = 1; j <= 10; ++j) {
            SCOPED_TRACE(j);
            const SischlStep &got = sischr.STEP[static_cast<std::size_t>(j - 1)];
            const HandRow h = hand_row(r.s, r.foot * j / 10);
            EXPECT_FLOAT_EQ(got.DEG, static_cast<float>(h.deg));
            EXPECT_NEAR(got.Q, h.q, 1e-3 * (h.q + 1));
            EXPECT_NEAR(got.T, h.t, 1e-3 * h.t);
            EXPECT_NEAR(got.E, h.e, 1e-3 * h.e);
            EXPECT_NEAR(got.ETA, h.eta, 1e-3 * h.eta);
            lowest = std::min(lowest, h.eta);
            if (j == 10 && r.eta_foot > 0) {
                EXPECT_NEAR(h.eta, r.eta_foot, 0.001);
            }
        }
        EXPECT_NEAR(rec(13), lowest, 1e-3 * lowest);
    }
}

// A slope behind the trench takes safety away; one that starts beyond every wedge changes nothing.
TEST(Sischl, SlopeBehindTheTrenchLowersTheSafety) {
    auto safety = [](float x1) {
        set_panel({.length = 10, .gamma_s = 10.5f, .z_s = 0.5f});
        if (x1 >= 0) {
            berme.X1(1) = x1, berme.X2(1) = x1 + 5.495f, berme.DH(1) = 2;
            berme.ZSPEG = -2;
        }
        SischlRecord rec;
        std::int16_t st = -1;
        Sischl(rec, st);
        EXPECT_EQ(st, 0);
        return rec(13);
    };
    const float level = safety(-1);
    EXPECT_LT(safety(0), 0.9f * level);
    EXPECT_FLOAT_EQ(safety(20), level);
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
