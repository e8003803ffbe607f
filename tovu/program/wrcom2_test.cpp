// The hand-over file of the second stage: 175 records with the sizes of their declared arrays, and
// the round trip through the reader byte for byte.
#include "tovu/program/wrcom2.h"

#include "incl/bemerg.h"
#include "incl/glloes.h"
#include "incl/quepr.h"
#include "incl/spund.h"
#include "tovu/design/blocks.h"
#include "tovu/program/program_testing.h"
#include "tovu/statics/statics.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

class CommonsTest : public ProgramTree {
protected:
    void TearDown() override {
        reset_design_blocks();
        reset_statics_blocks();
        ProgramTree::TearDown();
    }
};

// The data lengths of the framed records of a file, walked block by block.
std::vector<std::size_t> record_lengths(const std::string &f) {
    std::vector<std::size_t> out;
    std::size_t at = 1, len = 0;
    while (at < f.size() && static_cast<unsigned char>(f[at]) != 0x82) {
        const unsigned char lead = static_cast<unsigned char>(f[at]);
        const std::size_t n = lead == 0x81 ? 128 : lead;
        len += n;
        at += n + 2;
        if (lead != 0x81) {
            out.push_back(len);
            len = 0;
        }
    }
    return out;
}

TEST_F(CommonsTest, RecordsHaveTheirDeclaredSizesAndRoundTrip) {
    rech.NERG = 12;
    rech.ZERG(200) = 9.5f;
    rech.ITSCH(3) = 8;
    grube.ZAL(10) = 4.25f;
    quepr.PTYP(2) = "HEB ";
    spund.p3(150) = "L603";
    bemerg.SGBEM(200, 3) = -12.5f;
    bemerg.BKSCH = 1.25f;
    glloes.STRAEG(43) = 1.5e5f;
    ASSERT_EQ(Wrcom2(), 0);
    const std::string bytes = slurp(work() / "commons.dat");
    const auto len = record_lengths(bytes);
    ASSERT_EQ(len.size(), static_cast<std::size_t>(kCommonsRecords));
    struct Row {
        int record;
        std::size_t bytes;
    };
    const Row rows[] = {
        {.record = 1, .bytes = 5 * 4},           // ZAUS(2), ZF, ZLN, ESPG
        {.record = 6, .bytes = 10 * 2},          // INDAH(10)
        {.record = 31, .bytes = 200 * 4},        // ZERG(200), all of it whatever NERG is
        {.record = 38, .bytes = 200 * 2},        // ITSCH(200)
        {.record = 62, .bytes = 2 * 31 * 2 * 4}, // the centre lines (2, 31, 2)
        {.record = 76, .bytes = 2 * 4},          // PTYP
        {.record = 86, .bytes = 595 * 4},
        {.record = 103, .bytes = 4},            // the fifth text of CPR3
        {.record = 117, .bytes = 150 * 13 * 4}, // the sheet-pile table
        {.record = 118, .bytes = 150 * (1 + 1 + 4)},
        {.record = 119, .bytes = 10 * 8 + 10 * 12 + 100},
        {.record = 158, .bytes = 200 * 3 * 4},
        {.record = 159, .bytes = 4},
        {.record = 174, .bytes = 2 * 86 * 4},
        {.record = 175, .bytes = 43 * 4},
    };
    for (const Row &r : rows)
        EXPECT_EQ(len[static_cast<std::size_t>(r.record - 1)], r.bytes) << "record " << r.record;

    rech = Rech{};
    grube = Grube{};
    reset_design_blocks();
    reset_statics_blocks();
    ASSERT_EQ(read_commons(), 0);
    EXPECT_EQ(rech.NERG, 12);
    EXPECT_EQ(rech.ZERG(200), 9.5f);
    EXPECT_EQ(rech.ITSCH(3), 8);
    EXPECT_EQ(grube.ZAL(10), 4.25f);
    EXPECT_EQ(quepr.PTYP(2).view(), "HEB ");
    EXPECT_EQ(spund.p3(150).view(), "L603");
    EXPECT_EQ(bemerg.SGBEM(200, 3), -12.5f);
    EXPECT_EQ(bemerg.BKSCH, 1.25f);
    EXPECT_EQ(glloes.STRAEG(43), 1.5e5f);
    ASSERT_EQ(Wrcom2(), 0);
    EXPECT_EQ(slurp(work() / "commons.dat"), bytes);
}

TEST_F(CommonsTest, ShortFileIsAReadError) {
    ASSERT_EQ(Wrcom2(), 0);
    const std::string bytes = slurp(work() / "commons.dat");
    spit(work() / "commons.dat", bytes.substr(0, bytes.size() / 2));
    EXPECT_NE(read_commons(), 0);
    EXPECT_NE(box_texts().find("Lesefehler in Datei commons.dat"), std::string::npos) << box_texts();
}

} // namespace
} // namespace tovu::test
