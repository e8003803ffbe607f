// Tests of the legacy path mapping: drives from the configuration, case-insensitive components,
// wildcards in the last component only, and paths that would leave their folder refused.
#include "platform/runtime/host_path.h"

#include "platform/runtime/channel.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace plat;

namespace {

// Builds a small C and D drive in a temporary folder for each test and installs a configuration
// that points at them, so the mapping runs against real folders.
class HostPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "c" / "VEMTRAX" / "p1w");
        fs::create_directories(root_ / "d" / "vemtrax" / "W12" / "D1");
        touch(root_ / "c" / "VEMTRAX" / "p1w" / "NamPr.TXT");
        touch(root_ / "d" / "vemtrax" / "W12" / "D1" / "PLANN");
        touch(root_ / "d" / "vemtrax" / "W12" / "D1" / "dat0001.001");
        touch(root_ / "d" / "vemtrax" / "W12" / "D1" / "DAT0001.102");
        touch(root_ / "d" / "vemtrax" / "W12" / "D1" / "dat0001.1");
        fs::create_directories(root_ / "d" / "vemtrax" / "W12" / "D2");
        // Two names that differ only in case, so the fixture needs a file system that tells them
        // apart.
        touch(root_ / "d" / "vemtrax" / "W12" / "D2" / "LPOSN");
        touch(root_ / "d" / "vemtrax" / "W12" / "D2" / "lposn");
        touch(root_ / "d" / "vemtrax" / "W12" / "D1" / ".hidden.101");
        fs::create_directories(root_ / "d" / "vemtrax" / "W12" / "D1" / "dat0001.199");
        // Varies the notation on purpose: a comment line, blanks around "=", a relative folder for
        // C, an absolute one for a lower-case d, a header in mixed case, and Q with a folder that
        // does not exist.
        const std::string cfg = "; test drives\n[drives]\nC = c\nd=" + (root_ / "d").string() +
                                "\nQ=" + (root_ / "missing").string() + "\n[System]\nDrive=c\n";
        std::ofstream(root_ / "vemtrax.cfg") << cfg;
        set_suite_config(parse_suite_config(cfg, root_));
    }
    // Installs an empty configuration instead of clearing the slot, so later tests in the process
    // don't go looking for a real file.
    void TearDown() override { set_suite_config({}); }
    static void touch(const fs::path &p) { std::ofstream(p) << "x"; }
    // Must stay declared before root_, which is initialised from it.
    suite::testing::TempTree tree_{"hostpath"};
    const fs::path &root_ = tree_.root();
};

} // namespace

TEST_F(HostPathTest, ConfigurationFile) {
    const SuiteConfig &c = suite_config();
    EXPECT_EQ(c.drives.at('C'), root_ / "c");
    EXPECT_EQ(c.drives.at('D'), root_ / "d");
    EXPECT_EQ(c.current_drive, 'C');
    // The section is found in any case, but the value comes back as written, "c"; only
    // current_drive is turned to upper case.
    EXPECT_EQ(c.value("SYSTEM", "drive"), "c");
    EXPECT_EQ(c.value("chain", "mode", "exec"), "exec");
    // Q is configured but its folder is missing, so it is left out here and refused by
    // drive_present below.
    EXPECT_EQ(present_drives(), (std::vector<char>{'C', 'D'}));
    EXPECT_TRUE(drive_present('d'));
    EXPECT_FALSE(drive_present('Q'));
}

