// Pull-down lists read from a mask file and driven by scripted keys and mouse on the headless
// screen: moving past disabled items and the ends, search by key letter, choosing by digit, by
// Enter and by click, the strict list, the packed marks and the take-over filter.
#include "Library/Msklib/masks/lmpula.h"

#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/numein.h"
#include "Library/Msklib/masks/rdmsk.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace msk {
namespace {

namespace fs = std::filesystem;

// Mask 30: list 1 a permanent choice list of three items (the key is a letter, value texts
// follow the item width), list 2 a number list, list 3 a strict text list (kind 12).
const char *const kMask = "#\n"
                          "   30\n"
                          "    5\n"
                          "5 40 3 10 -1 101\n"
                          "Beton     BETON\n"
                          "Holz      HOLZ\n"
                          "Stahl     STAHL\n"
                          "-\n"
                          "    5\n"
                          "5 40 3 10 3 101\n"
                          "1 eins\n"
                          "2 zwei\n"
                          "3 drei\n"
                          "-\n"
                          "    5\n"
                          "5 40 2 10 12 101\n"
                          "Beton     B25\n"
                          "Stahl     S235\n"
                          "#\n";

class Lists : public ::testing::Test {
protected:
    Lists() {
        fs::create_directory("pos");
        fs::current_path("pos");
        std::ofstream("../lists.msk", std::ios::binary) << kMask;
        rdmsk("..\\lists.msk", 30);
    }
    test::Bench bench;
};

struct MoveCase {
    const char *what;
    int kind;
    const char *script;
    int exit;
    const char *result;
};

TEST_F(Lists, DownPastADisabledItemAndTheEnd) {
    const MoveCase cases[] = {
        // Permanent: item 1, Down skips the disabled item 2 to 3, Down again wraps to 1.
        {.what = "permanent list wraps",
         .kind = -1,
         .script = "key Down\nkey Down\nkey Enter",
         .exit = 0,
         .result = "BETON"},
        {.what = "permanent list on item 3",
         .kind = -1,
         .script = "key Down\nkey Enter",
         .exit = 0,
         .result = "STAHL"},
        // Pop-up: the second Down leaves the list and the field with exit code 4.
        {.what = "pop-up list is left", .kind = 1, .script = "key Down\nkey Down", .exit = 4, .result = ""},
    };
    for (const MoveCase &c : cases) {
        rdpull(1);
        mpull.kind_set = c.kind;
        mpull.disabled(2) = 1;
        bench.script(c.script);
        int exit = -1;
        std::string result;
        // Enter takes the current item of a list of kind 2; kind 1 lists only guide the typing.
        if (c.kind == -1)
            mpull.kind_set = -2;
        Alfein(10, 5, 8, "BETON", "", exit, 2, result);
        EXPECT_EQ(exit, c.exit) << c.what;
        if (c.exit == 0) {
            EXPECT_EQ(std::string(plat::Text<8>(result).trimmed()), c.result) << c.what;
        }
        EXPECT_TRUE(bench.done()) << c.what;
        EXPECT_EQ(mpull.kind_set, 0) << c.what << ": the list is reset when the field ends";
    }
}

TEST_F(Lists, ChooserMovesOverDisabledItems) {
    rdpull(1);
    mpull.kind_set = -1;
    mpull.disabled(2) = 1;
    int k = 0;
    Lmchkt(1, 1, k);
    EXPECT_EQ(k, 3);
    Lmchkt(1, 3, k);
    EXPECT_EQ(k, 1);
    mpull.kind_set = 1;
    Lmchkt(1, 3, k);
    EXPECT_EQ(k, 0) << "a pop-up list has no item after its last";
    mpull.disabled(1) = mpull.disabled(3) = 1;
    mpull.disabled(2) = 0;
    mpull.kind_set = -1;
    Lmchkt(1, 2, k);
    EXPECT_EQ(k, 2) << "every other item disabled";
}

TEST_F(Lists, TypedLetterHighlightsByKeyIgnoringCase) {
    rdpull(1);
    mpull.kind_set = 1;
    bench.script("text \"s\"\nkey Enter");
    int exit = -1;
    std::string result;
    int highlighted = 0;
    WindowCalls &w = window_calls();
    auto glue = w.next_event;
    w.next_event = [&](int &k1, int &k2, int &ev, std::string &line) {
        highlighted = mpull.highlighted;
        return glue(k1, k2, ev, line);
    };
    Alfein(10, 5, 8, "", "", exit, 2, result);
    w.next_event = glue;
    EXPECT_EQ(highlighted, 3) << "Stahl by its key letter";
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(std::string(plat::Text<8>(result).trimmed()), "s") << "a choice list only guides the typing";
}

TEST_F(Lists, DigitChoosesInANumberList) {
    // A pop-up number list and a permanent one (as the position list has it).
    for (int kind : {3, -3}) {
        rdpull(2);
        mpull.kind_set = kind;
        bench.script("text \"2\"");
        int exit = -1;
        float result = 0;
        Numein(10, 5, 2, "I1", 1, 0, exit, 2, result, 0, 9);
        EXPECT_EQ(exit, 0) << kind;
        EXPECT_FLOAT_EQ(result, 2.0f) << kind;
        EXPECT_TRUE(bench.done()) << kind;
    }
}

TEST_F(Lists, ClickOnAnItemChoosesIt) {
    rdpull(2);
    // Item 3 lies at column 40, row 7.
    bench.script("click 42 7");
    int exit = -1;
    float result = 0;
    Numein(10, 5, 2, "I1", 1, 0, exit, 2, result, 0, 9);
    EXPECT_EQ(exit, 0);
    EXPECT_FLOAT_EQ(result, 3.0f);
}

TEST_F(Lists, StrictListRefusesATextNotAmongItsItems) {
    rdpull(3);
    bench.script("text \"C30\"\nkey Enter\nkey Esc");
    const int beeps = beep_count();
    int exit = -1;
    std::string result;
    Alfein(10, 5, 5, "B25", "", exit, 2, result);
    EXPECT_EQ(beep_count() - beeps, 1);
    EXPECT_EQ(exit, 3);
}

TEST_F(Lists, ItemsThatFillTheirWidthLeaveNothingBesideTheList) {
    // Items of 6 letters in buttons 6 cells wide at column 40: the pressed face draws its label 3
    // pixels further right; raised again, no tail of the last letter may stay in column 46.
    std::ofstream("../full.msk", std::ios::binary)
        << "#\n   31\n    5\n5 40 3 6 1 101\nBETONX\nHOLZXX\nSTAHLX\n#\n";
    rdmsk("..\\full.msk", 31);
    rdpull(1);
    bench.script("key Down\nkey Down\nkey Down\nkey Esc");
    std::vector<std::vector<std::string>> seen; // rows 5 to 7, columns 40 to 46, at each wait
    WindowCalls &w = window_calls();
    auto glue = w.next_event;
    w.next_event = [&](int &k1, int &k2, int &ev, std::string &line) {
        seen.push_back({bench.at(40, 5, 7), bench.at(40, 6, 7), bench.at(40, 7, 7)});
        return glue(k1, k2, ev, line);
    };
    int exit = -1;
    std::string result;
    Alfein(10, 5, 6, "", "", exit, 2, result);
    w.next_event = glue;
    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (const std::string &r : seen[i])
            EXPECT_EQ(r.back(), ' ') << "wait " << i << ": " << r;
    // Items 1 and 2 were pressed and raised again, item 3 is pressed now.
    EXPECT_EQ(seen.back()[0], "BETONX ");
    EXPECT_EQ(seen.back()[1], "HOLZXX ");
}

TEST_F(Lists, StrictPermanentListRefusesAndStaysOnTheMask) {
    // List 3 (Beton B25, Stahl S235) as a strict pop-up list and as a strict permanent one, the
    // field holding S235 (item 2 current): both refuse C30 with one beep; Down on the last item
    // leaves the pop-up list, while the permanent list wraps to item 1, which Enter takes, and it
    // is still drawn after the field.
    struct Case {
        const char *what;
        int kind;
        const char *script;
        int exit;
        const char *result;
        bool drawn_after;
    } cases[] = {
        {.what = "strict pop-up",
         .kind = 12,
         .script = "text \"C30\"\nkey Enter\nkey Down",
         .exit = 4,
         .result = "",
         .drawn_after = false},
        {.what = "strict permanent",
         .kind = -12,
         .script = "text \"C30\"\nkey Enter\nkey Down\nkey Enter",
         .exit = 0,
         .result = "B25",
         .drawn_after = true},
    };
    for (const Case &c : cases) {
        rdpull(3);
        mpull.kind_set = c.kind;
        bench.script(c.script);
        const int beeps = beep_count();
        int exit = -1;
        std::string result;
        Alfein(10, 5, 5, "S235", "", exit, 2, result);
        EXPECT_EQ(beep_count() - beeps, 1) << c.what;
        EXPECT_EQ(exit, c.exit) << c.what;
        if (c.exit == 0) {
            EXPECT_EQ(std::string(plat::Text<5>(result).trimmed()), c.result) << c.what;
        }
        EXPECT_EQ(bench.at(40, 5, 5) == "Beton", c.drawn_after) << c.what << ": " << bench.at(40, 5, 5);
        EXPECT_TRUE(bench.done()) << c.what;
    }
}

TEST(ListMarks, PackedMarksSurviveAWindowMove) {
    test::Bench bench;
    plat::Arr<std::int32_t, 25> marks{};
    marks(1) = 1;
    marks(3) = 1;
    marks(10) = 1;
    Lmpge1(1, 7, marks, 10); // items 7, 9 and 16 of the whole list
    EXPECT_EQ(static_cast<unsigned char>(mpull.packed_marks.view()[0]), 0x02u) << "item 7: bit 1 of byte 1";
    EXPECT_EQ(static_cast<unsigned char>(mpull.packed_marks.view()[1]), 0x81u) << "items 9 and 16";
    plat::Arr<std::int32_t, 25> back{};
    Lmpge1(0, 5, back, 12); // items 5 ... 16 seen from another first item
    EXPECT_EQ(back(3), 1);
    EXPECT_EQ(back(5), 1);
    EXPECT_EQ(back(12), 1);
    EXPECT_EQ(back(1) + back(2) + back(4) + back(6) + back(11), 0);
}

TEST(ListMarks, TakeOverFilterFromDigits) {
    test::Bench bench;
    Lmslun("1010", 4);
    EXPECT_EQ(maske.filter(1), 1 + 4);
    EXPECT_EQ(maske.filter(2) + maske.filter(3) + maske.filter(4), 0);
    Lmslun("000000001", 9);
    EXPECT_EQ(maske.filter(2), 1) << "digit 9 is bit 0 of word 2";
    Lmpull();
    EXPECT_EQ(maske.filter(1), 255) << "the reset opens the filter";
}

} // namespace
} // namespace msk
