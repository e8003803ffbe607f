// The mask file reader on the headless screen: masks found among others, the kept element, the
// text slots, the lists and their items, the messages for a missing mask and a bad line, the three
// spellings of the framework's file name, and the framework's own mask files.
#include "Library/Msklib/masks/rdmsk.h"

#include "Library/Msklib/testing/mask_testing.h"
#include "incl/mpull.h"
#include "incl/rdmsk.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"
#include "platform/runtime/message.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace msk {
namespace {

namespace fs = std::filesystem;
using namespace plat::literals;

using BoxCatcher = suite::testing::BoxRecorder;

// The bench runs in a position folder "pos"; the mask file lies one folder above it.
class MaskFile : public ::testing::Test {
protected:
    // The member bench is constructed before this body runs, so "pos" is created in the folder
    // that is current once the bench is set up. The tests then reach their files through "..\\".
    MaskFile() {
        fs::create_directory("pos");
        fs::current_path("pos");
    }
    // Each call replaces the file. The stream is a temporary that closes at the end of the
    // statement, so the text is complete on disk before rdmsk opens it. Binary mode keeps line
    // ends as the test wrote them.
    static void write(const std::string &text, const std::string &name = "test.msk") {
        std::ofstream(fs::path("..") / name, std::ios::binary) << text;
    }
    test::Bench bench;
};

// A "#" line opens a mask and is followed by its number; "-" separates elements within it. Each
// element has a type line, a parameter line (row, column, number of lines, width) and its text
// lines. The star after type 1 marks the element to keep. Type 7 is unknown to the reader, which
// must still read over its text line to find the closing "#".
const char *const kTwoMasks = "Kopf ohne Bedeutung\n"
                              "#\n"
                              "   12\n"
                              "    1\n"
                              "3 5 1 12\n"
                              "erste Maske\n"
                              "#\n"
                              "   14\n"
                              "    1*\n"
                              "4 10 2 20\n"
                              "Zeile eins\n"
                              "Zeile zwei\n"
                              "-\n"
                              "    1\n"
                              "7 10 1 8\n"
                              "danach\n"
                              "-\n"
                              "    7\n"
                              "1 2 1\n"
                              "nur Daten\n"
                              "#\n";

// The mark is on the first of three elements, so the parameters must still be 4 and 20 after the
// two later ones are read. bench.at takes the column first, while the mask file gives the row
// first.
TEST_F(MaskFile, DrawsTheMaskAskedForAndKeepsItsMarkedElement) {
    write(kTwoMasks);
    rdmsk("..\\test.msk", 14);
    EXPECT_EQ(bench.at(10, 4, 10), "Zeile eins");
    EXPECT_EQ(bench.at(10, 5, 10), "Zeile zwei");
    EXPECT_EQ(bench.at(10, 7, 6), "danach");
    // Row 3, column 5 is where mask 12 would have put its 11 characters.
    EXPECT_EQ(bench.at(5, 3, 11), std::string(11, ' ')) << "mask 12 is not drawn";
    EXPECT_EQ(mskpar(1), 4);
    EXPECT_EQ(mskpar(4), 20);
    EXPECT_EQ(msktxt(2).trimmed(), "Zeile zwei");
    // Slots beyond the kept element's lines hold what was read before it in the same read: none.
    EXPECT_EQ(msktxt(3).trimmed(), "");
    EXPECT_TRUE(bench.done());
}

// Without a mark each element replaces the kept one, so the last wins. Its third parameter is 0,
// so it has no text lines of its own, and the slots are shared by all elements of one read.
TEST_F(MaskFile, KeepsTheLastElementWithoutMarkAndItsParameterLine) {
    write("#\n    3\n    1\n2 2 2 9\naaa\nbbb\n-\n    7\n9 8 0 3\n#\n");
    rdmsk("..\\test.msk", 3);
    EXPECT_EQ(mskpar(1), 9);
    EXPECT_EQ(msktxt(1).trimmed(), "9 8 0 3") << "the parameter line of an element without text";
    EXPECT_EQ(msktxt(2).trimmed(), "bbb") << "slot 2 still holds the earlier element's line";
}

// Valid numbers are 1 to 24 for slots and 1 to 15 for parameters. The neighbours on both sides
// must give blanks or 0 and not reach the arrays.
TEST_F(MaskFile, SlotAndParameterBounds) {
    write(kTwoMasks);
    rdmsk("..\\test.msk", 14);
    for (int n : {0, 25, -1})
        EXPECT_EQ(msktxt(n).trimmed(), "") << n;
    for (int n : {0, 16})
        EXPECT_EQ(mskpar(n), 0) << n;
}

// The line count is limited to the 24 slots while the parameter itself stays 30. If the reader
// waited for 30 lines, it would take the "#" as text and run into the end of the file. Starting at
// row 1, the last line lands on row 24.
TEST_F(MaskFile, ThirtyTextLinesReadAsTwentyFour) {
    std::string text = "#\n    8\n    1\n1 1 30 10\n";
    for (int i = 1; i <= 24; ++i)
        text += "L" + std::to_string(i) + "\n";
    text += "#\n"; // line 25 of the element is taken as the separator
    write(text);
    rdmsk("..\\test.msk", 8);
    EXPECT_EQ(msktxt(24).trimmed(), "L24");
    EXPECT_EQ(mskpar(3), 30);
    EXPECT_EQ(bench.at(1, 24, 3), "L24");
}

TEST_F(MaskFile, OneFileUnderThreeSpellings) {
    write(kTwoMasks, "hoqx.msk");
    for (const char *name : {"..\\hoqx.msk", "..\\HOQX.MSK", " ..\\hoqx.msk"}) {
        // The kept element is cleared so that the column 10 can only come from this spelling, not
        // from the read before it.
        rdmsk_block = {};
        rdmsk(name, 14);
        EXPECT_EQ(mskpar(2), 10) << name;
    }
    write(kTwoMasks, "druqx.msk");
    // "..\\druqx.msk" is exactly 12 characters long, so the cut falls just before ".017".
    rdmsk("..\\druqx.msk.017", 14);
    EXPECT_EQ(mskpar(2), 10) << "only the first 12 characters name the file";
}

// One faulty read: script is the key that ends the message, and message is the full panel text of
// 56 characters, padding included.
struct MessageCase {
    const char *what;
    const char *file;
    int mask;
    const char *script;
    std::string message;
};

// End of file gives the "nicht gefunden" text even when the mask was found but is cut short, since
// rdmsk tells only the end of the file from other errors. The number is shown without its sign in
// four places: 99 as "  99", -1234 as "1234".
TEST_F(MaskFile, MessagesForAMissingMaskAndABadLine) {
    const MessageCase cases[] = {
        {.what = "mask not in the file",
         .file = kTwoMasks,
         .mask = 99,
         .script = "key Enter",
         .message = "    Maskennummer  99 in ..\\test.msk  nicht gefunden!    "},
        {.what = "negative number not in the file",
         .file = kTwoMasks,
         .mask = -1234,
         .script = "key Esc",
         .message = "    Maskennummer1234 in ..\\test.msk  nicht gefunden!    "},
        {.what = "file cut inside the mask",
         .file = "#\n5\n    1\n1 1 2 5\nnur eine\n",
         .mask = 5,
         .script = "key Enter",
         .message = "    Maskennummer   5 in ..\\test.msk  nicht gefunden!    "},
        // Lines counted: the type line and the text line; the word "x" is no number.
        {.what = "word in the parameter line",
         .file = "#\n5\n    1\n1 1 1 5\nText\n-\n    1\n1 x\n#\n",
         .mask = 5,
         .script = "key Enter",
         .message = " Lesefehler in ..\\test.msk  Nr.:   5/  3 - ERROR=     1 "},
        {.what = "letters in a header line",
         .file = "#\nMaske\n",
         .mask = 5,
         .script = "key Enter",
         .message = " Lesefehler in ..\\test.msk  Nr.:   5/  0 - ERROR=     1 "},
    };
    for (const MessageCase &c : cases) {
        write(c.file);
        bench.script(c.script);
        std::string seen;
        WindowCalls &w = window_calls();
        auto glue = w.next_event;
        // The panel is gone when rdmsk returns, so its text is caught at the first request for an
        // event, while the message still waits for its key. The event itself then comes from the
        // handler that was there before.
        w.next_event = [&](int &k1, int &k2, int &ev, std::string &line) {
            if (seen.empty())
                seen = bench.at(13, 15, 56);
            return glue(k1, k2, ev, line);
        };
        rdmsk("..\\test.msk", c.mask);
        // The old handler must be put back in each round: the lambda refers to seen and glue,
        // which end with the round.
        w.next_event = glue;
        EXPECT_EQ(seen, c.message) << c.what;
        EXPECT_EQ(c.message.size(), 56u);
        EXPECT_EQ(bench.at(13, 15, 56), std::string(56, ' ')) << c.what << ": the screen is restored";
        EXPECT_TRUE(bench.done()) << c.what;
    }
}

// The negative number comes first, because a panel drawn by 401 would already stand at row 14,
// column 6 and spoil the check that there is none. The "ü" lies behind the cut at 20 characters,
// so its encoding has no influence.
TEST_F(MaskFile, NegativeNumberShowsMessagesAsErrorBoxes) {
    write("#\n  401\n    2\n14 6 1 20 0 0\nDas Projekt ist schreibgeschützt\n#\n");
    {
        BoxCatcher boxes;
        rdmsk("..\\test.msk", -401);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "Fehler");
        EXPECT_EQ(boxes.boxes[0].text, "Das Projekt ist schr") << "the first p4 = 20 characters";
        EXPECT_EQ(bench.at(6, 14, 10), std::string(10, ' ')) << "no panel on the screen";
    }
    BoxCatcher boxes;
    rdmsk("..\\test.msk", 401);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(bench.at(6, 14, 20), "Das Projekt ist schr") << "a panel in the mask instead";
}

