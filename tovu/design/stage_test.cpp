// Checks of the stage design: the rounding over supports and the moment reduction against their
// closed forms, the driver's choice of the deciding design points and its rules for the force sets,
// its status codes, and the shear design along a wall with and without a change of sign.
#include "incl/aushub.h"
#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/grube.h"
#include "incl/quekr.h"
#include "incl/quepr.h"
#include "incl/quere.h"
#include "incl/quesp.h"
#include "incl/rech1.h"
#include "incl/spund.h"
#include "incl/wasser.h"
#include "tovu/design/blocks.h"
#include "tovu/design/circle.h"
#include "tovu/design/concrete.h"
#include "tovu/design/stage.h"
#include "tovu/earthpressure/statetest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tovu;

namespace {

// A stage whose force lines are given point by point; every point is a node of the beam model.
class StageDesign : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_blocks();
        reset_design_blocks();
        design_seam().suloex = [](RVec, RVec, std::int16_t, std::int16_t, float, IVec, std::int32_t,
                                  float &fmax) {
            fmax = 0; // the test's points are design points already
        };
        quere.IQ = 1;
        quere.IQNR(1) = 1;
        quere.BL(1) = 1;
        quere.BK(1) = quere.BS(1) = 1;
        quere.DW(1) = 0.5f;
        quere.DBA(1) = quere.DBI(1) = 0.05f;
        bempar.IQTYP = 2;
        bempar.IBIE = 1;
        bempar.INORM = 1;
        bempar.BETAR = 17.5f;
        bempar.BETAWN = 25;
        bempar.BETAS = 500;
        bempar.IMINB = 0; // no minimum reinforcement
    }
    static void lines(std::vector<float> z, std::vector<float> n, std::vector<float> m,
                      std::vector<float> q) {
        rech.NERG = rech.NANZDR = static_cast<std::int16_t>(z.size());
        for (std::size_t i = 0; i < z.size(); ++i) {
            const auto j = static_cast<long long>(i + 1);
            rech.ZERG(j) = z[i];
            rech.RNO(j) = n[i];
            rech.RMO(j) = m[i];
            rech.RQU(j) = q[i];
            rech.ITSCH(j) = 1;
        }
    }
};

} // namespace

