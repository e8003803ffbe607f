// Numeric fields driven by scripted keys: accepting, rounding and refusing input, the display of
// the pictures, the default, and the stops for wrong field arguments.
#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/numein.h"
#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/shell/loadmenu.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "incl/loadmenu.h"
#include "incl/mpull.h"
#include "platform/outside/pentavo.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace msk {
namespace {

using namespace plat::literals;

struct NumCase {
    const char *what;
    const char *picture;
    float value, deflt, min, max;
    const char *script;
    int exit;
    float result;
    int beeps;
    const char *shown; // field cells afterwards
};

const NumCase num_cases[] = {
    {"typed number rounded by the picture", "F6.1", 2.345f, 0, -1e6f, 1e6f, "text \"12.25\"\nkey Enter", 0,
     12.3f, 0, "  12.3"},
    {"negative number", "F6.1", 1, 0, -1e6f, 1e6f, "text \"-0.25\"\nkey Enter", 0, -0.3f, 0, "  -0.3"},
    {"comma typed as decimal point", "F6.2", 1, 0, -1e6f, 1e6f, "text \"1,5\"\nkey Enter", 0, 1.5f, 0,
     "  1.50"},
    {"exponent typed", "F8.1", 1, 0, -1e6f, 1e6f, "text \"1.5e2\"\nkey Enter", 0, 150.0f, 0, "   150.0"},
    {"overflow of the picture refused", "F4.2", 1, 0, -1e6f, 1e6f, "text \"12.3\"\nkey Enter\nkey Esc", 3,
     1.0f, 1, "1.00"},
    {"above the maximum refused", "F6.1", 1, 0, 0, 10, "text \"12\"\nkey Enter\nkey Esc", 3, 1.0f, 1,
     "   1.0"},
    {"below the minimum refused, then accepted", "F6.1", 1, 0, 0, 10,
     "text \"-1\"\nkey Enter\ntext \"7\"\nkey Enter", 0, 7.0f, 1, "   7.0"},
    {"maximum itself accepted", "F6.1", 1, 0, 0, 10, "text \"10\"\nkey Enter", 0, 10.0f, 0, "  10.0"},
    {"letter refused with a beep", "F6.1", 1, 0, -1e6f, 1e6f, "text \"x\"\nkey Enter", 0, 1.0f, 1, "   1.0"},
    {"no number refused", "F6.1", 1, 0, -1e6f, 1e6f, "text \"1-\"\nkey Enter\nkey Esc", 3, 1.0f, 1, "   1.0"},
    {"point refused in an integer field", "I3", 1, 0, -1e6f, 1e6f, "text \"12.5\"\nkey Enter", 0, 125.0f, 1,
     "125"},
    {"full integer field overwrites its last digit", "I3", 1, 0, -1e6f, 1e6f, "text \"1234\"\nkey Enter", 0,
     124.0f, 1, "124"},
    {"plus takes the default", "F6.1", 1, 4.5f, -1e6f, 1e6f, "text \"+\"", 0, 4.5f, 0, "   4.5"},
    {"tab takes the default", "I3", 1, 9, -1e6f, 1e6f, "key Tab", 0, 9.0f, 0, "  9"},
    {"typed text dropped on Down", "F6.1", 1, 0, -1e6f, 1e6f, "text \"5\"\nkey Down", 4, 1.0f, 0, "   1.0"},
    {"typed text dropped on PgUp", "F6.1", 1, 0, -1e6f, 1e6f, "text \"5\"\nkey PgUp", 5, 1.0f, 0, "   1.0"},
    {"blank right-aligns what was typed", "I5", 1, 0, -1e6f, 1e6f, "text \"12 \"\nkey Enter", 0, 12.0f, 0,
     "   12"},
    // Hand-worked: rounding by the picture comes before the limits, and a rounded value that no
    // longer fits the picture is refused.
    {"rounded onto the maximum accepted", "F6.1", 1, 0, 0, 10, "text \"10.04\"\nkey Enter", 0, 10.0f, 0,
     "  10.0"},
    {"rounded past the maximum refused", "F6.1", 1, 0, 0, 10, "text \"10.05\"\nkey Enter\nkey Esc", 3, 1.0f,
     1, "   1.0"},
    {"negative rounded to zero meets a zero minimum", "F6.1", 1, 0, 0, 10, "text \"-0.04\"\nkey Enter", 0,
     0.0f, 0, "   0.0"},
    {"rounding carries into a new digit", "F7.1", 1, 0, -1e6f, 1e6f, "text \"-999.95\"\nkey Enter", 0,
     -1000.0f, 0, "-1000.0"},
    {"half a thousandth rounds away from zero", "F8.3", 1, 0, -1e6f, 1e6f, "text \"-0.0005\"\nkey Enter", 0,
     -0.001f, 0, "  -0.001"},
    {"exponent in an integer field", "I3", 1, 0, -1e6f, 1e6f, "text \"1e2\"\nkey Enter", 0, 100.0f, 0, "100"},
    {"exponent beyond the integer picture refused", "I3", 1, 0, -1e6f, 1e6f,
     "text \"1e3\"\nkey Enter\nkey Esc", 3, 1.0f, 1, "  1"},
    {"integer magnitude of 1E9 accepted", "I11", 1, 0, -2e9f, 2e9f, "text \"-1000000000\"\nkey Enter", 0,
     -1.0e9f, 0, "-1000000000"},
    // A 32-bit real holds -1000000100 as -1000000128.
    {"integer magnitude above 1E9 refused", "I11", 1, 0, -2e9f, 2e9f,
     "text \"-1000000100\"\nkey Enter\nkey Esc", 3, 1.0f, 1, "          1"},
    {"cleared field reads as zero", "F6.1", 1, 0, -1e6f, 1e6f, "key Home\nkey Del 6\nkey Enter", 0, 0.0f, 0,
     "   0.0"},
    {"pasted German decimal comma", "F6.1", 1, 0, -1e6f, 1e6f, "paste \"1,5\"", 0, 1.5f, 0, "   1.5"},
    {"pasted number rounded into an integer picture", "I4", 1, 0, -1e6f, 1e6f, "paste \"2.5\"", 0, 3.0f, 0,
     "   3"},
    {"pasted number too large for an integer picture refused", "I5", 1, 0, -1e6f, 1e6f,
     "paste \"1e30\"\nkey Esc", 3, 1.0f, 1, "    1"},
    {"pasted English thousands separator is no number: the old value stays", "F8.1", 1, 0, -1e6f, 1e6f,
     "paste \"1,234.5\"", 0, 1.0f, 0, "     1.0"},
    {"pasted text that is no number keeps the old value", "F6.1", 1, 0, -1e6f, 1e6f, "paste \"abc\"", 0, 1.0f,
     0, "   1.0"},
};

TEST(Numein, AcceptsRoundsAndRefusesTypedInput) {
    for (const NumCase &c : num_cases) {
        SCOPED_TRACE(c.what);
        test::Bench b;
        b.script(c.script);
        int exit = -7;
        float result = -77;
        Numein(10, 5, static_cast<int>(std::string(c.picture).size()), c.picture, c.value, c.deflt, exit, 2,
               result, c.min, c.max);
        EXPECT_EQ(exit, c.exit);
        EXPECT_FLOAT_EQ(result, c.result);
        EXPECT_EQ(beep_count(), c.beeps);
        EXPECT_EQ(b.at(10, 5, static_cast<int>(std::string(c.shown).size())), c.shown);
        EXPECT_TRUE(b.done());
    }
}

TEST(Numein, ShowsValuesInTheirPictures) {
    struct Row {
        const char *picture;
        float value;
        const char *shown;
    } rows[] = {
        {"F6.1", 2.345f, "   2.3"},
        {"F6.2", 2.345f, "  2.35"},
        {"I5", 2.5f, "    3"},
        {"I5", -2.5f, "   -3"},
        {"E12.4", 123.0f, "   123.000  "},
        {"E12.4", 250000.0f, "  0.2500E+06"},
        // Large negative values take the picture too; the fixed form would not fit.
        {"E12.4", -250000.0f, " -0.2500E+06"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.picture);
        test::Bench b;
        int exit = 0;
        float result = 0;
        Numein(20, 3, static_cast<int>(std::string(r.picture).size()), r.picture, r.value, 0, exit, 1, result,
               0, 0);
        EXPECT_EQ(exit, 4);
        EXPECT_EQ(b.at(20, 3, static_cast<int>(std::string(r.shown).size())), r.shown);
        const plat::CellDump d = b.cells();
        EXPECT_EQ(d.fg[2][19 + plat::len_trim(r.shown) - 1], "0123456789ABCDEF"[slot(4)]);
        EXPECT_EQ(d.bg[2][19], "0123456789ABCDEF"[slot(5)]);
    }
}

// A pull-down list of the kind for the next field (it ends with the field): items of these values,
// one under another from column 40, row 10.
void list_of(int kind, const std::vector<float> &values) {
    mpull.kind_set = kind;
    mpull.count = static_cast<int>(values.size());
    mpull.col = 40;
    mpull.row = 10;
    mpull.width = 5;
    for (int k = 1; k <= mpull.count; ++k) {
        mpull.item_value(k) = values[static_cast<std::size_t>(k - 1)];
        mpull.item_text(k) = std::to_string(values[static_cast<std::size_t>(k - 1)]).substr(0, 4);
    }
}

TEST(Numein, StrictListRefusesValuesThatAreNoItem) {
    test::Bench b;
    list_of(11, {1.0f, 2.0f, 3.0f}); // a choice list whose value must be an item
    b.script("text \"5\"\nkey Enter\ntext \"2\"\nkey Enter");
    int exit = 0;
    float result = 0;
    Numein(10, 5, 2, "I3", 1, 0, exit, 2, result, -100, 100);
    EXPECT_EQ(exit, 0);
    EXPECT_FLOAT_EQ(result, 2.0f);
    EXPECT_EQ(beep_count(), 1);
}

TEST(Numein, ListItemChosenWithTheMouseGivesItsValueRoundedByThePicture) {
    test::Bench b;
    list_of(1, {2.25f});
    b.script("click 42 10"); // on the item
    int exit = -7;
    float result = 0;
    Numein(10, 5, 4, "F6.1", 1, 0, exit, 2, result, 0, 10);
    EXPECT_EQ(exit, 0);
    EXPECT_FLOAT_EQ(result, 2.3f);
}

TEST(Numein, NumberListEndsTheFieldWithAnEnabledDigit) {
    test::Bench b;
    list_of(3, {1.0f, 2.0f});
    b.script("text \"7\"\ntext \"2\"");
    int exit = -7;
    float result = 0;
    Numein(10, 5, 2, "I1", 1, 0, exit, 2, result, 0, 9);
    EXPECT_EQ(exit, 0);
    EXPECT_FLOAT_EQ(result, 2.0f);
    EXPECT_TRUE(b.done());
}

// A list that stands for its field (a menu) leaves the field's cell as it was while the field
// waits: no text and no focus frame, which would stand as an empty square beside the menu.
TEST(Numein, MenuFieldShowsNoEmptyFrame) {
    test::Bench b;
    list_of(3, {1.0f, 2.0f}); // a menu: the list stands for its field
    const plat::Image before = screen().planes();
    int changed = -1;
    // the field's cells and the frame's place around them when the field first waits for its key
    // (the menu itself opens elsewhere)
    int x1, x2, y1, y2;
    Lmxypi(10, 2, x1, x2, 5, y1, y2);
    WindowCalls &w = window_calls();
    auto next = w.next_event;
    w.next_event = [&, next](int &k1, int &k2, int &ev, std::string &line) {
        if (changed < 0) {
            const plat::Image now = screen().planes();
            changed = 0;
            for (int y = std::max(0, y1 - 2); y <= std::min(now.height - 1, y2 + 2); ++y)
                for (int x = std::max(0, x1 - 3); x <= std::min(now.width - 1, x2 + 3); ++x) {
                    const std::size_t i = std::size_t(y) * std::size_t(now.width) + std::size_t(x);
                    changed += now.colours[i] != before.colours[i];
                }
        }
        return next(k1, k2, ev, line);
    };
    b.script("text \"2\"");
    int exit = -7;
    float result = 0;
    Numein(10, 5, 2, "I1", 1, 0, exit, 2, result, 0, 9);
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(changed, 0);
}

TEST(Numein, WrongPicturesStopTheProgram) {
    struct Row {
        const char *picture;
        const char *message;
        int nch;
    } rows[] = {{"I1234", "*F*NUMEIN: NCH>3", 5},  {"X5", "NUMEIN: F/I-FMT", 2},
                {"F20.1", "*F*NUMEIN: NFW>19", 5}, {"F", "NUMEIN: F/I-FMT", 6},
                {"F6", "NUMEIN: F/I-FMT", 2},      {"I", "NUMEIN: F/I-FMT", 1},
                {"", "NUMEIN: F/I-FMT", 0}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.picture);
        test::Bench b;
        int exit = 0;
        float result = 0;
        try {
            Numein(1, 1, r.nch, r.picture, 0, 0, exit, 1, result, 0, 0);
            ADD_FAILURE() << r.picture << " did not stop";
        } catch (const plat::ProgramEnd &end) {
            EXPECT_EQ(end.reason, r.message);
        }
    }
}

