// The support state file: its bytes, the round trip, stage 1 from the input values, and a file that
// is missing or too short in a later stage.
#include "tovu/program/ausfol.h"

#include "incl/grube.h"
#include "incl/nachwe.h"
#include "incl/rech1.h"
#include "tovu/program/program_testing.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

class AusfolTest : public ProgramTree {};

TEST_F(AusfolTest, StateRoundTripsByteForByte) {
    for (int i = 1; i <= 10; ++i) {
        rech.WFED(i) = 0.001f * i;
        rech.PFED(i) = 100.0f + i;
        nachwe.algv(i) = 8.0f + 0.1f * i;
    }
    rech.ZRMAX = 7.25f;
    rech.IZV = 2;
    rech.KATYPA = 3;
    tovucm.IAUS = 2;
    std::int16_t st = -1;
    Ausfol(1, st);
    ASSERT_EQ(st, 0);
    const std::string bytes = slurp(work() / "lschri.dat");
    // Head byte, ten records of three reals (12 bytes between two length bytes), one real, two
    // 16-bit integers, end byte.
    ASSERT_EQ(bytes.size(), 1 + 10 * (12 + 2) + (4 + 2) + (4 + 2) + 1u);
    EXPECT_EQ(bytes.substr(bytes.size() - 7), std::string("\x04\x02\x00\x03\x00\x04\x82", 7));
    const Rech written = rech;
    const Nachwe slip = nachwe;
    rech = Rech{};
    nachwe = Nachwe{};
    tovucm.IAUS = 3;
    Ausfol(0, st);
    ASSERT_EQ(st, 0);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(rech.WFED(i), written.WFED(i));
        EXPECT_EQ(rech.PFED(i), written.PFED(i));
        EXPECT_EQ(nachwe.algv(i), slip.algv(i));
    }
    EXPECT_EQ(rech.ZRMAX, 7.25f);
    EXPECT_EQ(rech.KATYPA, 3);
    Ausfol(1, st);
    EXPECT_EQ(slurp(work() / "lschri.dat"), bytes);
}

TEST_F(AusfolTest, FirstStageStartsFromTheInputValues) {
    grube.IAL = 2;
    grube.VAL(2) = 0.004f;
    grube.PVAL(2) = 150;
    grube.SALMIN(2) = 9.5f;
    rech.PAN(2) = 300;
    rech.ZRMAX = 4;
    tovucm.IAUS = 1;
    std::int16_t st = -1;
    Ausfol(0, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(rech.WFED(2), 0.004f);
    EXPECT_EQ(rech.PFED(2), 150);
    EXPECT_EQ(nachwe.algv(2), 9.5f);
    EXPECT_EQ(rech.PAN(2), 0);
    EXPECT_EQ(rech.ZRMAX, 0);
    EXPECT_FALSE(std::filesystem::exists(work() / "lschri.dat"));
}

TEST_F(AusfolTest, MissingOrShortFileInALaterStageStops) {
    tovucm.IAUS = 2;
    std::int16_t st = 0;
    Ausfol(1, st);
    const std::string whole = slurp(work() / "lschri.dat");
    for (const std::string &bytes : {std::string(), whole.substr(0, 60) + '\x82'}) {
        SCOPED_TRACE(bytes.size());
        boxes_->boxes.clear();
        spit(work() / "lschri.dat", bytes);
        Ausfol(0, st);
        EXPECT_NE(st, 0);
        EXPECT_NE(box_texts().find("Lesefehler in Datei lschri.dat"), std::string::npos) << box_texts();
    }
}

} // namespace
} // namespace tovu::test
