// Tests of the composite drawings and the picture area, read back as metafile records: dimension
// texts in the German manner, chains from points, hinges and supports of a frame sketch, the
// picture rectangle of a mask and the mouse test of a cell rectangle.
#include "Library/Msklib/testing/metafile_testing.h"

#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/shell/lbconf.h"
#include "incl/dlgbuf.h"
#include "incl/metcom.h"

#include <cmath>
#include <numbers>

using namespace msk;

namespace {

class MetafileComposite : public msk::test::MetafileTree {
protected:
    std::vector<msk::test::Record> draw(const std::function<void()> &calls) {
        Metini(9, "K.MTF", 5, 0, 0, 0, 0);
        const std::size_t opening = 5;
        calls();
        Metend();
        auto r = records("K.MTF");
        r.erase(r.begin(), r.begin() + static_cast<long>(std::min(opening, r.size())));
        return r;
    }
    static std::vector<std::string> texts(const std::vector<msk::test::Record> &r) {
        std::vector<std::string> t;
        for (const auto &x : r)
            if (x.code == 8)
                t.push_back(x.text);
        return t;
    }
    static std::vector<std::vector<float>> arcs(const std::vector<msk::test::Record> &r) {
        std::vector<std::vector<float>> a;
        for (const auto &x : r)
            if (x.code == 15)
                a.push_back(values(x.args));
        return a;
    }
};

} // namespace

TEST_F(MetafileComposite, DimensionTexts) {
    struct Row {
        float length;
        int mode;
        const char *shown;
        const char *raised; // "" = none
    };
    // clang-format off
    const Row rows[] = {
        {.length = 1.255f, .mode = 1, .shown = "1.25", .raised = "5"},
        {.length = 0.25f, .mode = 1, .shown = "25", .raised = ""},
        {.length = 12.5f, .mode = 1, .shown = "12.50", .raised = ""},
        {.length = 1.2f, .mode = 3, .shown = "1.2", .raised = ""},
        {.length = 1.0f, .mode = 3, .shown = "1", .raised = ""},
        {.length = 125.0f, .mode = 2, .shown = "125", .raised = ""},
        {.length = 0.5f, .mode = 2, .shown = "5", .raised = ""},
        {.length = 3.5f, .mode = 0, .shown = "3.50", .raised = ""},
    };
    // clang-format on
    for (const Row &row : rows) {
        const float len[1] = {row.length};
        const auto r = draw([&] { Mmasli(len, 1, 100, 50, 0, 1, 1, row.mode, 0); });
        const auto t = texts(r);
        ASSERT_GE(t.size(), 1u) << row.length;
        EXPECT_EQ(t[0], row.shown) << row.length << " mode " << row.mode;
        EXPECT_EQ(t.size(), std::string(row.raised).empty() ? 1u : 2u) << row.length;
        if (t.size() < 2)
            continue;
        EXPECT_EQ(t[1], row.raised);
        // the raised digit right after the text, 3.27 above the line
        const auto pos = [&](std::size_t k) {
            std::size_t n = 0;
            for (std::size_t i = 0; i < r.size(); ++i)
                if (r[i].code == 8 && n++ == k)
                    return values(r[i - 1].args);
            return std::vector<float>{};
        };
        const float chars = 4, x0 = 100 + row.length / 2 - chars * 2.54f / 2;
        EXPECT_NEAR(pos(0)[0], x0, 1e-4);
        EXPECT_NEAR(pos(0)[1], 52, 1e-4);
        EXPECT_NEAR(pos(1)[0], x0 + 2.54f * chars, 1e-4);
        EXPECT_NEAR(pos(1)[1], 50 + 3.27f, 1e-4);
    }
}

TEST_F(MetafileComposite, ChainsAndOverallDimension) {
    // one segment never gets an overall dimension: two ticks with their circles
    const float one[1] = {40};
    EXPECT_EQ(arcs(draw([&] { Mmasli(one, 1, 20, 20, 0, 1, 1, 3, 8); })).size(), 2u);
    const float two[2] = {40, 60};
    const auto r = draw([&] { Mmasli(two, 2, 20, 20, 0, 1, 1, 3, 8); });
    EXPECT_EQ(arcs(r).size(), 2u + 3u);
    EXPECT_EQ(texts(r), (std::vector<std::string>{"100", "40", "60"}));
    const float none[2] = {0, 0};
    EXPECT_TRUE(draw([&] { Mmasli(none, 2, 20, 20, 0, 1, 1, 3, 8); }).empty());
    // chains from points: 4.005 is not distinct from 4, in world units through the text factor
    const float points[8] = {0, 0, 4, 1, 4.005f, 0, 10, 1};
    const auto c = draw([&] {
        Mwscal(0, 10, 0, 1, 20, 220, 20, 160, 0); // 20 sheet units a metre
        Mwmasl(points, 4, 0, -10, 8, 3);
    });
    EXPECT_EQ(texts(c), (std::vector<std::string>{"10", "4", "6"}));
    // the chain starts below the lowest point, offset d = -10 from x min
    float sx, sy;
    Mwtran(0, 0, sx, sy);
    bool found = false;
    for (std::size_t i = 0; i + 1 < c.size() && !found; ++i)
        if (c[i].code == 4) {
            const auto v = values(c[i].args);
            found = std::fabs(v[0] - sx) < 1e-3 && std::fabs(v[1] - (sy - 10 - 8)) < 1e-3;
        }
    EXPECT_TRUE(found) << "the overall dimension's extension line starts at x min, d + o below";
}

