// Tests of the metafile writer: the number form of argument lines, the records that open every
// picture, the picture rectangle in the settings table, texts and numbers, pens and line types,
// the world window.
#include "Library/Msklib/testing/metafile_testing.h"

#include "Library/Msklib/shell/lbconf.h"
#include "incl/metcom.h"
#include "platform/runtime/channel.h"

#include <cmath>

using namespace msk;
namespace fs = std::filesystem;

namespace {

class MetafileWriter : public msk::test::MetafileTree {};

} // namespace

TEST(MetafileNumberForm, SqueezedG157) {
    struct Row {
        float value;
        const char *text;
    };
    // clang-format off
    const Row rows[] = {
        {.value = 2.0f, .text = "2."},
        {.value = 1.5f, .text = "1.5"},
        {.value = -0.25f, .text = "-0.25"},
        {.value = -12.5f, .text = "-12.5"},
        {.value = 0.05f, .text = "0.5000000E-01"},
        {.value = 12345678.0f, .text = "0.1234568E+08"},
        {.value = 0.0f, .text = "0"},
        {.value = -0.0f, .text = "0"},
        {.value = 0.1f, .text = "0.1"},                 // lowest fixed-point value
        {.value = 0.09999999f, .text = "0.9999999E-01"}, // just below the fixed-point range
        {.value = 1.9999999f, .text = "2."},            // eight digits rounded to seven carry over
        {.value = 99999.99f, .text = "99999.99"},
        {.value = 999999.94f, .text = "999999.9"},
        {.value = 9999999.0f, .text = "9999999."},      // highest fixed-point value
        {.value = 1.0e7f, .text = "0.1000000E+08"},
        {.value = 240.0f, .text = "240."},
        {.value = 89.76378f, .text = "89.76378"},
        {.value = 1.0e-20f, .text = "0.1000000E-19"},
        {.value = -3.0e12f, .text = "-0.3000000E+13"},
    };
    // clang-format on
    for (const Row &r : rows) {
        const float v[1] = {r.value};
        EXPECT_EQ(mcreal_text(1, v), r.text) << r.value;
    }
    const float two[10] = {0, 0, 7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(mcreal_text(2, two), "0 0");
    const float ten[10] = {-1.0e30f, -1.0e30f, -1.0e30f, -1.0e30f, -1.0e30f,
                           -1.0e30f, -1.0e30f, -1.0e30f, -1.0e30f, -1.0e30f};
    EXPECT_EQ(mcreal_text(10, ten).size(), 10u * 14 + 9); // the longest line stays within 200
}

TEST_F(MetafileWriter, PictureOpensWithItsRecordsAndRectangle) {
    Metini(9, "BILD.MTF", 8, 2, 2, 1, 16);
    Metend();
    const auto l = lines("BILD.MTF");
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[0], "ANFANG METAFILE");
    EXPECT_EQ(l[1], "0 0");
    const auto r = records("BILD.MTF");
    ASSERT_EQ(r.size(), 5u); // line type was 1 already: no record 14
    const int codes[] = {1, 2, 91, 9, 13};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r[static_cast<std::size_t>(i)].code, codes[i]);
    EXPECT_EQ(l[2], " 1");
    // drawing window 2*240/80 .. 240 - 6 by 1*180/25 .. 180 - 16*180/25
    EXPECT_EQ(r[0].args, "89.76378 22.67717");
    EXPECT_EQ(r[1].args, "6. 234. 7.2 64.8");
    EXPECT_EQ(r[2].args, " 1");
    const float factor = 228.0f / 25.4f; // larger side of the drawing window / 25.4
    const auto v9 = values(r[3].args);
    ASSERT_EQ(v9.size(), 3u);
    EXPECT_NEAR(v9[0], factor, 1e-5);
    EXPECT_EQ(v9[2], 0.0f);
    EXPECT_EQ(r[4].args, " 1");
    std::int32_t e = 0;
    const int expected[][2] = {{6, 3}, {7, 24}, {8, 78}, {9, 17}};
    for (const auto &x : expected) {
        Gbconf(x[0], e);
        EXPECT_EQ(e, x[1]) << "entry " << x[0];
    }
    EXPECT_NE(slurp(work() / "bconf").find("\r\n3 24 78 17 25 80\r\n"), std::string::npos); // saved
}

TEST_F(MetafileWriter, LineTypeSurvivesPicturesAndOldTailIsCut) {
    Metini(9, "B.MTF", 5, 0, 0, 0, 0);
    for (int i = 0; i < 50; ++i)
        Mplot(static_cast<float>(i), 1);
    Mltype(3);
    Mltype(3);
    Mstift(2);
    Mstift(2);
    Metend();
    auto r = records("B.MTF");
    int r14 = 0, r13 = 0;
    for (const auto &x : r) {
        r14 += x.code == 14;
        r13 += x.code == 13;
    }
    EXPECT_EQ(r14, 1); // only on a change
    EXPECT_EQ(r13, 3); // the opening one and both calls
    // the second picture is shorter and starts with record 14 back to solid
    Metini(9, "B.MTF", 5, 0, 0, 0, 0);
    Metend();
    r = records("B.MTF");
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[5].code, 14);
    EXPECT_EQ(r[5].args, " 1");
}

