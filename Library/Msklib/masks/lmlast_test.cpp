// The load mask on a small project in the test folder: the list of positions that offer results,
// filtered by the take-over flags, shown ten at a time; the value lines of a position's result
// summary chosen by the list code; the placement of the list; the field driven by keys and mouse.
#include "Library/Msklib/masks/lmlast.h"

#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/numein.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/mskrun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace msk {
namespace {

namespace fs = std::filesystem;

struct Pos {
    const char *name;
    bool results;       // byte 7 of the row: the position has a result summary
    unsigned char flag; // first take-over flag byte
};

// A project in folder "prj" with its position list rows (400 bytes) and control file.
void project(const std::vector<Pos> &positions) {
    fs::create_directory("prj");
    std::ofstream("NAMPR.TXT", std::ios::binary) << "prj\\\r\n7\r\nTestprojekt\r\n";
    std::ofstream("prj/steuern", std::ios::binary) << (positions.size() + 19) / 20 << "\r\n";
    std::string plann;
    for (const Pos &p : positions) {
        std::string row(400, ' ');
        row.replace(0, 20, std::string(20, '0'));
        row[6] = p.results ? '1' : '0';
        std::string name(p.name);
        name.resize(16, ' ');
        row.replace(345, 16, name);
        row[366] = static_cast<char>(p.flag);
        row[367] = row[368] = row[369] = '\0';
        plann += row;
    }
    std::ofstream("prj/PLANN", std::ios::binary) << plann;
}

// Result summary of position 2: lines of 28 columns as the output program writes them.
void summary() {
    std::ofstream("prj/DAT0002.007", std::ios::binary) << " max A [kN]    V  [   123.4]\r\n"
                                                          "     1 [kNm]   Mz [    45.0]\r\n"
                                                          " min B [kN]    V  [    -7.5]\r\n";
}

class LoadMask : public ::testing::Test {
protected:
    LoadMask() {
        mskcom.row = 5;
        mskcom.col = 10;
        mskcom.last_col = 17;
        mpull.take_over = 1;
    }
    int run(const char *typed) {
        std::string text(typed);
        text.resize(8, ' ');
        int result = -1;
        Lmlast(text, 8, result);
        return result;
    }
    test::Bench bench;
};

TEST_F(LoadMask, LetterLOffersThePositionsWithResults) {
    project({{"Dach", true, 1}, {"Decke", false, 1}, {"Unterzug", true, 2}, {"Stuetze", true, 1}});
    Lmslun("1", 1); // the field takes results of kind 1
    EXPECT_EQ(run("l"), 1);
    EXPECT_EQ(mpull.take_over_code.view(), "L  ");
    ASSERT_EQ(mpull.count, 2) << "Decke has no results, Unterzug's flags share no bit";
    EXPECT_EQ(mpull.item_text(1).trimmed(), " Dach");
    EXPECT_EQ(mpull.item_value(2), 4.0f) << "the row of Stuetze";
    EXPECT_EQ(mpull.width, 18);
    EXPECT_EQ(mpull.row, 7) << "two rows below the field";
    EXPECT_EQ(mpull.col, 10);
}

TEST_F(LoadMask, OtherTextOffersNothing) {
    project({{"Dach", true, 1}});
    EXPECT_EQ(run("x"), 0);
    EXPECT_EQ(mpull.take_over_code.trimmed(), "");
}

TEST_F(LoadMask, TwentyFivePositionsTenAtATime) {
    std::vector<Pos> many;
    std::vector<std::string> names;
    for (int i = 1; i <= 25; ++i)
        names.push_back("Pos" + std::to_string(i));
    for (const std::string &n : names)
        many.push_back({n.c_str(), true, 1});
    project(many);
    mskcom.col = 60;
    mskcom.last_col = 67;
    EXPECT_EQ(run("L"), 1);
    EXPECT_EQ(mpull.count, 10);
    EXPECT_EQ(mpull.total, 25);
    // 60 + 18 + 3 passes column 80: the list goes left of the field.
    EXPECT_EQ(mpull.col, 60 - 18 - 3 - 1);
    mpull.first = 21;
    mpull.activity = 2; // a scroll asks for the items from 21 on
    EXPECT_EQ(run(""), 1);
    EXPECT_EQ(mpull.count, 5);
    EXPECT_EQ(mpull.item_text(1).trimmed(), " Pos21");
}

TEST_F(LoadMask, ValueLinesOfTheListCode) {
    project({{"Dach", true, 1}, {"Unterzug", true, 1}});
    summary();
    EXPECT_EQ(run("l"), 1);
    mpull.current = 2; // Unterzug, position 2
    mpull.list_code = "V";
    EXPECT_EQ(run(""), 1);
    EXPECT_EQ(mpull.take_over_code.view(), "LL ");
    ASSERT_EQ(mpull.count, 2) << "the Mz line is not offered for V";
    EXPECT_FLOAT_EQ(mpull.item_value(1), 123.4f);
    EXPECT_FLOAT_EQ(mpull.item_value(2), -7.5f);
    // Label at columns 2 to 16, "=" at column 18, the value at columns 20 to 27.
    EXPECT_EQ(mpull.item_text(1).trimmed(), " " + std::string(" max A [kN]    ") + " = " + "   123.4");
    EXPECT_EQ(mpull.mark(1), 2008);
    EXPECT_EQ(mpull.width, 28);
}

// A second take-over in the same run offers the values of the position chosen for it.
TEST_F(LoadMask, EachTakeOverOffersTheValuesOfItsOwnPosition) {
    project({{"Dach", true, 1}, {"Unterzug", true, 1}, {"Stuetze", true, 1}});
    summary();
    std::ofstream("prj/DAT0003.007", std::ios::binary) << " max A [kN]    V  [    88.0]\r\n";
    mpull.list_code = "V";
    for (const auto &[row, value] : {std::pair{2, 123.4f}, std::pair{3, 88.0f}}) {
        mpull.take_over_code = ""; // the field editor blanks the stage on entering a field
        ASSERT_EQ(run("l"), 1);
        mpull.current = row;
        ASSERT_EQ(run(""), 1) << row;
        EXPECT_FLOAT_EQ(mpull.item_value(1), value) << "position " << row;
    }
}

TEST_F(LoadMask, NothingToOfferBeeps) {
    project({{"Dach", true, 1}});
    EXPECT_EQ(run("l"), 1);
    mpull.current = 1; // Dach has no summary file
    const int beeps = beep_count();
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(beep_count() - beeps, 1);
    EXPECT_EQ(mpull.take_over_code.view(), "L  ");
    EXPECT_EQ(mpull.offered, 0);
    fs::remove("NAMPR.TXT");
    mpull.load_state = 0;
    mpull.take_over_code = "";
    EXPECT_EQ(run("l"), 2) << "a project without its name file";
}

TEST_F(LoadMask, ListBesideAFieldNearTheBottom) {
    project({{"A", true, 1}, {"B", true, 1}, {"C", true, 1}, {"D", true, 1}, {"E", true, 1}});
    mskcom.row = 22;
    EXPECT_EQ(run("l"), 1);
    EXPECT_EQ(mpull.row, 25 - 5 - 1);
    EXPECT_EQ(mpull.col, 17 + 2);
}

TEST_F(LoadMask, FieldTakesAValueByKeysAndMouse) {
    project({{"Dach", true, 1}, {"Unterzug", true, 1}});
    summary();
    // "l" offers the positions at rows 7 and 8; Down twice and Enter take Unterzug, whose values
    // open at rows 7 to 8; a click on the second one takes -7.5.
    bench.script("text \"l\"\nkey Down\nkey Down\nkey Enter\nclick 15 8");
    mpull.list_code = "V";
    int exit = -1;
    float result = 0;
    Numein(10, 5, 8, "F8.1", 1, 0, exit, 2, result, -1e6f, 1e6f);
    EXPECT_EQ(exit, 0);
    EXPECT_FLOAT_EQ(result, -7.5f);
}

// The take-over letter in a numeric field starts the load mask on the field text: a list offered
// keeps the field in editing, and nothing to offer beeps and keeps it too.
TEST_F(LoadMask, LetterLOpensTheLoadMaskInANumericField) {
    project({{"Dach", true, 1}, {"Unterzug", true, 1}});
    summary();
    mpull.list_code = "V";
    bench.script("text \"l\"\nkey Esc");
    int exit = -7;
    float result = 0;
    Numein(10, 5, 6, "F6.1", 1, 0, exit, 2, result, -100, 100);
    EXPECT_EQ(exit, 3);
    EXPECT_FLOAT_EQ(result, 1.0f);
    ASSERT_EQ(mpull.count, 2) << "the positions with results were offered";
    EXPECT_EQ(mpull.item_text(1).trimmed(), " Dach");
    EXPECT_EQ(beep_count(), 0);
    EXPECT_TRUE(bench.done());

    fs::remove("NAMPR.TXT"); // nothing to offer
    mpull = {};
    mpull.take_over = 1;
    bench.script("text \"L\"\nkey Esc");
    Numein(10, 5, 6, "F6.1", 1, 0, exit, 2, result, -100, 100);
    EXPECT_EQ(exit, 3);
    EXPECT_FLOAT_EQ(result, 1.0f);
    EXPECT_EQ(beep_count(), 1);
    EXPECT_TRUE(bench.done());
}

} // namespace
} // namespace msk
