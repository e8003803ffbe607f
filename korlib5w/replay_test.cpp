// Replay of recorded drawings: a drawing recorded into the listing, replayed into a picture file
// and shown by the framework's viewer equals the same calls drawn directly on the screen, pixel for
// pixel; the picture's file name and number, the print-list lines, and blocks the listing holds
// damaged or unclosed.
#include "korlib5w/additions.h"
#include "korlib5w/blocks.h"
#include "korlib5w/graphics.h"
#include "korlib5w/replay.h"
#include "korlib5w/windows.h"

#include "Library/Msklib/testing/metafile_testing.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/maske.h"
#include "incl/metcom.h"
#include "incl/qwmeta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace kor::test {
namespace {

using namespace std::string_literals;

constexpr int kListing = 8, kPrintList = 10;

class ReplayTest : public msk::test::MetafileTree {
protected:
    void SetUp() override {
        MetafileTree::SetUp();
        reset_blocks();
        msk::commal = {};
        msk::comfilgr = {};
        msk::compos = {};
        msk::compos.posnr = 7;
        msk::qwmeta = {};
        msk::qwmeta.kanakt = kPrintList;
        msk::maske.rows = 25;
        gracom.pixw = 640, gracom.pixh = 350;
        plat::OpenSpec how;
        ASSERT_EQ(plat::channels().open(kPrintList, project() / "druck.lst", how), 0);
    }
    // The listing work file with the given records, opened for reading on the plot unit.
    void listing(const std::vector<std::string> &records) {
        std::string text;
        for (const std::string &r : records)
            text += r + "\r\n";
        spit(work() / "ARB2", text);
        plat::OpenSpec how;
        how.mode = plat::OpenMode::Old;
        ASSERT_EQ(plat::channels().open(kListing, work() / "ARB2", how), 0);
        gracom.plot_unit = kListing;
    }
    // The calls of a drawing as the listing routines make them, with world positions only.
    static void draw_calls() {
        Grascl(-2, 10, -12, 2);
        Gramov(0, 0);
        Graplt(8, 0, 1);
        Graplt(8, -10, 1);
        Grapss(0, -10, 1, 1);
        Grapss(0, 0, 2, 1);
        Gramov(-1, -1);
        Graplt(30, -5, 1); // far outside: drawn up to the edge
        Gracrc(4, -5, 2, 1, 1, 0);
        Gralas(1, 0, 0, 8, 0, 10, 20, 0, 0.4f, 0.05f, 1);
        Gralas(2, 8, -2, 8, -8, 5, 5, 0, 0.4f, 0.1f, 1);
        Gratxt(0, 0, 1, -3, 2, "Sand, mitteldicht"s + '\0', 15, 1, 1);
        Gratxt(0, 0, 9, -9, 2, "Wand", 15, 1, 2);
    }
    std::vector<std::string> print_list() {
        plat::channels().close(kPrintList);
        return lines(kFromWorkToProject + "druck.lst");
    }
    // The project folder seen from the work folder, for the fixture's file readers.
    const std::string kFromWorkToProject = "../../../d/Vemtrax/W12/D1/";
};

TEST_F(ReplayTest, RecordedReplayedAndViewedEqualsDrawnDirectly) {
    // Directly: the calls in drawing mode into the next picture file, as the replay opens it.
    gracom.plot_switch = 0;
    {
        plat::Text<14> name;
        plat::Text<80> path;
        std::int32_t unit = 0, status = 0, len = 0;
        Pofnz(0, name, 1, unit, status, path, len);
        ASSERT_EQ(status, 0);
        Grawou(len, path, unit, 20, 41);
        Winclr(5, 0);
        draw_calls();
        Graclo(0);
    }
    // Recorded into the listing work file, then replayed from it into the next picture file.
    gracom.plot_switch = kRecording;
    {
        plat::OpenSpec how;
        ASSERT_EQ(plat::channels().open(kListing, work() / "ARB2", how), 0);
        gracom.plot_unit = kListing;
        Grawin(20, 41);
        draw_calls();
        Graclo(0);
        plat::channels().write_record(kListing, "Zeile nach der Zeichnung");
        plat::channels().close(kListing);
    }
    plat::OpenSpec old;
    old.mode = plat::OpenMode::Old;
    ASSERT_EQ(plat::channels().open(kListing, work() / "ARB2", old), 0);
    Gramet();
    std::string after;
    ASSERT_EQ(plat::channels().read_record(kListing, after), 0);
    EXPECT_EQ(after.substr(0, 24), "Zeile nach der Zeichnung"); // the listing goes on behind it

    // Both pictures shown by the viewer on a white surface, compared pixel for pixel as PNG.
    auto view = [&](const char *legacy, const char *png) {
        surface_.set_colour(15);
        surface_.fill_rect(0, 0, surface_.width() - 1, surface_.height() - 1);
        EXPECT_EQ(msk::Bsausg(legacy), 0) << legacy;
        EXPECT_TRUE(plat::write_png(surface_, (root_ / png).string()));
        return surface_.snapshot();
    };
    const std::vector<std::uint8_t> direct = view("D:\\VEMTRAX\\W12\\D1\\dat0007.101", "direct.png");
    const std::vector<std::uint8_t> replayed = view("D:\\VEMTRAX\\W12\\D1\\dat0007.102", "replayed.png");
    std::size_t ink = 0, differ = 0;
    for (std::size_t k = 0; k < direct.size(); ++k) {
        ink += direct[k] != 15;
        differ += direct[k] != replayed[k];
    }
    EXPECT_GT(ink, 500u); // the drawing is there
    EXPECT_EQ(differ, 0u);
    EXPECT_TRUE(slurp(root_ / "direct.png") == slurp(root_ / "replayed.png"));
}

TEST_F(ReplayTest, EmptyBlockGivesTheFrameAndTheFivePrintListLines) {
    listing({"$GRAPH", "$GRAPH", "$PLOTA    20    41", "$PLOTE", "Text danach"});
    Gramet();
    const std::vector<std::string> p = print_list();
    const std::vector<std::string> expected = {
        "  ",
        "\\  27  15  15"
        " 80 10 10 18  0",
        "\\  27   5  18"
        " 41 20 79  3 25 80",
        "\\  27  99   1"
        " ",
        "\\  24  18   1"
        " ",
        "\\  25   0  11"
        "dat0007.101",
    };
    EXPECT_EQ(p, expected);
    EXPECT_EQ(txtkor.drawings, 1);
    // The picture holds the frame of the plot area only: four relative lines after the move.
    const std::vector<msk::test::Record> r = records(kFromWorkToProject + "dat0007.101");
    int box = 0;
    for (const auto &x : r)
        box += x.code == 5;
    EXPECT_EQ(box, 4);
}

TEST_F(ReplayTest, PictureNumbersAndNames) {
    struct Row {
        const char *what;
        int state, counter, wished;
        int kind, counter_after, status;
    };
    const Row rows[] = {
        {.what = "first outside the print state",
         .state = 1,
         .counter = 0,
         .wished = 0,
         .kind = 101,
         .counter_after = 1,
         .status = 0},
        {.what = "next one",
         .state = 1,
         .counter = 1,
         .wished = 0,
         .kind = 102,
         .counter_after = 2,
         .status = 0},
        {.what = "print state resets below 1",
         .state = 5,
         .counter = 0,
         .wished = 0,
         .kind = 102,
         .counter_after = 2,
         .status = 0},
        {.what = "wished number moves the counter to it",
         .state = 1,
         .counter = 3,
         .wished = 40,
         .kind = 140,
         .counter_after = 40,
         .status = 0},
        {.what = "wished number below the counter",
         .state = 1,
         .counter = 50,
         .wished = 40,
         .kind = 140,
         .counter_after = 50,
         .status = 0},
        {.what = "last free number",
         .state = 1,
         .counter = 898,
         .wished = 0,
         .kind = 999,
         .counter_after = 899,
         .status = 0},
        {.what = "no number beyond 999",
         .state = 1,
         .counter = 899,
         .wished = 0,
         .kind = 0,
         .counter_after = 899,
         .status = kNoPictureNumber},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        msk::commal.status = r.state;
        msk::comfilgr.bildz = r.state == 5 ? r.counter : 0;
        msk::compos.bildz = static_cast<std::int16_t>(r.state == 5 ? 0 : r.counter);
        plat::Text<14> name;
        plat::Text<80> line;
        std::int32_t unit = 0, status = -5, len = 0;
        Pofnz(r.wished, name, 0, unit, status, line, len);
        EXPECT_EQ(status, r.status);
        EXPECT_EQ(r.state == 5 ? msk::comfilgr.bildz : msk::compos.bildz, r.counter_after);
        if (r.status != 0)
            continue;
        char expect[16];
        std::snprintf(expect, sizeof expect, "dat0007.%03d", r.kind);
        EXPECT_EQ(name, expect);
        EXPECT_EQ(unit, msk::commal.kanmet);
        EXPECT_EQ(std::string(line.sub(1, static_cast<std::size_t>(len))),
                  "D:\\VEMTRAX\\W12\\D1\\"s + expect);
    }
}

TEST_F(ReplayTest, UnclosedBlockEndsAtTheNextListingLine) {
    listing({"$GRAPH", "$PLOTA    20    41",
             "$SCALE 0.00000000E+00 0.10000000E+02 0.00000000E+00 0.10000000E+02",
             "$MOVE  0.10000000E+01 0.10000000E+01", "$XYZAB unbekannt", "$PLOT  kaputt",
             "$TEXT      0.000 x", "Erddruck", "$TBON", "Tabelle"});
    Gramet();
    std::string next;
    ASSERT_EQ(plat::channels().read_record(kListing, next), 0);
    EXPECT_EQ(next, "Tabelle"); // "$TBON" ended the block, the rest is the listing's
    const std::vector<std::string> p = print_list();
    ASSERT_EQ(p.size(), 6u); // the empty line and the five control lines, still written
    EXPECT_EQ(p.back(), "\\  25   0  11dat0007.101");
}

TEST_F(ReplayTest, UnclosedBlockHandsAPlainLineOnToThePrintList) {
    listing({"$GRAPH", "$PLOTA    20    41", "Bauphase 2", "weiter"});
    Gramet();
    std::string next;
    ASSERT_EQ(plat::channels().read_record(kListing, next), 0);
    EXPECT_EQ(next, "weiter");
    const std::vector<std::string> q = print_list();
    ASSERT_EQ(q.size(), 7u);
    EXPECT_EQ(q[1].substr(0, 10), "Bauphase 2");
}

TEST_F(ReplayTest, ScaleBarRoundsTo125OfAPowerOfTen) {
    gracom.plot_switch = 0;
    Grawou(0, plat::Text<80>(), kPlotChannel, 20, 41);
    struct Row {
        float world_width, scale, len;
    };
    // World widths from a bar far longer than the plot window to one far shorter.
    const Row rows[] = {{.world_width = 10, .scale = 100, .len = 50},
                        {.world_width = 10, .scale = 3, .len = 0.01f},
                        {.world_width = 1000, .scale = 50, .len = 7},
                        {.world_width = 0.5f, .scale = 1, .len = 2},
                        {.world_width = 40, .scale = 0.05f, .len = 0.3f}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.world_width);
        Grascl(0, r.world_width, 0, r.world_width);
        Grablk(20, 20, r.scale, r.len, 0, 0, 1);
        // The bar ends where the pen stands: its last line rises w / 20 at x0 + w.
        const float x0 = Grafix(Grapix(5) + Grapix(20));
        const float w = gracom.x - x0;
        const float pixels = static_cast<float>(Grafnx(w) - Grafnx(0));
        EXPECT_LE(pixels, gracom.pw / 5.0f);
        EXPECT_GE(pixels, gracom.pw / 10.0f - 1);
        // w = f LEN / m with m the scale's leading part: f is 1, 2 or 5 times a power of ten, or 4
        // when the growing steps double twice.
        const float m = r.scale / std::pow(10.0f, static_cast<float>(static_cast<int>(std::log10(r.scale))));
        const double f = w * m / r.len;
        const double mantissa = f / std::pow(10.0, std::floor(std::log10(f) + 1e-6));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-3 || std::abs(mantissa - 2) < 1e-3 ||
                    std::abs(mantissa - 4) < 1e-3 || std::abs(mantissa - 5) < 1e-3)
            << mantissa << " w " << w << " pixels " << pixels;
    }
    Graclo(0);
}

