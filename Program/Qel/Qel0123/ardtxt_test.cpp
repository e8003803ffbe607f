// Text templates: the shipped template file holds every block the listings ask for and fits the
// cache; the cache and the direct read deliver the same text; the cache switch, comment lines,
// short blocks, the room limit, missing blocks, untouched columns and the direct reads of a changing
// file on small template files.
#include "Program/Qel/Qel0123/ardtxt.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace qel {
namespace {

using Wide = plat::Arr<plat::Text<70>, 25>;

struct Request {
    int L = 0, N = 0, v4 = 0, v5 = 0, v6 = 0, v7 = 0;
};

// One request for `block` into `rows` of width W; the block values come back in `r`.
template <std::size_t W, long long R> void request(int block, plat::Arr<plat::Text<W>, R> &rows, Request &r) {
    int channel = 7, length = 10, width = static_cast<int>(W);
    const plat::Text<80> name("AUSQEL.TXT");
    Ardtxt(channel, name, length, block, width, r.L, r.N, r.v4, r.v5, r.v6, r.v7, TextRows(rows));
}

std::string header(int nr, int L, int N, int v4 = 0, int v5 = 0, int v6 = 0, int v7 = 0) {
    std::string h = "$";
    for (int v : {nr, L, N, v4, v5, v6, v7})
        h += plat::fmt_i(v, 3) + " ";
    return h;
}

std::string lines(const std::vector<std::string> &l) {
    std::string s;
    for (const auto &x : l)
        s += x + "\r\n";
    return s;
}

class ArdtxtTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        reset_ardcom();
    }
    void TearDown() override {
        reset_ardcom();
        ShellTree::TearDown();
    }
    // The template file in the work folder, which is also the current folder.
    void templates(std::string_view bytes) { spit(work() / "AUSQEL.TXT", bytes); }
    void shipped_templates() {
        const std::filesystem::path source = suite::testing::source_file("data/ausqel.txt");
        templates(plat::utf8_to_cp850(slurp(source)));
        ardcom.capacity = -1;
    }
};

// The blocks the input echo asks for, with the row width it asks them into and the block values
// its code relies on (0: the block decides).
struct EchoBlock {
    int block;
    int width;
    int min_lines;
};
constexpr EchoBlock kEchoBlocks[] = {
    {.block = 10, .width = 70, .min_lines = 4}, {.block = 11, .width = 70, .min_lines = 3},
    {.block = 12, .width = 70, .min_lines = 3}, {.block = 13, .width = 35, .min_lines = 7},
    {.block = 14, .width = 70, .min_lines = 3}, {.block = 15, .width = 70, .min_lines = 3},
    {.block = 16, .width = 35, .min_lines = 5}, {.block = 17, .width = 70, .min_lines = 3},
    {.block = 18, .width = 35, .min_lines = 4}, {.block = 19, .width = 70, .min_lines = 3},
    {.block = 20, .width = 35, .min_lines = 2}, {.block = 21, .width = 70, .min_lines = 11},
    {.block = 30, .width = 35, .min_lines = 4}, {.block = 31, .width = 35, .min_lines = 3},
    {.block = 32, .width = 35, .min_lines = 1}, {.block = 33, .width = 35, .min_lines = 4},
    {.block = 34, .width = 35, .min_lines = 3}, {.block = 35, .width = 35, .min_lines = 2},
    {.block = 40, .width = 70, .min_lines = 1},
};

std::string row(const Wide &w, int k, int L) {
    return std::string(w(k).view().substr(0, static_cast<std::size_t>(L)));
}

TEST_F(ArdtxtTest, ShippedTemplatesHoldEveryBlockFitTheCacheAndMatchTheDirectRead) {
    shipped_templates();
    ardcom.capacity = -20000; // as the output program sets it
    std::vector<std::vector<std::string>> cached;
    for (const EchoBlock &b : kEchoBlocks) {
        SCOPED_TRACE(b.block);
        Wide rows;
        for (auto &r : rows)
            r = std::string(70, '~');
        Request r;
        request(b.block, rows, r);
        ASSERT_GT(ardcom.capacity, 0) << "the shipped file must load into the cache of 20000";
        EXPECT_GE(r.N, b.min_lines);
        EXPECT_LE(r.N, 25);
        EXPECT_LE(r.L, b.width);
        EXPECT_NE(row(rows, 1, r.L), std::string(static_cast<std::size_t>(r.L), '~')) << "block missing";
        // Heading groups: the table head lies inside the block.
        if (b.width == 70 && b.block != 21 && r.v5 > 0) {
            EXPECT_LE(r.v4 + r.v5 - 1, r.N);
        }
        std::vector<std::string> got;
        for (int k = 1; k <= r.N; ++k)
            got.push_back(row(rows, k, r.L));
        cached.push_back(got);
    }

    // The same requests with the cache switched off read the file and give the same text.
    Request off{.v7 = 5};
    Wide dummy;
    request(99, dummy, off);
    ASSERT_EQ(ardcom.capacity, -1);
    for (std::size_t i = 0; i < std::size(kEchoBlocks); ++i) {
        SCOPED_TRACE(kEchoBlocks[i].block);
        Wide rows;
        for (auto &r : rows)
            r = std::string(70, '~');
        Request r;
        request(kEchoBlocks[i].block, rows, r);
        for (int k = 1; k <= r.N; ++k)
            EXPECT_EQ(row(rows, k, r.L), cached[i][static_cast<std::size_t>(k - 1)]);
    }
}

