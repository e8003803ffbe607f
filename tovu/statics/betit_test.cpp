// Checks of the bedding iteration on a long wall under a head force with a pressure limit in front:
// after convergence the limited points carry the limit pressure, the others the elastic pressure,
// and the wall is in equilibrium; a state that never exceeds the limit converges in one check.
#include "incl/aushub.h"
#include "incl/bettun.h"
#include "incl/elemcm.h"
#include "incl/erddr1.h"
#include "incl/glloes.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/rech1.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/statics/segment.h"
#include "tovu/statics/statics.h"
#include "tovu/statics/walltest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tovu;

namespace {

constexpr float k = 2.0e4f, length = 16.0f, P = 100.0f;

struct Bedded {
    plat::Arr<float, 200> z{}, q{};
    std::int16_t n = 0;

    explicit Bedded(float limit, float wall_length = length, float ei = 1.0e5f) {
        test::plain_wall(wall_length, ei);
        erddru.KER = 1; // the limit is the resistance line of side 2, from depth 0
        erddru.NWI(2) = 2;
        erddru.ZWI(1, 2) = 0.0f;
        erddru.ZWI(2, 2) = 99.0f;
        erddru.EWI(1, 2) = erddru.EWI(2, 2) = limit;
        bettun.NBETTI(2) = 1; // the input diagram: k from the excavation level down
        bettun.ZBETTI(1, 2) = 0.0f;
        bettun.BETTI(1, 2) = k;
        bettun.KBIT(2) = 1;
        bettun.KBEW = 1;
        bettun.NBET = 2;
        bettun.ZBET(1) = 0.0f;
        bettun.ZBET(2) = 99.0f;
        bettun.CBET(1) = bettun.CBET(2) = k;
        lasten.IANZLW = 1;
        lasten.LWART(1) = 1;
        lasten.ZALW(1) = 0.0f;
        lasten.ELAST(1) = P;
        for (float d = 2.0f; d < wall_length; d += 2.0f) { // zero forces split the wall into 2 m elements
            const int i = ++lasten.IANZLW;
            lasten.LWART(i) = 1;
            lasten.ZALW(i) = d;
        }
        z(1) = 0.0f;
        z(2) = 99.0f;
        n = 2;
    }

    // One solution with the moduli sampled at its result points, as the bedding iteration wants them.
    void solve(std::int16_t &ierr) {
        Traere(ierr, RVec(z), RVec(q), n, 0);
        if (ierr != 0)
            return;
        plat::Arr<std::int16_t, 200> mark{};
        Polso1(200, RVec(bettun.ZBET), RVec(bettun.CBET), bettun.NBET, RVec(z), RVec(q), n, 1, 0,
               RVec(bettun.ZBET), RVec(bettun.CBET), bettun.NBET, IVec(mark), ierr);
    }

    // The passes of the state calculation: solve, sample the moduli at the result points, check.
    int iterate(std::int16_t &ierr) {
        for (std::int16_t pass = 1; pass <= 50; ++pass) {
            Traere(ierr, RVec(z), RVec(q), n, 0);
            if (ierr != 0)
                return pass;
            plat::Arr<std::int16_t, 200> mark{};
            Polso1(200, RVec(bettun.ZBET), RVec(bettun.CBET), bettun.NBET, RVec(z), RVec(q), n, 1, 0,
                   RVec(bettun.ZBET), RVec(bettun.CBET), bettun.NBET, IVec(mark), ierr);
            if (ierr != 0)
                return pass;
            std::int16_t conv = 0;
            Betit(pass, RVec(z), RVec(q), n, conv, ierr);
            if (ierr != 0 || conv == 1)
                return pass;
        }
        return 51;
    }
};

// The soil's law along the wall: the pressure is the modulus K(z) times the deflection, but toward
// the excavation never more than the limit LIM(z). The deflection between the result points is the
// cubic through the four nearest points of different depth. Midpoint sums of the force and of the
// moment about the toe at depth L.
template <class Modulus, class Limit>
void law_resultants(const Bedded &wall, Modulus K, Limit LIM, double L, double &force, double &moment) {
    std::vector<double> zs, ws;
    for (int i = 1; i <= wall.n; ++i)
        if (zs.empty() || wall.z(i) - zs.back() > 1e-4)
            zs.push_back(wall.z(i)), ws.push_back(rech.RWW(i));
    const int m = int(zs.size());
    force = moment = 0.0;
    for (int i = 0; i + 1 < m; ++i) {
        const int a = std::clamp(i - 1, 0, m - 4);
        constexpr int steps = 400;
        for (int s = 0; s < steps; ++s) {
            const double z = zs[i] + (zs[i + 1] - zs[i]) * (s + 0.5) / steps;
            double w = 0.0;
            for (int p = a; p < a + 4; ++p) {
                double l = 1.0;
                for (int q = a; q < a + 4; ++q)
                    if (q != p)
                        l *= (z - zs[q]) / (zs[p] - zs[q]);
                w += l * ws[p];
            }
            const double p = std::min(K(z) * w / 1000.0, LIM(z));
            force += p * (zs[i + 1] - zs[i]) / steps;
            moment += p * (L - z) * (zs[i + 1] - zs[i]) / steps;
        }
    }
}

} // namespace

