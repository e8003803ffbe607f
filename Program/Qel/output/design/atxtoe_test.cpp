// Web openings from built records: two openings in one span and one in the next, the abscissas of
// the middle and the right edge from the opening widths, the span number on the first opening of a
// span only, the chord notes at their limits, the engine's chord messages once each, and the empty
// reinforcement columns.
#include "Program/Qel/output/design/design.h"

#include "Program/Qel/output/design/testing/design_testing.h"

namespace qel::test {
namespace {

class AtxtoeTest : public DesignListing {
protected:
    void SetUp() override {
        DesignListing::SetUp();
        m02.grade = 25; // zone-3 limit 3.0, zone-2 limit 1.8 MN/m²
        // span 1: openings 40 cm and 60 cm wide; span 2: one 50 cm wide (the second opening of the span)
        m06.ov1(1) = 100;
        m06.ov2(1) = 40;
        m06.ov1(11) = 80;
        m06.ov2(11) = 60;
        m06.ov1(12) = 120;
        m06.ov2(12) = 50;
    }
    std::vector<std::string> run() {
        int unit = kListing;
        Atxtoe(unit);
        return text();
    }
    // The records of one opening: edges, the three sections, the chords (depths, zones, stresses),
    // and the messages after them.
    static void opening(std::vector<ResultRecord> &r, int span, double x, int zone_upper, double d_upper,
                        double tau_upper, std::vector<int> messages = {}) {
        r.push_back(record(546, {span}, {x, 30, -5, 20, -10, 35, -6, 21, -11, 40, -7, 22, -12}));
        for (int q = 1; q <= 3; ++q)
            r.push_back(record(5460 + q, {span, 1, 1, 4},
                               {x + q * 0.1, -2.5 * q, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -12.5, 25.25}));
        r.push_back(record(547, {span, 1, zone_upper, 0},
                           {x, 1.5, 0.0, 2.5, 0.0, 3.0, 0.0, 4.0, 0.0, tau_upper, 0.8, d_upper, 40}));
        for (int m : messages)
            r.push_back(record(9000, {m}, {}));
    }
};

TEST_F(AtxtoeTest, FourTablesOverThreeOpenings) {
    std::vector<ResultRecord> recs = {record(530, {1}, {10})};
    opening(recs, 1, 1.0, 3, 25, 3.005, {50143, 50142, 50143});
    opening(recs, 1, 4.0, 2, 35, 3.006);
    opening(recs, 2, 1.2, 1, 35, 0.5);
    recs.push_back(record(550, {1}, {}));
    results(recs);
    const auto lines = run();

    // section forces: three rows per opening at x, x + width/2, x + width
    std::size_t at = find(lines, " 1    1.000");
    ASSERT_LT(at + 8, lines.size());
    EXPECT_NEAR(number(lines[at], 12, 21), 20, 1e-9) << "Q-MAX first";
    EXPECT_NEAR(number(lines[at], 22, 31), 30, 1e-9);
    EXPECT_NEAR(number(lines[at + 1], 4, 11), 1.0 + 0.40 / 2, 1e-9);
    EXPECT_NEAR(number(lines[at + 2], 4, 11), 1.0 + 0.40, 1e-9);
    EXPECT_NEAR(number(lines[at + 2], 12, 21), 22, 1e-9);
    EXPECT_TRUE(blank(lines[at + 3], 1, 2)) << "second opening of span 1";
    EXPECT_NEAR(number(lines[at + 5], 4, 11), 4.0 + 0.60, 1e-9);
    EXPECT_EQ(cols(lines[at + 6], 1, 2), " 2");
    EXPECT_NEAR(number(lines[at + 8], 4, 11), 1.2 + 0.50, 1e-9);

    // chord design: BM-MAX with its mark ("$" for 4), BM-MIN ("#" for 1), the steel or its blank
    at = find(lines, " 1   1.100");
    ASSERT_LT(at + 8, lines.size());
    EXPECT_EQ(cols(lines[at], 11, 22), "     25.250$");
    EXPECT_EQ(cols(lines[at], 23, 34), "    -12.500#");
    EXPECT_TRUE(blank(lines[at], 35, 49)) << "no bottom chord steel";
    EXPECT_EQ(cols(lines[at], 50, 64), "   2.50 _______");
    EXPECT_TRUE(blank(lines[at + 1], 1, 2));
    EXPECT_TRUE(blank(lines[at + 3], 1, 2));
    EXPECT_EQ(cols(lines[at + 6], 1, 2), " 2");

    // chord shear: zone 3 with 25 cm gives the thin-chord note; 3.005 is not above 3.0 + 0.005, 3.006
    // is; 50142 once, 50143 once with its two lines
    at = find(lines, " 1   1.000  Obergurt");
    ASSERT_LT(at, lines.size());
    // the column holds the design stress tau (tau0 squared over the zone-2 limit in zone 2), not tau0
    const std::size_t head = find(lines, "Fe       x  Gurt");
    ASSERT_LT(head, at);
    EXPECT_EQ(cols(lines[head], 51, 57), "   tau ") << "over the F6.2 field of columns 51-56";
    EXPECT_NEAR(number(lines[at], 26, 31), 25, 1e-9);
    EXPECT_EQ(cols(lines[at], 40, 41), " 3");
    const std::vector<std::string> first_opening(lines.begin() + static_cast<long>(at) + 1,
                                                 lines.begin() + static_cast<long>(at) + 7);
    EXPECT_EQ(first_opening[0].rfind("   Hinweis: Schubbereich 3", 0), 0u);
    EXPECT_EQ(cols(first_opening[1], 13, 21), "Untergurt");
    auto starts = [](const std::string &l, const char *utf8) {
        return l.rfind(plat::utf8_to_cp850(utf8), 0) == 0;
    };
    EXPECT_TRUE(starts(first_opening[2], "   Hauptdruckspannung über 2 tau03 =  6.00 MN/m²"))
        << first_opening[2];
    EXPECT_TRUE(starts(first_opening[3], "   Gurt vergrößern"));
    EXPECT_TRUE(starts(first_opening[4], "   Schubspannung über zul. tau02 = 1.80 MN/m²"))
        << first_opening[4];
    EXPECT_EQ(first_opening[5], "") << "a blank line before the next opening";
    EXPECT_TRUE(blank(lines[at + 7], 1, 2));
    EXPECT_TRUE(starts(lines[at + 8], "   Schubspannung über zul. tau03 = 3.00 MN/m²")) << lines[at + 8];

    // reinforcement: groups below 0.001 are empty, value and blank otherwise
    at = find(lines, " 1   1.000  Obergurt", at + 1);
    ASSERT_LT(at + 3, lines.size());
    EXPECT_TRUE(blank(lines[at], 26, 38)) << "T(3) is 0";
    EXPECT_EQ(cols(lines[at], 39, 51), "  1.50 ______");
    EXPECT_EQ(cols(lines[at], 52, 64), "  3.00 ______");
    EXPECT_EQ(cols(lines[at + 1], 13, 21), "Untergurt");
    EXPECT_EQ(cols(lines[at + 1], 39, 51), "  2.50 ______");
    EXPECT_NEAR(number(lines[at + 2], 52, 57), 4.0, 1e-9) << "hanging reinforcement left";
    EXPECT_TRUE(blank(lines[at + 4], 1, 2)) << "second opening of span 1";
}

// The two-span beam of 6 + 6 m (g = 10, p = 5 kN/m) with an opening 50 cm long 2.0 m from the left
// end of span 1 and one 40 cm long 1.5 m from the right end of span 2, run through the engine.
TEST_F(AtxtoeTest, EngineOpeningsStandAtTheirEdges) {
    m06 = {};
    m06.ov1(1) = 200;
    m06.ov2(1) = 50;
    m06.ov1(12) = 150;
    m06.ov2(12) = 40;
    rectangle_beam({6.0f, 6.0f}, 30, 60, 30);
    std::string input = slurp(suite::testing::source_file("Program/Qel/engine/testdata/a3/POS.MRV"));
    const std::size_t loads = input.find("ALAST");
    // the calculation program writes the second opening from the left end: 6.0 - 1.5 - 0.4
    input.insert(loads, "OEFFNUNG\n  1, 2.0, 0.2, 0.2, 0.5,\n  2, 4.1, 0.2, 0.2, 0.4,\n");
    engine(input);
    const auto lines = run();
    // the largest moment of span 1 (live load on it alone): A = 7/16 p L + 3/8 g L, M(x) = A x - q x²/2;
    // span 2 is its mirror image
    const double g = 10, p = 5, q = g + p, L = 6, A = 7.0 / 16 * p * L + 3.0 / 8 * g * L;
    auto m_max = [&](double x) { return A * x - q * x * x / 2; };
    struct Edge {
        double x, m;
    };
    const Edge edges[] = {{2.0, m_max(2.0)},     {2.25, m_max(2.25)},   {2.5, m_max(2.5)},
                          {4.1, m_max(L - 4.1)}, {4.3, m_max(L - 4.3)}, {4.5, m_max(L - 4.5)}};
    const std::size_t first = find(lines, " 1    2.000");
    ASSERT_LT(first + 6, lines.size());
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(lines[first + k]);
        EXPECT_NEAR(number(lines[first + k], 4, 11), edges[k].x, 0.0005);
        EXPECT_NEAR(number(lines[first + k], 22, 31), edges[k].m, 0.01);
    }
    EXPECT_NEAR(number(lines[first], 12, 21), A - q * 2.0, 0.01) << "the largest shear at the left edge";
    EXPECT_EQ(cols(lines[first + 3], 1, 2), " 2");
}

TEST_F(AtxtoeTest, NothingWithoutOpeningRecordsOrText) {
    results({record(530, {1}, {10}), record(550, {1}, {})});
    EXPECT_TRUE(run().empty());
    std::vector<ResultRecord> recs;
    opening(recs, 1, 1.0, 1, 35, 0.5);
    results(recs);
    m07.text_mode = 0;
    EXPECT_TRUE(run().empty());
    EXPECT_TRUE(all().empty());
}

// Section forces and chord moments that round to zero print as 0.00 and 0.000, without a sign.
TEST_F(AtxtoeTest, ValuesThatRoundToZeroPrintWithoutASign) {
    std::vector<ResultRecord> recs = {record(530, {1}, {10})};
    recs.push_back(record(546, {1}, {1.0, 30, -0.004, 20, -10, 35, -6, 21, -11, 40, -7, 22, -12}));
    for (int q = 1; q <= 3; ++q)
        recs.push_back(record(5460 + q, {1, 1, 1, 4},
                              {1.0 + q * 0.1, -0.0004, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.0004, 25.25}));
    recs.push_back(record(550, {1}, {}));
    results(recs);
    const auto lines = run();
    std::size_t at = find(lines, " 1    1.000");
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(cols(lines[at], 42, 51), "      0.00") << lines[at];
    at = find(lines, " 1   1.100");
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(cols(lines[at], 23, 34), "      0.000#") << lines[at];
    for (const std::string &l : lines)
        EXPECT_EQ(l.find("-0.00"), std::string::npos) << l;
}

} // namespace
} // namespace qel::test