TEST_F(ReplayTest, LinesAreClippedAndThePenFollowsEveryCall) {
    gracom.plot_switch = 0;
    Grawou(8, plat::Text<80>("CLIP.MTF"), 9, 20, 41);
    Grascl(0, 10, 0, 10);
    const DeviceWindow d = device_window();
    Gramov(5, 5);
    Graplt(1000, 5, 1); // to a point far outside: up to the right edge
    Gramov(5, 20);
    Graplt(6, 30, 1); // entirely above: not drawn
    Graplt(6, 5, 1);  // starts at the end of the line before, where the area is entered
    Graclo(0);
    std::vector<std::vector<float>> lines;
    const std::vector<msk::test::Record> r = records("CLIP.MTF");
    for (std::size_t k = 0; k + 1 < r.size(); ++k)
        if (r[k].code == 4 && r[k + 1].code == 6) {
            std::vector<float> a = values(r[k].args), b = values(r[k + 1].args);
            a.insert(a.end(), b.begin(), b.end());
            lines.push_back(a);
        }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0][0], Grafbx(5), 1e-4);
    EXPECT_NEAR(lines[0][2], d.dx2, 1e-4);
    EXPECT_NEAR(lines[0][1], lines[0][3], 1e-4);
    EXPECT_NEAR(lines[1][1], d.dy2 - 1.1f, 1e-3); // entered at the top edge of the area
    EXPECT_NEAR(lines[1][3], Grafby(5), 1e-4);
    EXPECT_EQ(wincom.right(5), 0);
}

