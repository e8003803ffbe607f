// The output options' check boxes: the selections each mode gives, with and without design, the
// fall-back when the last mode goes off, the pairs that exclude each other in single selection,
// and the way back into the output options.
#include "Program/Qel/input/tlogik.h"

#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "incl/m02.h"
#include "incl/m07.h"

#include <gtest/gtest.h>

#include <string>

namespace qel::input {
namespace {

// The boxes from..to that are on, as a list of numbers.
std::string on_boxes(const BoxFlags &on, int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i)
        if (on(i) == 1)
            s += (s.empty() ? "" : " ") + std::to_string(i);
    return s;
}

class Boxes : public ::testing::Test {
protected:
    Boxes() {
        reset_qel0123_blocks();
        Rddfts();
    }
    ~Boxes() override { reset_qel0123_blocks(); }
    BoxFlags on{}, greyed{};
};

struct ModeCase {
    int design;
    int box; // the mode box switched on
    const char *text;
    const char *graphics;
};

TEST_F(Boxes, EachModeSetsTheSelectionsOfItsGroup) {
    // Text modes: boxes 1 short, 2 long, 3 none; graphics: 21 short, 22 all, 23 none.
    const ModeCase cases[] = {
        {1, 1, "6 7 8 9 10 11 14", ""},
        {0, 1, "6 7 9 10 11 14", ""},
        {1, 2, "5 6 7 8 9 10 12 13 15", ""},
        {0, 2, "5 6 7 9 10 12 13 15", ""},
        {1, 3, "", ""},
        {1, 21, "", "25 28 32 33"},
        {0, 21, "", "25 28 29 30"},
        {1, 22, "", "25 26 27 28 29 30 31 32 33"},
        {0, 22, "", "25 26 27 28 29 30"},
        {1, 23, "", ""},
    };
    for (const ModeCase &c : cases) {
        m02.design = c.design;
        on = BoxFlags{};
        Tlogik(c.box, on, greyed);
        EXPECT_EQ(on_boxes(on, c.box, c.box), std::to_string(c.box));
        if (c.box <= 4)
            EXPECT_EQ(on_boxes(on, 5, 15), c.text) << "design " << c.design << ", box " << c.box;
        else
            EXPECT_EQ(on_boxes(on, 25, 33), c.graphics) << "design " << c.design << ", box " << c.box;
    }
}

TEST_F(Boxes, LastModeOffFallsBackToTheShortOne) {
    Tlogik(2, on, greyed);
    Tlogik(2, on, greyed);
    EXPECT_EQ(on_boxes(on, 1, 4), "1");
    EXPECT_EQ(on_boxes(on, 5, 15), "6 7 8 9 10 11 14") << "and its selections";
    Tlogik(24, on, greyed);
    EXPECT_EQ(on_boxes(on, 21, 24), "24");
    Tlogik(24, on, greyed);
    EXPECT_EQ(on_boxes(on, 21, 24), "21");
}

TEST_F(Boxes, SingleSelectionSwitchesOneByOneShortAndLongExclude) {
    Tlogik(1, on, greyed); // short output first: 11 (short bending) and 14 (short shear) on
    Tlogik(4, on, greyed);
    EXPECT_EQ(on_boxes(on, 5, 15), "6 7 8 9 10 11 14") << "switching to single selection keeps them";
    Tlogik(12, on, greyed);
    EXPECT_EQ(on_boxes(on, 11, 12), "12") << "long bending design turns the short one off";
    Tlogik(11, on, greyed);
    EXPECT_EQ(on_boxes(on, 11, 12), "11");
    Tlogik(15, on, greyed);
    EXPECT_EQ(on_boxes(on, 14, 15), "15");
    Tlogik(7, on, greyed);
    EXPECT_EQ(on_boxes(on, 7, 7), "") << "a box toggles";
    Tlogik(2, on, greyed);
    EXPECT_EQ(on_boxes(on, 5, 15), "5 6 7 8 9 10 12 13 15") << "another mode replaces them by its rule";
}

TEST_F(Boxes, BoxesFromAndBackToTheOutputOptions) {
    m07.text_mode = 3;
    m07.graph_mode = 1;
    for (int j = 1; j <= 12; ++j)
        m07.text_sel(j) = j % 2 == 0 ? 4 : 3;
    m07.text_sel(4) = 2; // greyed off
    m07.text_sel(5) = 1; // greyed on
    m07.graph_sel(11) = 4;
    m07.graph_sel(12) = 3;
    Pugeta(1, on, greyed);
    EXPECT_EQ(on_boxes(on, 1, 4), "4");
    EXPECT_EQ(on_boxes(on, 21, 24), "22");
    EXPECT_EQ(on_boxes(on, 5, 16), "6 9 10 12 14 16");
    EXPECT_EQ(greyed(8), 1);
    EXPECT_EQ(greyed(9), 1);
    EXPECT_EQ(on(34), 1);
    EXPECT_EQ(on(35), 0);

    m07 = decltype(m07){};
    Pugeta(0, on, greyed);
    EXPECT_EQ(m07.text_mode, 3);
    EXPECT_EQ(m07.graph_mode, 1);
    EXPECT_EQ(m07.text_sel(4), 2);
    EXPECT_EQ(m07.text_sel(5), 1);
    EXPECT_EQ(m07.text_sel(6), 4);
    EXPECT_EQ(m07.text_sel(7), 3);
    EXPECT_EQ(m07.graph_sel(11), 4);
    EXPECT_EQ(m07.graph_sel(10), 4) << "graphics selection 10 takes the state of box 34";
    EXPECT_EQ(m07.graph_sel(12), 3);
}

} // namespace
} // namespace qel::input
