// Tests of the position data files and the position list: names, copies, rows with their texts and
// dates, the merged write-back of the list, and the description.
#include "Library/Msklib/shell/datu.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/mskrun.h"
#include "incl/plann.h"
#include "platform/runtime/file_testing.h"

using namespace msk;
namespace fs = std::filesystem;

namespace {

class PositionTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        commal = {};
        compos = {};
        std::string list;
        for (int r = 1; r <= 10; ++r) {
            std::string row(400, ' ');
            row.replace(0, 20, std::string(20, '0'));
            row.replace(195, 10, "01/02/2020");
            row.replace(220, 10, "03/04/2021");
            row.replace(345, 16, std::string(16, 'x'));
            list += row;
        }
        spit(project() / "plann", list);
    }
};

} // namespace

TEST_F(PositionTest, NamesAndCopies) {
    plat::Text<14> n;
    Posnsr(7, 16, n);
    EXPECT_EQ(n, "dat0007.016");
    EXPECT_EQ(work_copy_name(16), "arb16");
    EXPECT_EQ(work_copy_name(1), "arb1");
    spit(project() / "DAT0007.001", "eingabe\r\n");
    compos.posnr = 7;
    int st = -1;
    Ldatena(st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(slurp(work() / "arb1"), "eingabe\r\n");
    spit(work() / "arb1", "neu\r\n");
    Sdatena(st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(slurp(project() / "DAT0007.001"), "neu\r\n");
    // a read-only data file is not copied in the input program (status 100)
    fs::permissions(project() / "DAT0007.001", fs::perms::owner_read);
    Ldatena(st);
    EXPECT_EQ(st, 100);
    fs::permissions(project() / "DAT0007.001", fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PositionTest, ListInMemoryKeepsRowsOfOthers) {
    plannf();
    EXPECT_EQ(plann.size, 4000);
    ASSERT_EQ(Plnlad(1), 0);
    EXPECT_EQ(rows_in_list(), 10);
    EXPECT_EQ(Plnlad(2), -1);
    plat::Text<20> kinds;
    plat::Arr<std::int16_t, 15> pint;
    plat::Arr<float, 15> preal;
    plat::Text<50> f1, f2;
    plat::Text<34> t34;
    plat::Text<16> name;
    plat::Text<5> id;
    ASSERT_EQ(Plrr(10, 2, kinds, pint, preal, f1, f2, t34, name, id), 0);
    EXPECT_EQ(mskrun.last_row.created, "01/02/2020");
    EXPECT_EQ(Plrr(11, 2, kinds, pint, preal, f1, f2, t34, name, id), -1);
    kinds = "10000000000000000000";
    name = "NEU";
    id = "Q.065";
    pint(13) = 410;
    commal.versio = "4.50";
    Plwr(3, 2, kinds, pint, preal, f1, f2, t34, name, id);
    // meanwhile another program writes row 5 directly into the file
    std::string disk = slurp(project() / "plann");
    disk.replace(4 * 400 + 345, 16, "ANDERE          ");
    spit(project() / "plann", disk);
    EXPECT_EQ(Plnfre(2), 0); // the reader's release writes nothing
    EXPECT_EQ(slurp(project() / "plann"), disk);
    EXPECT_EQ(Plnfre(1), 0);
    const std::string after = slurp(project() / "plann");
    EXPECT_EQ(after.substr(2 * 400 + 345, 16), "NEU             ");
    EXPECT_EQ(after.substr(2 * 400 + 80, 5), "4.50 ");
    EXPECT_EQ(after.substr(2 * 400 + 195, 10), "01/02/2020"); // texts and dates of the stored row kept
    EXPECT_EQ(after.substr(4 * 400 + 345, 16), "ANDERE          ");
    EXPECT_FALSE(plann.loaded);
    EXPECT_EQ(Plnfre(1), -1);
}

TEST_F(PositionTest, DamagedDatesAndDamagedList) {
    std::string disk = slurp(project() / "plann");
    disk.replace(195, 25, std::string(25, '?'));
    spit(project() / "plann", disk);
    plannf();
    plat::Text<20> kinds;
    plat::Arr<std::int16_t, 15> pint;
    plat::Arr<float, 15> preal;
    plat::Text<50> f1, f2;
    plat::Text<34> t34;
    plat::Text<16> name;
    plat::Text<5> id;
    ASSERT_EQ(Plrr(1, 2, kinds, pint, preal, f1, f2, t34, name, id), 0);
    EXPECT_EQ(mskrun.last_row.text_b, "undefined");
    EXPECT_EQ(mskrun.last_row.created, "00/00/0000");
    spit(project() / "plann", disk.substr(0, 1000));
    plannf();
    EXPECT_NE(Plnlad(1), 0);
    EXPECT_FALSE(plann.loaded);
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_NE(boxes_->boxes[0].text.find("plann"), std::string::npos);
}

TEST_F(PositionTest, DescriptionWithEndMarker) {
    spit(project() / "dat0003.000", std::string("Eins\r\nZw\0ei\r\n\x1A"
                                                "Rest\r\n",
                                                20));
    Description d;
    int st = 0;
    Dat0(11, plat::Text<14>("dat0003.000"), d, st, 10);
    EXPECT_EQ(d(1), "Eins");
    EXPECT_EQ(d(2), "Zw ei");
    EXPECT_TRUE(d(3).blank());
    EXPECT_TRUE(d(25).blank());
    Datarw(11, d, st);
    Description back;
    Datarl(11, back, st);
    EXPECT_EQ(back(2), "Zw ei");
    EXPECT_EQ(slurp(work() / "arb0").size(), 25u * 68);
}

TEST_F(PositionTest, ListThatCannotBeWrittenStaysAsItWasAndSaysSo) {
    plannf();
    ASSERT_EQ(Plnlad(1), 0);
    plat::Text<20> kinds("10000000000000000000");
    plat::Arr<std::int16_t, 15> pint;
    plat::Arr<float, 15> preal;
    plat::Text<50> f1, f2;
    plat::Text<34> t34;
    Plwr(2, 2, kinds, pint, preal, f1, f2, t34, plat::Text<16>("NEU"), plat::Text<5>("Q.065"));
    const std::string before = slurp(project() / "plann");
    // the disk is full: the new list cannot be written whole beside the old one
    boxes_->boxes.clear();
    const int child = plat::testing::with_file_limit(1000, [&] {
        return Plnfre(1) == 0 && boxes_->boxes.size() == 1 &&
                       boxes_->boxes[0].text.find("plann kann nicht geschrieben werden") != std::string::npos
                   ? 0
                   : 1;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(slurp(project() / "plann"), before);
}

TEST_F(PositionTest, RowWrittenDirectlyOnlyInsideTheList) {
    plannf(); // not loaded: rows go straight into the file
    plat::Text<20> kinds("10000000000000000000");
    plat::Arr<std::int16_t, 15> pint;
    plat::Arr<float, 15> preal;
    plat::Text<50> f1, f2;
    plat::Text<34> t34;
    commal.versio = "4.50";
    Plwr(10, 2, kinds, pint, preal, f1, f2, t34, plat::Text<16>("LETZTE"), plat::Text<5>("Q.065"));
    std::string disk = slurp(project() / "plann");
    ASSERT_EQ(disk.size(), 4000u);
    EXPECT_EQ(disk.substr(9 * 400 + 345, 16), "LETZTE          ");
    EXPECT_EQ(disk.substr(9 * 400 + 80, 5), "4.50 "); // the version always, when written directly
    // a position number far beyond the 10 rows (a damaged hand-over) does not grow the list
    boxes_->boxes.clear();
    Plwr(30000, 2, kinds, pint, preal, f1, f2, t34, plat::Text<16>("WEIT"), plat::Text<5>("Q.065"));
    EXPECT_EQ(slurp(project() / "plann"), disk);
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_NE(boxes_->boxes[0].text.find("Position 30000"), std::string::npos);
}

// A row written straight into the list that cannot be stored (the file-size limit, as a full disk)
// leaves the list as it was and says so, for a row inside the limit as for one beyond it.
TEST_F(PositionTest, RowThatCannotBeWrittenLeavesTheListAndSaysSo) {
    plannf();
    plat::Text<20> kinds("10000000000000000000");
    plat::Arr<std::int16_t, 15> pint;
    plat::Arr<float, 15> preal;
    plat::Text<50> f1, f2;
    plat::Text<34> t34;
    const std::string before = slurp(project() / "plann");
    for (const int row : {2, 10}) {
        SCOPED_TRACE(row);
        boxes_->boxes.clear();
        const int child = plat::testing::with_file_limit(1000, [&] {
            Plwr(row, 2, kinds, pint, preal, f1, f2, t34, plat::Text<16>("NEU"), plat::Text<5>("Q.065"));
            return boxes_->boxes.size() == 1 &&
                           boxes_->boxes[0].text.find("plann kann nicht geschrieben werden") !=
                               std::string::npos
                       ? 0
                       : 1;
        });
        EXPECT_EQ(child, 0);
        EXPECT_TRUE(slurp(project() / "plann") == before);
        EXPECT_FALSE(plat::channels().is_open(2));
    }
}
