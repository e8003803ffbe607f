// Tests of the free-format records: the value forms, separators, repeat counts, empty values, "/",
// records over several lines and the skipped rest of a line, and the written form.
#include "platform/runtime/list_directed.h"

#include <gtest/gtest.h>

using plat::io_bad_data;
using plat::io_end;
using plat::io_ok;
using plat::LineSource;
using plat::list_lines;
using plat::list_read;
using plat::Text;

// The vector stands for one item per element, so the length of the expected list decides how many
// values are read; "1,2," is done after two and never reaches its last comma.
TEST(ListRead, SeparatorsAndNumberForms) {
    struct Case {
        const char *line;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"1 2,3 , 4", {1, 2, 3, 4}},
        {"  -1   +2.5\t3.", {-1, 2.5, 3}},
        {".5 1E3 1.5e-3", {0.5, 1000, 0.0015}},
        {"2D2 1.5d-1 1.5-3 2+2", {200, 0.15, 0.0015, 200}}, // D exponents and exponents without letter
        {"3*7", {7, 7, 7}},
        {"2*1.5 0", {1.5, 1.5, 0}},
        {"1,2,", {1, 2}},
        {"1 2\r", {1, 2}}, // a CR left at the line end counts as a blank
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<double> v(c.expected.size(), -99);
        EXPECT_EQ(list_read(c.line, {v}), io_ok);
        for (std::size_t k = 0; k < v.size(); ++k)
            EXPECT_DOUBLE_EQ(v[k], c.expected[k]) << "value " << k + 1;
    }
}

