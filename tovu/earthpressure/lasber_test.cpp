// Checks of the state as a whole: a state computed twice leaves the load list and the diagrams as the
// first computation did, the total pressure on the wall by hand, and the section forces of the
// slip-surface check, which put back everything they move.
#include "tovu/earthpressure/coefficients.h"
#include "tovu/earthpressure/pressure.h"
#include "tovu/earthpressure/statetest.h"
#include "tovu/earthpressure/water.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tovu;
using namespace tovu::test;

namespace {

// A pit with everything that generates loads: a limited slope behind the wall, water standing on a
// marked layer in the pit, an input load on each side.
void busy_state() {
    reset_blocks();
    erddru.KE = 1;
    aushub.ZAUS(1) = 0;
    aushub.ZAUS(2) = 6;
    aushub.ZF = 12;
    grube.KW = 1;
    wasser.ZW(2) = 4;
    Inberm(1, 'J', 1, 3, 2);
    layers(1, {{.dz = 101, .phi = 30, .gamma = 20}});
    layers(2, {{.dz = 8, .phi = 30, .gamma = 20}, // both tables start at the slope's top, 2 m up
               {.dz = 2, .phi = 30, .gamma = 20, .barrier = 1},
               {.dz = 91, .phi = 30, .gamma = 20}});
    lasten.IANZLE = 1;
    lasten.IANZL = 2;
    lasten.LART(1) = 1, lasten.QLA(1) = 10, lasten.XALA(1) = 4, lasten.XELA(1) = 999, lasten.YBL(1) = 1;
    lasten.LART(2) = 1, lasten.QLA(2) = 5, lasten.XALA(2) = 0, lasten.XELA(2) = 999, lasten.YBL(2) = 1;
    lasten.ZKLA(2) = 6;
    std::int16_t ierr = 0;
    Bodini(1, ierr);
}

// Everything a state leaves behind, as plain numbers.
std::vector<double> snapshot() {
    std::vector<double> v = {double(lasten.IANZL), double(lasten.IANZLS(1)), double(lasten.IANZLS(2))};
    for (int j = 1; j <= lasten.IANZL; ++j) {
        v.insert(v.end(),
                 {lasten.QLA(j), lasten.XALA(j), lasten.XELA(j), lasten.ZKLA(j), double(lasten.LART(j)),
                  double(lasten.KBLA(j)), lasten.ZP(j), double(erddru.NLA(j))});
        for (int i = 1; i <= erddru.NLA(j); ++i)
            v.insert(v.end(), {erddru.ZLA(i, j), erddru.ELA(i, j)});
    }
    for (int s = 1; s <= 2; ++s) {
        v.push_back(erddru.NDR(s));
        for (int i = 1; i <= erddru.NDR(s); ++i)
            v.insert(v.end(), {erddru.ZDR(i, s), erddru.EDR(i, s)});
        v.push_back(erddru.NWI(s));
        for (int i = 1; i <= erddru.NWI(s); ++i)
            v.insert(v.end(), {erddru.ZWI(i, s), erddru.EWI(i, s)});
        v.insert(v.end(),
                 {berme.BETA(s), berme.BETAA(s), berme.X1(s), berme.X2(s), berme.DH(s), aushub.ZAUS(s)});
    }
    v.insert(v.end(), {rech.EPH, rech.ZSPW, berme.ZSPEG, aushub.ZLN});
    return v;
}

void stale() {
    rech.JSED = rech.JSWA = rech.JSEW = rech.JSAU = 0;
}

// Soldier piles 2 m wide at 2 m spacing (closing the wall) in dry sand, pit 6 m, foot at 12 m.
void soldier_pit() {
    reset_blocks();
    erddru.KE = 1;
    grube.KW = 2;
    aushub.ZAUS(2) = 6;
    aushub.ZF = 12;
    quepr.ABST = quepr.BF1 = quepr.BF2 = 2;
    quepr.ZF2 = 50;
    layers(1, {{.dz = 99, .phi = 30, .gamma = 20}});
    layers(2, {{.dz = 99, .phi = 30, .gamma = 20}});
    std::int16_t ierr = 0;
    Bodini(1, ierr);
    stale();
}

} // namespace

