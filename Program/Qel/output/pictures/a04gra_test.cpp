// System and load pictures: support widths, the summed load diagram of line loads, point loads
// and moments, the settlement frame; read back from the written metafiles.
#include "Program/Qel/output/pictures/a04gra.h"

#include "Library/Msklib/metafile/metafile.h"
#include "Program/Qel/output/pictures/testing/pictures_testing.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/metcom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qel {
namespace {

class InputPictures : public test::ResultPictureTree {
protected:
    void SetUp() override {
        ResultPictureTree::SetUp();
        m03.n = 3;
        for (int i = 1; i <= 3; ++i) {
            m03.length(i) = 5;
            m03.cs(i) = 1;
        }
        m04.ns = 4;
        m05 = M05{};
    }
    std::vector<test::PictureRecord> loads() {
        const plat::Text<80> name("LAST.MTF");
        int length = 8;
        float top = 7, bottom = 7;
        A05gra(name, length, top, bottom);
        return picture("LAST.MTF");
    }
};

TEST_F(InputPictures, SystemLabelsTheSupportWidths) {
    m04.width(1) = 30;
    m04.width(2) = 0;
    m04.width(3) = 125;
    m04.width(4) = 24;
    const plat::Text<80> name("SYS.MTF");
    int length = 7, title = 1;
    float top = 7, bottom = 7, left = 1, right = 1;
    A04gra(name, length, top, bottom, left, right, title);
    const auto r = picture("SYS.MTF");
    for (const char *t : {"System", "Auflager-", "0.30", "1.25", "0.24", "A", "B", "C", "D", "15.00"})
        EXPECT_EQ(test::count_text(r, t), 1) << t;
    EXPECT_EQ(test::count_text(r, "0.00"), 0) << "a support without width gets none";
}

// A uniform live load entered as one row (a = 0, p = 10) on span 2 of 3 runs from the start of
// span 2 to the end of the beam and drops to 0 there.
TEST_F(InputPictures, OneRowLineLoadRunsToTheEndOfTheBeam) {
    m05.count = 1;
    m05.kind(1) = 0;
    m05.span(1) = 2;
    m05.p(1, 1) = 10;
    const auto r = loads();
    EXPECT_TRUE(test::has_line(r, 5, 10, 15, 10)) << "the load line";
    EXPECT_TRUE(test::has_line(r, 5, 0, 5, 10)) << "its start";
    EXPECT_FALSE(test::has_line(r, 0, 10, 5, 10)) << "nothing on span 1";
    const auto all = test::labels(r);
    EXPECT_EQ(std::count_if(
                  all.begin(), all.end(),
                  [](const test::Label &l) { return l.text == "10.00" && l.x > msk::metcom.xmin + 0.5f; }),
              1)
        << "the load value, once";
}

// A trapezoidal load from 1 m to 3 m of span 1, 5 rising to 10: the line between its rows.
TEST_F(InputPictures, TwoRowLoadIsStraightBetweenItsRows) {
    m05.count = 1;
    m05.kind(1) = 0;
    m05.span(1) = 1;
    m05.a(1, 1) = 1;
    m05.p(1, 1) = 5;
    m05.a(1, 2) = 2;
    m05.p(1, 2) = 10;
    const auto r = loads();
    EXPECT_TRUE(test::has_line(r, 1, 5, 3, 10));
    EXPECT_TRUE(test::has_line(r, 3, 10, 3, 0)) << "the load ends at its last row";
}

// Two point loads at one place are one arrow with their sum; 0.005 draws nothing; a negative load
// points upward from 8 above the arrow row.
TEST_F(InputPictures, PointLoadsAddUpAtOnePlace) {
    m05.count = 4;
    for (int i = 1; i <= 4; ++i) {
        m05.kind(i) = 1;
        m05.span(i) = 1;
    }
    m05.a(1, 1) = 2;
    m05.g(1, 1) = 20;
    m05.a(2, 1) = 2.0005f;
    m05.g(2, 1) = 15;
    m05.a(3, 1) = 4;
    m05.g(3, 1) = 0.005f;
    m05.span(4) = 2;
    m05.a(4, 1) = 1;
    m05.g(4, 1) = -12.5f;
    const auto r = loads();
    EXPECT_EQ(test::count_text(r, "35.0"), 1);
    EXPECT_EQ(test::count_text(r, "20.0"), 0);
    EXPECT_EQ(test::count_text(r, "12.5"), 1) << "the magnitude";
    EXPECT_EQ(test::count_text(r, "0.0"), 0);
    // The arrow of the negative load: its head 8 above where a positive one has its tip.
    const auto s = test::strokes(r);
    float up_x, up_y;
    msk::Mwtran(6, 0, up_x, up_y);
    const auto head = std::find_if(s.begin(), s.end(), [&](const test::Stroke &k) {
        return std::fabs(k.x1 - up_x) < 0.01f && std::fabs(k.x2 - (up_x + 1)) < 0.01f && k.y2 - k.y1 < -1.9f;
    });
    EXPECT_NE(head, s.end()) << "an arrow head opening downward";
}

// A moment of 15 kNm in span 2 and a settlement of 2 cm of support B (its value in the distance
// field): the arc with its value, the arrow down to the settlement with both values.
TEST_F(InputPictures, MomentArcAndSettlementArrow) {
    m05.count = 2;
    m05.kind(1) = 2;
    m05.span(1) = 2;
    m05.a(1, 1) = 2.5f;
    m05.g(1, 1) = 15;
    m05.kind(2) = 4;
    m05.span(2) = 2;
    m05.a(2, 1) = 2;
    const auto r = loads();
    EXPECT_EQ(test::count_text(r, "15.0"), 1);
    EXPECT_GT(std::count_if(r.begin(), r.end(), [](const test::PictureRecord &p) { return p.code == 15; }), 0)
        << "the arc";
    const plat::Text<80> name("SETZ.MTF");
    int length = 8;
    float top = 7, bottom = 7;
    A51gra(name, length, top, bottom);
    const auto s = picture("SETZ.MTF");
    EXPECT_EQ(test::count_text(s, "2.0"), 1);
    const auto all = test::labels(s);
    EXPECT_EQ(
        std::count_if(all.begin(), all.end(),
                      [](const test::Label &l) { return l.text == "2.00" && l.x > msk::metcom.xmin + 0.5f; }),
        1)
        << "the value on the axis";
    EXPECT_TRUE(test::has_line(s, 5, -2, 5, 0)) << "the arrow from the settlement back to the axis";
}

// Temperature loads only: the settlement frame is drawn all the same, its axis from 0 down to 4.
TEST_F(InputPictures, SettlementFrameWithoutSettlements) {
    m05.count = 1;
    m05.kind(1) = 3;
    m05.span(1) = 1;
    m05.g(1, 1) = 5;
    const plat::Text<80> name("TEMP.MTF");
    int length = 8;
    float top = 7, bottom = 7;
    A51gra(name, length, top, bottom);
    const auto r = picture("TEMP.MTF");
    EXPECT_EQ(test::count_text(r, "Temperatur"), 1);
    EXPECT_EQ(test::count_text(r, "Stuetzensenkung"), 1);
    float y0 = 0, y4 = 0;
    for (const auto &l : test::labels(r)) {
        if (l.x > msk::metcom.xmin + 0.5f)
            continue;
        if (l.text == "0.00")
            y0 = l.y; // the last one: the settlement axis
        if (l.text == "4.00")
            y4 = l.y;
    }
    EXPECT_LT(y4, y0) << "settlements are drawn downward";
}

} // namespace
} // namespace qel
