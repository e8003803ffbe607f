// The listing's numbers: no sign on a value that rounds to zero, a blank before every number, and
// decimals given up before a wide value is lost.
#include "Program/Qel/Qel0123/listed_number.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel {
namespace {

TEST(ListedNumber, ZeroWithoutSignAndWideValuesVisible) {
    struct Case {
        double value;
        int w, d;
        const char *listed;
    } cases[] = {
        // clang-format off
        {.value = -0.004,    .w = 8,  .d = 2, .listed = "    0.00"},
        {.value = -0.005,    .w = 8,  .d = 2, .listed = "   -0.01"},
        {.value = -1e-9,     .w = 10, .d = 2, .listed = "      0.00"},
        {.value = 123.456,   .w = 8,  .d = 2, .listed = "  123.46"},
        {.value = -999.99,   .w = 8,  .d = 2, .listed = " -999.99"},
        {.value = -1234.56,  .w = 8,  .d = 2, .listed = " -1234.6"},
        {.value = 10179.98,  .w = 8,  .d = 2, .listed = " 10180.0"},
        {.value = -10179.98, .w = 8,  .d = 2, .listed = " -10180."},
        {.value = -1.0e7,    .w = 8,  .d = 2, .listed = "********"},
        {.value = -10179.98, .w = 10, .d = 2, .listed = " -10179.98"},
        // clang-format on
    };
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.value, c.w, c.d), c.listed) << c.value << " F" << c.w << "." << c.d;
    EXPECT_EQ(listed(-0.001f, 8, 2), "    0.00") << "a 32-bit real alike";
    // NaN fails the test for a magnitude below 1, so it is never taken for a zero.
    EXPECT_EQ(listed(std::nan(""), 8, 2), "     NaN") << "a failed value is never shown as a zero";
    EXPECT_TRUE(std::isnan(signless_zero(std::nan(""), 2)));
}

// The limit is the rounding of the printed form: -0.0004 shows only zeros at three decimals,
// whereas -0.0005 shows a digit and is returned unrounded.
TEST(ListedNumber, SignlessZeroKeepsEveryValueThatShowsADigit) {
    struct Case {
        double value;
        int d;
        double given;
    } cases[] = {
        {.value = -0.0004, .d = 3, .given = 0.0},     {.value = -0.0005, .d = 3, .given = -0.0005},
        {.value = -0.049, .d = 1, .given = 0.0},      {.value = -0.05, .d = 1, .given = -0.05},
        {.value = -0.4, .d = 0, .given = 0.0},        {.value = -1e-12, .d = 2, .given = 0.0},
        {.value = -1234.0, .d = 2, .given = -1234.0},
    };
    for (const Case &c : cases) {
        const double given = signless_zero(c.value, c.d);
        EXPECT_EQ(given, c.given) << c.value << " at " << c.d << " decimals";
        // Needed beside the comparison above, since -0.0 equals 0.0 and a remaining sign would
        // pass unnoticed.
        EXPECT_FALSE(std::signbit(given) && given == 0.0) << c.value;
    }
    EXPECT_FALSE(std::signbit(signless_zero(-0.0f, 2))) << "a 32-bit real alike";
    EXPECT_EQ(signless_zero(-0.004f, 2), 0.0f);
    // Would print as -0.01, so the value itself must come back, not its rounded form.
    EXPECT_EQ(signless_zero(-0.006f, 2), -0.006f);
}

} // namespace
} // namespace qel