TEST(Lasber, AStateComputedTwiceDoesNotDrift) {
    busy_state();
    stale();
    std::int16_t ierr = 0;
    Lasber(ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(lasten.IANZLS(1), 1);    // the slope's wedge
    ASSERT_EQ(lasten.IANZLS(2), 1);    // the standing water in the pit
    EXPECT_FLOAT_EQ(lasten.QLA(3), 5); // the input load of side 2 behind the generated one of side 1
    const std::vector<double> first = snapshot();
    for (int again = 0; again < 2; ++again) {
        stale();
        Lasber(ierr);
        ASSERT_EQ(ierr, 0);
        EXPECT_EQ(snapshot(), first) << again;
    }
}

TEST(Hdruk, TotalPressureOfADryPitByHand) {
    // Dry sand, Rankine: above the excavation Ka g z, below it Ka g z - Kp g (z - 6) down to its zero
    // point; below that the subgrade of the wall model carries the soil, so nothing is left.
    reset_blocks();
    erddru.KE = 1;
    aushub.ZAUS(2) = 6;
    aushub.ZF = 9;
    layers(1, {{.dz = 99, .phi = 30, .gamma = 20}});
    layers(2, {{.dz = 99, .phi = 30, .gamma = 20}});
    std::int16_t ierr = 0, ires = 0;
    Bodini(1, ierr);
    stale();
    plat::Arr<float, 200> z{}, e{};
    std::int16_t n = 0;
    Hdruk(1, RVec(z), RVec(e), n, ires, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(z(n), 9, 1e-6);
    const double zln = 6 * 3 / (3 - 1.0 / 3);
    EXPECT_NEAR(aushub.ZLN, zln, 1e-4);
    for (double d : {3.0, 6.0, 6.5, 7.5, 9.0}) {
        const double net = d < zln ? 20.0 / 3 * d - (d > 6 ? 60 * (d - 6) : 0) : 0;
        EXPECT_NEAR(at(RVec(z), RVec(e), n, d), net, 1e-3) << d;
    }
}

TEST(Ederaw, SectionForcesAndEverythingPutBack) {
    // Level ground, Coulomb delta 20: EH = Kah g ZU^2 / 2 on any section, EV = tan(delta) EH.
    busy_state();
    Inberm(1, 'N', 0, 0, 0);
    for (int i = 1; i <= 2; ++i)
        boden.DELA(i, 1) = static_cast<float>(20 * deg);
    std::int16_t ierr = 0;
    Bodini(1, ierr);
    stale();
    Lasber(ierr);
    ASSERT_EQ(ierr, 0);
    lasten.QLA(1) = 0; // no surcharge on the section
    Edwlas(1, 1, ierr);
    const std::vector<double> before = snapshot();
    float eh = 0, ev = 0;
    Ederaw(2, 8, eh, ev, ierr);
    ASSERT_EQ(ierr, 0);
    const double p = 30 * deg, d = 20 * deg;
    const double root = std::sqrt(std::sin(p + d) * std::sin(p) / std::cos(d));
    const double kah = std::cos(p) * std::cos(p) / ((1 + root) * (1 + root));
    EXPECT_NEAR(eh, 0.5 * kah * 20 * 64, 1e-3 * eh);
    EXPECT_NEAR(ev, std::tan(d) * eh, 1e-3 * ev);
    EXPECT_EQ(snapshot(), before);
    // With the slope, moved to a section through it, and back.
    busy_state();
    stale();
    Lasber(ierr);
    ASSERT_EQ(ierr, 0);
    const std::vector<double> sloped = snapshot();
    Ederaw(2, 8, eh, ev, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_GT(eh, 0);
    EXPECT_EQ(snapshot(), sloped);
}

TEST(Ergdru, PressuresOnOneDepthList) {
    busy_state();
    lasten.LAGR(1) = 2;
    stale();
    std::int16_t ierr = 0;
    Lasber(ierr);
    ASSERT_EQ(ierr, 0);
    plat::Arr<float, 200> z{}, earth{}, water{}, resist{};
    plat::Arr2<float, 200, 4> groups{};
    std::int16_t n = 0;
    Ergdru(200, RVec(z), RVec(earth), RVec(water), groups, RVec(resist), n, ierr);
    ASSERT_EQ(ierr, 0);
    // Each column is its diagram sampled at the common depths; the grouped load sits in column 2 only.
    for (int i = 1; i <= n; i += 5) {
        const double d = z(i);
        if (d > 50)
            break;
        EXPECT_NEAR(groups(i, 2), at(col(erddru.ZLA, 1), col(erddru.ELA, 1), erddru.NLA(1), d), 1e-3) << d;
        EXPECT_FLOAT_EQ(groups(i, 1), 0);
        EXPECT_NEAR(resist(i), at(col(erddru.ZWI, 2), col(erddru.EWI, 2), erddru.NWI(2), d), 1e-3) << d;
    }
}

TEST(Rtzeau, EmbedmentFromTheResistanceAtTheFootAndCoefficientsKept) {
    // RTZ = |HC / (2 e)| with e = Kp g ZF the passive ordinate of the earth side at the foot.
    struct Case {
        const char *name;
        float zf;
        std::int16_t code;
    };
    const Case cases[] = {{"foot inside the diagram", 9, 0}, {"foot below its last point", 120, 1}};
    for (const Case &c : cases) {
        reset_blocks();
        erddru.KE = 1;
        aushub.ZF = c.zf;
        rech.HC = 150;
        layers(1, {{.dz = 99, .phi = 30, .gamma = 20}});
        layers(2, {{.dz = 99, .phi = 30, .gamma = 20}});
        std::int16_t ierr = 0;
        Bodini(1, ierr);
        const float wa = erddru.WA(1, 1), wac = erddru.WAC(1, 1);
        rech.RTZ = -1;
        Rtzeau(ierr);
        EXPECT_EQ(ierr, c.code) << c.name;
        EXPECT_FLOAT_EQ(erddru.WA(1, 1), wa) << c.name;
        EXPECT_FLOAT_EQ(erddru.WAC(1, 1), wac) << c.name;
        if (c.code == 0)
            EXPECT_NEAR(rech.RTZ, 150 / (2 * 3.0 * 20 * 9), 1e-5) << c.name;
        else
            EXPECT_FLOAT_EQ(rech.RTZ, -1) << c.name; // nothing derived from a missing ordinate
    }
}

TEST(Lasber, SoldierPilesWithAGivenPressureAboveTheResistance) {
    // A given pressure of 1000 everywhere exceeds the resistance: nothing of it is left, EWID = 1.
    soldier_pit();
    erddru.KVED = 3;
    erddru.NDVOR = 2;
    erddru.ZDVOR(1) = 0, erddru.EDVOR(1) = 1000, erddru.ZDVOR(2) = 99, erddru.EDVOR(2) = 1000;
    std::int16_t ierr = 0;
    Lasber(ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(rech.EWID, 1.0f);
    // A given pressure of 60: the resistance Kp g (z - 6) exceeds it below z0 = 6 + 60 / (Kp g).
    erddru.EDVOR(1) = erddru.EDVOR(2) = 60;
    stale();
    Lasber(ierr);
    ASSERT_EQ(ierr, 0);
    const double z0 = 6 + 60.0 / 60, h = 12 - z0;
    EXPECT_NEAR(rech.EWID, 0.5 * 60 * h * h, 1e-3 * rech.EWID);
    EXPECT_NEAR(rech.ZSPW, z0 + 2 * h / 3, 1e-3);
}

TEST(Lasber, CountsBeyondTheFixedTablesEndWithACode) {
    struct Case {
        const char *name;
        void (*spoil)();
        std::int16_t code;
    };
    const Case cases[] = {
        {"21 layers", [] { boden.IANZS(2) = 21; }, 1504},
        {"21 loads", [] { lasten.IANZL = 21; }, 3602},
        {"21 loads on the wall", [] { lasten.IANZLW = 21; }, 3602},
        {"generated loads beyond the count", [] { lasten.IANZLS(1) = 3; }, 3602},
    };
    for (const Case &c : cases) {
        busy_state();
        stale();
        c.spoil();
        std::int16_t ierr = 0;
        Lasber(ierr);
        EXPECT_EQ(ierr, c.code) << c.name;
    }
}

TEST(Edkons, ConsolidatingTopLayerActsAsALoadBelowIt) {
    // Top layer 2 m of 18 kN/m3 over sand of 20: below the layer its weight 36 acts as a load with the
    // share TK through the skeleton (K) and 1 - TK directly.
    const double ka = 1.0 / 3;
    for (float tk : {1.0f, 0.0f}) {
        reset_blocks();
        erddru.KE = 1;
        boden.IASCH = 1;
        boden.IANZTK = 1;
        aushub.ZAUS(2) = 6;
        aushub.ZF = 10;
        layers(1, {{.dz = 2, .phi = 30, .gamma = 18}, {.dz = 97, .phi = 30, .gamma = 20}});
        layers(2, {{.dz = 99, .phi = 30, .gamma = 20}});
        boden.TKFAKE(1) = boden.TKFAKE(2) = tk;
        std::int16_t ierr = 0;
        Bodini(1, ierr);
        stale();
        Lasber(ierr);
        ASSERT_EQ(ierr, 0) << tk;
        ASSERT_EQ(lasten.IANZLS(1), 1) << tk;
        EXPECT_FLOAT_EQ(lasten.QLA(1), 36) << tk;
        const RVec zd = col(erddru.ZDR, 1), ed = col(erddru.EDR, 1);
        EXPECT_NEAR(at(zd, ed, erddru.NDR(1), 1), ka * 18 * 1, 1e-4) << tk; // inside: the full pressure
        const double z = 5;
        const double soil = at(zd, ed, erddru.NDR(1), z);
        const double load = at(col(erddru.ZLA, 1), col(erddru.ELA, 1), erddru.NLA(1), z);
        EXPECT_NEAR(soil, ka * 20 * (z - 2), 1e-3) << tk;
        EXPECT_NEAR(load, 36 * (tk * ka + 1 - tk), 1e-3) << tk;
    }
}

TEST(Eweiss, SoldierPilesWhereTheGroundBetweenThemGoverns) {
    // Piles 2 m wide at 2 m spacing close the wall: the mix is the continuous resistance
    // Kp g (z - 6) / eta times eta, and the single piles resist more at every depth, so it governs
    // throughout (ZKBR 99), divided by eta2.
    soldier_pit();
    aushub.ETA = 1.5f;
    aushub.ETA2 = 2;
    std::int16_t ierr = 0;
    Lasber(ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(rech.ZKBR, 99);
    for (double d : {7.0, 9.0, 12.0})
        EXPECT_NEAR(at(col(erddru.ZWI, 2), col(erddru.EWI, 2), erddru.NWI(2), d), 3.0 * 20 * (d - 6) / 2,
                    1e-3)
            << d;
    // Narrow piles far apart: the single piles govern below some depth, and nothing exceeds the mix.
    quepr.BF1 = quepr.BF2 = 0.3f;
    stale();
    Lasber(ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_LT(rech.ZKBR, 99);
    for (double d : {7.0, 9.0, 12.0})
        EXPECT_LE(at(col(erddru.ZWI, 2), col(erddru.EWI, 2), erddru.NWI(2), d), 3.0 * 20 * (d - 6) / 2 + 1e-3)
            << d;
    // Without a pile spacing there is no soldier-pile resistance to compute.
    quepr.ABST = 0;
    stale();
    Lasber(ierr);
    EXPECT_EQ(ierr, 1733);
}
