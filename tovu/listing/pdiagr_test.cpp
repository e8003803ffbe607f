// The result diagrams: the label table's order, closeness and limit, the zero line of one-signed
// values, and the diagrams that have nothing to scale (all values equal, all points at one depth).
#include "tovu/listing/drawing.h"
#include "tovu/listing/listing_testing.h"
#include "tovu/listing/pdiagr.h"

#include "incl/eindat.h"
#include "incl/gracom.h"
#include "incl/tovucm.h"
#include "platform/runtime/format.h"
#include "tovu/program/program_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tovu::test {
namespace {

struct Stroke {
    std::string key;
    float x, y;
};

class DiagramTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        kor::gracom.plot_unit = kListingUnit;
        start_writing();
        kor::gracom.plot_switch = kor::kRecording;
    }
    std::vector<Stroke> strokes() {
        kor::gracom.plot_switch = 0;
        std::vector<Stroke> out;
        for (const std::string &r : written()) {
            Stroke s{r.substr(0, 6), 0, 0};
            if (s.key == "$MOVE " || s.key == "$PLOT ") {
                EXPECT_EQ(plat::fmt_read(r, "(6X,2E15.8)", {s.x, s.y}), 0) << r;
                out.push_back(s);
            }
        }
        return out;
    }
    DiagramLine z{}, v{};
    void line(std::initializer_list<std::pair<float, float>> points) {
        int j = 0;
        for (auto [depth, value] : points) {
            ++j;
            z(j) = depth;
            v(j) = value;
        }
        n = j;
    }
    int n = 0;
};

TEST_F(DiagramTest, LabelsDeepestFirstCloseOnesMarkedAndTheTableFull) {
    DiagramLabels t;
    Pdiags(10, 10, 1, 2.0f, t); // far
    Pdiags(12, 12, 3, 2.2f, t); // within 0.3 of the first
    Pdiags(0, 0, 4, 5.0f, t);   // far
    Pdiags(20, -5, 2, 3.0f, t); // a jump: larger value first, then the lower one
    ASSERT_EQ(t.count, 5);
    const std::vector<std::pair<float, int>> expected = {
        {5.0f, 6}, {3.0f, 3}, {3.0f, 5}, {2.2f, 2}, {2.0f, 1}};
    for (int i = 1; i <= t.count; ++i) {
        EXPECT_FLOAT_EQ(t.depth(i), expected[static_cast<std::size_t>(i - 1)].first) << i;
        EXPECT_EQ(t.code(i), expected[static_cast<std::size_t>(i - 1)].second) << i;
    }
    EXPECT_FLOAT_EQ(t.value(2), 20);
    EXPECT_FLOAT_EQ(t.value(3), -5);
    while (t.count < kMaxLabels)
        Pdiags(1, 1, 1, 50.0f + static_cast<float>(t.count), t);
    const DiagramLabels full = t;
    Pdiags(1, 1, 1, 0.5f, t);
    EXPECT_EQ(t.count, kMaxLabels);
    EXPECT_EQ(t.depth, full.depth) << "the 201st label leaves the table as it was";
}

TEST_F(DiagramTest, ZeroLineOfOneSignedValues) {
    struct Case {
        float sign, zero_x;
    };
    // values span 5 units from x = 3; positive ones start at the zero line, negative ones end there
    for (const Case c : {Case{.sign = 1, .zero_x = 3}, Case{.sign = -1, .zero_x = 8}}) {
        line({{0, 2 * c.sign}, {2, 4 * c.sign}, {5, 1 * c.sign}});
        start_writing();
        kor::gracom.plot_switch = kor::kRecording;
        Pdiagr(1, 0, n, RVec(z), RVec(v), RVec(v), 1, 814, 1105, 1, 2, 3);
        const std::vector<Stroke> s = strokes();
        // the axis (4 points), then the zero line from (x0, -0.5) to (x0, -9)
        ASSERT_GE(s.size(), 6u);
        EXPECT_NEAR(s[4].x, c.zero_x, 1e-5);
        EXPECT_NEAR(s[4].y, -0.5f, 1e-6);
        EXPECT_NEAR(s[5].x, c.zero_x, 1e-5);
        EXPECT_NEAR(s[5].y, -9.0f, 1e-6);
        // the first point of the line: x = s v c + x0 with c = 5 / 4, y = -0.5 at the top depth
        const float c5 = 5.0f / 4;
        EXPECT_NEAR(s[6].x, 2 * c.sign * c5 + c.zero_x, 1e-5);
        EXPECT_NEAR(s[6].y, -0.5f, 1e-6);
        EXPECT_NEAR(s[7].y, -0.5f - 2 * 8.5f / 5, 1e-5);
    }
}

