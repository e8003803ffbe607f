// Checks of the sub-step statics on a hand-worked anchored wall in dry sand (Rankine coefficients,
// no wall friction): the free-earth-support toe depth and anchor force by the net-pressure method,
// a given toe level, the limit of 50 trials, and which statuses leave results.
#include "incl/bettun.h"
#include "incl/elemcm.h"
#include "incl/glloes.h"
#include "incl/quepr.h"
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/statetest.h"
#include "tovu/statics/statics.h"
#include "tovu/statics/two_support_wall.h"
#include "tovu/statics/walltest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tovu;
using namespace tovu::test;

namespace {

constexpr double H = 6.0, anchor = 1.5, gam = 20.0, Ka = 1.0 / 3.0, Kp = 3.0;

void anchored_pit() {
    test::anchored_pit(static_cast<float>(H), static_cast<float>(anchor));
}

// Net pressure above its zero point and the free-earth-support solution: the bearing force at the
// resultant of the net resistance below the zero point balances the moment about the anchor and
// equals that resistance.
struct FreeEarth {
    double zln = H * Kp / (Kp - Ka), toe = 0, anchor_force = 0;
    FreeEarth() {
        const double load = Ka * gam * H * H / 2 + (Ka * gam * H) * (zln - H) / 2;
        const double moment = Ka * gam * H * H / 2 * (2 * H / 3 - anchor) +
                              (Ka * gam * H) * (zln - H) / 2 * (H + (zln - H) / 3 - anchor);
        auto residual = [&](double zf) {
            const double t = zf - zln, eph = 0.5 * gam * (Kp - Ka) * t * t;
            return moment / (zln + 2 * t / 3 - anchor) - eph;
        };
        double lo = zln + 0.01, hi = zln + 10.0;
        for (int i = 0; i < 100; ++i)
            (residual(0.5 * (lo + hi)) > 0 ? lo : hi) = 0.5 * (lo + hi);
        toe = 0.5 * (lo + hi);
        const double t = toe - zln;
        anchor_force = load - 0.5 * gam * (Kp - Ka) * t * t;
    }
};

// Clamped toe by the elastic-line method: the net pressure (resistance included below its zero
// point) loads a beam held by the anchor and clamped at the toe, where the substitute force acts. The
// toe lies where the clamp's moment vanishes. With x the height above the toe, the wall is a cantilever
// from the toe; the prop force follows from zero deflection at the anchor (influence line
// d(xa, x) = x^2 (3 xa - x) / 6 below, xa^2 (3 x - xa) / 6 above, EI cancelling), the foot moment
// is the integral of p x minus prop force times xa. Integrals by Simpson's rule, split at the kinks.
struct ClampedEarth {
    double toe = 0, anchor_force = 0, substitute = 0;
    static double net(double z) { return Ka * gam * z - (z > H ? Kp * gam * (z - H) : 0.0); }
    template <class F> static double simpson(F f, double a, double b) {
        const int n = 400;
        const double h = (b - a) / n;
        double s = f(a) + f(b);
        for (int i = 1; i < n; ++i)
            s += f(a + i * h) * (i % 2 ? 4 : 2);
        return s * h / 3;
    }
    template <class F> static double integral(F f, double zf) {
        const double xh = zf - H; // height of the excavation level above the toe
        return simpson(f, 0, xh) + simpson(f, xh, zf - anchor) + simpson(f, zf - anchor, zf);
    }
    static void solve(double zf, double &prop, double &moment, double &load) {
        const double xa = zf - anchor;
        auto p = [&](double x) { return net(zf - x); };
        auto infl = [&](double x) {
            return p(x) * (x <= xa ? x * x * (3 * xa - x) / 6 : xa * xa * (3 * x - xa) / 6);
        };
        prop = integral(infl, zf) / (xa * xa * xa / 3);
        moment = integral([&](double x) { return p(x) * x; }, zf) - prop * xa;
        load = integral(p, zf);
    }
    ClampedEarth() {
        double lo = H * Kp / (Kp - Ka) + 0.01, hi = H + 12.0, prop, moment, load;
        solve(lo, prop, moment, load);
        const bool low_positive = moment > 0;
        for (int i = 0; i < 100; ++i) {
            const double mid = 0.5 * (lo + hi);
            solve(mid, prop, moment, load);
            ((moment > 0) == low_positive ? lo : hi) = mid;
        }
        toe = 0.5 * (lo + hi);
        solve(toe, prop, moment, load);
        anchor_force = prop;
        substitute = prop - load;
    }
};

// The sub-step of the pit with its toe clamped to the degree ESPG; its status.
std::int16_t clamped_sub_step(float espg) {
    anchored_pit();
    aushub.KF = 3;
    aushub.ESPG = espg;
    std::int16_t status = -1;
    Schnre(status, 0);
    return status;
}

} // namespace

