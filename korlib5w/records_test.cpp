// Drawing records in the listing work file, byte for byte against hand-made lines, and the
// composite drawings as the primitive records they leave; the plot window and the clipping of
// the drawing mode; the scale bar's rounding to 1, 2 or 5 of a power of ten.
#include "korlib5w/blocks.h"
#include "korlib5w/graphics.h"
#include "korlib5w/texts.h"
#include "korlib5w/windows.h"

#include "Library/Msklib/testing/metafile_testing.h"
#include "incl/bconf.h"
#include "incl/maske.h"
#include "platform/runtime/channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace kor::test {
namespace {

using namespace std::string_literals;

constexpr int kListing = 8;

// A hand-made record: the pieces one after the other, blank up to column 72.
std::string rec(std::string s) {
    s.resize(72, ' ');
    return s;
}

class RecordsTest : public msk::test::MetafileTree {
protected:
    void SetUp() override {
        MetafileTree::SetUp();
        reset_blocks();
        msk::maske = {};
        file_ = std::filesystem::temp_directory_path() / ("arb2_" + std::to_string(::getpid()));
        plat::OpenSpec how;
        how.mode = plat::OpenMode::Unknown;
        ASSERT_EQ(plat::channels().open(kListing, file_, how), 0);
        gracom.plot_switch = kRecording;
        gracom.plot_unit = kListing;
        // The plot window of Grawin(20, 41) on a 640 x 400 screen.
        gracom.pw = 318, gracom.ph = 269, gracom.px0 = 321, gracom.py0 = 17;
    }
    void TearDown() override {
        plat::channels().close_all();
        std::filesystem::remove(file_);
        reset_blocks();
        MetafileTree::TearDown();
    }
    std::vector<std::string> records() {
        plat::channels().close(kListing);
        std::ifstream in(file_, std::ios::binary);
        std::vector<std::string> out;
        std::string line;
        while (std::getline(in, line)) {
            EXPECT_EQ(line.back(), '\r');
            line.pop_back();
            out.push_back(line);
        }
        return out;
    }
    std::filesystem::path file_;
};

TEST_F(RecordsTest, EveryPrimitiveWritesItsRecordByteForByte) {
    Grawin(20, 41);
    Grascl(0, 10, -5, 5);
    Gramov(1.5f, 2.0f);
    Graplt(-0.25f, 0.001f, 4);
    Grapss(3, 4, 1, 2);
    Gracrc(0, 0, 2.5f, 3, 3, 0);
    Gratxt(12, 30, 1.5f, 2.5f, 1, "Boden"s + '\0', 15, 1, 1);
    Gratxt(12, 30, 1.5f, 2.5f, 2, "Sand", 14, 1, 2);
    Gratxi(7, 9, -1.25f, 3.0f, 2, 1289, 15, 1, 4);
    Grablk(10, -20, 100.0f, 2.5f, 7, 8, 1);
    Graclo(0);
    const std::vector<std::string> expected = {
        rec("$GRAPH"),
        rec("$PLOTA"
            "    20"
            "    41"),
        rec("$SCALE"
            " 0.00000000E+00"
            " 0.10000000E+02"
            "-0.50000000E+01"
            " 0.50000000E+01"),
        rec("$MOVE "
            " 0.15000000E+01"
            " 0.20000000E+01"),
        rec("$PLOT "
            "-0.25000000E+00"
            " 0.10000000E-02"
            "     4"),
        rec("$PLSS "
            " 0.30000000E+01"
            " 0.40000000E+01"
            "     1"
            "     2"),
        rec("$CIRCL"
            " 0.00000000E+00"
            " 0.00000000E+00"
            " 0.25000000E+01"
            "     3"
            "     3"
            "     0"),
        // POSMODE 1: the pixel offsets, X and Y as 0.000; then the text record.
        rec("$TEXT "
            "     0.000"
            "     0.000"
            "    12"
            "    30"
            "     1"
            "    15"
            "     1"
            "     1"
            "     5"),
        rec("Boden"),
        // POSMODE 2: the world point, the offsets as 0.
        rec("$TEXT "
            "     1.500"
            "     2.500"
            "     0"
            "     0"
            "     2"
            "    14"
            "     1"
            "     2"
            "     4"),
        rec("Sand"),
        rec("$TEXTI"
            "    -1.250"
            "     3.000"
            "     0"
            "     0"
            "     2"
            "  1289"
            "    15"
            "     1"
            "     4"),
        rec("$MBALK"
            "   10"
            "  -20"
            "   100.00000"
            "     2.50000"
            "    7"
            "    8"
            "    1"),
        rec("$PLOTE"),
    };
    EXPECT_EQ(records(), expected);
    // Recording leaves the pen where it was; the world window and window 5 are set all the same.
    EXPECT_EQ(gracom.x, 0);
    EXPECT_EQ(gracom.wx2, 10);
    EXPECT_EQ(wincom.bottom(5), 18);
}

TEST_F(RecordsTest, ClearingThePlotAreaWhileRecordingLeavesNoTrace) {
    Winclr(5, 0);
    EXPECT_TRUE(records().empty());
}

TEST_F(RecordsTest, ATextOf80CharactersIsRecordedWithItsFirst72) {
    std::string text;
    for (int k = 0; k < 80; ++k)
        text.push_back(static_cast<char>('A' + k % 26));
    Gratxt(0, 0, 1, 1, 2, text, 15, 1, 1);
    const std::vector<std::string> r = records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].substr(62, 6), "    72");
    EXPECT_EQ(r[1], text.substr(0, 72));
}

