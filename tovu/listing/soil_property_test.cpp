// The soil properties of the input by their names: each one reaches the engine's soil block as the
// value the name says (angles in radians, the permeability in thousandths).
#include "tovu/listing/echo.h"
#include "tovu/listing/listing_testing.h"

#include "incl/boden.h"
#include "incl/eindat.h"

#include <gtest/gtest.h>

#include <numbers>

namespace tovu::test {
namespace {

class SoilPropertyTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        reset_engine_blocks();
        texts("338 Anker\n339 Steife\n1282 STUETZUNGEN\n");
        eindat.EHOK = 0;
        eindat.EHNN = 0;
        eindat.EKK = eindat.EKVOR = 1;
        eindat.EKEP = {};
        eindat.EKEP(1) = eindat.EKEP(2) = eindat.EKEP(4) = 1;
    }
};

TEST_F(SoilPropertyTest, EachNamedPropertyReachesTheEngineAsItsName) {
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
