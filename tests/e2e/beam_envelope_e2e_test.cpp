// The beam chain at the edges of its tables, as real processes (input file, calculation, output):
// forces beyond 10 000 against the two-span solution, the column moments at a support with columns
// above and below against the spring's share, and the support table after a moment redistribution.
#include "Program/Qel/Qel0123/qel0123.h"
#include "environment/setup/project_setup.h"
#include "platform/runtime/codepage.h"
#include "tests/e2e/beam_input.h"
#include "tests/e2e/beam_project.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace fs = std::filesystem;

namespace {

using suite::testing::lines_of;

const auto number = e2e::listed_number;

class BeamEnvelopeE2E : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.emplace("e2e_beam_envelope");
        root_ = tree_->root();
        ASSERT_NO_FATAL_FAILURE(e2e::make_beam_project(root_));
        project_ = root_ / "c" / "VEMTRAX" / "W1" / "D1";
    }
    void TearDown() override { tree_.reset(); }

    int run(const std::string &exe) {
        return suite::testing::run_program(exe, env::config_file(root_), root_ / "c" / "VEMTRAX" / "P1W");
    }
    std::string run_log() { return suite::testing::slurp(root_ / "run.log"); }

    // The position's input file as it stands, through the calculation and the output program.
    void list_input(const std::string &bytes) {
        suite::testing::spit(project_ / "dat0001.001", bytes);
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
        ASSERT_EQ(run(std::string(RUVO4_DIR) + "/ruvo4"), 0) << run_log();
        ASSERT_EQ(run(std::string(RUVOA_DIR) + "/ruvoa"), 0) << run_log();
    }
    // The girder beam of LENGTHS under the permanent load G as `edit` leaves it, with the long text
    // listing, through the calculation and the output program.
    void list_beam(const std::vector<double> &lengths, double g, const std::function<void()> &edit) {
        e2e::girder_beam(lengths, g);
        edit();
        qel::m07.text_mode = 1;
        qel::m07.graph_mode = 2;
        list_input(e2e::beam_input_text());
    }
    std::string listing_text() {
        return plat::cp850_to_utf8(suite::testing::slurp(project_ / "dat0001.003"));
    }
    std::vector<std::string> summary() { return lines_of(suite::testing::slurp(project_ / "dat0001.007")); }
    // The summary value of the line with this label (columns 20-27).
    double summary_value(const std::string &label) {
        for (const std::string &s : summary())
            if (s.rfind(label, 0) == 0)
                return number(s, 20, 27);
        ADD_FAILURE() << "no summary line " << label;
        return 0;
    }

    // Rows of the table whose heading starts with `title`, between its control lines 14 and 15, and
    // the lines after it up to the next control line.
    std::vector<std::string> table(const std::string &title, std::vector<std::string> *after = nullptr) {
        std::vector<std::string> rows;
        const std::string heading = plat::utf8_to_cp850(title);
        bool in = false, seen = false, closed = false;
        for (const std::string &s : lines_of(suite::testing::slurp(project_ / "dat0001.003"))) {
            if (!seen) {
                seen = s.rfind(heading, 0) == 0;
                continue;
            }
            const bool control = s.rfind("\\", 0) == 0;
            if (closed) {
                if (control)
                    break;
                if (after)
                    after->push_back(plat::cp850_to_utf8(s));
            } else if (s.rfind("\\  14", 0) == 0) {
                in = true;
            } else if (s.rfind("\\  15", 0) == 0) {
                closed = true;
            } else if (in) {
                rows.push_back(s);
            }
        }
        return rows;
    }

    std::optional<suite::testing::TempTree> tree_;
    fs::path root_, project_;
};