TEST_F(MetafileComposite, ChainsAlongAPolyline) {
    auto chain = [&](std::vector<float> points) {
        return texts(draw([&] {
            Mwscal(0, 10, 0, 3, 20, 220, 20, 160, 0); // 20 sheet units a metre
            Mwmasl(points, static_cast<int>(points.size() / 2), 2, -6, 8, 3);
        }));
    };
    // a straight polyline: its segments, then the total between its first and last point
    EXPECT_EQ(chain({0, 0, 4, 0, 10, 0}), (std::vector<std::string>{"4", "6", "10"}));
    // run to the left: the same lengths
    EXPECT_EQ(chain({10, 0, 4, 0, 0, 0}), (std::vector<std::string>{"6", "4", "10"}));
    // a bent one: its segments, then the width and the height of its bounding box
    EXPECT_EQ(chain({0, 0, 4, 0, 4, 3}), (std::vector<std::string>{"4", "3", "4", "3"}));
}

TEST_F(MetafileComposite, FrameSketchHingesAndSupports) {
    // one horizontal member 0..10 m at 20 units a metre; hinges at 0 and at the member's end
    const float points[4] = {0, 0, 10, 0};
    const float members[6] = {1, 2, 1, 0, 1, 10};
    const float supports[12] = {1, 'A', -2, 0, 0, 0, 2, 'B', 1, 0, 0, 0};
    const auto r = draw([&] {
        Mwscal(0, 10, -1, 1, 20, 220, 20, 160, 0);
        Mssyst(points, 2, members, 1, supports, 2, 0, 1, 0);
    });
    float ax, ay, bx, by;
    Mwtran(0, 0, ax, ay);
    Mwtran(10, 0, bx, by);
    const auto a = arcs(r);
    ASSERT_GE(a.size(), 2u);
    // hinge circles: radius 1.2, step 2 degrees, 1.2 after the start and 1.2 before the end
    EXPECT_FLOAT_EQ(a[0][0], 2);
    EXPECT_NEAR(a[0][1], ax + 1.2f, 1e-4);
    EXPECT_NEAR(a[0][3], 1.2f, 1e-6);
    EXPECT_NEAR(a[1][1], bx - 1.2f, 1e-4);
    // support A (type -2): the fixed bearing and three restraint arcs; B (type 1) none
    EXPECT_EQ(a.size(), 2u + 3u);
    EXPECT_NEAR(a[4][4], 4.2f, 1e-6); // the quarter ellipse of type 2 reaches the base line
    const auto t = texts(r);
    EXPECT_EQ(t, (std::vector<std::string>{"(1)", "A", "B"}));
}

TEST_F(MetafileComposite, PictureAreaAndMouseTest) {
    spit(work() / "P.MTF", "ANFANG METAFILE\r\n0 0\r\n 1\r\n94.48819 70.86614\r\n 2\r\n0 240. 0 180.\r\n"
                           " 4\r\n10. 10.\r\n 6\r\n230. 170.\r\n");
    surface_.set_colour(15);
    surface_.fill_rect(0, 0, 639, 349);
    std::string name = "P.MTFxyz";
    Mzeige(9, name, 5, 0, 0, 0, 1, 18);
    EXPECT_EQ(name, "P.MTFxyz"); // the caller's name is left as it is
    std::int32_t e = 0;
    const int expected[][2] = {{6, 1}, {7, 24}, {8, 80}, {9, 19}};
    for (const auto &x : expected) {
        Gbconf(x[0], e);
        EXPECT_EQ(e, x[1]) << "entry " << x[0];
    }
    // the picture lies in rows 19 to 24: 14 pixels a row, nothing drawn above row 19
    int inked = 0, above = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            if (surface_.pixel(x, y) == 0)
                (y < 18 * 14 ? above : inked)++;
    EXPECT_GT(inked, 50);
    EXPECT_EQ(above, 0);

    struct Row {
        int state, button, row, col;
        int result;
    };
    // clang-format off
    const Row rows[] = {
        {.state = 1, .button = 1, .row = 5, .col = 10, .result = 1}, // keyboard, old mouse inside
        {.state = 2, .button = 1, .row = 5, .col = 10, .result = 3},
        {.state = 2, .button = 1, .row = 4, .col = 10, .result = 3},  // first row
        {.state = 2, .button = 1, .row = 5, .col = 14, .result = 2},  // first column outside the right edge
        {.state = 2, .button = 0, .row = 5, .col = 10, .result = 2},  // no button recorded
        {.state = 3, .button = 1, .row = 5, .col = 10, .result = 2},  // copy
        {.state = 4, .button = 1, .row = 5, .col = 10, .result = 2},  // paste
    };
    // clang-format on
    for (const Row &r : rows) {
        int v = r.state;
        Lmgpma(1, 1, v);
        v = r.button;
        Lmgpma(1, 8, v);
        v = r.row;
        Lmgpma(1, 3, v);
        v = r.col;
        Lmgpma(1, 4, v);
        EXPECT_EQ(Mys(4, 10, 3, 4), r.result) << r.state << " " << r.row << "," << r.col;
    }
}

TEST_F(MetafileComposite, PictureDialogShowsTheBufferLines) {
    dlgbuf.line(1) = "  Erste Zeile";
    dlgbuf.line(2) = std::string("Zweite\0Rest", 11);
    dlgbuf.line(3) = "nicht mehr";
    Bsdial(10, 18, 44, 2, 0, 0, 0, 0, "", 1);
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_EQ(boxes_->boxes[0].text, "  Erste Zeile\nZweite");
    EXPECT_EQ(boxes_->boxes[0].caption, "Hilfe");
    Bsdial(10, 18, 44, 40, 0, 0, 0, 0, "", 0); // more lines than the buffer holds
    EXPECT_EQ(std::count(boxes_->boxes[1].text.begin(), boxes_->boxes[1].text.end(), '\n'), 23);
}
