// The hand-over file of the force lines: the start table by its rule, the round trip of two stages
// through the reader byte for byte, and a later stage without the file.
#include "tovu/program/ergsp.h"

#include "incl/aushub.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "platform/runtime/file_testing.h"
#include "platform/runtime/program_end.h"
#include "tovu/program/meldung.h"
#include "tovu/program/program_testing.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

class ErgspTest : public ProgramTree {
protected:
    void stage_state(int s, int n, int supports) {
        rech.NERG = static_cast<std::int16_t>(n);
        for (int i = 1; i <= n; ++i) {
            rech.ZERG(i) = 0.5f * i;
            rech.HDRUCU(i) = 10.0f * s + i;
            rech.RMO(i) = -1.25f * i * s;
            rech.RQU(i) = 3.0f + i;
            rech.RNO(i) = -0.5f;
            rech.RWW(i) = 0.0001f * i;
            rech.ITSCH(i) = static_cast<std::int16_t>(i % 2 ? 1 : 8);
        }
        aushub.ZAUS(2) = 2.5f * s;
        aushub.IANZA = static_cast<std::int16_t>(supports);
        grube.IAL = static_cast<std::int16_t>(supports);
        for (int j = 1; j <= supports; ++j) {
            aushub.INDAH(j) = static_cast<std::int16_t>(j);
            grube.ZAL(j) = 1.5f * j;
            rech.PAN(j) = 100.0f + j;
        }
        tovucm.IAUS = s;
    }
};

TEST_F(ErgspTest, StartTableAndRoundTrip) {
    const int n1 = 3, n2 = 4;
    stage_state(1, n1, 0);
    ASSERT_EQ(Ergsp(), 0);
    stage_state(2, n2, 1);
    ASSERT_EQ(Ergsp(), 0);
    const std::string bytes = slurp(work() / "geserg.dat");
    const int t2 = 2 + 3 * n1 + 3, t3 = t2 + 3 * n2 + 3 + 1 + 1;
    char table[81];
    std::snprintf(table, sizeof table, "%8d%8d%8d%8d%8d%8d%8d%8d%8d%8d", 2, t2, t3, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(bytes.substr(0, 80), table);
    // The last record of stage 2 is its support force at record t2 + 2 + 3 n2 + 1.
    const long last = t2 + 2 + 3 * n2 + 1;
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(last) * 80);
    EXPECT_EQ(bytes.substr((last - 1) * 80, 32), " 0.101000000E+03 0.150000000E+01");

    // Each stage is read from the file as written; the first stage written makes the file anew.
    std::string again;
    for (int s : {1, 2}) {
        SCOPED_TRACE(s);
        rech = Rech{};
        aushub = Aushub{};
        grube = Grube{};
        suite::testing::spit(work() / "geserg.dat", bytes);
        ASSERT_EQ(read_geserg(s), 0);
        if (s > 1)
            suite::testing::spit(work() / "geserg.dat", again);
        EXPECT_EQ(rech.NERG, s == 1 ? n1 : n2);
        EXPECT_EQ(rech.RMO(2), -1.25f * 2 * s);
        EXPECT_EQ(rech.ITSCH(2), 8);
        EXPECT_EQ(aushub.ZAUS(2), 2.5f * s);
        // Written again, stage after stage, from what was read: the file stays the same.
        tovucm.IAUS = s;
        ASSERT_EQ(Ergsp(), 0);
        again = slurp(work() / "geserg.dat");
    }
    EXPECT_EQ(again, bytes);
}

// A damaged file whose numbers name a support or a record that is not there is refused with the
// record, never used as an index.
TEST_F(ErgspTest, NumbersThatNameNoRowAreRefused) {
    const int n1 = 3, n2 = 4;
    const int t2 = 2 + 3 * n1 + 3;
    const long indah = t2 + 2 + 3 * n2; // the active support of stage 2
    struct Row {
        const char *name;
        long record;
        const char *value; // the record's first field
        long reported;
    } rows[] = {
        {"active support 0", indah, "       0", indah},
        {"active support beyond the stage's supports", indah, "       2", indah},
        {"stage start beyond every file", 1, "  999999", 1},
        {"stage start negative", 1, "     -40", 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        stage_state(1, n1, 0);
        ASSERT_EQ(Ergsp(), 0);
        stage_state(2, n2, 1);
        ASSERT_EQ(Ergsp(), 0);
        std::string bytes = slurp(work() / "geserg.dat");
        bytes.replace(static_cast<std::size_t>(row.record - 1) * 80, 8, row.value);
        suite::testing::spit(work() / "geserg.dat", bytes);
        const std::size_t before = box_texts().size();
        EXPECT_EQ(read_geserg(row.record == 1 ? 1 : 2), kNumberNamesNoRow);
        EXPECT_EQ(box_texts().substr(before), "Lesefehler in Datei geserg.dat, Satz " +
                                                  std::to_string(row.reported) +
                                                  ": Nummer außerhalb der vorhandenen Zeilen\n");
        std::filesystem::remove(work() / "geserg.dat");
    }
}

// The first stage makes the file anew (nothing of an earlier, longer run stays behind it), and a
// stage that cannot be written whole (a full disk) leaves the file as it was and ends the run.
TEST_F(ErgspTest, StagesReplaceTheFileOnlyWhenWrittenWhole) {
    stage_state(1, 3, 0);
    ASSERT_EQ(Ergsp(), 0);
    stage_state(2, 4, 1);
    ASSERT_EQ(Ergsp(), 0);
    const int n = 2;
    stage_state(1, n, 0);
    ASSERT_EQ(Ergsp(), 0);
    // the start table, two count and level records, then three records per point
    EXPECT_EQ(slurp(work() / "geserg.dat").size(), static_cast<std::size_t>(3 + 3 * n) * 80);

    const std::string earlier = slurp(work() / "geserg.dat");
    // 180 records far beyond the limit fail while written; a few records the disk refuses stay in
    // the stream's buffer and fail only at the close
    struct Case {
        int limit, points;
    };
    for (const Case c : {Case{4096, 60}, Case{1024, 2}}) {
        const int code = plat::testing::with_file_limit(c.limit, [&] {
            stage_state(2, c.points, 1);
            try {
                Ergsp();
            } catch (const plat::ProgramEnd &end) {
                return end.exit_code == 1 ? 0 : 2;
            }
            return 1;
        });
        EXPECT_EQ(code, 0) << "the run ends with the write error, limit " << c.limit;
        EXPECT_EQ(slurp(work() / "geserg.dat"), earlier);
    }
}

TEST_F(ErgspTest, LaterStageWithoutTheFileStops) {
    stage_state(2, 2, 0);
    EXPECT_NE(Ergsp(), 0);
    EXPECT_NE(box_texts().find("Lesefehler in Datei geserg.dat, Satz 1"), std::string::npos) << box_texts();
    stage_state(11, 2, 0);
    EXPECT_NE(Ergsp(), 0);
}

} // namespace
} // namespace tovu::test
