// The derived set-up and the input echo: the section values of bored-pile walls against the second
// moment integrated over the cut circle, the design strength of concrete at the table points, the
// datum and wall head, the supports, the soil properties by name, and the echo of a support row
// read back from the input.
#include "tovu/listing/echo.h"
#include "tovu/listing/listing_testing.h"

#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/boden.h"
#include "incl/eindat.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/quekr.h"
#include "incl/rech1.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/text.h"
#include "tovu/earthpressure/pressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tovu::test {
namespace {

// Area and second moment about the wall axis of a pile of radius r whose neighbours at spacing a
// cut it: the strip of width min(2 sqrt(r² - y²), a) at distance y, integrated numerically.
struct CutCircle {
    double area, inertia;
};
CutCircle integrate_cut_circle(double r, double a) {
    const int n = 20000;
    CutCircle c{0, 0};
    for (int i = 0; i < n; ++i) {
        const double y = -r + (i + 0.5) * 2 * r / n;
        const double w = std::min(2 * std::sqrt(r * r - y * y), a);
        c.area += w * 2 * r / n;
        c.inertia += w * y * y * 2 * r / n;
    }
    return c;
}

class AuseinTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        reset_engine_blocks();
        texts("338 Anker\n339 Steife\n1282 STUETZUNGEN\n");
        // one sand layer on each side, no loads, all print switches off
        eindat.EHOK = 0;
        eindat.EHNN = 0;
        eindat.EKK = eindat.EKVOR = 1;
        eindat.EKEP = {};
        eindat.EKEP(1) = eindat.EKEP(2) = eindat.EKEP(4) = 1;
        for (int s = 1; s <= 2; ++s) {
            eindat.ENSCH(s) = 1;
            eindat.ESCH(esch::thickness)(1, s) = 5;
            eindat.ESCH(esch::friction_angle)(1, s) = 30;
            eindat.ESCH(esch::unit_weight)(1, s) = 18;
            eindat.ESCH(esch::buoyant_unit_weight)(1, s) = 10;
            eindat.ESKAW(1, s) = 1;
        }
    }
};

TEST_F(AuseinTest, BoredPileSectionAgainstTheIntegratedCutCircle) {
    struct Row {
        float r, a;
    };
    // no cut (a = 2r), a spacing just within the tolerance, and two walls of cut piles
    for (const Row row : {Row{.r = 0.4f, .a = 0.8f}, Row{.r = 0.4f, .a = 0.7995f}, Row{.r = 0.5f, .a = 0.8f},
                          Row{.r = 0.6f, .a = 0.75f}}) {
        eindat.EKW = 2;
        eindat.EWR(8) = row.r;
        eindat.EWR(9) = row.a;
        eindat.EWR(6) = 25;    // unit weight of the pile
        eindat.EWR(7) = 30000; // modulus [MN/m²]
        eindat.EBKL(2) = 25;
        Ausein(0);
        const CutCircle c = integrate_cut_circle(row.r, row.a);
        SCOPED_TRACE(testing::Message() << "r " << row.r << " a " << row.a);
        EXPECT_NEAR(rech.RFI, c.area / row.a, 2e-5 * c.area / row.a);
        EXPECT_NEAR(rech.RWI, c.inertia / row.a, 2e-5 * c.inertia / row.a);
        EXPECT_NEAR(rech.EI, c.inertia / row.a * 30000 * 1000, 2e-5 * c.inertia / row.a * 3e7);
        EXPECT_NEAR(rech.GG, 25 * c.area / row.a, 2e-5 * 25 * c.area / row.a);
        EXPECT_EQ(bempar.IQTYP, 1);
        EXPECT_FLOAT_EQ(quekr.RA, row.r);
    }
}

