// The stage summary: the active supports with depth and level, a stage without supports, the
// earth-resistance factor taken from the stage when the engine left it 0, and the subgrade table
// of the excavation side with its levels shifted by the depth its table starts at.
#include "tovu/listing/listing_testing.h"
#include "tovu/listing/stage_print.h"

#include "incl/aushub.h"
#include "incl/bempar.h"
#include "incl/bettun.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/quepr.h"
#include "incl/rech1.h"
#include "incl/wasser.h"
#include "tovu/listing/echo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovu::test {
namespace {

class StageSummaryTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        reset_engine_blocks();
        texts("338 Anker\n339 Steife\n871 NICHT GESTUETZT\n885 ETA\n");
        eindat.EDR70(1) = 1; // the summary of stage 1
        grube.KHNN = 1;
        grube.HNN = 100;
        start_writing();
    }
};

TEST_F(StageSummaryTest, ActiveSupportsWithTheirLevels) {
    grube.IAL = 3;
    grube.ZAL(1) = 1.5f, grube.ZAL(2) = 3.25f, grube.ZAL(3) = 6;
    grube.KAL(2) = 1;
    aushub.IANZA = 2;
    aushub.INDAH(1) = 1, aushub.INDAH(2) = 2; // the third row is not active in this stage
    Dr70(0, 0);
    const std::vector<std::string> rows = rows_of(written());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 40), "       1        Anker       1.50   98.50");
    EXPECT_EQ(rows[1].substr(0, 40), "       2        Steife      3.25   96.75");
}

TEST_F(StageSummaryTest, WithoutSupportsAndWithTheStagesEarthResistanceFactor) {
    grube.KK = 0;
    aushub.ETA = 0;
    eindat.stage.R76(10) = 1.5f;
    Dr70(0, 0);
    const std::vector<std::string> lines = written();
    EXPECT_NE(std::find(lines.begin(), lines.end(), rec("NICHT GESTUETZT")), lines.end());
    EXPECT_FLOAT_EQ(aushub.ETA, 1.5f);
    EXPECT_NE(std::find_if(
                  lines.begin(), lines.end(),
                  [](const std::string &l) { return l.substr(0, 3) == "ETA" && l.substr(62, 4) == "1.50"; }),
              lines.end());
}

TEST_F(StageSummaryTest, SubgradeOfTheExcavationSideWithItsLevels) {
    bettun.NBETTI(2) = 2;
    bettun.KBIT(2) = 1;
    bettun.BETTI(1, 2) = 20000, bettun.ZBETTI(1, 2) = 0;
    bettun.BETTI(2, 2) = 45000, bettun.ZBETTI(2, 2) = 3.5f;
    erddru.KER = 0;
    aushub.ZLN = 4.2f; // the table starts at the zero point of the net pressure
    Drbete(2);
    const std::vector<std::string> rows = rows_of(written());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 30), "     20.00      0.00     95.80"); // HNN - (0 + ZLN)
    EXPECT_EQ(rows[1].substr(0, 30), "     45.00      3.50     92.30"); // HNN - (3.5 + ZLN)
}

TEST_F(StageSummaryTest, VerticalEquilibriumFactorAndItsWarning) {
    texts("964 REST\n965 SICHERHEIT\n966 NICHT ERFUELLT\n");
    eindat.EDRU(38) = 1; // the detailed results
    aushub.KVIT = 0;
    aushub.ETAZV = konst.RNULL; // undefined: the factor is held against 1.0
    // downward: the loads on the wall, the anchors' vertical forces, the earth pressure; upward the
    // earth resistance (negative)
    rech.SVL = 100, rech.SVA = 20, rech.EAV = 30, rech.VC = 0, rech.EPV = -200;
    Dru70(0, 0, 0, 0);
    const std::vector<std::string> lines = written();
    EXPECT_FLOAT_EQ(rech.ETAV, (100.0f + 20 + 0 + 30) / 200);
    auto line = [&lines](std::string_view head) {
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&](const std::string &l) { return l.substr(0, head.size()) == head; });
        return it == lines.end() ? std::string() : *it;
    };
    EXPECT_EQ(line("SICHERHEIT").substr(28, 7), ":  0.75");
    EXPECT_FALSE(line("NICHT ERFUELLT").empty()) << "0.75 stays below 1.0";
    EXPECT_EQ(line("REST").substr(28, 14), ":     0.00 [kN");
}