TEST_F(StageDesign, RoundingOverASupport) {
    // support force 100 at depth 1 (two points there), width 0.2: +a PAN/8 at the support, nothing at
    // +-a/2; the point at 1.05 is no design point
    std::vector<float> z = {0, 0.9f, 1.0f, 1.0f, 1.05f, 1.1f, 2}, m = {0, 10, 20, 20, 20, 10, 0};
    std::vector<std::int16_t> flags = {1, 1, 1, 1, 0, 1, 1};
    plat::Arr<std::int16_t, 10> indah{};
    plat::Arr<float, 10> pan{}, zal{};
    plat::Arr<float, 20> zas{}, basr{};
    indah(1) = 1;
    pan(1) = 100;
    zal(1) = 1;
    zas(1) = 1;
    basr(1) = 0.2f;
    std::vector<float> md = {0, 10, 20, 20, 10, 0}; // per design point
    std::int16_t err = -1;
    Vbausr(7, 6, RVec(md.data(), 6), RVec(z.data(), 7), IVec(flags.data(), 7), 1, IVec(indah), RVec(pan),
           RVec(zal), 1, RVec(zas), RVec(basr), 0, err);
    EXPECT_EQ(err, 0);
    const float q = 100 / 0.2f;
    EXPECT_NEAR(md[2], 20 + 0.2f * 100 / 8, 1e-5);
    EXPECT_NEAR(md[1], 10 - q * 0.01f / 2 + 0.2f * 0.2f * q / 8, 1e-4); // = 10 at z0 - a/2
    EXPECT_NEAR(md[3], 22.5f, 1e-5);
    EXPECT_NEAR(md[4], 10, 1e-4);
    EXPECT_EQ(md[0], 0.0f);
    // counted by result point: the point at 1.05 is counted but not changed
    Vbausr(7, 7, RVec(m.data(), 7), RVec(z.data(), 7), IVec(flags.data(), 7), 1, IVec(indah), RVec(pan),
           RVec(zal), 1, RVec(zas), RVec(basr), 1, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(m[4], 20.0f);
    EXPECT_NEAR(m[2], 20 + 2.5f, 1e-5);
    // a location below the last support: error 2; a location without a design point: error 1
    zas(1) = 1.5f;
    Vbausr(7, 6, RVec(md.data(), 6), RVec(z.data(), 7), IVec(flags.data(), 7), 1, IVec(indah), RVec(pan),
           RVec(zal), 1, RVec(zas), RVec(basr), 0, err);
    EXPECT_EQ(err, 2);
    zas(1) = 0.95f;
    Vbausr(7, 6, RVec(md.data(), 6), RVec(z.data(), 7), IVec(flags.data(), 7), 1, IVec(indah), RVec(pan),
           RVec(zal), 1, RVec(zas), RVec(basr), 0, err);
    EXPECT_EQ(err, 1);
    // the support at the last design point: no neighbour is read
    zal(1) = zas(1) = 2;
    Vbausr(7, 6, RVec(md.data(), 6), RVec(z.data(), 7), IVec(flags.data(), 7), 1, IVec(indah), RVec(pan),
           RVec(zal), 1, RVec(zas), RVec(basr), 0, err);
    EXPECT_EQ(err, 0);
}

TEST_F(StageDesign, NoRoundingOverASupportOfTheWrongSign) {
    // An anchor in compression (force -11.84, the upper anchor of the two-anchor wall) cannot spread
    // its force over the width: the moments stay as computed, and the rounding is reported as not
    // made (code 3). The anchor beside it with a positive force is rounded by +a F / 8.
    std::vector<float> z = {0, 1.0f, 1.0f, 2, 3.5f, 3.5f, 5}, md = {0, -5, -5, 20, 40, 40, 0};
    std::vector<std::int16_t> flags = {1, 1, 1, 1, 1, 1, 1};
    plat::Arr<std::int16_t, 10> indah{};
    plat::Arr<float, 10> pan{}, zal{};
    plat::Arr<float, 20> zas{}, basr{};
    indah(1) = 1, indah(2) = 2;
    pan(1) = -11.84f, pan(2) = 136.84f;
    zal(1) = zas(1) = 1.0f, zal(2) = zas(2) = 3.5f;
    basr(1) = basr(2) = 0.2f;
    std::int16_t err = -1;
    Vbausr(7, 7, RVec(md.data(), 7), RVec(z.data(), 7), IVec(flags.data(), 7), 2, IVec(indah), RVec(pan),
           RVec(zal), 2, RVec(zas), RVec(basr), 0, err);
    EXPECT_EQ(err, 3);
    EXPECT_EQ(md[1], -5.0f);
    EXPECT_EQ(md[2], -5.0f);
    EXPECT_NEAR(md[4], 40 + 0.2 * 136.84 / 8, 1e-4);
}

TEST_F(StageDesign, MomentReduction) {
    ForceSets f{};
    f(2, 3) = 200;
    f(2, 4) = -120;
    bemerg.ZPS(3) = 3;
    bemerg.ZPS(4) = 5;
    aushub.FEAM = 0.2f;
    aushub.ZF = 4;
    aushub.IANZA = 1;
    grube.ZAL(1) = 1;
    wasser.ZW(1) = wasser.ZW(2) = 99; // no water above the excavation level
    std::int16_t err = 0;
    Momabm(f, 1, 1, 0, err);
    EXPECT_NEAR(f(2, 3), 200 * (1 - 0.2f), 1e-4);
    EXPECT_EQ(bemerg.KMABF, 1);
    EXPECT_EQ(bemerg.MMABF, 200.0f);
    aushub.KF = 1; // the smallest moment only with a fixed foot
    Momabm(f, 1, 1, 1, err);
    EXPECT_EQ(bemerg.KMABS, 0);
    EXPECT_EQ(f(2, 4), -120.0f);
    aushub.KF = 3;
    Momabm(f, 1, 1, 1, err);
    EXPECT_EQ(bemerg.KMABS, 1);
    EXPECT_NEAR(f(2, 4), (0.8f + 1) * -120 / 2, 1e-4);

    // water above the excavation level: the water part M0 + Q0 x - integral (x - t) p(t) dt stays
    wasser.ZW(1) = 0;
    rech.WSTM(2) = 30; // entries counted with the head as 1: one support below it is entry 2
    rech.WSTQ(2) = 20;
    rech.ZERSB = 6;
    // the water pressure of side 1: 10 kN/m2 down to depth 2, rising to 40 at depth 4, constant below
    const float zz[4] = {0, 2, 4, 99}, pp[4] = {10, 10, 40, 40};
    wasser.NWA(1) = 4;
    for (int i = 1; i <= 4; ++i) {
        wasser.ZWA(i, 1) = zz[i - 1];
        wasser.DWA(i, 1) = pp[i - 1];
    }
    f(2, 3) = 200;
    bemerg.ZPS(3) = 3.5f;
    Momabm(f, 1, 1, 0, err);
    EXPECT_EQ(err, 0);
    const auto p = [](double t) { return t < 2 ? 10.0 : 10 + 15 * (t - 2); };
    double integral = 0;
    const int steps = 20000;
    for (int i = 0; i < steps; ++i) {
        const double t = 1 + (i + 0.5) * 2.5 / steps;
        integral += (3.5 - t) * p(t) * 2.5 / steps;
    }
    const double mw = 30 + 20 * 2.5 - integral;
    EXPECT_NEAR(bemerg.MWAB, mw, 0.01);
    EXPECT_NEAR(f(2, 3), (200 - mw) * 0.8 + mw, 0.01);
}

TEST_F(StageDesign, ForceSetsOfTheRanges) {
    lines({0, 1, 2, 3, 4}, {-100, -120, -100, -80, -60}, {0, 80, 150, 60, -40}, {50, 40, -10, -60, -30});
    bemort.IBER = 3;
    bemort.BZ1(1) = 2;
    bemort.BZ1(2) = 2.5f; // no design point in (2, 2.5) apart from the boundary point 2
    bemort.BZ1(3) = 4;
    bemort.IBQ(1) = bemort.IBQ(2) = bemort.IBQ(3) = 1;
    std::int16_t rc = -1;
    Nachw0(rc);
    EXPECT_EQ(rc, 0);
    const Bemerg &b = bemerg;
    // range 1: MAXM at depth 2, MINN (most compression) at depth 1, MINM at depth 0
    EXPECT_EQ(b.ZPS(3), 2.0f);
    EXPECT_EQ(b.MPS(3), 150.0f);
    EXPECT_EQ(b.NPS(3), -100.0f);
    EXPECT_EQ(b.ZPS(2), 1.0f);
    EXPECT_EQ(b.ZPS(4), 0.0f);
    EXPECT_EQ(b.KPS(5) + b.KPS(6), 0); // concrete never designs the shear sets
    // the designed reinforcement is that of the bending design for the set's forces
    BemplbOut o;
    Bemplb(17.5f / 0.85f, 1, 500, 1, 2.1e5f, 1, 0, 0.5f, 0, 0.05f, 0.05f, 0, 2, -100, 150, 1.75f, 2.1f, 3.5f,
           5, 1, 1, 1, o);
    EXPECT_EQ(b.ASBI(3), o.ASI);
    EXPECT_NEAR(b.MUEB(3), (o.ASA + o.ASI) / (0.5f * 100), 1e-6);
    EXPECT_GE(b.ZBER(1), o.Z); // the largest lever arm of the range
    // range 2 holds only the boundary point 2; range 3 from 2.5 to 4 has MINM at depth 4
    EXPECT_EQ(b.ZPS(6 + 3), 2.0f);
    EXPECT_EQ(b.ZPS(12 + 4), 4.0f);
    EXPECT_EQ(b.MPS(12 + 4), -40.0f);
    EXPECT_GT(b.ASBA(12 + 4), 0.0f); // a negative moment: the outer face
}

TEST_F(StageDesign, RulesAndCodes) {
    lines({0, 1, 2}, {-50, -60, -70}, {0, 0.00001f, 100}, {1, 1, 1});
    bemort.IBER = 2;
    bemort.BZ1(1) = 0.5f;
    bemort.BZ1(2) = 0.8f; // no point at all
    bemort.IBQ(1) = bemort.IBQ(2) = 1;
    bempar.INORM = 0; // without the normal force both N sets take the first point
    std::int16_t rc = -1;
    Nachw0(rc);
    EXPECT_EQ(bemerg.ZPS(1), 0.0f);
    EXPECT_EQ(bemerg.ZPS(2), 0.0f);
    EXPECT_EQ(bemerg.KPS(1), 0); // |N| + |M| below 0.0001: stored, not designed
    EXPECT_EQ(bemerg.NPS(1), 0.0f);
    for (int s = 7; s <= 12; ++s)
        EXPECT_EQ(bemerg.KPS(s), 0); // a range without points
    EXPECT_EQ(bemerg.ZBER(2), -999.9f);

    // a section number without a section row: not designed, code 7; a rounding that does not fit: 6
    lines({0, 1, 2}, {-50, -60, -70}, {10, 50, 100}, {1, 1, 1});
    bemort.IBER = 1;
    bemort.BZ1(1) = 2;
    bemort.IBQ(1) = 4;
    Nachw0(rc);
    EXPECT_EQ(rc, 7);
    EXPECT_EQ(bemerg.KPS(3), 0);
    bemort.IBQ(1) = 1;
    bemort.IASR = 1;
    bemort.ZAS(1) = 1;
    bemort.BASR(1) = 0.3f;
    grube.IAL = 0; // no support: the rounding fails, the design goes on
    Nachw0(rc);
    EXPECT_EQ(rc, 6);
    EXPECT_EQ(bemerg.KPS(3), 1);
}

TEST_F(StageDesign, ShearAlongTheWall) {
    // a cantilever without supports: one zone from the head to the free foot, tau0 = V / (b z) with
    // the lever arm 0.85 (h - d_i) computed here (no bending design)
    lines({0, 1, 2, 3}, {0, 0, 0, 0}, {0, 10, 40, 90}, {20, 40, 60, 80});
    bemort.IBER = 1;
    bemort.BZ1(1) = 3;
    bemort.IBQ(1) = 1;
    bempar.IBIE = 0;
    bempar.ISCHU = 1;
    std::int16_t rc = -1;
    Nachw0(rc);
    const float z = 0.85f * (0.5f - 0.05f);
    EXPECT_EQ(bemerg.NSBER, 1);
    EXPECT_NEAR(bemerg.ZBER(1), -z, 1e-6);
    for (int k = 2; k <= 4; ++k)
        EXPECT_NEAR(bemerg.TAU0(k), rech.RQU(k) / (1 * z), 1e-3) << k;
    EXPECT_EQ(bemerg.KSCH(2), 1);
    EXPECT_GT(bemerg.SGBEM(3, 3), 0.0f); // stored back with the zone's sign

    // a change of sign between 1 and 2 splits the wall into two zones, each with its own sign
    lines({0, 1, 2, 3}, {0, 0, 0, 0}, {0, 10, 40, 90}, {20, 40, -60, -80});
    Nachw0(rc);
    EXPECT_NEAR(bemerg.TAU0(4), 80 / z, 1e-3);
    EXPECT_LT(bemerg.SGBEM(4, 3), 0.0f);
    EXPECT_GT(bemerg.SGBEM(1, 3), 0.0f);
    EXPECT_LT(bemerg.SGBEM(2, 3), 0.0f); // the point with the smaller |V| belongs to both zones
}

TEST_F(StageDesign, CircularPiles) {
    // piles at 1.2 m: forces per pile = forces per metre times the spacing; the sector angle of the
    // input is the full angle; a failed design keeps its status and no ratios
    lines({0, 1, 2}, {-100, -100, -100}, {50, 250, 100}, {1, 1, 1});
    bempar.IQTYP = 1;
    bempar.EPSBM = -0.0035f;
    bempar.ESTAHL = 2.1e8f;
    bempar.RNU1 = 1.75f;
    bempar.RNU2 = 2.1f;
    bempar.IMINB = 0; // no minimum: the rule of the input's choice, not of the shear switch
    bempar.ISCHU = 0;
    quekr.RA = 0.5f;
    quekr.RBWA = quekr.RBWH = 0.42f;
    quekr.ASGB = 5;
    quekr.SEKT = 2.4f;
    quekr.BLB = 1.2f;
    bemort.IBER = 1;
    bemort.BZ1(1) = 2;
    std::int16_t rc = -1;
    Nachw0(rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(bemerg.MPS(3), 250 * 1.2f);
    KreisrOut o;
    Kreisr(0.5f, 0, 0.42f, 0, 0.42f, 1.2f, 17.5f * 1000 / 0.85f, 1, 2.1e8f, 500000, 1, -0.0035f, -0.002f,
           -0.00265f, 0.005f, -0.002f, -120, 300, 1.75f, 2.1f, 0, 0, 2, 1, 5, o);
    EXPECT_EQ(bemerg.IBST(3), o.IST);
    EXPECT_NEAR(bemerg.ASBG(3), o.AS + 2 * M_PI * 0.42 * 5, 1e-3);
    EXPECT_NEAR(bemerg.ASBA(3), o.AS / (0.42f * 2.4f), 1e-4);
    EXPECT_NEAR(bemerg.EPSA(3), o.EPSS * 1000, 1e-4);

    // shear with the chord width: the chord of the pile at the reinforcement radius is kept for the listing
    bempar.ISCHU = 2;
    Nachw0(rc);
    EXPECT_NEAR(bemerg.BKSCH, 2 * std::sqrt(0.5 * 0.5 - 0.42 * 0.42), 1e-5);
}

TEST_F(StageDesign, SteelProfiles) {
    // one IPE 300 every 2 m: all six sets designed, the stress points in section coordinates
    lines({0, 1, 2}, {-10, -20, -30}, {0, 40, 20}, {30, -10, -50});
    bempar.IQTYP = 4;
    quepr = Quepr{};
    quepr.IPA = 1;
    quepr.PTYP(1) = "IPE ";
    quepr.Z1(1) = 300;
    quepr.ABST = 2;
    bemort.IBER = 1;
    bemort.BZ1(1) = 2;
    std::int16_t rc = -1;
    Nachw0(rc);
    EXPECT_EQ(rc, 0);
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(bemerg.KPS(s), 1) << s;
    // MAXM: M = 80 kNm, N = -40 kN at depth 1
    const double sig = 80 * 0.15 / 8356e-8 + -40 / 53.8e-4;
    EXPECT_NEAR(quepr.SMAX(1, 3), sig, 2e-3 * std::fabs(sig));
    EXPECT_NEAR(std::fabs(quepr.SMAX(3, 3)), 0.15f, 1e-4);
    quepr.PTYP(1) = "IPX ";
    Nachw0(rc);
    EXPECT_EQ(rc, 1); // a series that is not known
}
