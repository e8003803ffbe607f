// Beam elevation and plan: outlines, steps, support lines and chains read back from the written
// metafiles and compared with the beam's geometry in metres.
#include "Program/Qel/Qel0123/m32gra.h"
#include "Program/Qel/Qel0123/m33gra.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/Qel0123/testing/picture_testing.h"
#include "incl/metcom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qel {
namespace {

using test::Stroke;

// Dimensions are in cm, as the blocks hold them, while the pictures are checked in m: a depth of
// 60 is looked for at y = -0.6.
struct Section {
    int type;
    float b0, d, t_top = 0, t_bot = 0, b_top = 0, b_bot = 0;
};

// A test fills the shared blocks first, with sections(), spans() and then single fields for
// haunches or openings, and only then calls elevation() or plan(), which draw from those blocks.
// spans() sets nothing but the lengths and the spans' own sections, so a test that loops over
// cases calls reset_blocks() before each one.
class BeamPictures : public test::PictureTree {
protected:
    // Sections by number; the used list in number order.
    void sections(const std::vector<Section> &list) {
        m03.nq = static_cast<int>(list.size());
        for (int k = 1; k <= m03.nq; ++k) {
            const Section &s = list[static_cast<std::size_t>(k - 1)];
            m03.used(k) = k;
            m03.type(k) = s.type;
            m03.b0(k) = s.b0;
            m03.d(k) = s.d;
            m03.t_top(k) = s.t_top;
            m03.t_bot(k) = s.t_bot;
            m03.b_top(k) = s.b_top;
            m03.b_bot(k) = s.b_bot;
        }
    }
    // Constant spans of the given lengths and section numbers.
    void spans(const std::vector<float> &lengths, const std::vector<int> &cs) {
        m03.n = static_cast<int>(lengths.size());
        for (int i = 1; i <= m03.n; ++i) {
            m03.length(i) = lengths[static_cast<std::size_t>(i - 1)];
            m03.cs(i) = cs[static_cast<std::size_t>(i - 1)];
        }
    }
    std::vector<test::PictureRecord> elevation() { return draw(M32gra, "LAENGS.MTF", 1, 13); }
    std::vector<test::PictureRecord> plan() { return draw(M33gra, "GRUND.MTF", 13, 1); }
    template <typename Routine>
    std::vector<test::PictureRecord> draw(Routine routine, const std::string &file, float top, float bottom) {
        // The routines take the length and margins by reference, so they need variables here. A
        // length above 0 sends the picture to the metafile that picture() reads back; 0 would draw
        // on the screen.
        const plat::Text<80> name(file);
        int length = static_cast<int>(file.size());
        routine(name, length, top, bottom);
        return picture(file);
    }
};

using test::has_line;

const Section kRect30x60{.type = 2, .b0 = 30, .d = 60};

TEST_F(BeamPictures, TwoConstantSpansOneOutlineChainsAtTheEnds) {
    sections({kRect30x60});
    spans({6, 6}, {1, 1});
    const auto r = elevation();
    for (float x : {0.0f, 6.0f}) {
        EXPECT_TRUE(has_line(r, x, 0, x + 6, 0)) << "top from " << x;
        EXPECT_TRUE(has_line(r, x, -0.6f, x + 6, -0.6f)) << "bottom from " << x;
    }
    EXPECT_TRUE(has_line(r, 0, 0, 0, -0.6f)) << "left end";
    // The last argument is the line type: 2 is dotted, and further down 4 is dashed and 1 solid.
    EXPECT_TRUE(has_line(r, 6, 0, 6, -0.6f, 2)) << "dotted support line";
    EXPECT_TRUE(has_line(r, 12, 0, 12, -0.6f)) << "right end";
    // Dimension texts below 1 m are written in centimetres.
    EXPECT_EQ(test::count_text(r, "60"), 2) << "height chain at both ends only";
    EXPECT_EQ(test::count_text(r, "6.00"), 2);
    EXPECT_EQ(test::count_text(r, "12.00"), 1) << "overall length";
}

// With sections 1, 2, 1 the middle span is 50 cm deep between spans of 60 cm and gets one chain of
// its own; with 1, 1, 1 the two chains at the beam ends are enough.
TEST_F(BeamPictures, InnerSpanHeightChainOnlyWhereTheSectionChanges) {
    struct Case {
        std::vector<int> cs;
        int chains_60, chains_50;
    };
    // clang-format off
    const Case cases[] = {
        {.cs = {1, 1, 1}, .chains_60 = 2, .chains_50 = 0},
        {.cs = {1, 2, 1}, .chains_60 = 2, .chains_50 = 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        test::reset_blocks();
        sections({kRect30x60, {.type = 2, .b0 = 30, .d = 50}});
        spans({5, 5, 5}, c.cs);
        const auto r = elevation();
        EXPECT_EQ(test::count_text(r, "60"), c.chains_60) << c.cs[1];
        EXPECT_EQ(test::count_text(r, "50"), c.chains_50) << c.cs[1];
    }
}

// A left step (kind 1) of 1.5 m with an 80 cm end section on a 6 m span of 60 cm.
TEST_F(BeamPictures, LeftStepKeepsTheEndSectionAndClosesWithAVerticalLine) {
    sections({kRect30x60, {.type = 2, .b0 = 30, .d = 80}});
    spans({6}, {1});
    m03.kind(1) = 1;
    m03.cs_l(1) = 2;
    m03.hkind_l(1) = 1;
    m03.haunch_l(1) = 1.5f;
    const auto r = elevation();
    EXPECT_TRUE(has_line(r, 0, -0.8f, 1.5f, -0.8f)) << "deeper section constant over the step";
    EXPECT_TRUE(has_line(r, 1.5f, -0.6f, 1.5f, -0.8f)) << "the step";
    EXPECT_TRUE(has_line(r, 1.5f, -0.6f, 6, -0.6f));
    // 1.50 and 6 - 1.5 = 4.50 are the two parts, 80 is the depth of the end section and 20 the 80
    // - 60 cm of the step.
    for (const char *t : {"1.50", "4.50", "20", "80"})
        EXPECT_EQ(test::count_text(r, t), 1) << t;
    EXPECT_EQ(test::count_text(r, "6.00"), 1);
}

TEST_F(BeamPictures, HaunchShorterThanOneCentimetreIsNotDrawn) {
    // One length under the limit of 1 cm and one exactly on it, which still counts as drawn.
    for (float hl : {0.005f, 0.01f}) {
        test::reset_blocks();
        sections({kRect30x60, {.type = 2, .b0 = 30, .d = 80}});
        spans({6}, {1});
        m03.kind(1) = 1;
        m03.cs_l(1) = 2;
        m03.haunch_l(1) = hl;
        const auto r = elevation();
        // hkind_l is not set here, so the expected bottom tapers from -0.8 at the support to -0.6
        // at the end of the haunch.
        EXPECT_EQ(has_line(r, 0, -0.8f, hl, -0.6f), hl >= 0.01f) << hl;
    }
}

// The deepest section, 80 cm, fixes the common bottom at -0.8. The 50 cm section shares it, so its
// top lies at 0.5 - 0.8 = -0.3 and the top of its 15 cm flange at -0.65.
TEST_F(BeamPictures, FlangeAtTheBottomHangsFromTheLowestBottom) {
    sections({{.type = 2, .b0 = 30, .d = 80}, {.type = 4, .b0 = 30, .d = 50, .t_bot = 15, .b_bot = 100}});
    spans({6, 6}, {1, 2});
    const auto r = elevation();
    EXPECT_TRUE(has_line(r, 6, -0.8f, 12, -0.8f)) << "bottom";
    EXPECT_TRUE(has_line(r, 6, 0.5f - 0.8f, 12, 0.5f - 0.8f)) << "top at d - h_max";
    EXPECT_TRUE(has_line(r, 6, -0.8f + 0.15f, 12, -0.8f + 0.15f)) << "top of the flange";
    EXPECT_TRUE(has_line(r, 6, 0.5f - 0.8f, 6, -0.8f)) << "the joining edge moves from the bottom to the top";
}

TEST_F(BeamPictures, ZSectionDashesTheHiddenFaces) {
    sections({{.type = 6, .b0 = 30, .d = 70, .t_top = 15, .t_bot = 15, .b_top = 80, .b_bot = 90}});
    spans({6}, {1});
    EXPECT_TRUE(has_line(elevation(), 0, -0.15f, 6, -0.15f, 4)) << "underside of the upper flange";
    const auto p = plan();
    // The upper flange reaches from -0.15 to 0.8 - 0.15 = 0.65 and covers the web face at 0.15,
    // hence dashed; the face at -0.15 is flush with its edge and stays solid.
    EXPECT_TRUE(has_line(p, 0, 0.15f, 6, 0.15f, 4)) << "web face under the upper flange";
    EXPECT_TRUE(has_line(p, 0, -0.15f, 6, -0.15f, 1)) << "the other web face";
    EXPECT_TRUE(has_line(p, 0, 0.8f - 0.15f, 6, 0.8f - 0.15f, 1)) << "upper flange edge";
    EXPECT_TRUE(has_line(p, 0, 0.15f - 0.9f, 6, 0.15f - 0.9f, 1)) << "lower flange edge";
}

// The second opening of a 6 m span: 100 cm from the right end, 50 cm long, 20 cm high, its top
// 10 cm below the top edge.
TEST_F(BeamPictures, SecondOpeningMeasuredFromTheRightEnd) {
    sections({kRect30x60});
    spans({6}, {1});
    m02.openings = 1;
    m06.ov1(11) = 100;
    m06.ov2(11) = 50;
    m06.ov3(11) = 20;
    m06.ov4(11) = 10;
    const auto r = elevation();
    // The right edge lies at 6 - 1 = 5 m and the left one 0.5 m before it, at 4.5 m; the bottom is
    // at -(0.1 + 0.2) = -0.3.
    const float x1 = 6 - 1.0f - 0.5f;
    EXPECT_TRUE(has_line(r, x1, -0.3f, x1 + 0.5f, -0.3f));
    EXPECT_TRUE(has_line(r, x1, -0.1f, x1, -0.3f));
    for (const char *t : {"50", "1.00", "20", "10"})
        EXPECT_EQ(test::count_text(r, t), 1) << t;
    // The ov fields keep their values; the switch alone must hide the opening.
    m02.openings = 0;
    EXPECT_FALSE(has_line(elevation(), x1, -0.3f, x1 + 0.5f, -0.3f)) << "openings switched off";
}

TEST_F(BeamPictures, PlanOfASingleTBeamHasItsWidthChainsAtTheLeftEnd) {
    sections({{.type = 3, .b0 = 30, .d = 60, .t_top = 15, .b_top = 120}});
    spans({6}, {1});
    const auto r = plan();
    EXPECT_TRUE(has_line(r, 0, 0.6f, 6, 0.6f)) << "flange edge";
    EXPECT_TRUE(has_line(r, 0, 0.15f, 6, 0.15f, 4)) << "web face under the flange";
    // The end edge is two strokes, since the plan draws each slot from its earlier value, which is
    // 0 at the start of the beam.
    EXPECT_TRUE(has_line(r, 0, 0, 0, 0.6f)) << "left end, each face from the axis";
    EXPECT_TRUE(has_line(r, 0, 0, 0, -0.6f)) << "left end, each face from the axis";
    EXPECT_TRUE(has_line(r, 6, -0.6f, 6, 0.6f)) << "right end, solid";
    float xl, yl, xr, yr;
    // Labels are placed in sheet coordinates, so the beam's ends are converted too, with the
    // transform that plan() has left in place.
    msk::Mwtran(0, 0, xl, yl);
    msk::Mwtran(6, 0, xr, yr);
    int chains = 0;
    for (const auto &l : test::labels(r)) {
        // The web is 30 cm and the flange 120 cm wide, and only widths under 1 m are written in
        // cm. Labels of other chains are passed over.
        if (l.text != "30" && l.text != "1.20")
            continue;
        ++chains;
        EXPECT_LT(l.x, xl) << l.text << " stands left of the beam";
    }
    EXPECT_EQ(chains, 2);
}

TEST_F(BeamPictures, NoPictureOfArbitrarySectionsOnly) {
    sections({{.type = 7, .b0 = 30, .d = 60}});
    spans({6}, {1});
    elevation();
    EXPECT_FALSE(std::filesystem::exists(work() / "LAENGS.MTF"));
}

} // namespace
} // namespace qel
