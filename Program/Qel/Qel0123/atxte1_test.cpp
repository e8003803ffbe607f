// Input echo, part 1, on small beams with the shipped templates: what each line holds (values in
// the columns of their table heads, checked against hand calculations), the support letters, the
// haunch rows, the web openings and the picture references with their control lines.
#include "Program/Qel/Qel0123/atxte1.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/ardtxt.h"
#include "Program/Qel/Qel0123/atxte.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "incl/commal.h"
#include "incl/qwmeta.h"
#include "platform/runtime/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qel {
namespace {

class Atxte1Test : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        test::reset_blocks();
        reset_ardcom();
        const std::filesystem::path source = suite::testing::source_file("data/ausqel.txt");
        spit(work() / "AUSQEL.TXT", plat::utf8_to_cp850(slurp(source)));
        msk::qwmeta.kanakt = 10;
        out_ = test::memory_lines(10);
        m02 = {.concrete = 1,
               .design = 1,
               .grade = 25,
               .steel_bending = 4,
               .steel_shear = 3,
               .emod = 30000.0f,
               .unit_weight = 25.0f};
    }
    void TearDown() override {
        reset_ardcom();
        ShellTree::TearDown();
    }
    // A rectangle b x d as cross-section k.
    static void rectangle(int k, float b, float d) {
        m03.type(k) = 2;
        m03.b0(k) = b;
        m03.d(k) = d;
        m03.edge_top(k) = 3.0f;
        m03.edge_bot(k) = 4.0f;
    }
    std::vector<std::string> run(const char *prefix = "POS00001") {
        int channel = 10;
        Atxte1(channel, plat::Text<8>(prefix));
        return out_->lines;
    }
    // The text lines (control lines left out) that start with `start`.
    static std::vector<std::string> starting(const std::vector<std::string> &lines, std::string_view start) {
        std::vector<std::string> found;
        for (const auto &l : lines)
            if (l.rfind(start, 0) == 0)
                found.push_back(l);
        return found;
    }
    static std::string cols(const std::string &l, int first, int last) {
        std::string s = l;
        s.resize(80, ' ');
        return s.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
    }
    static double number(const std::string &l, int first, int last) {
        return std::stod(cols(l, first, last));
    }
    std::shared_ptr<plat::MemoryFile> out_;
};

// A left cantilever of 1.5 m and a span of 6.0 m, a rectangle 30 x 60.
TEST_F(Atxte1Test, CantileverBeam) {
    m03.n = 2;
    for (int j : {1, 2}) {
        m03.cs(j) = 1;
        m03.length(j) = j == 1 ? 1.5f : 6.0f;
    }
    m03.nq = 1;
    m03.used(1) = 1;
    rectangle(1, 30.0f, 60.0f);
    m04.ns = 3;
    m04.type(1) = 2;
    m04.type(2) = 0;
    m04.type(3) = 3;
    m04.bearing(2) = 1;
    m04.width(2) = 24.0f;
    m04.width(3) = 30.0f;
    const auto lines = run();

    // General data: grade and E modulus, no unit weight line without self-weight, the two steels.
    const auto concrete = starting(lines, "Beton ");
    ASSERT_EQ(concrete.size(), 1u);
    EXPECT_NE(concrete[0].find("B25"), std::string::npos);
    EXPECT_NE(concrete[0].find(" 30000 MN/m"), std::string::npos);
    EXPECT_TRUE(starting(lines, "Wichte").empty());
    const auto steel = starting(lines, "Betonstahl");
    ASSERT_EQ(steel.size(), 1u);
    EXPECT_NE(steel[0].find("BSt 500 S"), std::string::npos);
    EXPECT_NE(steel[0].find("BSt 420 S"), std::string::npos);

    // One row per span; I of a rectangle b d³ / 12 in 10⁴ cm⁴ in columns 59-66.
    const auto span1 = starting(lines, " 1   1.500"), span2 = starting(lines, " 2   6.000");
    ASSERT_EQ(span1.size(), 1u);
    ASSERT_EQ(span2.size(), 1u);
    EXPECT_EQ(cols(span1[0], 13, 19), "Feld   ");
    EXPECT_NEAR(number(span2[0], 22, 29), 6.0, 1e-9);
    EXPECT_NEAR(number(span2[0], 59, 66), 30.0 * 60 * 60 * 60 / 12 / 1e4, 1e-4);
    EXPECT_EQ(cols(span2[0], 30, 57), std::string(28, ' ')) << "a rectangle has no flange values";
    EXPECT_FLOAT_EQ(m03.area(2), 30.0f * 60.0f);

    // Cross-section table: dimensions and the reinforcement distances.
    const auto section = starting(lines, " 1  Rechteck");
    ASSERT_EQ(section.size(), 1u);
    EXPECT_NEAR(number(section[0], 26, 32), 30.0, 1e-9);
    EXPECT_NEAR(number(section[0], 33, 39), 60.0, 1e-9);
    EXPECT_EQ(cols(section[0], 40, 53), std::string(14, ' '));
    EXPECT_NEAR(number(section[0], 54, 59), 3.0, 1e-9);
    EXPECT_NEAR(number(section[0], 60, 65), 4.0, 1e-9);

    // Supports "O", "A", "B": the cantilever end shows its letter and type only.
    std::vector<std::string> support_rows;
    for (const char *letter : {" O  ", " A  ", " B  "}) {
        const auto r = starting(lines, letter);
        ASSERT_EQ(r.size(), 1u) << letter;
        support_rows.push_back(r[0]);
    }
    EXPECT_EQ(cols(support_rows[0], 5, 13), "Kragarm  ");
    EXPECT_EQ(cols(support_rows[0], 14, 66), std::string(53, ' '));
    EXPECT_EQ(cols(support_rows[1], 5, 14), "Gelenkig  ");
    EXPECT_NEAR(number(support_rows[1], 15, 20), 24.0, 1e-9);
    EXPECT_EQ(cols(support_rows[1], 22, 33), "Beton dir.  ");
    EXPECT_EQ(cols(support_rows[2], 5, 14), "Volleinsp.");

    // No columns, no openings, no pictures in the default output modes.
    EXPECT_TRUE(starting(lines, "Stiele").empty());
    EXPECT_TRUE(starting(lines, "Aussparungen").empty());
    EXPECT_TRUE(starting(lines, "\\  25").empty());
}