// A cantilever on a bedding whose modulus and limit both grow with depth, k = k1 z and
// e = s z, under a head force that drives the top of the bedding to its limit. Between two result
// points the bedding carries what the shear changes by (no other load acts there): it must never be
// more than the limit line allows over that stretch, s (z1^2 - z0^2) / 2. The wall is in equilibrium
// with the pressure of the soil's law, min(k w, e): its force is P, its moment about the toe P L.
TEST(Betit, BeddingBetweenThePointsStaysWithinTheLimit) {
    const float L = 6.0f, k1 = 4.0e4f, s = 60.0f;
    Bedded wall(0.0f, L, 2.0e4f);
    erddru.EWI(2, 2) = s * 99.0f;
    bettun.ZBET(1) = 0.0f, bettun.CBET(1) = 0.0f;
    bettun.ZBET(2) = 99.0f, bettun.CBET(2) = k1 * 99.0f;
    bettun.NBETTI(2) = 2;
    bettun.ZBETTI(2, 2) = 99.0f;
    bettun.BETTI(1, 2) = 0.0f;
    bettun.BETTI(2, 2) = k1 * 99.0f;
    std::int16_t ierr = -1;
    ASSERT_LE(wall.iterate(ierr), 50);
    ASSERT_EQ(ierr, 0);
    int limited = 0;
    for (int j = 1; j <= bettun.NVOR; ++j)
        limited += bettun.INDBET(j) == 1;
    EXPECT_GE(limited, 2) << "the top of the bedding reaches its limit";
    for (int i = 2; i <= wall.n; ++i) {
        const double z0 = wall.z(i - 1), z1 = wall.z(i);
        const double carried = rech.RQU(i) - rech.RQU(i - 1), allowed = s * (z1 * z1 - z0 * z0) / 2.0;
        EXPECT_LE(carried, allowed + 0.005 * P) << "between " << z0 << " and " << z1;
    }
    double force = 0.0, moment = 0.0;
    law_resultants(
        wall, [&](double z) { return k1 * z; }, [&](double z) { return s * z; }, L, force, moment);
    EXPECT_NEAR(force, P, 0.01 * P) << "the bedding carries the head force";
    EXPECT_NEAR(moment, P * L, 0.01 * P * L) << "the moments about the toe close";
}

