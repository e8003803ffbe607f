// Scaled diagrams: the choice of the ordinate scale and its labels, the span marks and metre scales,
// which parts of a curve are drawn by mode and flip, load values and the value labels' placement.
#include "Program/Qel/output/pictures/msskfu.h"
#include "Program/Qel/output/pictures/msstxt.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/Qel0123/testing/picture_testing.h"
#include "Program/Qel/output/pictures/blocks.h"
#include "incl/metcom.h"
#include "incl/msskcm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qel {
namespace {

TEST(DiagramScale, DecadeHalfOrFifthAndTheLabelFormat) {
    struct Case {
        float R;
        float S;
        int E;
        const char *format; // for a range from 0 down to -R (signed labels)
    };
    // clang-format off
    const Case cases[] = {
        {.R = 7.3f, .S = 10, .E = 0, .format = "(F6.2)"},
        {.R = 1.8f, .S = 2, .E = 0, .format = "(F6.2)"},  // 10 halved, then 0.4 of it
        {.R = 3, .S = 5, .E = 0, .format = "(F6.2)"},
        {.R = 5, .S = 5, .E = 0, .format = "(F6.2)"},     // exactly half: halved
        {.R = 2, .S = 5, .E = 0, .format = "(F6.2)"},     // 2 is not below 0.4 x 5
        {.R = 10, .S = 10, .E = 0, .format = "(F6.2)"},
        {.R = 0.03f, .S = 0.05f, .E = -2, .format = "(F7.4)"},
        {.R = 45, .S = 50, .E = 1, .format = "(F6.2)"},    // " -45.00" loses its leading blank
        {.R = 450, .S = 500, .E = 2, .format = "(I6)"},
        {.R = 4500, .S = 5000, .E = 3, .format = "(I6)"},
        {.R = 0, .S = 2, .E = 0, .format = "(F6.2)"},      // no range: taken as 1
    };
    // clang-format on
    for (const Case &c : cases) {
        const DiagramScale s = diagram_scale(c.R);
        EXPECT_NEAR(s.S, c.S, 1e-5f * c.S) << c.R;
        EXPECT_EQ(s.E, c.E) << c.R;
        EXPECT_EQ(label_format(s, -c.R, 0, false).text, c.format) << c.R;
    }
    // Unsigned labels are one character narrower, never below 6.
    EXPECT_EQ(label_format(diagram_scale(0.03f), -0.03f, 0, true).text, "(F6.4)");
    EXPECT_EQ(label_format(diagram_scale(7.3f), -7.3f, 0, true).text, "(F6.2)");
}

class Diagram : public test::PictureTree {
protected:
    void SetUp() override {
        PictureTree::SetUp();
        reset_pictures_blocks();
        msk::Metini(9, "KURVE.MTF", 9, 1, 1, 7, 7);
    }
    std::vector<test::PictureRecord> close() {
        msk::Metend();
        return picture("KURVE.MTF");
    }
};

using test::texts;

// A curve from -2.2 to 5.1: R = 7.3, scale 10, step 0.5 in layout 0, the axis from -2.5 to 5.5.
TEST_F(Diagram, AxisRangeInWholeSteps) {
    std::vector<float> X{0, 3, 6}, Y{-2.2f, 5.1f, 0};
    float upper = 1, lower = -1;
    int mode = 0;
    Msskfu(X, Y, 3, "Probe", 5, "[kNm]", 5, upper, lower, mode, 0, 0, 0, 0, 0);
    EXPECT_NEAR(lower, -2.5f, 1e-5f);
    EXPECT_NEAR(upper, 5.5f, 1e-5f);
    EXPECT_EQ(msskcm.ticks, 16);
    EXPECT_NEAR(msskcm.frame(3), -2.5f, 1e-5f);
    EXPECT_NEAR(msskcm.frame(2), 6.0f, 1e-5f) << "x to the total length";
    const auto r = close();
    const auto t = texts(r);
    for (const char *want : {"-2.50", "5.50", "0.00", "[kNm]", "Probe"})
        EXPECT_NE(std::find(t.begin(), t.end(), std::string(want)), t.end()) << want;
    EXPECT_EQ(Y, (std::vector<float>{-2.2f, 5.1f, 0})) << "the caller's values are untouched";
}

// Where each layout puts the diagram box and which ordinate step it takes (range 7.3: scale 10).
TEST_F(Diagram, LayoutPlacesTheBoxAndChoosesTheStep) {
    const auto &mc = msk::metcom;
    const float left = 6 * 2.54f + mc.xmin + 7.5f, right = mc.xmax - 8.5f; // labels "(F6.2)"
    const float B = mc.ymin + 15, T = mc.ymax - 6.048f, mid = (T + B) / 2, h = (T - B) / 3;
    struct Case {
        int layout;
        bool load;
        float bottom, top, step;
    };
    // clang-format off
    const Case cases[] = {
        {.layout =  0, .load = false, .bottom = B,               .top = T,                          .step = 0.5f},
        {.layout = -1, .load = false, .bottom = (T + B) / 3 + 15, .top = T,                         .step = 0.5f},
        {.layout = -1, .load = true,  .bottom = B,               .top = T,                          .step = 1.0f},
        {.layout =  1, .load = false, .bottom = mid + 8,         .top = T,                          .step = 1.0f},
        {.layout =  2, .load = false, .bottom = B,               .top = mid - 8,                    .step = 1.0f},
        {.layout =  3, .load = false, .bottom = T - h + 10,      .top = T,                          .step = 1.0f},
        {.layout =  4, .load = false, .bottom = B + h + 5,       .top = B + 2 * h - 5,              .step = 1.0f},
        {.layout =  5, .load = false, .bottom = B,               .top = B + h - 10,                 .step = 1.0f},
        {.layout =  6, .load = true,  .bottom = mid + 8,         .top = mid + 8 + 0.7f * (T - 3 - mid - 8), .step = 2.0f},
        {.layout =  7, .load = true,  .bottom = B,               .top = B + 0.7f * (mid - 11 - B),  .step = 2.0f},
        {.layout =  9, .load = false, .bottom = B,               .top = T - 3,                      .step = 2.0f},
    };
    // clang-format on
    for (const Case &c : cases) {
        std::vector<float> X{0, 6}, Y{-2.2f, 5.1f, 5.1f, 0};
        float upper = 1, lower = -1;
        int mode = 0;
        if (c.load)
            Msskli(X, Y, 2, "", 0, "", 0, upper, lower, mode, 0, c.layout, 0, 0, 0);
        else
            Msskfu(X, Y, 2, "", 0, "", 0, upper, lower, mode, 0, c.layout, 0, 0, 0);
        EXPECT_NEAR(msskcm.frame(5), left, 1e-3f) << c.layout;
        EXPECT_NEAR(msskcm.frame(6), right, 1e-3f) << c.layout;
        EXPECT_NEAR(msskcm.frame(7), c.bottom, 1e-3f) << c.layout;
        EXPECT_NEAR(msskcm.frame(8), c.top, 1e-3f) << c.layout;
        EXPECT_NEAR(msskcm.tick, c.step, 1e-5f) << c.layout;
    }
    close();
}

// Spans of 5 m and 2.9 m: metre ticks in the first, half-metre ticks and a new scale bar in the
// second; the span chain gives both lengths.
TEST_F(Diagram, MetreScalesPerSpan) {
    std::vector<float> X{0, 5, 0, 2.9f}, Y{1, 1, 1, 1};
    float upper = 1, lower = -1;
    int mode = 0;
    Msskfu(X, Y, 4, "", 0, "", 0, upper, lower, mode, 0, 0, 0, 0, 0);
    const auto t = texts(close());
    EXPECT_EQ(std::count(t.begin(), t.end(), "1.00m"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "0.50m"), 1);
    EXPECT_NE(std::find(t.begin(), t.end(), "5.00"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "2.90"), t.end());
}

// Which parts of a curve that changes sign at mid-span are drawn: the stroke lengths below and
// above the axis on the sheet, by mode and flip.
TEST_F(Diagram, ModeAndFlipChooseTheSolidParts) {
    struct Case {
        int mode, flip;
        bool solid_above, solid_below, dashed;
    };
    // clang-format off
    const Case cases[] = {
        {.mode = 0, .flip = 0, .solid_above = true, .solid_below = true, .dashed = false},
        {.mode = 1, .flip = 0, .solid_above = true, .solid_below = false, .dashed = false},
        {.mode = 2, .flip = 0, .solid_above = false, .solid_below = true, .dashed = false},
        {.mode = -1, .flip = 0, .solid_above = true, .solid_below = false, .dashed = true},
        // flipped: the caller's positive part lies below the axis and is the one drawn solid
        {.mode = 1, .flip = 1, .solid_above = false, .solid_below = true, .dashed = false},
        {.mode = 2, .flip = 1, .solid_above = true, .solid_below = false, .dashed = false},
    };
    // clang-format on
    for (const Case &c : cases) {
        msk::Metini(9, "KURVE.MTF", 9, 1, 1, 7, 7);
        std::vector<float> X{0, 4, 8}, Y{4, 0.001f, -4};
        // The frame first, then the curve alone, so that only the curve's strokes are counted.
        std::vector<float> zero{0, 0, 0};
        float upper = 5, lower = -5;
        int frame_mode = 0;
        Msskfu(X, zero, 3, "", 0, "", 0, upper, lower, frame_mode, 0, 0, 0, 0, 0);
        msk::Mltype(1);
        msk::Mmove(0, 0);
        msk::Mstift(6); // marks where the curve pass starts
        int mode = c.mode;
        Msskfu(X, Y, 3, "", 0, "", 0, upper, lower, mode, 1, 0, c.flip, 0, 0);
        EXPECT_EQ(mode, c.mode);
        const auto r = close();
        float zx, zy;
        msk::Mwtran(0, 0, zx, zy);
        const auto marker = std::find_if(
            r.begin(), r.end(), [](const auto &p) { return p.code == 13 && !p.v.empty() && p.v[0] == 6; });
        ASSERT_NE(marker, r.end());
        bool above = false, below = false, dashed = false;
        for (const auto &s : test::strokes(std::vector<test::PictureRecord>(marker, r.end()))) {
            if (std::fabs(s.x1 - s.x2) < 0.01f)
                continue; // the vertical closing lines
            const float mid = (s.y1 + s.y2) / 2;
            if (s.type != 1)
                dashed = true;
            else if (mid > zy + 0.01f)
                above = true;
            else if (mid < zy - 0.01f)
                below = true;
        }
        EXPECT_EQ(above, c.solid_above) << c.mode << " flip " << c.flip;
        EXPECT_EQ(below, c.solid_below) << c.mode << " flip " << c.flip;
        EXPECT_EQ(dashed, c.dashed) << c.mode << " flip " << c.flip;
    }
}

// A load diagram: a vertex of 0.004 gets no value; values are written once while they stay.
TEST_F(Diagram, LoadValuesOnlyWhereTheyChange) {
    std::vector<float> X{0, 3, 6};
    std::vector<float> Y{0, 7.3f, 7.3f, 7.3f, 7.3f, 0.004f}; // left and right ordinate per point
    float upper = 4, lower = 0;
    int mode = 1;
    Msskli(X, Y, 3, "", 0, "", 0, upper, lower, mode, 0, 0, 0, 1, 1);
    const auto t = texts(close());
    EXPECT_EQ(std::count(t.begin(), t.end(), "7.30"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "0.00"), 1) << "the axis label only: 0.004 is no load value";
    EXPECT_NEAR(upper, 7.5f, 1e-4f) << "the axis reaches the load";
}

// Value labels: two equal support values (end of one span, start of the next) are written once; a
// value below 0.09 gets none; labels above a positive value, below a negative one, ending at the
// point or centred over it by their flag.
TEST_F(Diagram, ValueLabelsPlacedAndDeduplicated) {
    std::vector<float> X{0, 2.5f, 5, 0, 2.5f, 5}, Y{0.05f, 8.1f, -12.3f, -12.3f, 6.2f, 0};
    float upper = 1, lower = -1;
    int mode = 0;
    Msskfu(X, Y, 6, "", 0, "", 0, upper, lower, mode, 0, 0, 0, 0, 0);
    std::vector<int> L{0, 1, 0, 0, 0, 0};
    Msstxt(X, Y, 6, L, "(F14.2)", 7, 0);
    const auto all = test::labels(close());
    const auto count = [&](const char *t) {
        return std::count_if(all.begin(), all.end(), [&](const test::Label &l) { return l.text == t; });
    };
    EXPECT_EQ(count("-12.30"), 1) << "one label at the support";
    EXPECT_EQ(L[3], -1) << "the second one dropped";
    EXPECT_EQ(count("8.10"), 1);
    EXPECT_EQ(count("6.20"), 1);
    EXPECT_EQ(count("0.05"), 0);
    float px, py, nx, ny;
    msk::Mwtran(2.5f, 8.1f, px, py);
    msk::Mwtran(5, -12.3f, nx, ny);
    for (const auto &l : all) {
        if (l.text == "8.10") {
            EXPECT_NEAR(l.y, py + 1.0f, 1e-3f) << "above a positive value";
            EXPECT_NEAR(l.x, px - 4 * 2.54f, 1e-3f) << "ending at the point";
        }
        if (l.text == "-12.30") {
            // At the foot of the diagram a label below the point would stand on the span chain.
            EXPECT_NEAR(l.y, ny - 1.52f, 1e-3f) << "beside the point at the foot, at its height";
            EXPECT_NEAR(l.x, nx + 2.0f, 1e-3f) << "beginning after the support";
        }
    }
}

// A negative value above the foot of the diagram keeps its label below it, centred.
TEST_F(Diagram, LabelBelowANegativeValueAboveTheFoot) {
    std::vector<float> X{0, 2.5f, 5}, Y{0, -3.0f, -12.3f};
    float upper = 1, lower = -1;
    int mode = 0;
    Msskfu(X, Y, 3, "", 0, "", 0, upper, lower, mode, 0, 0, 0, 0, 0);
    std::vector<int> L{-1, 0, -1};
    Msstxt(X, Y, 3, L, "(F14.2)", 7, 0);
    const auto all = test::labels(close());
    float px, py;
    msk::Mwtran(2.5f, -3.0f, px, py);
    // (the ordinate axis has a "-3.00" of its own at the left edge)
    const auto label = std::find_if(all.begin(), all.end(),
                                    [](const test::Label &l) { return l.text == "-3.00" && l.x > 20; });
    ASSERT_NE(label, all.end());
    EXPECT_NEAR(label->y, py - 3.04f, 1e-3f);
    EXPECT_NEAR(label->x, px - 5 * 2.54f / 2, 1e-3f);
}

} // namespace
} // namespace qel