// Two spans of 6 m under g = 6000 kN/m: MB = -g l²/8 = -27 000 kNm, the field maximum 9 g l²/128 =
// 15 187.5 kNm, B = 10 g l/8 = 45 000 kN. Every row of the output table holds M(x) = g x (l - x)/2 +
// MB x/l and Q(x) = g l/2 + MB/l - g x in both envelopes (no live load; span 2 mirrors span 1), none
// stuck at 10 000, and
// the support table shows the values beyond 10 000 with the decimals its fields hold.
TEST_F(BeamEnvelopeE2E, ForcesBeyondTenThousandHoldTheTwoSpanSolution) {
    const double g = 6000, l = 6, mb = -g * l * l / 8;
    list_beam({l, l}, g, [] {});
    auto m = [&](double x) { return g * x * (l - x) / 2 + mb * x / l; };
    int rows = 0, span = 0;
    for (const std::string &r : table("Schnittgrößen an den Ausgabepunkten")) {
        if (r.find_first_not_of(' ') == std::string::npos)
            continue;
        if (r.substr(0, 3) != "   ")
            span = std::stoi(r.substr(0, 3));
        SCOPED_TRACE(r);
        const double x = span == 1 ? number(r, 4, 11) : l - number(r, 4, 11); // symmetric beam
        const double sign = span == 1 ? 1 : -1;                               // the shear turns
        auto q = [&](double x) { return sign * (g * l / 2 + mb / l - g * x); };
        EXPECT_NEAR(number(r, 12, 21), m(x), 0.06) << "max M";
        EXPECT_NEAR(number(r, 22, 31), m(x), 0.06) << "min M";
        EXPECT_NEAR(number(r, 32, 41), q(x), 0.06) << "max Q";
        EXPECT_NEAR(number(r, 42, 51), q(x), 0.06) << "min Q";
        ++rows;
    }
    EXPECT_GT(rows, 4) << listing_text();

    const std::vector<std::string> fields = table("Feldmomente");
    ASSERT_GE(fields.size(), 1u) << listing_text();
    EXPECT_NEAR(number(fields[0], 16, 28), 9 * g * l * l / 128, 0.06);

    const std::vector<std::string> supports = table("Auflagerkräfte und Stützmomente");
    ASSERT_EQ(supports.size(), 3u) << listing_text();
    const std::string &b = supports[1];
    SCOPED_TRACE(b);
    EXPECT_EQ(b.find('*'), std::string::npos) << "no value lost to asterisks";
    EXPECT_NEAR(number(b, 3, 10), mb, 0.6) << "min M";
    EXPECT_NEAR(number(b, 35, 42), mb, 0.6) << "max M";
    EXPECT_NEAR(number(b, 11, 18), -(g * l / 2 - mb / l), 0.06) << "Q li";
    EXPECT_NEAR(number(b, 51, 58), 10 * g * l / 8, 0.06) << "B g";
    for (std::size_t k = 3; k <= 59; k += 8)
        EXPECT_EQ(b[k - 1], ' ') << "a blank before the field at column " << k;
    EXPECT_EQ(listing_text().find("-0.00"), std::string::npos) << "a zero prints without a sign";
}

// Spans 5 + 7 m (30/60, EI = 162 000 kNm²), g 20, p 10; at B a hinged column below (3.0 m, 30 × 50,
// d2 = 50 in the bending plane) and a fixed column above (3.0 m, 30 × 30). The columns mask's spring
// E·d2³·d1·3/h/12·(1 + f/3): below 93.75, above 27.00, c = 120.75 MNm/rad. With hinged far ends the
// spring moment is S = D / (1 + (3EI/l1 + 3EI/l2)/c), D = q1 l1²/8 - q2 l2²/8, live load on span 2
// for Smin, on span 1 for Smax; the column above takes -S·27/120.75, the one below S·93.75/120.75.
// The listing and the summary give each pair smaller first with the same sign.
TEST_F(BeamEnvelopeE2E, ColumnMomentsShareTheSpringAsItIsBuilt) {
    const double ei = 30e6 * 0.3 * std::pow(0.6, 3) / 12, l1 = 5, l2 = 7;
    const double k_above = 3e7 * std::pow(0.3, 4) * 3 / 3 / 12 * (1 + 0.3333) * 1e-3;
    const double k_below = 3e7 * std::pow(0.5, 3) * 0.3 * 3 / 3 / 12 * 1e-3, c = k_above + k_below;
    auto S = [&](double q1, double q2) {
        return (q1 * l1 * l1 / 8 - q2 * l2 * l2 / 8) / (1 + (3 * ei / l1 + 3 * ei / l2) / (c * 1000));
    };
    const double smin = S(20, 30), smax = S(30, 20), above = k_above / c, below = k_below / c;
    list_beam({l1, l2}, 20, [&] {
        qel::m05.p(1, 1) = 10;
        qel::m04.type(2) = 1;
        qel::m04.col_code(2) = 3;
        qel::m04.rot_spring(2) = float(c);
        qel::m04.below_h(2) = qel::m04.above_h(2) = 3;
        qel::m04.below_d1(2) = 30;
        qel::m04.below_d2(2) = 50;
        qel::m04.above_d1(2) = qel::m04.above_d2(2) = 30;
        qel::m04.below_fix(2) = 0;
        qel::m04.above_fix(2) = 1;
    });
    const double mao = -smax * above, mbo = -smin * above, mau = smin * below, mbu = smax * below;
    std::vector<std::string> notes;
    const std::vector<std::string> rows = table("Stützenmomente", &notes);
    ASSERT_EQ(rows.size(), 1u) << listing_text();
    SCOPED_TRACE(rows[0]);
    EXPECT_EQ(rows[0].substr(0, 4), "   B");
    EXPECT_NEAR(number(rows[0], 5, 17), mao, 0.006) << "min M oben";
    EXPECT_NEAR(number(rows[0], 18, 30), mbo, 0.006) << "max M oben (11.39)";
    EXPECT_NEAR(number(rows[0], 31, 43), mau, 0.006) << "min M unten (-39.55)";
    EXPECT_NEAR(number(rows[0], 44, 56), mbu, 0.006) << "max M unten";
    std::string said;
    for (const std::string &n : notes)
        said += n;
    EXPECT_NE(said.find("positiv bei Zug auf der Stützenseite zum rechten Trägerende"), std::string::npos)
        << listing_text();

    EXPECT_NEAR(summary_value(" min Mbo in kNm"), mao, 0.051);
    EXPECT_NEAR(summary_value(" max Mbo in kNm"), mbo, 0.051);
    EXPECT_NEAR(summary_value(" min Mbu in kNm"), mau, 0.051);
    EXPECT_NEAR(summary_value(" max Mbu in kNm"), mbu, 0.051);
}