TEST(Schnre, ClampedToeOfAnAnchoredWall) {
    ASSERT_EQ(clamped_sub_step(1.0f), 0);
    const ClampedEarth ref;
    EXPECT_NEAR(aushub.ZF, ref.toe, 0.01);
    EXPECT_NEAR(std::fabs(rech.PAN(1)), ref.anchor_force, 0.005 * ref.anchor_force);
    EXPECT_NEAR(std::fabs(rech.FUSTKR), std::fabs(ref.substitute), 0.01 * std::fabs(ref.substitute));
    EXPECT_NEAR(rech.ZERG(rech.NERG), aushub.ZF, 1e-4);
    // The residual of the search is the clamp's moment: it vanishes at the toe found.
    EXPECT_NEAR(rech.DAFI, 0.0f, 0.1f);
    EXPECT_EQ(aushub.KF, 3);
}

TEST(Schnre, WaterStepOfAClampedToeHoldsTheWallAtTheZeroOfTheMomentLine) {
    // Moment line of the clamped reference from the head down, M(z) = integral of p (z - s) over the
    // wall above z minus the prop force times (z - anchor). Below the field it changes sign once more
    // before the clamp; the water step holds the wall at that last zero above the toe.
    ASSERT_EQ(clamped_sub_step(1.0f), 0);
    const ClampedEarth ref;
    auto moment = [&](double z) {
        const double m =
            ClampedEarth::simpson([&](double s) { return ClampedEarth::net(s) * (z - s); }, 0, z);
        return m - (z > anchor ? ref.anchor_force * (z - anchor) : 0.0);
    };
    double hi = ref.toe - 0.05, lo = hi;
    const bool below = moment(hi) > 0;
    while (lo > anchor && (moment(lo) > 0) == below)
        lo -= 0.05;
    ASSERT_GT(lo, anchor);
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        ((moment(mid) > 0) == below ? hi : lo) = mid;
    }
    const double zero = 0.5 * (lo + hi);
    plat::Arr<float, 200> z{}, q{};
    std::int16_t n = 0, ierr = -1;
    Mstuwa(ierr, RVec(z), RVec(q), n);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(rech.ZERSB, zero, 0.01);
    EXPECT_LT(rech.ZERSB, aushub.ZF);
    EXPECT_EQ(rech.KFF, 3); // the toe condition of the state comes back
}

TEST(Schnre, PartialFixityLiesBetweenFreeAndClampedToe) {
    const std::int16_t status = clamped_sub_step(0.5f);
    EXPECT_TRUE(results_exist(status)) << status;
    const double free_toe = FreeEarth().toe, clamped_toe = ClampedEarth().toe;
    EXPECT_NEAR(aushub.ZF, free_toe - 0.5 * (free_toe - clamped_toe), 0.015);
}

TEST(Schnre, FreeEarthSupportOfAnAnchoredWall) {
    anchored_pit();
    std::int16_t status = -1;
    Schnre(status, 0);
    ASSERT_EQ(status, 0);
    const FreeEarth ref;
    EXPECT_NEAR(aushub.ZLN, ref.zln, 1e-3);
    EXPECT_NEAR(aushub.ZF, ref.toe, 0.01);
    EXPECT_NEAR(std::fabs(rech.PAN(1)), ref.anchor_force, 0.005 * ref.anchor_force);
    EXPECT_NEAR(std::fabs(rech.DAFI), 0.0, 0.1);
    EXPECT_GT(rech.NERG, 20);
    EXPECT_NEAR(rech.ZERG(rech.NERG), aushub.ZF, 1e-4);
    EXPECT_TRUE(results_exist(status));
}

TEST(Schnre, GivenToeAndFailures) {
    { // A given toe is computed once at that level.
        anchored_pit();
        aushub.KF = 2;
        aushub.ZF = 9.0f;
        std::int16_t status = -1;
        Schnre(status, 0);
        EXPECT_TRUE(results_exist(status)) << status;
        EXPECT_NEAR(aushub.ZF, 9.0f, 1e-4);
    }
    for (int code : {1, 3, 5, 6, 9, 10, 11, 50, 60, int{CODE_NODE_LIMIT}, int{CODE_DEFLECTION}, 7502})
        EXPECT_FALSE(results_exist(static_cast<std::int16_t>(code))) << code;
}

TEST(Schnre, ToeLimitReplacesADeeperToe) {
    anchored_pit();
    statics_run.ZFLIM = 7.5f; // above the free-earth-support toe
    std::int16_t status = -1;
    Schnre(status, 0);
    EXPECT_NEAR(aushub.ZF, 7.5f, 1e-4f);
    EXPECT_EQ(aushub.KF, 1);
    EXPECT_EQ(statics_run.ZFLIM, 0.0f);
    // Too short for equilibrium: the bearing force needed exceeds the resistance that is there.
    EXPECT_EQ(status, 7);
    EXPECT_GT(rech.AVORH, rech.AZUL);
    EXPECT_TRUE(results_exist(status));
}

