// Loading the position's input file shows the position in the status bar of every program after the
// input program (read back from row 25 of the screen), and leaves the field alone in the input program.
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "incl/commal.h"
#include "incl/compos.h"

#include <gtest/gtest.h>

#include <string>

namespace msk {
namespace {

TEST(Ldatena, ShowsThePositionInTheStatusBarAfterTheInputProgram) {
    struct Row {
        int verlfl;        // 1: the version came from "versv" (every program after the input program)
        std::string field; // cells 27 to 69 of row 25 afterwards
    } rows[] = {
        {.verlfl = 1, .field = " Tr\x84ger-1" + std::string(43 - 9, ' ')},
        {.verlfl = 0, .field = std::string(43, ' ')},
    };
    for (const Row &r : rows) {
        test::Bench b;
        commal.verlfl = r.verlfl;
        compos.posnr = 1;
        compos.pname = "Tr\x84ger-1";
        int status = 0;
        Ldatena(status); // no project here: the copy fails, the field is shown before it
        EXPECT_EQ(b.at(27, 25, 43), r.field) << "verlfl " << r.verlfl;
        EXPECT_EQ(b.at(14, 25, 12), " Position : "); // the label beside it stays
        commal = {};
        compos = {};
    }
}

} // namespace
} // namespace msk
