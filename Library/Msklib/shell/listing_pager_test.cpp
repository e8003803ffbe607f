// The screen pages of a print list: control lines left out, a printed page starts a screen page, a
// long page goes on on the next screen.
#include "Library/Msklib/shell/listing_pager.h"

#include <gtest/gtest.h>

namespace msk {
namespace {

TEST(ListingPager, PagesOfAPrintList) {
    std::string bytes = "\\   1   0   1 \r\n\\  30   0   4Kopf\r\nKopf\r\n\r\nA\r\n";
    bytes += "\\   1   0   2 \r\n";
    for (int k = 1; k <= 5; ++k)
        bytes += "Zeile " + std::to_string(k) + "\r\n";
    bytes += "\\   2   0   1 \r\n";
    const auto pages = print_list_pages(bytes, 3);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{"Kopf", "", "A"}));
    EXPECT_EQ(pages[1], (std::vector<std::string>{"Zeile 1", "Zeile 2", "Zeile 3"}));
    EXPECT_EQ(pages[2], (std::vector<std::string>{"Zeile 4", "Zeile 5"}));
    EXPECT_EQ(print_list_pages("", 3).size(), 1u) << "an empty list is one empty page";
}

} // namespace
} // namespace msk
