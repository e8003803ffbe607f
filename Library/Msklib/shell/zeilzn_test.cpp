// Tests of the print list: control lines and switches, text lines, and the page header of a
// position with its description.
#include "Library/Msklib/shell/zeilzn.h"

#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/qwmeta.h"

using namespace msk;

namespace {

class PrintListTest : public msk::test::ShellTree {
protected:
    // The switches and the position are global, so each test starts from their initial values; the
    // tests rely on the print channel being 10 and the list not being started.
    void SetUp() override {
        ShellTree::SetUp();
        commal = {};
        compos = {};
        qwmeta = {};
    }
    // Starts the list first, which makes the print channel the current one, then asks for that
    // channel and opens the file on it. Without the start, the lines written later would not be
    // tied to this channel.
    std::string open_list() {
        int r = 0, ch = 0, st = 0;
        Zeilzn(12, 1, r, 0, "");
        Zeilzn(5, -1, ch, 0, "");
        EXPECT_EQ(ch, 10);
        Openan(ch, st, 11, "dat0007.003", 3, 1, 2, 0, 2, 10);
        return "dat0007.003";
    }
};

} // namespace

TEST_F(PrintListTest, SwitchesAndControlLines) {
    // The 5 is a value the query cannot leave by chance, so the 1 below shows that it was really
    // set.
    int r = 5;
    Zeilzn(12, -1, r, 0, "");
    EXPECT_EQ(r, 1); // not started
    open_list();
    Zeilzn(12, -1, r, 0, "");
    EXPECT_EQ(r, 0);
    Zeilzn(30, 0, r, 21, "POSITIONSBESCHREIBUNG");
    Zeilzn(12, 0, r, 3, "abc");      // nothing
    Zeilzn(12, 3, r, 3, "abc");      // a control line
    Zeilzn(12, 7, r, 3, "abc");      // nothing
    Zeilzn(7, -12, r, 0, "weg");     // no text for length 0
    // Both numbers lie just outside -999 ... 9999 or beyond it, so eight asterisks stand side by
    // side before the length.
    Zeilzn(12345, -1000, r, 1, "x"); // numbers wider than I4 are asterisks, the columns stay
    Zeilzn(6, 2, r, 0, "");
    EXPECT_EQ(qwmeta.wert(3), 2);
    EXPECT_EQ(qwmeta.kankop, 10);
    Zeilzn(6, -1, r, 0, "");
    EXPECT_EQ(r, 2);
    Zeilzn(6, -3, r, 0, "");
    EXPECT_EQ(qwmeta.extra, 1);
    // The cut falls after the blank, and that blank stays in the line: "TEXT ".
    Fnwz7(5, "TEXT ZEILE");
    Wprint(std::string(70, 'w'));
    int st = 0;
    Closan(10, st);
    EXPECT_EQ(slurp(project() / "dat0007.003"), "\\  30   0  21POSITIONSBESCHREIBUNG\r\n"
                                                "\\  12   3   3abc\r\n"
                                                "\\   7 -12   0\r\n"
                                                "\\********   1x\r\n"
                                                "TEXT \r\n" +
                                                    std::string(66, 'w') + "\r\n");
}

// Follows the header from the two input files to the finished list, with the program name taken
// from "pronamew".
TEST_F(PrintListTest, PageHeaderWithDescription) {
    std::string rec = std::string(12, ' ') + std::string(12, ' ') + "BAUGRUBENVERBAU";
    rec.resize(58, ' ');
    // The records have 58 bytes without line ends. 55 blank ones come first, so the name of
    // "Q.120" stands in record 56, after 24 blanks.
    spit(work() / "pronamew", std::string(55 * 58, ' ') + rec); // record 56: "Q.120"
    // The text after the character 1A must not appear in the list. The literal is split there
    // because the E of "Ende" would otherwise be read as a further hex digit.
    spit(project() / "dat0007.000", "Zeile 1\r\nZeile 2  \r\n\r\nZeile 4\r\n\x1A"
                                    "Ende\r\n");
    compos.posnr = 7;
    compos.pname = "DECKE 7";
    compos.prgid = "Q.120";
    open_list();
    int st = 0;
    Potxa(st, 10, 0, 0, "");
    Closan(10, st);
    // The blank third line stays as an empty line, the blanks after "Zeile 2" are gone, and one
    // line of a single blank closes the description.
    EXPECT_EQ(slurp(project() / "dat0007.003"), "\\   1   0   1 \r\n"
                                                "\\  30   0  21POSITIONSBESCHREIBUNG\r\n"
                                                " \r\n \r\n"
                                                "POS.: DECKE 7   BAUGRUBENVERBAU" +
                                                    std::string(34, ' ') +
                                                    "\r\n"
                                                    " \r\n \r\n"
                                                    "\\  23   1   1 \r\n"
                                                    "Zeile 1\r\nZeile 2\r\n\r\nZeile 4\r\n \r\n");
}

// With own_name 1 the given name is used and "pronamew" is not needed; length 9 cuts "Eigener
// Name" to "Eigener N". The plan flag changes "POS.: " into "PLAN: ".
TEST_F(PrintListTest, OwnNamePlanNumberAndEmptyDescription) {
    commal.planfl = 1;
    compos.posnr = 8;
    compos.pname = "P8";
    open_list();
    int st = 0;
    Potxa(st, 10, 1, 9, "Eigener Name");
    Closan(10, st);
    const std::string list = slurp(project() / "dat0007.003");
    EXPECT_NE(list.find("PLAN: P8   Eigener N"), std::string::npos);
    // The last control line has 16 bytes: the backslash, three times four columns, one blank and
    // the line end. If it closes the list, neither a description nor its closing blank line was
    // written.
    EXPECT_EQ(list.substr(list.size() - 16), "\\  23   1   1 \r\n"); // nothing after an empty description
}