// The springs are listed in the supports mask's units, and the heading says so above each column.
TEST_F(Atxte1Test, SpringsUnderTheirUnits) {
    m03.n = 1;
    m03.cs(1) = 1;
    m03.length(1) = 6.0f;
    m03.nq = 1;
    m03.used(1) = 1;
    rectangle(1, 30.0f, 60.0f);
    m04.ns = 2;
    m04.type(1) = 0;
    m04.type(2) = 1;
    m04.rot_spring(2) = 20.0f;  // MNm/rad, as typed in the supports mask
    m04.vert_spring(2) = 50.0f; // MN/m
    const auto lines = run();
    const auto row = starting(lines, " B  ");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_NEAR(number(row[0], 39, 49), 20.0, 1e-9);
    EXPECT_NEAR(number(row[0], 56, 66), 50.0, 1e-9);
    const auto units = std::find_if(lines.begin(), lines.end(), [](const std::string &l) {
        return l.find("[MNm/r]") != std::string::npos;
    });
    ASSERT_NE(units, lines.end());
    EXPECT_NE(cols(*units, 39, 49).find("[MNm/r]"), std::string::npos);
    EXPECT_NE(cols(*units, 56, 66).find("[MN/m]"), std::string::npos);
}

// With the design the calculation takes no vertical spring: a spring in the table is followed by a
// line that says so; without the design, or with no spring, there is none.
TEST_F(Atxte1Test, VerticalSpringLeftOutByTheDesignIsSaid) {
    const std::string note = " Wegfedern werden bei Bemessung nicht angesetzt (starre Lager).";
    struct Case {
        int design;
        float spring;
        bool said;
    };
    for (const Case c : {Case{1, 5.0f, true}, Case{0, 5.0f, false}, Case{1, 0.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "design " << c.design << ", spring " << c.spring);
        out_ = test::memory_lines(10);
        m02.design = c.design;
        m03.n = 2;
        m03.length(1) = m03.length(2) = 6.0f;
        m03.cs(1) = m03.cs(2) = 1;
        m03.nq = 1;
        m03.used(1) = 1;
        rectangle(1, 30.0f, 60.0f);
        m04.ns = 3;
        m04.vert_spring(2) = c.spring;
        const auto lines = run();
        const auto row = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string &l) { return l.rfind(" C  ", 0) == 0; });
        ASSERT_NE(row, lines.end());
        // the note, when there is one, follows the last support row, inside the table's group
        const bool said = row + 1 != lines.end() && *(row + 1) == note;
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), note), c.said ? 1 : 0);
    }
}

