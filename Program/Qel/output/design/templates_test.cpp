// The template blocks of the design listings in the shipped template file: each is there, its
// placeholders stand where the listings look for them, and its column heads end over the last
// column of the field that the listing's row format writes below them.
#include "Program/Qel/output/design/testing/design_testing.h"

#include "Program/Qel/output/design/listing.h"
#include "platform/runtime/format.h"

namespace qel::test {
namespace {

using design::Block;
using design::column_of;
using design::fetch;

class Templates : public DesignListing {};

// A row as the listing writes it under the head of the block, and the head lines (counted from the
// head start) whose labels must end over a written column.
struct TableBlock {
    int block;
    std::string row;
    std::vector<int> checked_heads;
};

// Every column where a label of the head line ends must hold a character of the row.
void expect_heads_over_fields(const std::string &head, const std::string &row) {
    for (std::size_t c = 0; c < head.size(); ++c) {
        const bool label_end = head[c] != ' ' && (c + 1 == head.size() || head[c + 1] == ' ');
        if (label_end) {
            EXPECT_TRUE(c < row.size() && row[c] != ' ')
                << "head \"" << head << "\" ends at column " << c + 1 << " over a blank of \"" << row << "\"";
        }
    }
}

TEST_F(Templates, TableHeadsStandOverTheirColumns) {
    // clang-format off
    const std::vector<TableBlock> blocks = {
        {.block = 57,
         .row = plat::fmt_line("(I2,F7.3,1X,2(F8.2,A1),2(F7.2,I4,' _______'))",
                               {1, 5.85, -63.28, "$", -40.1, "#", 12.34, 16, 11.11, 20}),
         .checked_heads = {2, 3}},
        {.block = 571,
         .row = plat::fmt_line("(I2,F7.3,1X,2(F8.2,A1),2(F7.2,'  ___ _______'))", {1, 5.85, -63.28, "$", -40.1, "#",
                                                                                   12.34, 11.11}),
         .checked_heads = {2, 3}},
        {.block = 59,
         .row = plat::fmt_line("(F6.3,3F8.1,F6.2,I3,F6.2,3F7.2)", {0.425, 56.3, 55.1, -48.2, 0.47, 1, 0.39, 0.16, 0.8, 1.1}),
         .checked_heads = {1, 2}},
        {.block = 509,
         .row = plat::fmt_line("(I2,1X,F6.3,2X,4F6.3,5X,4F6.3)", {1, 2.4, 3.01, 0.063, 0.16, 0.93, 3.5, 0.05, 0.12, 0.95}),
         .checked_heads = {2}},
        {.block = 62, .row = plat::fmt_line("(I2,1X,F8.3,4F10.2)", {1, 2.0, 30.5, 60.1, -10.5, 20.3}),
         .checked_heads = {1, 2}},
        {.block = 63,
         .row = plat::fmt_line("(I2,F8.3,2(F11.3,A1),2(F7.2,' _______'))", {1, 2.0, 60.1, "#", 20.3, " ", 3.5, 1.2}),
         .checked_heads = {1, 2}},
        {.block = 68,
         .row = plat::fmt_line("(I2,F8.3,2X,A13,F6.2,8X,I2,9X,F6.2)", {1, 2.0, "Obergurt" + std::string(27, ' '), 15.0, 2, 1.5}),
         .checked_heads = {1, 2}},
        {.block = 64,
         .row = plat::fmt_line("(I2,F8.3,2X,A13,3(F6.2,' ______'))", {1, 2.0, "Obergurt" + std::string(27, ' '), 1.1, 2.2, 3.3}),
         .checked_heads = {1, 2}},
        {.block = 65, .row = plat::fmt_line("(I2,F8.3,7F8.1)", {1, 2.375, 4.1, 4.3, 9.9, 7.1, 12.0, 25.2, 20.1}),
         .checked_heads = {2, 3}},
    };
    // clang-format on
    for (const TableBlock &t : blocks) {
        SCOPED_TRACE(t.block);
        const Block b = fetch(t.block);
        ASSERT_GT(b.N, 0) << "block missing";
        ASSERT_GE(b.v4, 2) << "a blank or title line before the head";
        const int last_head = t.block == 509 ? b.v5 : b.v4 + b.v5 - 1; // 509 gives its last head line
        EXPECT_LE(last_head, b.N);
        for (int k : t.checked_heads) {
            ASSERT_LE(b.v4 + k - 1, last_head);
            expect_heads_over_fields(b.row(b.v4 + k - 1), t.row);
        }
    }
}

TEST_F(Templates, PlaceholdersWhereTheListingsLookForThem) {
    // the crack width over four characters of the first head line
    Block b = fetch(57);
    const int crack = column_of(b.row(b.v4), "x.x");
    ASSERT_GT(crack, 0);
    EXPECT_EQ(b.row(b.v4).substr(static_cast<std::size_t>(crack + 2), 1), " ");
    // the note ratio: a digit before "%" (it becomes "5" for the lowest grade)
    b = fetch(572);
    ASSERT_EQ(b.N, 3);
    const int percent = column_of(b.row(1), "%");
    ASSERT_GT(percent, 1);
    EXPECT_EQ(b.row(1)[static_cast<std::size_t>(percent - 2)], '9');
    // the shear sides: span, bound and largest stress at the same columns in lines 1, 2 (and the span
    // in line 6); the bound "(F6.3)" and the stress "(F5.2)" fit their placeholders
    b = fetch(60);
    ASSERT_EQ(b.N, 6);
    for (const char *mark : {"x", "9", "tt."})
        EXPECT_EQ(column_of(b.row(2), mark), column_of(b.row(1), mark)) << mark;
    EXPECT_EQ(column_of(b.row(6), "x"), column_of(b.row(1), "x"));
    EXPECT_EQ(b.row(1).substr(static_cast<std::size_t>(column_of(b.row(1), "9") - 1), 6), "99.999");
    EXPECT_EQ(b.row(1).substr(static_cast<std::size_t>(column_of(b.row(1), "tt.") - 1), 5), "tt.tt");
    EXPECT_GT(column_of(b.row(3), "x"), 0);
    EXPECT_LE(column_of(b.row(3), "x") + 5, 66);
    EXPECT_GT(column_of(b.row(5), "9"), 0);
    // chord notes: the two limits at one column, twice the zone-3 limit in line 4
    b = fetch(681);
    ASSERT_EQ(b.N, 5);
    EXPECT_GT(column_of(b.row(2), "9"), 0);
    EXPECT_EQ(column_of(b.row(3), "9"), column_of(b.row(2), "9"));
    EXPECT_EQ(b.row(4).substr(static_cast<std::size_t>(column_of(b.row(4), "9") - 1), 5), "99.99");
    // deep beams: room for twelve span numbers behind the "x" of line 2
    b = fetch(81);
    ASSERT_GE(b.N, 2);
    EXPECT_LE(column_of(b.row(2), "x") + 9 * 2 + 3 * 3 - 1, 66);
    // the four labels of the chords and hanging reinforcement, the first two within 13 characters
    b = fetch(67);
    ASSERT_EQ(b.N, 4);
    EXPECT_LE(b.L, 35);
    for (int k : {1, 2})
        EXPECT_EQ(b.row(k).find_last_not_of(' ') < 13, true) << b.row(k);
    EXPECT_GE(fetch(82).N, 1);
}

} // namespace
} // namespace qel::test
