// The mask screen read back as cells: the empty screen with its status bar after start-up, the
// clock, the text output rules and the settings file of the start-up.
#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/inimsk.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmrbco.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/lmtime.h"
#include "Library/Msklib/masks/outte68x.h"
#include "Library/Msklib/masks/screen_class.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "incl/commal.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

#include <fstream>

namespace msk {
namespace {

using namespace plat::literals;

// Checks the mask screen by reading it back in three ways: as text by cell, as a dump of colour
// digits, and as single pixels where a panel or stroke has no text. The bench starts with the
// screen already drawn and a virtual clock at 10:00:00, so a case changes one thing, calls the
// drawing routine and looks again. Positions passed to the bench count from 1, those in a dump
// from 0. Expected colours go through slot(), because the routines name palette slots while the
// dump holds the colour itself as a hex digit.
char hex(int v) {
    return "0123456789ABCDEF"[v & 15];
}

TEST(Inimsk, DrawsTheEmptyScreenWithItsStatusBar) {
    test::Bench b;
    EXPECT_EQ(b.at(2, 25, 10), " 10:00:00 ");
    EXPECT_EQ(b.at(14, 25, 12), " Position : ");
    EXPECT_EQ(b.at(71, 25, 10), " [«]  [»] "_cp850);
    EXPECT_EQ(b.row(10), std::string(80, ' '));
    const plat::CellDump d = b.cells();
    // The dump is indexed by row, then column, from 0: [24][72] is row 25, column 73, where the
    // arrow of the back button stands, and [24][71] is the bracket before it.
    EXPECT_EQ(d.bg[9][40], hex(slot(2)));   // mask background
    EXPECT_EQ(d.fg[24][72], hex(slot(19))); // the arrow of a page button in the hot-key colour
    EXPECT_EQ(d.fg[24][71], hex(slot(7)));  // its brackets in the button text colour
    EXPECT_EQ(d.fg[24][3], hex(slot(7)));   // the clock
    EXPECT_EQ(maske.mouse_switch, 1);       // 0 in the settings file
    EXPECT_EQ(maske.mouse_x, 320);
    EXPECT_EQ(maske.mouse_y, 175);
    EXPECT_EQ(maske.palette(19), 4);
    EXPECT_EQ(maske.filter(4), 255);
    EXPECT_EQ(maske.mouse_button, 0);
}

TEST(Inimsk, PlanNumbersChangeTheLabel) {
    test::Bench b;
    commal.planfl = 1;
    // Start-up has already drawn the bar and set this flag to 0. Without -1 Eas would leave the
    // bar alone and the old label would stay.
    maske.mouse_button = -1;
    Eas();
    EXPECT_EQ(b.at(14, 25, 12), " Plan Nr. : ");
}

TEST(Inimsk, MissingSettingsFileEndsTheProgram) {
    test::Bench b;
    std::filesystem::remove("bconf");
    EXPECT_THROW(Inimsk(0), plat::ProgramEnd);
    // The second file exists but holds only three lines, so a file that is too short must end the
    // program just like a missing one.
    std::ofstream("BCONF") << "1\n2\n3\n";
    EXPECT_THROW(Inimsk(0), plat::ProgramEnd);
}

TEST(Clock, AdvancesWithTheVirtualClockWhileAFieldWaits) {
    test::Bench b;
    // Two ticks move the clock by one second, so a tick is half a second; the 120 ticks below add
    // a minute and lead from 10:00:01 to 10:01:01.
    b.script("tick 2\nkey Enter");
    int exit = 0;
    std::string r;
    Alfein(10, 4, 5, "ABC", "", exit, 2, r);
    EXPECT_EQ(b.at(2, 25, 10), " 10:00:01 ");
    b.script("tick 120\nkey Enter");
    Alfein(10, 4, 5, "ABC", "", exit, 2, r);
    EXPECT_EQ(b.at(2, 25, 10), " 10:01:01 ");
}

TEST(Clock, ClickOnTheClockSwitchesToTheDateAndTheFieldStaysActive) {
    test::Bench b;
    // Column 5 lies in the clock, columns 2 to 11 of the bottom row. The click changes what the
    // clock shows and does not end the field; exit 0 comes from Enter.
    b.script("click 5 25\ntick\nkey Enter");
    int exit = -7;
    std::string r;
    Alfein(10, 4, 5, "ABC", "", exit, 2, r);
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(b.at(2, 25, 10), "01.03.2024");
    EXPECT_EQ(maske.clock_mode, 1);
}

TEST(Clock, StatusWordShowsAtOnceAndGivesWayToTheTime) {
    test::Bench b;
    int mode = 3;
    // The first argument 1 writes a parameter, 2 reads it; number 5 is the clock display. The
    // status word is drawn at once and the mode falls back to 0, so the next drawing of the clock
    // shows the time.
    Lmgpma(1, 5, mode);
    EXPECT_EQ(b.at(2, 25, 10), " BERECHNG ");
    EXPECT_EQ(maske.clock_mode, 0);
    // Lmtime draws nothing within the same second, so the clock must move before the time can
    // replace the word.
    plat::advance_virtual_clock(1 * 1000);
    Lmtime();
    EXPECT_EQ(b.at(2, 25, 10), " 10:00:01 ");
}

TEST(Clock, DateShowsAtOnceEvenWhenTheDayEqualsTheSecond) {
    test::Bench b;
    // Second 1 is drawn first, so the number last shown equals the day of the month. A redraw
    // decided by comparing these numbers alone would miss the change from time to date.
    plat::advance_virtual_clock(1 * 1000); // day 1 of the month
    Lmtime();
    int mode = 1;
    Lmgpma(1, 5, mode);
    EXPECT_EQ(b.at(2, 25, 10), "01.03.2024");
}

TEST(Clock, DrawsOncePerSecond) {
    test::Bench b;
    // The generation changes when something is drawn. Start-up has drawn the current second, so
    // two more calls must leave it as it is.
    const auto g = screen().generation();
    Lmtime();
    Lmtime();
    EXPECT_EQ(screen().generation(), g);
    plat::advance_virtual_clock(5 * 1000);
    Lmtime();
    EXPECT_NE(screen().generation(), g);
}

TEST(Lmseti, DrawsNothingInTheBottomRow) {
    test::Bench b;
    const auto before = screen().snapshot();
    // Row 25 is tried with both signs, since the sign must not let the call get past the rule for
    // the bottom row.
    Lmseti(25, 30, "XXXX", 4, 12, 3);
    Lmseti(-25, 30, "XXXX", 4, 12, 3);
    EXPECT_EQ(screen().snapshot(), before);
}

TEST(Lmprin, NegativeColoursAreIndicesNotSlots) {
    test::Bench b;
    // Colour -12 appears in the dump as C, the hex digit of 12, without a look-up in the palette.
    // The positive 4 and 5 below are slots and appear as slot(4) and slot(5).
    Lmprin(-12, 3, 5, 3, 4, "Test", 1);
    const plat::CellDump d = b.cells();
    EXPECT_EQ(b.at(5, 3, 4), "Test");
    EXPECT_EQ(d.fg[2][5], 'C');
    EXPECT_EQ(d.bg[2][5], '3');
    Lmprin(4, 5, 5, 4, 4, "Slot", 0);
    const plat::CellDump e = b.cells();
    EXPECT_EQ(e.fg[3][5], hex(slot(4)));
    EXPECT_EQ(e.bg[3][5], hex(slot(5)));
    EXPECT_EQ(maske.palette(1), 0); // slots 1 and 2 restored after the call
    EXPECT_EQ(maske.palette(2), 7);
}

TEST(Eas, HeaderFlagMinusTwoKeepsBackgroundAndStatusBar) {
    test::Bench b;
    // The word is there to be lost: the background fill made under any other flag would wipe it.
    // With -2 the clock still moves on to second 7.
    Lmprin(1, 2, 5, 5, 4, "Mask", 0);
    int v = -2;
    Lmgpma(1, 8, v);
    plat::advance_virtual_clock(7 * 1000);
    Eas();
    EXPECT_EQ(b.at(5, 5, 4), "Mask");
    EXPECT_EQ(b.at(2, 25, 10), " 10:00:07 ");
    EXPECT_EQ(b.at(14, 25, 12), " Position : ");
}

TEST(Lmgpma, ParametersReadAndWriteTheMaskState) {
    test::Bench b;
    int v = 9;
    Lmgpma(2, 2, v);
    EXPECT_EQ(v, 0);
    v = 5;
    // Writing 5 to parameter 2 has no lasting effect; it reads 0 again. Parameter 1 is
    // maske.state, numbers from 100 up reach the palette, so 119 is slot 19, and the unknown 55
    // leaves v untouched.
    Lmgpma(1, 2, v);
    Lmgpma(2, 2, v);
    EXPECT_EQ(v, 0);
    v = 3;
    Lmgpma(1, 1, v);
    EXPECT_EQ(maske.state, 3);
    Lmgpma(2, 119, v);
    EXPECT_EQ(v, maske.palette(19));
    v = 42;
    Lmgpma(2, 55, v);
    EXPECT_EQ(v, 42);
}

TEST(Lmxypi, CellsAndPixels) {
    test::Bench b;
    int x1, x2, y1, y2;
    // The arguments are column, width in columns, the two x results, row and the two y results. A
    // cell is 8 by 14 pixels and the ends are inclusive: column 80 ends at 80 * 8 - 1 = 639, row
    // 25 at 25 * 14 - 1 = 349.
    Lmxypi(1, 1, x1, x2, 1, y1, y2);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 7);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 13);
    Lmxypi(80, 1, x1, x2, 25, y1, y2);
    EXPECT_EQ(x2, 639);
    EXPECT_EQ(y2, 349);
}