// A value's text near the right edge of its half ends inside it, however long it is.
TEST_F(DiagramTest, LongValueTextEndsInsideItsHalf) {
    struct Case {
        float value;
        const char *text;
        float x; // where it starts: 10 less its width, 0.2 a character and at least one unit
    };
    for (const Case c :
         {Case{6.5f, "6.50", 9.0f}, Case{93186.01f, "93186.01", 8.4f}, Case{-931.5f, "-931.50", 8.6f}}) {
        SCOPED_TRACE(c.text);
        DiagramLabels t{};
        Pdiaga(t, c.value, 1.0f, 1);
        DiagramScale d;
        d.c = 10; // far beyond the half: the text is pushed back to its edge
        d.s = c.value < 0 ? -1.0f : 1.0f;
        start_writing();
        kor::gracom.plot_switch = kor::kRecording;
        Pdiagb(t, d, 1);
        kor::gracom.plot_switch = 0;
        const std::vector<std::string> records = written();
        const auto at = std::find(records.begin(), records.end(), rec(c.text));
        ASSERT_NE(at, records.end());
        ASSERT_NE(at, records.begin());
        const std::string &head = *(at - 1);
        ASSERT_EQ(head.substr(0, 6), "$TEXT ");
        EXPECT_NEAR(std::stof(head.substr(6, 10)), c.x, 1e-3) << head;
    }
}

// The texts of a diagram as recorded: each "$TEXT " record with the line after it.
struct DrawnText {
    std::string text;
    float x, y;
};
std::vector<DrawnText> drawn_texts(const std::vector<std::string> &records) {
    std::vector<DrawnText> out;
    for (std::size_t i = 0; i + 1 < records.size(); ++i)
        if (records[i].rfind("$TEXT ", 0) == 0) {
            const std::string &t = records[i + 1];
            out.push_back({t.substr(0, t.find_last_not_of(' ') + 1), std::stof(records[i].substr(6, 10)),
                           std::stof(records[i].substr(16, 10))});
        }
    return out;
}

// The shear envelope at an anchor: both lines jump to the same force at the same depth, and a
// value of the other line lies a hand's breadth lower. The force is written once, and no two
// texts (0.2 a character wide, 0.35 high from just under their base line) share room.
TEST_F(DiagramTest, ValuesOfOneDepthAreWrittenOnceAndTextsApart) {
    DiagramLine w{};
    line({{0, 0}, {1.5f, 0}, {1.5f, 49.14f}, {1.6f, 45}, {6, -30}});
    for (int j = 1; j <= n; ++j)
        w(j) = j == 4 ? 47.5f : v(j);
    start_writing();
    kor::gracom.plot_switch = kor::kRecording;
    Pdiagr(2, 0, n, RVec(z), RVec(v), RVec(w), 2, 814, 615, 1, 2, 3, " [kN/m]");
    kor::gracom.plot_switch = 0;
    const std::vector<DrawnText> texts = drawn_texts(written());
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const DrawnText &t) { return t.text == "49.14"; }),
              1);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const DrawnText &a = texts[i], &b = texts[j];
            const bool apart = a.x + 0.2f * static_cast<float>(a.text.size()) <= b.x ||
                               b.x + 0.2f * static_cast<float>(b.text.size()) <= a.x ||
                               std::fabs(a.y - b.y) >= 0.35f;
            EXPECT_TRUE(apart) << a.text << " at " << a.x << " " << a.y << ", " << b.text << " at " << b.x
                               << " " << b.y;
        }
}

TEST_F(DiagramTest, NothingToScaleDrawsNothing) {
    struct Case {
        const char *what;
        std::vector<std::pair<float, float>> points;
    };
    const Case cases[] = {
        {"all values equal", {{0, 0}, {3, 0}, {6, 0}}},
        {"one point", {{2, 5}}},
        {"all points at one depth (a jump only)", {{4, 0}, {4, 12}}},
        {"only points that are not drawn", {{99, 1}, {99, 3}}},
    };
    for (const Case &c : cases) {
        int j = 0;
        for (auto [depth, value] : c.points) {
            ++j;
            z(j) = depth;
            v(j) = value;
        }
        start_writing();
        kor::gracom.plot_switch = kor::kRecording;
        Pdiagr(1, 1, j, RVec(z), RVec(v), RVec(v), 1, 814, 1105, 1, 2, 3);
        EXPECT_TRUE(strokes().empty()) << c.what;
    }
}

