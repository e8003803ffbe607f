// The stage tables read back from "ergebn.dat": the support forces in their display slots and the
// support kinds, a stage without supports, and the earth pressures with the rows below depth 100
// left out and the load table only when a load value is there.
#include "tovu/listing/listing_testing.h"
#include "tovu/listing/stage_print.h"

#include "incl/aushub.h"
#include "incl/eindat.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "incl/quepr.h"
#include "incl/tovucm.h"
#include "korlib5w/graphics.h"
#include "tovu/listing/drawing.h"
#include "tovu/listing/lines.h"
#include "tovu/program/ergebn.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovu::test {
namespace {

constexpr int kScratchUnit = 23;

class StageTablesTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        reset_engine_blocks();
        tovucm.KANAL(4) = kScratchUnit;
        tovucm.IAUS = 1;
        texts("338 Anker\n339 Steife\n366 Kopf\n1008 STUETZKRAEFTE\n1009 KEINE\n969 ERDDRUCK\n1150 LASTEN\n");
    }
    void results(std::vector<ErgSection> sections) {
        ASSERT_EQ(
            plat::channels().open(kScratchUnit, work() / "ergebn.dat",
                                  {plat::OpenMode::Unknown, plat::Form::Binary, plat::Access::Sequential, 0}),
            0);
        for (ErgSection &s : sections)
            ASSERT_EQ(write_erg_section(kScratchUnit, s), 0);
        plat::channels().close(kScratchUnit);
    }
    static ErgSection pressures(std::vector<PressurePoint> rows) {
        ErgSection s;
        s.code = PressurePoint::kSection;
        s.pressures = std::move(rows);
        return s;
    }
    static SupportEntry support(float preload, float force, float wegvor, float weg, float level,
                                std::int16_t number, char letter) {
        return {.preload = preload,
                .force = force,
                .displacement_at_preload = wegvor,
                .displacement = weg,
                .level = level,
                .number = number,
                .letter = letter};
    }
};

TEST_F(StageTablesTest, SupportForcesInTheirSlotsAndKinds) {
    ErgSection s;
    s.code = SupportEntry::kSection;
    s.head_moment = 0;
    s.supports = {support(50, 120, 1.5f, 4, 2, 1, 'A'), support(0, 80, 0, 2.5f, 5.5f, 2, 'S'),
                  support(-3.3e38f, 30, 0, 0, 8, -32767, 'K')};
    results({pressures({{.depth = 0, .earth = 1}}), s});
    start_writing();
    Dr711();
    const std::vector<std::string> rows = rows_of(written());
    ASSERT_EQ(rows.size(), 3u);
    // the display slots hold displacement at preload, preload, displacement, force
    EXPECT_EQ(rows[0].substr(0, 12), "    1   2.00");
    EXPECT_EQ(rows[0].substr(21, 5), "Anker");
    EXPECT_EQ(rows[0].substr(28, 35), "    1.50    50.00     4.00   120.00");
    EXPECT_EQ(rows[1].substr(21, 6), "Steife");
    EXPECT_EQ(rows[2].substr(0, 12), "        8.00") << "no number for the head";
    EXPECT_EQ(rows[2].substr(21, 4), "Kopf");
    EXPECT_EQ(rows[2].substr(37, 8), "        ") << "an undefined value stays blank";

    s.supports.clear();
    results({s});
    start_writing();
    Dr711();
    const std::vector<std::string> none = written();
    EXPECT_NE(std::find(none.begin(), none.end(), rec("STUETZKRAEFTE")), none.end());
    EXPECT_NE(std::find(none.begin(), none.end(), rec("KEINE")), none.end());
    EXPECT_TRUE(rows_of(none).empty());
}

// The results file holds support forces per metre. A soldier-pile wall lists them per pile (times
// the pile spacing), as its section forces; a sheet-pile wall per metre, and its units say so.
TEST_F(StageTablesTest, SupportForcesOnTheBasisOfTheSectionForces) {
    texts("1008 STUETZKRAFT\n973 (JE M WAND)\n1012 KOPF1\n"
          "1013      [m]    [m NN]              [mm]     [kN]     [mm]     [kN]\n");
    struct Case {
        std::int16_t kw;
        const char *title, *preload, *force, *unit;
    };
    for (const Case c : {Case{2, "STUETZKRAFT", "   100.00", "   240.00", "[kN]"},
                         Case{3, "STUETZKRAFT (JE M WAND)", "    50.00", "   120.00", "[kN/m]"}}) {
        SCOPED_TRACE(c.kw);
        grube.KW = c.kw;
        quepr.ABST = 2;
        ErgSection s;
        s.code = SupportEntry::kSection;
        s.supports = {support(50, 120, 1.5f, 4, 2, 1, 'A')};
        results({s});
        start_writing();
        Dr711();
        const std::vector<std::string> lines = written();
        EXPECT_NE(std::find(lines.begin(), lines.end(), rec(c.title)), lines.end());
        const auto units = std::find_if(lines.begin(), lines.end(),
                                        [](const std::string &l) { return l.rfind("     [m]", 0) == 0; });
        ASSERT_NE(units, lines.end());
        const std::string u(c.unit);
        EXPECT_EQ(units->substr(45 - u.size(), u.size()), u) << *units;
        EXPECT_EQ(units->substr(63 - u.size(), u.size()), u) << *units;
        const std::vector<std::string> rows = rows_of(lines);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].substr(36, 9), c.preload);
        EXPECT_EQ(rows[0].substr(54, 9), c.force);
    }
}

