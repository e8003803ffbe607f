// Checks of the whole wall beam against closed forms: rigid settlement on a constant subgrade, the
// long wall under a head force and a head moment (beam on elastic foundation), a subgrade growing
// linearly with depth (published coefficients of the laterally loaded pile), walls without subgrade
// (cantilever, propped cantilever, simple beam), and equilibrium of every solved state. Then the
// model's rules: supports at the head and at one depth, rigid bearing, point loads, the node limit.
#include "incl/aushub.h"
#include "incl/bemort.h"
#include "incl/bettun.h"
#include "incl/elemcm.h"
#include "incl/erddr1.h"
#include "incl/glloes.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/quesp.h"
#include "incl/rech1.h"
#include "tovu/statics/statics.h"
#include "tovu/statics/walltest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tovu;

namespace {

struct Wall {
    plat::Arr<float, 200> z{}, q{};
    std::int16_t n = 0;
    std::int16_t ierr = -1;

    explicit Wall(float length, float ei) {
        test::plain_wall(length, ei);
        aushub.ZLN = -1.0f; // the subgrade sum counts along the whole wall
        rech.KFF = 2;       // no rigid bearing unless a case asks for it
    }
    void uniform(float value) {
        n = 0;
        add(0.0f, value);
        add(99.0f, value);
    }
    void add(float depth, float value) {
        ++n;
        z(n) = depth;
        q(n) = value;
    }
    void subgrade(float k_top, float k_bottom, float bottom) {
        bettun.NBETTI(2) = 1;
        bettun.NBET = 2;
        bettun.ZBET(1) = 0.0f;
        bettun.ZBET(2) = bottom;
        bettun.CBET(1) = k_top;
        bettun.CBET(2) = k_bottom;
    }
    void point_load(std::int16_t kind, float depth, float value) {
        const int i = ++lasten.IANZLW;
        lasten.LWART(i) = kind;
        lasten.ZALW(i) = depth;
        lasten.ELAST(i) = value;
    }
    // Zero forces every `step` metres split the wall into elements of that length.
    void split(float step, float length) {
        for (float d = step; d < length - 0.01f; d += step)
            point_load(1, d, 0.0f);
    }
    void support(float depth, float spring) {
        const int s = ++grube.IAL;
        grube.ZAL(s) = depth;
        grube.CAL(s) = spring;
        rech.KCAN(s) = spring > 0.0f ? 1 : 0;
        aushub.INDAH(++aushub.IANZA) = static_cast<std::int16_t>(s);
    }
    void solve(std::int16_t mode = 2) { Traere(ierr, RVec(z), RVec(q), n, mode); }

    // Result value at the first result point at depth d.
    int point(float d) const {
        for (int i = 1; i <= rech.NERG; ++i)
            if (std::fabs(z(i) - d) < 0.001f)
                return i;
        return 0;
    }
};

// The load (distributed and point forces) minus the subgrade reaction (trapezoid over the result
// points) minus the reactions at the held and supported deflection equations: zero in equilibrium.
double residual_force(Wall &w, float length, double k_at(double)) {
    double load = 0.0, bed = 0.0;
    for (int i = 2; i <= w.n; ++i) {
        const double dz = w.z(i) - w.z(i - 1);
        if (w.z(i) > length + 0.001f)
            break;
        load += 0.5 * dz * (w.q(i) + w.q(i - 1));
        bed += 0.5 * dz * (k_at(w.z(i)) * rech.RWW(i) + k_at(w.z(i - 1)) * rech.RWW(i - 1)) / 1000.0;
    }
    for (int i = 1; i <= lasten.IANZLW; ++i)
        if (lasten.LWART(i) == 1)
            load += lasten.ELAST(i);
    double reactions = 0.0;
    for (int k = 1; k <= glloes.IKNOT; ++k)
        reactions += glloes.AUFLK(2 * k - 1);
    return load - bed - reactions;
}

} // namespace