TEST_F(DiagramTest, WindowOfABoredPilePlanInGraphicsModeThree) {
    reset_program_blocks();
    kor::gracom.mode = 3;
    const float r = 0.4f, a = 0.8f;
    eindat.EWR(8) = r;
    eindat.EWR(9) = a;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    Werber(1, xmin, xmax, ymin, ymax);
    // range 0 .. 2r + 2a wide and -2r .. r high; the proportion 12.9 / 21.5 makes the width decide
    const float dx = 2 * r + 2 * a, dy = dx * 12.9f / 21.5f;
    EXPECT_NEAR(xmin, 2 * r + 2 * a - dx - dx / 10, 1e-5);
    EXPECT_NEAR(xmax, 2 * r + 2 * a + dx / 10, 1e-5);
    EXPECT_NEAR(ymin, -2 * r - dy / 10, 1e-5);
    EXPECT_NEAR(ymax, -2 * r - dy / 10 + dy + 2 * dy / 10, 1e-5);

    // a system sketch without supports and with its wall top at level 0: the depth range is empty
    // and is widened by a metre each way before the equal-scale step
    Werber(10, xmin, xmax, ymin, ymax);
    const float DY = 2, DX = 2 / (12.9f / 21.5f);
    EXPECT_NEAR(ymin, -1 - DY / 10, 1e-5);
    EXPECT_NEAR(ymax, -1 - DY / 10 + DY + 2 * DY / 10, 1e-5);
    EXPECT_NEAR(xmax - xmin, DX + 2 * DX / 10, 1e-4);
    kor::gracom.mode = 0;
}

// The window of the load picture: 10 m of depth below the first side's upper layers at least, the
// surface loads' levels and extents, and in a stage its own loads, whose levels count below its
// excavation level. Worked with the proportion 12.9 / 21.5 of graphics mode three: the taller range
// decides, the surplus width goes to the left, the margins are a tenth.
TEST_F(DiagramTest, WindowOfTheLoadPictureTakesTheSurfaceAndStageLoads) {
    struct Case {
        const char *what;
        int stage;
        float xmax, depth; // the raw value range: 0 .. xmax wide, depth sum S (ymax = 1.1 S)
    };
    const Case cases[] = {
        {.what = "input loads only", .stage = 0, .xmax = 12, .depth = 10},
        {.what = "a stage load 7 m below the excavation level of 6 m, to 15 m",
         .stage = 2,
         .xmax = 15,
         .depth = 6 + 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset_program_blocks();
        kor::gracom.mode = 3;
        eindat.ENSCH(1) = 1;
        eindat.ENLA = 1, eindat.ELAZ(1) = 2, eindat.ELAXA(1) = 3, eindat.ELAXE(1) = 12, eindat.ELAART(1) = 2;
        eindat.EZAUS(2) = 6;
        eindat.stage.R75(21) = 1, eindat.stage.R75(33) = 1;
        eindat.stage.SLI(1, 1) = 2;
        eindat.stage.SLR(1, 1) = 7, eindat.stage.SLR(1, 2) = 4, eindat.stage.SLR(1, 3) = 15;
        tovucm.IAUS = c.stage;
        float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        Werber(7, xmin, xmax, ymin, ymax);
        const float dy = 1.1f * c.depth, r = 12.9f / 21.5f, DX = dy / r, DY = dy;
        ASSERT_GT(dy, c.xmax * r);
        EXPECT_NEAR(xmin, c.xmax - DX - DX / 10, 1e-4);
        EXPECT_NEAR(xmax, c.xmax + DX / 10, 1e-4);
        EXPECT_NEAR(ymin, -DY / 10, 1e-4);
        EXPECT_NEAR(ymax, -DY / 10 + DY + 2 * DY / 10, 1e-4);
    }
    tovucm.IAUS = 0;
    kor::gracom.mode = 0;
}

} // namespace
} // namespace tovu::test