// A project in folder "prj" with the field's position 1 and position 2, whose load store exports one
// reaction.
void project_with_a_store() {
    std::filesystem::create_directory("prj");
    std::string plann;
    for (const char *name : {"DECKE 1", "STUETZE 2"}) {
        std::string row(400, ' ');
        row.replace(345, std::string(name).size(), name);
        plann += row;
    }
    std::ofstream("prj/PLANN", std::ios::binary) << plann;
    int h = 0;
    ASSERT_EQ(plat::LoadAllocData(1, 1, 1, h), 0);
    plat::LoadSetSupportName(0, "Achse B", h);
    plat::LoadSetLoadName(0, "g+q", h);
    plat::LoadAllocReaction(0, 0, 1, h);
    plat::LoadSetReactionName(0, 0, 0, 4, "maxA", h);
    plat::LoadSetReactionValue(0, 0, 0, 40.0, h);
    ASSERT_EQ(plat::LoadSerializeData(0, "prj\\dat0002.017", h), 0);
    plat::LoadFreeData(h);
}

TEST(Numein, BoundValueShowsItsBindingTag) {
    test::Bench b;
    loadmenu.number = -3; // the field's cell holds stored value 3
    int exit = 9;
    float result = 0;
    Numein(10, 5, 4, "F8.2", 2.5f, 0, exit, 1, result, 0, 10);
    EXPECT_EQ(exit, 4);
    EXPECT_EQ(b.at(10, 5, 8), " Ü3     "_cp850);

    // Reached by the keyboard: the tag is shown and the value kept, the exit code left alone.
    exit = 9;
    Numein(10, 5, 4, "F8.2", 2.5f, 0, exit, 2, result, 0, 10);
    EXPECT_EQ(exit, 9);
    EXPECT_FLOAT_EQ(result, 2.5f);

    // Clicked: the binding dialog's load-transfer button links the reaction of the other position;
    // the binding turns into a taken-over value, which gets the lowest free positive number.
    project_with_a_store();
    lwdialog.path = std::string("prj\\dat0001") + '\0';
    std::vector<std::string> captions;
    std::vector<int> answers = {1020, 1000, 1, 1}; // load transfer, the reaction, linked, OK
    b.window().set_panel_handler([&](const plat::PanelContent &p) {
        captions.push_back(p.caption);
        if (answers.empty())
            return 0;
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    maske.state = 2;
    maske.mouse_row = 5;
    maske.mouse_col = 12;
    Numein(10, 5, 4, "F8.2", 2.5f, 0, exit, 2, result, 0, 10);
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(captions.size(), 4u);
    EXPECT_EQ(captions[1], "Last \x81"
                           "bernehmen aus");
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(loadmenu.number, 1);
    EXPECT_EQ(b.at(10, 5, 8), " V1     ");
    EXPECT_EQ(binding_tag(123456), " V" + std::string(19, ' '));
}

TEST(Fne, IntegerPictureFromAZeroDecimalsPicture) {
    test::Bench b;
    int exit = 0;
    float result = 0;
    std::string text;
    Fne(30, 7, 4, "F5.0", 12.6f, 'N', 0, "", exit, 1, result, text);
    EXPECT_EQ(b.at(30, 7, 5), "   13");
    EXPECT_EQ(mskcom.picture, "(I5)");
    Fne(30, 8, 4, "F6.2", 1.0f, 'N', 0, "", exit, 1, result, text);
    EXPECT_EQ(b.at(30, 8, 6), "  1.00");
    Fne(30, 9, 4, "ABCD", 0, 'A', 0, "", exit, 1, result, text);
    EXPECT_EQ(b.at(30, 9, 4), "ABCD");
}

} // namespace
} // namespace msk
