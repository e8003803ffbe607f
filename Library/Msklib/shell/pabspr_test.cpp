// The save of a position: the interim save's mask group and mark, the deletion of the data files
// the position no longer has, a position claimed by another user, and a failed copy that stops
// the save before anything is deleted.
#include "Library/Msklib/shell/mask.h"

#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/plsir.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/plann.h"
#include "platform/runtime/file_testing.h"
#include "tests/support/support_testing.h"

#include <algorithm>
#include <cstdlib>

using namespace msk;

namespace {

// Writes a text into its field of a row, blank-padded to the field's width.
void put(std::string &row, std::size_t at, std::size_t width, const std::string &text) {
    row.replace(at, width, (text + std::string(width, ' ')).substr(0, width));
}

class Save : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        setenv("VEMTRAX_USER", "anna", 1);
        // Three rows; position 2 is the one saved.
        std::string list;
        for (int r = 1; r <= 3; ++r) {
            std::string row(400, ' ');
            row.replace(0, 20, std::string(20, '0'));
            for (int i = 0; i < 15; ++i)
                row.replace(20 + static_cast<std::size_t>(i) * 5, 5, "    0");
            row.replace(345, 16, r == 2 ? "P2              " : "xxxxxxxxxxxxxxxx");
            row.replace(361, 5, r == 2 ? "Q.065" : "     ");
            put(row, 145, 50, "bert");
            put(row, 195, 25, "01/02/2003 04:05:06");
            put(row, 220, 25, "01/02/2003 04:05:06");
            list += row;
        }
        spit(project() / "PLANN", list);
        plannf();
        commal.prgids.fill(plat::Text<5>("Q.065"));
        commal.versio = "4.50 ";
        comzus.nkinds = 2;
        comzus.kinds(1) = 16;
        comzus.kinds(2) = 17;
        compos.posnr = 2;
        compos.pname = "P2";
        ArbiRecord a;
        a.kinds = "10100000000000100000"; // input, print file and kind 15
        a.posnr = 2;
        a.pname = "P2";
        a.prgid = "Q.065";
        a.search = 1;
        Posnsr(2, 1, a.datnam);
        Plsir(7, a, 2);
        spit(work() / "arb1", "neue Eingabe\r\n");
        spit(work() / "arb0", "Zeile\r\n");
        spit(work() / "arb16", "Bindungen\r\n");
        for (const char *f : {"dat0002.001", "dat0002.003", "dat0002.006", "dat0002.015", "dat0002.101",
                              "dat0002.999", "dat0001.101"})
            spit(project() / f, "alt");
    }
    void TearDown() override {
        unsetenv("VEMTRAX_USER");
        ShellTree::TearDown();
    }
    std::string row() { return slurp(project() / "PLANN").substr(400, 400); }
    bool has(const char *f) { return std::filesystem::exists(project() / f); }
};

TEST_F(Save, InterimSaveMarksTheRowAndANormalSaveClearsIt) {
    comzus.maskgroup = 4;
    comzus.interim = 1;
    int status = -1;
    Pabspr(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(row().substr(85, 10), "    4    1") << "integers 14 and 15";
    EXPECT_EQ(row().substr(80, 5), "4.50 ") << "the layout word 410 keeps the version";
    EXPECT_EQ(row()[95], '\0') << "the claim is free";
    EXPECT_EQ(row().substr(145, 4), "bert") << "the creator of an old position stays";
    EXPECT_EQ(row().substr(195, 19), "01/02/2003 04:05:06") << "so does its creation date";
    EXPECT_EQ(slurp(project() / "dat0002.001"), "neue Eingabe\r\n");
    EXPECT_EQ(slurp(project() / "dat0002.016"), "Bindungen\r\n");
    EXPECT_FALSE(plann.loaded);

    comzus.interim = 0;
    Pabspr(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(row().substr(85, 10), "    0    0");
}

TEST_F(Save, DeletesTheKindsThePositionNoLongerHas) {
    int status = -1;
    Pabspr(status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(has("dat0002.001"));
    EXPECT_TRUE(has("dat0002.003")) << "its flag is 1";
    EXPECT_FALSE(has("dat0002.006")) << "flag 0";
    EXPECT_TRUE(has("dat0002.015")) << "kind 15 is never deleted";
    EXPECT_FALSE(has("dat0002.101"));
    EXPECT_FALSE(has("dat0002.999"));
    EXPECT_TRUE(has("dat0001.101")) << "another position's file";
    EXPECT_EQ(row().substr(0, 20), "10100000000000111000") << "the further kinds are flagged";
}

TEST_F(Save, AnotherUsersClaimRefusesTheSave) {
    std::string list = slurp(project() / "PLANN");
    list.replace(400 + 95, 50, std::string("bert") + std::string(46, ' '));
    spit(project() / "PLANN", list);
    int status = 0;
    Pabspr(status);
    EXPECT_EQ(status, kSaveRefused);
    EXPECT_EQ(slurp(project() / "dat0002.001"), "alt");
    EXPECT_TRUE(has("dat0002.006"));
    EXPECT_FALSE(plann.loaded) << "the list is released";
    EXPECT_EQ(row().substr(95, 4), "bert");
}

TEST_F(Save, AFailedCopyStopsBeforeAnythingIsDeleted) {
    std::filesystem::remove(work() / "arb1");
    int status = 0;
    Pabspr(status);
    EXPECT_NE(status, 0);
    EXPECT_TRUE(has("dat0002.006"));
    EXPECT_TRUE(has("dat0002.101"));
    EXPECT_EQ(row().substr(85, 10), "    0    0");
    EXPECT_EQ(row().substr(220, 19), "01/02/2003 04:05:06") << "the row is not written";
}

// A full disk while the input goes back to the project (no file may grow beyond a few bytes, so
// the copy fails only when its last bytes are flushed): the position keeps its input file and the
// save says it was not made.
TEST_F(Save, AFullDiskKeepsThePositionsInput) {
    const int child = plat::testing::with_file_limit(5, [&] {
        suite::testing::BoxRecorder boxes;
        int status = 0;
        Pabspr(status);
        const bool told = std::any_of(boxes.boxes.begin(), boxes.boxes.end(), [](const plat::BoxRequest &b) {
            return b.text.find("nicht vollst\x84ndig gesichert") != std::string::npos;
        });
        return status != 0 && told ? 0 : 1;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(slurp(project() / "dat0002.001"), "alt");
}

} // namespace
