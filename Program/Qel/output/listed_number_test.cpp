// The listing's numbers: no sign on a value that rounds to zero, a blank before every number, and
// decimals given up before a wide value is lost.
#include "Program/Qel/output/listed_number.h"

#include <gtest/gtest.h>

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
}

} // namespace
} // namespace qel
