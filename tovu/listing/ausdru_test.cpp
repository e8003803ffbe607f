// The conversion of the listing work file into the print list: headings, table heads with their
// closing, keep-together groups of one, the load-transfer insertion points, the two passes, and a
// work file that cannot be read.
#include "tovu/listing/ausdru.h"
#include "tovu/listing/lines.h"
#include "tovu/listing/listing_testing.h"
#include "tovu/listing/texts.h"

#include "incl/kopf.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

using Lines = std::vector<std::string>;

// Feeds small work files through the conversion and compares the whole print list with the
// expected lines. Each test builds its records by hand or through the listing's own writers,
// converts them in one of the two modes and reads the print list back. The load-transfer print is
// replaced by a recorder that collects the part numbers, so a test can check that the insertion
// points were reached without printing anything.
std::vector<std::int32_t> printed_parts;
void record_part(std::int32_t part) {
    printed_parts.push_back(part);
}

class AusdruTest : public ListingTest {
protected:
    // The base set-up runs first; after it the recorder is emptied and hooked in, so parts of an
    // earlier test cannot show up in this one.
    void SetUp() override {
        ListingTest::SetUp();
        printed_parts.clear();
        ausdrs.load_transfer_print = record_part;
    }
    Lines convert(const Lines &records, std::int32_t mode = 1) {
        start_reading(records);
        Ausdru(mode, mode == 1 ? kProgressMainListing : kProgressStageDetails);
        return print_list();
    }
};

TEST_F(AusdruTest, HeadingFromTheLineMachineryBecomesItsControlLine) {
    texts("1277 BERECHNUNGSANNAHMEN\n");
    start_writing();
    Drkopf(2, 0);
    const Lines records = written();
    EXPECT_EQ(convert(records),
              (Lines{ctl(9, 16), " ", ctl(30, 0, "BERECHNUNGSANNAHMEN"), std::string(19, '='), " "}));
}

TEST_F(AusdruTest, TableHeadRowsAndTheBlankLineThatClosesTheTable) {
    start_writing();
    kopf.TKOPF1 = "Nr.  Tiefe";
    kopf.TKOPF2 = "      [m]";
    Tbkopf();
    for (const char *row : {"  1   2.50", "  2   4.00", "  3   6.00"}) {
        Clstr(kopf.ZEILE);
        kopf.ZEILE = row;
        Laserd();
    }
    Drlzei();
    EXPECT_EQ(convert(written()),
              (Lines{ctl(9, 5), ctl(13, 0), "Nr.  Tiefe", "      [m]", "---------", ctl(14, 0), "  1   2.50",
                     "  2   4.00", "  3   6.00", ctl(15, 0), " "}));
}

TEST_F(AusdruTest, KeepTogetherRecordsInsideAndOutsideGroups) {
    struct GroupCase {
        const char *name;
        Lines records, expected;
        std::vector<std::int32_t> parts;
    };
    // clang-format off
    const std::vector<GroupCase> cases = {
        {.name = "a mark of one record keeps the next without closing the table",
         .records = {rec("$TBON"), rec("$-1"), rec("row"), rec("$ 1"), rec("")},
         .expected = {ctl(13, 0), "row", ctl(15, 0), " "}, .parts = {}},
        {.name = "a mark inside a group is ignored",
         .records = {rec("$ 3"), rec("a"), rec("$-1"), rec("b"), rec("c"), rec("d")},
         .expected = {ctl(9, 3), "a", "b", "c", "d"}, .parts = {}},
        {.name = "a heading inside a group is also a text line and does not count",
         .records = {rec("$ 2"), rec("$UEBER"), rec("TITEL"), rec("x"), rec("y"), rec("z")},
         .expected = {ctl(9, 2), ctl(30, 0, "TITEL"), "TITEL", "x", "y", "z"}, .parts = {}},
        {.name = "load-transfer insertion points inside and outside a group",
         .records = {rec("$LAUE 1"), rec("$ 2"), rec("$LAUE 2"), rec("x"), rec("y")},
         .expected = {ctl(9, 2), "x", "y"}, .parts = {1, 2}},
        {.name = "a control record inside a group is dropped but counts",
         .records = {rec("$ 2"), rec("$16"), rec("x"), rec("y")},
         .expected = {ctl(9, 2), "x", "y"}, .parts = {}},
        {.name = "records of unknown control words are dropped",
         .records = {rec("$XYZ"), rec("text")},
         .expected = {"text"}, .parts = {}},
    };
    // clang-format on
    for (const GroupCase &c : cases) {
        SCOPED_TRACE(c.name);
        printed_parts.clear();
        ausdrs.table = false;
        EXPECT_EQ(convert(c.records), c.expected);
        EXPECT_EQ(printed_parts, c.parts);
    }
}

TEST_F(AusdruTest, TwoPassesSplitTheMainListingFromTheStageDetails) {
    const Lines records = {rec("Echo"),  rec("$AUSO"), rec("Detail 1"), rec("$AUSI"),
                           rec("Summe"), rec("$AUSO"), rec("Detail 2")};
    // The second "$AUSO" has no closing "$AUSI", so the main pass ends there; in the detail pass
    // that section runs to the end of the file.
    EXPECT_EQ(convert(records, 1), (Lines{"Echo", "Summe"}));
    EXPECT_EQ(convert(records, 2), (Lines{ctl(23, 2), "Detail 1", "Detail 2"}));
    EXPECT_EQ(convert({rec("Echo"), rec("Summe")}, 2), Lines{});
}

TEST_F(AusdruTest, ADrawingBecomesAPictureAndTheListingGoesOnAfterIt) {
    const Lines list =
        convert({rec("$25"), rec("$GRAPH"), rec("$PLOTA    20    41"), rec("$PLOTE"), rec("danach")});
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list.front(), "  ");
    EXPECT_EQ(list[5], ctl(25, 0, "dat0007.101")); // the picture of the position shown here
    EXPECT_EQ(list.back(), "danach");
    EXPECT_TRUE(std::filesystem::exists(project() / "dat0007.101"));
}

TEST_F(AusdruTest, EveryRecordOfALongListingArrivesPastTheProgressCounts) {
    Lines records;
    // With 250 records the progress count passes 100 and 200, and no record may get lost at these
    // points.
    for (int i = 1; i <= 250; ++i)
        records.push_back(rec("Zeile " + std::to_string(i)));
    const Lines list = convert(records);
    ASSERT_EQ(list.size(), 250u);
    EXPECT_EQ(list.back(), "Zeile 250");
}

TEST_F(AusdruTest, AWorkFileThatCannotBeReadLeavesAMarkInThePrintList) {
    start_reading({});
    plat::channels().close(kListingUnit); // the work file is not there to read
    Ausdru(1, kProgressMainListing);
    const Lines list = print_list();
    ASSERT_EQ(list.size(), 1u);
    // The search text stops before the umlaut, which is converted to code page 850 on its way into
    // the print list.
    EXPECT_NE(list[0].find("unvollst"), std::string::npos) << list[0];
}

} // namespace
} // namespace tovu::test
