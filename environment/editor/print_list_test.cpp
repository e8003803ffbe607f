// Tests of the editor stand-in: print lists as text and the editor's command line.
#include "environment/editor/print_list.h"
#include "platform/runtime/cp850_literal.h"

#include <gtest/gtest.h>

using namespace plat::literals;

TEST(Editor, RendersPrintLists) {
    const std::string_view list =
        "\\   1   0   1 \r\n\\  30   0  21POSITIONSBESCHREIBUNG\r\n \r\nPOS.: P1   STAHLBETONTRÄGER\r\n"
        "\\  23   1   1 \r\n\\   1   0   1 \r\nSeite 2\n"_cp850;
    EXPECT_EQ(env::render_print_list(std::string(list)),
              "=== POSITIONSBESCHREIBUNG ===\n \nPOS.: P1   STAHLBETONTRÄGER\n\fSeite 2\n");
}

// A picture of the print list keeps its place in the text, with its metafile's name; the lines
// that place it on the page are left out.
TEST(Editor, PicturesKeepTheirPlace) {
    const std::string list = "Schnitt Bauphase 2\r\n\\  27   5  18  1 25 79  3 25 80\r\n"
                             "\\  25   0  11dat0001.104\r\nAnkerkraft\r\n";
    EXPECT_EQ(env::render_print_list(list), "Schnitt Bauphase 2\n[Bild dat0001.104]\nAnkerkraft\n");
}

TEST(Editor, CommandLine) {
    const auto c = env::parse_editor_args({"/p", "/s", "P1", "/prj", "C:\\Buero Nord", "/pos", "POS 1"});
    EXPECT_TRUE(c.print);
    EXPECT_EQ(c.project, "P1");
    EXPECT_EQ(c.folder, "C:\\Buero Nord");
    EXPECT_EQ(c.file, "POS 1");
}
