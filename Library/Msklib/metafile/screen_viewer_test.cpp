// Tests of the screen drawing mode and the full-window viewer, and of the two against each other:
// the same calls drawn at once and written to a metafile and played back give the same pixels.
#include "Library/Msklib/metafile/bsview.h"
#include "Library/Msklib/testing/metafile_testing.h"

#include "incl/bsaus.h"
#include "incl/metcom.h"
#include "incl/ogracom.h"
#include "platform/runtime/cp850_literal.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <set>

using namespace msk;
using namespace plat::literals;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using Ink = std::set<std::pair<int, int>>;

class MetafileScreen : public msk::test::MetafileTree {
protected:
    Ink ink(int background) const {
        Ink s;
        for (int y = 0; y < surface_.height(); ++y)
            for (int x = 0; x < surface_.width(); ++x)
                if (surface_.pixel(x, y) != background)
                    s.insert({x, y});
        return s;
    }
    void fill(int colour) {
        surface_.set_colour(colour);
        surface_.fill_rect(0, 0, surface_.width() - 1, surface_.height() - 1);
    }
    // Ink of a that has no ink of b within one pixel (how far apart two pictures are).
    static int strays(const Ink &a, const Ink &b) {
        int n = 0;
        for (auto [x, y] : a) {
            bool near = false;
            for (int dx = -1; dx <= 1 && !near; ++dx)
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    near = b.count({x + dx, y + dy}) > 0;
            n += !near;
        }
        return n;
    }
};

} // namespace

TEST_F(MetafileScreen, WholeSheetOnEgaWindow) {
    Opixwi(0, 640, 0, 350, 0, 0);
    Oscale(0, 240, 0, 180);
    const double p = 350.0 / 640.0, u = 180 / p / 2;
    EXPECT_NEAR(ogracom.proportion, p, 1e-6);
    EXPECT_NEAR(ogracom.wx1, 120 - u, 1e-3); // -44.571
    EXPECT_NEAR(ogracom.wx2, 120 + u, 1e-3);
    EXPECT_FLOAT_EQ(ogracom.wy1, 0);
    EXPECT_NEAR(ogracom.scale, 640 / (2 * u), 1e-5); // 1.9444
    Oscale(0, 1.0e-7f, 0, 180);                      // ignored
    EXPECT_NEAR(ogracom.scale, 640 / (2 * u), 1e-5);
}

TEST_F(MetafileScreen, ClippingToThePixelWindow) {
    Opixwi(0, 639, 0, 349, 0, 0);
    struct Row {
        float x1, y1, x2, y2;
        int visible;
        float cx1, cy1, cx2, cy2;
    };
    // crossing lines meet the edges where the line y = m x + c reaches them
    const float m = 410.0f / 710.0f, c = -10 + 10 * m;
    // clang-format off
    const Row rows[] = {
        {.x1 = -50, .y1 = 10, .x2 = -5, .y2 = 300, .visible = -1, .cx1 = 0, .cy1 = 0, .cx2 = 0, .cy2 = 0}, // left
        {.x1 = 10, .y1 = 400, .x2 = 600, .y2 = 360, .visible = -1, .cx1 = 0, .cy1 = 0, .cx2 = 0, .cy2 = 0},
        {.x1 = 10, .y1 = 20, .x2 = 100, .y2 = 200, .visible = 1, .cx1 = 10, .cy1 = 20, .cx2 = 100, .cy2 = 200},
        {.x1 = -10, .y1 = -10, .x2 = 700, .y2 = 400, .visible = 1, .cx1 = -c / m, .cy1 = 0, .cx2 = (349 - c) / m, .cy2 = 349},
        {.x1 = -100, .y1 = 50, .x2 = 800, .y2 = 50, .visible = 1, .cx1 = 0, .cy1 = 50, .cx2 = 639, .cy2 = 50},
        {.x1 = 70, .y1 = 500, .x2 = 70, .y2 = -3, .visible = 1, .cx1 = 70, .cy1 = 0, .cx2 = 70, .cy2 = 349},
        {.x1 = -300, .y1 = 0, .x2 = 0, .y2 = 700, .visible = -1, .cx1 = 0, .cy1 = 0, .cx2 = 0, .cy2 = 0},
    };
    // clang-format on
    for (const Row &r : rows) {
        float x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
        Ochkvec(x1, y1, x2, y2);
        EXPECT_EQ(ogracom.visible, r.visible) << r.x1 << "," << r.y1;
        if (r.visible != 1)
            continue;
        EXPECT_NEAR(std::min(x1, x2), std::min(r.cx1, r.cx2), 1e-3);
        EXPECT_NEAR(std::max(x1, x2), std::max(r.cx1, r.cx2), 1e-3);
        EXPECT_NEAR(std::min(y1, y2), std::min(r.cy1, r.cy2), 1e-3);
        EXPECT_NEAR(std::max(y1, y2), std::max(r.cy1, r.cy2), 1e-3);
    }
}

