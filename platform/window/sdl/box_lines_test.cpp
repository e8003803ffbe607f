// The lines of a message box in the window: nothing of a long line is lost beyond the box's edge.
#include "platform/window/sdl/sdl_front_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BoxLines, LongLinesBreakAtABlankAndKeepEveryWord) {
    struct Case {
        const char *text;
        std::size_t width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // clang-format off
        {.text = "kurz", .width = 10, .lines = {"kurz"}},
        {.text = "eins\nzwei\r\n\ndrei", .width = 10, .lines = {"eins", "zwei", "drei"}},
        {.text = "ein Projekt legt setup_project an", .width = 16, .lines = {"ein Projekt legt", "setup_project an"}},
        {.text = "genau zehn", .width = 10, .lines = {"genau zehn"}},
        {.text = "abcdefghijklmno xy", .width = 10, .lines = {"abcdefghij", "klmno xy"}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plat::box_lines(c.text, c.width), c.lines);
    }
}

// The hint of a start outside a project, one line of 134 characters: on the 76 columns of a box it
// is shown whole.
TEST(BoxLines, StartHintIsShownWhole) {
    const std::string hint = "Die Programme im Arbeitsordner eines Projekts starten (WURZEL/c/VEMTRAX/P1W); "
                             "ein Projekt legt setup_project WURZEL PROGRAMMORDNER an.";
    std::string joined;
    for (const std::string &l : plat::box_lines(hint, 76)) {
        EXPECT_LE(l.size(), 76u) << l;
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, hint);
}

} // namespace
