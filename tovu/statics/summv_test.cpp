// Checks of the normal-force line by hand: the self-weight of the wall, a vertical load, and the
// vertical component tan(alpha) times the force of an inclined anchor below its depth.
#include "incl/glloes.h"
#include "tovu/statics/statics.h"
#include "tovu/statics/walltest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tovu;
using namespace tovu::test;

TEST(Summv, SelfWeightVerticalLoadAndInclinedAnchor) {
    const float L = 8.0f, g = 5.0f, alpha = 0.5f, zal = 2.0f, V = 10.0f, zv = 3.0f;
    plain_wall(L, 5.0e4f);
    rech.GG = g;
    rech.KFF = 4; // no resistance term
    grube.IAL = 1;
    grube.ZAL(1) = zal;
    grube.WAL(1) = alpha;
    aushub.IANZA = 1;
    aushub.INDAH(1) = 1;
    lasten.IANZLW = 1;
    lasten.LWART(1) = 2;
    lasten.ZALW(1) = zv;
    lasten.ELAST(1) = V;
    plat::Arr<float, 200> z{}, q{};
    z(1) = 0.0f, z(2) = 99.0f, q(1) = q(2) = 10.0f;
    std::int16_t n = 2, ierr = -1;
    rech.KFF = 3;
    Traere(ierr, RVec(z), RVec(q), n, 2);
    ASSERT_EQ(ierr, 0);
    rech.KFF = 4;
    rech.NERG = n;
    for (int i = 1; i <= n; ++i)
        rech.ZERG(i) = z(i);
    const float pan = rech.PAN(1);
    ASSERT_GT(std::fabs(pan), 1.0f);
    std::int16_t repeat = -1, status = -1;
    Summv(repeat, status, 0);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(repeat, 0);
    EXPECT_NEAR(rech.SVL, g * L + V, 1e-3f);
    EXPECT_NEAR(rech.SVA, std::tan(alpha) * pan, 1e-3f * std::fabs(pan));
    for (int i = 1; i <= rech.NERG; ++i) {
        const float d = rech.ZERG(i);
        if (std::fabs(d - zal) < 0.002f || std::fabs(d - zv) < 0.002f)
            continue; // the jumps themselves
        const float expect = -g * d - (d > zv ? V : 0.0f) - (d > zal ? std::tan(alpha) * pan : 0.0f);
        EXPECT_NEAR(rech.RNO(i), expect, 1e-3f * (g * L + V + std::fabs(pan))) << "depth " << d;
    }
}