TEST_F(MetafileScreen, LinesPensAndStyles) {
    write_bconf(640, 350, "1.000");
    Metini(9, "", 0, 0, 0, 0, 0);
    const float s = ogracom.scale; // sheet to pixels; y is drawn as 349 - y
    // a line wholly outside draws nothing but moves the current point
    Omove(-100, 10);
    Oplot(-60, 170);
    EXPECT_TRUE(ink(0).empty());
    EXPECT_FLOAT_EQ(ogracom.cur_x, -60);
    // pen 4 on a horizontal line: a second stroke on the row above it
    const float y = 90, x1 = 20, x2 = 200;
    auto px = [&](float x) { return nint(ogracom.px1 + (x - ogracom.wx1) * s); };
    const int row = 349 - nint((y - ogracom.wy1) * s);
    Mstift(4);
    Omove(x1, y);
    Oplot(x2, y);
    Ink got = ink(0);
    EXPECT_EQ(surface_.pixel(px(100), row), 15);
    EXPECT_EQ(surface_.pixel(px(100), row - 1), 15);
    EXPECT_EQ(surface_.pixel(px(100), row + 1), 0);
    EXPECT_EQ(got.size(), 2u * (px(x2) - px(x1) + 1));
    // pen 6: three strokes, the rows above and below
    clear_surface();
    Mstift(6);
    Omove(x1, y);
    Oplot(x2, y);
    EXPECT_EQ(ink(0).size(), 3u * (px(x2) - px(x1) + 1));
    EXPECT_EQ(surface_.pixel(px(100), row + 1), 15);
    // dashes 0xFF00: eight pixels on, eight off
    clear_surface();
    Mstift(1);
    metcom.line_type = 4;
    Omove(x1, y);
    Oplot(x2, y);
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(surface_.pixel(px(x1) + k, row), (k / 8) % 2 == 0 ? 15 : 0) << k;
    Metend();
}

TEST_F(MetafileScreen, StrokeTextAndArcs) {
    write_bconf(640, 350, "1.000");
    Metini(9, "", 0, 0, 0, 0, 0);
    const float s = ogracom.scale;
    // "B", backspace, "_" underlines the B: the underline lies under the B's columns
    Ocsize(20, 20, 0);
    Omove(40, 90);
    Ocplot(4, "AB\b_");
    const int x0 = nint(ogracom.px1 + (40 - ogracom.wx1) * s);
    const float unit = 20 * s / 60;
    const int row = 349 - nint((90 - ogracom.wy1) * s - 6 * unit); // "_" lies at y = -6
    for (int fx : {22, 40, 58}) // inside the second cell, which starts one advance (60 units) on
        EXPECT_EQ(surface_.pixel(nint(x0 + (60 + fx) * unit), row), 15) << fx;
    EXPECT_EQ(surface_.pixel(nint(x0 + 40 * unit), row), 0); // not under the A
    EXPECT_FLOAT_EQ(ogracom.cur_x, 40);                      // text leaves the current point
    // an ellipse far outside that reaches no window edge line draws nothing
    clear_surface();
    Omove(1000, 1000);
    Okreis(10, 1000, 1000, 5, 5, 0, 2 * kPi, 0);
    EXPECT_TRUE(ink(0).empty());
    // a circle inside: every drawn pixel lies on the radius within a pixel and a half
    Mcirc(10, 120, 90, 30, 30, 0, 2 * kPi, 0);
    const Ink c = ink(0);
    ASSERT_FALSE(c.empty());
    const double cx = ogracom.px1 + (120 - ogracom.wx1) * s, cy = 349 - (90 - ogracom.wy1) * s;
    for (auto [x, y] : c)
        EXPECT_NEAR(std::hypot(x - cx, y - cy), 30 * s, 1.5);
    double t1 = 0, t2 = 0;
    EXPECT_TRUE(Ozquad(1, -3, 2, t1, t2));
    EXPECT_DOUBLE_EQ(std::max(t1, t2), 2);
    EXPECT_DOUBLE_EQ(std::min(t1, t2), 1);
    EXPECT_FALSE(Ozquad(1, 0, 1, t1, t2));
    EXPECT_TRUE(Ozquad(0, 2, -4, t1, t2));
    EXPECT_DOUBLE_EQ(t1, 2);
    Metend();
}