TEST(Platform, CoordinatesOfTheOldScreenAndCodePages) {
    test::Bench b;
    set_screen_class(2);
    // Class 2 stretches the old 640 by 350 screen to 800 by 600: 320 * 800 / 640 = 400 and 175 *
    // 600 / 350 = 300.
    EXPECT_EQ(dostoqw(320), 400);
    EXPECT_EQ(dostoqy(175), 300);
    EXPECT_EQ(Oemans("\x8E", 1), "\x8E"); // Terminal is an OEM font
    vem_mqw.oemfont = 'C';
    EXPECT_EQ(Oemans("\x8E", 1), "\xC4"); // other fonts get the ANSI letter
}

TEST(Fnw, BoxDrawingCharactersAsStrokesOrAsFontCharacters) {
    test::Bench b;
    const std::string_view frame = "┌─┐"_cp850;
    Fnw(10, 3, 3, frame);
    EXPECT_EQ(b.at(10, 3, 3), frame);
    // With linegr set the frame is drawn by strokes, so its cells read back as blanks and only
    // pixels can prove it. The middle character has a left and a right arm that meet at half the
    // cell height, here y = 42 + 7 = 49.
    vem_mqw.linegr = 1;
    Fnw(10, 4, 3, frame);
    EXPECT_EQ(b.at(10, 4, 3), "   ");
    int x1, x2, y1, y2;
    Lmxypi(11, 1, x1, x2, 4, y1, y2);
    const int cy = y1 + vem_mqw.zellhy / 2;
    for (int x = x1; x <= x2; ++x)
        EXPECT_EQ(screen().pixel(x, cy), slot(1)) << x; // the horizontal stroke runs through the cell
    EXPECT_EQ(vem_mqw.fontsel, 2);
}

