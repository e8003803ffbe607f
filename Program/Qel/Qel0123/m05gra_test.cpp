// Load picture, read back from the written metafile: the support letters with a cantilever, the
// value labels, the band order of a page, and the ordinate scale of temperature loads.
#include "Program/Qel/Qel0123/m05gra.h"

#include "Library/Msklib/shell/loadbind.h"
#include "Program/Qel/Qel0123/testing/picture_testing.h"
#include "incl/loadbind.h"
#include "incl/metcom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qel {
namespace {

class M05graTest : public test::PictureTree {
protected:
    void SetUp() override {
        PictureTree::SetUp();
        // A left cantilever of 2 m and spans of 5 m and 4 m.
        m03.n = 3;
        m03.length(1) = 2.0f;
        m03.length(2) = 5.0f;
        m03.length(3) = 4.0f;
        m04.ns = 4;
        m04.type(1) = 2;
    }
    std::vector<test::PictureRecord> draw(int mode, int first, int last) {
        const plat::Text<80> name("LASTINP.MTF");
        int length = 11;
        float top = 16.0f, bottom = 1.0f;
        M05gra(mode, first, last, name, length, top, bottom);
        return picture("LASTINP.MTF");
    }
};

TEST_F(M05graTest, LettersLabelsAndTheChainOfOneLoad) {
    m05.kind(1) = 1;
    m05.span(1) = 1;
    m05.a(1, 1) = 2.0f;
    m05.g(1, 1) = 20.0f;
    const auto r = draw(1, 1, 1);
    for (const char *want : {"O", "A", "B", "C", "20.00", "G"})
        EXPECT_TRUE(has_text(r, want)) << want;
    EXPECT_FALSE(has_text(r, "D"));
    EXPECT_FALSE(has_text(r, "P")) << "no live value, no second pass";
    EXPECT_TRUE(has_text(r, "2.00")) << "the chain of its row";
}

TEST_F(M05graTest, APageDrawsTheFirstLoadHighest) {
    for (int L = 1; L <= 5; ++L) {
        m05.kind(L) = 1;
        m05.span(L) = 1;
        m05.a(L, 1) = 1.0f;
        m05.g(L, 1) = 10.0f * static_cast<float>(L);
    }
    const auto r = draw(5, 1, 5);
    float previous = 1e9f;
    for (int L = 1; L <= 5; ++L) {
        const float y = text_y(r, std::to_string(10 * L) + ".00");
        EXPECT_LT(y, previous) << "load " << L;
        previous = y;
    }
}

// Temperature of -5 in every row is scaled by -10, of +5 by 10: both fill half the band.
TEST_F(M05graTest, TemperatureOrdinates) {
    for (float g : {-5.0f, 5.0f}) {
        m05.kind(1) = 3;
        m05.span(1) = 1;
        m05.a(1, 1) = 0.0f;
        m05.g(1, 1) = g;
        const auto r = draw(1, 1, 1);
        const float h = (msk::metcom.ymax - msk::metcom.ymin - 6.5f - 27.5f) - 1.0f;
        bool found = false;
        for (std::size_t i = 1; i < r.size() && !found; ++i)
            if (r[i].code == 5 && r[i - 1].code == 4 && r[i].v.size() == 2 && r[i].v[0] == 0.0f &&
                std::fabs(std::fabs(r[i].v[1]) - (h - 1.0f) / 2.0f) < 0.01f) {
                EXPECT_EQ(r[i].v[1] < 0.0f, g < 0.0f);
                found = true;
            }
        EXPECT_TRUE(found) << "ordinate of g = " << g;
    }
}

// Values taken over from other positions: the point load's bound g shows its tag instead of 20.00,
// and its bound p, typed as 0, still gets the second pass with its tag.
TEST_F(M05graTest, BoundValuesShowTheirTags) {
    m05.kind(1) = 1;
    m05.span(1) = 1;
    m05.a(1, 1) = 2.0f;
    m05.g(1, 1) = 20.0f;
    m05.p(1, 1) = 0.0f;
    msk::Lwinit(0, 42, 5, 2);
    auto bind = [](int component, int number) {
        auto &cell = msk::loadbind.cells[static_cast<std::size_t>(msk::loadbind.slot(1, 1, component))];
        msk::set_rec_int(cell, msk::BindField::number, number);
    };
    bind(1, 2);
    bind(2, -4);
    const auto r = draw(1, 1, 1);
    EXPECT_TRUE(has_text(r, "V2"));
    EXPECT_FALSE(has_text(r, "20.00"));
    EXPECT_TRUE(has_text(r, "P")) << "the bound live value is drawn";
    EXPECT_TRUE(has_text(r, "\x9A"
                            "4"));
    msk::Lwverw();
}

} // namespace
} // namespace qel