TEST_F(MetafileScreen, ViewerScaleCentringAndPens) {
    write_bconf(640, 350, "0.729");
    ASSERT_EQ(Bslcon(), 0);
    bsausg_start("x");
    // the whole sheet on the whole EGA screen: cw 8, ch 14, aw = 24/640*639, ah = 18/350*349
    const std::vector<std::string> pic = {"ANFANG METAFILE", "0 0", " 1", "94.48819 70.86614", "13", " 6"};
    bsmeta_play(pic);
    EXPECT_EQ(bsaus.right, 639);
    EXPECT_EQ(bsaus.bottom, 349);
    const double s = std::min(24.0 / 640 * 639 / 240, 18.0 / 350 * 349 / 180);
    EXPECT_NEAR(bsaus.denominator, 0.05 * std::trunc(1 / s / 0.05 + 1), 1e-5); // 10.05
    EXPECT_NEAR(bsaus.denominator, 10.05, 1e-5);
    EXPECT_EQ(bsaus.strokes, static_cast<int>(1.0 / (240.0 / 640) + 1)); // pen 6: 3 strokes
    // a smallest denominator of 20 before record 1: drawn smaller, never larger
    bsmeta_play({"ANFANG METAFILE", "0 0", "100", "20.", " 1", "94.48819 70.86614"});
    EXPECT_FLOAT_EQ(bsaus.denominator, 20);
    bsmeta_play({"ANFANG METAFILE", "0 0", "100", "5.", " 1", "94.48819 70.86614"});
    EXPECT_NEAR(bsaus.denominator, 10.05, 1e-5);
    // centring: a drawing window of half the width sits in the middle of the area
    bsaus.min_set = false;
    bsmeta_play({"ANFANG METAFILE", "0 0", " 1", "47.24409 70.86614", " 2", "0 120. 0 180."});
    const double slack = 639 - 120 * bsaus.scale_x;
    EXPECT_NEAR(bsaus.offset_x, std::trunc(slack / 2), 1e-3);
    // colour 7 draws as 0
    bsmeta_play({"ANFANG METAFILE", "0 0", "140", " 7"});
    EXPECT_EQ(bsaus.colour, 0);
    bsmeta_play({"ANFANG METAFILE", "0 0", "140", "12"});
    EXPECT_EQ(bsaus.colour, 12);
}

