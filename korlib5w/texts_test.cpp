// Program texts by number: the text pair from its readable source read back entry by entry, the
// cache against direct reads across a flush at exactly full pool, and texts that do not exist or
// that a damaged ".rnn" file cannot give.
#include "korlib5w/blocks.h"
#include "korlib5w/texts.h"
#include "korlib5w/txtpair.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "incl/commal.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kor::test {
namespace {

using namespace std::string_literals;
using namespace plat::literals;

class TextsTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        reset_blocks();
        msk::commal = {};
    }
    void TearDown() override {
        reset_blocks();
        ShellTree::TearDown();
    }
    // The pair of a source in the current folder, opened.
    void open_pair(const std::string &source) {
        const kor::TextPair pair = kor::build_text_pair(kor::parse_text_source(source));
        spit(work() / "tovu.sqn", pair.sqn);
        spit(work() / "tovu.rnn", pair.rnn);
        Intxtn();
    }
    static std::string fetch(std::int32_t n, std::int32_t *len = nullptr) {
        char buffer[80];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        std::int32_t l = -1;
        Holtxt(n, std::span<char>(buffer), l);
        if (len)
            *len = l;
        return std::string(buffer, static_cast<std::size_t>(std::clamp(l, 0, 80)));
    }
};

TEST_F(TextsTest, GeneratedPairGivesEveryEntryOfTheShippedSource) {
    const char *src = std::getenv("SUITE_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    std::ifstream in(std::string(src) + "/data/tovu.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const kor::TextSource source = kor::parse_text_source(text.str());
    ASSERT_TRUE(source.errors.empty()) << source.errors.front();
    open_pair(text.str());
    ASSERT_EQ(txtkor.ntext, source.texts.rbegin()->first);
    for (int pass = 1; pass <= 2; ++pass) // the second pass comes from the cache
        for (std::int32_t n = 1; n <= txtkor.ntext; ++n) {
            const auto it = source.texts.find(n);
            EXPECT_EQ(fetch(n), it == source.texts.end() ? "" : it->second)
                << "text " << n << " pass " << pass;
        }
    EXPECT_EQ(fetch(1289), "Bauphase");
}

TEST_F(TextsTest, TextsAreCodePage850AndTheRestOfTheBufferStays) {
    open_pair("1 Wandfuß\n3 \n4    eingerückt\n");
    EXPECT_EQ(fetch(1), plat::utf8_to_cp850("Wandfuß"));
    char buffer[12];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    std::int32_t len = -1;
    Holtxt(1, std::span<char>(buffer), len);
    EXPECT_EQ(len, 7);
    EXPECT_EQ(std::string(buffer, 12), std::string("Wandfuß"_cp850) + "\0####"s);
    // Leading blanks are part of a table head; a buffer shorter than the text gets what fits.
    Holtxt(4, std::span<char>(buffer), len);
    EXPECT_EQ(len, 13);
    EXPECT_EQ(std::string(buffer, 12), plat::utf8_to_cp850("   eingerückt").substr(0, 12));

    // A text number outside the file: TEXT(1:1) = NUL, the rest unchanged, LEN = 0.
    for (std::int32_t n : {0, -3, 5, 1401}) {
        std::fill(std::begin(buffer), std::end(buffer), '#');
        Holtxt(n, std::span<char>(buffer), len);
        EXPECT_EQ(len, 0) << n;
        EXPECT_EQ(std::string(buffer, 3), "\0##"s) << n;
    }
    // An empty entry and a number the source left out are empty texts.
    EXPECT_EQ(fetch(2), "");
    EXPECT_EQ(fetch(3), "");
}

TEST_F(TextsTest, CacheGivesTheDirectTextsAcrossAFlushAtExactFill) {
    // Five-character texts take six pool characters each: with a pool of 18 the third text finds
    // exactly the remaining room, which is not enough, so the pool is emptied first.
    open_pair("1 eins1\n2 zwei2\n3 drei3\n4 vier4\n");
    txtkor.pool_size = 18;
    struct Step {
        std::int32_t n;
        std::int32_t fill_after;
        std::int32_t index_of_1;
    };
    const Step steps[] = {
        {.n = 1, .fill_after = 6, .index_of_1 = 1},  {.n = 2, .fill_after = 12, .index_of_1 = 1},
        {.n = 1, .fill_after = 12, .index_of_1 = 1}, // from the pool
        {.n = 3, .fill_after = 6, .index_of_1 = 0},  // 12 + 6 = 18: flushed, lands at the start
        {.n = 1, .fill_after = 12, .index_of_1 = 7}, // read again, cached behind text 3
        {.n = 3, .fill_after = 12, .index_of_1 = 7},
    };
    const std::string expected[] = {"", "eins1", "zwei2", "drei3", "vier4"};
    for (const Step &s : steps) {
        std::int32_t len = 0;
        EXPECT_EQ(fetch(s.n, &len), expected[s.n]) << "text " << s.n;
        EXPECT_EQ(len, 5);
        EXPECT_EQ(txtkor.pool_fill, s.fill_after) << "after text " << s.n;
        EXPECT_EQ(txtkor.index(1), s.index_of_1) << "after text " << s.n;
    }
    EXPECT_EQ(txtkor.index(3), 1);
}

TEST_F(TextsTest, HandMadeRecordsEmptyFullAndBeyondTheCount) {
    std::string rnn;
    rnn += std::string(1, '\0') + std::string(79, 'x');          // 1: empty, cached as one pool character
    rnn += std::string(80, 'L');                                 // 2: no terminator in 80 bytes
    rnn += "ab\xFF" + std::string(77, ' ');                      // 3: 0xFF ends a text too
    rnn += "vier" + std::string(1, '\0') + std::string(75, ' '); // 4: beyond the count of 3
    spit(work() / "tovu.sqn", "    3\r\n");
    spit(work() / "tovu.rnn", rnn);
    Intxtn();
    std::int32_t len = -1;
    EXPECT_EQ(fetch(1, &len), "");
    EXPECT_EQ(len, 0);
    EXPECT_EQ(txtkor.pool_fill, 1);
    EXPECT_EQ(txtkor.index(1), 1);
    EXPECT_EQ(fetch(2, &len), std::string(80, 'L'));
    EXPECT_EQ(len, 80);
    EXPECT_EQ(fetch(2, &len), std::string(80, 'L')); // from the pool
    EXPECT_EQ(fetch(3), "ab");
    EXPECT_EQ(fetch(4, &len), "");
    EXPECT_EQ(len, 0);
}

TEST_F(TextsTest, DamagedRnnGivesEmptyTextsNeverAReadPastTheEnd) {
    spit(work() / "tovu.sqn", "    5\r\n");
    spit(work() / "tovu.rnn", "eins" + std::string(1, '\0') + std::string(75, ' ') + "zw"); // 1 and a bit
    Intxtn();
    std::int32_t len = -1;
    EXPECT_EQ(fetch(1), "eins");
    for (std::int32_t n : {2, 3, 5}) {
        EXPECT_EQ(fetch(n, &len), "") << n;
        EXPECT_EQ(len, 0) << n;
        EXPECT_EQ(txtkor.index(n), 0) << n;
    }
}

TEST_F(TextsTest, NamesRegisteredBehindTheCountComeFromTheCache) {
    open_pair("1 eins\n");
    // The sheet-pile names are put behind the pool's 9800 characters under numbers above NTEXT.
    const std::string name = "Larssen 603";
    for (std::size_t k = 0; k < name.size(); ++k)
        txtkor.pool(9801 + static_cast<long>(k)) = name[k];
    txtkor.pool(9801 + static_cast<long>(name.size())) = '\0';
    txtkor.index(2) = 9801;
    EXPECT_EQ(fetch(2), name);

    // an overflow of the pool forgets the texts read from the file, never the registered names
    txtkor.pool_size = 5;
    EXPECT_EQ(fetch(1), "eins");
    EXPECT_EQ(txtkor.index(1), 0);
    EXPECT_EQ(fetch(2), name);
}

TEST_F(TextsTest, MoreTextsThanTheCapacityEndTheRun) {
    spit(work() / "tovu.sqn", " 1401\r\n");
    spit(work() / "tovu.rnn", std::string(80, ' '));
    try {
        Intxtn();
        FAIL() << "the run goes on";
    } catch (const plat::ProgramEnd &) {
    }
    ASSERT_FALSE(boxes_->boxes.empty());
    const std::string &text = boxes_->boxes.front().text;
    // The second line in the run time's list form: a leading blank, then the items.
    EXPECT_EQ(text.substr(0, text.find('\n')), "Fehler: Anzahl der Texte ueberschreitet die moegliche");
    const std::string second = text.substr(text.find('\n') + 1);
    EXPECT_EQ(second.substr(0, 19), "         Anzahl von") << second;
    EXPECT_NE(second.find("1400"), std::string::npos);
    EXPECT_NE(second.find("1401"), std::string::npos);
}

TEST_F(TextsTest, APoolTextWithoutItsNulEndsTheRun) {
    open_pair("1 eins\n");
    for (long p = 1; p <= 300; ++p)
        txtkor.pool(p) = 'x';
    txtkor.index(1) = 1;
    EXPECT_THROW(fetch(1), plat::ProgramEnd);
    ASSERT_FALSE(boxes_->boxes.empty());
    EXPECT_EQ(boxes_->boxes.front().text.substr(0, 6), "EXTKOR");
}

TEST(Strlen, CountsUpToTheTerminatorAtMost255) {
    struct Row {
        std::string text;
        std::int32_t len;
    };
    const Row rows[] = {
        {.text = "abc"s + '\0' + "def", .len = 3},
        {.text = "ab\xFF"
                 "cd",
         .len = 2},
        {.text = "", .len = 0},
        {.text = "ohne Ende", .len = 9},             // its own length bounds the scan
        {.text = std::string(300, 'z'), .len = 255}, // the scan stops at 255
        {.text = std::string(1, '\0'), .len = 0},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Strlen(r.text), r.len) << r.text;
}

} // namespace
} // namespace kor::test
