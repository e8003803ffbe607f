// The force listing over result records held in memory, with the shipped templates: the reaction
// rows in their columns, the equilibrium check's tolerance, a repeated row printed once, and the
// deep-beam note. Two spans of 6 m under 10 kN/m: R = 3/8·q·L, 10/8·q·L, 3/8·q·L; M_B = −q·L²/8.
#include "Program/Qel/output/atxtsk.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/ardtxt.h"
#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/output/results.h"
#include "Program/Qel/output/ruvcom.h"
#include "incl/ardcom.h"
#include "incl/lwcom.h"
#include "incl/qwmeta.h"
#include "platform/runtime/codepage.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace qel {
namespace {

// Fills the integer and real fields from index 1 in list order; fields not given keep their
// default.
ResultRecord rec(int kenn, std::initializer_list<int> iw, std::initializer_list<double> w) {
    ResultRecord r;
    r.kenn = kenn;
    int k = 0;
    for (int v : iw)
        r.iw(++k) = v;
    k = 0;
    for (double v : w)
        r.w(++k) = v;
    return r;
}

// With these values RA = 22.5, RB = 75 and MB = -45; the three reactions add up to the load of 120
// kN.
constexpr double q = 10, L = 6;
const double RA = 3.0 / 8 * q * L, RB = 10.0 / 8 * q * L, MB = -q * L * L / 8;

class AtxtskTest : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        test::reset_blocks();
        reset_ardcom();
        // Has to follow reset_ardcom, and the template file must be in the work folder before a
        // test calls Atxtsk.
        ardcom.capacity = -20000; // the whole template file cached, as the program runs
        reset_output_blocks();
        const std::filesystem::path source = suite::testing::source_file("data/ausqel.txt");
        // The template source is UTF-8 and is stored as code page 850, the encoding in which
        // table() searches for titles.
        spit(work() / "AUSQEL.TXT", plat::utf8_to_cp850(slurp(source)));
        msk::qwmeta.kanakt = 10;
        // Channel 10 is also the unit that run() passes, so the listing ends up in these lines.
        out_ = test::memory_lines(10);
        m02.design = 1;
        m03.n = 2;
        m03.nq = 1;
        m03.used(1) = 1;
        m03.type(1) = 2;
        m03.dim(1, 1) = 30;
        m03.dim(1, 2) = 60;
        for (int s : {1, 2}) {
            m03.length(s) = float(L);
            m03.cs(s) = 1;
        }
        m04.ns = 3;
        m05.count = 1;
        m05.kind(1) = 0;
        m05.span(1) = 1;
        m05.g(1, 1) = float(q);
        // 4 switches the full-load column on; the reaction test uses 3 to switch it off.
        m06.state(2) = 4;
        m07.text_mode = 2;
        two_spans(RA, RB);
    }
    void TearDown() override {
        reset_ardcom();
        ShellTree::TearDown();
    }
    // The records of the two-span beam; full-load reactions given (the check compares them).
    void two_spans(double ra, double rb) {
        RunResults &r = run_results();
        r = RunResults{};
        r.end = ResultFile::whole;
        // The field maximum lies where the shear is zero: 22.5 / 10 = 2.25 m from the outer
        // support, with a moment of 25.3125.
        const double Qa = RA, xm = Qa / q, Mm = Qa * Qa / (2 * q);
        for (int s : {1, 2}) {
            const double sign = s == 1 ? 1 : -1;
            for (double x : {0.0, 3.0, 6.0}) {
                // The beam is symmetric, so span 2 is computed from its outer support with the
                // shear's sign turned. At its x = 0, xx = 6 gives M = -45 and Q = 37.5.
                const double xx = s == 1 ? x : L - x; // from the outer support
                const double M = RA * xx - q * xx * xx / 2, Q = sign * (RA - q * xx);
                r.records.push_back(rec(510, {s}, {x, Q, Q, M, M, M}));
            }
        }
        r.records.push_back(rec(500, {1, 0}, {0, RA, 0, 0}));
        r.records.push_back(rec(500, {1, 4}, {xm, 0, Mm, Mm}));
        // This axis point and the next are the two sides of support B. They must stay neighbours,
        // since the reaction table counts such a pair as one support.
        r.records.push_back(rec(500, {1, 0}, {L, RA - q * L, MB, MB}));
        r.records.push_back(rec(500, {2, 0}, {0, q * L - RA, MB, MB}));
        r.records.push_back(rec(500, {2, 4}, {L - xm, 0, Mm, Mm}));
        r.records.push_back(rec(500, {2, 0}, {L, -RA, 0, 0}));
        // Only the second value, the full-load reaction, follows the arguments. That lets a test
        // upset the equilibrium without touching the other support values.
        r.records.push_back(rec(530, {1}, {RA, ra, RA, RA}));
        r.records.push_back(rec(530, {2}, {RB, rb, RB, RB}));
        r.records.push_back(rec(530, {3}, {RA, ra, RA, RA}));
    }
    int run() {
        int unit = 10;
        return Atxtsk(unit, plat::Text<14>("dat0001.003"));
    }
    // The rows of the table whose heading starts with `title` (between its control lines 14 and 15).
    std::vector<std::string> table(const std::string &title) {
        std::vector<std::string> rows;
        bool seen = false, in = false;
        for (const std::string &s : out_->lines) {
            if (!seen) {
                seen = s.rfind(plat::utf8_to_cp850(title), 0) == 0;
                continue;
            }
            if (s.rfind("\\  14", 0) == 0)
                in = true;
            else if (s.rfind("\\  15", 0) == 0)
                break;
            else if (in)
                rows.push_back(s);
        }
        return rows;
    }
    static double number(const std::string &l, int first, int last) {
        // Columns count from 1 and include both ends, as in the print layout. A blank field makes
        // stod throw, so empty columns are checked with cols instead.
        return std::stod(l.substr(std::size_t(first - 1), std::size_t(last - first + 1)));
    }
    static std::string cols(std::string l, int first, int last) {
        // Padding makes columns beyond a short row read as blanks instead of throwing.
        l.resize(80, ' ');
        return l.substr(std::size_t(first - 1), std::size_t(last - first + 1));
    }
    std::shared_ptr<plat::MemoryFile> out_;
};