// The heading group's control lines around the span table.
TEST_F(Atxte1Test, HeadingGroupControlLines) {
    m03.n = 1;
    m03.cs(1) = 1;
    m03.length(1) = 5.0f;
    m03.nq = 1;
    m03.used(1) = 1;
    rectangle(1, 25.0f, 50.0f);
    m04.ns = 2;
    const auto lines = run();
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string &l) { return l.rfind("Feldeinteilung", 0) == 0; });
    ASSERT_NE(at, lines.end());
    const std::size_t i = static_cast<std::size_t>(at - lines.begin());
    // Empty line, 26 0, 9 (N + 1), heading row 1, 30 0 with the entry, row 2, 13 0, head, 14 0.
    EXPECT_EQ(lines[i - 5], "");
    EXPECT_EQ(lines[i - 4].substr(0, 9), "\\  26   0");
    EXPECT_EQ(lines[i - 3].substr(0, 9), "\\   9   5");
    EXPECT_EQ(lines[i - 1], "\\  30   0  16Feldeinteilung  ");
    EXPECT_EQ(lines[i + 1].substr(0, 9), "\\  13   0");
    EXPECT_EQ(lines[i + 4].substr(0, 9), "\\  14   0");
    EXPECT_EQ(lines[i + 6].substr(0, 9), "\\  15   0");
    EXPECT_EQ(lines[i + 7].substr(0, 9), "\\  26   1");
}

// A T-beam span with a left haunch into a deeper rectangle, and a web opening in the span.
// A section mark keeps its length where that ends at a blank and is never cut inside a word.
TEST(SectionMark, NeverCutsAWord) {
    const struct {
        const char *heading;
        int length;
        const char *mark;
    } cases[] = {
        {"Feldeinteilung            ", 16, "Feldeinteilung  "},
        {"Schnittgrößen und Auflagerkräfte    ", 15, "Schnittgrößen und Auflagerkräfte"},
        {"Schubbemessung  (Bügelbewehrung je Feldseite)", 24,
         "Schubbemessung  (Bügelbewehrung je Feldseite)"},
        {"Momentennullpunkte   ", 19, "Momentennullpunkte "},
        {"Auflager", 8, "Auflager"},
        {"Belastung", 20, "Belastung"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.heading);
        const std::string heading = plat::utf8_to_cp850(c.heading);
        EXPECT_EQ(std::string(echo_step::section_mark(heading, c.length)), plat::utf8_to_cp850(c.mark));
    }
}