// Lists: a number list whose digit is its value, a text list whose key is a letter with a value
// text after the item width, a list whose last parameter sets the item count.
const char *const kLists = "#\n"
                           "   20\n"
                           "    5\n"
                           "8 30 3 12 3 201\n"
                           " 1 Neu\n"
                           " 2 Offen\n"
                           " 3 Ende\n"
                           "-\n"
                           "    5\n"
                           "4 40 2 10 1 101\n"
                           "Beton     B25\n"
                           "Stahl\n"
                           "-\n"
                           "    5\n"
                           "2 2 3 6 -1 0 2\n"
                           "eins\n"
                           "zwei\n"
                           "drei\n"
                           "#\n";

// The sixth parameter is 100 times the key's column plus its length. In list 1, 201 means one
// character from column 2, so " 2 Offen" has the value 2. In list 2, 101 picks "B", which is no
// number, so the item value becomes 101 and the text after the width of 10, from column 11,
// becomes the value text.
TEST_F(MaskFile, PullDownListsOfTheMask) {
    write(kLists);
    rdmsk("..\\test.msk", 20);
    EXPECT_EQ(rdpull_block.count, 3);

    rdpull(1);
    EXPECT_EQ(mpull.row, 8);
    EXPECT_EQ(mpull.col, 30);
    EXPECT_EQ(mpull.count, 3);
    EXPECT_EQ(mpull.width, 12);
    EXPECT_EQ(mpull.kind_set, 3);
    for (int q = 1; q <= 3; ++q) {
        EXPECT_EQ(mpull.item_value(q), static_cast<float>(q));
        EXPECT_EQ(mpull.mark(q), 201);
    }
    EXPECT_EQ(mpull.item_text(2).trimmed(), " 2 Offen");

    rdpull(2);
    EXPECT_EQ(mpull.item_value(1), 101.0f) << "a letter key: offset 1, length 1";
    EXPECT_EQ(mpull.value_text(1).trimmed(), "B25") << "the text after the item width";
    EXPECT_EQ(mpull.value_text(2).trimmed(), "S") << "no text there: the key itself";

    // All three lines are filled in before the count is cut to 2. Item 3 still held 3 from list 1,
    // so the 0 shows that it was written again; a sixth parameter of 0 means no key.
    rdpull(3);
    EXPECT_EQ(mpull.count, 2) << "the seventh number sets the item count";
    EXPECT_EQ(mpull.item_value(3), 0.0f);
    EXPECT_EQ(mpull.kind_set, -1);

    rdpull(101);
    EXPECT_EQ(mpull.yes_no, 1);
}

