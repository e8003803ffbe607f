// System sketch and label texts: the supports that get symbols and letters, the fixed bearing, the
// columns and where the span chain goes, read back from the written metafile.
#include "Program/Qel/Qel0123/m04gra.h"

#include "Program/Qel/Qel0123/testing/picture_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace qel {
namespace {

TEST(Wstrwr, LeftAlignsTheNumberText) {
    struct Case {
        const char *text;
        const char *want;
        int count;
    };
    const Case cases[] = {
        {.text = "  12.50", .want = "12.50", .count = 5},
        {.text = "       ", .want = "", .count = 0},
        {.text = "-1234.5", .want = "-1234.5", .count = 7},
        {.text = "      7xy", .want = "7", .count = 1}, // positions 8 to 10 are not taken
    };
    for (const Case &c : cases) {
        plat::Text<10> t(c.text);
        int count = -1;
        Wstrwr(t, count);
        EXPECT_EQ(count, c.count) << c.text;
        EXPECT_EQ(t, plat::Text<10>(c.count == 0 ? c.text : c.want)) << c.text;
    }
}

class M04graTest : public test::PictureTree {
protected:
    std::vector<test::PictureRecord> draw() {
        const plat::Text<80> name("SYSTEM.MTF");
        int length = 10;
        float top = 16.0f;
        M04gra(name, length, top);
        return picture("SYSTEM.MTF");
    }
    static std::vector<std::string> texts(const std::vector<test::PictureRecord> &r) {
        std::vector<std::string> t;
        for (const auto &x : r)
            if (x.code == 8)
                t.push_back(x.text);
        return t;
    }
};

TEST_F(M04graTest, CantileverSpansAndLetters) {
    m03.n = 2;
    m03.length(1) = 1.5f;
    m03.length(2) = 6.0f;
    m04.ns = 3;
    m04.type(1) = 2;
    const auto t = texts(draw());
    for (const char *want : {"A", "B", "(1)", "(2)"})
        EXPECT_NE(std::find(t.begin(), t.end(), want), t.end()) << want;
    EXPECT_EQ(std::find(t.begin(), t.end(), "C"), t.end()) << "the free end has no letter";
    // The chain of the span lengths and the overall length.
    for (const char *want : {"1.50", "6.00", "7.50"})
        EXPECT_NE(std::find(t.begin(), t.end(), want), t.end()) << want;
}

// A column below moves the span chain from 15 to 19 sheet units under the beam.
TEST_F(M04graTest, ColumnBelowLowersTheChain) {
    m03.n = 2;
    m03.length(1) = 4.0f;
    m03.length(2) = 5.0f;
    m04.ns = 3;
    auto chain_y = [&] {
        const auto r = draw();
        return text_y(r, "9.00");
    };
    const float plain = chain_y();
    m04.col_code(2) = 1;
    m04.below_h(2) = 3.0f;
    const float with_column = chain_y();
    EXPECT_NEAR(plain - with_column, 19.0f - 15.0f, 1e-3f) << "the chain offset in sheet units";
}

} // namespace
} // namespace qel