// The placeholders the echo fills: the count of "x" (or "xx") in the rows it places values into.
TEST_F(ArdtxtTest, ShippedTemplatesHoldThePlaceholdersTheEchoFills) {
    shipped_templates();
    auto count_x = [](std::string_view s) { return std::count(s.begin(), s.end(), 'x'); };
    Wide rows;
    Request r;
    request(10, rows, r);
    EXPECT_EQ(count_x(row(rows, r.v4, r.L)), 2) << "grade and E modulus";
    EXPECT_NE(row(rows, r.v4, r.L).find(':'), std::string::npos);
    EXPECT_EQ(count_x(row(rows, r.v4 + 1, r.L)), 1) << "unit weight";
    EXPECT_EQ(count_x(row(rows, r.v4 + 2, r.L)), 2) << "the two steels";
    // The grade's placeholder leaves room for two digits before the E modulus.
    const std::string v = row(rows, r.v4, r.L);
    EXPECT_GT(v.find('x', v.find('x') + 1), v.find('x') + 2);

    request(21, rows, r);
    EXPECT_NE(row(rows, r.v4, r.L).find("xx"), std::string::npos);
    EXPECT_EQ(count_x(row(rows, r.v5, r.L)), 2);
    EXPECT_EQ(count_x(row(rows, r.v5 + 1, r.L)), 2);
    EXPECT_EQ(count_x(row(rows, r.v5 + 2, r.L)), 1);
    EXPECT_EQ(row(rows, 4, 1), "A") << "row 4 reads on after \"Keine a\"";
    EXPECT_EQ(r.v5 + 2, r.N);

    request(40, rows, r);
    EXPECT_EQ(count_x(row(rows, 1, r.L)), 1);
    EXPECT_LE(row(rows, 1, r.L).find('x') + 40, 66u) << "room for the 40-character mark";
}

TEST_F(ArdtxtTest, ValueSevenFiveSwitchesTheCacheOffForGood) {
    templates(lines({header(1, 10, 1), "eins"}));
    ardcom.capacity = -20000;
    Wide rows;
    Request r{.v7 = 5};
    request(1, rows, r);
    EXPECT_EQ(ardcom.capacity, -1);
    EXPECT_EQ(row(rows, 1, 4), "eins");
    // Reset value 7 and ask again: still read from the file, and a changed file shows.
    templates(lines({header(1, 10, 1), "neu"}));
    ardcom.capacity = -20000;
    r.v7 = 0;
    request(1, rows, r);
    EXPECT_EQ(ardcom.capacity, -1);
    EXPECT_EQ(row(rows, 1, 4), "neu ");
}

TEST_F(ArdtxtTest, CapacityZeroDeliversNothingAndOpensNothing) {
    Wide rows;
    rows(1) = "alt";
    Request r;
    request(1, rows, r); // no file at all: an open would end the program
    EXPECT_EQ(row(rows, 1, 3), "alt");
    EXPECT_EQ(ardcom.capacity, 0);
}

// Small template files and what the cache load and the two reads make of them.
struct FileCase {
    const char *name;
    std::vector<std::string> file;
    int room;
    int want_capacity; // after the first request; -2: the number of stored characters
    std::vector<std::string> want_rows;
};

