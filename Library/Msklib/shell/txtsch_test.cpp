// Tests of the mask text lines in the print list.
#include "Library/Msklib/shell/txtsch.h"

#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/qwmeta.h"
#include "incl/rdmsk.h"
#include "platform/runtime/bounds.h"

using namespace msk;

namespace {

class MaskLinesTest : public msk::test::ShellTree {
protected:
    // The order matters: Zeilzn(12, 1) copies commal.kandru into the current channel, so commal is
    // reset before it, and Zeilzn(5, -1) then hands the same channel back for Openan to open.
    void SetUp() override {
        ShellTree::SetUp();
        commal = {};
        compos = {};
        qwmeta = {};
        rdmsk_block = {};
        int r = 0, ch = 0, st = 0;
        Zeilzn(12, 1, r, 0, "");
        Zeilzn(5, -1, ch, 0, "");
        Openan(ch, st, 11, "dat0007.003", 3, 1, 2, 0, 2, 10);
    }
    // Closes the list before reading it back, so a test can write nothing more after this call.
    std::string close_list() {
        int st = 0;
        Closan(10, st);
        return slurp(project() / "dat0007.003");
    }
};

} // namespace

// Txtsch(0) gives a line of one blank, while the others are brought to 66 columns: "Erste Zeile"
// has 11 characters and gets 55 blanks, the 80 z are cut to 66.
TEST_F(MaskLinesTest, LinesOfTheKeptMaskAndTheBlankLine) {
    rdmsk_block.texte(1) = "Erste Zeile";
    rdmsk_block.texte(2) = std::string(80, 'z');
    rdmsk_block.texte(3) = "Dritte";
    Txtsch(0);
    Vypis(1, 3);
    EXPECT_EQ(close_list(), " \r\nErste Zeile" + std::string(55, ' ') + "\r\n" + std::string(66, 'z') +
                                "\r\nDritte" + std::string(60, ' ') + "\r\n");
}

// Text lines run from 1 to 24, so 25 and -1 fail at the array access before anything is printed; 0
// never reaches the array.
TEST_F(MaskLinesTest, ALineOutsideTheSlotsIsRefused) {
    EXPECT_THROW(Txtsch(25), plat::IndexError);
    EXPECT_THROW(Txtsch(-1), plat::IndexError);
    close_list();
}
