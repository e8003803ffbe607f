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

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace msk {
namespace {

namespace fs = std::filesystem;

class Table : public ::testing::Test {
protected:
    Table() {
        fs::create_directory("pos");
        fs::current_path("pos");
        // Top row 4, frame at column 3, one header line, 40 columns, 10 visible rows.
        std::ofstream("../table.msk", std::ios::binary)
            << "#\n  300\n    6*\n4 3 1 40 10 0 0 0\n Zeile  Text\n#\n";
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
            calls.push_back({.shown = state == 1, .row = row, .code = -1});
            Alfein(tabelle_block.data_col + 1, srow, 10, text, "", exit, state == 1 ? 1 : 2, result);
            if (exit == 3)
                break;
            tabelle(exit, row, srow, state, code);
            calls.back().code = code;
        }
    }
    // The row field's calls: shown (state 1) or edited, the row, and the code the controller
    // gave back after it.
    struct Call {
        bool shown;
        int row;
        int code;
        bool operator==(const Call &o) const { return shown == o.shown && row == o.row; }
    };
    std::vector<Call> calls;
    std::string data_row(int w) {
        return bench.at(tabelle_block.data_col + 1, tabelle_block.base_row + w, 10);
    }

    test::Bench bench;
    std::vector<std::string> texts;
};

TEST_F(Table, GeometryWithBothBands) {
    std::ofstream("../bands.msk", std::ios::binary)
        << "#\n  301\n    6*\n6 3 2 40 1108 0 0 1\nKopf\nSpalten\n#\n";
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
    EXPECT_EQ(data_row(1), "Zeile " + std::to_string(tabelle_block.offset + 1) +
                               std::string(tabelle_block.offset + 1 < 10 ? 3 : 2, ' '));
}

TEST_F(Table, HeldBottomArrowRepeatsToTheLastPage) {
    rdmsk("..\\table.msk", 300);
    const std::string arrow =
        std::to_string(tabelle_block.bar_col) + " " + std::to_string(tabelle_block.bar_bottom);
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
        EXPECT_EQ(data_row(1),
                  "Zeile " + std::to_string(c.offset + 1) + std::string(c.offset + 1 < 10 ? 3 : 2, ' '))
            << c.what;
        EXPECT_TRUE(bench.done()) << c.what;
    }
}

