// Text fields and the field exit codes driven by scripted keys and clicks: line editing, the first
// key that replaces the text, pastes, every exit code of the key and mouse table, mouse navigation
// between fields and the end-of-mask button.
#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/endc.h"
#include "Library/Msklib/masks/numein.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "incl/mpull.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

namespace msk {
namespace {

using namespace plat::literals;

// Runs the real field routines against a test bench: a case queues keys, clicks or recorded
// events, calls Alfein, Numein or Endc, and compares the exit code, the returned value, the screen
// cells and the number of beeps. The two tables drive one loop each, with a new bench per row so
// that no state passes between rows. Other cases set maske, mskcom or mpull by hand after the
// bench is built, to start a field in the middle of a mouse move, a copy or a paste. Exit codes
// start at -7, which none of the cases expects, so a code that was never written shows up.
struct TextCase {
    const char *what;
    const char *text;
    const char *script;
    const char *result;
    int beeps;
};

// A character put on the last position already beeps, and the cursor stays there: of "ABCDEFG" in
// five cells, E, F and G all land on position 5, which gives "ABCDG" and three beeps. The same
// rule gives the one beep after End and "X". Ins opens a blank at the cursor: "ABC  " becomes "A
// BC ", and X then fills the gap. The paste rows have no Enter because a paste ends the field
// itself; text beyond the field is cut without a beep.
const TextCase text_cases[] = {
    {"first typed character replaces the text", "ABC  ", "text \"X\"\nkey Enter", "X    ", 0},
    {"after a cursor key the character overwrites", "ABC  ", "key Right\ntext \"X\"\nkey Enter", "AXC  ", 0},
    {"insert a blank", "ABC  ", "key Right\nkey Ins\ntext \"X\"\nkey Enter", "AXBC ", 0},
    {"insert refused in a full field", "ABCDE", "key Ins\nkey Enter", "ABCDE", 1},
    {"delete at the cursor", "ABC  ", "key Del\nkey Enter", "BC   ", 0},
    {"backspace deletes before the cursor", "ABC  ", "key Right 2\nkey Back\nkey Enter", "AC   ", 0},
    {"backspace at position 1 beeps", "ABC  ", "key Back\nkey Enter", "ABC  ", 1},
    {"end and home", "ABC  ", "key End\ntext \"X\"\nkey Home\ntext \"Y\"\nkey Enter", "YBC X", 1},
    {"typing past the end beeps and stays on the last position", "     ", "text \"ABCDEFG\"\nkey Enter",
     "ABCDG", 3},
    {"plus is a character in a text field", "     ", "text \"a+b\"\nkey Enter", "a+b  ", 0},
    {"tab takes the default", "ABC  ", "key Tab", "DEF  ", 0},
    {"pasted text replaces the field", "ABC  ", "paste \"Hallo Welt\"", "Hallo", 0},
    {"pasted control characters become blanks", "ABC  ", "paste \"a\tb\"", "a b  ", 0},
};

TEST(Alfein, EditsTheText) {
    for (const TextCase &c : text_cases) {
        SCOPED_TRACE(c.what);
        test::Bench b;
        b.script(c.script);
        int exit = -7;
        std::string result;
        Alfein(10, 4, 5, c.text, "DEF", exit, 2, result);
        EXPECT_EQ(exit, 0);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(beep_count(), c.beeps);
        // The cells must show the same five characters as the result, trailing blanks included, so
        // a field that returns the right text but leaves an old one on the screen fails.
        EXPECT_EQ(b.at(10, 4, 5), c.result);
        EXPECT_TRUE(b.done());
    }
}

// Ctrl+Right (key code 116) and other extended keys: the window glue sends Ctrl+Right as Right
// and drops F5, so the reader gets their codes as recorded events.
TEST(Alfein, CtrlRightAndUnknownExtendedKeys) {
    test::Bench b;
    // Ctrl+Right jumps behind the last letter: in "AB   " the cursor goes from position 1 to 3, so
    // C gives "ABC  ". A move by one cell would have given "AC   ".
    b.event(116, 39, 3);
    b.script("text \"C\"\nkey Enter");
    int exit = -7;
    std::string result;
    Alfein(10, 4, 5, "AB   ", "DEF", exit, 2, result);
    EXPECT_EQ(result, "ABC  ");
    EXPECT_EQ(beep_count(), 0);
    // The unknown code costs one beep and leaves both text and cursor key handling alone; the
    // field goes on waiting, so Enter is still needed. The beeps add up over both calls, hence 0
    // before and 1 now.
    b.event(63, 116, 3);
    b.script("key Enter");
    Alfein(10, 4, 5, "ABC  ", "DEF", exit, 2, result);
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(result, "ABC  ");
    EXPECT_EQ(beep_count(), 1);
    EXPECT_TRUE(b.done());
}

TEST(Alfein, HandsTheFieldTextToTheCopyCommand) {
    test::Bench b;
    b.script("key Right\ntext \"X\"\nkey Enter");
    int exit = 0;
    std::string result;
    Alfein(10, 4, 5, "ABC", "", exit, 2, result);
    // The field hands over its line each time it waits, here at least for Right, X and Enter. The
    // first line holds the text before any key, the last one the text after X.
    ASSERT_GE(b.lines_seen.size(), 3u);
    // The explicit length 6 keeps the zero byte behind the five characters in the comparison;
    // without it the string would end at the blanks.
    EXPECT_EQ(b.lines_seen.front().substr(0, 6), std::string("ABC  \0", 6));
    EXPECT_EQ(b.lines_seen.back().substr(0, 6), std::string("AXC  \0", 6));
    EXPECT_EQ(b.lines_seen.back().size(), 80u);
}

TEST(Alfein, PastePendingFillsTheNextField) {
    test::Bench b;
    // State 4 with a mouse cell inside the field stands for a paste that waits for its target:
    // column 12 lies in the field's columns 10 to 17. The five copied characters replace "alt" and
    // are padded to eight.
    mskcom.copy_buffer = "Beton";
    mskcom.copy_kind = 1;
    maske.copy_len = 5;
    maske.state = 4;
    maske.mouse_row = 6; // the field the mouse went to
    maske.mouse_col = 12;
    b.script("key Enter");
    int exit = 0;
    std::string result;
    Alfein(10, 6, 8, "alt", "", exit, 2, result);
    EXPECT_EQ(result, "Beton   ");
    EXPECT_EQ(maske.state, 1);

    // A copy from a numeric field does not go into a text field.
    mskcom.copy_kind = 0;
    // The first call ended with state 1, so the waiting paste has to be set up again. This time it
    // is refused with one beep and the old text stays.
    maske.state = 4;
    maske.mouse_row = 6;
    maske.mouse_col = 12;
    b.script("key Enter");
    Alfein(10, 6, 8, "alt", "", exit, 2, result);
    EXPECT_EQ(result, "alt     ");
    EXPECT_EQ(beep_count(), 1);
}

// Each row has just one wrong argument, so the order in which Alfein checks n, column and row does
// not matter here. ADD_FAILURE is reached only when Alfein returns instead of throwing.
TEST(Alfein, WrongArgumentsStopTheProgram) {
    test::Bench b;
    int exit = 0;
    std::string r;
    const struct {
        int col, row, n;
        const char *message;
    } rows[] = {
        {1, 1, 0, "*F*ALFEIN: NCH<0"}, {-1, 1, 3, "*F*ALFEIN: NSPALT<0"}, {1, -1, 3, "*F*ALFEIN: NZEIL<0"}};
    for (const auto &w : rows) {
        try {
            Alfein(w.col, w.row, w.n, "abc", "", exit, 2, r);
            ADD_FAILURE() << w.message;
        } catch (const plat::ProgramEnd &end) {
            EXPECT_EQ(end.reason, w.message);
        }
    }
}

// key1 and event have defaults because only two rows need a recorded event; event 0 means that
// nothing is recorded and the script alone drives the field.
struct ExitCase {
    const char *what;
    const char *script;
    int exit;
    int key1 = 0, event = 0; // an event recorded by the glue before the script
};

// A five-character text field at (10, 4) with the cursor on its first position.
const ExitCase exit_cases[] = {
    {"Enter", "key Enter", 0},
    {"right click outside the status bar", "click 40 10 right", 0},
    {"clipboard paste", "paste \"x\"", 0},
    {"load-transfer dialog closed", "", 0, 13, -88},
    {"Tab takes the default", "key Tab", 0},
    {"help, then Enter", "key F1\nkey Enter", 0},
    {"PgDn", "key PgDn", 1},
    {"click on the forward button", "click 78 25", 1},
    {"Up", "key Up", 2},
    {"Left at position 1", "key Left", 2},
    {"Esc", "key Esc", 3},
    {"redraw request after the project dialog", "", 3, 27, 20112},
    {"Down", "key Down", 4},
    {"Right after the last position", "key Right 5", 4},
    {"left click on another cell", "click 40 10", 4},
    {"hot key", "alt D", 4},
    {"PgUp", "key PgUp", 5},
    {"click on the back button", "click 73 25", 5},
    {"clock ticks and the save command keep the field waiting", "tick 3\nmenu 118\nkey Enter", 0},
    {"clicks on the clock and the position field keep it waiting", "click 5 25\nclick 40 25\nkey Down", 4},
};

// The text "ABC" is padded to five cells, so four Right keys reach position 5 and the fifth leaves
// the field with 4. The clicks at columns 78 and 73 of row 25 hit the arrows of the page buttons
// and give the same codes as PgDn and PgUp. Rows whose first input keeps the field waiting end
// with a key of known code, which is the code then expected.
TEST(FieldExit, EveryKeyAndClickGivesItsCode) {
    for (const ExitCase &c : exit_cases) {
        SCOPED_TRACE(c.what);
        test::Bench b;
        if (c.event != 0)
            b.event(c.key1, 0, c.event);
        b.script(c.script);
        int exit = -7;
        std::string result;
        Alfein(10, 4, 5, "ABC", "DEF", exit, 2, result);
        EXPECT_EQ(exit, c.exit);
        // A click leaves its release in the queue; nothing else may be left.
        EXPECT_LE(b.pending(), 1);
    }
}

// Q comes after F1 but is still the first typed character, so it clears the whole field. Had F1
// counted as a key of the editor, Q would only overwrite the A and give "QBC  ".
TEST(FieldEditor, HelpIsShownAndTheFieldRedrawn) {
    test::Bench b;
    suite::testing::BoxRecorder dialogs;
    mpull.help = 12; // the field's help text, until the field ends
    mpull.help_stem = "KEINE";
    b.script("key F1\ntext \"Q\"\nkey Enter");
    int exit = -7;
    std::string result;
    Alfein(10, 4, 5, "ABC", "", exit, 2, result);
    ASSERT_EQ(dialogs.boxes.size(), 1u); // the help dialog, here telling that the help file is missing
    EXPECT_EQ(dialogs.boxes[0].caption, "Hilfe");
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(b.at(10, 4, 5), "Q    ");
    EXPECT_EQ(result, "Q    "); // the help key does not count as editing
}

TEST(FieldEditor, MenuCommandsAreOfferedOnlyWhileTheFieldWaits) {
    test::Bench b;
    std::vector<std::pair<int, bool>> log;
    // The hook keeps the calls in their order, so the test fixes the sequence 111, 109, 110 as
    // well as the switching on before the wait and off after it.
    window_calls().menu_enable = [&](int id, bool on) { log.emplace_back(id, on); };
    mpull.help = 3;
    window_calls().clipboard_has_text = [] { return true; };
    b.script("key Enter");
    int exit = 0;
    std::string result;
    Alfein(10, 4, 5, "ABC", "", exit, 2, result);
    const std::vector<std::pair<int, bool>> expect = {{111, true},  {109, true},  {110, true},
                                                      {111, false}, {109, false}, {110, false}};
    EXPECT_EQ(log, expect);
    // A field of the status bar offers no copy.
    log.clear();
    // The second half takes away what the commands depend on: no clipboard text, no help number,
    // and a field in row 25. The log is cleared first, since the comparison covers the whole list;
    // now it may hold only the three calls that switch off.
    window_calls().clipboard_has_text = [] { return false; };
    mpull.help = 0;
    b.script("key Enter");
    Alfein(76, 25, 1, " ", "", exit, 2, result);
    const std::vector<std::pair<int, bool>> greyed = {{111, false}, {109, false}, {110, false}};
    EXPECT_EQ(log, greyed);
}

TEST(FieldExit, SaveCommandRunsTheSaveHook) {
    test::Bench b;
    // The save command does not end the field, so Enter has to follow to bring Alfein back.
    b.script("menu 118\nkey Enter");
    int exit = -7;
    std::string result;
    Alfein(10, 4, 5, "ABC", "", exit, 2, result);
    EXPECT_EQ(b.saves, 1);
}

TEST(FieldExit, HotKeyInTheBottomRowGivesFive) {
    test::Bench b;
    b.script("alt D");
    // State 2 makes Endc wait for a key at once; with 1 it would return without reading the
    // script. The same hot key gives 4 in a field of the mask.
    int state = 2, code = -7;
    maske.state = 1;
    Endc(state, code);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(maske.key_class, 32);
}

TEST(FieldExit, NumericPlusTakesTheDefault) {
    test::Bench b;
    b.script("text \"+\"");
    // The value is 1 and the default 2, so the result 2 can only come from the default. In a text
    // field the plus sign is an ordinary character.
    int exit = -7;
    float r = 0;
    Numein(10, 4, 4, "F6.1", 1, 2, exit, 2, r, -10, 10);
    EXPECT_EQ(exit, 0);
    EXPECT_FLOAT_EQ(r, 2.0f);
}

TEST(MouseNavigation, FieldsPassTheFocusOnToTheClickedOne) {
    test::Bench b;
    // The click hits the third field, columns 30 to 34 of row 8. It does not place the cursor at
    // the clicked cell: editing starts at position 1, Right moves to 2, and Z turns "CCC" into
    // "CZC".
    b.script("click 31 8\nkey Right\ntext \"Z\"\nkey Enter");
    int e1 = -7, e2 = -7, e3 = -7;
    std::string r1, r2, r3;
    Alfein(10, 6, 5, "AAA", "", e1, 1, r1);
    Alfein(30, 7, 5, "BBB", "", e2, 1, r2);
    Alfein(30, 8, 5, "CCC", "", e3, 1, r3);
    Alfein(10, 6, 5, "AAA", "", e1, 2, r1);
    EXPECT_EQ(e1, 4);
    // State 2 means that a click is on its way to its field. The second field therefore returns 4
    // without taking any of the keys meant for the third.
    EXPECT_EQ(maske.state, 2);
    Alfein(30, 7, 5, "BBB", "", e2, 2, r2);
    EXPECT_EQ(e2, 4);
    Alfein(30, 8, 5, "CCC", "", e3, 2, r3);
    EXPECT_EQ(e3, 0);
    EXPECT_EQ(r3, "CZC  ");
    EXPECT_EQ(b.at(10, 6, 5), "AAA  ");
    EXPECT_EQ(b.at(30, 7, 5), "BBB  "); // the second field was never edited
}

TEST(Endc, FirstCallSwitchesToEditingThenWaitsOnTheForwardButton) {
    test::Bench b;
    // With state 1 the first call reads no input: it sets state to 2 and returns 5, which sends
    // the caller back through the mask, now for editing. Only the later calls wait on the button.
    int state = 1, code = 0;
    Endc(state, code);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(maske.state, 1);

    b.script("key PgDn");
    Endc(state, code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(b.at(76, 25, 5), " [»] "_cp850);

    b.script("click 40 10");
    Endc(state, code);
    EXPECT_EQ(code, 5); // a click anywhere while waiting on the button goes back into the mask

    b.script("key Enter");
    // maske.state is put back to 1, the value the first call left, so that Enter is tried from the
    // normal waiting state and not from what the click left behind.
    maske.state = 1;
    Endc(state, code);
    EXPECT_EQ(code, 0);
}

// The rows check bounds, not contents: a field at column 76 with 10 characters would reach column
// 85, and one of 100 is wider than the 80 columns of the screen. Whatever the keys do, the result
// must have exactly n characters, although 300 are passed in.
TEST(FieldEditor, FieldsAtTheScreenEdgeAndLongTextsStayInsideTheirBuffers) {
    const std::string long_text(300, 'x');
    struct Row {
        const char *what;
        int col, row, n;
        std::string script;
    } rows[] = {
        {"field running past column 80", 76, 24, 10, "paste \"" + long_text + "\""},
        {"one-character field in the last column", 80, 24, 1, "text \"abc\"\nkey Home\nkey Enter"},
        {"field wider than the screen", 1, 3, 100, "key End\ntext \"abc\"\nkey Ins\nkey Del\nkey Enter"},
        {"copy request of a field wider than the copy buffer", 1, 3, 100, "key Enter"},
        {"field on the bottom row", 30, 25, 5, "text \"ab\"\nkey Back\nkey Enter"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        test::Bench b;
        b.script(r.script);
        // The label picks the row that gets the copy request, so changing its first words would
        // silently turn that row into a plain Enter. State 3 with the mouse on the field's own
        // first cell makes this field the one to be copied.
        if (std::string(r.what).find("copy request") == 0) {
            maske.state = 3;
            maske.field_row = 3;
            maske.field_col = 1;
            maske.mouse_row = 3;
            maske.mouse_col = 1;
        }
        int exit = -7;
        std::string result;
        Alfein(r.col, r.row, r.n, long_text, "", exit, 2, result);
        EXPECT_EQ(exit, 0);
        EXPECT_EQ(static_cast<int>(result.size()), r.n);
        EXPECT_TRUE(b.done());
    }
}

TEST(FieldEditor, NumericFieldAtTheScreenEdgeTakesALongPaste) {
    test::Bench b;
    // Esc stands behind the paste as a check: it gives 3 in a field, so exit 0 shows that the
    // paste alone ended the editing.
    b.script("paste \"" + std::string(200, '9') + "\"\nkey Esc");
    int exit = -7;
    float result = 0;
    Numein(78, 24, 4, "F6.1", 2.0f, 0, exit, 2, result, -1e6f, 1e6f);
    // 200 nines are no number of a real: the old text comes back and is taken.
    EXPECT_EQ(exit, 0);
    EXPECT_FLOAT_EQ(result, 2.0f);
}

} // namespace
} // namespace msk
