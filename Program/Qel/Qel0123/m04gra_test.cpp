// System sketch and label texts: the supports that get symbols and letters, the fixed bearing, the
// columns and where the span chain goes, read back from the written metafile.
#include "Program/Qel/Qel0123/m04gra.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"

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

struct Record {
    int code;
    std::string args, text;
};

class M04graTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        test::reset_blocks();
        // The picture settings of a window of 640 x 350 pixels, 24 x 18 cm.
        std::vector<std::string> l(35, "0 ");
        l[0] = "1 ";
        l[1] = "24.0 18.0 ";
        l[2] = "0 349 639 0 ";
        l[3] = "   0.729 ";
        l[4] = "1 25 80 1 25 80 ";
        l[13] = "1 1 0 0 0 0 ";
        std::string s;
        for (const auto &x : l)
            s += x + "\r\n";
        spit(work() / "bconf", s);
    }
    std::vector<Record> draw() {
        const plat::Text<80> name("SYSTEM.MTF");
        int length = 10;
        float top = 16.0f;
        M04gra(name, length, top);
        std::istringstream in(slurp(work() / "SYSTEM.MTF"));
        std::vector<std::string> l;
        for (std::string s; std::getline(in, s);) {
            if (!s.empty() && s.back() == '\r')
                s.pop_back();
            l.push_back(s);
        }
        std::vector<Record> out;
        for (std::size_t i = 2; i + 1 < l.size();) {
            Record r{std::stoi(l[i]), l[i + 1], {}};
            i += 2;
            if (r.code == 8 && i < l.size())
                r.text = l[i++];
            out.push_back(r);
        }
        return out;
    }
    static std::vector<std::string> texts(const std::vector<Record> &r) {
        std::vector<std::string> t;
        for (const auto &x : r)
            if (x.code == 8)
                t.push_back(std::string(plat::trim(x.text)));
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
        // The text is written where the move before it went.
        float y_move = 0, y_text = 1e9f;
        for (const Record &x : r) {
            if (x.code == 4) {
                std::istringstream in(x.args);
                float xm = 0;
                in >> xm >> y_move;
            }
            if (x.code == 8 && plat::trim(x.text) == "9.00")
                y_text = y_move;
        }
        return y_text;
    };
    const float plain = chain_y();
    m04.col_code(2) = 1;
    m04.below_h(2) = 3.0f;
    const float with_column = chain_y();
    EXPECT_NEAR(plain - with_column, 19.0f - 15.0f, 1e-3f) << "the chain offset in sheet units";
}

} // namespace
} // namespace qel