TEST_F(AuseinTest, DesignStrengthOfConcreteAtAndBetweenTheTablePoints) {
    struct Row {
        float klass, betar;
    };
    const Row rows[] = {
        {.klass = 15, .betar = 0.7f * 15},
        {.klass = 25, .betar = 17.5f},
        {.klass = 30, .betar = 30 * (0.7f - 0.04f * 5 / 10)},
        {.klass = 35, .betar = 23},
        {.klass = 40, .betar = 40 * (0.66f - 0.06f * 5 / 10)},
        {.klass = 45, .betar = 27},
        {.klass = 55, .betar = 30},
        {.klass = 65, .betar = 30}, // above the table: the value of its last point
    };
    eindat.EKW = 1;
    eindat.EBEM = 1;
    for (const Row &row : rows) {
        eindat.EBKL(1) = static_cast<std::int16_t>(row.klass);
        Ausein(0);
        EXPECT_NEAR(bempar.BETAR, row.betar, 1e-4) << row.klass;
    }
}

TEST_F(AuseinTest, WallHeadLayersAndSupports) {
    eindat.EKW = 4;
    eindat.EHOK = 0.5f;
    eindat.EHNN = 0;
    eindat.ENAL = 2;
    eindat.EALK(1) = 1, eindat.EALZ(1) = 1.5f, eindat.EALN(1) = 250, eindat.EALS(1) = 20;
    eindat.EALW(1) = 12000, eindat.EALX(1) = 150, eindat.EALV(1) = 6, eindat.EALD(1) = 3;
    eindat.EALK(2) = 2, eindat.EALZ(2) = 4, eindat.EALS(2) = 10, eindat.EALW(2) = 0, eindat.EALX(2) = 80;
    Ausein(0);
    EXPECT_EQ(grube.KHNN, 0); // no datum
    EXPECT_FLOAT_EQ(grube.ZOWA, -0.5f);
    EXPECT_EQ(grube.KW, 3);
    EXPECT_FLOAT_EQ(boden.DZ(1, 1), 99); // the last layer reaches depth 99
    const float a = 20 * std::numbers::pi_v<float> / 180;
    EXPECT_FLOAT_EQ(grube.VAL(1), 2.5f);
    EXPECT_NEAR(grube.CAL(1), 12000 * std::cos(a) * std::cos(a), 1e-2);
    EXPECT_NEAR(grube.PVAL(1), 150 * std::cos(a), 1e-4);
    EXPECT_EQ(grube.KAL(1), 0);
    EXPECT_FLOAT_EQ(grube.SALMIN(1), 6);
    // a strut: no inclination and no anchor lengths; no stiffness, so no prestress either
    EXPECT_EQ(grube.KAL(2), 1);
    EXPECT_EQ(grube.WAL(2), 0);
    EXPECT_EQ(grube.PVAL(2), 0);
    EXPECT_EQ(grube.SALMIN(2), 0);
    eindat.EHNN = 112.5f;
    Ausein(0);
    EXPECT_EQ(grube.KHNN, 1);
    EXPECT_FLOAT_EQ(grube.HNN, 112.5f);
    // a sheet-pile wall without a section table is designed in one range over the whole wall
    EXPECT_EQ(bemort.IBER, 1);
    EXPECT_FLOAT_EQ(bemort.BZ1(1), 99);
}

// Ground rising 2 m behind the wall over two layers on each side (4 m, then the rest behind; 8 m,
// then the rest in front): behind the wall the boundary lies 4 m below the raised ground, in front
// 8 m below the wall head, and both tables reach depth 99.
TEST_F(AuseinTest, LayerTablesCountFromTheirTopsDownToDepth99) {
    eindat.EKW = 4;
    eindat.EKEP(10) = 1;
    eindat.EREP(4) = 5.495f;
    eindat.EREP(5) = 2;
    const float typed[2] = {4, 8};
    for (int s = 1; s <= 2; ++s) {
        eindat.ENSCH(s) = 2;
        eindat.ESCH(esch::thickness)(1, s) = typed[s - 1];
        eindat.ESCH(esch::thickness)(2, s) = 99;
        eindat.ESCH(esch::friction_angle)(2, s) = 35;
    }
    Ausein(0);
    const float top[2] = {-2, 0};
    for (int s = 1; s <= 2; ++s) {
        SCOPED_TRACE(s);
        EXPECT_FLOAT_EQ(layer_table_top(s), top[s - 1]);
        EXPECT_FLOAT_EQ(layer_table_top(s) + boden.DZ(1, s), top[s - 1] + typed[s - 1]);
        EXPECT_FLOAT_EQ(layer_table_top(s) + boden.DZ(1, s) + boden.DZ(2, s), 99);
    }
}

