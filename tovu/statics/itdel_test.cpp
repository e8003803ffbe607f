// Checks of the vertical equilibrium iteration: the safety V / -PV, the reduction factor of the wall
// friction written as its formula, the cases that finish at once, the 2/3 phi bound and the guards
// against a resistance without components.
#include "incl/boden.h"
#include "incl/rech1.h"
#include "tovu/statics/statics.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tovu;

namespace {

void state(float sva, float svl, float eav, float eph, float epv) {
    rech = Rech{};
    boden = Boden{};
    reset_statics_blocks();
    rech.SVA = sva;
    rech.SVL = svl;
    rech.EAV = eav;
    rech.EPH = eph;
    rech.EPV = epv;
    boden.IANZS(2) = 2;
    for (int i = 1; i <= 2; ++i) {
        boden.PHI(i, 2) = 0.5f;
        boden.DELP(i, 2) = -0.25f;
    }
}

constexpr float none = -3.3e38f;

} // namespace

TEST(Itdel, SafetyAndReduction) {
    // Downward 60, resistance 200 horizontal and -150 vertical: more friction than needed.
    state(10.0f, 20.0f, 30.0f, 200.0f, -150.0f);
    std::int16_t repeat = -1, status = -1;
    Itdel(1, 0, 2, repeat, 0, none, 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(repeat, 1);
    EXPECT_EQ(rech.KVDIR, -1);
    EXPECT_FLOAT_EQ(rech.ETAV, 60.0f / 150.0f);
    const float F = std::atan(60.0f / 200.0f) / std::atan(150.0f * 1.0f / 200.0f);
    EXPECT_FLOAT_EQ(rech.FAKA, F);
    EXPECT_FLOAT_EQ(boden.DELP(1, 2), -0.25f * F);
    EXPECT_EQ(rech.KITDEL, 1);
}

TEST(Itdel, CasesThatFinishAtOnce) {
    struct Row {
        const char *name;
        std::int16_t kvit, kind;
        float epv;
        float etav;
    };
    const Row rows[] = {
        {.name = "later sub-step", .kvit = 1, .kind = 2, .epv = -150.0f, .etav = 0.0f},
        {.name = "no iteration wanted", .kvit = 0, .kind = 0, .epv = -150.0f, .etav = 60.0f / 150.0f},
        {.name = "net force zero", .kvit = 1, .kind = 0, .epv = -60.0f, .etav = 0.0f},
        {.name = "no vertical resistance", .kvit = 1, .kind = 1, .epv = 0.0f, .etav = 1.5f},
    };
    for (const Row &r : rows) {
        state(10.0f, 20.0f, 30.0f, 200.0f, r.epv);
        std::int16_t repeat = -1, status = -1;
        Itdel(r.kvit, 0, 2, repeat, 0, none, r.kind, status);
        EXPECT_EQ(repeat, 0) << r.name;
        EXPECT_EQ(status, 0) << r.name;
        EXPECT_FLOAT_EQ(rech.ETAV, r.etav) << r.name;
        EXPECT_FLOAT_EQ(boden.DELP(1, 2), -0.25f) << r.name << ": no angle changes";
        EXPECT_FLOAT_EQ(rech.FAKA, 1.0f) << r.name;
    }
}

TEST(Itdel, BoundsOfTheReducedFriction) {
    // A factor below 0 (upward load) sets the friction to 0.
    state(-100.0f, 0.0f, 30.0f, 200.0f, -150.0f);
    std::int16_t repeat = -1, status = -1;
    Itdel(1, 0, 2, repeat, 0, none, 0, status);
    EXPECT_EQ(repeat, 1);
    EXPECT_EQ(boden.DELP(1, 2), 0.0f);
    // A factor that would raise the friction beyond 2/3 phi is bounded there.
    state(10.0f, 20.0f, 30.0f, 200.0f, -40.0f);
    boden.DELP(1, 2) = -0.3f;
    rech.KITDEL = 1; // a later call of the iteration with the target 1.0 kept
    statics_run.F0 = 1.0f;
    Itdel(1, 0, 2, repeat, 0, none, 0, status);
    EXPECT_LE(std::fabs(boden.DELP(1, 2)), 2.0f / 3.0f * 0.5f + 1e-6f);
    // No horizontal resistance: the reduction cannot be formed, the check ends.
    state(10.0f, 20.0f, 30.0f, 0.0f, -150.0f);
    Itdel(1, 0, 2, repeat, 0, none, 0, status);
    EXPECT_EQ(repeat, 0);
    EXPECT_EQ(status, 0);
}

TEST(Itdel, ThirtyIterationsGiveStatusFive) {
    state(10.0f, 20.0f, 30.0f, 200.0f, -150.0f);
    std::int16_t repeat = 1, status = 0;
    rech.KITDEL = 29;
    rech.FAKA = 1.0f;
    Itdel(1, 0, 2, repeat, 0, none, 0, status);
    EXPECT_EQ(status, 5);
    EXPECT_EQ(repeat, 0);
    EXPECT_EQ(rech.KV, 1);
}