TEST_F(HostPathTest, MapsLegacyPaths) {
    struct Row {
        const char *legacy;
        int status;
        fs::path host; // relative to root_ for rooted paths
    };
    const fs::path d1 = "d/vemtrax/W12/D1";
    // The rows cover each way through the look-up: whole path as spelt, only the last component
    // differing, and every component differing. "Lposn" matches neither spelling in D2 exactly,
    // and the row pins LPOSN as the choice. PLANN\x goes on below a plain file, because mapping
    // does not ask whether a component is a folder.
    const Row rows[] = {
        {"D:\\VEMTRAX\\W12\\D1\\dat0001.001", 0, d1 / "dat0001.001"},
        {"d:\\vemtrax\\w12\\d1\\Plann", 0, d1 / "PLANN"},
        {"D:\\VEMTRAX\\W12\\D1\\dat0001.102", 0, d1 / "DAT0001.102"},
        // the whole path or only its last component as spelt, two spellings of one name
        {"D:\\vemtrax\\W12\\D1\\PLANN", 0, d1 / "PLANN"},
        {"D:\\vemtrax\\W12\\D1\\plann", 0, d1 / "PLANN"},
        {"D:\\vemtrax\\W12\\D2\\lposn", 0, "d/vemtrax/W12/D2/lposn"},
        {"D:\\vemtrax\\W12\\D2\\Lposn", 0, "d/vemtrax/W12/D2/LPOSN"},
        {"D:\\VEMTRAX\\w12\\..\\W12\\d1\\plann", 0, d1 / "PLANN"},
        {"D:\\vemtrax\\W12\\D1\\PLANN\\x", 0, d1 / "PLANN" / "x"},
        {"\\vemtrax\\p1w\\nampr.txt", 0, "c/VEMTRAX/p1w/NamPr.TXT"},
        {"  \\VEMTRAX\\P1W\\neu.txt  ", 0, "c/VEMTRAX/p1w/neu.txt"}, // a new file keeps its spelling
        {"D:\\VEMTRAX\\W99\\D1\\", 0, "d/vemtrax/W99/D1"},
        {"D:\\VEMTRAX\\W12\\D1\\dat0001.1??", 0, d1 / "dat0001.1??"},
        {"E:\\x", kIoNotReady, {}},
        {"D:\\..\\etc\\passwd", kIoPathRefused, {}},
        {"\\VEMTRAX\\..\\..\\x", kIoPathRefused, {}},
        {"D:\\VEMTRAX\\W1?\\D1\\PLANN", kIoPathRefused, {}},
        {"D:\\VEMTRAX/W12", kIoPathRefused, {}},
        {"D:\\VEM\x01TRAX", kIoPathRefused, {}},
        {"D:\\x:y", kIoPathRefused, {}},
        {"", kIoPathRefused, {}},
    };
    for (const Row &r : rows) {
        fs::path host;
        EXPECT_EQ(map_legacy_path(r.legacy, host), r.status) << r.legacy;
        // The host path is compared only on success; the refused rows leave it open.
        if (r.status == 0) {
            EXPECT_EQ(host, (root_ / r.host).lexically_normal()) << r.legacy;
        }
    }
}

// Without a drive or leading backslash, ".." may climb above the start, unlike in the rooted rows
// above. "RECHNEN" is looked up in the folder the test runs in and keeps its spelling as long as
// no entry there differs from it only in case.
TEST_F(HostPathTest, RelativePathsStayRelativeToTheCurrentFolder) {
    fs::path host;
    ASSERT_EQ(map_legacy_path("..\\hoqx.msk", host), 0);
    EXPECT_EQ(host, fs::path("../hoqx.msk"));
    ASSERT_EQ(map_legacy_path("RECHNEN", host), 0);
    EXPECT_EQ(host, fs::path("RECHNEN"));
}

TEST_F(HostPathTest, WildcardDeletesMatchPlainFilesOnly) {
    std::vector<fs::path> files;
    ASSERT_EQ(match_legacy_pattern("D:\\VEMTRAX\\W12\\D1\\dat0001.1??", files), 0);
    ASSERT_EQ(files.size(), 1u); // not "dat0001.1", not the folder, not the hidden file
    EXPECT_EQ(files[0].filename(), "DAT0001.102");
    ASSERT_EQ(match_legacy_pattern("d:\\vemtrax\\w12\\d1\\*.*", files), 0);
    // PLANN, dat0001.001, DAT0001.102 and dat0001.1: "*.*" also takes names without a dot, but
    // neither the hidden file nor the folder.
    EXPECT_EQ(files.size(), 4u);
    EXPECT_EQ(match_legacy_pattern("D:\\VEMTRAX\\*\\D1\\PLANN", files), kIoPathRefused);
}

TEST(WildcardMatch, Cases) {
    struct Row {
        const char *pattern, *name;
        bool match;
    };
    const Row rows[] = {{"dat0001.1??", "DAT0001.123", true},
                        {"dat0001.1??", "dat0001.12", false},
                        {"*.*", "PLANN", true},
                        {"*.tmp", "a.TMP", true},
                        {"a*b*c", "aXbYbZc", true},
                        {"a*b*c", "aXbYbZ", false},
                        {"*", "", true},
                        {"?", "", false}};
    for (const Row &r : rows)
        EXPECT_EQ(wildcard_match(r.pattern, r.name), r.match) << r.pattern << " " << r.name;
}

TEST(NameChecks, PlainNamesAndNamesThatStayInTheirFolder) {
    struct Row {
        const char *name;
        bool plain, stays;
    };
    // The two checks part on "sub\x.dat" and "x*": both stay in the folder, but neither is a plain
    // name. A name of blanks fails both, since nothing is left after trimming.
    const Row rows[] = {{"arb16", true, true},   {"dat0001.001  ", true, true},  {"sub\\x.dat", false, true},
                        {"..\\x", false, false}, {"\\vemtrax\\x", false, false}, {"C:x", false, false},
                        {"a/b", false, false},   {"..", false, false},           {"x*", false, true},
                        {"   ", false, false}};
    for (const Row &r : rows) {
        EXPECT_EQ(is_plain_name(r.name), r.plain) << r.name;
        EXPECT_EQ(stays_in_folder(r.name), r.stays) << r.name;
    }
}
