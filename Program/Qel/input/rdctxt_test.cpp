// The mask texts read from the work folder's "RUVO1.MSK": a block found after others, a block the
// file lacks, and a file that is not there at all.
#include "Program/Qel/input/rdctxt.h"

#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/input/blocks.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qel::input {
namespace {

namespace fs = std::filesystem;

class MaskTexts : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        reset_input_state();
    }
    void TearDown() override {
        reset_input_state();
        ShellTree::TearDown();
    }
    std::string chained() const { return suite::testing::chain_log(root_ / "chain.log"); }
    qel::test::WindowWatch watch;
};

// Two blocks: number, then "c w y x" in columns 1-2, 4-5, 7-8, 10-11, then the c lines.
constexpr const char *kTwoBlocks = " 2\r\n 2,40, 3, 5\r\nAllgemeine Angaben\r\nPosition\r\n"
                                   " 6\r\n 1,30,10,20\r\nRechenoptionen\r\n";

TEST_F(MaskTexts, BlockFoundAfterAnotherOrMissingFromTheFile) {
    spit(work() / "RUVO1.MSK", kTwoBlocks);
    struct Case {
        int block;
        int c, w, y, x;
        const char *first_line;
    };
    // A block the file lacks leaves the values and lines of the last block read.
    for (const Case k :
         {Case{.block = 6, .c = 1, .w = 30, .y = 10, .x = 20, .first_line = "Rechenoptionen"},
          Case{.block = 2, .c = 2, .w = 40, .y = 3, .x = 5, .first_line = "Allgemeine Angaben"},
          Case{.block = 9, .c = 1, .w = 30, .y = 10, .x = 20, .first_line = "Rechenoptionen"}}) {
        SCOPED_TRACE(k.block);
        int c = -7, w = -7, y = -7, x = -7;
        Rdctxt(k.block, c, w, y, x);
        EXPECT_EQ(c, k.c);
        EXPECT_EQ(w, k.w);
        EXPECT_EQ(y, k.y);
        EXPECT_EQ(x, k.x);
        EXPECT_EQ(msk::trim(ctext.line(1).view()), k.first_line);
    }
    EXPECT_TRUE(watch.window().empty());
    EXPECT_EQ(chained(), "");
}

// Without the shipped mask texts no mask can be shown: one box, no empty file made in its place,
// the origins set to a defined start, and the program ends towards the project manager.
TEST_F(MaskTexts, MissingFileEndsTheProgramAndCreatesNone) {
    int c = 9, w = 9, y = 9, x = 9;
    try {
        Rdctxt(2, c, w, y, x);
        ADD_FAILURE() << "Rdctxt returned without its mask texts";
    } catch (const plat::ProgramEnd &end) {
        EXPECT_EQ(end.reason, "Maskentexte RUVO1.MSK fehlen");
    }
    EXPECT_EQ(chained(), "PM-FRONT\n") << "on to the project manager";
    EXPECT_EQ(c, 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(x, 1);
    ASSERT_EQ(boxes_->boxes.size(), 1u);
    EXPECT_NE(boxes_->boxes[0].text.find("RUVO1.MSK"), std::string::npos);
    for (const auto &f : fs::directory_iterator(work()))
        EXPECT_NE(plat::lower(f.path().filename().string()), "ruvo1.msk") << "an empty file was made";
}

} // namespace
} // namespace qel::input
