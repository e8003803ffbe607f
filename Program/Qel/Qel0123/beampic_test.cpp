// Common start of the beam pictures: no picture for a beam of arbitrary sections only, the
// exaggeration factor rounded to what the heading prints and used for the heights, the heading.
#include "Program/Qel/Qel0123/beampic.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/Qel0123/testing/picture_testing.h"
#include "incl/m03.h"
#include "incl/metcom.h"
#include "platform/runtime/cp850_literal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace qel {
namespace {

using namespace plat::literals;

TEST(BeamPicture, NoPictureWhenEveryUsedSectionIsArbitrary) {
    test::reset_blocks();
    m03.nq = 2;
    m03.used(1) = 1;
    m03.used(2) = 3;
    m03.type(1) = 7;
    m03.type(3) = 7;
    m03.type(2) = 1; // not used
    EXPECT_TRUE(all_sections_arbitrary());
    m03.type(3) = 2;
    EXPECT_FALSE(all_sections_arbitrary());
}

class BeamPictureStart : public test::PictureTree {};

TEST_F(BeamPictureStart, FactorIsThePrintedOneAndScalesTheHeights) {
    struct Case {
        const BeamPicture *picture;
        float length;      // beam length, m
        float ratio;       // wanted sy / sx before rounding
        const char *shown; // the factor as the heading ends
    };
    const Case cases[] = {
        {.picture = &elevation_picture(), .length = 12.0f, .ratio = 12.5f, .shown = " 12.50"},
        {.picture = &plan_picture(), .length = 30.0f, .ratio = 123.4f, .shown = "123.40"},
        {.picture = &elevation_picture(), .length = 8.0f, .ratio = 7.46f, .shown = "  7.50"},
        // Heights far above the length print as 0.0: the picture keeps its true y scale.
        {.picture = &plan_picture(), .length = 1.0f, .ratio = 0.04f, .shown = "  0.00"},
    };
    for (const Case &c : cases) {
        // The target rectangle of the world window: 23 and 22 units in from the sides, 25 from the
        // bottom and 15 from the top of the drawing window.
        msk::Metini(9, "PROBE.MTF", 9, 1, 1, 1, 1);
        const float W = msk::metcom.xmax - msk::metcom.xmin - 45;
        const float H = msk::metcom.ymax - msk::metcom.ymin - 40;
        msk::Metend();
        const float h = H * c.length / (W * c.ratio); // height that gives the wanted ratio
        const float factor = begin_beam_picture(*c.picture, "BILD.MTF", 8, 1.0f, 1.0f, 0, c.length, -h, 0);
        msk::Metend();
        const float want = std::round(c.ratio * 10) / 10;
        EXPECT_NEAR(factor, want, 1e-4f) << c.shown;
        EXPECT_NEAR(msk::metcom.scale_x, W / c.length, 1e-4f);
        // A world height lands on the sheet as height x sx x factor.
        float x0, y0, x1, y1;
        msk::Mwtran(0, 0, x0, y0);
        msk::Mwtran(0, -h, x1, y1);
        const float used = want > 0 ? want : c.ratio;
        EXPECT_NEAR(y0 - y1, h * (W / c.length) * used, 1e-3f * (1 + y0 - y1)) << c.shown;

        const auto r = picture("BILD.MTF");
        EXPECT_TRUE(has_text(r, c.picture->title)) << c.shown;
        const std::string heading = std::string(c.picture->phrase) + c.shown;
        EXPECT_TRUE(has_text(r, heading)) << heading;
        EXPECT_NEAR(text_y(r, c.picture->title), msk::metcom.ymax - 5, 1e-3f);
        EXPECT_NEAR(text_y(r, heading), msk::metcom.ymax - 5, 1e-3f);
    }
}

} // namespace
} // namespace qel
