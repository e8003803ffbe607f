// Tests of the core types: blank-padded texts and their 1-based substrings, arrays with their bounds
// checked and column-major order, and the program end with its exit code and next program.
#include "platform/runtime/arr.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/text.h"

#include <gtest/gtest.h>

using plat::Arr;
using plat::Arr2;
using plat::IndexError;
using plat::Text;

// Small literal values run through the templates, and several cases look at the raw storage or the
// whole text as well as the accessor's answer, so a wrong index shift shows up even when reads and
// writes share it. Accesses outside the bounds must end in IndexError. Each case builds its own
// objects, so the cases need no particular order.
TEST(Text, IsBlankPaddedAndComparesWithoutTrailingBlanks) {
    Text<8> t("ABC");
    EXPECT_EQ(t.view(), "ABC     ");
    EXPECT_EQ(t.len_trim(), 3u);
    EXPECT_EQ(t.trimmed(), "ABC");
    EXPECT_TRUE(t == "ABC");
    EXPECT_TRUE(t == "ABC   ");
    EXPECT_FALSE(t == "AB");
    EXPECT_TRUE(t == Text<3>("ABC"));
    EXPECT_TRUE(Text<4>().blank());
}

TEST(Text, AssignmentCutsLongValues) {
    Text<4> t = "ABCDEFG";
    EXPECT_EQ(t.view(), "ABCD");
}

TEST(Text, SubstringsAreOneBasedAndChecked) {
    Text<10> t("0123456789");
    EXPECT_EQ(t.sub(1, 3), "012");
    EXPECT_EQ(t.sub(10, 10), "9");
    // The one backward range that check_range lets through: 4 + 1 is not less than 5, and the
    // length comes out as 4 - 5 + 1 = 0.
    EXPECT_EQ(t.sub(5, 4), "");
    EXPECT_EQ(t.sub(8), "789");
    EXPECT_THROW((void)t.sub(0, 2), IndexError);
    EXPECT_THROW((void)t.sub(3, 11), IndexError);
    EXPECT_THROW((void)t.at(11), IndexError);
    // Positions 3 to 6 are four bytes: "ab" fills two and blanks replace the other two.
    t.set_sub(3, 6, "ab");
    EXPECT_EQ(t.view(), "01ab  6789");
    t.set_sub(1, 2, "xyz");
    EXPECT_EQ(t.view(), "xyab  6789");
}

TEST(Arr, IsOneBasedAndBoundsChecked) {
    Arr<int, 3> a;
    a(1) = 10;
    a[3] = 30;
    EXPECT_EQ(a(1), 10);
    EXPECT_EQ(a(2), 0);
    EXPECT_EQ(a.data()[2], 30);
    EXPECT_THROW(a(0) = 1, IndexError);
    EXPECT_THROW(a(4) = 1, IndexError);
}

TEST(Arr, LowerBoundsOtherThanOne) {
    plat::ArrB<double, 0, 2> a;
    a(0) = 1.5;
    EXPECT_EQ(a.data()[0], 1.5);
    EXPECT_THROW(a(-1), IndexError);
    EXPECT_THROW(a(3), IndexError);
}

TEST(Arr2, IsColumnMajorAndChecked) {
    Arr2<int, 2, 3> m;
    m(2, 1) = 21;
    m(1, 2) = 12;
    // With two rows, (2, 1) lies at offset 1 and (1, 2) at offset 2, one full column further.
    EXPECT_EQ(m.data()[1], 21);
    EXPECT_EQ(m.data()[2], 12);
    EXPECT_THROW(m(3, 1), IndexError);
    EXPECT_THROW(m(1, 4), IndexError);
}

TEST(ProgramEnd, CarriesCodeAndNextProgram) {
    try {
        throw plat::ProgramEnd(0, "ENDE", "Datei fehlt");
    } catch (const plat::ProgramEnd &end) {
        EXPECT_EQ(end.exit_code, 0);
        EXPECT_EQ(end.next_program, "ENDE");
    }
}