// Two spans of 6 m, g 20, p 10, design on: with 15 % redistribution the support row lists MB,min =
// 0.85 · (-(g + p) l²/8) and the shear beside it from the redistributed arrangement, -(q l/2 -
// MB,min/l), while the support force stays elastic, 2 (q l/2 + q l/8) = 10 q l/8; a line under the
// table says so. Without redistribution there is no such line and Q li = -5 q l/8.
TEST_F(BeamEnvelopeE2E, SupportForcesAfterRedistributionAreSaidToBeElastic) {
    const double g = 20, p = 10, q = g + p, l = 6;
    struct Case {
        int percent;
        double mb, ql;
        bool note;
    } cases[] = {
        {.percent = 15, .mb = -0.85 * q * l * l / 8, .ql = -(q * l / 2 + 0.85 * q * l / 8), .note = true},
        {.percent = 0, .mb = -q * l * l / 8, .ql = -5 * q * l / 8, .note = false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.percent);
        list_beam({l, l}, g, [&] {
            qel::m02.design = 1;
            qel::m05.p(1, 1) = float(p);
            qel::m06.redis_pct = k.percent;
            qel::m06.state(2) = 4; // the full-load reactions listed
        });
        std::vector<std::string> notes;
        const std::vector<std::string> rows = table("Auflagerkräfte und Stützmomente", &notes);
        ASSERT_EQ(rows.size(), 3u) << listing_text();
        EXPECT_NEAR(number(rows[1], 3, 10), k.mb, 0.006);
        EXPECT_NEAR(number(rows[1], 11, 18), k.ql, 0.006);
        EXPECT_NEAR(number(rows[1], 59, 66), 10 * q * l / 8, 0.006) << "B voll, elastic";
        std::string said;
        for (const std::string &n : notes)
            said += n;
        EXPECT_EQ(said.find("Auflagerkräfte aus der elastischen Berechnung") != std::string::npos, k.note)
            << listing_text();
    }
}

// The demo beam (5 + 6 m, g 10, p 5, with design): values that round to zero, such as the moment at
// the hinged end support, print as 0.00 in the support table and the design table, never as -0.00.
TEST_F(BeamEnvelopeE2E, ValuesThatRoundToZeroPrintWithoutASign) {
    list_input(suite::testing::slurp(fs::path(SOURCE_DIR) / "data" / "demo" / "zweifeldtraeger.arb1"));
    const std::string text = listing_text();
    ASSERT_NE(text.find("Auflagerkräfte und Stützmomente"), std::string::npos) << text;
    EXPECT_EQ(text.find("-0.00"), std::string::npos) << text;
    const std::vector<std::string> rows = table("Auflagerkräfte und Stützmomente");
    ASSERT_EQ(rows.size(), 3u) << text;
    EXPECT_EQ(rows[2].substr(0, 10), " C    0.00") << "min M at the end support";
}

} // namespace
