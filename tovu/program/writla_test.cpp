// The stage case file: writer and reader on one record plan, the replacements of the reader, the
// number form of the lines, and a block that cannot be read.
#include "tovu/program/writla.h"

#include "platform/runtime/file_testing.h"
#include "platform/runtime/program_end.h"
#include "tovu/program/program_testing.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

class LastdaTest : public ProgramTree {};

TEST_F(LastdaTest, NineStageSurchargesAndTheirGroupsComeBack) {
    eindat.ENAL = 2;
    StageCase &c = eindat.stage;
    c.SLSW(1) = 1, c.SLSW(2) = 1, c.SLSW(3) = 1;
    c.SNLA = kMaxSurcharges;
    for (int k = 1; k <= kMaxSurcharges; ++k)
        for (int j = 1; j <= 4; ++j) {
            c.SLAI(k, j) = 10 * k + j;
            c.SLAR(k, j) = static_cast<float>(k) + 0.125f * j;
        }
    for (int g = 1; g <= 4; ++g)
        c.SGULG(g) = g + 100;
    c.SNLW = kMaxWallLoads;
    for (int k = 1; k <= kMaxWallLoads; ++k) {
        c.SLWI(k, 1) = k, c.SLWI(k, 2) = -k;
        for (int j = 1; j <= 5; ++j)
            c.SLWR(k, j) = -static_cast<float>(k) / j;
    }
    const StageCase written = c;
    Writla(1);
    Writla(2);
    eindat.stage = StageCase{};
    ASSERT_EQ(Readla(2), 0);
    for (int k = 1; k <= kMaxSurcharges; ++k)
        for (int j = 1; j <= 4; ++j) {
            EXPECT_EQ(c.SLAI(k, j), written.SLAI(k, j));
            EXPECT_EQ(c.SLAR(k, j), written.SLAR(k, j));
        }
    for (int g = 1; g <= 4; ++g)
        EXPECT_EQ(c.SGULG(g), written.SGULG(g));
    for (int k = 1; k <= kMaxWallLoads; ++k)
        for (int j = 1; j <= 5; ++j)
            EXPECT_EQ(c.SLWR(k, j), written.SLWR(k, j)); // nine digits keep every 32-bit real
}

TEST_F(LastdaTest, ReaderFillsSupportListCarriesRecordThreeAndTheSecondSafety) {
    eindat.ENAL = 3;
    StageCase &c = eindat.stage;
    c.R75(3) = 2; // support row 2 active, the other nine entries empty
    c.R75(15) = 17;
    c.R76(9) = 1.4f; // second safety 0
    Writla(1);
    c.R75(15) = 23;
    Writla(2);
    eindat.stage = StageCase{};
    ASSERT_EQ(Readla(1), 0);
    EXPECT_EQ(c.R75(3), 2);
    for (int k = 4; k <= 12; ++k)
        EXPECT_EQ(c.R75(k), eindat.ENAL + 1);
    EXPECT_EQ(c.R75(15), 0);
    EXPECT_FLOAT_EQ(c.R76(10), 1.4f);
    ASSERT_EQ(Readla(2), 0);
    EXPECT_EQ(c.R75(15), 17);
}

TEST_F(LastdaTest, RealsAreWrittenAsE16Point9) {
    eindat.stage.R76(1) = 0.125f;
    eindat.stage.R76(2) = -12345.5f;
    Writla(1);
    const std::string line = slurp(work() / "lastda.dat").substr(3 * 80, 32);
    EXPECT_EQ(line, " 0.125000000E+00-0.123455000E+05");
}

// An integer field of the file holds eight characters: 99999999 and -9999999 are the widest values.
// A wider one stops the writing with its record instead of leaving asterisks that Readla refuses.
TEST_F(LastdaTest, IntegerWiderThanItsFieldStopsTheWriting) {
    eindat.stage.R75(15) = 99999999; // record 3, second value
    eindat.stage.R75(14) = -9999999;
    Writla(1);
    eindat.stage = StageCase{};
    ASSERT_EQ(Readla(1), 0);
    EXPECT_EQ(eindat.stage.R75(14), -9999999);

    eindat.stage.R75(15) = 99999999 + 1;
    EXPECT_THROW(Writla(1), plat::ProgramEnd);
    EXPECT_NE(box_texts().find("Schreibfehler in Datei lastda.dat, Satz 3: Zahl passt nicht in ihr Feld"),
              std::string::npos)
        << box_texts();
    EXPECT_EQ(slurp(work() / "lastda.dat").find('*'), std::string::npos);
}

// A stage whose block is missing or damaged is not computed with the fields of the stage before.
TEST_F(LastdaTest, UnreadableBlockIsReportedNotPassedOver) {
    Writla(1);
    std::string bytes = slurp(work() / "lastda.dat");
    struct Row {
        const char *what;
        int stage;
        std::string bytes;
        const char *message;
    };
    std::string damaged = bytes;
    damaged.replace(3 * 80, 16, "     abc.def    ");
    const Row rows[] = {
        {.what = "block beyond the end", .stage = 2, .bytes = bytes, .message = "Satz 201"},
        {.what = "a real line that is no number", .stage = 1, .bytes = damaged, .message = "Satz 4"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        boxes_->boxes.clear();
        spit(work() / "lastda.dat", r.bytes);
        EXPECT_NE(Readla(r.stage), 0);
        EXPECT_NE(box_texts().find("Lesefehler in Datei lastda.dat"), std::string::npos) << box_texts();
        EXPECT_NE(box_texts().find(r.message), std::string::npos) << box_texts();
    }
}

// A stage block that cannot be written whole (no file may grow beyond the second record of stage
// 2's block, as on a full disk) stops the run with the file's message and leaves the file as it
// was: stage 1's block, and no part of stage 2's.
TEST_F(LastdaTest, BlockThatCannotBeWrittenWholeLeavesTheFileAsItWas) {
    Writla(1);
    const std::string before = slurp(work() / "lastda.dat");
    const long stage2_from = 200L * 80; // record 201
    ASSERT_LE(static_cast<long>(before.size()), stage2_from);
    const int child = plat::testing::with_file_limit(stage2_from + 2 * 80, [&] {
        try {
            Writla(2);
        } catch (const plat::ProgramEnd &) {
            return box_texts().find("lastda.dat") != std::string::npos ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(child, 0);
    EXPECT_TRUE(slurp(work() / "lastda.dat") == before);
}

} // namespace
} // namespace tovu::test
