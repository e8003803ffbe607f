// Field help from a compiled help file pair: the window above the status bar for a positive help
// number, the index record's window for a negative one, the dialog for F1 in a field, and the
// messages for a missing file and a number without text.
#include "Library/Msklib/masks/lmhelp.h"

#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/help_source.h"
#include "Library/Msklib/pending_parts.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "incl/mpull.h"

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

struct Dialog {
    int col = 0, row = 0, width = 0, height = 0, kind = -1;
    std::vector<std::string> lines;
};

class Help : public ::testing::Test {
protected:
    Help() {
        std::string num, hlp, error;
        EXPECT_TRUE(compile_help(kSource, num, hlp, error)) << error;
        std::ofstream("RUVO1.num", std::ios::binary) << num;
        std::ofstream("RUVO1.hlp", std::ios::binary) << hlp;
        mpull.help_stem = "RUVO1";
        pending_parts().help_dialog = [this](int c, int r, int w, int h, const std::vector<std::string> &l, int k) {
            dialogs.push_back({c, r, w, h, k, l});
        };
    }
    test::Bench bench;
    std::vector<Dialog> dialogs;
};

TEST_F(Help, PositiveNumberAboveTheStatusBar) {
    mpull.help = 7;
    Lmhelp(1);
    // Three lines, columns 2 to 79, the last one in row 23: rows 21 to 23.
    EXPECT_EQ(bench.at(2, 21, 22), "Dritte Zeile der Hilfe");
    EXPECT_EQ(bench.at(2, 23, 12), "F\x81nfte Zeile");
    EXPECT_EQ(bench.at(2, 20, 10), std::string(10, ' '));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(Help, NegativeNumberTakesTheRecordsWindow) {
    mpull.help = -7;
    Lmhelp(0);
    ASSERT_EQ(dialogs.size(), 1u);
    const Dialog &d = dialogs[0];
    EXPECT_EQ(d.col, 5);
    EXPECT_EQ(d.row, 6);
    EXPECT_EQ(d.width, 10);
    EXPECT_EQ(d.height, 4);
    EXPECT_EQ(d.kind, 0);
    ASSERT_EQ(d.lines.size(), 3u);
    EXPECT_EQ(d.lines[0], "Dritte Zei") << "cut at the window width";
}

TEST_F(Help, NothingWithoutAHelpNumber) {
    mpull.help = 0;
    std::remove("RUVO1.num");
    Lmhelp(1);
    Lmhelp(-1);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(Help, MessagesInTheDialog) {
    struct Case {
        const char *what;
        int help;
        const char *stem;
        std::string line;
    } cases[] = {
        {.what = "no text for the number", .help = 99, .stem = "RUVO1",
         .line = "HILFENR.  99 FALSCH BZW. NICHT BESCHRIEBEN"},
        {.what = "empty record between two texts", .help = 4, .stem = "RUVO1",
         .line = "HILFENR.   4 FALSCH BZW. NICHT BESCHRIEBEN"},
        {.what = "no index file", .help = 1, .stem = "FEHLT",
         .line = "HILFEFILE \"FEHLT.num     \" NICHT VORHANDEN"},
    };
    for (const Case &c : cases) {
        dialogs.clear();
        mpull.help = c.help;
        mpull.help_stem = c.stem;
        Lmhelp(-1);
        ASSERT_EQ(dialogs.size(), 1u) << c.what;
        EXPECT_EQ(dialogs[0].col, 10);
        EXPECT_EQ(dialogs[0].row, 18);
        EXPECT_EQ(dialogs[0].width, 44);
        EXPECT_EQ(dialogs[0].height, 3);
        EXPECT_EQ(dialogs[0].kind, 1);
        ASSERT_EQ(dialogs[0].lines.size(), 3u);
        EXPECT_EQ(dialogs[0].lines[1], c.line) << c.what;
        EXPECT_EQ(c.line.size(), 42u);
    }
}

TEST_F(Help, F1InAFieldOpensTheDialogAndTheFieldGoesOn) {
    mpull.help = 1;
    bench.script("key F1\ntext \"ab\"\nkey Enter");
    int exit = -1;
    std::string result;
    Alfein(10, 5, 6, "", "", exit, 2, result);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, 1) << "opened by F1";
    EXPECT_EQ(dialogs[0].lines[1].substr(0, 10), "Zeile zwei");
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(result.substr(0, 2), "ab");
}

TEST_F(Help, DialogWithoutTheViewerIsAPanelUntilAKey) {
    pending_parts().help_dialog = nullptr;
    mpull.help = 1;
    std::string seen;
    WindowCalls &w = window_calls();
    auto glue = w.next_event;
    w.next_event = [&](int &k1, int &k2, int &ev, std::string &line) {
        if (seen.empty())
            seen = bench.at(2, 22, 10);
        return glue(k1, k2, ev, line);
    };
    bench.script("key Esc");
    Lmhelp(-1);
    w.next_event = glue;
    EXPECT_EQ(seen, "Zeile eins");
    EXPECT_EQ(bench.at(2, 22, 10), std::string(10, ' ')) << "the screen is given back";
}

} // namespace
} // namespace msk