TEST_F(StageTablesTest, SupportsThatCannotCarryTheirForceAreFlagged) {
    // Two anchors at 1.0 and 3.5 m over a 7 m pit in sand (Ka 1/3, Kp 3, gamma 18): the continuous
    // beam on the anchors and the toe force puts the upper anchor in compression (-11.84 kN/m by the
    // force method, see the statics' checks); a strut there would be in tension. A rigid strut with
    // a preload of 40 carrying 20 has lost its preload; with a stiffness it unloaded along its spring
    // and is in order.
    texts("338 Anker\n339 Steife\n1008 STUETZKRAEFTE\n1341 DRUCK IM ANKER\n1342 ZUG IN DER STEIFE\n"
          "1343 VORSPANNUNG VERLOREN\n");
    const float rnull = -3.3e38f;
    struct Case {
        const char *what;
        char kind;
        float preload, force, stiffness;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"anchor in compression", 'A', rnull, -11.84f, 0, {"*** Nr.  1: DRUCK IM ANKER"}},
        {"strut in tension", 'S', rnull, -11.84f, 0, {"*** Nr.  1: ZUG IN DER STEIFE"}},
        {"anchor holding the wall", 'A', rnull, 136.84f, 0, {}},
        {"rigid strut below its preload", 'S', 40, 20, 0, {"*** Nr.  1: VORSPANNUNG VERLOREN"}},
        {"spring strut below its preload", 'S', 40, 3.94f, 5000, {}},
        {"rigid strut above its preload", 'S', 40, 60, 0, {}},
    };
    for (const Case &c : cases) {
        grube = Grube{};
        grube.IAL = 2;
        grube.CAL(1) = c.stiffness;
        ErgSection s;
        s.code = SupportEntry::kSection;
        s.head_moment = 0;
        s.supports = {support(c.preload, c.force, 0, 0, 1.0f, 1, c.kind),
                      support(rnull, 136.84f, 0, 0, 3.5f, 2, 'A')};
        results({pressures({{.depth = 0, .earth = 1}}), s});
        start_writing();
        Dr711();
        std::vector<std::string> warnings;
        for (const std::string &line : written())
            if (line.rfind("***", 0) == 0)
                warnings.push_back(line);
        std::vector<std::string> expected;
        for (const std::string &w : c.warnings)
            expected.push_back(rec(w));
        EXPECT_EQ(warnings, expected) << c.what;
    }
}

TEST_F(StageTablesTest, EarthPressuresAboveDepth100AndTheLoadTableOnlyWithLoads) {
    eindat.EDR74(1) = 1;
    grube.KHNN = 0;
    results({pressures({{.depth = 1.5f, .earth = 12.25f, .water = 3.5f, .resistance = 40},
                        {.depth = 100, .earth = 1, .water = 1, .resistance = 1}})});
    start_writing();
    Dr74();
    std::vector<std::string> lines = written();
    std::vector<std::string> rows = rows_of(lines);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(0, 5), " 1.50");
    EXPECT_EQ(rows[0].substr(16, 26), "   12.25     3.50    40.00");
    EXPECT_EQ(std::find(lines.begin(), lines.end(), rec("LASTEN")), lines.end());

    results({pressures(
        {{.depth = 1.5f, .earth = 12.25f, .water = 3.5f, .group1 = 2, .group4 = 6.5f, .resistance = 40}})});
    start_writing();
    Dr74();
    rows = rows_of(written());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].substr(17, 35), "    2.00     0.00     0.00     6.50");
}

// The pressure picture ends at the wall's toe: the table's last point at depth 99 becomes the
// point at the toe on the same lines, so the earth resistance below the excavation shows. By hand
// at 7.38 m: resistance 7576.86 x 1.38 / 93 = 112.43, earth pressure 27.07 + 419.56 x 1.38 / 93 = 33.30.
TEST_F(StageTablesTest, PressurePictureReachesTheToe) {
    texts("814 [m]\n1103 Erddruck\n1104 Erdwiderstand\n");
    kor::gracom.plot_unit = kListingUnit;
    kor::gracom.mode = 3;
    kor::gracom.settings(1) = 25;
    aushub.ZF = 7.38f;
    aushub.ZAUS(2) = 6;
    results({pressures(
        {{0, 0, 0, 0, 0, 0, 0, 0}, {6, 27.07f, 0, 0, 0, 0, 0, 0}, {99, 446.63f, 0, 0, 0, 0, 0, 7576.86f}})});
    start_writing();
    Zzeil(25, 0);
    kor::Grawin(kor::gracom.settings(1), 1);
    Pdruck();
    kor::Graclo(0);
    Drlzei();
    kor::gracom.plot_switch = 0;
    const std::vector<std::string> records = written();
    for (const char *label : {" 7.38", "112.43", "33.30"})
        EXPECT_NE(std::find(records.begin(), records.end(), rec(label)), records.end()) << label;
}

} // namespace
} // namespace tovu::test