// A row scrolled into the window by the keys is shown first and then edited where the cursor
// is; a held arrow shows each row it brings in and then gives the edited row back, or the
// window's nearest row once that has left the window.
TEST_F(Table, ScrolledInRowsAreShownThenEdited) {
    rdmsk("..\\table.msk", 300);
    const std::string col = std::to_string(tabelle_block.bar_col);
    const std::string bottom = col + " " + std::to_string(tabelle_block.bar_bottom);
    const std::string top = col + " " + std::to_string(tabelle_block.bar_top);
    auto keys = [](const char *key, int times) {
        std::string k;
        for (int i = 0; i < times; ++i)
            k += std::string("key ") + key + "\n";
        return k;
    };
    using C = Call;
    struct Case {
        const char *what;
        std::string script;
        int offset;
        std::vector<Call> tail; // the last calls, the one that took Escape included
    } cases[] = {
        {.what = "Down on the last visible row",
         .script = keys("Down", 10),
         .offset = 1,
         .tail = {C{false, 10, 0}, C{true, 11, 0}, C{false, 11, 0}}},
        {.what = "the next Down moves on",
         .script = keys("Down", 11),
         .offset = 2,
         .tail = {C{false, 11, 0}, C{true, 12, 0}, C{false, 12, 0}}},
        {.what = "Up on the first visible row",
         .script = keys("Down", 11) + keys("Up", 10),
         .offset = 1,
         .tail = {C{false, 3, 0}, C{true, 2, 0}, C{false, 2, 0}}},
        {.what = "bottom arrow clicked on row 3",
         .script = keys("Down", 2) + "click " + bottom + "\n",
         .offset = 1,
         .tail = {C{false, 3, 0}, C{true, 11, 0}, C{false, 3, 0}}},
        {.what = "bottom arrow held on row 3",
         .script = keys("Down", 2) + "press " + bottom + "\nrelease\n",
         .offset = 30 - 10,
         .tail = {C{true, 29, 0}, C{true, 30, 0}, C{false, 21, 0}}},
        {.what = "top arrow held after it",
         .script = "press " + bottom + "\nrelease\npress " + top + "\nrelease\n",
         .offset = 0,
         .tail = {C{true, 2, 0}, C{true, 1, 0}, C{false, 10, 0}}},
    };
    for (const Case &c : cases) {
        calls.clear();
        bench.script(c.script + "key Esc");
        run(30);
        EXPECT_EQ(tabelle_block.offset, c.offset) << c.what;
        ASSERT_GE(calls.size(), c.tail.size()) << c.what;
        const std::vector<Call> tail(calls.end() - static_cast<std::ptrdiff_t>(c.tail.size()), calls.end());
        EXPECT_TRUE(tail == c.tail) << c.what << ": last row " << tail.back().row
                                    << (tail.back().shown ? " shown" : " edited");
        const int first = tabelle_block.offset + 1;
        EXPECT_EQ(data_row(1), "Zeile " + std::to_string(first) + std::string(first < 10 ? 3 : 2, ' '))
            << c.what;
        EXPECT_TRUE(bench.done()) << c.what;
    }
    // Each row a held arrow brings in is shown once, in order.
    calls.clear();
    bench.script("press " + bottom + "\nrelease\nkey Esc");
    run(30);
    std::vector<int> shown;
    for (const Call &k : calls)
        if (k.shown && k.row > 10)
            shown.push_back(k.row);
    std::vector<int> expected;
    for (int r = 11; r <= 30; ++r)
        expected.push_back(r);
    EXPECT_EQ(shown, expected);
    // After a scroll down by the keys the controller hands back code 2.
    calls.clear();
    bench.script(keys("Down", 11) + keys("Up", 10) + "key Esc");
    run(30);
    const auto up = std::find(calls.rbegin(), calls.rend(), Call{true, 2, 0}); // not the first page's
    ASSERT_NE(up, calls.rend());
    EXPECT_EQ(up->code, 2);
}