TEST(Schnre, PrestressedAnchorTurnsElasticWhenItsForceExceedsThePrestress) {
    // Given toe held against deflection: the wall on the anchor and the toe is statically
    // determinate, so the anchor force is the moment of the net pressure (above its zero point)
    // about the toe over the lever ZF - anchor, elastic or not. A prestress below that force makes
    // the anchor a spring whose extension carries the excess.
    const double zf = 9.0, zln = H * Kp / (Kp - Ka);
    const double f1 = Ka * gam * H * H / 2, f2 = Ka * gam * H * (zln - H) / 2;
    const double force = (f1 * (zf - 2 * H / 3) + f2 * (zf - H - (zln - H) / 3)) / (zf - anchor);
    const float spring = 2.0e4f, preset = 0.004f;
    struct Case {
        const char *name;
        float prestress;
        bool elastic;
    };
    // A prestress above the force cannot hold the wall at the preset displacement either: the
    // anchor gives up the difference along its spring and the wall moves back toward the soil.
    const Case cases[] = {
        {"prestress below the force", static_cast<float>(0.6 * force), true},
        {"prestress above the force", static_cast<float>(1.5 * force), true},
    };
    for (const Case &c : cases) {
        anchored_pit();
        aushub.KF = 2;
        aushub.ZF = static_cast<float>(zf);
        aushub.KFED = 1;
        grube.CAL(1) = spring;
        rech.PFED(1) = c.prestress;
        rech.WFED(1) = preset;
        std::int16_t status = -1;
        Schnre(status, 0);
        ASSERT_TRUE(results_exist(status)) << c.name << " " << status;
        EXPECT_EQ(rech.KCAN(1), c.elastic ? 1 : 0) << c.name;
        EXPECT_NEAR(rech.PAN(1), force, 0.002 * force) << c.name;
        const double extension = c.elastic ? std::fabs(rech.PAN(1) - c.prestress) / spring : 0.0;
        EXPECT_NEAR(std::fabs(rech.WAN(1) - preset), extension, 1e-6 + 0.002 * extension) << c.name;
    }
}

TEST(Schnre, WaterPressureAloneOnTheWallHeldAtItsToe) {
    // Water behind the wall from depth 2, none in front: the difference grows as gw (z - 2) down to
    // the toe zt. On the anchor and a toe held against deflection the wall is statically
    // determinate: the anchor carries the water force's moment about the toe over zt - anchor.
    struct Case {
        const char *name;
        std::int16_t kf;
        float zf; // given toe, 0 for the searched one
    };
    const Case cases[] = {{"given toe", 2, 9.0f}, {"free toe, held at the bearing", 0, 0.0f}};
    for (const Case &c : cases) {
        anchored_pit();
        aushub.KF = c.kf;
        if (c.kf == 2)
            aushub.ZF = c.zf;
        wasser.ZW(1) = 2.0f;
        std::int16_t status = -1;
        Schnre(status, 0);
        ASSERT_TRUE(results_exist(status)) << c.name << " " << status;
        const double zt = c.kf == 2 ? c.zf : rech.ZTEPH, gw = wasser.WFL, h = zt - 2.0;
        const double water = gw * h * h / 2, arm = zt - (2.0 + 2 * h / 3);
        const double anchor_force = water * arm / (zt - anchor);
        plat::Arr<float, 200> z{}, q{};
        std::int16_t n = 0, ierr = -1;
        Mstuwa(ierr, RVec(z), RVec(q), n);
        ASSERT_EQ(ierr, 0) << c.name;
        EXPECT_NEAR(rech.ZERSB, zt, 1e-4) << c.name;
        int support = 0;
        for (int k = 1; k <= glloes.IKNOT; ++k)
            if (glloes.KNOF(k) == 1)
                support = k;
        ASSERT_GT(support, 0) << c.name;
        EXPECT_NEAR(std::fabs(glloes.AUFLK(2 * support - 1)), anchor_force, 0.002 * anchor_force) << c.name;
        const double toe_force = water - anchor_force;
        EXPECT_NEAR(std::fabs(glloes.AUFLK(2 * glloes.IKNOT - 1)), toe_force, 0.002 * toe_force) << c.name;
        EXPECT_EQ(rech.KFF, c.kf) << c.name; // the toe condition of the state comes back
    }
}

TEST(Schnre, FirstTrialMovesBelowTheDeeperWaterLevel) {
    // A second anchor just above the excavation level needs no embedment: the residual is negative
    // at the first trials and the search ends at the retried first level. With water flowing
    // round the wall (behind from depth 3, in front lowered below the excavation level) that level,
    // 6.25 between the two water levels, moves 0.01 below the deeper one. The anchor next to the
    // toe leaves the toe pulling there, so the sub-step has no equilibrium with the resistance.
    for (float zw2 : {7.0f, 8.0f}) {
        anchored_pit();
        grube.IAL = 2;
        grube.ZAL(2) = 5.9f;
        aushub.IANZA = 2;
        aushub.INDAH(2) = 2;
        for (int side = 1; side <= 2; ++side)
            layers(side, {{.dz = 99, .phi = 30, .gamma = 20, .dur = 1e-4f}});
        std::int16_t ierr = 0;
        Bodini(1, ierr);
        wasser.ZW(1) = 3.0f;
        wasser.ZW(2) = zw2;
        std::int16_t status = -1;
        Schnre(status, 0);
        EXPECT_NE(wasser.ISTR, 0) << zw2;
        EXPECT_EQ(status, CODE_TOE_PULLS) << zw2;
        EXPECT_NEAR(aushub.ZF, zw2 + 0.01f, 1e-4f) << zw2;
    }
}

