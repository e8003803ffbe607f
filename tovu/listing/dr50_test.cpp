// The load table: an empty range writes nothing, and each load's kind, width and type codes and
// its group stand in their columns.
#include "tovu/listing/echo.h"
#include "tovu/listing/listing_testing.h"

#include "Library/Msklib/shell/loadbind.h"
#include "incl/lasten.h"
#include "incl/loadbind.h"
#include "platform/runtime/format.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovu::test {
namespace {

class LoadTableTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        reset_engine_blocks();
        lasten = {};
        start_writing();
    }
    void TearDown() override {
        lasten = {};
        ListingTest::TearDown();
    }
};

TEST_F(LoadTableTest, EmptyRangeWritesNothing) {
    lasten.IANZL = lasten.IANZLE = 2; // input loads only: no loads of the second kind
    Drlast(1, 2);
    Drlast(2, 1);
    EXPECT_TRUE(written().empty());
}

// The heading of the loads the calculation adds names them after the first text, never over it.
TEST_F(LoadTableTest, HeadingOfTheAddedLoadsStandsBehindItsFirstText) {
    texts("815 Lasten\n816 Weitere Lasten\n817 auf Gelaende\n798 hinter Wand\n");
    lasten.IANZL = 2;
    lasten.IANZLE = 1; // one load of the input, one added on side 1
    lasten.IANZLS(1) = 1;
    lasten.LART(2) = 1;
    Drlast(1, 2);
    const std::vector<std::string> lines = written();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string &l) {
                               return l.rfind("Weitere Lasten auf Gelaende   hinter Wand", 0) == 0;
                           }),
              lines.end());
}

TEST_F(LoadTableTest, CodesOfKindWidthAndTypeInTheirColumns) {
    struct Load {
        std::int16_t kind, width;
        float zp;
        std::int16_t type, group;
        const char *kind_code, *width_code, *type_code;
    };
    // width code c = distribution + 1, raised past 2, "DM" for a strip with its load at the centre
    // clang-format off
    const Load loads[] = {
        {.kind = 1, .width = 0, .zp = 0,    .type = 1, .group = 0, .kind_code = "FL", .width_code = "  ", .type_code = "E"},
        {.kind = 2, .width = 1, .zp = 0.5f, .type = 2, .group = 3, .kind_code = "ST", .width_code = "DM", .type_code = "V"},
        {.kind = 2, .width = 1, .zp = 0,    .type = 3, .group = 0, .kind_code = "ST", .width_code = "DO", .type_code = "S"},
        {.kind = 5, .width = 2, .zp = 0,    .type = 1, .group = 1, .kind_code = "LS", .width_code = "TR", .type_code = "E"},
    };
    // clang-format on
    int i = 0;
    for (const Load &l : loads) {
        ++i;
        lasten.LART(i) = l.kind;
        lasten.KBLA(i) = l.width;
        lasten.ZP(i) = l.zp;
        lasten.LTYP(i) = l.type;
        lasten.LAGR(i) = l.group;
        lasten.ZKLA(i) = 0.5f * static_cast<float>(i);
        lasten.QLA(i) = 10;
    }
    lasten.IANZL = lasten.IANZLE = static_cast<std::int16_t>(i);
    Drlast(1, 1);
    std::vector<std::string> rows;
    const std::vector<std::string> lines = written();
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k] == rec("$-1"))
            rows.push_back(lines[k + 1]);
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[k].substr(9, 2), loads[k].kind_code);
        EXPECT_EQ(rows[k].substr(12, 8), plat::fmt_line("(F8.2)", {0.5f * static_cast<float>(k + 1)}));
        EXPECT_EQ(rows[k].substr(49, 2), loads[k].width_code);
        EXPECT_EQ(rows[k].substr(56, 1), loads[k].type_code);
        EXPECT_EQ(rows[k].substr(62, 2), loads[k].group > 0 ? " " + std::to_string(loads[k].group) : "  ");
    }
}

TEST_F(LoadTableTest, ABoundLoadShowsItsTagAndCallsForTheLoadTransferPrint) {
    // the second surcharge, taken over from another position, is bound under number -1 (a stored value)
    msk::Lwinit(1, 2, 8, 1);
    auto &cell = msk::loadbind.cells[static_cast<std::size_t>(msk::loadbind.slot(1, 2, 1))];
    msk::set_rec_int(cell, msk::BindField::number, -1);
    msk::set_rec_real(cell, msk::BindField::factor, 1.0);
    msk::set_rec_real(cell, msk::BindField::value, 25.0);
    msk::Lwende(1);
    for (int i : {1, 2}) {
        lasten.LART(i) = static_cast<std::int16_t>(i == 2 ? 7 : 1);
        lasten.QLA(i) = 25;
    }
    lasten.IANZL = lasten.IANZLE = 2;
    Drlast(1, 1);
    const std::vector<std::string> lines = written();
    std::vector<std::string> rows;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k] == rec("$-1"))
            rows.push_back(lines[k + 1]);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(36, 8), "   25.00") << "an unbound load keeps its value";
    EXPECT_NE(rows[1].substr(36, 8), "   25.00") << "the tag stands in the columns of the value";
    EXPECT_EQ(rows[1].substr(43, 1), "1");
    EXPECT_NE(std::find(lines.begin(), lines.end(), rec("$LAUE 1")), lines.end());
}

} // namespace
} // namespace tovu::test