TEST_F(AtxtskTest, ReactionRowsHoldTheSupportValuesInTheirColumns) {
    for (int full : {4, 3}) {
        SCOPED_TRACE(full);
        // Both passes write to the same lines, and table() would otherwise find the first pass
        // again.
        out_->lines.clear();
        m06.state(2) = full;
        ASSERT_EQ(run(), kForcesListed);
        const auto rows = table("Auflagerkräfte und Stützmomente");
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(cols(rows[0], 1, 2), " A");
        EXPECT_EQ(cols(rows[1], 1, 2), " B");
        EXPECT_EQ(cols(rows[0], 11, 18), "        "); // no shear left of the first support
        EXPECT_NEAR(number(rows[0], 19, 26), RA, 0.005);
        EXPECT_NEAR(number(rows[1], 3, 10), MB, 0.005);
        // The shear left of B is 22.5 - 60 = -37.5, the one right of it 37.5.
        EXPECT_NEAR(number(rows[1], 11, 18), RA - q * L, 0.005);
        EXPECT_NEAR(number(rows[1], 19, 26), q * L - RA, 0.005);
        EXPECT_NEAR(number(rows[1], 51, 58), RB, 0.005);
        EXPECT_EQ(cols(rows[2], 19, 26), "        "); // none right of the last
        // The column is filled only with the full-load state on, while the remaining columns are
        // the same in both passes.
        if (full == 4)
            EXPECT_NEAR(number(rows[1], 59, 66), RB, 0.005);
        else
            EXPECT_EQ(cols(rows[1], 60, 66), "       ");
    }
    EXPECT_FLOAT_EQ(lwcom.ag(2), float(RB)); // kept for the load transfer
    EXPECT_EQ(ruvcom.supports, 3);
}