// Depth 99 is the input's "no water": said so for that side, without a level; the other side keeps
// its depth and level.
TEST_F(StageSummaryTest, SideWithoutWaterSaysSo) {
    texts("856 WASSER HINTEN\n859 VORN\n858 KOTE\n861 KOTE\n1323 KEIN GRUNDWASSER\n");
    wasser.ZW(1) = 99, wasser.ZW(2) = 4.5f;
    Dr70(0, 0);
    const std::vector<std::string> lines = written();
    std::vector<std::string> water;
    for (const std::string &l : lines)
        if (l.find("WASSER") != std::string::npos || l.find("VORN") != std::string::npos ||
            l.find("KOTE") != std::string::npos)
            water.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
    ASSERT_EQ(water.size(), 3u);
    EXPECT_EQ(water[0], "WASSER HINTEN                      KEIN GRUNDWASSER");
    EXPECT_EQ(water[1].substr(20), "VORN            4.50");
    EXPECT_EQ(water[2].substr(35), "KOTE   95.50");
}

// Values of the echo and the stage summary keep a blank after their text: a given toe of 10 m
// ("Tiefe 10.00", not "Tiefe10.00") and the minimum steel factor behind its word.
TEST_F(StageSummaryTest, ValuesStandApartFromTheirTexts) {
    texts("854 Einbindetiefe vorgegeben bis Tiefe\n766 Mindestbewehrung\n767 Faktor\n768 der Bewehrung\n");
    aushub.KF = 1, aushub.ZF = 10;
    Dr70(0, 0);
    eindat.EDRU(6) = 1, grube.KW = 0, bempar.IMINB = 2;
    Dr90();
    const std::vector<std::string> lines = written();
    for (const char *text : {"Einbindetiefe vorgegeben bis Tiefe 10.00", "Faktor 0.80"})
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [&](const std::string &l) { return l.find(text) != std::string::npos; }),
                  lines.end())
            << text;
}

// "The toe depth is given" stands only where the stage gives one: a toe case without a depth is
// Blum's computed toe.
TEST_F(StageSummaryTest, GivenToeIsNamedOnlyWhenTheStageGivesItsDepth) {
    texts("1300 VORGEGEBEN\n");
    eindat.EDRU(38) = 1;
    struct Case {
        int toe_case;
        float depth;
        bool given;
    };
    for (const Case c : {Case{1, 0, false}, Case{2, 0, false}, Case{2, 10, true}, Case{3, 9.5f, true}}) {
        SCOPED_TRACE(c.toe_case);
        eindat.stage.R75(1) = c.toe_case;
        eindat.stage.R76(2) = c.depth;
        start_writing();
        Dru70(0, 0, 0, 0);
        const std::vector<std::string> lines = written();
        EXPECT_EQ(std::find(lines.begin(), lines.end(), rec("VORGEGEBEN")) != lines.end(), c.given)
            << c.depth;
    }
}

// A soldier-pile wall's own earth resistance per pile: the mobilised and admissible forces times the
// spacing, the safety they leave (admissible / mobilised times the partial safety the diagram was
// divided by), and each pile width over the depths it acts on below the excavation.
TEST_F(StageSummaryTest, SoldierPileResistanceWithItsWidthsPerDepth) {
    texts("936 TRAEGER\n937 VORH\n938 ZUL\n1149 SICHERHEIT VORHANDEN\n939 BREITE\n");
    eindat.EDRU(38) = 1;
    grube.KW = 2;
    quepr.ABST = 2;
    aushub.ETA2 = 1.5f, aushub.ZAUS(2) = 5, aushub.ZF = 8;
    rech.AVORHW = 31.59f, rech.AZULW = 78.32f;
    struct Case {
        float bf1, bf2, zf2;
        std::vector<std::string> widths; // width, from, to
    };
    const Case cases[] = {
        {.bf1 = 0.3f, .bf2 = 0.3f, .zf2 = 0, .widths = {" 0.30 5.00 8.00"}},
        {.bf1 = 0.3f, .bf2 = 0.4f, .zf2 = 6, .widths = {" 0.30 5.00 6.00", " 0.40 6.00 8.00"}},
        {.bf1 = 0.3f, .bf2 = 0.4f, .zf2 = 4, .widths = {" 0.40 5.00 8.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zf2);
        quepr.BF1 = c.bf1, quepr.BF2 = c.bf2, quepr.ZF2 = c.zf2;
        start_writing();
        Dru70(0, 0, 0, 0);
        const std::vector<std::string> lines = written();
        auto value = [&](std::string_view head) {
            const auto it = std::find_if(lines.begin(), lines.end(),
                                         [&](const std::string &l) { return l.rfind(head, 0) == 0; });
            return it == lines.end() ? std::string() : it->substr(28, 7);
        };
        EXPECT_EQ(value("VORH"), "   63.2");
        EXPECT_EQ(value("ZUL"), "  156.6");
        EXPECT_EQ(value("SICHERHEIT VORHANDEN").substr(0, 5), " 3.72"); // 1.5 * 78.32 / 31.59
        std::vector<std::string> widths;
        for (const std::string &l : lines)
            if (l.rfind("BREITE", 0) == 0)
                widths.push_back(l.substr(15, 5) + l.substr(35, 5) + l.substr(54, 5));
        EXPECT_EQ(widths, c.widths);
    }
}

} // namespace
} // namespace tovu::test
