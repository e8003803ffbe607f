// A small test mask run in the program window of the headless front end: scripted keys, clicks,
// pastes and clock ticks go through the real window procedures and event queue to the fields, and
// the screen is read back as cells.
#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/inimsk.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/numein.h"
#include "Library/Msklib/testing/window_testing.h"
#include "incl/commal.h"
#include "incl/maske.h"
#include "incl/mskcom.h"
#include "platform/runtime/cp850_literal.h"

#include <algorithm>
#include <cstdlib>

namespace msk::test {
namespace {

// Fixture that plays one script against a short mask. A test hands its keys and clicks to run(),
// then checks the returned Outcome and reads the screen back through cells() and beeps(). A test
// with several scripts calls TearDown() and SetUp() between them, so that each starts on a new
// window.
class MaskWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        set_up_window();
        // The target path is relative, so the file lands in the working directory;
        // SUITE_SOURCE_DIR must be set. Overwriting lets SetUp() run again within one test.
        std::filesystem::copy_file(std::filesystem::path(std::getenv("SUITE_SOURCE_DIR")) /
                                       "Library/Msklib/masks/testdata/bconf",
                                   "bconf", std::filesystem::copy_options::overwrite_existing);
    }
    // The test mask: a length (F6.1, 0 to 50), a name (8 characters) and the button " Daten ".
    struct Outcome {
        // -7 is none of the exit codes expected here, so a field that never ran differs from one
        // that ended with 0.
        int exit_length = -7, exit_name = -7, hit = 0;
        float length = 0;
        std::string name;
    };
    // The lambda fills o by reference while the front end plays the script. Without the name
    // field, exit_name stays -7 and name stays empty.
    Outcome run(const std::string &script, bool with_name = true) {
        Outcome o;
        front().load_script(script);
        plat::RunResult r = front().run([&] {
            Inimsk(0);
            Lmprin(1, 2, 3, 5, 14, "Länge [m]   :"_cp850, 0);
            Lmknop(30, 10, 7, " Daten ", 2, 0);
            Numein(20, 5, 4, "F6.1", 6.0f, 5.0f, o.exit_length, 2, o.length, 0.0f, 50.0f);
            if (with_name)
                Alfein(20, 7, 8, "Balken", "Neu", o.exit_name, 2, o.name);
            int e = 0;
            // The button is asked last: a hot key or click that made the fields leave must still
            // be there to set hit.
            Lmtein(30, 10, 7, " Daten ", 2, e, 2, 1, o.hit);
            return 0;
        });
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.exit_code, 0);
        return o;
    }
    // Column and row count from 1, as in the mask calls. The screen holds one byte per cell, so
    // expected texts with umlauts are CP850 literals: the 13 cells of the length label would be 14
    // bytes in UTF-8.
    std::string cells(int col, int row, int n) {
        return front()
            .cells()
            .lines.at(static_cast<std::size_t>(row - 1))
            .substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n));
    }
    int beeps() {
        const auto t = front().window().transcript();
        return static_cast<int>(std::count(t.begin(), t.end(), std::string("beep")));
    }
};

// 12.25 lies halfway between two values of F6.1 and must round up to 12.3. Right steps over the
// "B", so the X overwrites the "a", and the name comes back padded to its 8 characters.
TEST_F(MaskWindowTest, TypedNumberIsRoundedAndTextEdited) {
    const Outcome o = run("text \"12,25\"\nkey Enter\nkey Right\ntext \"X\"\nkey Enter");
    EXPECT_EQ(o.exit_length, 0);
    EXPECT_FLOAT_EQ(o.length, 12.3f);
    EXPECT_EQ(o.exit_name, 0);
    EXPECT_EQ(o.name, "BXlken  ");
    EXPECT_EQ(cells(3, 5, 13), "Länge [m]   :"_cp850);
    EXPECT_EQ(cells(20, 5, 6), "  12.3");
    EXPECT_EQ(cells(20, 7, 8), "BXlken  ");
    EXPECT_EQ(beeps(), 0);
}