TEST(Schnre, SoldierPileWallOfAnAnchoredPit) {
    // Piles 2 m wide at 2 m spacing close the wall. The lagging takes the earth pressure down to the
    // excavation level; below it the piles take the active force increment dE between excavation and
    // toe as an extra force. Free toe: the bearing force B at the resultant of the resistance
    // (H + 2t/3) balances the moment of the pressure about the anchor, and B + dE = Ep(t).
    const double load = Ka * gam * H * H / 2, moment = load * (2 * H / 3 - anchor);
    auto delta_e = [](double zf) { return Ka * gam * (zf * zf - H * H) / 2; };
    auto bearing = [&](double t) { return moment / (H + 2 * t / 3 - anchor); };
    double lo = 0.01, hi = 10.0;
    for (int i = 0; i < 100; ++i) {
        const double t = 0.5 * (lo + hi);
        (bearing(t) + delta_e(H + t) - 0.5 * Kp * gam * t * t > 0 ? lo : hi) = t;
    }
    const double t_free = 0.5 * (lo + hi), zf_given = 9.0;
    struct Case {
        const char *name;
        std::int16_t kf;
        double toe, anchor_force;
    };
    const Case cases[] = {
        // Given toe held against deflection: statically determinate on anchor and toe.
        {"given toe", 2, zf_given, load * (zf_given - 2 * H / 3) / (zf_given - anchor)},
        {"free toe", 0, H + t_free, load - bearing(t_free)},
    };
    for (const Case &c : cases) {
        anchored_pit();
        grube.KW = 2;
        quepr.ABST = quepr.BF1 = quepr.BF2 = 2.0f;
        quepr.ZF2 = 50.0f;
        aushub.KF = c.kf;
        if (c.kf == 2)
            aushub.ZF = static_cast<float>(c.toe);
        std::int16_t status = -1;
        Schnre(status, 0);
        ASSERT_EQ(status, 0) << c.name;
        EXPECT_NEAR(aushub.ZF, c.toe, 0.01) << c.name;
        EXPECT_NEAR(rech.DELE, delta_e(c.toe), 0.005 * delta_e(c.toe)) << c.name;
        EXPECT_NEAR(rech.PAN(1), c.anchor_force, 0.005 * c.anchor_force) << c.name;
        if (c.kf == 2)
            EXPECT_NEAR(rech.FUSTKR, load - c.anchor_force, 0.005 * load) << c.name;
        else
            EXPECT_NEAR(rech.AVORHW, bearing(aushub.ZF - H), 0.005 * bearing(aushub.ZF - H)) << c.name;
    }
}

namespace {

// A wall of length ZF as Hermite beam elements of length h on springs lumped at the nodes, under
// the lumped load P(z), on a rigid support at SUPPORT_DEPTH if one is given: the spring of a node
// carries k w while that stays within its limit and the limit beyond (both ways, or nothing where
// the wall moves back unless HOLDS_BACK), decided by repeating the solution until the set of capped
// springs settles. Deflections w in mm (positive toward the excavation), pressures in kN/m2.
struct CappedBeam {
    int n = 0; // nodes
    double h = 0.0, ei = 0.0;
    std::vector<double> z, w, p, k, lim,
        load; // per node: depth, deflection, spring pressure, modulus, limit, load
    bool settled = false;

    int support = -1;           // node of a rigid support (-1 none)
    double support_force = 0.0; // its force

    template <class Load, class Modulus, class Limit>
    CappedBeam(double zf, double ei_, Load P, Modulus K, Limit LIM, double support_depth = -1.0,
               bool holds_back = true)
        : ei(ei_) {
        n = int(std::ceil(zf / 0.005)) + 1;
        h = zf / (n - 1);
        for (int i = 0; i < n; ++i) {
            z.push_back(i * h);
            k.push_back(K(z[i]));
            lim.push_back(LIM(z[i]));
            load.push_back(P(z[i]));
        }
        if (support_depth >= 0.0)
            support = int(std::lround(support_depth / h));
        w.assign(std::size_t(n), 0.0);
        p.assign(std::size_t(n), 0.0);
        std::vector<int> state(std::size_t(n), 0); // 0 elastic, +1 / -1 at the limit that way, 2 off
        for (int pass = 0; pass < 200 && !settled; ++pass) {
            if (!solve(state))
                return;
            settled = true;
            for (int i = 0; i < n; ++i) {
                const double elastic = k[i] * w[i] / 1000.0;
                int next = 0;
                if (!holds_back && w[i] < 0.0)
                    next = 2; // moving back the spring gives nothing
                else if ((state[i] == 0 || state[i] == 2) && std::fabs(elastic) > lim[i])
                    next = elastic > 0 ? 1 : -1;
                else if (state[i] != 0 && w[i] * state[i] > 0 && std::fabs(elastic) > lim[i])
                    next = state[i];
                if (next != state[i])
                    settled = false;
                state[i] = next;
                p[i] = next == 0 ? elastic : next == 2 ? 0.0 : next * lim[i];
            }
        }
        support_force = support >= 0 ? rigid * w[std::size_t(support)] / 1000.0 : 0.0;
    }
    static constexpr double rigid = 1.0e12; // spring of the rigid support

