// The envelopes over the stages against the extremes taken directly from the stage lines: at every
// point of the common depth list the largest and smallest moment and shear force over the stages
// (and the zero line from the wall head), with the forces of the stage that gives them, the later
// stage on a tie; the supports of the smallest-moment envelope; the stage that has no room left.
#include "tovu/stage2/envelope.h"
#include "tovu/stage2/testing/stage2_testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovu::test {
namespace {

class ExtrsTest : public Stage2Tree {};

// What the envelope of one group must hold at depth Z: the governing value and its two associated
// forces, over the zero line and then the stages in order, the later one winning a tie.
struct Governing {
    float value = 0, a1 = 0, a2 = 0;
};
using Pick = std::function<float(const StageLines &, float)>;
Governing govern(const std::vector<StageLines> &stages, float z, bool largest, const Pick &v, const Pick &a1,
                 const Pick &a2) {
    Governing g;
    for (const StageLines &st : stages) {
        const float x = v(st, z);
        if (largest ? x >= g.value : x <= g.value)
            g = {x, a1(st, z), a2(st, z)};
    }
    return g;
}

TEST_F(ExtrsTest, EnvelopesEqualTheExtremesOverTheStagesWithTheirForces) {
    // Stage 1 and 3 give the same moment and shear force down to 3 m (a tie that stage 3 must win);
    // stage 2, on its own coarser points, crosses stage 1 near 1 m and gives the smallest moments.
    auto m1 = [](float z) { return 40 * z * (6 - z) / 9; };
    auto q1 = [](float z) { return 5 * z * (6 - z) * (3 - z) / 9; };
    const std::vector<StageLines> stages = {
        {.z = grid(0.5f, 6), .m = m1, .q = q1, .n = [](float z) { return -(100 + 10 * z); }},
        {.z = grid(0.75f, 6),
         .m = [](float z) { return 60 * z * (6 - z) * (2 - z) / 16; },
         .q = [](float z) { return -4 * z * (6 - z) / 3; },
         .n = [](float z) { return -(200 + 5 * z); }},
        {.z = grid(0.5f, 6),
         .m = [m1](float z) { return z <= 3 ? m1(z) : m1(z) - 2 * (z - 3) * (6 - z); },
         .q = q1,
         .n = [](float z) { return -(300 + 20 * z); }},
    };
    write_stages(stages);
    grube.ZOWA = 0;
    std::int16_t S = -1;
    Extrs(S);
    ASSERT_EQ(S, 0);
    const Extre &x = extre;
    ASSERT_GT(x.NEX, 13);

    const Pick M = [](const StageLines &s, float z) { return line_at(s, s.m, z); };
    const Pick Q = [](const StageLines &s, float z) { return line_at(s, s.q, z); };
    const Pick N = [](const StageLines &s, float z) { return line_at(s, s.n, z); };
    struct Group {
        const char *name;
        bool largest;
        Pick value, first, second;
        const EnvelopeLine &e, &t1, &t2;
    };
    const Group groups[] = {
        {.name = "max M",
         .largest = true,
         .value = M,
         .first = N,
         .second = Q,
         .e = x.MMAX,
         .t1 = x.NMMAX,
         .t2 = x.QMMAX},
        {.name = "min M",
         .largest = false,
         .value = M,
         .first = N,
         .second = Q,
         .e = x.MMIN,
         .t1 = x.NMMIN,
         .t2 = x.QMMIN},
        {.name = "max Q",
         .largest = true,
         .value = Q,
         .first = M,
         .second = N,
         .e = x.QMAX,
         .t1 = x.MQMAX,
         .t2 = x.NQMAX},
        {.name = "min Q",
         .largest = false,
         .value = Q,
         .first = M,
         .second = N,
         .e = x.QMIN,
         .t1 = x.MQMIN,
         .t2 = x.NQMIN},
    };
    int crossings = 0, stage3_ties = 0;
    for (int i = 1; i <= x.NEX; ++i) {
        const float z = x.ZEX(i);
        if (i > 1) {
            EXPECT_GE(z, x.ZEX(i - 1));
        }
        const bool crossing = (x.KEX(i) & 2) != 0;
        crossings += crossing;
        for (const Group &g : groups) {
            const Governing want = govern(stages, z, g.largest, g.value, g.first, g.second);
            SCOPED_TRACE(std::string(g.name) + " at z = " + std::to_string(z));
            EXPECT_NEAR(g.e(i), want.value, 1e-3f * (1 + std::fabs(want.value)));
            if (crossing)
                continue; // there the associated forces are interpolated from the earlier envelope
            EXPECT_NEAR(g.t1(i), want.a1, 1e-3f * (1 + std::fabs(want.a1)));
            EXPECT_NEAR(g.t2(i), want.a2, 1e-3f * (1 + std::fabs(want.a2)));
            if (g.largest && z > 0.1f && z < 3 && std::fabs(g.t1(i) - (-(300 + 20 * z))) < 1e-2f)
                ++stage3_ties;
        }
    }
    EXPECT_GT(crossings, 0);
    EXPECT_GT(stage3_ties, 0);
}

TEST_F(ExtrsTest, SupportsBelongToTheStageOfTheSmallestMoment) {
    // Rows at 2, 4 and 5 m. Row 1: stage 2 gives the smaller moment. Row 2: both give -15 (the later
    // stage keeps it). Row 3: only stage 1 has it active, stage 2 gives a smaller moment there, so the
    // row is dropped.
    const auto bump = [](float depth, float value) {
        return [=](float z) { return std::fabs(z - depth) < 1e-3f ? value : 0.0f; };
    };
    const auto sum = [](auto a, auto b, auto c) { return [=](float z) { return a(z) + b(z) + c(z); }; };
    const auto zero = [](float) { return 0.0f; };
    const std::vector<StageLines> stages = {
        {.z = grid(1, 6),
         .m = sum(bump(2, -10), bump(4, -15), bump(5, -12)),
         .q = zero,
         .n = zero,
         .active = {1, 2, 3},
         .pan = {110, 120, 130}},
        {.z = grid(1, 6),
         .m = sum(bump(2, -20), bump(4, -15), bump(5, -18)),
         .q = zero,
         .n = zero,
         .active = {1, 2},
         .pan = {210, 220, 230}},
    };
    write_stages(stages, {2, 4, 5});
    std::int16_t S = -1;
    Extrs(S);
    ASSERT_EQ(S, 0);
    ASSERT_EQ(aushub.IANZA, 2);
    EXPECT_EQ(aushub.INDAH(1), 1);
    EXPECT_EQ(aushub.INDAH(2), 2);
    EXPECT_FLOAT_EQ(rech.PAN(1), 210);
    EXPECT_FLOAT_EQ(rech.PAN(2), 220);
    EXPECT_FLOAT_EQ(rech.PAN(3), 0);
    EXPECT_EQ(extre.IAEX(3), 0);
}

TEST_F(ExtrsTest, FailuresEndTheEnvelopeWithTheirCode) {
    const auto zero = [](float) { return 0.0f; };
    struct Case {
        const char *what;
        std::vector<StageLines> stages;
        std::vector<float> zal{};
        std::int16_t status;
    };
    const Case cases[] = {
        {.what = "a stage of 200 points has no room to close its lines",
         .stages = {{.z = grid(0.025f, 4.975f), .m = zero, .q = zero, .n = zero}},
         .status = 1},
        {.what = "an active support below the stage's last point",
         .stages = {{.z = grid(1, 4), .m = zero, .q = zero, .n = zero, .active = {1}, .pan = {50}}},
         .zal = {4.5f},
         .status = 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        write_stages(c.stages, c.zal);
        ASSERT_EQ(rech.NERG, static_cast<std::int16_t>(c.stages[0].z.size()));
        std::int16_t S = 0;
        Extrs(S);
        EXPECT_EQ(S, c.status);
        std::filesystem::remove(work() / "geserg.dat");
    }
}

} // namespace
} // namespace tovu::test
