// The listing's program texts: every number the listing asks for is in the shipped text source,
// each sheet-pile group's profile names fit the reserve of the text cache, and the names of a group
// are served by number behind the texts of the file, also when a group's names are too long.
#include "tovu/listing/listing_testing.h"
#include "tovu/listing/setiqq.h"
#include "tovu/listing/texts.h"

#include "incl/txtkor.h"
#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tovu::test {
namespace {

struct Group {
    std::int32_t klass, group, first, last;
};

std::vector<Group> profile_groups() {
    std::vector<Group> groups;
    for (std::int32_t k = 1; k <= 5; ++k)
        for (std::int32_t g = 1; g <= 7; ++g) {
            Group r{.klass = k, .group = g, .first = 0, .last = 0};
            if (profile_name_texts(k, g, r.first, r.last))
                groups.push_back(r);
        }
    return groups;
}

class ListingTextsTest : public ListingTest {};

TEST_F(ListingTextsTest, EveryTextTheListingAsksForIsShippedAndFits) {
    const kor::TextSource source = kor::parse_text_source(shipped_text_source());
    ASSERT_TRUE(source.errors.empty());
    auto text = [&source](std::int32_t n) {
        const auto it = source.texts.find(n);
        return it == source.texts.end() ? std::string() : it->second;
    };
    for (std::int16_t n : kSectionHeadings)
        EXPECT_FALSE(text(kHeadingTexts + n).empty()) << "heading " << n;
    for (std::int32_t n : {kProgressMainListing, kProgressStageDetails}) {
        EXPECT_FALSE(text(n).empty()) << n;
        // The progress count follows in the 25 characters of the status line.
        EXPECT_LE(text(n).size(), 25u - 4u) << n;
    }
    for (const TextRange &r : kEchoAndStageTexts)
        for (std::int32_t n = r.first; n <= r.last; ++n)
            EXPECT_FALSE(text(n).empty()) << n;
    for (const PlacedText &t : kPlacedTexts) {
        EXPECT_FALSE(text(t.number).empty()) << t.number;
        EXPECT_LT(t.column + text(t.number).size(), t.next_field) << t.number << " from column " << t.column;
    }
    for (const Group &g : profile_groups()) {
        SCOPED_TRACE(g.first);
        std::size_t pool = 0;
        for (std::int32_t n = g.first; n <= g.last; ++n) {
            EXPECT_FALSE(text(n).empty()) << n;
            pool += text(n).size() + 1; // each name and its NUL
        }
        EXPECT_LE(pool, static_cast<std::size_t>(kor::kPoolReserve));
        EXPECT_LE(g.last - g.first + 1, kMostProfileNames);
    }
    // Registered behind the file's texts, the largest group stays inside the text index.
    EXPECT_LE(source.texts.rbegin()->first + kMostProfileNames, kor::kTextCapacity);
}

TEST_F(ListingTextsTest, ProfileNamesAreServedBehindTheTextsOfTheFile) {
    texts(shipped_text_source());
    const std::int32_t count = kor::txtkor.ntext;
    std::int32_t first = -7;
    float code = 0;
    Setiqq(5, 7, first, code);
    EXPECT_EQ(first, 1222);
    for (std::int32_t k = 1; k <= 36; ++k)
        EXPECT_EQ(kor::holtxt_string(count + k), kor::holtxt_string(1222 + k - 1)) << k;
    const std::int32_t a = (count + 1) % 1000, b = a + 35; // the numbers written with 1000 taken off
    EXPECT_EQ(code, -static_cast<float>(a * 1000 + b));

    // A smaller group after it: the names of the first group no longer answer.
    Setiqq(1, 4, first, code);
    EXPECT_EQ(first, 1162);
    EXPECT_EQ(kor::holtxt_string(count + 5), kor::holtxt_string(1166));
    EXPECT_EQ(kor::holtxt_string(count + 6), "");

    // A class and group without names leaves the first text as it was.
    first = 4711;
    Setiqq(2, 4, first, code);
    EXPECT_EQ(first, 4711);
}

TEST_F(ListingTextsTest, NamesBeyondTheReserveArePrintedEmptyAndTheRunGoesOn) {
    // 36 names of ten characters need 36 x 11 = 396 characters: 200 / 11 = 18 of them fit.
    std::string source;
    for (std::int32_t n = 1222; n <= 1257; ++n)
        source += std::to_string(n) + " Profil" + std::to_string(n) + "\n";
    texts(source);
    const std::int32_t count = kor::txtkor.ntext;
    std::int32_t first = 0;
    float code = 0;
    EXPECT_NO_THROW(Setiqq(5, 7, first, code));
    const std::int32_t fit = kor::kPoolReserve / 11;
    EXPECT_EQ(kor::holtxt_string(count + fit), "Profil" + std::to_string(1222 + fit - 1));
    EXPECT_EQ(kor::holtxt_string(count + fit + 1), "");
}

} // namespace
} // namespace tovu::test