    // One linear solution with the capped springs as loads; false when the wall has no hold.
    bool solve(const std::vector<int> &state) {
        const int m = 2 * n, band = 3;
        std::vector<double> A(std::size_t(m) * (2 * band + 1), 0.0), b(std::size_t(m), 0.0);
        auto at = [&](int r, int c) -> double & {
            return A[std::size_t(r) * (2 * band + 1) + std::size_t(c - r + band)];
        };
        const double ke[4][4] = {{12, 6 * h, -12, 6 * h},
                                 {6 * h, 4 * h * h, -6 * h, 2 * h * h},
                                 {-12, -6 * h, 12, -6 * h},
                                 {6 * h, 2 * h * h, -6 * h, 4 * h * h}};
        for (int e = 0; e + 1 < n; ++e)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    at(2 * e + r, 2 * e + c) += ei / (h * h * h) * ke[r][c];
        if (support >= 0)
            at(2 * support, 2 * support) += rigid;
        for (int i = 0; i < n; ++i) {
            const double share = (i == 0 || i == n - 1) ? h / 2 : h;
            b[std::size_t(2 * i)] = load[i] * share;
            if (state[i] == 0)
                at(2 * i, 2 * i) += k[i] * share;
            else if (state[i] != 2)
                b[std::size_t(2 * i)] -= state[i] * lim[i] * share;
        }
        for (int r = 0; r < m; ++r) { // band elimination without pivoting
            if (std::fabs(at(r, r)) < 1e-9)
                return false;
            for (int q = r + 1; q <= std::min(m - 1, r + band); ++q) {
                const double f = at(q, r) / at(r, r);
                for (int c = r; c <= std::min(m - 1, r + band); ++c)
                    at(q, c) -= f * at(r, c);
                b[std::size_t(q)] -= f * b[std::size_t(r)];
            }
        }
        std::vector<double> x(std::size_t(m), 0.0);
        for (int r = m - 1; r >= 0; --r) {
            double s = b[std::size_t(r)];
            for (int c = r + 1; c <= std::min(m - 1, r + band); ++c)
                s -= at(r, c) * x[std::size_t(c)];
            x[std::size_t(r)] = s / at(r, r);
        }
        for (int i = 0; i < n; ++i)
            w[i] = 1000.0 * x[std::size_t(2 * i)];
        return true;
    }

    // The toe holds: the springs settled, the deflection stays bounded and the toe spring is elastic.
    bool holds() const {
        if (!settled)
            return false;
        for (double v : w)
            if (!(std::fabs(v) < 1.0e5))
                return false;
        return std::fabs(p.back()) < lim.back();
    }

    // Deflection and moment at depth Z (the moment of the load and spring pressures above Z, positive
    // where the wall bends toward the excavation).
    double deflection(double zz) const {
        const int i = std::clamp(int(zz / h), 0, n - 2);
        const double t = (zz - z[i]) / h;
        return w[i] + (w[i + 1] - w[i]) * t;
    }
    double moment(double zz) const {
        double m = support >= 0 && z[std::size_t(support)] < zz
                       ? -support_force * (zz - z[std::size_t(support)])
                       : 0.0;
        for (int i = 0; i < n && z[i] < zz; ++i) {
            const double share = (i == 0 || i == n - 1) ? h / 2 : h;
            m += (load[i] - p[i]) * share * (zz - z[i]);
        }
        return m;
    }
};

} // namespace

