// The key interpreter and the character store of the field editor, yes/no fields, the take-over
// letter, the wait outside a field, and the palette of one-character fields on every way out.
#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmchkz.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/lmtime.h"
#include "Library/Msklib/masks/numein.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "incl/mpull.h"
#include "incl/mskrun.h"

#include <gtest/gtest.h>

namespace msk {
namespace {

void numeric_field(int n, int cursor) {
    mskcom.text_field = 0;
    mskcom.col = 10;
    mskcom.row = 5;
    mskcom.cursor = cursor;
    (void)n;
}

TEST(Actcha, DigitsEnterANumericFieldFromTheRight) {
    test::Bench b;
    struct Row {
        const char *before;
        char typed;
        const char *after;
        int beeps;
    } rows[] = {
        {"   12", '3', "  123", 0},
        {"12345", '3', "12343", 1}, // full: one beep, the last digit is overwritten
        {"     ", '7', "    7", 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.before);
        mskrun.beeps = 0;
        numeric_field(5, 6);
        std::string text = r.before;
        mskcom.typed = r.typed;
        Actcha(text, 5);
        EXPECT_EQ(text, r.after);
        EXPECT_EQ(beep_count(), r.beeps);
        EXPECT_EQ(b.at(10, 5, 5), r.after);
    }
}

TEST(Actbla, BlankRightAlignsWhatWasTyped) {
    test::Bench b;
    numeric_field(6, 3);
    std::string text = "12    ";
    Actbla(text, 6, 3);
    EXPECT_EQ(text, "    12");
    EXPECT_EQ(mskcom.cursor, 7);
    Actbla(text, 6, 1);
    EXPECT_EQ(text, "      ");
}

TEST(Chknum, AllowedCharactersOfNumericAndYesNoFields) {
    test::Bench b;
    struct Row {
        int typed;
        bool yes_no, integer;
        int reject;
        int stored;
    } rows[] = {
        {'5', false, false, 0, '5'}, {',', false, false, 0, '.'}, {'.', false, true, 1, '.'},
        {'e', false, false, 0, 'e'}, {'x', false, false, 1, 'x'}, {'j', true, false, 0, '1'},
        {'N', true, false, 0, '0'},  {'5', true, false, 1, '5'},
    };
    for (const Row &r : rows) {
        mpull.yes_no = r.yes_no ? 1 : 0;
        mskcom.int_field = r.integer;
        mskcom.typed = r.typed;
        int reject = -1;
        Chknum(reject);
        EXPECT_EQ(reject, r.reject) << static_cast<char>(r.typed);
        EXPECT_EQ(mskcom.typed, r.stored) << static_cast<char>(r.typed);
    }
    mpull.yes_no = 0;
}

TEST(YesNoField, TypedLetterAndClickSwitchTheValue) {
    test::Bench b;
    mpull.yes_no = 1; // set by the mask for each yes/no field, reset when the field ends
    b.script("text \"j\"\nkey Enter");
    int exit = -7;
    float result = -1;
    Numein(10, 5, 2, "I1", 0, 0, exit, 2, result, 0, 1);
    EXPECT_EQ(exit, 0);
    EXPECT_FLOAT_EQ(result, 1.0f);
    EXPECT_EQ(b.at(10, 5, 1), "J");
    // Shown only (another field of the mask), a yes/no field shows J or N as well.
    mpull.yes_no = 1;
    Numein(20, 7, 2, "I1", 0, 0, exit, 1, result, 0, 1);
    EXPECT_EQ(b.at(20, 7, 1), "N");
    mpull.yes_no = 1;
    Numein(20, 8, 2, "I1", 1, 0, exit, 1, result, 0, 1);
    EXPECT_EQ(b.at(20, 8, 1), "J");
    // Texts elsewhere on the screen are not turned into J or N.
    mpull.yes_no = 1;
    Lmprin(1, 2, 30, 5, 1, "1", 1);
    EXPECT_EQ(b.at(30, 5, 1), "1");

    // A click on the field from another field switches it without waiting for a key.
    maske.state = 2;
    maske.field_row = 3;
    maske.field_col = 10;
    maske.mouse_row = 5;
    maske.mouse_col = 10;
    mpull.yes_no = 1;
    Numein(10, 5, 2, "I1", 1, 0, exit, 2, result, 0, 1);
    EXPECT_EQ(exit, 0);
    EXPECT_FLOAT_EQ(result, 0.0f);
    EXPECT_EQ(b.at(10, 5, 1), "N");
    EXPECT_TRUE(b.done());
}

TEST(OneCharacterField, PaletteComesBackOnEveryWayOut) {
    test::Bench b;
    const int five = maske.palette(5), six = maske.palette(6);
    b.script("key Enter");
    int exit = 0;
    std::string r;
    Alfein(10, 5, 1, "A", "", exit, 2, r);
    EXPECT_EQ(maske.palette(5), five);
    EXPECT_EQ(maske.palette(6), six);
    // The script runs out while the field waits: the editor is left by an exception.
    EXPECT_THROW(Alfein(10, 5, 1, "A", "", exit, 2, r), test::ScriptEnd);
    EXPECT_EQ(maske.palette(5), five);
    EXPECT_EQ(maske.palette(6), six);
}

TEST(HeaderFlag, AMouseReadingReplacesAPendingRequest) {
    test::Bench b;
    Lmprin(1, 2, 5, 5, 4, "Mask", 0);
    int v = -2;
    Lmgpma(1, 8, v);
    b.script("click 40 10");
    int exit = 0;
    std::string r;
    Alfein(10, 4, 5, "ABC", "", exit, 2, r);
    EXPECT_EQ(maske.mouse_button, 1); // the button word holds the click now
    Eas();
    EXPECT_EQ(b.at(5, 5, 4), "    "); // so the background is drawn again
}

TEST(Lmtama, WaitsForAKeyOrAClickWhileTheClockRuns) {
    test::Bench b;
    b.script("tick 2\nmenu 118\ntext \"a\"");
    Lmtama();
    EXPECT_TRUE(b.done());
    EXPECT_EQ(b.at(2, 25, 10), " 10:00:01 ");
    b.script("click 10 10\ntext \"b\"");
    Lmtama(); // the pressed button ends the wait
    EXPECT_EQ(b.pending(), 2);
    Lmtama(); // the release counts as no event; the key ends the wait
    EXPECT_TRUE(b.done());
}

} // namespace
} // namespace msk
