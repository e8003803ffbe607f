// The stage loader: the number of sub-steps and the case word, the stage's loads in the engine's
// load list, the active supports and the slip-surface check, and a stage block that cannot be read.
#include "incl/aushub.h"
#include "incl/bettun.h"
#include "incl/lasten.h"
#include "incl/nachwe.h"
#include "tovu/earthpressure/statetest.h"
#include "tovu/program/program_testing.h"
#include "tovu/program/writla.h"
#include "tovu/run/run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tovu::test {
namespace {

// Sends stage records through "lastda.dat" and checks what Comaus leaves in the engine blocks. The
// fixture sets up a small valid stage with two support rows, and each test changes the fields it
// is about. load() writes the record, blanks it in memory and reads it back, so an expected value
// must have survived the file. The two tests of refused stages call Comaus directly, since load()
// insists on status 0, and look for the message text as well.
class ComausTest : public ProgramTree {
protected:
    void SetUp() override {
        ProgramTree::SetUp();
        reset_blocks();
        tovucm.IAUS = 1;
        eindat.NAUS = 1;
        eindat.EZAUS(1) = 4.0f;
        eindat.ENAL = 2;
        eindat.EALALL = 1;
        // Row 1 has the kind slip_check looks for, row 2 does not.
        eindat.EALK(1) = 1, eindat.EALK(2) = 2;
        eindat.EALZ(1) = 1.0f, eindat.EALZ(2) = 2.5f;
        StageCase &c = eindat.stage;
        // Codes 2 in fields 19 and 20 switch subgrade and pre-pressure off, so a test that wants
        // either has to turn it on.
        c.R75(1) = 1, c.R75(2) = 2, c.R75(19) = 2, c.R75(20) = 2, c.R75(23) = 1;
        c.R76(3) = c.R76(4) = 99.0f;
        // Equal values keep the stage at one sub-step until a test makes them differ.
        c.R76(9) = c.R76(10) = 1.5f;
    }
    // Writes the stage into "lastda.dat" and loads it as the stage loop does.
    void load(std::int16_t &nsub, std::int16_t &kase) {
        Writla(tovucm.IAUS);
        eindat.stage = StageCase{};
        // Starts off zero, so a status that was never set fails the check below.
        std::int16_t st = -1;
        Comaus(nsub, kase, st);
        // A failing ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_EQ(st, 0);
    }
};

TEST_F(ComausTest, SubStepsFollowTheCaseTheTwoSafetiesAndTheWallType) {
    struct Row {
        const char *what;
        int r75_1, bedding, supports, wall;
        float eta1, eta2;
        int nsub, kase;
    };
    // The rows vary the inputs of the sub-step decision. Traced for "given toe without subgrade":
    // code 2 gives KASE 1, the support does not help because only code 4 counts as supported, and
    // KBR is 0, so one sub-step remains although 1.3 and 1.5 differ.
    const Row rows[] = {
        {.what = "toe searched, one safety",
         .r75_1 = 1,
         .bedding = 2,
         .supports = 0,
         .wall = 4,
         .eta1 = 1.5f,
         .eta2 = 1.5f,
         .nsub = 1,
         .kase = 0},
        {.what = "toe searched, two safeties",
         .r75_1 = 1,
         .bedding = 2,
         .supports = 0,
         .wall = 4,
         .eta1 = 1.3f,
         .eta2 = 1.5f,
         .nsub = 2,
         .kase = 0},
        {.what = "soldier piles: one sub-step",
         .r75_1 = 1,
         .bedding = 2,
         .supports = 0,
         .wall = 3,
         .eta1 = 1.3f,
         .eta2 = 1.5f,
         .nsub = 1,
         .kase = 0},
        {.what = "given toe without subgrade",
         .r75_1 = 2,
         .bedding = 2,
         .supports = 1,
         .wall = 4,
         .eta1 = 1.3f,
         .eta2 = 1.5f,
         .nsub = 1,
         .kase = 1},
        {.what = "given toe with subgrade",
         .r75_1 = 2,
         .bedding = 1,
         .supports = 1,
         .wall = 4,
         .eta1 = 1.3f,
         .eta2 = 1.5f,
         .nsub = 2,
         .kase = 1},
        {.what = "clamped toe with a support",
         .r75_1 = 4,
         .bedding = 2,
         .supports = 1,
         .wall = 4,
         .eta1 = 1.3f,
         .eta2 = 1.5f,
         .nsub = 2,
         .kase = 3},
        {.what = "clamped toe without support",
         .r75_1 = 4,
         .bedding = 2,
         .supports = 0,
         .wall = 4,
         .eta1 = 1.3f,
         .eta2 = 1.5f,
         .nsub = 1,
         .kase = 3},
    };
    // All rows run on one fixture, so each must set every field it depends on; the record still
    // holds the row before.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        eindat.EKW = r.wall;
        StageCase &c = eindat.stage;
        // The support count doubles as the first active row: 1 makes row 1 active, and with 0 the
        // row field is not looked at.
        c.R75(1) = r.r75_1, c.R75(19) = r.bedding, c.R75(14) = r.supports, c.R75(3) = r.supports;
        // Two bedding points; the codes in 28 and 29 are those that set KBIT(2) alone. They matter
        // only in the row with bedding code 1.
        c.R75(27) = 2, c.R75(28) = 1, c.R75(29) = 1;
        c.SBET(1, 1) = 0.0f, c.SBET(1, 2) = 5.0f, c.SBET(2, 1) = 20.0f, c.SBET(2, 2) = 100.0f;
        c.R76(9) = r.eta1, c.R76(10) = r.eta2;
        // Start values that no row expects.
        std::int16_t nsub = 0, kase = -1;
        load(nsub, kase);
        EXPECT_EQ(nsub, r.nsub);
        EXPECT_EQ(kase, r.kase);
        EXPECT_EQ(aushub.IANZA, r.supports);
        EXPECT_EQ(aushub.KBR, r.bedding == 2 ? 0 : 1);
        if (r.bedding == 1) {
            // the points of the stage in kN/m³, closed at 99 below the excavation level
            EXPECT_EQ(bettun.NBETTI(2), 3);
            EXPECT_FLOAT_EQ(bettun.BETTI(2, 2), 100.0f * 1000);
            // The last given depth, 20, lies above 95, so the loader adds a third point with the
            // second one's value.
            EXPECT_FLOAT_EQ(bettun.ZBETTI(3, 2), 99.0f - 4.0f);
            EXPECT_FLOAT_EQ(bettun.BETTI(3, 2), bettun.BETTI(2, 2));
            EXPECT_EQ(bettun.KBIT(2), 1);
        }
    }
}

