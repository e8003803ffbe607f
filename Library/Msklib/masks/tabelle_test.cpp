// The table of a mask file driven like the description editor drives it: a row field per row,
// the rows shown first and then edited, scrolling by keys, by the arrows and the thumb of the bar.
#include "Library/Msklib/masks/tabelle.h"

#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/rdmsk.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "incl/maske.h"
#include "incl/rdmsk.h"
#include "incl/tabelle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace msk {
namespace {

namespace fs = std::filesystem;

class Table : public ::testing::Test {
protected:
    Table() {
        fs::create_directory("pos");
        fs::current_path("pos");
        // Top row 4, frame at column 3, one header line, 40 columns, 10 visible rows.
        std::ofstream("../table.msk", std::ios::binary) << "#\n  300\n    6*\n4 3 1 40 10 0 0 0\n Zeile  Text\n#\n";
        for (int k = 1; k <= 30; ++k)
            texts.push_back("Zeile " + std::to_string(k));
    }

    // The caller's loop: start, then for each step the screen row of the current row, the row
    // field (shown while the state is 1, edited afterwards) and the controller with its exit.
    void run(int rows) {
        rdmsk("..\\table.msk", 300);
        int mode = 0, row = rows, srow = 0, state = 0, code = 0;
        tabelle(mode, row, srow, state, code);
        while (code == 2 || code == 4 || code == 5) {
            int sync = 3;
            tabelle(sync, row, srow, state, code);
            int exit = 0;
            std::string result;
            const std::string &text = texts[static_cast<std::size_t>(row - 1)];
            Alfein(tabelle_block.data_col + 1, srow, 10, text, "", exit, state == 1 ? 1 : 2, result);
            if (exit == 3)
                break;
            tabelle(exit, row, srow, state, code);
        }
    }
    std::string data_row(int w) { return bench.at(tabelle_block.data_col + 1, tabelle_block.base_row + w, 10); }

    test::Bench bench;
    std::vector<std::string> texts;
};

TEST_F(Table, GeometryWithBothBands) {
    std::ofstream("../bands.msk", std::ios::binary) << "#\n  301\n    6*\n6 3 2 40 1108 0 0 1\nKopf\nSpalten\n#\n";
    rdmsk("..\\bands.msk", 301);
    const Tabelle &t = tabelle_block;
    EXPECT_EQ(t.visible, 8);
    EXPECT_EQ(t.bar_top, 6 - 1) << "p1 less the head band";
    EXPECT_EQ(t.bar_bottom, 6 + 2 + 11) << "p1 + p3 + V + foot band + 2";
    EXPECT_EQ(t.bar_col, 3 + 40 - 2);
    EXPECT_EQ(t.base_row, 6 + 2 + 1);
}

TEST_F(Table, DownPastTheLastVisibleRowScrollsOneRow) {
    std::string keys;
    for (int i = 0; i < 12; ++i)
        keys += "key Down\n";
    bench.script(keys + "key Esc");
    run(30);
    EXPECT_EQ(tabelle_block.offset, 3) << "row 13 at the bottom of 10 visible rows";
    EXPECT_EQ(data_row(1), "Zeile 4   ");
    EXPECT_EQ(data_row(10), "Zeile 13  ");
    EXPECT_TRUE(bench.done());
}

TEST_F(Table, UpOnTheFirstRowStays) {
    bench.script("key Up\nkey Up\nkey Esc");
    run(30);
    EXPECT_EQ(tabelle_block.offset, 0);
    EXPECT_EQ(data_row(1), "Zeile 1   ");
}

TEST_F(Table, ArrowClickAndThumbDrag) {
    rdmsk("..\\table.msk", 300);
    const int bar = tabelle_block.bar_col, bottom = tabelle_block.bar_bottom;
    // Bar from row 4 to row 4 + 1 + 10 + 2 = 17. The bottom arrow moves the page one row; the
    // thumb is then at trunc(11 * 1 / 20 + 4 + 1.5) = 6. Dragged to row 11 it shows the page from
    // offset trunc((11 - 1 - 4) * 20 / 11 + 0.5).
    const int thumb = static_cast<int>((17 - 4 - 2) * 1.0 / 20 + 4 + 1.5);
    bench.script("click " + std::to_string(bar) + " " + std::to_string(bottom) + "\n" + "press " +
                 std::to_string(bar) + " " + std::to_string(thumb) + "\nmove " + std::to_string(bar) +
                 " 11\nrelease\nkey Esc");
    run(30);
    const int span = bottom - tabelle_block.bar_top - 2;
    EXPECT_EQ(tabelle_block.offset, static_cast<int>((11.0 - 1 - 4) * (30 - 10) / span + 0.5));
    EXPECT_EQ(data_row(1), "Zeile " + std::to_string(tabelle_block.offset + 1) + std::string(tabelle_block.offset + 1 < 10 ? 3 : 2, ' '));
}

TEST_F(Table, HeldBottomArrowRepeatsToTheLastPage) {
    rdmsk("..\\table.msk", 300);
    const std::string arrow = std::to_string(tabelle_block.bar_col) + " " + std::to_string(tabelle_block.bar_bottom);
    struct Case {
        const char *what;
        std::string script;
        int offset;
    } cases[] = {
        {.what = "click", .script = "click " + arrow, .offset = 1},
        {.what = "held", .script = "press " + arrow + "\nrelease", .offset = 30 - 10},
    };
    for (const Case &c : cases) {
        bench.script(c.script + "\nkey Esc");
        run(30);
        EXPECT_EQ(tabelle_block.offset, c.offset) << c.what;
        EXPECT_EQ(data_row(1), "Zeile " + std::to_string(c.offset + 1) + std::string(c.offset + 1 < 10 ? 3 : 2, ' '))
            << c.what;
        EXPECT_TRUE(bench.done()) << c.what;
    }
}

TEST_F(Table, ThumbOffsetOfTheDrag) {
    // 50 rows, 10 visible, bar from row 5 to 17: the thumb left on row 11 gives offset 20.
    Tabelle &t = tabelle_block;
    t.total = 50;
    t.visible = 10;
    t.bar_top = 5;
    t.bar_bottom = 17;
    t.bar_col = 40;
    t.thumb = 11;
    maske.mouse_row = 11;
    maske.mouse_col = 40;
    int result = 0;
    Tabbal(result); // no button held: the drag ends where it starts
    EXPECT_EQ(result, -1);
    EXPECT_EQ(t.offset, static_cast<int>((11 - 1 - 5) * 40 / 10 + 0.5));
}

} // namespace
} // namespace msk
