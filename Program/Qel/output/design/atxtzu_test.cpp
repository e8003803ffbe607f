// Deflection table: a single span run through the engine against the elastic closed form, and built
// records for the rows with only the elastic value, their notes and the tiny deflection.
#include "Program/Qel/output/design/design.h"

#include "Program/Qel/output/design/testing/design_testing.h"

namespace qel::test {
namespace {

class AtxtzuTest : public DesignListing {
protected:
    std::vector<std::string> run() {
        int unit = kListing;
        Atxtzu(unit);
        return text();
    }
};

const char *const kSingleSpan =
    "START\n 123, 1, 1, 2,\n"
    "STEUER\n  2, B, R,  30000.0, 0.0, 25,  4,  4,0.000010\n"
    "QUERS\n  1,  0.600000, 0.30000, 0.00000, 0.00000, 0.00000, 0.00000, 0.03000, 0.05000,\n"
    "FELDER\n 6.0000,  1, 10,-1.0000,A, 0.0000,  1,A, 0.0000,  1,  1,\n"
    "LAGER\n  1,G,   0.3000,D,          0.,          0.,  1, 0.000\n"
    "  2,G,   0.3000,D,          0.,          0.,  2, 0.000\n"
    "ALAST\n  1,  1, Q, 2,  10.000,   5.000,   0.000,  10.000,   5.000,   6.000,\n"
    "DURBIE\n  2.5, 0., 0.6,\n"
    "LAGVOL\nLANGDRUCK\nENDE\n";

TEST_F(AtxtzuTest, SingleSpanShowsTheElasticDeflectionOfTheClosedForm) {
    rectangle_beam({6.0f}, 30, 60, 30);
    engine(kSingleSpan);
    const auto lines = run();
    const std::size_t row = find(lines, " 1");
    ASSERT_LT(row, lines.size());
    const std::string &r = lines[row];
    EXPECT_EQ(r.size(), 66u);
    // largest deflection at mid-span, 5 q L^4 / (384 E J) under the full load, in mm
    const double q = 15, L = 6, EJ = 30000e3 * 0.3 * 0.6 * 0.6 * 0.6 / 12;
    EXPECT_NEAR(number(r, 3, 10), L / 2, 0.0005);
    EXPECT_NEAR(number(r, 11, 18), 1000 * 5 * q * L * L * L * L / (384 * EJ), 0.05);
    // state I, state II and probable value at the start (19-42) and the end (43-66) of creep:
    // creep makes each larger, the cracked state lies above the uncracked one
    for (int c = 19; c <= 35; c += 8) {
        EXPECT_GT(number(r, c + 24, c + 31), number(r, c, c + 7)) << "column " << c;
        EXPECT_GT(number(r, c, c + 7), 0.0);
    }
    EXPECT_GE(number(r, 27, 34), number(r, 19, 26));
    EXPECT_EQ(find(lines, "Annahmen"), lines.size()) << "no note: the Heft 240 values are there";
    const std::size_t note = find(lines, "Werte je Feld f");
    ASSERT_LT(note, lines.size()) << "the table names the live-load arrangement of its values";
    EXPECT_GT(note, row);
    EXPECT_NE(lines[note].find("Stellung der Verkehrslast:"), std::string::npos) << lines[note];
}

// Rows that have only the elastic value, by the type of the span's section.
struct ElasticCase {
    const char *name;
    std::vector<int> section_types; // per span
    std::vector<double> elastic;    // W(2) per span [m]
    std::vector<std::string> rows;  // expected rows (trailing blanks cut)
    std::vector<std::string> notes; // the first words of the note lines, in order
};

TEST_F(AtxtzuTest, OnlyElasticValuesGiveTheirNotes) {
    // clang-format off
    const std::vector<ElasticCase> cases = {
        {.name = "rectangle",
         .section_types = {2},
         .elastic = {0.0021},
         .rows = {" 1   2.500     2.1"},
         .notes = {"Werte je Feld", "auf dem Feld", "Annahmen", "z.B.", "zu stark"}},
        {.name = "lower T-beam, then rectangle: the other-shape note first",
         .section_types = {4, 2},
         .elastic = {0.0021, 0.0035},
         .rows = {" 1   2.500     2.1", " 2   2.500     3.5"},
         .notes = {"Werte je Feld", "auf dem Feld", "Berechnung", "geregelt!", "Annahmen", "z.B.", "zu stark"}},
        {.name = "0.049 mm: the span number alone", .section_types = {2}, .elastic = {0.000049}, .rows = {" 1"},
         .notes = {"Werte je Feld", "auf dem Feld", "Annahmen", "z.B.", "zu stark"}},
    };
    // clang-format on
    for (const ElasticCase &c : cases) {
        SCOPED_TRACE(c.name);
        out_->lines.clear();
        const int n = static_cast<int>(c.section_types.size());
        std::vector<ResultRecord> recs = {record(530, {1}, {10.0})};
        for (int j = 1; j <= n; ++j) {
            m03.cs(j) = j;
            m03.type(j) = c.section_types[static_cast<std::size_t>(j - 1)];
            recs.push_back(record(555, {j}, {2.5, c.elastic[static_cast<std::size_t>(j - 1)]}));
            recs.push_back(record(9000, {1020}, {}));
        }
        recs.push_back(record(560, {}, {}));
        recs.push_back(record(555, {9}, {1.0, 0.5}));
        results(recs);
        const auto lines = run();
        const std::size_t first = find(lines, " 1");
        ASSERT_LT(first + c.rows.size() + c.notes.size(), lines.size() + 1);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            std::string r = lines[first + i];
            EXPECT_EQ(r.size(), 66u);
            r.erase(r.find_last_not_of(' ') + 1);
            EXPECT_EQ(r, c.rows[i]);
        }
        for (std::size_t i = 0; i < c.notes.size(); ++i)
            EXPECT_EQ(lines[first + c.rows.size() + i].rfind(c.notes[i], 0), 0u)
                << lines[first + c.rows.size() + i];
        EXPECT_EQ(lines.size(), first + c.rows.size() + c.notes.size()) << "the group ends at record 560";
    }
}

TEST_F(AtxtzuTest, DeflectionsThatRoundToZeroHaveNoSign) {
    // a span bent upwards by -0.04 mm at the start of creep: every value prints as 0.0 or its own sign
    m03.cs(1) = 1;
    m03.type(1) = 2;
    results({record(530, {1}, {10.0}),
             record(555, {1}, {2.5, -0.00004, -0.00004, -0.0002, -0.00004, 0.0003, -0.00004, -0.0004}),
             record(560, {}, {})});
    const auto lines = run();
    const std::size_t row = find(lines, " 1");
    ASSERT_LT(row, lines.size());
    EXPECT_EQ(lines[row].substr(0, 66), " 1   2.500     0.0     0.0     0.0     0.0    -0.2     0.3    -0.4");
}

TEST_F(AtxtzuTest, NothingWithoutDeflectionsOrWithoutText) {
    results({record(530, {1}, {10.0})});
    EXPECT_TRUE(run().empty());
    EXPECT_TRUE(all().empty());
    results({record(555, {1}, {2.5, 0.002})});
    m07.text_mode = 0;
    EXPECT_TRUE(run().empty());
}

} // namespace
} // namespace qel::test
