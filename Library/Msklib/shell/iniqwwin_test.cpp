// The window set-up: the screen fit, the geometry of the text area, the fonts of each class and the
// caption.
#include "Library/Msklib/program_hand_ins.h"
#include "Library/Msklib/testing/window_testing.h"
#include "incl/qwmeta.h"
#include "platform/runtime/cp850_literal.h"

namespace msk::test {
namespace {

// A screen height picks a class, and the fit writes only when the configured class is higher: 600
// means class 1, so a configured 3 becomes 1 while 0 stays. Heights that match no class, such as
// 1200, change nothing.
TEST_F(WindowTest, ScreenFitLowersTheClassOnly) {
    struct Row {
        int screen_height, configured;
        bool changes;
        int res, width, height;
        const char *line3, *line4;
    } rows[] = {
        {600, 3, true, 1, 640, 475, "0 474 639 0", "   0.989"},
        {600, 0, false, 0, 0, 0, "", ""},
        {1200, 3, false, 0, 0, 0, "", ""},
        {480, 1, true, 0, 640, 350, "0 349 639 0", "   0.729"},
        {768, 4, true, 2, 800, 600, "0 599 799 0", "   1.000"},
        {864, 4, true, 3, 960, 750, "0 749 959 0", "   1.042"},
        {1024, 3, false, 0, 0, 0, "", ""}, // same class: nothing to lower
        {768, -1, false, 0, 0, 0, "", ""}, // -1 (end after the set-up) stays
    };
    for (const auto &r : rows) {
        // The sizes 1280 x 800 belong to no class in the table, so a size the fit failed to write
        // stands out. The [pfade] section shows whether lines outside [Graphic] survive the
        // rewrite.
        const std::string before_ini =
            "[Graphic]\r\nRes=" + std::to_string(r.configured) +
            "\r\nxpixels=1280\r\nypixels=800\r\nx=1280\r\ny=800\r\n[pfade]\r\nhelpRoot=H\r\n";
        spit(dir_ / "vemtrax.ini", before_ini);
        spit(dir_ / "bconf", sample_bconf());
        // The screen height is given when the front is made, so the one left by the row before has
        // to go first.
        front_.reset();
        front(r.screen_height);
        Aufloe();
        const std::string bconf = slurp(dir_ / "bconf");
        if (!r.changes) {
            EXPECT_EQ(ini(), before_ini) << r.screen_height << " " << r.configured;
            EXPECT_EQ(bconf, sample_bconf());
            continue;
        }
        // The fallback 9 is no class of the table, so a lost Res key fails even in the row that
        // expects class 0.
        EXPECT_EQ(profile_int("vemtrax.ini", "Graphic", "Res", 9), r.res);
        // Window and text area get the same size, so the margins, half the difference of the two,
        // become 0 after a fit.
        for (const char *k : {"xpixels", "x"})
            EXPECT_EQ(profile_int("vemtrax.ini", "Graphic", k, 0), r.width) << k;
        for (const char *k : {"ypixels", "y"})
            EXPECT_EQ(profile_int("vemtrax.ini", "Graphic", k, 0), r.height) << k;
        EXPECT_EQ(profile_string("vemtrax.ini", "pfade", "helpRoot", ""), "H"); // other lines kept
        std::string expect = sample_bconf();
        expect.replace(expect.find("0 599 799 0\r\n   1.000\r\n"), 23,
                       std::string(r.line3) + "\r\n" + r.line4 + "\r\n");
        EXPECT_EQ(bconf, expect) << r.screen_height;
    }
}

TEST_F(WindowTest, ScreenFitWithoutBconfOnlyWritesTheSettings) {
    spit(dir_ / "vemtrax.ini", ini_for(3, 960, 750, 960, 750));
    front(600);
    Aufloe();
    EXPECT_EQ(profile_int("vemtrax.ini", "Graphic", "Res", 9), 1);
    // The fit may update an existing "bconf" but must not create one.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "bconf"));
}

TEST_F(WindowTest, GeometryOfTheTextArea) {
    struct Row {
        std::string ini;
        // Row 1 by numbers: cells are 640 / 80 = 8 and 600 / 25 = 24, the side margin is (800 -
        // 640) / 2 = 80. right and bottom are x - 1 and y - 1 without the margin, so iniqwwin gets
        // the width of the text area as right + 1.
        int pixelx, pixely, zellbx, zellhy, randlx, randoy, left, bottom, right, top;
    } rows[] = {
        {ini_for(2, 800, 600, 640, 600), 800, 600, 8, 24, 80, 0, 80, 599, 639, 0},
        {ini_for(0, 640, 350, 640, 350), 640, 350, 8, 14, 0, 0, 0, 349, 639, 0},
        {ini_for(1, 640, 475, 640, 475), 640, 475, 8, 19, 0, 0, 0, 474, 639, 0},
        {ini_for(3, 961, 751, 960, 750), 961, 751, 12, 30, 0, 0, 0, 749, 959, 0}, // halves truncate
        {"[Graphic]\r\nRes=2\r\n", 0, 0, 0, 0, 0, 0, 0, -1, -1, 0},               // missing keys: 0
        // a damaged file: sizes beyond any screen count as the largest, negative ones as 0
        {"[Graphic]\r\nxpixels=9223372036854775807\r\nypixels=99999999999\r\nx=99999999999999999999\r\n"
         "y=-5\r\n",
         kMaxScreenWidth, kMaxScreenHeight, kMaxScreenWidth / 80, 0, 0, kMaxScreenHeight / 2, 0, -1,
         kMaxScreenWidth - 1, kMaxScreenHeight / 2},
    };
    for (const auto &r : rows) {
        // The geometry functions have to read the file again for each row; a value kept from the
        // row before would fail here.
        spit(dir_ / "vemtrax.ini", r.ini);
        int v[6];
        Pixelx(v[0]);
        Pixely(v[1]);
        Zellbx(v[2]);
        Zellhy(v[3]);
        Randlx(v[4]);
        Randoy(v[5]);
        EXPECT_EQ(v[0], r.pixelx);
        EXPECT_EQ(v[1], r.pixely);
        EXPECT_EQ(v[2], r.zellbx);
        EXPECT_EQ(v[3], r.zellhy);
        EXPECT_EQ(v[4], r.randlx);
        EXPECT_EQ(v[5], r.randoy);
        int left, bottom, right, top;
        pixels(left, bottom, right, top);
        EXPECT_EQ(left, r.left);
        EXPECT_EQ(bottom, r.bottom);
        EXPECT_EQ(right, r.right);
        EXPECT_EQ(top, r.top);
    }
}

TEST_F(WindowTest, FontSectionByClass) {
    struct Row {
        // Class 7 counts here because the set-up tests below use it: no screen height leads to it,
        // yet its font comes from "EGAFont".
        int res;
        const char *section;
    } rows[] = {{0, "EGAFont"},  {1, "VGAFont"}, {2, "SVGAFont"}, {3, "XRESFont"},
                {4, "ZRESFont"}, {7, "EGAFont"}, {-1, "EGAFont"}};
    for (auto r : rows)
        EXPECT_STREQ(font_section(r.res), r.section) << r.res;
}

TEST_F(WindowTest, SetUpGivesTitlesMenuSurfaceFontAndClock) {
    spit(dir_ / "vemtrax.ini", ini_for(7, 640, 350, 640, 350) + "[EGAFont]\r\nFont_32=t'Courier'h14w8\r\n");
    spit(dir_ / "bconf", sample_bconf());
    front(1200); // no fit
    // The literal keeps its length past the null, so "Rest" does reach iniqwwin and has to be cut
    // off there.
    iniqwwin("RUVO1 Durchlaufträger  V1.00\0Rest"_cp850, "Q.065");
    plat::Window &w = front().window();
    EXPECT_EQ(w.frame_title(), "VEMTRAX Tragwerksberechnung");
    EXPECT_EQ(w.child_title(), "RUVO1 Durchlaufträger  V1.00"_cp850);
    EXPECT_EQ(vem_mqw.res, 7);
    EXPECT_EQ(w.surface().width(), 640);
    EXPECT_EQ(w.surface().height(), 350);
    EXPECT_EQ(w.surface().font().height, 8);   // 8 x 14 cells: 8 ink rows leave the edge lines free
    EXPECT_EQ(w.surface().pixel(639, 349), 7); // light grey
    EXPECT_EQ(vem_mqw.font(1).trimmed(), "t'Courier'h14w8");
    EXPECT_EQ(vem_mqw.font(3).trimmed(), "t'Courier'h14w8");
    // oemfont is the third character of the font text, the first letter of the face name after t
    // and the quote: C for Courier, T for Terminal.
    EXPECT_EQ(vem_mqw.oemfont, 'C');
    EXPECT_FALSE(w.surface().oem_font());
    EXPECT_TRUE(w.has_menu());
    EXPECT_EQ(vem_mqw.menu, 102);
    EXPECT_FALSE(w.menu_item_grey(118));
    EXPECT_EQ(w.timer_period(plat::kClockTick), 500);
    const auto p = w.frame_placement();
    EXPECT_TRUE(p.shown);
    // Two borders of 3 give 640 + 6 = 646; caption and menu bar add 19 each, so the height is 350
    // + 6 + 38 = 394. Centred on 1024 x 1200, the frame starts at 189, 403.
    EXPECT_EQ(p.width, 646);
    EXPECT_EQ(p.height, 350 + 6 + 38);
    EXPECT_EQ(p.x, (1024 - 646) / 2);
    EXPECT_EQ(p.y, (1200 - 394) / 2);
    EXPECT_EQ(window_glue().switch_lock, 1);
    EXPECT_EQ(std::string(window_glue().program_code.sub(1, 5)), "Q.065");
}

// A window size beyond any screen (a damaged settings file) never sizes the drawing surface.
TEST_F(WindowTest, SetUpKeepsTheSurfaceWithinAScreen) {
    spit(dir_ / "vemtrax.ini", "[Graphic]\r\nRes=7\r\nxpixels=9223372036854775807\r\nypixels=-3\r\n"
                               "x=99999999999999999999\r\ny=350\r\n");
    front(1200);
    iniqwwin("RUVO1", "Q.065");
    plat::Window &w = front().window();
    EXPECT_EQ(w.surface().width(), kMaxScreenWidth);
    // The negative height is read as 0, and the set-up raises it to 1 because the surface needs at
    // least one pixel row.
    EXPECT_EQ(w.surface().height(), 1);
}

TEST_F(WindowTest, DefaultFontIsTheOemTerminalFont) {
    spit(dir_ / "vemtrax.ini", ini_for(2, 800, 600, 800, 600));
    spit(dir_ / "bconf", sample_bconf());
    front(1200);
    iniqwwin("Titel", "Q.065");
    EXPECT_EQ(vem_mqw.font(1).trimmed(), "t'Terminal'h8w8b");
    EXPECT_EQ(vem_mqw.oemfont, 'T');
    // The font text asks for width 8, but the selected font takes the cell width 800 / 80 = 10.
    EXPECT_EQ(front().window().surface().font().width, 10); // cell 10 x 24
    EXPECT_EQ(front().window().text_area().width, 800);
}

TEST_F(WindowTest, BatchPrintRunOpensTheListDialogInsteadOfTheFrame) {
    spit(dir_ / "vemtrax.ini", ini_for(0, 640, 350, 640, 350));
    // The transcript keeps growing over the whole test, so a count that stays at 1 means that no
    // further dialog was opened.
    const auto dialogs = [this] {
        std::vector<std::string> seen;
        for (const std::string &l : front().window().transcript())
            if (l.rfind("LISTEN|", 0) == 0)
                seen.push_back(l);
        return seen;
    };
    qwmeta.druck = 1; // the start-up's batch print run
    program_hand_ins().arguments = {"POSITION-12"};
    front(1200);
    iniqwwin("Titel", "Q.065");
    // The number is characters 3 to 5 of the program code. The nulls that iniqwwin appends to the
    // argument do not show in the note.
    EXPECT_EQ(dialogs(), std::vector<std::string>{"LISTEN|065|POSITION-12"});
    EXPECT_FALSE(front().window().frame_placement().shown);
    // Program number 090 is placed as usual.
    vem_mqw = {};
    iniqwwin("Titel", "Q.090");
    // druck and the single argument are still set, so the program number alone makes the
    // difference; the one dialog counted is that of the first call.
    EXPECT_EQ(dialogs().size(), 1u);
    EXPECT_TRUE(front().window().frame_placement().shown);
    // Set up twice, the window is subclassed once: an unknown command still ends.
    front().play_now("menu 999\nkey F5");
    // A procedure subclassed twice would be stored as its own predecessor and pass unknown
    // messages to itself without end.
    EXPECT_TRUE(front().window().events().empty());
    // Without an argument, or with two, the frame is placed.
    for (const std::vector<std::string> &args : {std::vector<std::string>{}, {"P1", "P2"}}) {
        program_hand_ins().arguments = args;
        vem_mqw = {};
        // Clears the shown state left by the run before, so that the check below sees what this
        // call did.
        front().window().place_frame({});
        iniqwwin("Titel", "Q.065");
        EXPECT_EQ(dialogs().size(), 1u) << args.size();
        EXPECT_TRUE(front().window().frame_placement().shown) << args.size();
    }
    // qwmeta is global; left at 1, it would send later set-ups with one argument into the list
    // dialog.
    qwmeta.druck = 0;
}

TEST_F(WindowTest, LdreswBindsWithoutSubclassing) {
    front();
    Ldresw();
    EXPECT_EQ(vem_mqw.reslib, 1);
    EXPECT_EQ(window_glue().reslib, 1);
    // The switch lock comes with the full set-up, which leaves it at 1; binding the handles alone
    // must not touch it.
    EXPECT_EQ(window_glue().switch_lock, 0);
    EXPECT_FALSE(window_glue().subclassed);
    front().play_now("text \"a\"");
    EXPECT_TRUE(front().window().events().empty()); // no procedure turns keys into events yet
}

TEST_F(WindowTest, ResourceLibraryAndMenu102) {
    // The name is matched without regard to case, as iniqwwin asks for it in small letters. 0
    // means not loaded, which is why the set-up tests the handle before it uses title or menu.
    EXPECT_EQ(load_resource_library("VEM_RES.DLL"), 1);
    EXPECT_EQ(load_resource_library("andere.dll"), 0);
    auto m = resource_menu(1, 102);
    ASSERT_TRUE(m);
    std::vector<int> ids;
    for (const auto &i : m->items)
        ids.push_back(i.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{108, 109, 110, 111, 112, 113, 115, 118, 119, 120, 121, 124, 126, 127}));
    // 103 is a dialog but no menu: the two kinds of resource are numbered apart.
    EXPECT_FALSE(resource_menu(1, 103));
    // The third argument limits the length, here to the first 7 characters of the frame title.
    EXPECT_EQ(resource_string(1, 4000, 7), "VEMTRAX");
    for (int d : {103, 112, 113, 114, 122})
        EXPECT_NE(resource_dialog(1, d), nullptr) << d;
    EXPECT_NE(resource_dialog(1, 122)->item(1027)->text.find("%d"), std::string::npos);
    // After the release the old handle 1 must give an empty result, not the earlier contents.
    free_resource_library(1);
    EXPECT_FALSE(resource_menu(1, 102));
    EXPECT_EQ(resource_string(1, 4000), "");
}

} // namespace
} // namespace msk::test

namespace msk::test {
namespace {

TEST_F(WindowTest, ReleaseStopsTheClockAndFreesTheResources) {
    set_up_window();
    release_program_window();
    EXPECT_FALSE(front().window().timer_running(plat::kClockTick));
    EXPECT_FALSE(resource_library_loaded());
    EXPECT_EQ(vem_mqw.reslib, 0);
    EXPECT_EQ(vem_mqw.timer, 0);
    // The first call set reslib to 0, so the second skips the freeing and merely stops a clock
    // that no longer runs.
    release_program_window(); // twice does no harm
}

} // namespace
} // namespace msk::test
