// The envelope driver: the pressure envelopes of one stage (its design points above the excavation
// level merged with the zero line from the wall top), the design switches of the envelope design
// by wall type, no design when the input asks for none, and an envelope that cannot be formed:
// the message, the error flag and a line in the listing in place of its tables.
#include "tovu/stage2/envelope.h"
#include "tovu/stage2/testing/stage2_testing.h"

#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/quekr.h"
#include "incl/qwmeta.h"
#include "tovu/design/blocks.h"
#include "tovu/listing/listing_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tovu::test {
namespace {

class RkextrTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        texts("635 Umhuellende nicht gebildet\n1144 *** Umhuellende unvollstaendig ***\n1287 "
              "SCHNITTGROESSEN\n");
        reset_program_blocks();
        reset_stage2_blocks();
        reset_design_blocks();
        rech = {}, aushub = {}, grube = {};
        tovucm.KANAL(4) = 24;
        tvdatei.IORDN = 4;
        kor::gracom.plot_unit = kListingUnit;
        kor::gracom.plot_switch = kor::kRecording;
        start_writing();
        msk::qwmeta.wert(3) = 2; // a batch run: a box is logged and never waits for a key
    }
    void TearDown() override {
        reset_program_blocks();
        reset_stage2_blocks();
        reset_design_blocks();
        ListingTest::TearDown();
    }
    std::string boxes() const {
        std::string all;
        for (const plat::BoxRequest &b : boxes_->boxes)
            all += b.text + "\n";
        return all;
    }
};

TEST_F(RkextrTest, PressureEnvelopesOfOneStage) {
    // Points every 0.5 m down to 5 m, every other one a node; excavation level 3 m, wall top 0.5 m
    // above depth 0. Both lines are straight, so dropping the points that are not design points
    // changes no value between the kept ones.
    grube.ZOWA = 0.5f;
    write_stages({{.z = grid(0.5f, 5),
                   .m = [](float) { return 0.0f; },
                   .q = [](float) { return 0.0f; },
                   .n = [](float) { return 0.0f; },
                   .hu = [](float z) { return 2 * z; },
                   .hn = [](float z) { return z + 1; },
                   .active = {},
                   .pan = {},
                   .level = 3,
                   .flags = [](int k) -> std::int16_t { return k % 2 == 1 ? 1 : 0; }}});
    eindat.EHUELL = 1;
    eindat.EHBEM = 2;
    std::int16_t S = 0;
    Rkextr(S);
    ASSERT_EQ(S, 0);
    EXPECT_EQ(tovucm.KFEHL, 0);
    const Exdruck &e = exdruck;
    int inside = 0;
    for (int i = 1; i <= e.NEHD; ++i) {
        const float z = e.ZEHD(i);
        SCOPED_TRACE("z = " + std::to_string(z));
        EXPECT_GE(z, -grube.ZOWA - 1e-6f);
        EXPECT_LE(z, 3 + 1e-6f);
        if (z < -1e-4f) {
            EXPECT_FLOAT_EQ(e.EHDU(i), 0);
            EXPECT_FLOAT_EQ(e.EHDN(i), 0);
        } else if (z > 1e-4f && z < 3 - 1e-4f) {
            ++inside;
            EXPECT_NEAR(e.EHDU(i), 2 * z, 1e-4f);
            EXPECT_NEAR(e.EHDN(i), z + 1, 1e-4f);
        }
    }
    // the design points 1, 2 (nodes) inside the cut line; 0.5, 1.5, 2.5 are dropped
    EXPECT_EQ(inside, 2);
    EXPECT_FLOAT_EQ(e.ZEHD(1), -grube.ZOWA);
}

TEST_F(RkextrTest, EnvelopeDesignSwitchesByWallType) {
    // One design range down to the toe when the input asks for it; its section row by wall type.
    struct Case {
        std::int32_t wall;
        std::int16_t row;
    };
    const Case cases[] = {{.wall = 1, .row = 1}, {.wall = 2, .row = 0}, {.wall = 3, .row = 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE("wall type " + std::to_string(c.wall));
        reset_stage2_blocks();
        reset_design_blocks();
        start_writing();
        write_stages({{.z = grid(1, 4),
                       .m = [](float z) { return z * (4 - z); },
                       .q = [](float z) { return 2 - z; },
                       .n = [](float) { return -5.0f; },
                       .active = {},
                       .pan = {},
                       .level = 3}});
        aushub.ZF = 4;
        grube.KW = static_cast<std::int16_t>(c.wall - 1);
        bempar.IQTYP = 1; // bored piles without their design: only the force sets are formed
        quekr.BLB = 1.5f; // pile spacing: the forces per pile
        eindat.EKW = c.wall;
        eindat.EBEM = 1;
        eindat.EHBEM = 1;
        eindat.EHBER = 2;
        eindat.EHRIS = 2;
        std::int16_t S = 0;
        Rkextr(S);
        EXPECT_EQ(S, 0) << boxes();
        EXPECT_EQ(bemort.IBER, 1);
        EXPECT_FLOAT_EQ(bemort.BZ1(1), 4);
        if (c.wall != 3) {
            EXPECT_EQ(bemort.IBQ(1), c.row);
        }
        EXPECT_EQ(bempar.ISCHU, 0);
        EXPECT_EQ(bempar.IRIS, 0);
        // the largest moment 4 at 2 m is the set of the largest moment
        EXPECT_FLOAT_EQ(bemerg.MPS(3), 4.0f * 1.5f);
        EXPECT_FLOAT_EQ(bemerg.ZPS(3), 2.0f);
    }
}

TEST_F(RkextrTest, NoDesignWhenTheInputAsksForNone) {
    write_stages({{.z = grid(1, 4),
                   .m = [](float z) { return z * (4 - z); },
                   .q = [](float) { return 0.0f; },
                   .n = [](float) { return 0.0f; },
                   .active = {},
                   .pan = {},
                   .level = 3}});
    eindat.EKW = 1;
    eindat.EBEM = 1;
    eindat.EHBEM = 2;
    bemerg.MPS(3) = -7;
    std::int16_t S = 0;
    Rkextr(S);
    EXPECT_EQ(S, 0);
    EXPECT_FLOAT_EQ(bemerg.MPS(3), -7);
    EXPECT_GT(extre.NEX, 0);
}

TEST_F(RkextrTest, AnEnvelopeThatCannotBeFormedIsAnErrorWithANote) {
    // a stage of 200 points leaves no room to close its lines
    write_stages({{.z = grid(0.025f, 4.975f),
                   .m = [](float) { return 1.0f; },
                   .q = [](float) { return 0.0f; },
                   .n = [](float) { return 0.0f; },
                   .active = {},
                   .pan = {},
                   .level = 4}});
    eindat.EDRU(29) = 1;
    eindat.EHBEM = 1;
    eindat.EKW = 1;
    bemerg.MPS(3) = -7;
    std::int16_t S = 0;
    Rkextr(S);
    EXPECT_EQ(S, 1);
    EXPECT_EQ(tovucm.KFEHL, 1);
    EXPECT_NE(boxes().find("Umhuellende nicht gebildet"), std::string::npos) << boxes();
    const std::vector<std::string> records = written();
    EXPECT_NE(std::find(records.begin(), records.end(), rec("*** Umhuellende unvollstaendig ***")),
              records.end());
    EXPECT_EQ(std::find(records.begin(), records.end(), rec("SCHNITTGROESSEN")), records.end());
    EXPECT_FLOAT_EQ(bemerg.MPS(3), -7); // nothing designed
}

} // namespace
} // namespace tovu::test
