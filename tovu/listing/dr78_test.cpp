// The print of the slurry trench check: the step table with one row per foot depth, its values in
// their columns, the safety of a wedge that does not push, and no table for a single depth step.
#include "tovu/listing/listing_testing.h"
#include "tovu/listing/stage_print.h"

#include "incl/const.h"
#include "incl/wasser.h"
#include "tovu/checks/sischl.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovu::test {
namespace {

class SlurryPrintTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        reset_engine_blocks();
        wasser.ZW(1) = 99; // groundwater below the suspension
        texts("965 SICHERHEIT\n994 SCHLITZ\n998 JE TIEFE\n999 KOPF1\n1000 KOPF2\n");
    }
    void TearDown() override {
        sischr = {};
        ListingTest::TearDown();
    }
    // The record of a checked panel with safety 1.5.
    static void print() {
        float r[13] = {6, 11, 0.5f, 5, 2.9f, 60, 100, 0, 10, 50, 68, 0, 1.5f};
        Dr78(r, 0);
    }
};

TEST_F(SlurryPrintTest, OneRowPerFootDepthWithItsValuesByColumn) {
    // the second panel is long: forces up to 999999.9 kN stay apart and in their fields
    sischr.STEP = {
        {.ZF = 2.5f,
         .DEG = 57.5f,
         .W0 = 1.59f,
         .G = 123.4f,
         .Q = 6.7f,
         .T = 8.9f,
         .E = 45.6f,
         .S = 300,
         .W = 20,
         .ETA = 6.14f},
        {.ZF = 5,
         .DEG = 80,
         .W0 = 0.88f,
         .G = 353000,
         .Q = 0,
         .T = 40.2f,
         .E = -12500,
         .S = 120000,
         .W = 0,
         .ETA = -konst.RNULL},
    };
    start_writing();
    print();
    const std::vector<std::string> lines = written();
    EXPECT_NE(std::find(lines.begin(), lines.end(), rec("JE TIEFE")), lines.end());
    const std::vector<std::string> rows = rows_of(lines);
    ASSERT_EQ(rows.size(), 2u);
    struct Column {
        const char *what;
        std::size_t first, width;
        const char *row1, *row2;
    };
    const Column columns[] = {
        {.what = "foot depth", .first = 1, .width = 5, .row1 = " 2.50", .row2 = " 5.00"},
        {.what = "slip angle", .first = 7, .width = 5, .row1 = "57.50", .row2 = "80.00"},
        {.what = "weight G", .first = 12, .width = 9, .row1 = "    123.4", .row2 = " 353000.0"},
        {.what = "surcharge Q", .first = 21, .width = 9, .row1 = "      6.7", .row2 = "      0.0"},
        {.what = "side shear T", .first = 30, .width = 9, .row1 = "      8.9", .row2 = "     40.2"},
        {.what = "earth force E", .first = 39, .width = 9, .row1 = "     45.6", .row2 = " -12500.0"},
        {.what = "suspension S", .first = 48, .width = 9, .row1 = "    300.0", .row2 = " 120000.0"},
        {.what = "groundwater W", .first = 57, .width = 9, .row1 = "     20.0", .row2 = "      0.0"},
        {.what = "safety", .first = 66, .width = 7, .row1 = "   6.14", .row2 = " 999.99"},
    };
    for (const Column &c : columns) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rows[0].substr(c.first - 1, c.width), c.row1) << rows[0];
        EXPECT_EQ(rows[1].substr(c.first - 1, c.width), c.row2);
    }
}

TEST_F(SlurryPrintTest, NoStepTableForOneDepthStep) {
    sischr.STEP = {{.ZF = 5, .DEG = 60, .E = 50, .S = 68, .ETA = 1.5f}};
    start_writing();
    print();
    const std::vector<std::string> lines = written();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), rec("JE TIEFE")), lines.end());
    EXPECT_TRUE(rows_of(lines).empty());
}

// A check without a safety says why: wedges that do not push are a pass, a check that did not run
// is said to be missing with its cause, and no foot depth is listed as found.
TEST_F(SlurryPrintTest, EveryStatusWithoutASafetySaysWhy) {
    texts("985 TIEFE GLEITFUGE\n996 KEIN GLEITKEIL\n1360 NICHT NACHGEWIESEN\n1361 EINGABE FEHLT\n"
          "1362 SCHICHT ZU DUENN\n");
    struct Row {
        std::int16_t status;
        std::vector<const char *> said, unsaid;
    };
    const Row rows[] = {
        {.status = 1, .said = {"KEIN GLEITKEIL"}, .unsaid = {"NICHT NACHGEWIESEN"}},
        {.status = 2, .said = {"NICHT NACHGEWIESEN", "EINGABE FEHLT"}, .unsaid = {"KEIN GLEITKEIL"}},
        {.status = 3, .said = {"NICHT NACHGEWIESEN", "SCHICHT ZU DUENN"}, .unsaid = {"KEIN GLEITKEIL"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.status);
        float rec13[13] = {6, 11, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, konst.RNULL};
        start_writing();
        Dr78(rec13, r.status);
        const std::vector<std::string> lines = written();
        auto has = [&](const char *t) {
            return std::find(lines.begin(), lines.end(), rec(t)) != lines.end();
        };
        for (const char *t : r.said)
            EXPECT_TRUE(has(t)) << t;
        for (const char *t : r.unsaid)
            EXPECT_FALSE(has(t)) << t;
        EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                                 [](const std::string &l) { return l.rfind("TIEFE GLEITFUGE", 0) == 0; }));
    }
}

} // namespace
} // namespace tovu::test
