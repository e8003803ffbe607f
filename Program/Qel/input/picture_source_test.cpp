// The type pictures under the span table: every outline lies in the cells where a click chooses its
// type (the rectangles of the span table, with and without design), and a wrong source is refused.
#include "Program/Qel/input/picture_source.h"

#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace qel::input {
namespace {

struct Rect {
    int col, width;
};

TEST(PictureSource, OutlinesLieInTheirMouseRectangles) {
    const char *src = std::getenv("SUITE_SOURCE_DIR");
    const std::string text =
        suite::testing::slurp(std::filesystem::path(src ? src : ".") / "data/masks/qelrg.txt");
    PictureSource source;
    std::string error;
    ASSERT_TRUE(read_picture_source(text, source, error)) << error;
    // Columns and widths of the types 1..7 in rows 19 to 23 (mask 3 with design, 31 without).
    const std::vector<Rect> with = {{7, 9}, {16, 7}, {23, 13}, {36, 12}, {48, 13}, {61, 13}};
    const std::vector<Rect> without = {{6, 9}, {15, 6}, {21, 12}, {33, 11}, {44, 12}, {56, 13}, {69, 6}};
    ASSERT_GE(source.pictures.size(), 2u);
    for (std::size_t p = 0; p < 2; ++p) {
        const std::string &name = source.pictures[p].name;
        const std::vector<TypePicture> &types = source.pictures[p].types;
        const std::vector<Rect> &rects = p == 0 ? with : without;
        ASSERT_EQ(types.size(), rects.size()) << name;
        for (std::size_t t = 0; t < types.size(); ++t) {
            EXPECT_EQ(types[t].form, std::string(1, "PROUDZB"[t])) << name << " type " << t + 1;
            const std::vector<float> &xy = source.forms.at(types[t].form);
            for (std::size_t k = 0; k + 1 < xy.size(); k += 2) {
                float col = 0, row = 0;
                form_point_cell(types[t], xy[k], xy[k + 1], col, row);
                EXPECT_GE(col, rects[t].col) << name << " type " << t + 1;
                EXPECT_LT(col, rects[t].col + rects[t].width) << name << " type " << t + 1;
                EXPECT_GE(row, 19.0f) << name << " type " << t + 1;
                EXPECT_LT(row, 24.0f) << name << " type " << t + 1;
            }
        }
    }
}

TEST(PictureSource, WrongSourcesAreRefused) {
    const char *cases[] = {
        "bild QELRG.001\ntyp 7 9 X\n",            // unknown form
        "form P 0 0 1.5 1\nbild A\ntyp 7 9 P\n",  // point outside the unit square
        "form P 0 0 1 1\ntyp 7 9 P\n",            // a type before any picture
        "form P 0 0 1 1\nbild A\ntyp 75 9 P\n",   // past column 80
        "form P 0 0 1 1\n",                       // no picture
        "bild A 17\nlinie 4 16 30 18\n",          // a line above the picture's strip
        "bild A 17\ntext 10 18\n",                // a text without words
        "form P 0 0 1 1\nbild A 17\ntyp 7 9 P\n", // type pictures only in the strip from row 19
    };
    for (const char *c : cases) {
        PictureSource source;
        std::string error;
        EXPECT_FALSE(read_picture_source(c, source, error)) << c;
        EXPECT_FALSE(error.empty()) << c;
    }
}

} // namespace
} // namespace qel::input
