// Buttons fired by a key, a hot key and the mouse in a small mask loop, their drawing, and the
// screen image stores under a pop-up window.
#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/numein.h"
#include "Library/Msklib/masks/pdcopy.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "platform/runtime/cp850_literal.h"

#include <gtest/gtest.h>

namespace msk {
namespace {

using namespace plat::literals;

char hex(int v) {
    return "0123456789ABCDEF"[v & 15];
}

// A small mask: a text field at (10, 5) and the button " Daten " at (30, 10) with hot key D.
// Returns how the button was chosen: 1 hot key or click, 2 Enter on the button, 0 not at all.
int run_mask(test::Bench &b, const std::string &script) {
    b.script(script);
    Lmknop(30, 10, 7, " Daten ", 2, 0);
    std::string name = "Feld";
    for (int round = 0; round < 4; ++round) {
        int exit = 0;
        std::string r;
        Alfein(10, 5, 8, name, "", exit, 2, r);
        int e = 0, hit = 0;
        Lmtein(30, 10, 7, " Daten ", 2, e, 2, 1, hit);
        if (hit == 1)
            return 1;
        // The button is also a field of the mask: Enter on it fires it.
        Alfein(30, 10, 1, " ", "", exit, 2, r);
        Lmtein(30, 10, 7, " Daten ", 2, e, 2, 1, hit);
        if (hit == 1)
            return 1;
        if (exit == 0)
            return 2;
    }
    return 0;
}

TEST(Buttons, FireByHotKeyMouseAndKey) {
    {
        test::Bench b;
        EXPECT_EQ(run_mask(b, "alt D"), 1);
        EXPECT_EQ(maske.key_class, -1);
    }
    {
        test::Bench b;
        EXPECT_EQ(run_mask(b, "alt d"), 1); // the label letter is compared in upper case
    }
    {
        test::Bench b;
        EXPECT_EQ(run_mask(b, "click 33 10"), 1);
    }
    {
        test::Bench b;
        EXPECT_EQ(run_mask(b, "key Down\nkey Enter"), 2);
    }
    {
        test::Bench b; // another hot key does not fire it
        b.script("alt X\nkey Esc");
        int exit = 0, e = 0, hit = 0;
        std::string r;
        Alfein(10, 5, 8, "Feld", "", exit, 2, r);
        Lmtein(30, 10, 7, " Daten ", 2, e, 2, 1, hit);
        EXPECT_EQ(hit, 0);
        EXPECT_EQ(e, 4);
    }
}

TEST(Buttons, HotKeyIsTakenOnce) {
    test::Bench b;
    maske.key_class = 32; // D
    int e = 0, hit = 0;
    Lmtein(10, 3, 5, "Daten", 1, e, 2, 1, hit);
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(maske.key_class, -1);
    Lmtein(10, 3, 5, "Daten", 1, e, 2, 1, hit);
    EXPECT_EQ(hit, 0);
    maske.key_class = 130;
    Lmtein(10, 3, 5, "Maß"_cp850, 3, e, 2, 1, hit); // Alt with the key after 0 is the sharp s
    EXPECT_EQ(hit, 1);
}

TEST(Buttons, ClickHitsWithTheHitValue) {
    test::Bench b;
    maske.state = 2;
    maske.mouse_row = 10;
    maske.mouse_col = 36;
    int e = 0, hit = 0;
    Lmtein(30, 10, 7, " Daten ", 2, e, 2, 3, hit);
    EXPECT_EQ(hit, 3);
    maske.mouse_col = 37;
    Lmtein(30, 10, 7, " Daten ", 2, e, 2, 3, hit);
    EXPECT_EQ(hit, 0);
}

TEST(Buttons, DrawnRaisedPressedAndFlat) {
    test::Bench b;
    Lmknop(30, 10, 7, " Daten ", 2, 0);
    plat::CellDump d = b.cells();
    EXPECT_EQ(b.at(30, 10, 7), " Daten ");
    EXPECT_EQ(d.fg[9][30], hex(slot(19)));
    EXPECT_EQ(d.fg[9][31], hex(slot(7)));
    EXPECT_EQ(d.bg[9][32], hex(slot(8)));
    int x1, x2, y1, y2;
    Lmxypi(30, 7, x1, x2, 10, y1, y2);
    EXPECT_EQ(screen().pixel(x1, y1), slot(11));         // outer frame
    EXPECT_EQ(screen().pixel(x1 + 1, y1 + 5), slot(10)); // light edge
    EXPECT_EQ(screen().pixel(x2 - 1, y1 + 5), slot(9));  // dark edge
    Lmknop(30, 10, 7, " Daten ", 2, 1);
    d = b.cells();
    EXPECT_EQ(d.bg[9][32], hex(slot(13)));
    EXPECT_EQ(d.fg[9][32], hex(slot(12)));
    // A two-cell label with a blank second character shows its letter centred.
    Lmknoa(12, 40, "x ", 2);
    Lmxypi(40, 2, x1, x2, 12, y1, y2);
    EXPECT_EQ(screen().glyph(x1 + 4, y1 + 5) & 0xFF, 'x');
    // The flat clock face has no edges.
    Lmknoa(20, -2, "  flach   ", 10);
    Lmxypi(2, 10, x1, x2, 20, y1, y2);
    EXPECT_EQ(screen().pixel(x1, y1), slot(8));
}

TEST(Buttons, ArrowheadsPointUpAndDown) {
    test::Bench b;
    Lmknoa(5, 10, "\x18 ", 2);
    int x1, x2, y1, y2;
    Lmxypi(10, 2, x1, x2, 5, y1, y2);
    EXPECT_EQ(screen().pixel(x1, y1 + 8), slot(7));
    EXPECT_EQ(screen().pixel(x1 + 11, y1 + 8), slot(7));
    EXPECT_NE(screen().pixel(x1 + 12, y1 + 8), slot(7));
    EXPECT_EQ(screen().pixel(x1 + 5, y1 + 5), slot(7)); // the tip above
    EXPECT_NE(screen().pixel(x1 + 3, y1 + 5), slot(7));
    Lmknoa(7, 10, "\x19 ", 2);
    Lmxypi(10, 2, x1, x2, 7, y1, y2);
    EXPECT_EQ(screen().pixel(x1, y2 - 8), slot(7));
    EXPECT_EQ(screen().pixel(x1 + 5, y2 - 5), slot(7)); // the tip below
    EXPECT_EQ(b.at(10, 5, 2), "  ");                    // no text, only strokes
}

TEST(ImageStores, ScreenUnderAPopUpComesBackPixelForPixel) {
    test::Bench b;
    Lmprin(1, 2, 5, 5, 20, "Eine Maske mit Text", 0);
    int exit = 0;
    float r = 0;
    Numein(30, 8, 4, "F8.2", 3.14159f, 0, exit, 1, r, 0, 0);
    const plat::Image before = screen().planes();
    const std::string cells_before = b.cells().to_string();

    Lmpaco(0);
    Lmfens(6, 10, 8, 40);
    Lmprin(1, 2, 12, 8, 20, "Hinweis im Fenster", 0);
    Lmknop(25, 11, 6, "  OK  ", 3, 0);
    ASSERT_NE(b.cells().to_string(), cells_before);
    Lmpaco(1);
    const plat::Image after = screen().planes();
    EXPECT_EQ(after.colours, before.colours);
    EXPECT_EQ(after.glyphs, before.glyphs);
    EXPECT_EQ(b.cells().to_string(), cells_before);
}

TEST(ImageStores, ListStoreKeepsTheLastImage) {
    test::Bench b;
    const plat::Image clean = screen().planes();
    pdcopy(0, 100, 50, 200, 100);
    Lmfill(5, 15, 2, 5, 12);
    pdcopy(0, 100, 50, 200, 100); // saving again replaces the image
    const plat::Image second = screen().planes();
    Lmfill(5, 14, 2, 8, 3); // inside the saved rectangle
    pdcopy(1, 100, 50, 0, 0);
    EXPECT_EQ(screen().planes().colours, second.colours);
    EXPECT_NE(screen().planes().colours, clean.colours);
    pdcopy(1, 100, 50, 0, 0); // the image stays for further restores
    EXPECT_EQ(screen().planes().colours, second.colours);
}

TEST(ImageStores, RestoreWithoutSaveAndDoubleRelease) {
    test::Bench b;
    Pafrei();
    const plat::Image before = screen().planes();
    pacopy(1);
    EXPECT_EQ(screen().planes().colours, before.colours);
    pacopy(0);
    Pafrei();
    Pafrei();
    Lmfill(3, 3, 2, 2, 12);
    pacopy(1); // released: nothing comes back
    EXPECT_NE(screen().planes().colours, before.colours);
    // The move store is used once.
    getimg(0, 0, 15, 15);
    getput(100, 100, 0);
    const plat::Image moved = screen().planes();
    getput(200, 200, 0);
    EXPECT_EQ(screen().planes().colours, moved.colours);
}

} // namespace
} // namespace msk