TEST_F(MetafileScreen, ViewerClippingStrokesAndOverstrike) {
    write_bconf(640, 350, "0.729", "1 2 0 0 0 0");
    ASSERT_EQ(Bslcon(), 0);
    ASSERT_EQ(Bslzgr(), 0);
    bsausg_start("x");
    bsmeta_begin();
    bsaus.left = 10, bsaus.right = 100, bsaus.top = 20, bsaus.bottom = 80;
    struct Row {
        int x1, y1, x2, y2;
        int visible;
        int cx1, cy1, cx2, cy2;
    };
    // clang-format off
    const Row rows[] = {
        {.x1 = 20, .y1 = 30, .x2 = 90, .y2 = 70, .visible = 1, .cx1 = 20, .cy1 = 30, .cx2 = 90, .cy2 = 70},
        {.x1 = 0, .y1 = 30, .x2 = 5, .y2 = 70, .visible = 0, .cx1 = 0, .cy1 = 0, .cx2 = 0, .cy2 = 0},
        {.x1 = 50, .y1 = 0, .x2 = 50, .y2 = 200, .visible = 1, .cx1 = 50, .cy1 = 20, .cx2 = 50, .cy2 = 80},
        {.x1 = 200, .y1 = 40, .x2 = 0, .y2 = 40, .visible = 1, .cx1 = 100, .cy1 = 40, .cx2 = 10, .cy2 = 40},
        // y = x + 10 enters at the left edge (10, 20) and leaves at the bottom (70, 80); kept leftwards
        {.x1 = 150, .y1 = 160, .x2 = 0, .y2 = 10, .visible = 1, .cx1 = 70, .cy1 = 80, .cx2 = 10, .cy2 = 20},
        {.x1 = 0, .y1 = 75, .x2 = 20, .y2 = 95, .visible = 0, .cx1 = 0, .cy1 = 0, .cx2 = 0, .cy2 = 0},
    };
    // clang-format on
    for (const Row &r : rows) {
        int x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
        EXPECT_EQ(Bsclip(x1, y1, x2, y2), r.visible) << r.x1 << "," << r.y1;
        if (r.visible == 1) {
            EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{r.cx1, r.cy1, r.cx2, r.cy2}));
        }
    }
    // four strokes beside a steep line at -1, +1, -2; beside a flat one only while i / (b / a) <= k
    bsaus.strokes = 4;
    bsaus.colour = 15;
    clear_surface();
    Bsline(50, 30, 52, 70);
    for (int dx : {-2, -1, 0, 1})
        EXPECT_EQ(surface_.pixel(51 + dx, 50), 15) << dx;
    EXPECT_EQ(surface_.pixel(53, 50), 0);
    EXPECT_EQ(surface_.pixel(48, 50), 0);
    clear_surface();
    bsaus.strokes = 3;
    Bsline(20, 50, 90, 50); // a = 1, b = 2: every stroke
    for (int dy : {-1, 0, 1})
        EXPECT_EQ(surface_.pixel(60, 50 + dy), 15) << dy;
    clear_surface();
    bsaus.limit_a = 3;
    bsaus.limit_b = 1; // i / (1 / 3) <= 3 holds for the second stroke only
    Bsline(20, 50, 90, 50);
    EXPECT_EQ(surface_.pixel(60, 50), 15);
    EXPECT_EQ(surface_.pixel(60, 49), 15);
    EXPECT_EQ(surface_.pixel(60, 51), 0);
    // "AB", backspace, "_" is "AB" with "_" written over the B
    bsaus.colour = 0;
    auto play_text = [&](const std::string &text) {
        fill(1);
        bsmeta_play({"ANFANG METAFILE", "0 0", " 1", "94.48819 70.86614", " 2", "0 240. 0 180.", "91", " 0",
                     " 9", "4. 4. 0", " 4", "20. 90.", " 8", " 4", text});
        return ink(1);
    };
    Ink over = play_text("AB\b_"), both = play_text("AB");
    const Ink under = play_text(" _");
    both.insert(under.begin(), under.end());
    EXPECT_EQ(over, both);
    EXPECT_FALSE(under.empty());
}