// The minimum earth pressure takes the coefficient a layer gives, and 0.2 where it gives none.
TEST_F(AuseinTest, MinimumEarthPressureCoefficientPerLayer) {
    eindat.EKW = 4;
    eindat.EKEP(3) = 1;
    eindat.ENSCH(1) = 2;
    eindat.ESCH(esch::thickness)(1, 1) = 3;
    eindat.ESCH(esch::thickness)(2, 1) = 99;
    eindat.ESCH(esch::friction_angle)(2, 1) = 30;
    eindat.ESCH(esch::minimum_pressure_coefficient)(1, 1) = 0;    // none given
    eindat.ESCH(esch::minimum_pressure_coefficient)(2, 1) = 0.3f; // given
    Ausein(0);
    EXPECT_EQ(erddru.KMIN, 1);
    EXPECT_FLOAT_EQ(erddru.WAM(1, 1), 0.2f);
    EXPECT_FLOAT_EQ(erddru.WAM(2, 1), 0.3f);
}

// The options echo names the coefficient 0,2 of the minimum earth pressure only when every layer of
// both sides takes it; a layer that gives its own makes it point to the per-layer coefficients.
TEST_F(AuseinTest, MinimumEarthPressureSentenceNamesTheCoefficientThatActs) {
    struct Case {
        const char *name;
        int kmin_switch;
        float behind, in_front; // column 10 of the second layer of each side
        const char *said;
    };
    const Case cases[] = {
        {"none given", 1, 0, 0, "Mindesterddruck (Beiwert 0,2) ist berücksichtigt"},
        {"0.2 given in front", 1, 0, 0.2f, "Mindesterddruck (Beiwert 0,2) ist berücksichtigt"},
        {"0.3 given behind", 1, 0.3f, 0, "Mindesterddruck (Beiwerte je Schicht) ist berücksichtigt"},
        {"0.35 given in front", 1, 0, 0.35f, "Mindesterddruck (Beiwerte je Schicht) ist berücksichtigt"},
        {"not taken", 2, 0.3f, 0, "Mindesterddruck (Beiwert 0,2) ist nicht berücksichtigt"},
    };
    texts("407 Mindesterddruck (Beiwert 0,2) ist\n408 nicht\n409 berücksichtigt\n"
          "419 Mindesterddruck (Beiwerte je Schicht) ist\n");
    eindat.EDRU(2) = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        eindat.EKEP(3) = c.kmin_switch;
        for (int s = 1; s <= 2; ++s) {
            eindat.ENSCH(s) = 2;
            eindat.ESCH(esch::thickness)(2, s) = 94;
            eindat.ESCH(esch::friction_angle)(2, s) = 30;
        }
        eindat.ESCH(esch::minimum_pressure_coefficient)(2, 1) = c.behind;
        eindat.ESCH(esch::minimum_pressure_coefficient)(2, 2) = c.in_front;
        start_writing();
        Ausein(1);
        std::string listing;
        for (const std::string &l : written()) {
            std::string line = plat::cp850_to_utf8(plat::trim(l));
            for (std::size_t at; (at = line.find("  ")) != std::string::npos;)
                line.erase(at, 1);
            listing += line + "\n";
        }
        EXPECT_NE(listing.find(std::string(c.said) + "\n"), std::string::npos) << listing;
    }
}