TEST(Traere, RigidSettlementOnConstantSubgrade) {
    const float L = 6.0f, k = 2.0e4f, q = 50.0f;
    Wall w(L, 1.0e5f);
    rech.KFF = 0;
    w.subgrade(k, k, 99.0f);
    w.uniform(q);
    w.split(1.5f, L);
    w.solve();
    ASSERT_EQ(w.ierr, 0);
    rech.NERG = w.n;
    ASSERT_GT(w.n, 20);
    for (int i = 1; i <= w.n; ++i) {
        if (w.z(i) > L)
            break;
        EXPECT_NEAR(rech.RWW(i), 1000.0 * q / k, 1e-4 * 1000.0 * q / k) << "depth " << w.z(i);
        EXPECT_NEAR(rech.RMO(i), 0.0, 1e-4 * q * L * L) << "depth " << w.z(i);
        EXPECT_NEAR(rech.RQU(i), 0.0, 1e-4 * q * L) << "depth " << w.z(i);
    }
    EXPECT_NEAR(rech.SBETT, q * L, 1e-3 * q * L); // the whole load goes into the subgrade
}

TEST(Traere, LongWallUnderHeadForceAndHeadMoment) {
    const double ei = 1.0e5, k = 2.0e4, lam = std::pow(k / (4.0 * ei), 0.25);
    const float L = static_cast<float>(3.0 * std::numbers::pi / lam) + 2.0f;
    struct Row {
        const char *name;
        std::int16_t kind;
        double value;
    };
    const Row rows[] = {{.name = "head force", .kind = 1, .value = 100.0},
                        {.name = "head moment", .kind = 3, .value = 100.0}};
    for (const Row &r : rows) {
        Wall w(L, static_cast<float>(ei));
        rech.KFF = 0;
        w.subgrade(static_cast<float>(k), static_cast<float>(k), 99.0f);
        w.uniform(0.0f);
        w.point_load(r.kind, 0.0f, static_cast<float>(r.value));
        w.split(1.5f, L);
        w.solve();
        ASSERT_EQ(w.ierr, 0) << r.name;
        const double P = r.value;
        for (int i = 1; i <= w.n && w.z(i) <= 12.0f; ++i) {
            const double x = w.z(i), e = std::exp(-lam * x), c = std::cos(lam * x), s = std::sin(lam * x);
            // Deflection and moment of the semi-infinite beam; the moment is -EI w''.
            const double wf = r.kind == 1 ? 2.0 * P * lam / k * e * c : 2.0 * P * lam * lam / k * e * (c - s);
            const double mf = r.kind == 1 ? -P / lam * e * s : -P * e * (c + s);
            EXPECT_NEAR(rech.RWW(i), 1000.0 * wf, 2e-3 * 1000.0 * 2.0 * P * lam / k) << r.name << " at " << x;
            EXPECT_NEAR(rech.RMO(i), mf, 2e-3 * P * (r.kind == 1 ? 1.0 / lam : 1.0)) << r.name << " at " << x;
        }
        const double phi0 = r.kind == 1 ? 2.0 * P * lam * lam / k : 4.0 * P * lam * lam * lam / k;
        EXPECT_NEAR(glloes.LAST(2), phi0, 2e-3 * phi0) << r.name;
        EXPECT_NEAR(residual_force(w, L, [](double) { return 2.0e4; }), 0.0, 0.01 * P) << r.name;
    }
}

TEST(Traere, SubgradeGrowingLinearlyWithDepth) {
    // Laterally loaded pile in a soil of modulus n_h z: head deflection A_y P T^3 / EI + B_y M T^2 / EI
    // and largest moment A_m P T, with the published coefficients of the long pile (A_y = 2.435,
    // B_y = 1.623, largest A_m = 0.772 at z = 1.3 T).
    const double ei = 5.0e4, nh = 1.0e4, T = std::pow(ei / nh, 0.2);
    const float L = static_cast<float>(8.0 * T);
    struct Row {
        std::int16_t kind;
        double coefficient;
    };
    for (const Row r : {Row{1, 2.435}, Row{3, 1.623}}) {
        Wall w(L, static_cast<float>(ei));
        rech.KFF = 0;
        w.subgrade(0.0f, static_cast<float>(nh * 99.0), 99.0f);
        w.uniform(0.0f);
        w.point_load(r.kind, 0.0f, 100.0f);
        w.split(0.6f, L);
        w.solve();
        ASSERT_EQ(w.ierr, 0);
        const double y0 = r.coefficient * 100.0 * std::pow(T, r.kind == 1 ? 3 : 2) / ei;
        EXPECT_NEAR(glloes.LAST(1), y0, 0.005 * y0) << "kind " << r.kind;
        if (r.kind == 1) {
            float mmax = 0.0f;
            for (int i = 1; i <= w.n; ++i)
                mmax = std::fmax(mmax, std::fabs(rech.RMO(i)));
            EXPECT_NEAR(mmax, 0.772 * 100.0 * T, 0.005 * 0.772 * 100.0 * T);
        }
    }
}