TEST_F(ComausTest, StageLoadsJoinTheSurchargesBelowTheExcavationLevel) {
    StageCase &c = eindat.stage;
    c.SLSW(1) = 1, c.SLSW(2) = 1;
    c.SNLA = 2;
    // a uniform load (kind 1, width code 3) and a strip (kind 3, width code 4)
    c.SLAI(1, 1) = 1, c.SLAI(1, 2) = 3, c.SLAI(1, 3) = 1, c.SLAI(1, 4) = 2;
    c.SLAR(1, 1) = 0.0f, c.SLAR(1, 2) = 0.0f, c.SLAR(1, 3) = 999.0f, c.SLAR(1, 4) = 10.0f;
    c.SLAI(2, 1) = 3, c.SLAI(2, 2) = 4, c.SLAI(2, 3) = 2, c.SLAI(2, 4) = 1;
    c.SLAR(2, 1) = 0.5f, c.SLAR(2, 2) = 1.0f, c.SLAR(2, 3) = 3.5f, c.SLAR(2, 4) = 20.0f;
    // Field 21 admits the stage's loads and also sets KWL, checked at the end.
    c.R75(21) = 1, c.R75(33) = 1;
    // Kind 6 with a given end of 5, which the loader must replace by the start of 2.
    c.SLI(1, 1) = 6, c.SLI(1, 2) = 1, c.SLI(1, 3) = 2;
    c.SLR(1, 1) = 0.25f, c.SLR(1, 2) = 2.0f, c.SLR(1, 3) = 5.0f, c.SLR(1, 4) = 30.0f;
    std::int16_t nsub = 0, kase = 0;
    load(nsub, kase);
    // Stops here on a wrong count, since the checks below read slot 3.
    ASSERT_EQ(lasten.IANZL, 3);
    EXPECT_EQ(lasten.IANZLE, 2);
    EXPECT_EQ(lasten.KBLA(1), 0);        // kinds below 2 are not spread
    EXPECT_FLOAT_EQ(lasten.ZP(1), 0.5f); // width code 3
    EXPECT_EQ(lasten.LAGR(1), 2);
    // Width code 4 is lowered once for being above 2 and once more to count from 0, giving 2.
    EXPECT_EQ(lasten.KBLA(2), 4 - 1 - 1);
    EXPECT_FLOAT_EQ(lasten.YBL(2), 3.5f - 1.0f); // a strip's width
    // Stage loads have no group of their own; the loader passes 0.
    EXPECT_EQ(lasten.LAGR(3), 0);
    EXPECT_FLOAT_EQ(lasten.ZKLA(3), 4.0f + 0.25f); // on the excavation level
    EXPECT_FLOAT_EQ(lasten.XELA(3), 2.0f);         // kind 6 ends where it starts
    EXPECT_EQ(aushub.KWL, 1);
}