TEST_F(AuseinTest, EchoWritesOnlyWhatItsSwitchesAskForAndReadsBackTheInput) {
    eindat.EKW = 1;
    eindat.EWR(1) = 0.6f, eindat.EWR(2) = 30000, eindat.EWR(4) = 15, eindat.EWR(5) = 0.018f;
    eindat.ENAL = 1;
    eindat.EALALL = 1;
    eindat.EALK(1) = 1, eindat.EALZ(1) = 2.5f, eindat.EALN(1) = 250, eindat.EALS(1) = 25;
    eindat.EALW(1) = 8000, eindat.EALX(1) = 120, eindat.EALV(1) = 7.5f, eindat.EALD(1) = 4,
    eindat.EALF(1) = 1.2f;
    start_writing();
    Ausein(1);
    EXPECT_TRUE(written().empty()) << "every switch is off";

    const Rech set_up = rech;
    eindat.EDRU(7) = 1;
    start_writing();
    Ausein(1);
    const std::vector<std::string> lines = written();
    EXPECT_EQ(rech.EI, set_up.EI) << "the echo changes nothing of the set-up";
    // the support row: number, depth, distance [%], stiffness and prestress along the anchor, kind,
    // inclination [degrees], free length, length of the end part, factor, as the input gives them
    std::string row;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == rec("$-1"))
            row = lines[i + 1];
    ASSERT_FALSE(row.empty()) << testing::PrintToString(lines);
    EXPECT_EQ(row.substr(0, 16), " 1   2.50 250.00");
    EXPECT_EQ(row.substr(17, 9), "  8000.00");
    EXPECT_EQ(row.substr(27, 7), " 120.00");
    EXPECT_EQ(row.substr(35, 5), "Anker");
    EXPECT_EQ(row.substr(41, 7), "  25.00");
    EXPECT_EQ(row.substr(49, 5), " 7.50");
    EXPECT_EQ(row.substr(55, 5), " 4.00");
    EXPECT_EQ(row.substr(61, 5), " 1.20");
}

// The soil properties by their names: each reaches the engine's soil block as the value the name
// says (angles in radians, the permeability in thousandths).
TEST_F(AuseinTest, EachNamedSoilPropertyReachesTheEngineAsItsName) {
    const float phi = 32.5f, dela = 21.0f, delp = -15.0f;
    for (int s = 1; s <= 2; ++s) {
        eindat.ENSCH(s) = 2; // the first layer keeps its thickness, the last reaches depth 99
        eindat.ESKAW(1, s) = eindat.ESKAW(2, s) = 1;
        auto set = [s](esch::Property p, float v) { eindat.ESCH(p)(1, s) = eindat.ESCH(p)(2, s) = v; };
        set(esch::thickness, 4.5f);
        set(esch::friction_angle, phi);
        set(esch::active_wall_friction, dela);
        set(esch::cohesion, 7.0f);
        set(esch::unit_weight, 19.0f);
        set(esch::buoyant_unit_weight, 11.0f);
        set(esch::permeability, 2500.0f);
        set(esch::passive_wall_friction, delp);
        set(esch::passive_cohesion, 3.0f);
    }
    Ausein(0);
    const double rad = std::numbers::pi / 180;
    for (int s = 1; s <= 2; ++s) {
        SCOPED_TRACE(s);
        EXPECT_FLOAT_EQ(boden.DZ(1, s), 4.5f);
        EXPECT_NEAR(boden.PHI(1, s), phi * rad, 1e-6);
        EXPECT_NEAR(boden.DELA(1, s), dela * rad, 1e-6);
        EXPECT_NEAR(boden.DELP(1, s), delp * rad, 1e-6);
        EXPECT_FLOAT_EQ(boden.CA(1, s), 7.0f);
        EXPECT_FLOAT_EQ(boden.GA(1, s), 19.0f);
        EXPECT_FLOAT_EQ(boden.GAW(1, s), 11.0f);
        EXPECT_FLOAT_EQ(boden.DUR(1, s), 2.5f);
        EXPECT_FLOAT_EQ(boden.CP(1, s), 3.0f);
    }
}

} // namespace
} // namespace tovu::test