TEST(Traere, WallsWithoutSubgrade) {
    const float L = 5.0f, q = 20.0f, ei = 4.0e4f;
    struct Row {
        const char *name;
        std::int16_t KK, KFF;
        double head_reaction, foot_moment, deflection_at, deflection;
    };
    const double l4 = static_cast<double>(q) * L * L * L * L / ei;
    const Row rows[] = {
        {.name = "cantilever",
         .KK = 0,
         .KFF = 3,
         .head_reaction = 0.0,
         .foot_moment = -q * L * L / 2.0,
         .deflection_at = 0.0,
         .deflection = l4 / 8.0},
        {.name = "propped cantilever",
         .KK = 1,
         .KFF = 3,
         .head_reaction = 3.0 * q * L / 8.0,
         .foot_moment = -q * L * L / 8.0,
         .deflection_at = -1.0,
         .deflection = 0.0},
        {.name = "simple beam",
         .KK = 1,
         .KFF = 2,
         .head_reaction = q * L / 2.0,
         .foot_moment = 0.0,
         .deflection_at = L / 2.0,
         .deflection = 5.0 * l4 / 384.0},
    };
    for (const Row &r : rows) {
        Wall w(L, ei);
        grube.KK = r.KK;
        rech.KFF = r.KFF;
        w.uniform(q);
        w.split(1.25f, L);
        w.solve();
        ASSERT_EQ(w.ierr, 0) << r.name;
        EXPECT_NEAR(std::fabs(glloes.AUFLK(1)), r.head_reaction, 1e-4 * q * L) << r.name;
        const int foot = 2 * glloes.IKNOT;
        EXPECT_NEAR(std::fabs(glloes.AUFLK(foot)), std::fabs(r.foot_moment), 1e-4 * q * L * L) << r.name;
        EXPECT_NEAR(rech.RMO(w.n), r.foot_moment, 1e-3 * q * L * L) << r.name;
        if (r.deflection_at >= 0.0) {
            int i = 1;
            while (std::fabs(w.z(i) - r.deflection_at) > 0.001f)
                ++i;
            EXPECT_NEAR(rech.RWW(i), 1000.0 * r.deflection, 1e-4 * 1000.0 * r.deflection) << r.name;
        }
        EXPECT_NEAR(residual_force(w, L, [](double) { return 0.0; }), 0.0, 1e-4 * q * L) << r.name;
    }
}

TEST(Traere, AnchoredWallOnSpringAndSubgradeIsInEquilibrium) {
    const float L = 12.0f;
    Wall w(L, 6.0e4f);
    rech.KFF = 0;
    bettun.NBETTI(2) = 1;
    bettun.NBET = 3;
    const float zb[] = {0.0f, 7.0f, 99.0f}, cb[] = {0.0f, 0.0f, 3.0e4f};
    for (int i = 1; i <= 3; ++i) {
        bettun.ZBET(i) = zb[i - 1];
        bettun.CBET(i) = cb[i - 1];
    }
    w.add(0.0f, 0.0f);
    w.add(7.0f, 40.0f);
    w.add(12.0f, 10.0f);
    w.add(99.0f, 10.0f);
    w.support(2.0f, 2.0e4f);
    w.solve();
    ASSERT_EQ(w.ierr, 0);
    EXPECT_EQ(glloes.KNOF(2), 1);
    const double load = 0.5 * 7 * 40 + 0.5 * 5 * (40 + 10);
    // Subgrade modulus 3e4 (z - 7) / 92 below 7 m.
    const double res =
        residual_force(w, L, [](double z) { return z > 7.0 ? 3.0e4 * (z - 7.0) / 92.0 : 0.0; });
    EXPECT_NEAR(res, 0.0, 0.01 * load);
    EXPECT_NEAR(rech.PAN(1), glloes.AUFLK(3), 1e-6 * std::fabs(glloes.AUFLK(3)));
    EXPECT_NEAR(rech.WAN(1), glloes.LAST(3), 1e-6 * std::fabs(glloes.LAST(3)));
    EXPECT_NEAR(glloes.AUFLK(3), 2.0e4 * glloes.LAST(3), 1e-6 * std::fabs(glloes.AUFLK(3)))
        << "the spring force is its stiffness times the displacement";
}

