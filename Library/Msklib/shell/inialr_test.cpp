// Tests of the start-up pieces that stand alone: the centred page footers.
#include "Library/Msklib/shell/inialr.h"

#include <gtest/gtest.h>

using namespace msk;

TEST(Inialr, FootersAreCentred) {
    struct Row {
        std::size_t length, start;
    };
    const Row rows[] = {{76, 1}, {10, 34}, {1, 38}, {80, 1}, {78, 1}};
    for (const Row &r : rows) {
        const std::string text(r.length, 'F');
        const plat::Text<80> f = centred_footer(text);
        const std::size_t first = f.view().find('F');
        EXPECT_EQ(first + 1, r.start) << r.length;
        EXPECT_EQ(f.view().substr(first, r.length), text) << r.length;
    }
}
