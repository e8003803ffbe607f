// Bending and shear design listing: the two-span beam of 6 + 6 m under g = 10 and p = 5 kN/m run
// through the engine, its support and field rows against the closed forms and an independent
// integration of the concrete law; built records for the row edits, the notes, the zone-3 stop and
// the deep-beam note.
#include "Program/Qel/output/design/design.h"

#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/output/design/testing/design_testing.h"

#include <cmath>

namespace qel::test {
namespace {

class AtxtbeTest : public DesignListing {
protected:
    void two_spans() {
        rectangle_beam({6.0f, 6.0f}, 30, 60, 30);
        const std::filesystem::path input =
            suite::testing::source_file("Program/Qel/engine/testdata/a3/POS.MRV");
        engine(slurp(input));
    }
    std::vector<std::string> run() {
        int unit = kListing;
        Atxtbe(unit, plat::Text<8>("dat0001."));
        return text();
    }
};

// Required steel [cm²] of the 30 x 60 rectangle for a service moment m [kNm] with the tension steel
// at depth h, B 25 and BSt 500, by the independent integration of the concrete law.
double steel(double m, double h, double hs) {
    double tension = 0, compression = 0;
    miravo::testing::BendingOracle{0.3, 0.6, 0, 0, h, hs, 17.5, 500}.design(std::fabs(m), tension,
                                                                            compression);
    return tension;
}

// A shear row: x in 1-6, a zone digit in 39 and 66 characters.
bool shear_row(const std::string &l) {
    return l.size() == 66 && l[38] >= '1' && l[38] <= '3' && l[2] == '.' &&
           l.find("Feld") == std::string::npos;
}

const double g = 10, p = 5, q = g + p, L = 6, t = 0.30;
// the largest field moment: live load on span 1 only, A = 7/16 p L + 3/8 g L
const double qa = 7.0 / 16 * p * L + 3.0 / 8 * g * L;

TEST_F(AtxtbeTest, TwoSpansLongForm) {
    two_spans();
    const auto lines = run();
    // the support row of span 1 is held until span 2 begins: extreme -q L²/8, rounded by the two
    // support forces 5/8 q L over the width t
    const std::size_t span2 = find(lines, " 2  0.000");
    ASSERT_LT(span2, lines.size());
    const std::string &support = lines[span2 - 1];
    EXPECT_EQ(cols(support, 1, 9), "    6.000");
    EXPECT_NEAR(number(support, 20, 27), -q * L * L / 8 + 2 * (5.0 / 8) * q * L * t / 8, 0.005);
    EXPECT_EQ(cols(support, 28, 28), "$") << "rounded over the support";
    EXPECT_TRUE(blank(support, 29, 47)) << "no bottom steel over the support";
    EXPECT_NEAR(number(support, 48, 54), steel(number(support, 20, 27), 0.57, 0.05),
                0.015 * number(support, 48, 54));
    EXPECT_EQ(cols(support, 55, 59), "  ___") << "no crack check: the diameter is part of the blank";
    // mid-span of span 1: live on span 1 gives the largest, live on span 2 the smallest moment
    std::size_t mid = find(lines, "    3.000");
    ASSERT_LT(mid, span2);
    const double qs = 3.0 / 8 * g * L - 1.0 / 16 * p * L;
    EXPECT_NEAR(number(lines[mid], 11, 18), qa * 3 - q * 9 / 2, 0.0051);
    EXPECT_NEAR(number(lines[mid], 20, 27), qs * 3 - g * 9 / 2, 0.0051);
    EXPECT_NEAR(number(lines[mid], 29, 35), steel(qa * 3 - q * 9 / 2, 0.55, 0.03),
                0.015 * number(lines[mid], 29, 35));
    EXPECT_TRUE(blank(lines[mid], 48, 66));
    // no row inside a support width, the axes once each
    const std::size_t first = find(lines, " 1  0.000");
    ASSERT_LT(first, span2);
    int at_end = 0;
    for (std::size_t i = first; i < find(lines, "", span2); ++i) {
        const double x = number(lines[i], 3, 9);
        EXPECT_FALSE((x > 0.0001 && x < t / 2 - 0.0001) || (x > L - t / 2 + 0.0001 && x < L - 0.0001))
            << lines[i];
        at_end += i < span2 && std::fabs(x - L) < 0.0005;
        if (i != first && i != span2) {
            EXPECT_TRUE(blank(lines[i], 1, 2)) << "the span number on the span's first row only";
        }
    }
    EXPECT_EQ(at_end, 1);

    // shear rows, all in zone 1 (largest tau0 far below 0.75 MN/m² of B 25): tau0 = Q / (b z), the
    // design stress 0.4 tau0 and the stirrups 0.4 tau0 b / (betaS / 1.75) of BSt 500
    int rows = 0;
    for (const std::string &l : lines) {
        if (!shear_row(l))
            continue;
        ++rows;
        SCOPED_TRACE(l);
        const double Q = std::fabs(number(l, 7, 14)), z = number(l, 31, 36);
        EXPECT_EQ(cols(l, 37, 39), "  1");
        EXPECT_NEAR(number(l, 40, 45), Q / (0.3 * z) / 1000, 0.005 + 0.01 * Q / (0.3 * z) / 1000);
        EXPECT_NEAR(number(l, 46, 52), 0.4 * Q / (0.3 * z) / 1000, 0.0051 + 0.004 * Q / (0.3 * z) / 1000);
        EXPECT_NEAR(number(l, 60, 66), 0.4 * Q / 1000 / z / (500 / 1.75) * 1e4,
                    0.01 + 0.01 * number(l, 60, 66));
    }
    EXPECT_GT(rows, 20);
    // the total of a side: from the support axis to the first design section the stirrups of that
    // section, then the trapezoid rule between the sections; a left side ends at the zero of the
    // shear (a triangle down to it), a right side at the support axis (the last section's stirrups)
    struct Side {
        const char *head;
        bool from_support;
        double end; // 0: the zero of the shear in the head line
    } sides[] = {{"Feld  1  links", true, 0}, {"Feld  1  rechts", false, L}};
    for (const Side &side : sides) {
        SCOPED_TRACE(side.head);
        const std::size_t at = find(lines, side.head);
        ASSERT_LT(at, lines.size());
        const double zero = number(lines[at], 23, 28);
        const double end = side.from_support ? zero : side.end;
        if (side.from_support) {
            EXPECT_NEAR(zero, qa / q, 0.0005) << "the zero of the shear of span 1 under its largest load";
        }
        double total = 0, x0 = side.from_support ? 0 : zero, a0 = 0;
        bool first = true;
        std::size_t i = at + 1;
        for (; i < lines.size() && lines[i].rfind("Summe", 0) != 0; ++i)
            if (shear_row(lines[i])) {
                const double x = number(lines[i], 1, 6), a = number(lines[i], 60, 66);
                total += (first && side.from_support ? a : (a + a0) / 2) * (x - x0);
                first = false;
                x0 = x;
                a0 = a;
            }
        total += (end - x0) * a0 * (side.from_support ? 0.5 : 1.0);
        ASSERT_LT(i, lines.size());
        EXPECT_NEAR(number(lines[i], 43, 48), total, 0.01);
    }
}

TEST_F(AtxtbeTest, TwoSpansShortFormListsTheSpecialPoints) {
    two_spans();
    m07.text_mode = 1;
    const auto lines = run();
    // span 1: the axes, the faces t/2 from them and the largest field moment at A / q
    const std::size_t first = find(lines, " 1  0.000"), span2 = find(lines, " 2  0.000");
    ASSERT_LT(span2, lines.size());
    std::vector<double> xs;
    for (std::size_t i = first; i < span2; ++i)
        xs.push_back(number(lines[i], 3, 9));
    const std::vector<double> want = {0, t / 2, qa / q, L - t / 2, L};
    ASSERT_EQ(xs.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(xs[k], want[k], 0.0005);
    EXPECT_NEAR(number(lines[first + 2], 11, 18), qa * qa / (2 * q), 0.005);
    // shear of span 1: the decisive section t/2 + h/2 (h = 0.55) on the left, and on the right the
    // row of the largest stirrups, which is no special point but stands for the side
    const std::size_t left = find(lines, "Feld  1  links"), right = find(lines, "Feld  1  rechts");
    ASSERT_LT(right, lines.size());
    std::vector<double> shear_x;
    for (std::size_t i = left; i < find(lines, "Feld  2", right); ++i)
        if (shear_row(lines[i]))
            shear_x.push_back(number(lines[i], 1, 6));
    ASSERT_EQ(shear_x.size(), 2u);
    EXPECT_NEAR(shear_x[0], t / 2 + 0.55 / 2, 0.0005);
    EXPECT_NEAR(shear_x[1], L - t / 2 - 0.55 / 2, 0.0005);
}

TEST_F(AtxtbeTest, PictureReferencesFollowTheGraphicsChoice) {
    two_spans();
    m07.graph_mode = 2; // all pictures
    run();
    std::vector<std::string> pictures;
    for (const auto &l : all())
        if (l.find("dat0001.1") != std::string::npos)
            pictures.push_back(l.substr(l.find("dat0001.1")));
    EXPECT_EQ(pictures, (std::vector<std::string>{"dat0001.109", "dat0001.103", "dat0001.104"}));
    EXPECT_EQ(ruvcom.shear_picture, 1);
}

TEST_F(AtxtbeTest, FlagPassWritesOnlyControlLines) {
    two_spans();
    m07.text_mode = 0;
    m07.graph_mode = 1; // pictures on one page: the pass decides whether the shear picture is listed
    const auto lines = run();
    EXPECT_TRUE(lines.empty()) << lines.front();
    std::vector<std::string> codes;
    for (const auto &l : all())
        codes.push_back(l.substr(0, 9));
    EXPECT_EQ(codes, (std::vector<std::string>{"\\  26   0", "\\   9   5", "\\  13   0", "\\  14   0",
                                               "\\  15   0", "\\  26   1"}));
    EXPECT_EQ(ruvcom.shear_picture, 1) << "the sides need stirrups";
}

// Rows of the bending table from built records 510 of one span of 5 m (30 x 60 cm, 1800 cm²,
// concrete B 15: the steel note from 5 % = 90 cm², compression steel from 1 % = 18 cm²).
struct BendingRow {
    const char *name;
    double x, w7, w8, w9, w10, mark7, mark8;
    int top_bar, bottom_bar;
    std::vector<std::pair<int, std::string>> want; // (first column, text)
};

TEST_F(AtxtbeTest, BendingRowEditsAndNotes) {
    rectangle_beam({5.0f}, 30, 60, 0);
    m02.grade = 15;
    m06.state(9) = 4; // crack check on
    m06.crack_width = 0.25f;
    // clang-format off
    const std::vector<BendingRow> rows = {
        {.name = "axis", .x = 0, .w7 = 0, .w8 = 0, .w9 = 0, .w10 = 0, .mark7 = 0, .mark8 = 0, .top_bar = 0,
         .bottom_bar = 0, .want = {{1, " 1  0.000"}}},
        {.name = "moments within 0.001: no field-minimum mark; small steel shows no bar",
         .x = 1, .w7 = 20.0005, .w8 = 20, .w9 = 1.5, .w10 = 0, .mark7 = 2, .mark8 = 2, .top_bar = 0, .bottom_bar = 12,
         .want = {{11, "   20.00    20.00    1.50  /  _______"}, {48, std::string(19, ' ')}}},
        {.name = "moments apart: both marks", .x = 2, .w7 = 30, .w8 = 10, .w9 = 3, .w10 = 0, .mark7 = 2, .mark8 = 2,
         .top_bar = 0, .bottom_bar = 14, .want = {{11, "   30.00*   10.00*   3.00  14 _______"}}},
        {.name = "negative moments: no field-minimum mark, the face mark stays",
         .x = 3, .w7 = -5, .w8 = -40, .w9 = 0, .w10 = 5, .mark7 = 2, .mark8 = 1, .top_bar = 16, .bottom_bar = 0,
         .want = {{11, "   -5.00   -40.00#"}, {29, std::string(19, ' ')}, {48, "   5.00  16 _______"}}},
        {.name = "steel above 5 %", .x = 4, .w7 = 100, .w8 = 50, .w9 = 95, .w10 = 0, .mark7 = 0, .mark8 = 0,
         .top_bar = 0, .bottom_bar = 25, .want = {{29, "  95.00! 25 _______"}}},
        {.name = "compression steel above 1 %", .x = 4.5, .w7 = 100, .w8 = 50, .w9 = 30, .w10 = 20, .mark7 = 0,
         .mark8 = 0, .top_bar = 12, .bottom_bar = 20, .want = {{29, "  30.00  20 _______  20.00! 12 _______"}}},
        {.name = "and larger than the tension steel", .x = 4.8, .w7 = 100, .w8 = 50, .w9 = 10, .w10 = 20, .mark7 = 0,
         .mark8 = 0, .top_bar = 12, .bottom_bar = 20, .want = {{29, "  10.00! 20 _______  20.00! 12 _______"}}},
        {.name = "compression steel without a bar diameter stays listed", .x = 4.9, .w7 = 100, .w8 = 50, .w9 = 30,
         .w10 = 20, .mark7 = 0, .mark8 = 0, .top_bar = 0, .bottom_bar = 20,
         .want = {{29, "  30.00  20 _______  20.00! /  _______"}}},
        {.name = "end of the last span: written at once", .x = 5, .w7 = 0, .w8 = 0, .w9 = 0, .w10 = 0, .mark7 = 0,
         .mark8 = 0, .top_bar = 0, .bottom_bar = 0, .want = {{1, "    5.000"}}},
    };
    // clang-format on
    std::vector<ResultRecord> recs;
    for (const BendingRow &r : rows)
        recs.push_back(record(510, {1, r.top_bar, 0, r.bottom_bar, 0},
                              {r.x, 0, 0, 0, 0, 0, r.w7, r.w8, r.w9, r.w10, r.mark7, r.mark8}));
    recs.push_back(record(520, {1}, {}));
    results(recs);
    m07.text_mode = 2;
    const auto lines = run();
    const std::size_t first = find(lines, " 1  0.000");
    ASSERT_LT(first + rows.size() + 4, lines.size());
    EXPECT_NE(lines[first - 3].find("Rissbreite 0.25 mm"), std::string::npos) << lines[first - 3];
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(rows[k].name);
        for (const auto &[column, want] : rows[k].want)
            EXPECT_EQ(cols(lines[first + k], column, column + static_cast<int>(want.size()) - 1), want)
                << lines[first + k];
    }
    // the three notes after a blank line, the steel limit of B 15 in the first
    std::size_t notes = first + rows.size();
    EXPECT_EQ(lines[notes], "");
    EXPECT_NE(lines[notes + 1].find("5%"), std::string::npos) << lines[notes + 1];
    EXPECT_EQ(lines[notes + 2].rfind("! Druckbewehrung", 0), 0u);
    EXPECT_EQ(lines[notes + 3].rfind("! Zugbewehrung", 0), 0u);
}

TEST_F(AtxtbeTest, WithoutCrackCheckTheBarColumnsAreBlanks) {
    rectangle_beam({5.0f}, 30, 60, 0);
    results({record(510, {1, 0, 0, 0, 0}, {0.0}),
             record(510, {1, 12, 0, 14, 0}, {2.5, 0, 0, 0, 0, 0, 40, 20, 3.0, 2.5}),
             record(510, {1, 0, 0, 0, 0}, {5.0})});
    const auto lines = run();
    const std::size_t row = find(lines, "    2.500");
    ASSERT_LT(row, lines.size());
    EXPECT_EQ(cols(lines[row], 29, 66), "   3.00  __________   2.50  __________");
}

// Spans that count as deep beams by the ratio of depth to length and the span's place in the beam.
struct DeepCase {
    const char *name;
    std::vector<float> lengths; // [m]
    int first_support, last_support;
    const char *want; // line 2 of the note, "" for no note
};

TEST_F(AtxtbeTest, DeepBeamNoteBySpanCategory) {
    // clang-format off
    const std::vector<DeepCase> cases = {
        {.name = "single span, hinged: above 0.5", .lengths = {3.9f}, .first_support = 0, .last_support = 0,
         .want = "in Feld  1"},
        {.name = "single span, hinged: 0.5 exactly", .lengths = {4.0f}, .first_support = 0, .last_support = 0,
         .want = ""},
        {.name = "cantilever (limit 1.0) and the span beside it (single span, 0.5)", .lengths = {1.9f, 3.9f},
         .first_support = 2, .last_support = 0, .want = "in Feld  1 2"},
        {.name = "ten spans: inner 0.3, ends 0.4; numbers of two digits take three columns",
         .lengths = {10, 10, 10, 10, 10, 10, 10, 10, 6.5f, 4.9f}, .first_support = 0, .last_support = 0,
         .want = "in Feld  9 10"},
        {.name = "both ends fixed: every span inner", .lengths = {6.5f, 6.5f}, .first_support = 3, .last_support = 3,
         .want = "in Feld  1 2"},
    };
    // clang-format on
    for (const DeepCase &c : cases) {
        SCOPED_TRACE(c.name);
        out_->lines.clear();
        reset_blocks();
        rectangle_beam(c.lengths, 30, 200, 0);
        m04.type(1) = c.first_support;
        m04.type(m04.ns) = c.last_support;
        m07.text_mode = 0;
        results({record(530, {1}, {})});
        const auto lines = run();
        const std::size_t note = find(lines, "in Feld");
        if (std::string(c.want).empty()) {
            EXPECT_EQ(note, lines.size());
        } else {
            ASSERT_LT(note, lines.size());
            std::string l = lines[note];
            l.erase(l.find_last_not_of(' ') + 1);
            EXPECT_EQ(l, c.want);
        }
    }
}

// The shear zone of a side from its largest stress: B 25 limits 0.50 (slab zone 1), 0.75 (beam
// zone 1), 1.80 (zone 2), each with 0.004 of tolerance; a slab deeper than 30 cm takes the factor
// 20/d + 0.33, at a hinged end support 12/d + 0.6.
struct ZoneCase {
    const char *name;
    int type;     // cross-section type, 1 slab
    float depth;  // [cm]
    int end_type; // type of both end supports
    int side;     // 0 left, 1 right
    double tmax;  // the side's largest stress [MN/m²]
    int zone;
};

TEST_F(AtxtbeTest, ShearZoneOfASide) {
    const double f40 = 20.0 / 40 + 0.33, hinged40 = 12.0 / 40 + 0.6;
    // clang-format off
    const std::vector<ZoneCase> cases = {
        {.name = "beam just within the zone-1 limit", .type = 2, .depth = 60, .end_type = 0, .side = 0, .tmax = 0.7539, .zone = 1},
        {.name = "beam above it", .type = 2, .depth = 60, .end_type = 0, .side = 0, .tmax = 0.7541, .zone = 2},
        {.name = "beam just within the zone-2 limit", .type = 2, .depth = 60, .end_type = 0, .side = 1, .tmax = 1.8039, .zone = 2},
        {.name = "beam above it", .type = 2, .depth = 60, .end_type = 0, .side = 1, .tmax = 1.8041, .zone = 3},
        {.name = "thin slab, no factor", .type = 1, .depth = 20, .end_type = 3, .side = 0, .tmax = 0.5039, .zone = 1},
        {.name = "thin slab above", .type = 1, .depth = 20, .end_type = 3, .side = 0, .tmax = 0.5041, .zone = 2},
        {.name = "deep slab, fixed end", .type = 1, .depth = 40, .end_type = 3, .side = 0, .tmax = 0.504 * f40 - 0.0005, .zone = 1},
        {.name = "deep slab, fixed end, above", .type = 1, .depth = 40, .end_type = 3, .side = 0, .tmax = 0.504 * f40 + 0.0005, .zone = 2},
        {.name = "deep slab, hinged end", .type = 1, .depth = 40, .end_type = 0, .side = 1, .tmax = 0.504 * hinged40 - 0.0005, .zone = 1},
        {.name = "deep slab, hinged end, above", .type = 1, .depth = 40, .end_type = 0, .side = 1, .tmax = 0.504 * hinged40 + 0.0005, .zone = 2},
    };
    // clang-format on
    for (const ZoneCase &c : cases) {
        SCOPED_TRACE(c.name);
        out_->lines.clear();
        reset_blocks();
        rectangle_beam({5.0f}, 100, c.depth, 0, c.type);
        m02.grade = 25;
        m04.type(1) = m04.type(2) = c.end_type;
        m07.text_mode = 2;
        const double x = c.side == 0 ? 0.5 : 4.5, q = c.side == 0 ? 50 : -50;
        results({record(500, {1, 0}, {0.0}),
                 record(541, {1, c.side, 1}, {x, 2.5, 10, 0.5, q, q, c.tmax, 0.1, 1.0, 2.0, q, c.tmax})});
        const auto lines = run();
        const std::size_t row = find(lines, c.side == 0 ? " 0.500" : " 4.500");
        ASSERT_LT(row, lines.size());
        EXPECT_EQ(number(lines[row], 37, 39), c.zone) << lines[row];
    }
}

TEST_F(AtxtbeTest, SpanStartingWithItsRightSide) {
    rectangle_beam({5.0f}, 30, 60, 0);
    // the first shear record of the span is of the right side, its shear force positive
    results({record(500, {1, 0}, {0.0}),
             record(541, {1, 1, 1}, {0.5, 0.2, 10, 0.5, 40, 40, 0.3, 0.12, 0.5, 1.5, 40, 0.3}),
             record(541, {1, 1, 1}, {4.5, 0.2, 10, 0.5, -45, -45, 0.35, 0.14, 0.5, 1.7, -45, 0.35})});
    const auto lines = run();
    EXPECT_EQ(find(lines, "Feld  1  rechts"), lines.size()) << "line 1 stands for the side";
    const std::size_t head = find(lines, "Feld  1  links");
    ASSERT_LT(head, lines.size());
    EXPECT_EQ(find(lines, "Feld  1  links", head + 1), lines.size()) << "no head of a left side";
    EXPECT_NEAR(number(lines[head], 23, 28), 0.2, 1e-9) << "the zero of the shear of the side";
    EXPECT_NE(lines[head].find("0.35"), std::string::npos) << "the side's largest stress";
}

TEST_F(AtxtbeTest, ShearRowValuesThatRoundToZeroHaveNoSign) {
    rectangle_beam({5.0f}, 30, 60, 0);
    // a section near the zero of moment and shear: Q -0.04, M -0.03, tau -0.004 print as zeros
    results(
        {record(500, {1, 0}, {0.0}),
         record(541, {1, 0, 1}, {0.5, 2.5, -0.03, 0.5, -0.04, -0.02, -0.001, -0.004, 0.5, 1.5, -0.04, 0.8})});
    const auto lines = run();
    const std::size_t row = find(lines, " 0.500");
    ASSERT_LT(row, lines.size());
    const std::string want = " 0.500     0.0     0.0     0.0  0.50  2  0.00   0.00";
    EXPECT_EQ(lines[row].substr(0, want.size()), want);
}

TEST_F(AtxtbeTest, SlabInZoneOneHasNoStirrupColumnsAndNoTotal) {
    rectangle_beam({5.0f}, 100, 20, 0, 1);
    results({record(500, {1, 0}, {0.0}),
             record(541, {1, 0, 1}, {0.5, 2.5, 10, 0.15, 40, 40, 0.3, 0.12, 0.5, 1.5, 40, 0.3}),
             record(541, {1, 1, 1}, {4.5, 2.5, 10, 0.15, -40, -40, 0.3, 0.12, 0.5, 1.5, -40, 0.3})});
    const auto lines = run();
    const std::size_t row = find(lines, " 0.500");
    ASSERT_LT(row, lines.size());
    EXPECT_EQ(cols(lines[row], 37, 39), "  1");
    EXPECT_TRUE(blank(lines[row], 53, 66)) << lines[row];
    EXPECT_EQ(find(lines, "Summe"), lines.size());
}

TEST_F(AtxtbeTest, ShearStressAboveZoneThreeStopsTheTable) {
    rectangle_beam({5.0f}, 30, 60, 0);
    m07.graph_mode = 2;
    m07.text_sel(10) = 4;
    // B 25: zone-3 limit 3.0; the left side's largest stress 3.2
    results({record(500, {1, 0}, {0.0}),
             record(541, {1, 0, 3}, {0.5, 2.5, 10, 0.5, 150, 150, 3.2, 3.2, 1.0, 9.0, 160, 3.2}),
             record(541, {1, 0, 3}, {1.0, 2.5, 10, 0.5, 140, 140, 3.0, 3.0, 1.0, 8.0, 150, 3.0}),
             record(551, {1}, {}),
             record(541, {1, 1, 1}, {4.5, 2.5, 10, 0.5, -140, -140, 0.3, 0.1, 1, 1, -150, 0.3}),
             record(552, {1}, {})});
    const auto lines = run();
    const std::size_t stop = find(lines, plat::utf8_to_cp850("Schubspannung über dem Grenzwert 3.00 MN/m²"));
    ASSERT_LT(stop, lines.size());
    EXPECT_EQ(find(lines, "Feld  1  rechts"), lines.size()) << "nothing after the stop";
    for (const auto &l : all())
        EXPECT_EQ(l.find("dat0001.104"), std::string::npos) << "no shear picture after a stop";
    EXPECT_EQ(find(lines, "Keine rechnerische"), lines.size()) << "the section failed: no all-clear note";
}

TEST_F(AtxtbeTest, ClosingNoteSaysWhatTheShearDesignFound) {
    // a slab in zone 1 needs no stirrups; a section given only by I (kind 7) gets no shear design at
    // all, beside a shear force of 225 kN: no all-clear there
    const std::vector<ResultRecord> slab_rows = {
        record(500, {1, 0}, {0.0}),
        record(541, {1, 0, 1}, {0.5, 2.5, 10, 0.5, 10, 10, 0.1, 0.0, 0.0, 0.0, 10, 0.1}),
        record(541, {1, 1, 1}, {4.5, 2.5, 10, 0.5, -10, -10, 0.1, 0.0, 0.0, 0.0, -10, 0.1})};
    const std::vector<ResultRecord> undesigned = {record(500, {1, 0}, {0.0, 225.0, 337.5}),
                                                  record(500, {1, 4}, {3.0, 0.0, 337.5})};
    struct Row {
        const char *name;
        int type;
        std::vector<ResultRecord> recs;
        const char *note, *absent;
    } rows[] = {
        {"slab in zone 1", 1, slab_rows, "Keine rechnerische Schubbewehrung", "Keine Schubbemessung"},
        {"section by I only", 7, undesigned, "Keine Schubbemessung möglich: Querschnitt nur durch I",
         "Keine rechnerische"},
        {"no shear rows otherwise", 2, undesigned, "Keine Schubbemessung: die Ergebnisse",
         "Keine rechnerische"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        out_->lines.clear();
        ruvcom.shear_picture = 0;
        rectangle_beam({5.0f}, 100, 20, 0, r.type);
        m07.text_sel(10) = 4;
        results(r.recs);
        const auto lines = run();
        EXPECT_NE(find(lines, plat::utf8_to_cp850(r.note)), lines.size());
        EXPECT_EQ(find(lines, r.absent), lines.size());
        EXPECT_EQ(ruvcom.shear_picture, 0);
    }
}

} // namespace
} // namespace qel::test