TEST(Traere, SupportsPointLoadsAndTheRigidBearing) {
    { // A support at the head is node 1; a second support at one depth adds no element.
        Wall w(6.0f, 5.0e4f);
        w.uniform(10.0f);
        w.support(0.0f, 0.0f);
        w.support(3.0f, 0.0f);
        w.support(3.0f, 0.0f);
        w.support(1.0f, 0.0f); // listed out of order: above the current depth, no node
        w.solve();
        ASSERT_EQ(w.ierr, 0);
        EXPECT_EQ(glloes.KNOF(1), 1);
        EXPECT_EQ(glloes.KNOF(2), 2);
        EXPECT_EQ(glloes.IKNOT, 3);
        EXPECT_NEAR(glloes.LAST(1), 0.0, 1e-12);
        EXPECT_NEAR(glloes.LAST(3), 0.0, 1e-12);
    }
    { // Free foot without subgrade: every node between the last support and ZTEPH is held rigidly.
        Wall w(8.0f, 5.0e4f);
        rech.KFF = 0;
        rech.ZTEPH = 6.0f;
        w.uniform(10.0f);
        w.support(1.0f, 0.0f);
        w.point_load(1, 4.0f, 5.0f);
        w.solve();
        ASSERT_EQ(w.ierr, 0);
        ASSERT_EQ(glloes.IKNOT, 5); // 0, 1, 4, 6, 8
        EXPECT_EQ(glloes.KNOF(3), -1);
        EXPECT_EQ(glloes.KNOF(4), -1);
        EXPECT_EQ(glloes.KNOF(5), 0);
    }
    { // Loads at one boundary are each added once; a load inside splits in depth order.
        Wall w(4.0f, 5.0e4f);
        rech.KFF = 3;
        w.uniform(0.0f);
        w.support(2.0f, 0.0f);
        w.point_load(1, 1.0f, 3.0f);
        w.point_load(1, 1.5f, 4.0f);
        w.point_load(1, 2.0f, 7.0f);
        w.point_load(3, 2.0f, 11.0f);
        w.point_load(2, 3.0f, 100.0f);                // a vertical load is not a load of the beam
        Traere(w.ierr, RVec(w.z), RVec(w.q), w.n, 1); // results without turning AUFLK into reactions
        ASSERT_EQ(w.ierr, 0);
        ASSERT_EQ(glloes.IKNOT, 5); // 0, 1, 1.5, 2, 4
        EXPECT_DOUBLE_EQ(glloes.AUFLK(3), 3.0);
        EXPECT_DOUBLE_EQ(glloes.AUFLK(5), 4.0);
        EXPECT_DOUBLE_EQ(glloes.AUFLK(8), 11.0);
        // The support reaction carries the force at its node.
        EXPECT_NEAR(glloes.ZKOOR(2, 3), 2.0f, 1e-6);
    }
}

TEST(Traere, FullModelAndTheNodeLimit) {
    // Head, 10 supports, 20 load splits, the rigid bearing and the foot: 33 nodes, all prepared.
    Wall w(20.0f, 5.0e4f);
    rech.KFF = 0;
    rech.ZTEPH = 18.0f;
    w.uniform(1.0f);
    for (int i = 1; i <= 10; ++i)
        w.support(0.5f * i, 0.0f);
    for (int i = 1; i <= 20; ++i)
        w.point_load(1, 5.0f + 0.6f * i, 0.0f);
    w.solve();
    EXPECT_EQ(w.ierr, 0);
    EXPECT_EQ(glloes.IKNOT, 33);
    EXPECT_EQ(glloes.KNOF(32), -1);

    // A split when the model is full ends with the limit code before anything is written.
    glloes.IKNOT = MAX_NODES;
    float za = 0.0f, ze = 40.0f;
    std::int32_t bottom = 0;
    std::int16_t ierr = 0;
    lasten.IANZLW = 1;
    lasten.ZALW(1) = 20.0f;
    Klas(za, ze, bottom, RVec(w.z), RVec(w.q), w.n, ierr);
    EXPECT_EQ(ierr, CODE_NODE_LIMIT);
    EXPECT_EQ(glloes.IKNOT, MAX_NODES);
}

