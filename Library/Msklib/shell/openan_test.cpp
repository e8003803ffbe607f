// Tests of the file opening of the shell: folders of the folder table, the status conventions, the
// delete and existence modes, and the refused paths, on mixed-case names with two mapped drives.
#include "Library/Msklib/shell/openan.h"

#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "platform/runtime/file_testing.h"
#include "platform/runtime/program_end.h"

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace msk;

namespace {

// The fixture supplies the mapped work and project folders, the folder table behind the folder
// numbers, and boxes_, the message boxes shown so far. An empty boxes_ is how the tests prove that
// a call stayed silent.
class OpenanTest : public msk::test::ShellTree {};

// Runs Openan and returns the next program when it ended the program, "" when it returned.
std::string run_openan(int channel, int &status, std::string_view name, int mode, int form, int access,
                       int recl, int folder) {
    try {
        // The full length of the name is passed, so openan_path adds no trailing blanks. The
        // closing 10 is the spare argument, which Openan does not read.
        Openan(channel, status, static_cast<int>(name.size()), name, mode, form, access, recl, folder, 10);
    } catch (const plat::ProgramEnd &end) {
        // Every refusal must end the program with the fatal exit code and without a next program;
        // checking it here spares each test from doing so.
        EXPECT_EQ(end.exit_code, kExitFatal);
        EXPECT_EQ(end.next_program, "");
        return "ENDE";
    }
    return {};
}

} // namespace

TEST_F(OpenanTest, FolderZeroAndProjectFolder) {
    // Room for 14 records of 52 bytes, the record length that the direct access open below asks
    // for.
    spit(work() / "Rechnen", std::string(52 * 14, ' '));
    spit(project() / "DAT0001.001", "10000\r\n");
    int st = 0;
    EXPECT_EQ(run_openan(1, st, "RECHNEN", 2, 2, 1, 52, 0), "");
    EXPECT_EQ(st, 0);
    // With folder 0 the name is taken alone, so the host path stays relative; its spelling is that
    // of the file on disk, not that of the call.
    EXPECT_EQ(*plat::channels().host_path(1), fs::path("Rechnen"));
    Closan(1, st);
    EXPECT_FALSE(plat::channels().is_open(1));

    EXPECT_EQ(run_openan(11, st, "dat0001.001", 2, 1, 2, 0, 2), "");
    EXPECT_EQ(st, 0);
    EXPECT_EQ(*plat::channels().host_path(11), project() / "DAT0001.001");
    std::string line;
    EXPECT_EQ(plat::channels().read_record(11, line), 0);
    // The record comes back without its CR LF.
    EXPECT_EQ(line, "10000");
    Closat(11, st, 1);
    EXPECT_TRUE(boxes_->boxes.empty());
}

TEST_F(OpenanTest, MissingFileStatusConventions) {
    // The incoming status is part of the request: -1 makes the missing file a plain result 1,
    // while the 0 used further down leads to the box.
    int st = -1;
    EXPECT_EQ(run_openan(3, st, "ARBI", 2, 1, 2, 0, 4), "");
    EXPECT_EQ(st, 1);
    EXPECT_FALSE(plat::channels().is_open(3));
    EXPECT_TRUE(boxes_->boxes.empty());

    st = 0;
    EXPECT_EQ(run_openan(3, st, "ARBI", 2, 1, 2, 0, 4), "ENDE");
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_NE(boxes_->boxes[0].text.find("C:\\VEMTRAX\\P1W\\ARBI"), std::string::npos);
    // The path could be mapped and the file is merely absent, so Openan hands error number 0 to
    // the box.
    EXPECT_NE(boxes_->boxes[0].text.find("Fehler 0"), std::string::npos);
    EXPECT_NE(boxes_->boxes[0].text.find(work().string()), std::string::npos);
    EXPECT_FALSE(fs::exists(work() / "ARBI"));

    // mode 3 creates the missing file, mode 1 a new one; mode 1 on an existing file is refused
    st = 0;
    EXPECT_EQ(run_openan(3, st, "arb0", 3, 2, 2, 0, 4), "");
    EXPECT_EQ(st, 0);
    Closan(3, st);
    EXPECT_TRUE(fs::exists(work() / "arb0"));
    // ARB0 finds the arb0 just created, because names match without regard to case; the file
    // therefore counts as existing for mode 1.
    EXPECT_EQ(run_openan(3, st, "ARB0", 1, 2, 2, 0, 4), "ENDE");
    EXPECT_EQ(boxes_->boxes.size(), 2u);
}