// The copy is made while the field is still being edited; the clipboard gets the text without the
// padding that the field result has.
TEST_F(MaskWindowTest, CopyCommandTakesTheFieldText) {
    const Outcome o = run("key Enter\nkey Right\ntext \"X\"\nctrl C\nkey Enter");
    EXPECT_EQ(o.name, "BXlken  ");
    EXPECT_EQ(front().window().local_clipboard().text(), "BXlken");
}

// 77 is above the limit of 50 and "x" is no digit, which makes the two beeps. Esc then leaves with
// the starting value 6.0.
TEST_F(MaskWindowTest, WrongNumbersAreRefusedWithABeep) {
    const Outcome o = run("text \"77\"\nkey Enter\ntext \"x\"\nkey Esc", false);
    EXPECT_EQ(o.exit_length, 3);
    EXPECT_FLOAT_EQ(o.length, 6.0f);
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(cells(20, 5, 6), "   6.0");
}

TEST_F(MaskWindowTest, ExitCodesOfKeysAndClicks) {
    struct Row {
        const char *script;
        int exit;
    } rows[] = {
        {"key PgDn", 1},          {"key Up", 2},      {"key Esc", 3},     {"key Down", 4},
        {"key PgUp", 5},          {"key Tab", 0},     {"click 78 25", 1}, {"click 73 25", 5},
        {"click 40 12 right", 0}, {"click 40 12", 4}, {"close", 3},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.script);
        // SetUp() has already run once for the test itself, so each row first takes that window
        // down.
        TearDown();
        SetUp();
        const Outcome o = run(r.script, false);
        EXPECT_EQ(o.exit_length, r.exit);
    }
}

TEST_F(MaskWindowTest, ButtonFiresByHotKeyAndByClick) {
    Outcome o = run("alt d");
    EXPECT_EQ(o.exit_length, 4);
    EXPECT_EQ(o.exit_name, 4); // the name field passes the hot key on
    EXPECT_EQ(o.hit, 1);
    TearDown();
    SetUp();
    o = run("click 33 10");
    EXPECT_EQ(o.hit, 1);
    EXPECT_FLOAT_EQ(o.length, 6.0f);
    TearDown();
    SetUp();
    // No button answers to this letter, so hit must stay 0.
    o = run("alt x\nkey Enter");
    EXPECT_EQ(o.hit, 0);
}

// The clipboard is filled before the run. The script holds no Enter, yet the field must end with
// code 0.
TEST_F(MaskWindowTest, PasteFromTheClipboard) {
    front().window().local_clipboard().set_text("1,5");
    const Outcome o = run("ctrl V", false);
    EXPECT_EQ(o.exit_length, 0);
    EXPECT_FLOAT_EQ(o.length, 1.5f);
    EXPECT_EQ(cells(20, 5, 6), "   1.5");
}

TEST_F(MaskWindowTest, ClockRunsWithTheVirtualClockWhileTheFieldWaits) {
    run("tick 4\nkey Enter", false);
    EXPECT_EQ(cells(2, 25, 10), " 10:00:02 ");
    EXPECT_EQ(cells(14, 25, 12), " Position : ");
}

// run() is not used because no field takes part; with nothing waiting for input, the script can be
// empty.
TEST_F(MaskWindowTest, MaskStartAndEmptyScreenOfTheStartUpShowPlanNumbersAndTheStoppedClock) {
    commal.planfl = 1;
    front().load_script("");
    front().run([] {
        Inimsk(0);
        Eas();
        int stopped = 2;
        Lmgpma(1, 5, stopped);
        return 0;
    });
    EXPECT_EQ(cells(14, 25, 12), " Plan Nr. : ");
    EXPECT_EQ(cells(2, 25, 10), " LADE PRG ");
    EXPECT_EQ(maske.palette(19), 4);
    // commal is global, so it is reset to keep the plan flag out of later tests.
    commal = {};
}

} // namespace
} // namespace msk::test
