// Tests of the settings files: lookups without regard to case, defaults on a miss, the integer
// rule, code pages on disk and in the program, and writes that keep every other line.
#include "platform/runtime/ini.h"

#include "platform/runtime/file_testing.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using plat::ini_get_int;
using plat::ini_get_string;
using plat::ini_write_string;
using suite::testing::slurp;

namespace {

class Ini : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file("testdata/ini/vemtrax.ini", dir / "vemtrax.ini");
        fs::copy_file("testdata/ini/vemtraqx.ini", dir / "vemtraqx.ini");
    }
    suite::testing::TempTree tree_{"ini_test"};
    const fs::path &dir = tree_.root();
};

} // namespace

TEST_F(Ini, ReadsStringsAndIntegersWithoutRegardToCase) {
    const fs::path f = dir / "vemtrax.ini";
    struct Case {
        const char *section, *key, *expected;
    };
    const Case strings[] = {
        {"Graphic", "Res", "2"},
        {"GRAPHIC", "res", "2"},
        {" graphic ", "XPIXELS", "800abc"},
        {"VGAFont", "Font_32", "t'Terminal'h8w8b"},
        {"pfade", "helpRoot", "C:\\VEMTRAX\\HILFE"}, // blanks and enclosing quotes removed
        {"Graphic", "x", ""},
        {"Graphic", "Font_32", "DEFAULT"}, // the key is in another section
        {"EGAFont", "Font_32", "DEFAULT"}, // missing section
        {"Graphic", "; Einstellungen des Rahmens", "DEFAULT"},
    };
    for (const auto &c : strings) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini_get_string(f, c.section, c.key, "DEFAULT"), c.expected);
    }
    EXPECT_EQ(ini_get_int(f, "Graphic", "Res", 9), 2);
    EXPECT_EQ(ini_get_int(f, "Graphic", "xpixels", 9), 800); // digits up to the first other character
    EXPECT_EQ(ini_get_int(f, "Graphic", "x", 9), 0);         // present but no digits
    EXPECT_EQ(ini_get_int(f, "Graphic", "y", 9), 9);         // missing
    EXPECT_EQ(ini_get_int(dir / "fehlt.ini", "Graphic", "Res", 7), 7);
    EXPECT_EQ(ini_get_string(dir / "fehlt.ini", "Bueroname", "Fuss1", "NEIN"), "NEIN");
}

TEST_F(Ini, ValuesAreAnsiInTheProgramAndUtf8OnDisk) {
    const fs::path f = dir / "vemtraqx.ini";
    EXPECT_EQ(ini_get_string(f, "Bueroname", "Fuss1", ""), "B\xFCro M\xFCller & S\xF6hne");
    EXPECT_EQ(ini_get_string(f, "Bueroname", "Fuss2", ""), "Stra\xDF"
                                                           "e 5"); // an old ANSI line
    ASSERT_TRUE(ini_write_string(f, "Bueroname", "Fuss3",
                                 "Gr\xFC\xDF"
                                 "e"));
    EXPECT_NE(slurp(f).find("Fuss3=Grüße\n"), std::string::npos);
    EXPECT_NE(slurp(f).find("Fuss2=Stra\xDF"
                            "e 5\n"),
              std::string::npos); // untouched line kept as it was
    EXPECT_EQ(ini_get_string(f, "bueroname", "FUSS3", ""), "Gr\xFC\xDF"
                                                           "e");
}

TEST_F(Ini, WritingChangesOneLineAndKeepsTheRest) {
    const fs::path f = dir / "vemtrax.ini";
    const std::string before = slurp(f);
    ASSERT_TRUE(ini_write_string(f, "graphic", "RES", "1"));
    std::string expected = before;
    expected.replace(expected.find("Res=2"), 5, "Res=1"); // the key keeps its spelling
    EXPECT_EQ(slurp(f), expected);
    EXPECT_EQ(ini_get_int(f, "Graphic", "Res", 9), 1);

    // a new key goes after the last line of its section, before the blank line
    ASSERT_TRUE(ini_write_string(f, "Graphic", "y", "475"));
    expected.replace(expected.find("x=\n"), 3, "x=\ny=475\n");
    EXPECT_EQ(slurp(f), expected);

    // a new section goes at the end
    ASSERT_TRUE(ini_write_string(f, "EGAFont", "Font_32", "t'Terminal'h8w8b"));
    expected += "[EGAFont]\nFont_32=t'Terminal'h8w8b\n";
    EXPECT_EQ(slurp(f), expected);

    // nothing is left beside the file
    int files = 0;
    for (const auto &e : fs::directory_iterator(dir))
        files += e.path().filename().string().rfind("vemtrax.ini", 0) == 0;
    EXPECT_EQ(files, 1);
}

TEST_F(Ini, WritingCreatesAFileAndRefusesAMissingFolder) {
    const fs::path f = dir / "neu.ini";
    ASSERT_TRUE(ini_write_string(f, "Graphic", "Res", "-1"));
    EXPECT_EQ(slurp(f), "[Graphic]\r\nRes=-1\r\n"); // a new file gets CR LF like the other text files
    EXPECT_EQ(ini_get_int(f, "Graphic", "Res", 0), -1);
    EXPECT_FALSE(ini_write_string(dir / "fehlt" / "neu.ini", "Graphic", "Res", "1"));
}