TEST_F(OpenanTest, ExistenceTestLeavesNothingOpen) {
    spit(project() / "PLANN", std::string(400, ' '));
    int st = 0;
    EXPECT_EQ(run_openan(1, st, "plann", 5, 2, 1, 400, 2), "");
    EXPECT_EQ(st, 1);
    EXPECT_FALSE(plat::channels().is_open(1));
    // Starting from -1 shows that the existence test writes the 0 itself and does not leave the
    // old value standing.
    st = -1;
    EXPECT_EQ(run_openan(1, st, "D:\\VEMTRAX\\W13\\D1\\PLANN", 5, 2, 1, 400, 0), "");
    EXPECT_EQ(st, 0);
    st = 0;
    // The mapping fails here, but mode 5 returns before Openan turns a mapping error into a box.
    EXPECT_EQ(run_openan(1, st, "E:\\VEMTRAX\\W1\\D1\\PLANN", 5, 2, 1, 400, 0), "");
    EXPECT_EQ(st, 0); // a drive that is not configured holds nothing
    EXPECT_TRUE(boxes_->boxes.empty());
}

TEST_F(OpenanTest, DeleteWithPatternLeavesReadOnlyFiles) {
    for (const char *n : {"dat0001.101", "DAT0001.102", "dat0001.2", "dat0002.101", "Dat0001.150"})
        spit(project() / n, "x");
    ::chmod((project() / "Dat0001.150").c_str(), 0444);
    // A folder whose name fits the pattern: the delete takes regular files only, so it has to
    // survive.
    fs::create_directory(project() / "dat0001.199");
    int st = 42;
    // The pattern fits the extensions 101, 102, 150 and 199 of dat0001. The file with extension 2
    // is too short for it, and dat0002.101 has another number.
    EXPECT_EQ(run_openan(1, st, "dat0001.1??", 4, 2, 2, 0, 2), "");
    EXPECT_EQ(st, 42); // the status is not changed
    EXPECT_FALSE(fs::exists(project() / "dat0001.101"));
    EXPECT_FALSE(fs::exists(project() / "DAT0001.102"));
    EXPECT_TRUE(fs::exists(project() / "dat0001.2"));
    EXPECT_TRUE(fs::exists(project() / "dat0002.101"));
    // On the host, removing a file depends on the rights of its folder, so this file survives only
    // because Openan looks at the write bits itself.
    EXPECT_TRUE(fs::exists(project() / "Dat0001.150"));
    EXPECT_TRUE(fs::is_directory(project() / "dat0001.199"));
    // a single name and a pattern that matches nothing report nothing
    EXPECT_EQ(run_openan(1, st, "DAT0001.2", 4, 2, 2, 0, 2), "");
    EXPECT_FALSE(fs::exists(project() / "dat0001.2"));
    EXPECT_EQ(run_openan(1, st, "*.xyz", 4, 2, 2, 0, 2), "");
    EXPECT_TRUE(boxes_->boxes.empty());
    ::chmod((project() / "Dat0001.150").c_str(), 0644);
}

TEST_F(OpenanTest, RefusedPathsShowTheBoxAndOpenNothing) {
    // The fixed part has 18 characters, the X run 41 and the last backslash 1, which makes 60. A
    // name of 14 characters gives 74 and one of 11 gives 71, both above the limit of 70.
    const std::string folder60 = "D:\\VEMTRAX\\W12\\D1\\" + std::string(41, 'X') + "\\"; // 60 characters
    ASSERT_EQ(folder60.size(), 60u);
    set_folder(3, folder60);
    // The long folder must exist, so that a refusal comes from the path check and not from a
    // missing folder.
    fs::create_directories(project() / std::string(41, 'X'));
    struct Row {
        const char *what;
        int folder;
        std::string name;
        int mode;
    };
    // The rows cover each condition of the check: length, a name leaving its folder, and the
    // folder number. It runs before the delete branch, so mode 4 is refused too.
    const Row rows[] = {
        {"70 + 4 characters", 3, "dat0001.001xyz", 3},
        {"cut path in delete mode", 3, "dat0001.00*", 4},
        {"name leaving its folder", 2, "..\\..\\W13\\D1\\PLANN", 3},
        {"name with a drive", 2, "C:x", 3},
        {"name from the root", 4, "\\etc\\passwd", 2},
        {"folder number 11", 11, "x", 3},
    };
    for (const Row &r : rows) {
        boxes_->boxes.clear();
        // Even -1 does not soften a refusal; it only covers a missing file.
        int st = -1;
        EXPECT_EQ(run_openan(5, st, r.name, r.mode, 1, 2, 0, r.folder), "ENDE") << r.what;
        EXPECT_EQ(boxes_->boxes.size(), 1u) << r.what;
        EXPECT_FALSE(plat::channels().is_open(5)) << r.what;
    }
    // nothing was created anywhere in the project tree
    EXPECT_TRUE(fs::is_empty(project() / std::string(41, 'X')));
    // The one entry is the long folder made above.
    EXPECT_EQ(std::distance(fs::directory_iterator(project()), fs::directory_iterator()), 1);
    // exactly 70 characters is fine
    int st = 0;
    EXPECT_EQ(run_openan(5, st, "dat0001.0", 3, 1, 2, 0, 3), "");
    EXPECT_EQ(st, 0);
}

