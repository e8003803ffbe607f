// The character-wise comparison of two rows.
#include "Program/Qel/output/design/design.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

struct CompareCase {
    const char *first, *second;
    // A count of zero or below makes Txtgle's loop run no pass, so even "abc" and "xyz" are equal
    // then.
    int n;
    bool equal;
};

TEST(Txtgle, ComparesTheFirstNCharacters) {
    const CompareCase cases[] = {
        {.first = "abc", .second = "abd", .n = 2, .equal = true},
        {.first = "abc", .second = "abd", .n = 3, .equal = false},
        {.first = "abc", .second = "xyz", .n = 0, .equal = true},
        {.first = "abc", .second = "xyz", .n = -4, .equal = true},
        {.first = "ab", .second = "ab  ", .n = 4, .equal = true}, // a short text counts as blank-filled
        {.first = "ab", .second = "abc", .n = 3, .equal = false},
    };
    // EXPECT_EQ lets the remaining cases run after a failure, and the message names both texts and
    // the count, which tells the failing case apart.
    for (const CompareCase &c : cases)
        EXPECT_EQ(Txtgle(c.first, c.second, c.n), c.equal) << c.first << " / " << c.second << " / " << c.n;
}

} // namespace
} // namespace qel