// A cantilever pit in dry sand on a bedding in front whose modulus grows from the zero point u of
// the net pressure and whose pressure is held to the net resistance there, both ways: the toe
// found is the shallowest at which such a wall holds with its toe below the limit (by an
// independent beam on capped springs, bisected), and the deflections, moments and pressures of the
// sub-step are those of that beam.
TEST(Schnre, BeddedCantileverIsABeamOnCappedSprings) {
    const double Hc = 3.0, u = Hc * Kp / (Kp - Ka), ei = 1.0e5;
    auto load = [&](double z) { return z <= u ? Ka * gam * z - (z > Hc ? Kp * gam * (z - Hc) : 0.0) : 0.0; };
    auto modulus = [&](double z) { return z < u ? 0.0 : 5.0e3 + (1.0e5 - 5.0e3) * (z - u) / 20.0; };
    auto limit = [&](double z) { return z < u ? 0.0 : gam * (Kp - Ka) * (z - u); };
    double lo = u + 0.1, hi = u + 6.0;
    ASSERT_FALSE(CappedBeam(lo, ei, load, modulus, limit).holds());
    ASSERT_TRUE(CappedBeam(hi, ei, load, modulus, limit).holds());
    while (hi - lo > 0.002) {
        const double mid = 0.5 * (lo + hi);
        (CappedBeam(mid, ei, load, modulus, limit).holds() ? hi : lo) = mid;
    }

    test::anchored_pit(static_cast<float>(Hc), 1.0f);
    grube.IAL = 0;
    aushub.IANZA = 0;
    test::subgrade_in_front();
    std::int16_t status = -1;
    Schnre(status, 0);
    ASSERT_TRUE(results_exist(status)) << status;
    ASSERT_NEAR(aushub.ZLN, u, 1e-3);
    // the search brackets the toe to 0.01 m and keeps the end that holds
    EXPECT_GE(aushub.ZF, hi - 0.003) << "toe of the beam on capped springs";
    EXPECT_LE(aushub.ZF, hi + 0.012) << "toe of the beam on capped springs";

    const CappedBeam ref(aushub.ZF, ei, load, modulus, limit);
    ASSERT_TRUE(ref.holds());
    double wmax = 0.0, mmax = 0.0;
    for (int i = 0; i < ref.n; ++i)
        wmax = std::max(wmax, std::fabs(ref.w[i])), mmax = std::max(mmax, std::fabs(ref.moment(ref.z[i])));
    ASSERT_LT(wmax, 1000.0) << "a bounded deflection";
    for (int i = 1; i <= rech.NERG; ++i) {
        const double z = rech.ZERG(i);
        EXPECT_NEAR(rech.RWW(i), ref.deflection(z), 0.02 * wmax) << "deflection at " << z;
        EXPECT_NEAR(-rech.RMO(i), ref.moment(z), 0.02 * mmax) << "moment at " << z;
        if (z > u + 1e-3) {
            const double pk = bettun.PBET(i),
                         expected = std::clamp(modulus(z) * rech.RWW(i) / 1000.0, -limit(z), limit(z));
            EXPECT_LE(std::fabs(pk), limit(z) * 1.005 + 0.01) << "pressure within its limit at " << z;
            EXPECT_NEAR(pk, expected, 0.01 * limit(aushub.ZF) + 0.01)
                << "the soil's law at the listed deflection, " << z;
        }
    }
}

TEST(Schnre, BeddingWithoutStiffnessHoldsNoToe) {
    // A subgrade of modulus 0 in front holds the cantilever at no depth: the search says so with its
    // own code instead of running out of trials.
    test::anchored_pit(3.0f, 1.0f);
    grube.IAL = 0;
    aushub.IANZA = 0;
    test::subgrade_in_front();
    bettun.BETTI(1, 2) = bettun.BETTI(2, 2) = 0.0f;
    std::int16_t status = -1;
    Schnre(status, 0);
    EXPECT_EQ(status, CODE_NO_TOE);
    EXPECT_FALSE(results_exist(status));
}

// The anchored pit on a given free toe at 10 m, on the bedding in front whose upper part reaches its
// limit: the state is that of the beam on capped springs held by the rigid anchor (anchor force,
// deflections, moments, pressures within their limits), and the load is carried by the bedding and
// the anchor together.
TEST(Schnre, AnchoredWallOnAGivenToeIsABeamOnCappedSprings) {
    const double zf = 10.0, u = H * Kp / (Kp - Ka), ei = 1.0e5;
    auto load = [&](double z) { return z <= u ? Ka * gam * z - (z > H ? Kp * gam * (z - H) : 0.0) : 0.0; };
    auto modulus = [&](double z) { return z < u ? 0.0 : 5.0e3 + (1.0e5 - 5.0e3) * (z - u) / 20.0; };
    auto limit = [&](double z) { return z < u ? 0.0 : gam * (Kp - Ka) * (z - u); };
    const CappedBeam ref(zf, ei, load, modulus, limit, anchor);
    ASSERT_TRUE(ref.settled);
    int capped = 0;
    for (int i = 0; i < ref.n; ++i)
        capped +=
            ref.z[std::size_t(i)] > u && std::fabs(ref.p[std::size_t(i)]) >= ref.lim[std::size_t(i)] - 1e-9;
    ASSERT_GT(capped, 20) << "the upper bedding is at its limit";

    anchored_pit();
    test::subgrade_in_front();
    aushub.KF = 1;
    aushub.ZF = static_cast<float>(zf);
    std::int16_t status = -1;
    Schnre(status, 0);
    ASSERT_TRUE(results_exist(status)) << status;
    ASSERT_NEAR(aushub.ZLN, u, 1e-3);
    EXPECT_NEAR(std::fabs(rech.PAN(1)), ref.support_force, 0.005 * ref.support_force) << "anchor force";
    double wmax = 0.0, mmax = 0.0;
    for (int i = 0; i < ref.n; ++i)
        wmax = std::max(wmax, std::fabs(ref.w[std::size_t(i)])),
        mmax = std::max(mmax, std::fabs(ref.moment(ref.z[std::size_t(i)])));
    double carried = std::fabs(rech.PAN(1)), total = 0.0;
    for (int i = 1; i <= rech.NERG; ++i) {
        const double z = rech.ZERG(i);
        EXPECT_NEAR(rech.RWW(i), ref.deflection(z), 0.02 * wmax) << "deflection at " << z;
        EXPECT_NEAR(-rech.RMO(i), ref.moment(z), 0.01 * mmax) << "moment at " << z;
        if (z > u + 1e-3) {
            EXPECT_LE(std::fabs(bettun.PBET(i)), limit(z) * 1.005 + 0.01)
                << "pressure within its limit at " << z;
        }
        if (i > 1) // the listed bedding pressures, straight between the result points
            carried += 0.5 * (bettun.PBET(i - 1) + bettun.PBET(i)) * (z - rech.ZERG(i - 1));
    }
    for (int i = 0; i + 1 < ref.n; ++i)
        total += load(0.5 * (ref.z[std::size_t(i)] + ref.z[std::size_t(i + 1)])) * ref.h;
    EXPECT_NEAR(carried, total, 0.01 * total) << "load = bedding + anchor";
}