// No mask is read here: both numbers return before a list is touched, 0 silently and 11 with a
// message. The expected text is in code page 850, like the one rdpull passes on.
TEST_F(MaskFile, ListNumberOutsideTheStore) {
    BoxCatcher boxes;
    rdpull(0);
    EXPECT_TRUE(boxes.boxes.empty());
    rdpull(11);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "           PullDownNummer > 10 ist unzuläßig            "_cp850);
}

// The read must go on past the surplus list to the closing "#", and the tenth list must keep its
// own item and not be overwritten by the eleventh.
TEST_F(MaskFile, AnEleventhListIsNotKept) {
    std::string text = "#\n    9\n";
    for (int k = 1; k <= 11; ++k)
        text += "    5\n1 1 1 5 1 0\nItem" + std::to_string(k) + "\n" + (k < 11 ? "-\n" : "#\n");
    write(text);
    rdmsk("..\\test.msk", 9);
    EXPECT_EQ(rdpull_block.count, 10);
    EXPECT_EQ(rdpull_block.texte(1, 10).trimmed(), "Item10");
}

// The framework's own files from their sources: every mask the shell reads is there.
TEST_F(MaskFile, FrameworkMaskFiles) {
    const char *src = std::getenv("SUITE_SOURCE_DIR");
    // A null pointer must not reach the path constructor below, so the test stops here when the
    // variable is not set.
    ASSERT_NE(src, nullptr);
    for (const char *stem : {"hoqx.msk", "druqx.msk"}) {
        std::ifstream in(fs::path(src) / "data/masks" / (std::string(stem) + ".txt"));
        std::string line, cp850;
        while (std::getline(in, line))
            cp850 += plat::utf8_to_cp850(line) + "\r\n";
        // The sources are UTF-8 text; they are written in code page 850 with CR LF line ends,
        // under the name without ".txt".
        write(cp850, stem);
    }
    BoxCatcher boxes;
    for (int n : {19, 13, 5, 32, 33, 70, 7, 44, 244, 300, 301, -100, -101, -104, -401}) {
        rdmsk("..\\HOQX.MSK", n);
        EXPECT_TRUE(bench.done()) << "mask " << n << " was found without a message";
    }
    // Only the negative numbers -100, -101, -104 and -401 may open a box, one each; the positive
    // ones draw into the window.
    EXPECT_EQ(boxes.boxes.size(), 4u) << "the four error masks";
    rdmsk("..\\HOQX.MSK", 5);
    EXPECT_GE(mskpar(2) + mskpar(4) + 17 + 3 - 1, 20) << "name field and list button on the screen";
    EXPECT_LE(mskpar(2) + mskpar(4) + 17 + 3 - 1, 80);
    // rdpull, mskpar and msktxt answer for the last mask read, so each group of checks must
    // directly follow its own rdmsk call.
    rdmsk("..\\HOQX.MSK", 19);
    rdpull(1);
    EXPECT_GE(mpull.count, 4);
    for (int v = 1; v <= 4; ++v)
        EXPECT_EQ(mpull.item_value(v), static_cast<float>(v)) << "new, open, batch, listing";
    rdmsk("..\\HOQX.MSK", 44);
    EXPECT_EQ(mskpar(4), 25) << "the width of the batch mask's buttons";
    EXPECT_EQ(msktxt(8).trimmed().size() <= 32, true);
    rdmsk("..\\druqx.msk.017", 100);
    EXPECT_EQ(msktxt(1).view()[0], '(');
    EXPECT_EQ(msktxt(10).view()[0], '(');
}