TEST(Betit, LimitedPointsCarryTheLimitPressure) {
    const float limit = 40.0f; // below the elastic head pressure 2 P lambda = 94.6 kN/m2
    Bedded wall(limit);
    std::int16_t ierr = -1;
    const int passes = wall.iterate(ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_LE(passes, 50);
    EXPECT_GT(passes, 1);
    // The moduli stand at the result points; the diagram below the toe is kept for deeper trials.
    ASSERT_GE(bettun.NBET, wall.n);
    for (int i = 1; i <= wall.n; ++i)
        ASSERT_NEAR(bettun.ZBET(i), wall.z(i), 1e-4f) << i;
    EXPECT_EQ(bettun.ZBET(bettun.NBET), 99.0f);
    int limited = 0, j = 0;
    double force = 0.0;
    for (int i = 1; i <= wall.n; ++i) {
        if (rech.ITSCH(i) == 8)
            continue;
        ++j;
        const float p = bettun.CBET(i) * rech.RWW(i) / 1000.0f;
        if (bettun.INDBET(j) == 1) {
            ++limited;
            EXPECT_NEAR(p, limit, 0.02f * limit) << "depth " << wall.z(i);
        } else {
            EXPECT_LE(p, limit * 1.02f) << "depth " << wall.z(i);
            EXPECT_NEAR(bettun.CBET(i), k, 1e-3f * k) << "depth " << wall.z(i);
        }
        if (i > 1)
            force += 0.5 * (wall.z(i) - wall.z(i - 1)) * (p + bettun.CBET(i - 1) * rech.RWW(i - 1) / 1000.0);
    }
    EXPECT_GT(limited, 2);
    EXPECT_NEAR(force, P, 0.02 * P) << "the subgrade carries the head force";
}

TEST(Betit, ElasticStateConvergesAtOnce) {
    Bedded wall(500.0f);
    std::int16_t ierr = -1;
    EXPECT_EQ(wall.iterate(ierr), 1);
    EXPECT_EQ(ierr, 0);
    for (int j = 1; j <= bettun.NVOR; ++j)
        EXPECT_EQ(bettun.INDBET(j), 0);
}

TEST(Betit, RunAwayDeflectionHasItsOwnCode) {
    Bedded wall(40.0f);
    std::int16_t ierr = -1;
    wall.solve(ierr);
    ASSERT_EQ(ierr, 0);
    rech.RWW(3) = 100001.0f;
    std::int16_t conv = -1;
    Betit(1, RVec(wall.z), RVec(wall.q), wall.n, conv, ierr);
    EXPECT_EQ(ierr, CODE_DEFLECTION);
}

// A short stiff wall (lambda L = 0.6) under a head force P on uniform two-sided bedding k rotates as a rigid
// body, w = a + b z: the force and moment balance, k (a L + b L^2 / 2) = P and k (a L^2 / 2 + b L^3 / 3) = 0,
// give the pressures 4 P / L at the head and -2 P / L at the toe. Below the excavation the bedding
// of the front side also stands for the soil behind the wall, so the toe moving back into the earth
// carries a negative pressure: the limit of the front side bounds only pressures toward it.
TEST(Betit, RigidCantileverTurnsAboutAPointAboveTheToe) {
    const float L = 4.0f;
    struct Case {
        float limit;
    };
    for (const Case c : {Case{.limit = 1000.0f}, Case{.limit = 80.0f}}) {
        Bedded wall(c.limit, L, 1.0e7f);
        std::int16_t ierr = -1;
        ASSERT_LE(wall.iterate(ierr), 50) << c.limit;
        ASSERT_EQ(ierr, 0);
        double force = 0.0, moment = 0.0, lowest = 0.0;
        for (int i = 2; i <= wall.n; ++i) {
            const double z0 = wall.z(i - 1);
            const double p0 = bettun.CBET(i - 1) * rech.RWW(i - 1) / 1000.0,
                         p1 = bettun.CBET(i) * rech.RWW(i) / 1000.0;
            lowest = std::min(lowest, std::min(p0, p1));
            EXPECT_LE(p0, c.limit * 1.02) << "depth " << z0;
        }
        law_resultants(
            wall, [](double) { return double(k); }, [&](double) { return double(c.limit); }, L, force,
            moment);
        EXPECT_NEAR(force, P, 0.01 * P) << "the bedding carries the head force";
        EXPECT_NEAR(moment, P * L, 0.01 * P * L) << "the moments about the toe close";
        const double toe = bettun.CBET(wall.n) * rech.RWW(wall.n) / 1000.0;
        EXPECT_LT(toe, 0.0) << "the toe presses into the soil behind the wall";
        if (c.limit > 4 * P / L) {
            EXPECT_NEAR(toe, -2.0 * P / L, 0.01 * P / L) << "nearly rigid body on elastic bedding";
        }
        EXPECT_NEAR(lowest, toe, 1e-3 * P);
    }
}

// The previous stage's deflection line, as the stage loop hands it on: straight from 10 mm at the
// head to 0 at depth 8 m; or a line that cannot be read.
void line_of_the_previous_stage(RVec Z, RVec W, std::int16_t &N, std::int16_t &ISTAT) {
    N = 2, ISTAT = 0;
    Z(1) = 0.0f, W(1) = 10.0f;
    Z(2) = 8.0f, W(2) = 0.0f;
}
void unreadable_line(RVec, RVec, std::int16_t &N, std::int16_t &ISTAT) {
    N = 0, ISTAT = 5;
}

// With the previous stage's line as the neutral position (KBAUS 2) the bedding iteration takes the
// line from the stage loop's source at every compact point; a line that cannot be read stops the
// state instead of standing in as a zero line.
TEST(Betit, PreviousStageLineIsTheNeutralPosition) {
    struct Case {
        PreviousLine source;
        std::int16_t ierr;
    };
    for (const Case c : {Case{.source = line_of_the_previous_stage, .ierr = 0},
                         Case{.source = nullptr, .ierr = 0}, Case{.source = unreadable_line, .ierr = 1}}) {
        Bedded wall(500.0f, 8.0f);
        bettun.KBAUS = 2;
        set_previous_line(c.source);
        std::int16_t ierr = -1;
        wall.solve(ierr);
        ASSERT_EQ(ierr, 0);
        std::int16_t conv = -1;
        Betit(1, RVec(wall.z), RVec(wall.q), wall.n, conv, ierr);
        set_previous_line(nullptr);
        EXPECT_EQ(ierr, c.ierr);
        if (c.ierr != 0)
            continue;
        ASSERT_GT(bettun.NVOR, 3);
        for (int j = 1; j <= bettun.NVOR; ++j) {
            const float z = bettun.ZVOR(j), expected = c.source ? 10.0f * (1.0f - z / 8.0f) : 0.0f;
            EXPECT_NEAR(bettun.WVOR(j), expected, 1e-3f) << "depth " << z;
        }
    }
}

// The law of the front at a depth of the line: the interval holding the depth (the lower one at a
// point, the last one at the last point), the cubic of the deflection through the values and slopes
// of its ends, the modulus and the limit straight between them; outside the line nothing. Checked
// at, between and just beside the points of lines of two, three and seven uneven points.
TEST(FrontBedding, FollowsTheLineBetweenItsPoints) {
    for (const int n : {2, 3, 7}) {
        SCOPED_TRACE(n);
        reset_statics_blocks();
        bettun.KBAUS = 0;
        BeddingCap &cap = statics_run.cap;
        cap.n = static_cast<std::int16_t>(n);
        for (int i = 1; i <= n; ++i) {
            cap.z(i) = 2.0f + 0.7f * (i - 1) + 0.05f * (i % 3); // uneven spacing
            cap.d(i) = 3.0f * std::sin(0.9f * i);               // mm, both directions
            cap.s(i) = 2.0f * std::cos(1.3f * i);               // mm/m
            cap.p(i) = 40.0f + 5.0f * i;
            cap.k0(i) = 1.0e4f * i;
        }
        std::vector<float> depths{cap.z(1) - 0.01f, std::nextafter(cap.z(1), 0.0f),
                                  std::nextafter(cap.z(n), 99.0f), cap.z(n) + 0.01f};
        for (int i = 1; i <= n; ++i) {
            depths.push_back(cap.z(i));
            if (i < n)
                for (const float t : {0.25f, 0.5f, 0.9f})
                    depths.push_back(cap.z(i) + t * (cap.z(i + 1) - cap.z(i)));
        }
        for (const float z : depths) {
            SCOPED_TRACE(z);
            const FrontBedding f = front_bedding(z);
            if (z < cap.z(1) || z > cap.z(n)) {
                EXPECT_FALSE(f.inside);
                continue;
            }
            int i = 1;
            while (i + 1 < n && cap.z(i + 1) <= z)
                ++i;
            const double h = cap.z(i + 1) - cap.z(i), t = (z - cap.z(i)) / h;
            const double d = cap.d(i) * (1 + t * t * (2 * t - 3)) + cap.s(i) * h * t * (1 - t) * (1 - t) +
                             cap.d(i + 1) * t * t * (3 - 2 * t) - cap.s(i + 1) * h * t * t * (1 - t);
            const double k0 = cap.k0(i) + (cap.k0(i + 1) - cap.k0(i)) * t;
            const double p = cap.p(i) + (cap.p(i + 1) - cap.p(i)) * t;
            ASSERT_TRUE(f.inside);
            EXPECT_NEAR(f.k0, k0, 1e-6 * k0);
            EXPECT_NEAR(f.p, p, 1e-6 * p);
            EXPECT_EQ(f.sign, d < 0.0 ? -1 : 1);
            EXPECT_EQ(f.at_limit, k0 * std::fabs(d) / 1000.0 > p) << "deflection " << d;
        }
    }
}