// With the check of the backward movement the front gives nothing where the wall moves back: the
// anchored pit on a free toe is then held by the anchor and the bedding toward the excavation
// alone. The toe found is the shallowest at which the beam on such springs holds (its toe not at
// the limit), with the anchor force of that beam.
TEST(Schnre, AnchoredFreeToeOnABeddingThatOnlyPushes) {
    const double u = H * Kp / (Kp - Ka), ei = 1.0e5;
    auto load = [&](double z) { return z <= u ? Ka * gam * z - (z > H ? Kp * gam * (z - H) : 0.0) : 0.0; };
    auto modulus = [&](double z) { return z < u ? 0.0 : 5.0e3 + (1.0e5 - 5.0e3) * (z - u) / 20.0; };
    auto limit = [&](double z) { return z < u ? 0.0 : gam * (Kp - Ka) * (z - u); };
    auto holds = [&](double zf) { return CappedBeam(zf, ei, load, modulus, limit, anchor, false).holds(); };
    double lo = u + 0.1, hi = u + 6.0;
    ASSERT_FALSE(holds(lo));
    ASSERT_TRUE(holds(hi));
    while (hi - lo > 0.002) {
        const double mid = 0.5 * (lo + hi);
        (holds(mid) ? hi : lo) = mid;
    }

    anchored_pit();
    test::subgrade_in_front();
    bettun.KBAUS = 1;
    std::int16_t status = -1;
    Schnre(status, 0);
    ASSERT_TRUE(results_exist(status)) << status;
    EXPECT_GE(aushub.ZF, hi - 0.003) << "toe of the beam on springs that only push";
    EXPECT_LE(aushub.ZF, hi + 0.012);
    const CappedBeam ref(aushub.ZF, ei, load, modulus, limit, anchor, false);
    EXPECT_NEAR(std::fabs(rech.PAN(1)), ref.support_force, 0.005 * ref.support_force) << "anchor force";
}

namespace {

void two_support_pit(std::int16_t kind) {
    plain_wall(12.0f, static_cast<float>(pit_ei));
    erddru.KE = 1;
    aushub.ZAUS(2) = static_cast<float>(pit_h);
    layers(1, {{.dz = 99, .phi = 30, .gamma = static_cast<float>(pit_g)}});
    layers(2, {{.dz = 99, .phi = 30, .gamma = static_cast<float>(pit_g)}});
    std::int16_t ierr = 0;
    Bodini(1, ierr);
    rech.JSED = rech.JSWA = rech.JSEW = rech.JSAU = 0;
    grube.IAL = 2;
    grube.ZAL(1) = static_cast<float>(s1);
    grube.ZAL(2) = static_cast<float>(s2);
    grube.KAL(1) = grube.KAL(2) = kind;
    aushub.IANZA = 2;
    aushub.INDAH(1) = 1;
    aushub.INDAH(2) = 2;
    aushub.KF = 0;
}

} // namespace