TEST_F(Atxte1Test, HaunchAndOpenings) {
    m02.openings = 1;
    m03.n = 1;
    m03.length(1) = 8.0f;
    m03.kind(1) = 1;
    m03.cs(1) = 1;
    m03.cs_l(1) = 2;
    m03.cs_r(1) = 1;
    m03.haunch_l(1) = 1.2f;
    m03.nq = 2;
    m03.used(1) = 1;
    m03.used(2) = 2;
    m03.type(1) = 3;
    m03.b0(1) = 30.0f;
    m03.d(1) = 60.0f;
    m03.t_top(1) = 15.0f;
    m03.b_top(1) = 100.0f;
    rectangle(2, 30.0f, 90.0f);
    m04.ns = 2;
    m06.ov1(1) = 50.0f;
    m06.ov2(1) = 40.0f;
    m06.ov3(1) = 20.0f;
    m06.ov4(1) = 10.0f;
    m07.graph_mode = 3;
    m07.graph_sel(2) = 4;
    const auto lines = run();

    // The haunch row (its span columns blank) and the main row of the T-beam.
    const auto main = starting(lines, " 1   8.000");
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(cols(main[0], 13, 19), "Voute  ");
    EXPECT_EQ(cols(main[0], 20, 21), " 2");
    EXPECT_NEAR(number(main[0], 22, 29), 1.2, 1e-6);
    EXPECT_NEAR(number(main[0], 59, 66), 30.0 * 90 * 90 * 90 / 12 / 1e4, 1e-3);
    const auto it = std::find(lines.begin(), lines.end(), main[0]);
    ASSERT_NE(it + 1, lines.end());
    const std::string t_row = *(it + 1);
    EXPECT_EQ(cols(t_row, 1, 12), std::string(12, ' '));
    EXPECT_EQ(cols(t_row, 13, 19), "Feld   ");
    EXPECT_NEAR(number(t_row, 22, 29), 8.0 - 1.2, 1e-5);
    EXPECT_NEAR(number(t_row, 44, 50), 100.0, 1e-9);
    // T-beam: flange 100 x 15 over a web 30 x 45, parallel-axis theorem about the centroid.
    const double A1 = 100.0 * 15, A2 = 30.0 * 45, yc = (A1 * 7.5 + A2 * (15 + 22.5)) / (A1 + A2);
    const double I = 100.0 * 15 * 15 * 15 / 12 + A1 * (yc - 7.5) * (yc - 7.5) + 30.0 * 45 * 45 * 45 / 12 +
                     A2 * (37.5 - yc) * (37.5 - yc);
    EXPECT_NEAR(number(t_row, 59, 66), I / 1e4, 1e-3);
    EXPECT_NEAR(m03.area(1), A1 + A2, 0.01);

    // The opening: distance, distance from the top, length, height; opening 2 blank.
    const auto opening = starting(lines, "  1  ");
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ((std::vector{number(opening[0], 6, 12), number(opening[0], 13, 19), number(opening[0], 20, 26),
                           number(opening[0], 27, 33)}),
              (std::vector<double>{50.0, 10.0, 40.0, 20.0}));
    EXPECT_EQ(cols(opening[0], 34, 61), std::string(28, ' '));
    EXPECT_EQ(m06.open_count, 1);

    // Only the elevation picture is chosen: its name and no closing 23 1 after it.
    const auto name = std::find_if(lines.begin(), lines.end(), [](const std::string &l) {
        return l.find("POS00001105") != std::string::npos;
    });
    ASSERT_NE(name, lines.end());
    EXPECT_EQ(name->substr(0, 13), "\\  25   0  11");
    EXPECT_EQ((name - 1)->substr(0, 9), "\\  24  12");
    EXPECT_EQ((name - 2)->substr(0, 9), "\\  23   3");
    EXPECT_EQ(name + 1, lines.end());
    EXPECT_TRUE(starting(lines, "\\  25   0  11POS00001101").empty());
}

// In the print run no picture is named, and the output modes come back afterwards.
TEST_F(Atxte1Test, PrintRunNamesNoPicture) {
    m03.n = 1;
    m03.cs(1) = 1;
    m03.length(1) = 4.0f;
    m03.nq = 1;
    m03.used(1) = 1;
    rectangle(1, 20.0f, 40.0f);
    m04.ns = 2;
    m07.graph_mode = 2;
    msk::commal.status = 5;
    const auto lines = run();
    EXPECT_TRUE(starting(lines, "\\  25").empty());
    EXPECT_EQ(m07.graph_mode, 2);
    msk::commal.status = 0;
    out_ = test::memory_lines(10);
    EXPECT_EQ(starting(run(), "\\  25").size(), 3u) << "101, 105 and 106 outside the print run";
}

} // namespace
} // namespace qel

namespace qel {
namespace {

// The moment of inertia keeps eight characters from its first digit: large values lose decimals,
// values below 1 keep one blank before the 0.
TEST_F(Atxte1Test, MomentOfInertiaField) {
    struct Case {
        float b, d;
        const char *layout; // 'd' a digit or point, ' ' a blank, per column 59-66
        double tolerance;
    };
    const Case cases[] = {
        {.b = 50.0f, .d = 200.0f, .layout = "dddddddd", .tolerance = 1e-3}, // 3333.333: two decimals lost
        {.b = 30.0f, .d = 60.0f, .layout = "dddddddd", .tolerance = 1e-5},  // 54.00000
        {.b = 10.0f, .d = 20.0f, .layout = " ddddddd", .tolerance = 1e-5},  // 0.66667
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.d);
        test::reset_blocks();
        m02 = {.concrete = 1, .design = 0, .grade = 25};
        m03.n = 1;
        m03.cs(1) = 1;
        m03.length(1) = 4.0f;
        m03.nq = 1;
        m03.used(1) = 1;
        rectangle(1, c.b, c.d);
        m04.ns = 2;
        out_ = test::memory_lines(10);
        const auto rows = starting(run(), " 1   4.000");
        ASSERT_EQ(rows.size(), 1u);
        const std::string field = cols(rows[0], 59, 66);
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_EQ(field[i] == ' ', c.layout[i] == ' ') << field;
        const double I = double(c.b) * c.d * c.d * c.d / 12 / 1e4;
        EXPECT_NEAR(std::stod(field), I, c.tolerance) << field;
    }
}

} // namespace
} // namespace qel
