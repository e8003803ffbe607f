// The position search: the pattern match, the character tests of names, and
// the search modes over a position list in memory (free slots, existing names, the program's
// codes, interim saves, a list shorter than the control value's pages).
#include "Library/Msklib/shell/possr.h"

#include "Library/Msklib/blocks.h"
#include "incl/plann.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace msk;

namespace {

struct MatchCase {
    const char *pattern;
    const char *name;
    bool match;
};

// Every row follows from the rules of the match: "*" alone or at the end, "?" one character, the
// last run ends the name, a run may stand at any place the rest of the pattern still fits.
const MatchCase match_cases[] = {
    {.pattern = "*", .name = "TRAEGER1", .match = true},
    {.pattern = "*", .name = "", .match = true},
    {.pattern = "TR*", .name = "TRAEGER1", .match = true},
    {.pattern = "TR*", .name = "TR", .match = true},
    {.pattern = "TR*", .name = "XTR", .match = false},
    {.pattern = "*ER1", .name = "TRAEGER1", .match = true},
    {.pattern = "*ER1", .name = "ER1X", .match = false},
    {.pattern = "*ER1", .name = "ER1", .match = true},
    {.pattern = "POS?", .name = "POS7", .match = true},
    {.pattern = "POS?", .name = "POS", .match = false},
    {.pattern = "POS?", .name = "POS77", .match = false},
    {.pattern = "?OS", .name = "POS", .match = true},
    {.pattern = "*AE*", .name = "TRAEGER1", .match = true},
    {.pattern = "*AE*", .name = "TRAGER1", .match = false},
    {.pattern = "", .name = "", .match = true},
    {.pattern = "", .name = "A", .match = false},
    {.pattern = "AB", .name = "AB CD", .match = false},
    {.pattern = "AB", .name = "AB", .match = true},
    // A run that first stands where the rest does not fit is found at its later place.
    {.pattern = "*AB?", .name = "ABXABY", .match = true},
    {.pattern = "*AB?", .name = "XABY", .match = true},
    {.pattern = "*AB?", .name = "ABXAB", .match = false},
    {.pattern = "*ABC", .name = "AB", .match = false},
    {.pattern = "*ABC", .name = "ABABC", .match = true},
    {.pattern = "*AB*CD", .name = "ABXCDYCD", .match = true},
    {.pattern = "*AB*CD", .name = "ABXCDYC", .match = false},
    {.pattern = "*A?C*", .name = "AXBAYC", .match = true},
    {.pattern = "*A*A*A", .name = "AA", .match = false},
    {.pattern = "*A*A*A", .name = "BABABA", .match = true},
    {.pattern = "A*B", .name = "AB", .match = true},
    {.pattern = "A*B", .name = "AXXB", .match = true},
    {.pattern = "A*B", .name = "AXXBC", .match = false},
    {.pattern = "A*B", .name = "ABXB", .match = true},
    {.pattern = "**", .name = "X", .match = true},
    // Only the first 16 characters count: a 17th is no part of the name.
    {.pattern = "*Z", .name = "ABCDEFGHIJKLMNOPZ", .match = false},
    {.pattern = "ABCDEFGHIJKLMNOP", .name = "ABCDEFGHIJKLMNOPZ", .match = true},
};

TEST(Wildcard, TableOfPatterns) {
    for (const MatchCase &c : match_cases) {
        SCOPED_TRACE(std::string("pattern \"") + c.pattern + "\" name \"" + c.name + "\"");
        const std::string name = (std::string(c.name) + std::string(20, ' ')).substr(0, 20);
        const std::string pattern = (std::string(c.pattern) + std::string(20, ' ')).substr(0, 20);
        EXPECT_EQ(wildcard(16, name, pattern), c.match);
    }
}

TEST(NameCharacters, PlacesOfWildcardsAndOddCharacters) {
    int place = -1;
    Posz("AB*D?", 5, place);
    EXPECT_EQ(place, 3);
    Posz("ABCD?", 4, place);
    EXPECT_EQ(place, 0) << "only the first n characters count";
    Posuz(std::string("AB") + '\x1F' + "C", 4, place);
    EXPECT_EQ(place, 3);
    Posuz(std::string(" ~") + '\xFD', 3, place);
    EXPECT_EQ(place, 0) << "blank to code 253 are accepted";
    Posuz(std::string("A") + '\xFE', 2, place);
    EXPECT_EQ(place, 2);
}

// A list in memory of `rows` rows: the given names with their code and interim mark, the rest free.
struct Row {
    const char *name;
    const char *code;
    int interim;
};

void list_of(int rows, const std::vector<Row> &used) {
    reset_msklib_state();
    plann.rows.assign(static_cast<std::size_t>(rows) * kPlannRow, ' ');
    for (int r = 0; r < rows; ++r)
        plann.rows.replace(static_cast<std::size_t>(r) * kPlannRow + 345, 16, kFreeName);
    for (std::size_t i = 0; i < used.size(); ++i) {
        std::string row(kPlannRow, ' ');
        row.replace(0, 20, "10000000000000000000");
        row.replace(90, 5, used[i].interim ? "    1" : "    0");
        row.replace(345, 16, (std::string(used[i].name) + std::string(16, ' ')).substr(0, 16));
        row.replace(361, 5, (std::string(used[i].code) + "     ").substr(0, 5));
        plann.rows.replace(i * kPlannRow, kPlannRow, row);
    }
    plann.changed.assign(static_cast<std::size_t>(rows), false);
    plann.loaded = true;
}

struct SearchCase {
    const char *what;
    int rows;
    std::vector<Row> used;
    int pages;
    int mode;
    const char *name;
    int result, slot, count;
};

const SearchCase search_cases[] = {
    {"free slots", 5, {{"A", "Q.065", 0}, {"B", "Q.120", 0}}, 10, 0, "", 0, 0, 3},
    {"new name: first free slot", 5, {{"A", "Q.065", 0}, {"B", "Q.065", 0}}, 10, 1, "C", 0, 3, 3},
    {"new name that exists", 5, {{"A", "Q.065", 0}, {"B", "Q.065", 0}}, 10, 1, "B", 1, 3, 3},
    {"existing name on a full list", 2, {{"A", "Q.065", 0}, {"B", "Q.065", 0}}, 10, 1, "A", 1, 0, 0},
    {"new name on a full list", 2, {{"A", "Q.065", 0}, {"B", "Q.065", 0}}, 10, 1, "C", 3, 0, 0},
    {"blank name and code count as free", 3, {{"A", "Q.065", 0}, {"", "", 0}}, 10, 1, "C", 0, 2, 2},
    {"open: the program's position", 5, {{"A", "Q.120", 0}, {"B", "Q.065", 0}}, 10, 3, "B", 0, 2, 3},
    {"open: another program's position", 5, {{"A", "Q.120", 0}}, 10, 3, "A", 2, 0, 4},
    {"listing: an interim save is not found", 5, {{"A", "Q.065", 1}}, 10, 4, "A", 2, 0, 4},
    {"listing: a saved position", 5, {{"A", "Q.065", 0}}, 10, 4, "A", 0, 1, 4},
    {"any program's name ends the search", 5, {{"A", "Q.120", 0}}, 10, 8, "A", 1, 1, 0},
    // Ten pages would name 200 slots; the list has 30 rows, so slot 31 never becomes a position.
    {"the list's end bounds the pages", 30, {}, 10, 0, "", 0, 0, 30},
    {"one page of a longer list", 30, {}, 1, 0, "", 0, 0, 20},
    {"a full short list is full", 1, {{"A", "Q.065", 0}}, 10, 1, "B", 3, 0, 0},
};

TEST(Possr, ModesOverTheList) {
    for (const SearchCase &c : search_cases) {
        SCOPED_TRACE(c.what);
        list_of(c.rows, c.used);
        CodeList codes;
        codes.fill(plat::Text<5>("Q.065"));
        int count = -1, result = -1, slot = -1, index = 0;
        plat::Text<5> code;
        Possr(0, c.pages, c.mode, count, result, slot, code, plat::Text<16>(c.name), index, codes);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(slot, c.slot);
        if (c.mode == 0 || c.mode == 1) {
            EXPECT_EQ(count, c.count) << "free slots";
        }
        if (c.mode == 3 && result == 0) {
            EXPECT_EQ(index, 1);
            EXPECT_EQ(code, "Q.065");
        }
    }
    reset_msklib_state();
}

TEST(Porr, PagesReadFreeSlotsPastTheEnd) {
    list_of(22, {{"A", "Q.065", 0}});
    PageNames names;
    PageCodes codes;
    Porr(2, 0, names, codes);
    EXPECT_EQ(names(2), kFreeName) << "row 22 of the list";
    EXPECT_EQ(names(3), kFreeName) << "row 23 lies past the end";
    Porr(1, 0, names, codes);
    EXPECT_EQ(names(1), "A");
    EXPECT_EQ(codes(1), "Q.065");
    reset_msklib_state();
}

} // namespace