TEST(Traere, SheetPileSectionsPerDesignRange) {
    Wall w(8.0f, 5.0e4f);
    grube.KW = 3;
    rech.RWI = 1.0e-4f;
    rech.RFI = 0.01f;
    rech.GG = 1.0f;
    quesp.KFPRO = 1;
    quesp.IZFR = 1;
    quesp.FRISP(1) = 2.0e-4f; // twice the reference inertia
    quesp.FRASP(1) = 0.005f;  // half the reference area
    bemort.IBER = 2;
    bemort.BZ1(1) = 3.0f;
    bemort.IBQ(1) = 1;
    bemort.IBQ(2) = 4; // not in the list: the wall's own values
    rech.KFF = 3;
    w.uniform(10.0f);
    w.solve();
    ASSERT_EQ(w.ierr, 0);
    ASSERT_EQ(glloes.IKNOT, 3); // no element crosses the range end at 3 m
    EXPECT_FLOAT_EQ(glloes.ZKOOR(2, 1), 3.0f);
    EXPECT_FLOAT_EQ(glloes.STRAEG(1), 1.0e5f);
    EXPECT_FLOAT_EQ(glloes.GGST(1), 0.5f);
    EXPECT_FLOAT_EQ(glloes.STRAEG(2), 5.0e4f);
    EXPECT_FLOAT_EQ(glloes.GGST(2), 1.0f);
    EXPECT_EQ(bemort.BZ1(2), 99.0f);
}

TEST(Traere, HeadConditions) {
    struct Row {
        std::int16_t KK;
        bool deflection_held, rotation_held;
    };
    const Row rows[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, false, true}};
    for (const Row &r : rows) {
        Wall w(4.0f, 5.0e4f);
        grube.KK = r.KK;
        rech.KFF = 3;
        w.uniform(10.0f);
        w.solve();
        ASSERT_EQ(w.ierr, 0) << r.KK;
        EXPECT_EQ(glloes.LAST(1) == 0.0, r.deflection_held) << "KK " << r.KK;
        EXPECT_EQ(glloes.LAST(2) == 0.0, r.rotation_held) << "KK " << r.KK;
    }
}

// The next breakpoint of an element: the nearest row end or split depth more than the tolerance
// ahead, in local coordinates, whatever the order of the rows; a row without depths, a depth at the
// current one, and everything above it are not ahead, and no rows leave the end as it was.
TEST(Betau, NearestBreakpointAhead) {
    reset_statics_blocks();
    elemcm.TR(3, 1) = 1.0f;
    elemcm.XA = 2.0f;
    elemcm.RL = 4.0f;
    SegTable tab{};
    const float nan = std::nanf("");
    const float depths[][2] = {{4.5f, 6.0f}, {2.0f, 3.1f}, {nan, nan}, {3.1f, 4.5f}, {2.0f, 2.6000011f}};
    std::int16_t ntab = 0;
    for (const auto &d : depths) {
        ++ntab;
        tab(2, ntab) = d[0];
        tab(3, ntab) = d[1];
    }
    statics_run.cap.nsplit = 2;
    statics_run.cap.split(1) = 5.2f;
    statics_run.cap.split(2) = 3.9f;
    const float tol = 1e-6f * elemcm.RL;
    for (const float x : {0.0f, 0.6f, 0.600001f, 1.1f, 1.5f, 2.5f, 3.2f, 4.0f}) {
        SCOPED_TRACE(x);
        double expect = elemcm.RL;
        for (const double t : {4.5, 6.0, 2.0, 3.1, 2.6000011, 5.2, 3.9})
            if (t - (elemcm.XA + x) > tol)
                expect = std::min(expect, t - elemcm.XA);
        float next = elemcm.RL;
        Betau(x, next, tab, ntab);
        EXPECT_NEAR(next, expect, 1e-6);
        float untouched = elemcm.RL;
        Betau(x, untouched, tab, 0);
        EXPECT_EQ(untouched, elemcm.RL);
    }
}