// One case on each side of the limit, and one with negative load to show that the tolerance then
// stays at 1.
TEST_F(AtxtskTest, EquilibriumCheckStopsBeyondItsTolerance) {
    struct Case {
        const char *what;
        float g;          // load over the 12 m
        double reactions; // sum of the full-load reactions
        int expected;
    } cases[] = {
        {.what = "150 against 151.2", .g = 12.5f, .reactions = 151.2, .expected = kForcesUnbalanced},
        {.what = "1000 against 1004.9 (tolerance 1000/200)",
         .g = 1000.0f / 12,
         .reactions = 1004.9,
         .expected = kForcesListed},
        {.what = "uplift -120 against -121.2 (tolerance 1)",
         .g = -10.0f,
         .reactions = -121.2,
         .expected = kForcesUnbalanced},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        out_->lines.clear();
        m05.g(1, 1) = c.g;
        // A quarter, a half and a quarter add up to the wanted sum: 151.2 is split into 37.8, 75.6
        // and 37.8.
        two_spans(c.reactions / 4, c.reactions / 2);
        EXPECT_EQ(run(), c.expected);
        bool error_text = false;
        for (const auto &l : out_->lines)
            error_text = error_text || l == " ES LIEGT EIN FEHLER IN DER BERECHNUNG VOR    ";
        // The error text has to appear exactly when the return code reports the imbalance.
        EXPECT_EQ(error_text, c.expected == kForcesUnbalanced);
    }
}

TEST_F(AtxtskTest, RowThatPrintsAlikeIsWrittenOnce) {
    RunResults &r = run_results();
    // Doubles the record at x = 3 of span 1 right beside the original, since a row is compared
    // only with the one before it.
    r.records.insert(r.records.begin() + 1, r.records[1]);
    ASSERT_EQ(run(), kForcesListed);
    const auto rows = table("Schnittgrößen an den Ausgabepunkten");
    int threes = 0;
    // Columns 4 to 11 hold the abscissa; if the repeated row were printed, the count would be 3.
    for (const auto &row : rows)
        threes += cols(row, 4, 11) == "   3.000";
    EXPECT_EQ(threes, 2); // one per span
}

TEST_F(AtxtskTest, ZeroPointAtTheSupportHasNoSign) {
    // the moment's zero 6.0000004 m from the right end of a 6 m span: L - 6.0000004 prints as 0.000
    run_results().records.push_back(rec(520, {1}, {2.0, 6.0000004, 0, 0}));
    ASSERT_EQ(run(), kForcesListed);
    std::string row;
    // The row is found by its span number and the 2.000 of the left zero point; if several match,
    // the last one is kept.
    for (const std::string &s : out_->lines)
        if (s.rfind("  1 ", 0) == 0 && s.find("2.000") != std::string::npos)
            row = s;
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(cols(row, 16, 26), "      2.000");
    // The small negative rest is not zero, so the column is not blanked and shows 0.000 without a
    // sign.
    EXPECT_EQ(cols(row, 40, 50), "      0.000") << row;
}

TEST_F(AtxtskTest, DeepBeamNoteNamesTheSpan) {
    // one span hinged at both ends, 0.60 m high and 1.10 m long: 0.60/1.10 > 0.5
    m02.design = 0;
    m03.n = 1;
    m03.length(1) = 1.1f;
    m04.ns = 2;
    RunResults &r = run_results();
    r = RunResults{};
    r.end = ResultFile::whole;
    // The load of 10 kN/m set in SetUp gives 11 kN on 1.1 m, 5.5 at each support. The equilibrium
    // has to hold, or the run would return before the note.
    const double R = q * 1.1 / 2;
    r.records.push_back(rec(510, {1}, {0, R, R, 0, 0, 0}));
    r.records.push_back(rec(500, {1, 0}, {0, R, 0, 0}));
    r.records.push_back(rec(500, {1, 0}, {1.1, -R, 0, 0}));
    r.records.push_back(rec(530, {1}, {R, R, R, R}));
    r.records.push_back(rec(530, {2}, {R, R, R, R}));
    ASSERT_EQ(run(), kForcesListed);
    bool named = false;
    // The blank after the 1 is the list's last comma, which the note replaces.
    for (const auto &l : out_->lines)
        named = named || l.find("in Feld  1 ") != std::string::npos;
    EXPECT_TRUE(named);
}

} // namespace
} // namespace qel
