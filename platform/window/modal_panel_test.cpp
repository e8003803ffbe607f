// Modal panels on the text screen: drawn centred, answered, and the screen restored after them.
#include "platform/window/modal_panel.h"

#include "platform/window/window_message.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;

// Runs panels against an in-memory surface and looks at the outcome in two ways: as text, by
// reading the cells back from the screen, and as pixels, by comparing snapshots. Keys and clicks
// go straight to the panel, which stays usable after it has given a result, so one panel can
// answer many times in a test. The screen has 640 by 350 pixels in cells of 8 by 14, which makes
// 80 columns and 25 rows.
struct Screen : Surface {
    Screen() : Surface(640, 350) { set_cell_size(8, 14); }
};

TEST(ModalPanel, DrawsCentredAnswersAndRestores) {
    Screen s;
    CellGrid g;
    s.set_colour(1);
    s.fill_rect(0, 0, 639, 349);
    s.set_colour(15);
    // Text in the middle of the screen, where the panel will cover it, so that a failed restore
    // shows.
    s.text(g.column_x(30), g.row_y(12), "darunter");
    const auto before = s.snapshot();
    const auto cells_before = dump_cells(s, g);
    {
        PanelContent content{112,
                             0,
                             "Zwischenspeichern",
                             {"Soll die Position gespeichert werden?"},
                             {{1, "Ja", false}, {2, "Nein", true}},
                             {}};
        ModalPanel p(s, g, content);
        // Taken while the panel is open; the searches below read what was really painted.
        const auto d = dump_cells(s, g);
        bool caption = false, line = false, buttons = false;
        for (const auto &l : d.lines) {
            caption = caption || l.find("Zwischenspeichern") != std::string::npos;
            line = line || l.find("Soll die Position gespeichert werden?") != std::string::npos;
            buttons =
                buttons || (l.find("[ Ja ]") != std::string::npos && l.find("[ Nein ]") != std::string::npos);
        }
        EXPECT_TRUE(caption);
        EXPECT_TRUE(line);
        EXPECT_TRUE(buttons);
        EXPECT_EQ(p.key(kVkRight), std::nullopt);
        EXPECT_EQ(p.current(), 1);
        EXPECT_EQ(p.key(kVkReturn), 2);
        EXPECT_EQ(p.key(kVkTab), std::nullopt); // wraps to the first
        EXPECT_EQ(p.key(kVkReturn), 1);
        EXPECT_EQ(p.key(kVkEscape), 2);
        EXPECT_EQ(p.key('A'), std::nullopt);
        // A click on the row of "[ Ja ]".
        for (int r = 1; r <= 25; ++r) {
            const auto at = d.lines[r - 1].find("[ Ja ]");
            if (at == std::string::npos)
                continue;
            // The position found counts from 0 and columns from 1, so + 2 is the cell just after
            // the bracket.
            const int col = static_cast<int>(at) + 2;
            EXPECT_EQ(p.click(g.column_x(col) + 2, g.row_y(r) + 5), 1);
            // The row above the buttons is blank, and without choices no line answers a click
            // either.
            EXPECT_EQ(p.click(g.column_x(col) + 2, g.row_y(r - 1) + 5), std::nullopt);
        }
    }
    // The panel's destructor ran at the closing brace above.
    EXPECT_EQ(s.snapshot(), before);
    EXPECT_EQ(dump_cells(s, g).lines, cells_before.lines);
}

TEST(ModalPanel, MessageBoxWithoutButtonsGetsOk) {
    Screen s;
    ModalPanel p(s, CellGrid{}, PanelContent{0, 0, "Fehler", {"Datei fehlt"}, {}, {}});
    // The added OK button is also the cancel button, so Esc gives its id as well.
    EXPECT_EQ(p.key(kVkEscape), 1);
    EXPECT_EQ(p.key(kVkReturn), 1);
}

TEST(ModalPanel, ListChoosesByLine) {
    Screen s;
    CellGrid g;
    PanelContent content{0,
                         0,
                         "Men\x81",
                         {"Speichern      F11", "Rechner", "Info ..."},
                         {{0, "Abbrechen", true}},
                         {118, 113, 127}};
    ModalPanel p(s, g, content);
    // The number comes from choices; the only button has id 0.
    EXPECT_EQ(p.key(kVkReturn), 118);
    p.key(kVkDown);
    p.key(kVkDown);
    EXPECT_EQ(p.key(kVkReturn), 127);
    p.key(kVkDown); // wraps
    EXPECT_EQ(p.choice(), 0);
    // Up from the first line wraps to the last, whose number is 127.
    p.key(kVkUp);
    EXPECT_EQ(p.key(kVkReturn), 127);
    EXPECT_EQ(p.key(kVkEscape), 0);
    const auto d = dump_cells(s, g);
    // Rows count from 1 but the dump's lists from 0: lines[r - 1] is row r, lines[r] the row below
    // it and lines[r - 2] the row above.
    for (int r = 1; r <= 25; ++r)
        if (d.lines[r - 1].find("Rechner") != std::string::npos) {
            // Column 40 lies inside the centred box, and any column of the row would do.
            EXPECT_EQ(p.click(g.column_x(40), g.row_y(r) + 3), 113);
            // The bar shows on the current line ("Info ...", after "Rechner"): light text on dark blue.
            EXPECT_EQ(d.bg[r][d.lines[r].find("Info")], '1');
            EXPECT_EQ(d.fg[r][d.lines[r].find("Info")], 'F');
            // A line without the bar keeps the box's own background.
            EXPECT_EQ(d.bg[r - 2][d.lines[r - 2].find("Speichern")], '7');
        }
}

} // namespace