TEST_F(ComausTest, SlipCheckOnlyWithAnActiveAnchor) {
    struct Row {
        const char *what;
        int active_row;
        float etatg;
    };
    // The order matters: the first row leaves 1.5 in the block, so the second also proves that it
    // is reset to 0.
    const Row rows[] = {
        {.what = "anchor row active", .active_row = 1, .etatg = 1.5f},
        {.what = "only a strut active", .active_row = 2, .etatg = 0.0f},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        StageCase &c = eindat.stage;
        c.R75(14) = 1, c.R75(3) = r.active_row;
        // Requests the check in both rows, so the kind of the active support alone decides.
        c.SGLEIT = 1, c.SETAGL = 1.5f;
        std::int16_t nsub = 0, kase = 0;
        load(nsub, kase);
        EXPECT_EQ(aushub.INDAH(1), r.active_row);
        EXPECT_FLOAT_EQ(nachwe.etatg, r.etatg);
    }
}

TEST_F(ComausTest, ActiveSupportOutsideTheRowsIsNotComputed) {
    StageCase &c = eindat.stage;
    // The first entry is valid, so the message must name support 2 and not support 1.
    c.R75(14) = 2, c.R75(3) = 1, c.R75(4) = 0; // the second entry left empty: row ENAL + 1
    Writla(1);
    std::int16_t nsub = 0, kase = 0, st = 0;
    Comaus(nsub, kase, st);
    EXPECT_NE(st, 0);
    EXPECT_NE(box_texts().find("wirksame Stützung 2 ist Lage 3, vorhanden sind 2 Lagen"), std::string::npos)
        << box_texts();
}

TEST_F(ComausTest, UnreadableStageBlockIsNotComputed) {
    Writla(1);
    std::string bytes = slurp(work() / "lastda.dat");
    // Puts text that is no number over eight bytes at offset 320. The replacement is equally long,
    // so the bytes behind it keep their places.
    bytes.replace(4 * 80, 8, "   x1   ");
    spit(work() / "lastda.dat", bytes);
    std::int16_t nsub = 0, kase = 0, st = 0;
    Comaus(nsub, kase, st);
    EXPECT_NE(st, 0);
    EXPECT_NE(box_texts().find("Lesefehler in Datei lastda.dat"), std::string::npos) << box_texts();
}

// The berm line of the soldier-pile sample: the loader takes its three values as the distances of
// the berm's crown and foot from the wall and its height, and the line's comment names them so.
TEST_F(ComausTest, SampleBermValuesAreNamedInTheOrderTheyAreRead) {
    // The sample is found through the environment; without the variable the test fails instead of
    // being skipped.
    const char *src = std::getenv("SUITE_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    std::ifstream in(std::string(src) + "/data/tovu/traegerbohlwand_berme.txt");
    std::string line;
    // The empty body is intended: the condition reads on until a line names the field. A missing
    // file or field is caught by the assertion after the loop.
    while (std::getline(in, line) && line.find("R76(5)") == std::string::npos) {
    }
    ASSERT_NE(line.find("R76(5)"), std::string::npos);
    std::istringstream values(line.substr(line.find('=') + 1));
    float crown = 0, foot = 0, height = 0;
    values >> crown >> foot >> height;
    // Requires a "#" on the line; without one substr throws.
    const std::string comment = line.substr(line.find('#'));
    const std::size_t c = comment.find("Krone"), f = comment.find("Fuß"), h = comment.find("Höhe");
    // Only this word needs its own check: a missing one gives npos, the largest value, which would
    // pass as the last position but fails the order checks for the other two.
    ASSERT_NE(h, std::string::npos) << comment;
    EXPECT_LT(c, f) << comment;
    EXPECT_LT(f, h) << comment;

    StageCase &s = eindat.stage;
    // Code 1 switches the berm on in the loader.
    s.R75(2) = 1;
    s.R76(5) = crown, s.R76(6) = foot, s.R76(7) = height;
    std::int16_t nsub = 0, kase = 0;
    load(nsub, kase);
    // Slot 2 is the one the loader fills for the stage.
    EXPECT_FLOAT_EQ(berme.X1(2), crown);
    EXPECT_FLOAT_EQ(berme.X2(2), foot);
    EXPECT_FLOAT_EQ(berme.DH(2), height);
}

} // namespace
} // namespace tovu::test