TEST(Lmtueb, TitleLineOnARaisedPanelMovedUpHalfARow) {
    test::Bench b;
    Lmtueb(4, 20, 12, "Auflagerung");
    EXPECT_EQ(b.at(21, 4, 11), "Auflagerung");
    const plat::CellDump d = b.cells();
    EXPECT_EQ(d.fg[3][21], "0123456789ABCDEF"[slot(17)]);
    int x1, x2, y1, y2;
    Lmxypi(22, 1, x1, x2, 4, y1, y2);
    // Row 4 covers y = 42 to 55. The panel is found at 39, in row 3, while 54 is mask background
    // again.
    EXPECT_EQ(screen().pixel(x1, y1 - 3), slot(18)); // the panel reaches into the row above
    Lmxypi(22, 1, x1, x2, 4, y1, y2);
    EXPECT_EQ(screen().pixel(x1, y2 - 1), slot(2)); // and leaves the lower half of its row
}

TEST(Panels, RaisedPanelWindowWithShadowAndSunkenField) {
    test::Bench b;
    int x1, x2, y1, y2, a, c;
    Lmphel(5, 10, 2, 6, 0);
    // a and c only take results that are not needed. The first call gives the top of row 5, the
    // second the bottom of row 6, so the panel spans x = 72 to 119 and y = 56 to 83.
    Lmxypi(10, 6, x1, x2, 5, y1, a);
    Lmxypi(10, 6, a, c, 6, a, y2);
    EXPECT_EQ(screen().pixel(x1 + 3, y1 + 3), slot(18)); // face
    EXPECT_EQ(screen().pixel(x1 + 3, y1), slot(10));     // light top edge
    EXPECT_EQ(screen().pixel(x1 + 3, y2 - 1), slot(9));  // dark bottom edges
    EXPECT_EQ(screen().pixel(x2 - 1, y1 + 3), slot(9));
    EXPECT_EQ(screen().pixel(x1 - 1, y1 + 3), slot(2)); // outline one pixel outside

    Lmfens(10, 20, 4, 20);
    Lmxypi(20, 20, x1, x2, 10, y1, a);
    Lmxypi(20, 20, a, c, 13, a, y2);
    // The window ends at x = 311 and y = 181. The shadow is shifted to the right and down, so it
    // shows beyond both edges but not below the left corner.
    EXPECT_EQ(screen().pixel(x2 + 4, y1 + 10), slot(12)); // shadow to the right
    EXPECT_EQ(screen().pixel(x1 + 20, y2 + 5), slot(12)); // and below
    EXPECT_EQ(screen().pixel(x1 + 2, y2 + 5), slot(2));   // not under the left end
    EXPECT_EQ(screen().pixel(x1, y1 + 10), slot(10));     // outer outline
    EXPECT_EQ(screen().pixel(x1 + 4, y1 + 10), slot(9));  // inner outline

    Lmtief(20, 10, 8, " tief");
    EXPECT_EQ(b.at(10, 20, 8), " tief   ");
    const plat::CellDump d = b.cells();
    EXPECT_EQ(d.bg[19][12], "0123456789ABCDEF"[slot(8)]);
    EXPECT_EQ(d.fg[19][11], "0123456789ABCDEF"[slot(7)]);
}

TEST(TextHelpers, NumbersInLines) {
    // Positions count from 1. In "  12 345" the number 12 ends at position 4, and pos is left at
    // 5, where the next call goes on to 345. Lmwbco writes the number and a blank, so pos moves
    // from 1 to 3.
    int pos = 1, v = 0;
    const std::string line = "  12 345";
    Lmrbco(8, line, pos, v);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(pos, 5);
    Lmrbco(8, line, pos, v);
    EXPECT_EQ(v, 345);
    std::string out(10, ' ');
    pos = 1;
    Lmwbco(out, pos, 7);
    EXPECT_EQ(out.substr(0, 2), "7 ");
    EXPECT_EQ(pos, 3);
    // A blank text has length 1, not 0; otherwise the length reaches to the last character that is
    // not a blank, so the gap in "ab c " counts.
    EXPECT_EQ(Lmstrl(5, "     "), 1);
    EXPECT_EQ(Lmstrl(5, "ab c "), 4);
}

} // namespace
} // namespace msk
