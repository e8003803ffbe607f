// The listing's line machinery against its rules, each case a few work-file records: table mode
// and line mode with the carried rest, control records and pending text, table heads with their
// rule, section headings and the rows of extreme values.
#include "tovu/listing/lines.h"
#include "tovu/listing/listing_testing.h"

#include "incl/kopf.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

using Records = std::vector<std::string>;

class LinesTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        start_writing();
    }
};

// "w1 w2 w3 ..." of words of the given length, exactly n columns long.
std::string words(std::size_t n, std::size_t word = 4) {
    std::string s;
    while (s.size() < n)
        s += (s.size() % (word + 1) == word) ? ' ' : char('a' + (s.size() / (word + 1)) % 26);
    return s;
}

std::string pending() {
    const std::string_view v = kopf.ZPUFF.view();
    return std::string(v.substr(0, v.find('\0')));
}

struct LineCase {
    const char *name;
    std::int32_t mode;
    std::string first, second; // two lines handed to Laserd in turn ("" = only one)
    Records records;
    std::string left; // pending text after the last line
};

TEST_F(LinesTest, LaserdWritesTableModeAsItStandsAndWrapsLineMode) {
    const std::string eighty(80, 'x');
    const std::string seventy = words(70); // column 67 inside a word: the break is at the blank in 65
    const std::string long_word = std::string(75, 'y') + " end";
    const std::string tail = std::string(66, 'z') + std::string(8, ' ') + "lost?";
    // clang-format off
    const std::vector<LineCase> cases = {
        {.name = "table mode keeps 72 of 80 columns", .mode = 0, .first = eighty, .second = "",
         .records = {eighty.substr(0, 72)}, .left = ""},
        {.name = "line mode fits", .mode = 1, .first = "kurz", .second = "",
         .records = {rec("kurz")}, .left = ""},
        {.name = "line mode breaks at the last blank before column 67, the rest joins the next line",
         .mode = 1, .first = seventy, .second = "next",
         .records = {rec(seventy.substr(0, 65)), rec("nnnn next")}, .left = ""},
        {.name = "a word without a blank is cut at 72, its rest carried", .mode = 1,
         .first = long_word, .second = "",
         .records = {long_word.substr(0, 72)}, .left = "yyy end "},
        {.name = "text beyond column 72 after a blank column 67 is carried", .mode = 1,
         .first = tail, .second = "",
         .records = {rec(std::string(66, 'z'))}, .left = "       lost? "},
    };
    // clang-format on
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        reset_listing_blocks();
        start_writing();
        kopf.KZMOD = c.mode;
        kopf.ZEILE = c.first;
        Laserd();
        EXPECT_TRUE(kopf.ZEILE.blank());
        if (!c.second.empty()) {
            kopf.ZEILE = c.second;
            Laserd();
        }
        EXPECT_EQ(pending(), c.left);
        EXPECT_EQ(written(), c.records);
    }
}

TEST_F(LinesTest, ARestOf68OrMoreIsWrappedAgainAtOnce) {
    // 64 carried characters plus a line of 80 make 145: two records at once, the rest carried.
    kopf.ZPUFF = words(63) + " ";
    kopf.ZPUFF.at(65) = '\0';
    kopf.ZEILE = words(80, 6);
    Laserd();
    const Records r = written();
    ASSERT_EQ(r.size(), 2u);
    for (const std::string &line : r) {
        EXPECT_EQ(line.size(), 72u);
        EXPECT_EQ(line[66], ' ') << "no record uses column 67 in line mode: " << line;
    }
    // Every word arrives once, in order.
    const std::string all = r[0] + r[1] + pending();
    std::string squeezed;
    for (char ch : all)
        if (ch != ' ')
            squeezed += ch;
    std::string expected;
    for (char ch : words(63) + words(80, 6))
        if (ch != ' ')
            expected += ch;
    EXPECT_EQ(squeezed, expected);
    EXPECT_LE(pending().size(), 67u);
}

TEST_F(LinesTest, ControlRecordsAndBlankLinesNeverJoinPendingText) {
    kopf.ZEILE = words(70);
    Laserd(); // leaves the last word pending
    ASSERT_FALSE(pending().empty());
    const std::string rest = pending();
    Zzeil(16, 0);
    kopf.ZEILE = std::string("a\0b", 3); // a NUL reaches the file as a blank
    Laserd();
    Drlzei();
    Zzeil(-1, 0);
    Zzeil(25, 0);
    EXPECT_EQ(written(), (Records{rec(words(70).substr(0, 65)), rec(rest), rec("$16"), rec("a b"), rec("$ 1"),
                                  rec(""), rec("$-1"), rec("$25")}));
    EXPECT_EQ(kopf.KZMOD, 1);
}