TEST_F(OpenanTest, LastPositionFileRefusedIsAResult) {
    // The super-user could open the file in spite of its mode, and no refusal would occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the super-user";
    spit(work() / "LPOSN", "x\r\n");
    ::chmod(work().c_str(), 0555);
    ::chmod((work() / "LPOSN").c_str(), 0);
    int st = 0;
    // Openan returns here because fail compares the first five characters of the name with LPOSN
    // and passes the denial on as the status.
    EXPECT_EQ(run_openan(1, st, "LPOSN", 3, 1, 2, 0, 4), "");
    EXPECT_EQ(st, plat::kIoDenied);
    EXPECT_TRUE(boxes_->boxes.empty());
    // another name refused the same way ends the program
    spit(root_ / "c" / "other", "x");
    ::chmod((root_ / "c" / "other").c_str(), 0);
    EXPECT_EQ(run_openan(1, st, "\\other", 3, 1, 2, 0, 0), "ENDE");
    ::chmod((root_ / "c" / "other").c_str(), 0644);
    ::chmod((work() / "LPOSN").c_str(), 0644);
    ::chmod(work().c_str(), 0755);
}

TEST_F(OpenanTest, ReopeningAnOpenChannelClosesItFirst) {
    int st = 0;
    run_openan(7, st, "ARB1", 3, 2, 2, 0, 4);
    // The record is written but the channel is not closed; the second open on channel 7 has to
    // finish ARB1.
    ASSERT_EQ(plat::channels().write_record(7, "abc"), 0);
    run_openan(7, st, "ARB2", 3, 1, 2, 0, 4);
    EXPECT_EQ(st, 0);
    // The literal is split because a, b and c are hex digits and would otherwise be read as part
    // of the escape before them.
    EXPECT_EQ(slurp(work() / "ARB1"), "\x4B\x03"
                                      "abc\x03\x82");
    EXPECT_EQ(*plat::channels().host_path(7), work() / "ARB2");
}

// A write that fails (the file-size limit, as a full disk) is said in the box: "nicht geschrieben",
// and only where an earlier file stood that it is kept; none is made where there was none.
TEST_F(OpenanTest, FailedWriteSaysWhetherAnEarlierFileStands) {
    struct Row {
        const char *name;
        const char *earlier; // nullptr: no file before
        const char *says;
    } rows[] = {
        {.name = "new print list",
         .earlier = nullptr,
         .says = "Die Datei dat0003.003 konnte nicht geschrieben werden (Dateigr\x94\xe1"
                 "engrenze des "
                 "Prozesses erreicht)."},
        {.name = "earlier print list",
         .earlier = "Liste des letzten Laufs\r\n",
         .says = "Die Datei dat0003.003 konnte nicht geschrieben werden (Dateigr\x94\xe1"
                 "engrenze des "
                 "Prozesses erreicht); die bisherige Datei bleibt erhalten."},
    };
    const fs::path list = project() / "dat0003.003";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows use the same file name, so each starts without a leftover from the one before.
        fs::remove(list);
        if (row.earlier)
            spit(list, row.earlier);
        const int child = plat::testing::with_file_limit(4096, [&] {
            int st = 0;
            run_openan(5, st, "dat0003.003", 3, 1, 2, 0, 2);
            // The lines have 22 to 24 characters, about 9500 in all, well past the limit of 4096.
            // The results of the writes are ignored on purpose: Closan must still report the
            // failure.
            for (int k = 0; k < 400; ++k)
                plat::channels().write_record(5, "Zeile " + std::to_string(k) + " der Druckliste");
            Closan(5, st);
            // The outcome is returned as a number, 0 for success, and checked outside the limited
            // run.
            return st != 0 && boxes_->boxes.size() == 1 && boxes_->boxes.back().text == row.says ? 0 : 1;
        });
        EXPECT_EQ(child, 0);
        EXPECT_EQ(fs::exists(list), row.earlier != nullptr);
        if (row.earlier) {
            EXPECT_EQ(slurp(list), row.earlier);
        }
    }
}