TEST_F(Ini, AByteOrderMarkIsNotPartOfTheFirstSection) {
    const fs::path f = dir / "bom.ini";
    std::ofstream(f, std::ios::binary) << "\xEF\xBB\xBF[Graphic]\r\nRes=3\r\n";
    EXPECT_EQ(ini_get_int(f, "Graphic", "Res", 0), 3);
    ASSERT_TRUE(ini_write_string(f, "Graphic", "Res", "1"));
    EXPECT_EQ(slurp(f), "\xEF\xBB\xBF[Graphic]\r\nRes=1\r\n");
}

TEST_F(Ini, AValueCannotAddLines) {
    const fs::path f = dir / "vemtrax.ini";
    ASSERT_TRUE(ini_write_string(f, "pfade", "helpRoot", "X\r\n[Graphic]\nRes=-1"));
    EXPECT_EQ(ini_get_string(f, "pfade", "helpRoot", ""), "X  [Graphic] Res=-1");
    EXPECT_EQ(ini_get_int(f, "Graphic", "Res", 9), 2);
}

// Several programs writing different keys of one settings file at once: every key is kept, and a
// full disk is reported with the old file kept.
TEST_F(Ini, WritersOfSeveralProcessesKeepEveryKey) {
    const fs::path f = dir / "shared.ini";
    {
        std::ofstream out(f, std::ios::binary);
        out << "[Graphic]\r\nfarbe=1\r\n";
    }
    constexpr int kWriters = 6, kKeys = 25;
    auto writer = [&](int w) {
        for (int k = 0; k < kKeys; ++k)
            if (!ini_write_string(f, "Graphic", "w" + std::to_string(w) + "k" + std::to_string(k), "v"))
                return false;
        return true;
    };
    EXPECT_EQ(plat::testing::in_child_processes(kWriters, writer), 0);
    int missing = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeys; ++k)
            missing +=
                ini_get_string(f, "Graphic", "w" + std::to_string(w) + "k" + std::to_string(k), "") != "v";
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(ini_get_int(f, "Graphic", "farbe", 0), 1);

    const std::string before = slurp(f);
    const int child = plat::testing::with_file_limit(static_cast<long>(before.size()), [&] {
        return ini_write_string(f, "Graphic", "lang", std::string(5000, 'x')) ? 1 : 0;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(slurp(f), before);
}

// A program asks for many keys of one file: it is read once while it stays as it is, and a change
// by another program, a write of this one or its removal is seen at the next request.
TEST_F(Ini, AnUnchangedFileIsReadOnceAndEveryChangeIsSeen) {
    const fs::path f = dir / "vemtrax.ini";
    suite::testing::OpenCounter watch(f);
    ASSERT_TRUE(watch.watching());
    int opens = 0;
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(ini_get_int(f, "Graphic", "Res", 9), 2);
        opens += watch.take();
        EXPECT_EQ(ini_get_string(f, "pfade", "helpRoot", ""), "C:\\VEMTRAX\\HILFE");
        opens += watch.take();
    }
    EXPECT_EQ(opens, 1);

    // another program puts a file of the same size in its place at once
    std::string text = slurp(f);
    text.replace(text.find("Res=2"), 5, "Res=3");
    suite::testing::spit(dir / "neu.ini", text);
    fs::rename(dir / "neu.ini", f);
    EXPECT_EQ(ini_get_int(f, "Graphic", "Res", 9), 3);
    ASSERT_TRUE(ini_write_string(f, "Graphic", "Res", "4"));
    EXPECT_EQ(ini_get_int(f, "Graphic", "Res", 9), 4);
    fs::remove(f);
    EXPECT_EQ(ini_get_int(f, "Graphic", "Res", 9), 9);
}

// A write of the value the file holds already leaves the file as it is; its lines stay the ones
// read, and the next different value still lands.
TEST_F(Ini, WritingTheStoredValueLeavesTheFileAlone) {
    const fs::path f = dir / "vemtrax.ini";
    const auto inode = [&] {
        struct stat s {};
        ::stat(f.c_str(), &s);
        return s.st_ino;
    };
    ASSERT_TRUE(ini_write_string(f, "Graphic", "Res", "5"));
    const std::string written = slurp(f);
    const auto kept = inode();
    EXPECT_EQ(ini_get_int(f, "Graphic", "Res", 9), 5);
    ASSERT_TRUE(ini_write_string(f, "graphic", "RES", "5")); // the key keeps its spelling
    EXPECT_EQ(inode(), kept);
    EXPECT_EQ(slurp(f), written);
    EXPECT_EQ(ini_get_int(f, "Graphic", "Res", 9), 5);
    ASSERT_TRUE(ini_write_string(f, "Graphic", "Res", "6"));
    EXPECT_NE(inode(), kept);
    EXPECT_EQ(ini_get_int(f, "Graphic", "Res", 9), 6);
}