// A program that ends while a picture is being drawn (its channels closed by the end, not by Metend)
// leaves the earlier picture as it was, and no picture where there was none.
TEST_F(MetafileWriter, PictureTakesItsPlaceOnlyThroughMetend) {
    Metini(9, "B.MTF", 5, 0, 0, 0, 0);
    Mplot(1, 1);
    Metend();
    const std::string earlier = slurp(work() / "B.MTF");
    for (const char *name : {"B.MTF", "N.MTF"}) {
        SCOPED_TRACE(name);
        Metini(9, name, 5, 0, 0, 0, 0);
        for (int i = 0; i < 50; ++i)
            Mplot(static_cast<float>(i), 2);
        plat::channels().close_all();
    }
    EXPECT_EQ(slurp(work() / "B.MTF"), earlier);
    EXPECT_FALSE(fs::exists(work() / "N.MTF"));
}

TEST_F(MetafileWriter, MovesLinesAndRotation) {
    Metini(9, "R.MTF", 5, 0, 0, 0, 0);
    Mmove(10, 20);
    Miplot(5, 0);
    Msetwi(static_cast<float>(M_PI / 2));
    Mimove(5, 0); // turned: (0, 5)
    float x, y;
    Mtrwin(30, 40, x, y, metcom.rotation); // a world point keeps its place through Mtrwin + Mplot
    Mplot(x, y);
    Metend();
    const auto r = records("R.MTF");
    ASSERT_GE(r.size(), 9u);
    EXPECT_EQ(r[5].code, 4);
    EXPECT_EQ(r[5].args, "10. 20.");
    EXPECT_EQ(r[6].code, 5);
    EXPECT_EQ(r[6].args, "5. 0");
    EXPECT_EQ(r[7].code, 9); // Msetwi: the rotation in the writing angle
    EXPECT_NEAR(values(r[7].args)[2], M_PI / 2, 1e-6);
    EXPECT_EQ(r[8].code, 7);
    const auto d = values(r[8].args);
    EXPECT_NEAR(d[0], 0, 1e-5);
    EXPECT_NEAR(d[1], 5, 1e-5);
    const auto p = values(r[9].args);
    EXPECT_NEAR(p[0], 30, 1e-4);
    EXPECT_NEAR(p[1], 40, 1e-4);
}

TEST_F(MetafileWriter, TextsAndNumbers) {
    struct Row {
        const char *text;
        int n;
        float value;
        const char *format;
        int m;
        const char *count; // "" = no record 8
        const char *third;
    };
    const std::string long_text(120, 'x');
    // clang-format off
    const Row rows[] = {
        {.text = "Feld 1", .n = 6, .value = 0, .format = "", .m = 0, .count = " 6", .third = "Feld 1"},
        {.text = "      ", .n = 6, .value = 0, .format = "", .m = 0, .count = "", .third = ""},
        {.text = "", .n = 0, .value = 0, .format = "", .m = 0, .count = "", .third = ""},
        {.text = "   ", .n = 3, .value = 2.5f, .format = "(I3)", .m = 4, .count = " 3", .third = "  3"},
        {.text = "   ", .n = 3, .value = -2.5f, .format = "(I3)", .m = 4, .count = " 3", .third = " -3"},
        {.text = "", .n = 6, .value = 1.25f, .format = "(F6.2)xxx", .m = 6, .count = " 6", .third = "  1.25"},
        {.text = long_text.c_str(), .n = 120, .value = 0, .format = "", .m = 0, .count = "99", .third = ""},
    };
    // clang-format on
    for (const Row &row : rows) {
        Metini(9, "T.MTF", 5, 0, 0, 0, 0);
        Mcplot(row.text, row.n, row.value, row.format, row.m);
        Metend();
        const auto r = records("T.MTF");
        if (std::string(row.count).empty()) {
            EXPECT_EQ(r.size(), 5u) << row.text;
            continue;
        }
        ASSERT_EQ(r.size(), 6u) << row.text;
        EXPECT_EQ(r[5].code, 8);
        EXPECT_EQ(r[5].args, row.count);
        if (row.n <= 99)
            EXPECT_EQ(r[5].text, row.third);
        else
            EXPECT_EQ(r[5].text.size(), 120u);
    }
}

TEST_F(MetafileWriter, WorldWindowKeepsProportionsAndCentres) {
    Metini(9, "W.MTF", 5, 0, 0, 0, 0);
    Mwscal(0, 10, 0, 2, 20, 220, 40, 140, 0);
    EXPECT_FLOAT_EQ(metcom.scale_x, 20.0f); // min(200 / 10, 100 / 2)
    EXPECT_FLOAT_EQ(metcom.scale_y, 20.0f);
    float x, y;
    Mwtran(5, 1, x, y);
    EXPECT_FLOAT_EQ(x, 120.0f);
    EXPECT_FLOAT_EQ(y, 90.0f);
    Mwtran(0, 0, x, y);
    EXPECT_FLOAT_EQ(x, 120.0f - 5 * 20);
    EXPECT_FLOAT_EQ(y, 90.0f - 20);
    Mwscal(3, 3, 0, 2, 20, 220, 40, 140, 0); // no width: the old scale stays
    EXPECT_FLOAT_EQ(metcom.scale_x, 20.0f);
    Mwscal(0, 10, 0, 2, 20, 220, 40, 140, 1);
    EXPECT_FLOAT_EQ(metcom.scale_y, 50.0f);
    Metend();
}

TEST_F(MetafileWriter, ScreenModeWritesNothing) {
    Metini(9, "", 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(metcom.size_factor, 2.6f);
    Mstift(3);
    Mltype(2);
    Mscale(0, 1, 0, 1);
    Metend();
    EXPECT_FALSE(std::filesystem::exists(work() / "NUL"));
    EXPECT_EQ(metcom.pen, 3);
}