TEST_F(ReplayTest, PenRecordOnlyOnAChangeBoxAndPolyline) {
    msk::Metini(9, "ADD.MTF", 7, 0, 0, 0, 0);
    Mpen(3);
    Mpen(3);
    Mbox(10, 20, 30, 5, 0);
    const float x[1] = {7}, y[1] = {8};
    Mline(x, y, 1);
    msk::Metend();
    std::vector<msk::test::Record> r = records("ADD.MTF");
    while (!r.empty() && r.front().code != 13)
        r.erase(r.begin());
    r.erase(r.begin()); // Metini's own pen record
    int pens = 0;
    for (const auto &x : r)
        pens += x.code == 13 && x.args == " 3";
    EXPECT_EQ(pens, 1);
    std::vector<std::pair<int, std::vector<float>>> moves;
    for (const auto &x : r)
        if (x.code == 4 || x.code == 5 || x.code == 6)
            moves.emplace_back(x.code, values(x.args));
    const std::vector<std::pair<int, std::vector<float>>> expected = {
        {4, {10, 20}}, {5, {30, 0}}, {5, {0, 5}}, {5, {-30, 0}}, {5, {0, -5}}, {4, {7, 8}}};
    EXPECT_EQ(moves, expected);
    EXPECT_EQ(msk::metcom.rotation, 0);
}

} // namespace
} // namespace kor::test
