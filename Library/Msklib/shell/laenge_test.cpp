// Tests of the text helpers of the shell.
#include "Library/Msklib/shell/laenge.h"

#include <gtest/gtest.h>

using namespace msk;

// Checks the text helpers at their edges: blank, null and control characters, lengths shorter than
// the text, absent characters and target ranges past the end. The first test runs both forms of
// Laenge, the second the position helpers, Gleich and Substr.
TEST(Laenge, UsedLength) {
    struct Row {
        std::string text;
        int length, expect;
        char first_after;
    };
    const Row rows[] = {
        {"          ", 10, 1, ' '},
        {std::string("\0         ", 10), 10, 1, ' '},
        {"ABC   ", 6, 3, 'A'},
        {std::string("AB\0\0  ", 6), 6, 2, 'A'},
        {"\x01"
         "BC",
         3, 3, '\x01'},
        {"\x01  ", 3, 1, ' '},
        {"ABCDEF", 3, 3, 'A'},
        {"A", 1, 1, 'A'},
    };
    for (const Row &r : rows) {
        // Laenge may overwrite the first character, so each row is measured on a writable copy.
        std::string t = r.text;
        EXPECT_EQ(Laenge(r.length, t.data()), r.expect) << r.text;
        EXPECT_EQ(t[0], r.first_after) << r.text;
    }
    // The non-const text goes to the overload that writes, the const one below to the view
    // overload.
    plat::Text<8> t(std::string("\0", 1));
    EXPECT_EQ(Laenge(8, t), 1);
    EXPECT_EQ(t.at(1), ' ');
    const plat::Text<8> c("RECHNEN");
    EXPECT_EQ(Laenge(8, c), 7);
}

TEST(TextHelpers, PositionsAndSubstrings) {
    EXPECT_EQ(Nullpo(10, std::string_view("abc\0def   ", 10)), 3);
    EXPECT_EQ(Nullpo(5, "abcde"), 5);
    EXPECT_EQ(Nullpo(5, "\tabcd"), 0);
    EXPECT_EQ(Punktp(8, "ABC....."), 3);
    EXPECT_EQ(Punktp(4, "...."), 1);
    EXPECT_EQ(Punktp(4, "A.B."), 3);
    EXPECT_EQ(Zeichp(11, "dat0001.001", '.'), 8);
    EXPECT_EQ(Zeichp(5, "abcde", 'x'), 0);
    // The 'd' stands at position 4, beyond the length of 3, so it counts as absent.
    EXPECT_EQ(Zeichp(3, "abcde", 'd'), 0);
    EXPECT_EQ(Gleich(1.0f, 1.00005f), 1);
    EXPECT_EQ(Gleich(1.0f, 1.0002f), 0);
    EXPECT_EQ(Gleich(-2.5f, -2.5f), 1);

    plat::Text<10> t("0123456789");
    Substr(t, 3, 8, "ABCDE", 2, 4); // B C D, then blanks after source position 4
    EXPECT_EQ(t.view(), "01BCD   89");
    // Works on the result of the copy before; positions 3 to 10 must stay as they were.
    Substr(t, 1, 2, "XYZ", 1, 3);
    EXPECT_EQ(t.view(), "XYBCD   89");
    EXPECT_THROW(Substr(t, 9, 11, "abc", 1, 3), plat::IndexError);
}
