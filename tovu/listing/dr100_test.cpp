// The design print: which parts its switches print, the parameter note when no block applies, and
// the rows of the concrete design table with merged sets, the design block's set flags kept.
#include "tovu/listing/design_print.h"
#include "tovu/listing/listing_testing.h"

#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/eindat.h"
#include "incl/grube.h"
#include "incl/quepr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tovu::test {
namespace {

class Dr100Test : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        reset_engine_blocks();
        texts("631 WERTE DER EINGABE\n755 TRAEGER\n59 STAHLBETON\n1021 BEMESSUNG\n1022  STUFE\n");
        eindat.EDR100(1) = 1;
        eindat.stage.SBEM = 1;
        start_writing();
    }
    bool has(const std::vector<std::string> &lines, std::string_view r) {
        return std::find(lines.begin(), lines.end(), rec(r)) != lines.end();
    }
};

TEST_F(Dr100Test, SwitchesChooseTheParts) {
    struct Case {
        int main, detail;
        bool ausi, auso;
    };
    grube.KW = 2;
    // the settings alone, without the results, would be a heading over nothing
    for (const Case c : {Case{0, 0, false, false}, Case{1, 0, false, false}, Case{0, 1, false, true},
                         Case{1, 1, true, true}}) {
        eindat.EDRU(8) = c.main;
        eindat.EDRU(28) = c.detail;
        start_writing();
        Dr100(10);
        const std::vector<std::string> lines = written();
        EXPECT_EQ(has(lines, "$AUSI"), c.ausi) << c.main << c.detail;
        EXPECT_EQ(has(lines, "$AUSO"), c.auso) << c.main << c.detail;
        // a soldier-pile wall without support widths has no parameter block: the note stands there
        EXPECT_EQ(has(lines, "WERTE DER EINGABE"), c.ausi);
        if (c.ausi) {
            EXPECT_TRUE(has(lines, "TRAEGER    BEMESSUNG STUFE   1"));
        }
    }
}

TEST_F(Dr100Test, ConcreteRowsMergeEqualSetsAndKeepTheDesignFlags) {
    eindat.EDRU(28) = 1;
    grube.KW = 0;
    bemort.IBER = 1;
    // MAXN and MINN at one depth with the same normal force share a row; MAXM, one depth lower,
    // stands alone
    for (int k : {1, 2, 3}) {
        bemerg.KPS(k) = 1;
        bemerg.IQPS(k) = 1;
        bemerg.ZPS(k) = k == 3 ? 5.0f : 4.5f;
        bemerg.NPS(k) = -120.0f;
        bemerg.MPS(k) = 180.0f + static_cast<float>(k);
        bemerg.ASSA(k) = 12.5f;
        bemerg.ASSI(k) = 0.0f;
        bemerg.MUES(k) = 0.4f;
    }
    bemerg.IBST(3) = 2; // the compression zone is too big: the text replaces the reinforcement
    const Bemerg::Flags flags = bemerg.KPS;
    Dr100(10);
    const std::vector<std::string> lines = written();
    EXPECT_EQ(bemerg.KPS, flags) << "the merge works on a copy";
    std::vector<std::string> rows;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == rec("$-1"))
            rows.push_back(lines[i + 1]);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 8), " 1  4.50");
    EXPECT_EQ(rows[0].substr(16, 6), "MANMIN");
    EXPECT_EQ(rows[0].substr(22, 17), "  -120.0    181.0");
    EXPECT_EQ(rows[0].substr(40, 15), " 12.50   0.00  ");
    EXPECT_EQ(rows[0].substr(55, 3), "0.4");
    EXPECT_EQ(rows[1].substr(0, 8), " 1  5.00");
    EXPECT_EQ(rows[1].substr(16, 6), "MAXM  ");
    EXPECT_EQ(rows[1].substr(22, 17), "  -120.0    183.0");
    EXPECT_EQ(rows[1].substr(40, 10), std::string(10, ' ')) << "text 1056 is empty in the fixture";
}

// The stress line of a steel wall shows the largest stress of this design, found before the print:
// the largest |stress| of any set of a sheet-pile wall, the largest edge stress of the condensed
// table of a soldier-pile wall (its stresses in kN/m², shown in MN/m²); an earlier value is never
// shown.
TEST_F(Dr100Test, SteelWallsShowTheLargestStressOfThisDesign) {
    struct Case {
        int kw;
        float sigma_set2, expected;
    };
    texts("1066 Normalspannung\n");
    eindat.EDRU(28) = 1;
    bemort.IBER = 1;
    bempar.SIGZ(1) = 240;
    for (const Case c : {Case{.kw = 3, .sigma_set2 = -187.5f, .expected = 187.5f},
                         Case{.kw = 2, .sigma_set2 = -165000.0f, .expected = 165.0f}}) {
        SCOPED_TRACE(c.kw);
        grube.KW = static_cast<std::int16_t>(c.kw);
        bemerg.SIGMX.fill(999.0f); // a value of an earlier design
        for (int k : {1, 2}) {
            bemerg.KPS(k) = 1;
            bemerg.ZPS(k) = k * 1.0f;
            bemerg.MPS(k) = 50.0f * k;
        }
        if (c.kw == 3) {
            bemerg.SSRI(1) = 120.0f;
            bemerg.SSRI(2) = c.sigma_set2;
        } else {
            quepr.SMAX(1, 1) = 90000.0f;
            quepr.SMIN(1, 2) = c.sigma_set2;
        }
        start_writing();
        Dr100(10);
        const std::vector<std::string> lines = written();
        const auto line = std::find_if(lines.begin(), lines.end(), [](const std::string &l) {
            return l.rfind("Normalspannung", 0) == 0;
        });
        ASSERT_NE(line, lines.end());
        EXPECT_EQ(line->substr(27, 7), " 240.00");
        EXPECT_NEAR(std::stof(line->substr(40, 7)), c.expected, 0.005) << *line;
    }
}

// The shear heading names the formula its variant uses, in the shipped texts: a bored pile's full
// circle takes tau0 = 4 V / (3 pi r^2), its chord variant and a concrete wall V / (b z).
TEST_F(Dr100Test, ShearHeadingNamesTheFormulaOfItsVariant) {
    texts(shipped_text_source());
    struct Case {
        std::int16_t kw, variant;
        const char *formula;
    };
    for (const Case c : {Case{1, 1, "Kreisquerschnitt, tau0 = 4 V/(3 pi r\xFD)"},
                         Case{1, 2, "Sehnenbreite als Rechteck, tau0 = V/(b z)"},
                         Case{0, 1, "Rechteckquerschnitt, tau0 = V/(b z)"}}) {
        SCOPED_TRACE(c.formula);
        grube.KW = c.kw;
        bempar.ISCHU = c.variant;
        eindat.EDRU(8) = 1, eindat.EDRU(28) = 1;
        start_writing();
        Dr100(10);
        const std::vector<std::string> lines = written();
        const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string &l) {
            return l.rfind("Schubbemessung", 0) == 0;
        });
        ASSERT_NE(heading, lines.end());
        EXPECT_EQ(heading->substr(23, std::string_view(c.formula).size()), c.formula);
    }
}

} // namespace
} // namespace tovu::test