// The print mask of the taken-over loads, read from its source: each value line puts the binding's
// tag and number (V linked, Ü stored) apart from the names, the names under their titles and the
// value where the notes of an empty store go (columns 58 to 80); line 10 is the factor line.
TEST_F(MaskFile, PrintMaskFormatsValueAndFactorLines) {
    const char *src = std::getenv("SUITE_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    std::ifstream in(fs::path(src) / "data/masks/druqx.msk.txt");
    std::string line, cp850;
    while (std::getline(in, line))
        cp850 += plat::utf8_to_cp850(line) + "\r\n";
    write(cp850, "druqx.msk");
    rdmsk("..\\druqx.msk.017", 100);
    const std::string titles(msktxt(18).view());
    // Columns count from 1. A title that is not found gives 0, and the substr at column - 1
    // further down then throws, which fails the test.
    const auto title_col = [&](const char *t) { return static_cast<int>(titles.find(t)) + 1; };
    const std::string name = "NAME_MIT_16_ZCH "; // 16 characters and the trailing blank
    const double value = -123.456;
    // The trimmed text slot is itself the format, applied here to sample items as for a printed
    // line.
    const auto format = [&](int n, plat::FmtArgs items) {
        return plat::fmt_line(std::string(msktxt(n).trimmed()), items);
    };
    for (int d = 1; d <= 5; ++d) {
        // Numbers of one to five digits, 9 up to 98765, try each width the number can take.
        const int number = std::stoi(std::string("98765").substr(0, static_cast<std::size_t>(d)));
        for (bool stored : {false, true}) {
            const int n = !stored ? d : d < 5 ? d + 5 : 20;
            const std::string l = format(n, {number, name, name, name, name, value});
            const std::string what = "line " + std::to_string(n) + ": " + l;
            // In code page 850 the "Ü" is a single byte, so the size of shown is also its width in
            // columns. With 987 it fills columns 2 to 5, and column 6 must be blank.
            const std::string shown = std::string(stored ? "Ü"_cp850 : "V") + std::to_string(number);
            EXPECT_EQ(l.substr(1, shown.size()), shown) << what;
            EXPECT_EQ(l[1 + shown.size()], ' ') << what << ": number and name apart";
            // Neither tag contains an "N", so the first one found starts the first name. That name
            // may begin at or after its title, while the other three must begin exactly under
            // theirs.
            EXPECT_GE(static_cast<int>(l.find('N')) + 1, title_col("Position")) << what;
            for (const char *t : {"Last", "Lager", "Reaktion"})
                EXPECT_EQ(l.substr(static_cast<std::size_t>(title_col(t) - 1), 4), "NAME")
                    << what << " " << t;
            // Four digits turn -123.456 into -123.5, which is 0.044 off and within the tolerance.
            EXPECT_NEAR(std::stod(l.substr(57)), value, 0.05) << what << ": four digits from column 58";
            EXPECT_LE(plat::len_trim(l), 80) << what;
        }
    }
    // The factor line: the factor, and factor x value from column 58 under the value.
    const double factor = 1.35, stored = 12.5;
    // The product is 1.35 x 12.5 = 16.875. The factor is read from columns 51 to 57 alone, so a
    // factor printed elsewhere cannot pass.
    const std::string f = format(10, {factor, factor * stored});
    EXPECT_NEAR(std::stod(f.substr(50, 7)), factor, 0.0005) << f;
    EXPECT_NEAR(std::stod(f.substr(57)), factor * stored, 0.005) << f;
}

} // namespace
} // namespace msk