TEST(Schnre, PrestressedStrutUnloadsAlongItsSpring) {
    // The upper strut, k = 5000 kN/m per m and preload 40 kN/m, would carry less than its preload
    // if held: it gives way toward the soil until F = P + k w. Its force, the lower strut's and the
    // toe force follow the force-method solution, at the rigid wall's toe and with the toe searched.
    TwoSupportWall rigid{.q = net_above_zero_point};
    rigid.free_toe();
    struct Case {
        const char *name;
        bool given_toe;
    };
    for (const Case c : {Case{"toe of the rigid wall", true}, Case{"toe searched", false}}) {
        TwoSupportWall ref{.q = net_above_zero_point, .k = 5000, .P = 40};
        c.given_toe ? ref.solve(rigid.zf) : ref.free_toe();
        two_support_pit(1);
        aushub.KFED = 1;
        grube.CAL(1) = 5000.0f;
        rech.PFED(1) = 40.0f;
        if (c.given_toe) {
            aushub.KF = 1;
            aushub.ZF = static_cast<float>(rigid.zf);
        }
        std::int16_t status = -1;
        Schnre(status, 0);
        ASSERT_TRUE(results_exist(status)) << c.name << " " << status;
        EXPECT_EQ(rech.KCAN(1), 1) << c.name;
        EXPECT_NEAR(aushub.ZF, ref.zf, 0.01) << c.name;
        EXPECT_NEAR(rech.PAN(1), ref.f1, 0.1) << c.name;
        EXPECT_NEAR(rech.PAN(2), ref.f2, 0.005 * ref.f2) << c.name;
        EXPECT_NEAR(glloes.AUFLK(2 * glloes.IKNOT - 3), ref.toe_force, 0.005 * ref.toe_force) << c.name;
        EXPECT_NEAR(rech.WAN(1) * 1000, ref.w1 * 1000, 0.05) << c.name; // mm
    }
    // The rigid wall's upper strut pulls: the spring case is no rigid case in disguise.
    EXPECT_LT(rigid.f1, 0.0);
}

TEST(Schnre, RedistributionDownToTheFootReplacesTheEarthPressureToTheFoot) {
    // One anchor: the rectangle from the head to the toe carries the whole earth pressure
    // E = Ka g zf^2 / 2. Below the excavation the resistance acts: above the zero point in the load,
    // below it as the toe force at zln + 2t/3 standing for the net resistance there, so the load
    // keeps only the part -Ka g z that the net resistance already holds. Statically determinate:
    // the toe force is the moment of the load about the anchor over its lever, and equals the net
    // resistance (Kp - Ka) g t^2 / 2 at the toe.
    const double zln = H * Kp / (Kp - Ka), u = zln - H, a = anchor;
    auto solve = [&](double zf, double &toe_force, double &anchor_force) {
        const double t = zf - zln, zr = zln + 2 * t / 3, E = Ka * gam * zf * zf / 2;
        const double p1 = Kp * gam * (u * u * u / 3 + (H - a) * u * u / 2);
        const double p2 = Ka * gam * ((zf * zf * zf - zln * zln * zln) / 3 - a * (zf * zf - zln * zln) / 2);
        toe_force = (E * (zf / 2 - a) - p1 - p2) / (zr - a);
        anchor_force = E - Kp * gam * u * u / 2 - Ka * gam * (zf * zf - zln * zln) / 2 - toe_force;
        return toe_force - 0.5 * (Kp - Ka) * gam * t * t;
    };
    double lo = zln + 0.01, hi = zln + 5, toe_force = 0, anchor_force = 0;
    for (int i = 0; i < 60; ++i)
        (solve(0.5 * (lo + hi), toe_force, anchor_force) > 0 ? lo : hi) = 0.5 * (lo + hi);
    const double toe = 0.5 * (lo + hi);
    solve(toe, toe_force, anchor_force);

    anchored_pit();
    erddru.KUML = 2;
    aushub.KC = 5;
    std::int16_t status = -1;
    Schnre(status, 0);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(aushub.ZF, toe, 0.01);
    EXPECT_NEAR(rech.PAN(1), anchor_force, 0.005 * anchor_force);
    EXPECT_NEAR(rech.ERWRE, toe_force, 0.01 * toe_force);
}

TEST(Schnre, RedistributionToTheFootThatLeavesTheToePullingIsRefused) {
    // Two anchors, the polyline over the anchors down to the toe (0 at the head and at the toe, e0
    // between the anchors) carrying E = Ka g zf^2 / 2: e0 = E / ((s2 + zf - s1) / 2). The load is
    // the figure less the resistance above the zero point, less Ka g z below it (the toe force
    // stands for the net resistance there). At every toe depth the continuous beam's toe force is
    // negative: the wall has no equilibrium with the resistance, and the stage is not computed.
    auto load = [](double z, double zf) {
        const double e0 = Ka * pit_g * zf * zf / 2 / ((s2 + zf - s1) / 2);
        const double fig = z < s1 ? e0 * z / s1 : z < s2 ? e0 : e0 * (zf - z) / (zf - s2);
        if (z > pit_zln)
            return fig - Ka * pit_g * z;
        return fig - (z > pit_h ? Kp * pit_g * (z - pit_h) : 0.0);
    };
    TwoSupportWall ref{.q = load};
    for (double zf = pit_zln + 0.1; zf < pit_zln + 4; zf += 0.5) {
        ref.solve(zf);
        EXPECT_LT(ref.toe_force, 0.0) << zf;
    }
    two_support_pit(0);
    erddru.KUML = 2;
    aushub.KC = 3;
    std::int16_t status = -1;
    Schnre(status, 0);
    EXPECT_EQ(status, CODE_TOE_PULLS);
    EXPECT_FALSE(results_exist(status));
}