// A page move by the keys, by a page click on the bar or by the thumb shows the new page and
// then edits the row at the window row the edited row had: here window row 4 of 10, 30 rows. A
// page down puts the old last row at the top, a page up the old first row at the bottom; neither
// goes past the table's ends.
TEST_F(Table, PageMovesKeepTheWindowRow) {
    rdmsk("..\\table.msk", 300);
    constexpr int N = 30, V = 10, w = 4;
    const Tabelle &t = tabelle_block;
    const std::string col = std::to_string(t.bar_col);
    // The thumb starts at bar top + 1; the bar holds bar bottom - bar top - 2 thumb steps.
    const int thumb = t.bar_top + 1, steps = t.bar_bottom - t.bar_top - 2;
    auto at = [&](int bar_row) { return col + " " + std::to_string(bar_row); };
    auto drag_offset = [&](int to) {
        return static_cast<int>((to - 1.0 - t.bar_top) * (N - V) / steps + 0.5);
    };
    auto keys = [](const char *key, int times) {
        std::string k;
        for (int i = 0; i < times; ++i)
            k += std::string("key ") + key + "\n";
        return k;
    };
    const std::string to_w = keys("Down", w - 1); // row 1 -> row 4 = window row 4
    struct Case {
        const char *what;
        std::string script;
        int offset;
    } cases[] = {
        {.what = "PgDn", .script = to_w + "key PgDn\n", .offset = V - 1},
        {.what = "PgDn twice", .script = to_w + "key PgDn\nkey PgDn\n", .offset = 2 * (V - 1)},
        {.what = "PgDn to the end", .script = to_w + "key PgDn\nkey PgDn\nkey PgDn\n", .offset = N - V},
        {.what = "PgDn twice, PgUp", .script = to_w + "key PgDn\nkey PgDn\nkey PgUp\n", .offset = V - 1},
        // 14 Down then 6 Up: row 9 at window row 4, 5 rows above the window.
        {.what = "PgUp stops at the top",
         .script = keys("Down", 14) + keys("Up", 6) + "key PgUp\n",
         .offset = 0},
        {.what = "page click below the thumb",
         .script = to_w + "click " + at(t.bar_bottom - 1) + "\n",
         .offset = V - 1},
        {.what = "page click above the thumb after PgDn",
         .script = to_w + "key PgDn\nclick " + at(t.bar_top + 1) + "\n",
         .offset = 0},
        {.what = "thumb dragged 6 rows",
         .script = to_w + "press " + at(thumb) + "\nmove " + at(thumb + 6) + "\nrelease\n",
         .offset = drag_offset(thumb + 6)},
        // The thumb then stands on row trunc(11 * 11 / 20 + 4 + 1.5) = 11, above the click.
        {.what = "page click after a thumb drag",
         .script = to_w + "press " + at(thumb) + "\nmove " + at(thumb + 6) + "\nrelease\nclick " +
                   at(t.bar_bottom - 1) + "\n",
         .offset = N - V},
        {.what = "thumb dragged to the bottom",
         .script = to_w + "press " + at(thumb) + "\nmove " + at(t.bar_bottom - 1) + "\nrelease\n",
         .offset = N - V},
    };
    for (const Case &c : cases) {
        calls.clear();
        bench.script(c.script + "key Esc");
        run(N);
        EXPECT_EQ(t.offset, c.offset) << c.what;
        ASSERT_GE(calls.size(), 2u) << c.what;
        // The new page was shown to its last row, then the row at window row 4 took the Escape.
        const std::vector<Call> tail(calls.end() - 2, calls.end());
        EXPECT_TRUE((tail == std::vector<Call>{{true, c.offset + V, 0}, {false, c.offset + w, 0}}))
            << c.what << ": last row " << tail.back().row << (tail.back().shown ? " shown" : " edited");
        const int first = c.offset + 1;
        EXPECT_EQ(data_row(1), "Zeile " + std::to_string(first) + std::string(first < 10 ? 3 : 2, ' '))
            << c.what;
        EXPECT_TRUE(bench.done()) << c.what;
    }
    // On the first page a page up goes to the first row.
    calls.clear();
    bench.script(to_w + "key PgUp\nkey Esc");
    run(N);
    EXPECT_EQ(t.offset, 0);
    EXPECT_TRUE(calls.back() == (Call{false, 1, 0})) << "row " << calls.back().row;
}

// After a row is inserted or deleted the page is shown again and the edited row keeps its window
// row, no further down than the table's last row.
TEST_F(Table, RowCountChangeKeepsTheWindowRow) {
    struct Case {
        const char *what;
        int count; // the new row count
        int row;   // then edited
    } cases[] = {
        {.what = "a row deleted", .count = 29, .row = 4},
        {.what = "a row inserted", .count = 31, .row = 4},
        {.what = "two rows left", .count = 2, .row = 2},
    };
    for (const Case &c : cases) {
        rdmsk("..\\table.msk", 300);
        const Tabelle &t = tabelle_block;
        int mode = -2, row = 30, srow = 0, state = 0, code = 0;
        tabelle(mode, row, srow, state, code); // the table without drawing, then row 4 edited
        state = 2;
        row = 4;
        srow = t.base_row + 4;
        int changed = 7, count = c.count;
        tabelle(changed, count, srow, state, code);
        row = count;
        // The page is shown row by row until the controller switches to editing.
        for (int guard = 0; state == 1 && guard < 20; ++guard) {
            int sync = 3, down = 4;
            tabelle(sync, row, srow, state, code);
            tabelle(down, row, srow, state, code);
        }
        EXPECT_EQ(state, 2) << c.what;
        EXPECT_EQ(row, c.row) << c.what;
        EXPECT_EQ(srow, t.base_row + c.row) << c.what;
        EXPECT_EQ(t.total, c.count) << c.what;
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
