// Field help from a compiled help file pair: the window above the status bar for a positive help
// number, the index record's window for a negative one, the dialog for F1 in a field, and the
// messages for a missing file and a number without text.
#include "Library/Msklib/masks/lmhelp.h"

#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/help_source.h"
#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "incl/mpull.h"
#include "platform/runtime/message.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <fstream>

namespace msk {
namespace {

// Text 1 takes lines 1 and 2 of the text file, text 7 lines 3 to 5 with its own window.
const char *const kSource = "Hilfe zum Test\n"
                            "## 1\n"
                            "Zeile eins\n"
                            "Zeile zwei\n"
                            "## 7 5 6 10 4\n"
                            "Dritte Zeile der Hilfe\n"
                            "Vierte Zeile\n"
                            "Fünfte Zeile\n";

using BoxCatcher = suite::testing::BoxRecorder;

class Help : public ::testing::Test {
protected:
    Help() {
        std::string num, hlp, error;
        EXPECT_TRUE(compile_help(kSource, num, hlp, error)) << error;
        std::ofstream("RUVO1.num", std::ios::binary) << num;
        std::ofstream("RUVO1.hlp", std::ios::binary) << hlp;
        mpull.help_stem = "RUVO1";
    }
    test::Bench bench;
    BoxCatcher dialogs;
};

TEST_F(Help, PositiveNumberAboveTheStatusBar) {
    mpull.help = 7;
    Lmhelp(1);
    // Three lines, columns 2 to 79, the last one in row 23: rows 21 to 23.
    EXPECT_EQ(bench.at(2, 21, 22), "Dritte Zeile der Hilfe");
    EXPECT_EQ(bench.at(2, 23, 12), "F\x81nfte Zeile");
    EXPECT_EQ(bench.at(2, 20, 10), std::string(10, ' '));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(Help, NegativeNumberTakesTheRecordsWindow) {
    mpull.help = -7;
    Lmhelp(1);
    // Column 5, row 6, 10 columns wide and 4 rows high: the lines cut at the width.
    EXPECT_EQ(bench.at(5, 6, 10), "Dritte Zei");
    EXPECT_EQ(bench.at(5, 8, 10), "F\x81nfte Zei");
    EXPECT_EQ(bench.at(15, 6, 3), "   ");
    Lmhelp(0);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Dritte Zei\nVierte Zei\nF\x81nfte Zei\n")
        << "four rows, three of them text";
    EXPECT_EQ(dialogs.boxes[0].caption, "Hinweis");
}

TEST_F(Help, NothingWithoutAHelpNumber) {
    mpull.help = 0;
    std::remove("RUVO1.num");
    Lmhelp(1);
    Lmhelp(-1);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(Help, MessagesInTheDialog) {
    struct Case {
        const char *what;
        int help;
        const char *stem;
        std::string line;
    } cases[] = {
        {.what = "no text for the number",
         .help = 99,
         .stem = "RUVO1",
         .line = "HILFENR.  99 FALSCH BZW. NICHT BESCHRIEBEN"},
        {.what = "empty record between two texts",
         .help = 4,
         .stem = "RUVO1",
         .line = "HILFENR.   4 FALSCH BZW. NICHT BESCHRIEBEN"},
        {.what = "no index file",
         .help = 1,
         .stem = "FEHLT",
         .line = "HILFEFILE \"FEHLT.num     \" NICHT VORHANDEN"},
    };
    for (const Case &c : cases) {
        dialogs.boxes.clear();
        mpull.help = c.help;
        mpull.help_stem = c.stem;
        Lmhelp(-1);
        ASSERT_EQ(dialogs.boxes.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.boxes[0].caption, "Hilfe") << "opened by F1";
        EXPECT_EQ(dialogs.boxes[0].text, "\n" + c.line + "\n") << c.what;
        EXPECT_EQ(c.line.size(), 42u);
    }
}

TEST_F(Help, F1InAFieldOpensTheDialogAndTheFieldGoesOn) {
    mpull.help = 1;
    bench.script("key F1\ntext \"ab\"\nkey Enter");
    int exit = -1;
    std::string result;
    Alfein(10, 5, 6, "", "", exit, 2, result);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, "Hilfe");
    EXPECT_EQ(dialogs.boxes[0].text, "Zeile eins\nZeile zwei");
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(result.substr(0, 2), "ab");
}

// Help 3 names a picture: the full-window viewer plays it into the picture rectangle.
TEST_F(Help, PictureOfAHelpInTheViewer) {
    std::string num, hlp, error;
    ASSERT_TRUE(compile_help("## 3 bild=hilfe.mtf\nZum Bild\n", num, hlp, error)) << error;
    std::ofstream("BILD.num", std::ios::binary) << num;
    std::ofstream("BILD.hlp", std::ios::binary) << hlp;
    std::filesystem::copy_file(ZGRA_DAT_PATH, "ZGRA.DAT");
    std::ofstream("hilfe.mtf", std::ios::binary)
        << "ANFANG METAFILE\r\n0 0\r\n 1\r\n94.48819 70.86614\r\n 2\r\n0 240. 0 180.\r\n"
           " 9\r\n4. 4. 0\r\n 4\r\n20. 90.\r\n 8\r\n 4\r\nHILFE\r\n";
    // The picture rectangle of the settings (line 5): the whole text area.
    std::ifstream in("bconf", std::ios::binary);
    std::string bconf, line;
    for (int n = 1; std::getline(in, line); ++n)
        bconf += (n == 5 ? std::string("1 25 80 1 25 80 \r") : line) + "\n";
    in.close();
    std::ofstream("bconf", std::ios::binary | std::ios::trunc) << bconf;
    mpull.help_stem = "BILD";
    mpull.help = 3;
    plat::Surface &s = screen();
    std::vector<int> before;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            before.push_back(s.pixel(x, y));
    Lmhelp(4);
    EXPECT_TRUE(dialogs.boxes.empty()) << (dialogs.boxes.empty() ? "" : dialogs.boxes[0].text);
    int changed = 0;
    for (int y = 0, i = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x, ++i)
            changed += s.pixel(x, y) != before[static_cast<std::size_t>(i)];
    EXPECT_GT(changed, 20) << "the text of the picture was drawn";
}

} // namespace
} // namespace msk