// In "3*7 2* 5" the first count gives 7 three times, then two empty values use up the five items,
// so the 5 is never read.
TEST(ListRead, EmptyValuesAndSlashLeaveItemsUnchanged) {
    struct Case {
        const char *line;
        std::vector<int> expected; // -1 = unchanged
    };
    const Case cases[] = {
        {"1,,3", {1, -1, 3}},
        {",2,3", {-1, 2, 3}},
        {"1 , , 3", {1, -1, 3}},
        {"3*7 2* 5", {7, 7, 7, -1, -1}},
        {"1 2 / 9 9", {1, 2, -1, -1}},
        {"2*,4", {-1, -1, 4}},
        {"1/", {1, -1}},
        {"/", {-1, -1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<int> v(c.expected.size(), -1);
        EXPECT_EQ(list_read(c.line, {v}), io_ok);
        EXPECT_EQ(v, c.expected);
    }
}

TEST(ListRead, RecordsRunOverLinesAndSkipTheRestOfTheLastLine) {
    // two records of the beam input: R2 over two lines, then a record with more values than read
    LineSource src({"10000 12 10", "", "   6 0", "1", "25.0 99 99", "7"});
    // The six values come from four records: 10000 12 10 from the first, none from the empty one,
    // 6 0 from the third and 1 from the fourth.
    plat::Arr<short, 6> r2;
    EXPECT_EQ(list_read(src, {r2}), io_ok);
    EXPECT_EQ(r2(1), 10000);
    EXPECT_EQ(r2(4), 6);
    EXPECT_EQ(r2(6), 1);
    float unit_weight = 0;
    EXPECT_EQ(list_read(src, {unit_weight}), io_ok);
    EXPECT_EQ(unit_weight, 25.0f);
    int next = 0;
    EXPECT_EQ(list_read(src, {next}), io_ok); // "99 99" was skipped
    EXPECT_EQ(next, 7);
    EXPECT_EQ(list_read(src, {next}), io_end);
}

TEST(ListRead, EndOfFileKeepsWhatWasRead) {
    LineSource src({"1 2"});
    int a = 0, b = 0, c = -1;
    // The record runs out after two values and no other follows, so the third item stays at -1.
    EXPECT_EQ(list_read(src, {a, b, c}), io_end);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, -1);
    LineSource empty;
    // Here not even a first record can be fetched, whereas the blank text below yields a record
    // but no value; both end as io_end.
    EXPECT_EQ(list_read(empty, {a}), io_end);
    double d = 0;
    EXPECT_EQ(list_read("    ", {d}), io_end); // a blank text holds no number
}

// The refusals have different causes: "0*5" fails in its repeat count, '12' because a quoted text
// is no number, and 40000 because it is above 32767, the largest short.
TEST(ListRead, BadValuesAreErrors) {
    int i = 0;
    float f = 0;
    short s = 0;
    bool b = false;
    EXPECT_EQ(list_read("1.5", {i}), io_bad_data);
    EXPECT_EQ(list_read("abc", {f}), io_bad_data);
    EXPECT_EQ(list_read("1.5x", {f}), io_bad_data);
    EXPECT_EQ(list_read("'12'", {i}), io_bad_data);
    EXPECT_EQ(list_read("40000", {s}), io_bad_data);
    EXPECT_EQ(list_read("0*5", {i}), io_bad_data);
    EXPECT_EQ(list_read("x", {b}), io_bad_data);
    // a comma ends a number: "1,5" is the two values 1 and 5
    double d = 0;
    // One item takes the 1; the rest of the record is dropped, so the second value is no error.
    EXPECT_EQ(list_read("1,5", {d}), io_ok);
    EXPECT_EQ(d, 1.0);
}

TEST(ListRead, TextsAndLogicals) {
    Text<6> a, b, c;
    bool t = false, f = true, g = false;
    std::string s;
    EXPECT_EQ(list_read("'It''s' \"a, b\" word", {a, b, c}), io_ok);
    EXPECT_EQ(a.view(), "It's  ");
    EXPECT_EQ(b.view(), "a, b  ");
    EXPECT_EQ(c.view(), "word  ");
    EXPECT_EQ(list_read("T .FALSE. .true.", {t, f, g}), io_ok);
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
    EXPECT_TRUE(g);
    // The blank after "over" belongs to the first record and is kept; the line end itself adds
    // nothing.
    LineSource src({"'over ", "two'"});
    EXPECT_EQ(list_read(src, {s}), io_ok);
    EXPECT_EQ(s, "over two");
    EXPECT_EQ(list_read("2*'ab'", {a, b}), io_ok);
    EXPECT_EQ(b.view(), "ab    ");
}

TEST(ListWrite, OneLeadingBlankNumbersSeparatedTextsAsTheyStand) {
    struct Case {
        std::vector<plat::FmtArg> items;
        std::vector<std::string> expected;
    };
    // In the "IOSTAT= " case the text brings one blank and the gap between a text and a number
    // adds another, hence two before the 5. Texts in a row, as in the case before it, join without
    // an added blank.
    const Case cases[] = {
        {{}, {" "}},
        {{"EINGAB"}, {" EINGAB"}},
        {{"Resultierende = ", "     12.5", " kN"}, {" Resultierende =      12.5 kN"}},
        {{"IOSTAT= ", 5, "KREAD=", 3}, {" IOSTAT=  5 KREAD= 3"}},
        {{1, 2.5f, 25.0f, 0.15f, 1e20f, true, -3}, {" 1 2.5 25.0 0.15 1.0E+20 T -3"}},
        {{0.1, 1.0 / 3.0}, {" 0.1 0.3333333333333333"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(list_lines(std::span<const plat::FmtArg>(c.items)), c.expected);

    std::vector<int> many(30, 100);
    auto lines = list_lines({many});
    ASSERT_EQ(lines.size(), 2u); // a long record goes on on a second line
    EXPECT_EQ(lines[0].size(), 80u);
    EXPECT_EQ(lines[1], " 100 100 100 100 100 100 100 100 100 100");
}

// Compares for equality, not within a tolerance: each float, the largest and the smallest positive
// one included, must come through the written text unchanged.
TEST(ListWrite, RealsReadBackExactly) {
    const std::vector<float> values{0.1f, 1.0f / 3.0f, 3.40282347e38f, 1e-45f, -7.5e-5f, 30000.0f, 0.0f};
    plat::LineSink sink;
    plat::list_write(sink, {values});
    LineSource src(sink.lines);
    std::vector<float> back(values.size(), -1);
    EXPECT_EQ(list_read(src, {back}), io_ok);
    EXPECT_EQ(back, values);
}