// A picture cut by a full disk or a killed writer is refused with its box, never shown with a part
// missing; a whole one, and one that goes on after its end record 10, is played.
TEST_F(MetafileScreen, ViewerRefusesACutMetafile) {
    const std::string whole = "ANFANG METAFILE\r\n0 0\r\n 1\r\n94.48819 70.86614\r\n 2\r\n0 240. 0 180.\r\n"
                              " 4\r\n20. 20.\r\n 6\r\n220. 20.\r\n 8\r\n 7\r\nBeispiel\r\n";
    struct Row {
        const char *name;
        std::string bytes;
        bool whole;
    } rows[] = {
        {.name = "whole", .bytes = whole, .whole = true},
        {.name = "after the end record", .bytes = whole + "10\r\n0 0\r\n 6\r\n2", .whole = true},
        {.name = "only the header", .bytes = "ANFANG METAFILE\r\n0 0\r\n", .whole = true},
        {.name = "empty", .bytes = "", .whole = false},
        {.name = "inside the header", .bytes = "ANFANG METAFILE\r\n", .whole = false},
        {.name = "inside a line", .bytes = whole.substr(0, whole.find("220.") + 2), .whole = false},
        {.name = "between CR and LF", .bytes = whole.substr(0, whole.size() - 1), .whole = false},
        {.name = "after a code line", .bytes = whole.substr(0, whole.find(" 6\r\n") + 4), .whole = false},
        {.name = "a text without its line", .bytes = whole.substr(0, whole.find("Beispiel")), .whole = false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        spit(work() / "p.mtf", row.bytes);
        const std::size_t before = boxes_->boxes.size();
        EXPECT_EQ(Bsausg("p.mtf"), row.whole ? 0 : 1);
        if (row.whole) {
            EXPECT_EQ(boxes_->boxes.size(), before);
        } else {
            ASSERT_EQ(boxes_->boxes.size(), before + 1);
            EXPECT_NE(boxes_->boxes.back().text.find("Metafile unvollstaendig"), std::string::npos);
        }
    }
}

TEST_F(MetafileScreen, ViewerRefusesMissingFilesWithoutEndingTheProgram) {
    std::filesystem::remove(work() / "ZGRA.DAT");
    spit(work() / "p.mtf", "ANFANG METAFILE\r\n0 0\r\n");
    EXPECT_EQ(Bsausg("p.mtf"), 1);
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_NE(boxes_->boxes[0].text.find("Characterfile kann nicht geoeffnet werden!"), std::string::npos);
    EXPECT_EQ(boxes_->boxes[0].caption, "BSAUS");
    spit(work() / "zgra.dat", std::string(600, '\0').substr(0, 500)); // first record short
    EXPECT_EQ(Bsausg("p.mtf"), 1);
    EXPECT_NE(boxes_->boxes.back().text.find("Lesefehler in ZGRA.DAT"), std::string::npos);
    std::filesystem::copy_file(ZGRA_DAT_PATH, work() / "zgra.dat",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Bsausg("fehlt.mtf"), 1);
    EXPECT_NE(boxes_->boxes.back().text.find("Fehler beim Oeffnen von Metafile!"), std::string::npos);
    EXPECT_EQ(Bsausg(" p.mtf"), 0); // a leading blank is dropped
    std::filesystem::remove(work() / "bconf");
    EXPECT_EQ(Bsausg("p.mtf"), 1);
    EXPECT_NE(boxes_->boxes.back().text.find("BCONF"), std::string::npos);
}

TEST_F(MetafileScreen, DamagedMetafilesArePlayedOrSkippedSafely) {
    write_bconf(640, 350, "0.729");
    ASSERT_EQ(Bslcon(), 0);
    ASSERT_EQ(Bslzgr(), 0);
    const std::vector<std::string> good = {"ANFANG METAFILE",
                                           "0 0",
                                           " 1",
                                           "94.48819 70.86614",
                                           " 2",
                                           "0 240. 0 180.",
                                           "91",
                                           " 1",
                                           " 9",
                                           "9.448819 9.448819 0.3",
                                           "13",
                                           " 3",
                                           "14",
                                           " 2",
                                           " 4",
                                           "20. 20.",
                                           " 6",
                                           "200. 150.",
                                           " 8",
                                           " 5",
                                           "Text\b_",
                                           "15",
                                           "10. 120. 90. 30. 30. 0 6.283185 0",
                                           " 5",
                                           "-10. 5.",
                                           " 7",
                                           "3. 3.",
                                           "11",
                                           "50. 50.",
                                           "12",
                                           "1. 1.",
                                           "10",
                                           "0 0",
                                           " 6",
                                           "0 0"};
    // cut after every line
    for (std::size_t n = 0; n <= good.size(); ++n) {
        bsausg_start("x");
        bsmeta_play(std::vector<std::string>(good.begin(), good.begin() + static_cast<long>(n)));
    }
    // garbage numbers, huge counts and unknown codes
    const std::vector<std::vector<std::string>> hostile = {
        {"", "", " 1", "nan inf", " 2", "0 0 0 0", " 6", "1e300 -1e300"},
        {"", "", " 1", "1e-30 1e-30", " 2", "0 1e-30 0 1e-30", " 6", "3e38 3e38", " 8", "99"},
        {"", "", " 1", "94.48819 70.86614", " 2", "0 240. 0 180.", "15", "1e-9 120 90 30 30 0 1e30 0"},
        {"", "", " 1", "94.48819 70.86614", "13", "99999", "14", "-7", "140", "300", " 9", "1e30 1e30 1e30",
         " 8", "-5", std::string(5000, '\x81')},
        {"", "", "xyz", "1 2", "9999999999", "1", "77", "1 2 3", "-4", "5", " 0", "a", "b", "c", " 2.5", "1"},
        {"", "", " 2", "0 240. 0 180.", " 6", "100. 100."}, // record 2 before record 1
    };
    for (const auto &h : hostile) {
        bsausg_start("x");
        bsmeta_play(h);
    }
    // records of the good picture with one line replaced by noise, at every place
    std::mt19937 random(14);
    for (std::size_t at = 2; at < good.size(); ++at)
        for (int k = 0; k < 8; ++k) {
            auto damaged = good;
            std::string noise(random() % 40, ' ');
            for (char &c : noise)
                c = static_cast<char>(random() % 256);
            damaged[at] = k % 2 ? noise : std::to_string(static_cast<int>(random())) + " " + noise;
            bsausg_start("x");
            bsmeta_play(damaged);
        }
    SUCCEED();
}

TEST_F(MetafileScreen, DamagedSettingsKeepAWorkingScreen) {
    std::vector<std::string> lines(14, "0");
    lines[1] = "-1 0";
    lines[2] = "2000000000 -2000000000 2000000000 7";
    lines[3] = "-3";
    lines[4] = "2000000000 2000000000 2000000000 -5 0 0";
    lines[13] = "0 -7";
    ASSERT_TRUE(settings_from_lines(lines));
    EXPECT_GT(bsaus.width_cm, 0);
    EXPECT_GT(bsaus.pixel_factor, 0);
    EXPECT_EQ(bsaus.entry[10], 25);
    EXPECT_EQ(bsaus.entry[11], 80);
    bsausg_start("x");
    bsmeta_play({"", "", " 1", "94.48819 70.86614", " 2", "0 240. 0 180.", "13", " 6", " 4", "1. 1.", " 6",
                 "200. 100."});
    lines[4] = "1 25 80";
    EXPECT_FALSE(settings_from_lines(lines)); // a line without its numbers
}

TEST_F(MetafileScreen, ScreenModeSurvivesHostileCoordinates) {
    write_bconf(640, 350, "0"); // a pixel factor of 0 would divide by zero: square pixels then
    Metini(9, "", 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(metcom.pixel_factor, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float hostile[] = {nan, inf, -inf, 3.0e38f, -3.0e38f, 1.0e-38f};
    for (float v : hostile) {
        Mmove(v, 10);
        Mplot(10, v);
        Miplot(v, v);
        Mcirc(0, 100, 100, v, 5, 0, v, 0);
        Mcirc(1.0e-6f, 100, 90, 20, 20, 0, 100, 0); // tiny step, huge sweep: a bounded polyline
        Mcsize(v, 3, v);
        Mmove(100, 90);
        Mcplot("Text", 4, 0, "", 0);
        Mcplot("", 30, v, "(F8.2)", 6);
        const float lengths[2] = {v, 10};
        Mmasli(lengths, 2, 50, 50, v, 1, 1, 1, v);
    }
    Mwscal(0, 0, 0, 0, 0, 240, 0, 180, 0);
    Metend();
    SUCCEED();
}

TEST_F(MetafileScreen, FileModeReplayedEqualsScreenMode) {
    // A window of 801 x 601 pixels (pixel factor 1) on which the viewer's scale of d sheet units a
    // centimetre is the screen mode's 10/3 pixels a sheet unit: 801 / (10/3 * d) cm wide. With
    // d = 2.6 / 0.254 (a record 100 holds the viewer to it) the viewer's 2.54 mm a size unit of the
    // texts is the screen mode's 2.6 sheet units.
    const float d = 2.6f / 0.254f, s = 10.0f / 3;
    const std::string w = std::to_string(801 / (s * d)), h = std::to_string(601 / (s * d));
    surface_.resize(801, 601);
    write_bconf(801, 601, "1.000");
    {
        std::string b = slurp(work() / "bconf");
        b.replace(b.find("24.0 18.0"), 9, w.substr(0, 8) + " " + h.substr(0, 8));
        spit(work() / "bconf", b);
    }
    auto hold_scale = [&](const std::string &file) {
        std::string m = slurp(work() / file);
        m.insert(m.find("0 0\r\n") + 5, "100\r\n" + mcreal_text(1, std::vector<float>{d}) + "\r\n");
        spit(work() / file, m);
    };
    // margins of 0.1 and 0.3 columns and 2 rows: the viewer centres the drawing window where the
    // screen mode puts it
    auto lines_and_arcs = [&](int n) {
        Metini(9, "BILD.MTF", n, 0.1f, 0.3f, 2, 2);
        Mstift(1);
        Mmove(20, 30);
        Mplot(200, 40);
        Mplot(100, 150);
        Mltype(2);
        Mmove(30, 100);
        Mplot(210, 120);
        Mltype(3);
        Mstift(3);
        Mmove(30, 60);
        Mplot(120, 141);
        Mltype(4);
        Mstift(5);
        Mmove(150, 30);
        Miplot(0, 100);
        Mltype(5);
        Mstift(2);
        Mmove(40, 140);
        Mimove(10, 0);
        Miplot(150, -10);
        Mltype(1);
        Mstift(1);
        Mcirc(10, 120, 90, 30, 30, 0, 2 * kPi, 0);
        Mcirc(5, 60, 60, 20, 12, 0.5f, 2.0f, 0);
        const float chain[3] = {30, 45.5f, 20};
        Mmasli(chain, 3, 50, 25, 0, 1, 0, 1, 8);
        const float up[1] = {40};
        Mmasli(up, 1, 215, 40, kPi / 2, 1, 0, 1, 0);
        Metend();
    };
    auto texts = [&](int n) {
        Metini(9, "TEXT.MTF", n, 0.1f, 0.3f, 2, 2);
        Mcmasz(0);
        Mcsize(3, 3, 0);
        Mmove(30, 120);
        Mcplot("Stütze A"_cp850, 8, 0, "", 0);
        Mcsize(3, 3, kPi / 6);
        Mmove(100, 50);
        Mcplot("Winkel 30°"_cp850, 10, 0, "", 0);
        Mstift(3);
        Mcsize(2.5f, 4, -1.2f);
        Mmove(180, 140);
        Mcplot("AB\b_", 4, 0, "", 0);
        Mstift(1);
        Mmove(40, 80);
        Mcplot("", 7, 12.345f, "(F7.2)", 6);
        const float chain[2] = {25.1f, 50};
        Mmasli(chain, 2, 60, 30, 0.2f, 0.05f, 1, 1, 10);
        Metend();
    };
    struct Case {
        const char *name;
        std::function<void(int)> draw;
        const char *file;
    };
    const Case cases[] = {{"lines", lines_and_arcs, "BILD.MTF"}, {"texts", texts, "TEXT.MTF"}};
    for (const Case &c : cases) {
        fill(1);
        c.draw(0);
        const Ink screen_ink = ink(1);
        fill(1);
        c.draw(8);
        hold_scale(c.file);
        Mzeige(9, c.file, 8, 0, 0, 0, 0, 0);
        EXPECT_NEAR(bsaus.denominator, d, 1e-5);
        const Ink file_ink = ink(1);
        ASSERT_GT(screen_ink.size(), 1000u) << c.name;
        EXPECT_TRUE(screen_ink == file_ink)
            << c.name << ": " << screen_ink.size() << " and " << file_ink.size() << " pixels, "
            << strays(screen_ink, file_ink) << " of them apart";
        if (::testing::Test::HasFailure()) { // pictures to look at
            plat::write_png(surface_, (work() / (std::string(c.name) + "_file.png")).string());
            fill(1);
            c.draw(0);
            plat::write_png(surface_, (work() / (std::string(c.name) + "_screen.png")).string());
        }
    }
}