// The composite drawings leave primitive records: the moves and lines, and the label texts.
struct Drawn {
    std::vector<std::pair<float, float>> moves;
    int lines = 0;
    std::vector<std::pair<std::string, int>> texts; // text and ORIENT
};
Drawn parse(const std::vector<std::string> &r) {
    Drawn d;
    for (std::size_t k = 0; k < r.size(); ++k) {
        const std::string key = r[k].substr(0, 6);
        if (key == "$MOVE ") {
            d.moves.emplace_back(std::stof(r[k].substr(6, 15)), std::stof(r[k].substr(21, 15)));
        } else if (key == "$PLOT ") {
            ++d.lines;
        } else if (key == "$TEXT ") {
            // Columns 57-62 ORIENT, 63-68 L.
            const int L = std::stoi(r[k].substr(62, 6));
            d.texts.emplace_back(r[k + 1].substr(0, static_cast<std::size_t>(L)),
                                 std::stoi(r[k].substr(56, 6)));
            ++k;
        }
    }
    return d;
}

TEST_F(RecordsTest, CompositeDrawingsAsTheirPrimitives) {
    Grascl(0, 80, 0, 50); // one step unit sx = sy = 1
    struct Row {
        const char *what;
        void (*draw)();
        int moves, lines;
        std::vector<std::pair<std::string, int>> texts;
    };
    const Row rows[] = {
        // |X2 - X1| < 4A: still two arrows, at both ends (each a move and four lines), the tail
        // line and the base line; one label in the middle, horizontal, for equal values.
        {.what = "short load in y",
         .draw = [] { Gralas(1, 10, 10, 12, 10, 5, 5, 0, 1, 1, 1); },
         .moves = 4,
         .lines = 10,
         .texts = {{"5.00", 1}}},
        // Unequal values: a label at each end, turned by 90 degrees.
        {.what = "trapezoid in y",
         .draw = [] { Gralas(1, 10, 10, 30, 10, 2, 4, 0, 1, 1, 1); },
         .moves = 12,
         .lines = 42,
         .texts = {{"2.00", 2}, {"4.00", 2}}},
        // Loads acting in x get two labels also for equal values.
        {.what = "load in x",
         .draw = [] { Gralas(2, 10, 10, 10, 12, 3, 3, 0, 1, 1, 1); },
         .moves = 4,
         .lines = 10,
         .texts = {{"3.00", 0}, {"3.00", 0}}},
        // TYPE below 1: the arrows without labels.
        {.what = "no labels",
         .draw = [] { Gralas(-1, 10, 10, 12, 10, 5, 5, 0, 1, 1, 1); },
         .moves = 4,
         .lines = 10,
         .texts = {}},
        // A label beyond the window's top is left out; the arrow is drawn all the same.
        {.what = "label outside",
         .draw = [] { Gralas(1, 40, 10, 40, 10, 45, 45, 0, 1, 1, 1); },
         .moves = 1,
         .lines = 4,
         .texts = {}},
        // A dimension line within one tick: lines and ticks but no text.
        {.what = "short dimension",
         .draw = [] { Graktx(1, 10, 5, 10.5f, 5, 8, "  0.50", 1); },
         .moves = 5,
         .lines = 5,
         .texts = {}},
        {.what = "dimension",
         .draw = [] { Graktx(1, 10, 5, 30, 5, 8, "  20.00", 1); },
         .moves = 5,
         .lines = 5,
         .texts = {{"20.00", 1}}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        Grascl(0, 80, 0, 50);
        r.draw();
        std::vector<std::string> all = records();
        all.erase(all.begin()); // the "$SCALE" record
        const Drawn d = parse(all);
        EXPECT_EQ(static_cast<int>(d.moves.size()), r.moves);
        EXPECT_EQ(d.lines, r.lines);
        EXPECT_EQ(d.texts, r.texts);
    }
}

TEST_F(RecordsTest, MomentArrowheadSitsAtTheEndOfItsSign) {
    Grascl(0, 80, 0, 50);
    const float X1 = 20, Y1 = 10, A = 1, R = 3 * A;
    Gralas(5, X1, Y1, X1, Y1, -2, 0, 0, A, 1, 1);
    Gralas(5, X1, Y1, X1, Y1, 2, 0, 0, A, 1, 1);
    const Drawn d = parse(records());
    // A move to the line through the point, one to the arc's start, one to the arrowhead.
    ASSERT_EQ(d.moves.size(), 6u);
    EXPECT_FLOAT_EQ(d.moves[1].first, X1 + R);
    EXPECT_FLOAT_EQ(d.moves[2].first, X1 - R); // negative: the left end
    EXPECT_FLOAT_EQ(d.moves[5].first, X1 + R); // positive: the right end
    EXPECT_EQ(d.lines, 2 * (1 + 36 + 3));
}

TEST_F(RecordsTest, GroundHatchingStrokes) {
    // World 0..80 on a plot window 640 pixels wide: 5 pixels are 0.625, so the spacing is a
    // world unit and n = (X2 - X1) / 1 = 20 strokes; after every third stroke but the last three
    // short ones follow, and the position advances once more.
    gracom.pw = 640;
    Grascl(0, 80, 0, 50);
    Gragok(10, 20, 30, 20, 1);
    const Drawn d = parse(records());
    const int n = 20, short_ones = 3 * ((n - 1) / 3);
    EXPECT_EQ(d.lines, n + short_ones);
    ASSERT_FALSE(d.moves.empty());
    EXPECT_EQ(d.moves.front(), std::make_pair(10.0f + 1, 20.0f));
}

TEST_F(RecordsTest, PlotWindowOfGrawin20By41OnA25By80ScreenOf640By400Pixels) {
    gracom.plot_switch = 0;
    msk::maske.rows = 25;
    gracom.pixw = 640, gracom.pixh = 400;
    Grawin(20, 41);
    EXPECT_EQ(wincom.top(5), 2);
    EXPECT_EQ(wincom.bottom(5), 18);
    EXPECT_EQ(wincom.left(5), 41);
    EXPECT_EQ(wincom.right(5), 80);
    // ch = 400 / 25 = 16, cw = 640 / 80 = 8.
    EXPECT_EQ(gracom.px0, 8 * (41 - 1) + 1);
    EXPECT_EQ(gracom.py0, 16 + 1);
    EXPECT_EQ(gracom.pw, 8 * (80 - 41 + 1) - 2);
    EXPECT_EQ(gracom.ph, 16 * (20 - 3) - 3);
    Graclo(0);
    EXPECT_EQ(wincom.bottom(5), 0);
}

TEST_F(RecordsTest, ScreenFromADamagedSettingsFileStaysAScreen) {
    // Entries 3 and 4 hold the last pixel row and column; 25 text rows, 80 columns.
    struct Row {
        const char *what;
        std::int32_t bottom, right, pixh, pixw;
    };
    const Row rows[] = {
        {.what = "standard", .bottom = 349, .right = 639, .pixh = 350, .pixw = 640},
        {.what = "larger screen", .bottom = 767, .right = 1023, .pixh = 768, .pixw = 1024},
        {.what = "one pixel a cell", .bottom = 24, .right = 79, .pixh = 25, .pixw = 80},
        {.what = "fewer pixels than cells", .bottom = 23, .right = 78, .pixh = 350, .pixw = 640},
        {.what = "zeros of a cut file", .bottom = 0, .right = 0, .pixh = 350, .pixw = 640},
        {.what = "negative", .bottom = -349, .right = -639, .pixh = 350, .pixw = 640},
        {.what = "absurd", .bottom = 2147483647, .right = 2000000000, .pixh = 16385, .pixw = 16385},
    };
    msk::maske.rows = 25;
    for (const Row &r : rows) {
        msk::bconf.entry(3) = r.bottom;
        msk::bconf.entry(4) = r.right;
        screen_from_settings();
        EXPECT_EQ(gracom.pixh, r.pixh) << r.what;
        EXPECT_EQ(gracom.pixw, r.pixw) << r.what;
    }
    // A drawing on the screen of a zeroed file: a plot window of positive size, and a scale bar
    // whose rounding loop stays within the pixel counts (the sanitizer build checks the
    // conversions).
    msk::bconf.entry(3) = msk::bconf.entry(4) = 0;
    screen_from_settings();
    gracom.plot_switch = 0;
    Grawin(20, 41);
    EXPECT_GT(gracom.pw, 0);
    EXPECT_GT(gracom.ph, 0);
    Grascl(0, 10, -10, 0);
    Grablk(10, 5, 10, 10, 0, 0, 1);
    Graclo(0);
}

TEST_F(RecordsTest, PixelCountOfADegenerateWorldWindowSaturates) {
    msk::maske.rows = 25;
    gracom.plot_switch = 0;
    gracom.pixw = 640, gracom.pixh = 350;
    Grawin(20, 41);
    Grascl(5, 5, 0, 1); // no width: every other x lies infinitely far
    EXPECT_EQ(Grafnx(6), 1000000000);
    EXPECT_EQ(Grafnx(4), -1000000000);
    EXPECT_EQ(Grafnx(5), 0); // 0 times infinity
    Graclo(0);
}

TEST(Clipping, SegmentsAgainstThePlotArea) {
    struct Row {
        const char *what;
        Segment in;
        bool drawn;
        Segment out;
    };
    // Rectangle 0..10 x 0..5.
    const Row rows[] = {
        {.what = "inside", .in = {1, 1, 9, 4}, .drawn = true, .out = {1, 1, 9, 4}},
        {.what = "to far outside", .in = {5, 2, 105, 2}, .drawn = true, .out = {5, 2, 10, 2}},
        {.what = "entirely above", .in = {1, 7, 9, 8}, .drawn = false, .out = {}},
        {.what = "through, both ends out",
         .in = {-5, 2.5f, 15, 2.5f},
         .drawn = true,
         .out = {0, 2.5f, 10, 2.5f}},
        {.what = "past a corner", .in = {8, 8, 13, 3}, .drawn = false, .out = {}},
        {.what = "diagonal", .in = {-2, -1, 12, 6}, .drawn = true, .out = {0, 0, 10, 5}},
    };
    for (const Row &r : rows) {
        Segment s = r.in;
        EXPECT_EQ(clip_segment(s, 0, 10, 0, 5), r.drawn) << r.what;
        if (r.drawn) {
            EXPECT_NEAR(s.x1, r.out.x1, 1e-5) << r.what;
            EXPECT_NEAR(s.y1, r.out.y1, 1e-5) << r.what;
            EXPECT_NEAR(s.x2, r.out.x2, 1e-5) << r.what;
            EXPECT_NEAR(s.y2, r.out.y2, 1e-5) << r.what;
        }
    }
}

TEST(ScaleBar, LabelFormsByTheValue) {
    reset_blocks();
    struct Row {
        float v;
        const char *label;
    };
    const Row rows[] = {{.v = 20, .label = "20.0 "},
                        {.v = 0.5f, .label = "0.50 "},
                        {.v = 0.05f, .label = "0.050 "},
                        {.v = 0.005f, .label = "0.50E-02 "}};
    for (const Row &r : rows)
        EXPECT_EQ(scale_bar_label(r.v, 0), r.label) << r.v; // text 0 is empty: no text file needed
}

} // namespace
} // namespace kor::test