TEST_F(ArdtxtTest, CacheLoadAndDirectReadOnSmallFiles) {
    const std::string h3 = header(2, 6, 3);
    const std::vector<FileCase> cases = {
        {.name = "short block switches the cache off, the file still serves",
         .file = {header(1, 6, 3), "a1", header(2, 6, 2), "zwei", "drei"},
         .room = 20000,
         .want_capacity = -1,
         .want_rows = {"zwei  ", "drei  "}},
        {.name = "a comment line is delivered by the cache",
         .file = {"Vorspann", h3, "eins", "Chinweis", "drei"},
         .room = 20000,
         .want_capacity = 80 + 18,
         .want_rows = {"eins  ", "Chinwe", "drei  "}},
        {.name = "exactly the room loads",
         .file = {h3, "eins", "zwei", "drei"},
         .room = 98,
         .want_capacity = 98,
         .want_rows = {"eins  ", "zwei  ", "drei  "}},
        {.name = "one character more switches off; the direct read skips the comment",
         .file = {h3, "eins", "Chinweis", "drei"},
         .room = 97,
         .want_capacity = -1,
         .want_rows = {"eins  ", "~~~~~~", "drei  "}},
    };
    for (const FileCase &c : cases) {
        SCOPED_TRACE(c.name);
        reset_ardcom();
        templates(lines(c.file));
        ardcom.capacity = -c.room;
        Wide rows;
        for (auto &r : rows)
            r = std::string(70, '~');
        Request r;
        request(2, rows, r);
        EXPECT_EQ(ardcom.capacity, c.want_capacity);
        for (std::size_t k = 0; k < c.want_rows.size(); ++k)
            EXPECT_EQ(row(rows, static_cast<int>(k + 1), 6), c.want_rows[k]);
        EXPECT_EQ(rows(int(c.want_rows.size()) + 1).view()[0], '~');
    }
}

TEST_F(ArdtxtTest, MissingBlockLeavesRowsAndReportsTheLastHeader) {
    templates(lines({header(1, 66, 1, 4, 5, 6, 0), "eins", header(3, 20, 2, 7, 8, 9, 1), "a", "b"}));
    for (int capacity : {-20000, -1}) {
        SCOPED_TRACE(capacity);
        reset_ardcom();
        ardcom.capacity = capacity;
        Wide rows;
        rows(1) = "alt";
        Request r;
        request(2, rows, r);
        EXPECT_EQ(row(rows, 1, 3), "alt");
        EXPECT_EQ((std::vector{r.L, r.N, r.v4, r.v5, r.v6, r.v7}), (std::vector{20, 2, 7, 8, 9, 1}));
    }
}

TEST_F(ArdtxtTest, RowsKeepTheirColumnsBeyondTheLineLength) {
    templates(lines({header(5, 66, 1), std::string(70, 'n')}));
    for (int capacity : {-20000, -1}) {
        reset_ardcom();
        ardcom.capacity = capacity;
        Wide rows;
        rows(1) = std::string(70, 'a');
        Request r;
        request(5, rows, r);
        EXPECT_EQ(std::string(rows(1).view()), std::string(66, 'n') + "aaaa");
    }
}

// A block longer or wider than the caller's rows is cut to them instead of writing past them.
TEST_F(ArdtxtTest, OversizedBlockIsCutToTheCallersRows) {
    std::vector<std::string> file = {header(6, 80, 30)};
    for (int k = 1; k <= 30; ++k)
        file.push_back(std::string(80, static_cast<char>('a' + k % 26)));
    templates(lines(file));
    for (int capacity : {-20000, -1}) {
        reset_ardcom();
        ardcom.capacity = capacity;
        plat::Arr<plat::Text<35>, 3> narrow;
        Request r;
        request(6, narrow, r);
        EXPECT_EQ(std::string(narrow(3).view()), std::string(35, 'd'));
    }
}

// The direct reads of a listing go through the template file many times: it is read from disk once
// while it stays as it is, and a file put in its place or removed is seen at the next request.
TEST_F(ArdtxtTest, DirectReadsReadTheFileOnceAndSeeEveryChange) {
    const std::filesystem::path file = work() / "AUSQEL.TXT";
    templates(lines({header(1, 66, 1), "eins", header(2, 66, 1), "zwei"}));
    ardcom.capacity = -1;
    suite::testing::OpenCounter watch(file);
    ASSERT_TRUE(watch.watching());
    int opens = 0;
    for (int k = 0; k < 3; ++k)
        for (int block : {1, 2}) {
            Wide rows;
            Request r;
            request(block, rows, r);
            EXPECT_EQ(row(rows, 1, 4), block == 1 ? "eins" : "zwei");
            opens += watch.take();
        }
    EXPECT_EQ(opens, 1);

    spit(work() / "neu.txt", lines({header(1, 66, 1), "drei", header(2, 66, 1), "vier"}));
    std::filesystem::rename(work() / "neu.txt", file);
    Wide rows;
    Request r;
    request(1, rows, r);
    EXPECT_EQ(row(rows, 1, 4), "drei");
    std::filesystem::remove(file);
    rows(1) = "alt";
    request(1, rows, r);
    EXPECT_EQ(row(rows, 1, 3), "alt");
}

} // namespace
} // namespace qel