TEST_F(LinesTest, TableHeadsWithTheirRuleAndHardBlanks) {
    struct HeadCase {
        const char *name;
        std::string head1, head2;
        Records records;
    };
    const std::string hard = "\xFF";
    // clang-format off
    const std::vector<HeadCase> cases = {
        {.name = "blank first template", .head1 = "", .head2 = "  Nr.   z [m]   e [kN/m2]",
         .records = {rec("$ 5"), rec("$TBON"), rec("  Nr.   z [m]   e [kN/m2]"), rec("  " + std::string(22, '-')),
                     rec("$TBOF")}},
        {.name = "hard blanks in columns 1 to 20 only", .head1 = "Tiefe_Wert", .head2 = "xxxx_" + std::string(15, 'x') + "_x",
         .records = {rec("$ 5"), rec("$TBON"), rec("Tiefe" + hard + "Wert"),
                     rec("xxxx" + hard + std::string(15, 'x') + "_x"), rec(std::string(21, '-')), rec("$TBOF")}},
    };
    // clang-format on
    for (const HeadCase &c : cases) {
        SCOPED_TRACE(c.name);
        start_writing();
        kopf.TKOPF1 = c.head1;
        kopf.TKOPF2 = c.head2;
        Tbkopf();
        EXPECT_EQ(written(), c.records);
        EXPECT_EQ(kopf.KZMOD, 0);
        EXPECT_TRUE(kopf.TKOPF1.blank() && kopf.TKOPF2.blank());
    }
}

TEST_F(LinesTest, TableHeadFlushesPendingTextAndRowsStayInTableMode) {
    kopf.ZEILE = words(70);
    Laserd();
    const std::string rest = pending();
    kopf.TKOPF2 = "Kopf";
    Tbkopf();
    kopf.ZEILE = std::string(80, 'r'); // a row is not wrapped
    Laserd();
    EXPECT_EQ(written(), (Records{rec(words(70).substr(0, 65)), rec(rest), rec("$ 5"), rec("$TBON"),
                                  rec("Kopf"), rec("---"), rec("$TBOF"), std::string(72, 'r')}));
}

TEST_F(LinesTest, SectionHeadingIsUnderlinedAndKeptTogether) {
    texts("1277 BERECHNUNGSANNAHMEN\n");
    start_writing();
    Drkopf(2, 0);
    Drkopf(2, 1);
    const Records one = {
        rec("$16"), rec(""), rec("$UEBER"), rec("BERECHNUNGSANNAHMEN"), rec(std::string(19, '=')),
        rec("$ 1"), rec("")};
    Records two = one;
    two[0] = rec("$24");
    Records both = one;
    both.insert(both.end(), two.begin(), two.end());
    EXPECT_EQ(written(), both);
}

TEST_F(LinesTest, ExtremeValuesInTheirColumns) {
    struct ExtremeCase {
        std::int16_t kind, per;
        std::array<float, 3> f;
        Records records;
    };
    // Row 1: word 1-4, name 5-15 with ":" in 15, value 17-24, unit from 26; second force: name 34-44,
    // ":" 46, value 48-55, unit from 58. Row 2 holds the third force in the second force's columns.
    auto row = [](std::string word, std::string n1, std::string v1, std::string u1, std::string n2,
                  std::string v2, std::string u2) {
        std::string r(72, ' ');
        auto put = [&r](std::size_t col, const std::string &s) { r.replace(col - 1, s.size(), s); };
        put(1, word);
        if (!n1.empty()) {
            put(5, n1);
            put(15, ":");
            put(17, v1);
            put(26, u1);
        }
        put(34, n2);
        put(46, ":");
        put(48, v2);
        put(58, u2);
        return r;
    };
    // clang-format off
    const std::vector<ExtremeCase> cases = {
        {.kind = 1, .per = 0, .f = {123.456f, -80.0f, 5.5f},
         .records = {rec("$ 2"), row("max.", "Moment     ", "  123.46", "[kNm/m]", "Normalkraft", "  -80.00", "[kN/m] "),
                     row("", "", "", "", "Querkraft  ", "    5.50", "[kN/m] ")}},
        {.kind = 4, .per = 1, .f = {-42.0f, 10.0f, -3.2e38f},
         .records = {rec("$ 2"), row("min.", "Querkraft  ", "  -42.00", "[kN] ", "Moment     ", "   10.00", "[kNm]"),
                     row("", "", "", "", "Normalkraft", "        ", "[kN] ")}},
    };
    // clang-format on
    for (const ExtremeCase &c : cases) {
        SCOPED_TRACE(c.kind);
        start_writing();
        Drextr(c.f, c.kind, c.per);
        EXPECT_EQ(written(), c.records);
    }
}

} // namespace
} // namespace tovu::test
