// The depth placement of the drawings and the recorded wall line, against the window's geometry.
#include "tovu/listing/drawing.h"
#include "tovu/listing/listing_testing.h"

#include "incl/berme.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "platform/runtime/format.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

// Checks the depth formula of Ppykor directly and the wall line of Ppwand through the plot records
// it writes. The fixture clears the global blocks berme and grube around each test and sets the
// window the expected values rest on. The wall test records one drawing, reads its move and plot
// records back and compares them in order.
class DrawingTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        berme = {};
        grube = {};
        // 16 wide and 24 high; both tests repeat these numbers as literals, so they must change
        // together.
        kor::gracom.wx1 = -2, kor::gracom.wx2 = 14, kor::gracom.wy1 = -20, kor::gracom.wy2 = 4;
    }
    void TearDown() override {
        berme = {};
        grube = {};
        ListingTest::TearDown();
    }
};

TEST_F(DrawingTest, TheReferenceLevelLiesATenthOfTheWindowBelowItsTop) {
    const float top = 4, height = 24;
    struct Case {
        float level, depth, shift;
    };
    // The second case gives 4 - 2.4 + 0.5 - 3 - 1 = -1.9.
    for (const Case &c : {Case{0, 0, 0}, Case{0.5f, 3, 1}, Case{-1, 99, 2.5f}}) {
        SCOPED_TRACE(c.depth);
        EXPECT_FLOAT_EQ(Ppykor(c.level, c.depth, c.shift), top - height / 10 + c.level - c.depth - c.shift);
    }
}

TEST_F(DrawingTest, WallLineFromItsTopToJustAboveTheBottomEdge) {
    berme.ZSPEG = 0.5f;
    grube.ZOWA = 1.0f; // the wall head 1 m above depth 0
    start_writing();
    kor::gracom.plot_switch = kor::kRecording;
    kor::gracom.plot_unit = kListingUnit;
    Ppwand(1.0f, 3);
    kor::gracom.plot_switch = 0;

    // The head lies at depth -1, so subtracting it raises the line: 1.6 + 0.5 + 1 - 1 = 2.1.
    const float y_top = 4 - 24.0f / 10 + 0.5f - (-1.0f) - 1.0f;
    const float y_bottom = -20 + 24.0f / 80, w = 16.0f / 160;
    struct Point {
        std::string key;
        float x, y;
    };
    const std::vector<Point> expected = {{"$MOVE ", 0, y_top},
                                         {"$PLOT ", 0, y_bottom},
                                         {"$MOVE ", -w, y_bottom},
                                         {"$PLOT ", -w, y_top},
                                         {"$PLOT ", 0, y_top}};
    std::vector<Point> drawn;
    for (const std::string &r : written()) {
        Point p{r.substr(0, 6), 0, 0};
        if (p.key == "$MOVE " || p.key == "$PLOT ") {
            // 6X skips the key, then two 15-character fields give x and y.
            ASSERT_EQ(plat::fmt_read(r, "(6X,2E15.8)", {p.x, p.y}), 0) << r;
            drawn.push_back(p);
        }
    }
    // Stops here on a mismatch, since the loop indexes expected by the size of drawn.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].key, expected[i].key);
        EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-6);
        EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-5);
    }
}

} // namespace
} // namespace tovu::test
