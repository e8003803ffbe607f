// The output program as a real process after the calculation program, in a project of the set-up
// tool: the listing's support moments, field moments and reactions against the three-moment
// solution, the 28-character result summary, and result files that are cut, damaged, fatal-ended or
// left with the calculation's run marker listed as what they are, each run ending in order.
#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/engine/testbeam.h"
#include "environment/setup/project_setup.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"
#include "platform/runtime/framing.h"
#include "platform/runtime/guarded.h"
#include "tests/e2e/beam_input.h"
#include "tests/e2e/beam_project.h"
#include "tests/e2e/beam_reference.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using suite::testing::lines_of;

const auto number = e2e::listed_number;

class RuvoaE2E : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.emplace("e2e_ruvoa");
        root_ = tree_->root();
        ASSERT_NO_FATAL_FAILURE(e2e::make_beam_project(root_));
        project_ = root_ / "c" / "VEMTRAX" / "W1" / "D1";
        write_beam();
        calculate();
    }
    void TearDown() override { tree_.reset(); }

    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }

    // Three girder spans under a uniform permanent load, no design, no self-weight; the output
    // choices as the input program stores them.
    void write_beam(int stored_text = 1, int stored_graphics = 2) {
        e2e::girder_beam(lengths_, q_);
        qel::m06.state(2) = 3; // reactions under full load not listed
        qel::m06.state(4) = 3;
        qel::m06.state(8) = 3;
        qel::m06.state(9) = 3;
        qel::m07.text_mode = stored_text;
        qel::m07.graph_mode = stored_graphics;
        suite::testing::spit(project_ / "dat0001.001", e2e::beam_input_text());
    }

    // The position handed on by the input program, then the calculation.
    void calculate() {
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
        ASSERT_EQ(run(std::string(RUVO4_DIR) + "/ruvo4"), 0) << run_log();
        ASSERT_TRUE(fs::exists(work() / "MRVDAT.123"));
    }

    int run(const std::string &exe) {
        return suite::testing::run_program(exe, env::config_file(root_), work());
    }
    int ruvoa() { return run(std::string(RUVOA_DIR) + "/ruvoa"); }
    std::string run_log() { return suite::testing::slurp(root_ / "run.log"); }
    std::string chain_log() { return suite::testing::chain_log(root_ / "chain.log"); }
    std::vector<std::string> listing() { return lines_of(suite::testing::slurp(project_ / "dat0001.003")); }
    std::string listing_text() {
        return plat::cp850_to_utf8(suite::testing::slurp(project_ / "dat0001.003"));
    }

    // Rows of the table whose heading line starts with `title`: the lines between its control lines
    // 14 and 15.
    std::vector<std::string> table(const std::string &title) {
        const std::vector<std::string> l = listing();
        std::vector<std::string> rows;
        const std::string heading = plat::utf8_to_cp850(title);
        bool in = false, seen = false;
        for (const std::string &s : l) {
            if (!seen) {
                seen = s.rfind(heading, 0) == 0;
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

    // Ends every run in order: the listing closed, the lock released, on to the editor.
    void expect_orderly_end() {
        const std::vector<std::string> l = listing();
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l.back().substr(0, 9), "\\   2   0") << "the print list is closed";
        EXPECT_NE(chain_log().rfind("Brixt32"), std::string::npos) << chain_log();
        EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck"));
    }

    // The position list's marks that the listing (character 3) and the summary (character 7) exist.
    void set_position_marks(char listing, char summary) {
        std::string plann = suite::testing::slurp(project_ / "PLANN");
        ASSERT_GE(plann.size(), 400u);
        plann[2] = listing;
        plann[6] = summary;
        suite::testing::spit(project_ / "PLANN", plann);
    }
    void expect_position_marks(char listing, char summary) {
        const std::string plann = suite::testing::slurp(project_ / "PLANN");
        ASSERT_GE(plann.size(), 400u);
        EXPECT_EQ(plann[2], listing) << "listing mark";
        EXPECT_EQ(plann[6], summary) << "summary mark";
    }

    // A beam of its own: the blocks as `edit` leaves them after the girder beam of LENGTHS under Q,
    // saved with the long text listing and no pictures, then calculated.
    void calculate_beam(const std::vector<double> &lengths, double q, const std::function<void()> &edit) {
        e2e::girder_beam(lengths, q);
        edit();
        qel::m07.text_mode = 1;
        qel::m07.graph_mode = 2;
        suite::testing::spit(project_ / "dat0001.001", e2e::beam_input_text());
        calculate();
    }

    // The rows of the table at the output points: span, x, max M, min M, max Q, min Q, Mg.
    struct PointRow {
        int span;
        double x, max_m, min_m, max_q, min_q, mg;
    };
    std::vector<PointRow> point_rows() {
        std::vector<PointRow> rows;
        int span = 0;
        for (const std::string &l : table("Schnittgrößen an den Ausgabepunkten")) {
            if (l.find_first_not_of(' ') == std::string::npos)
                continue;
            if (l.substr(0, 3) != "   ")
                span = std::stoi(l.substr(0, 3));
            rows.push_back({span, number(l, 4, 11), number(l, 12, 21), number(l, 22, 31), number(l, 32, 41),
                            number(l, 42, 51), number(l, 52, 61)});
        }
        return rows;
    }

    std::optional<suite::testing::TempTree> tree_;
    fs::path root_, project_;
    const std::vector<double> lengths_ = {5.0, 6.0, 4.0};
    const double q_ = 10.0;
};

TEST_F(RuvoaE2E, ListingAndSummaryHoldTheThreeMomentSolution) {
    ASSERT_EQ(ruvoa(), 0) << run_log();
    expect_orderly_end();
    const miravo::testing::Clapeyron exact(lengths_, {q_, q_, q_});

    // Reactions: support moment (min M, columns 3-10) and permanent reaction (A g, columns 51-58).
    const std::vector<std::string> supports = table("Auflagerkräfte und Stützmomente");
    ASSERT_EQ(supports.size(), 4u) << listing_text();
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(supports[i]);
        EXPECT_EQ(supports[i].substr(0, 2), std::string(" ") + char('A' + i));
        EXPECT_NEAR(number(supports[i], 51, 58), exact.r[i], 0.006);
        EXPECT_NEAR(number(supports[i], 27, 34), exact.r[i], 0.006); // max A: no live load
        if (i == 1 || i == 2) {
            EXPECT_NEAR(number(supports[i], 3, 10), exact.m[i], 0.006);
        }
    }

    // Field moments: M = Ma + Qa²/(2q) at x = Qa/q, Qa the shear at the span's left end.
    const std::vector<std::string> fields = table("Feldmomente");
    ASSERT_EQ(fields.size(), 3u) << listing_text();
    for (std::size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(fields[s]);
        const double qa = exact.qa[s];
        EXPECT_NEAR(number(fields[s], 16, 28), exact.m[s] + qa * qa / (2 * q_), 0.02);
        EXPECT_NEAR(number(fields[s], 4, 15), qa / q_, 0.051); // to the output point spacing
    }

    // Summary: 28-character lines, the value in columns 20-27, the code in 16-18.
    const std::vector<std::string> summary = lines_of(suite::testing::slurp(project_ / "dat0001.007"));
    ASSERT_EQ(summary.size(), 4u * 3u);
    for (const std::string &s : summary)
        EXPECT_EQ(s.size(), 28u) << s;
    EXPECT_EQ(summary[0].substr(0, 19), " max A   in kN V  [");
    EXPECT_EQ(summary[2].substr(0, 19), "     Ag  in kN V  [");
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(number(summary[3 * i + 2], 20, 27), exact.r[i], 0.051) << summary[3 * i + 2];

    expect_position_marks('1', '1');
}

// A result file that is not a whole run is listed as what it is: no reactions, no summary, no
// export, the listing marked in the position list and the summary not, and the run still ends in
// order.
TEST_F(RuvoaE2E, ResultFilesThatAreNoWholeRunAreListedAsSuch) {
    const std::string whole = suite::testing::slurp(work() / "MRVDAT.123");
    const std::string record9999 = [] {
        plat::RecordOut r;
        r.i32(9999).i32(1100).i32(0).i32(0).i32(0).i32(0);
        for (int k = 0; k < 15; ++k)
            r.f64(0);
        return plat::framing::frame_record(r.bytes());
    }();
    struct Case {
        const char *what;
        std::string bytes;
        const char *expected; // in the listing after the failure block
        bool no_result_file = false, no_message_file = false;
    } cases[] = {
        {.what = "cut inside a record",
         .bytes = whole.substr(0, whole.size() / 2 + 7),
         .expected = "bricht in einem Satz ab"},
        {.what = "end byte missing",
         .bytes = whole.substr(0, whole.size() - 1),
         .expected = "Dateiende fehlt"},
        {.what = "damaged frame",
         .bytes = std::string(1, '\x4B') + std::string(40, '\xF0'),
         .expected = "beschädigt"},
        {.what = "fatal end",
         .bytes = whole.substr(0, whole.size() - 1) + record9999 + "\x82",
         .expected = "1100"},
        {.what = "no result file", .bytes = "", .expected = "MRVDAT.123 fehlt", .no_result_file = true},
        {.what = "fatal end without the message file",
         .bytes = whole.substr(0, whole.size() - 1) + record9999 + "\x82",
         .expected = "Meldung 1100 der Berechnung (Meldungsdatei MRVERR.$$$ fehlt)",
         .no_message_file = true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        suite::testing::spit(project_ / "dat0001.007", "summary of an earlier run\r\n");
        set_position_marks('0', '1');
        suite::testing::spit(work() / "MRVDAT.123", c.bytes);
        suite::testing::spit(work() / "MRVERR.$$$", " 1100 Testmeldung 1100 des Rechenkerns\r\n");
        if (c.no_result_file)
            fs::remove(work() / "MRVDAT.123");
        if (c.no_message_file)
            fs::remove(work() / "MRVERR.$$$");
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
        ASSERT_EQ(ruvoa(), plat::kExitFault) << run_log();
        expect_orderly_end();
        const std::string text = listing_text();
        EXPECT_NE(text.find("nicht ordnungsgemäß beendet"), std::string::npos) << text;
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        EXPECT_TRUE(table("Auflagerkräfte und Stützmomente").empty());
        EXPECT_FALSE(fs::exists(project_ / "dat0001.007")) << "a summary of another calculation stays";
        EXPECT_NE(run_log().rfind("keine Auflagerkr"), std::string::npos)
            << "reactions of no whole run exported";
        expect_position_marks('1', '0');
    }
}

// The calculation's run marker beside a whole result file: the message, then an orderly end.
TEST_F(RuvoaE2E, RunMarkerLeftBesideTheResultsEndsInOrder) {
    suite::testing::spit(work() / "RV4CHK", "");
    ASSERT_EQ(ruvoa(), plat::kExitFault) << run_log();
    expect_orderly_end();
    EXPECT_NE(listing_text().find(" BERECHNUNG WURDE ABGEBROCHEN !!!"), std::string::npos);
    EXPECT_TRUE(table("Auflagerkräfte und Stützmomente").empty());
    expect_position_marks('1', '0');
}

// A combination line of the engine input is echoed as a record 9999 with 9999 in IW(1) and W(1):
// a note of the input, the run is listed whole.
TEST_F(RuvoaE2E, CombinationEchoIsNoFatalEnd) {
    std::string bytes = suite::testing::slurp(work() / "MRVDAT.123");
    plat::RecordOut r;
    r.i32(9999).i32(9999).i32(0).i32(0).i32(0).i32(0).f64(9999.0);
    for (int k = 1; k < 15; ++k)
        r.f64(0);
    bytes.insert(1, plat::framing::frame_record(r.bytes()));
    suite::testing::spit(work() / "MRVDAT.123", bytes);
    ASSERT_EQ(ruvoa(), 0) << run_log();
    expect_orderly_end();
    EXPECT_EQ(table("Auflagerkräfte und Stützmomente").size(), 4u) << listing_text();
}

// A batch run (output mode 2 in the batch file) hands on to the batch controller after the listing.
TEST_F(RuvoaE2E, BatchRunChainsToTheBatchController) {
    std::vector<std::string> stapcom = lines_of(suite::testing::slurp(work() / "stapcom"));
    ASSERT_GE(stapcom.size(), 4u);
    stapcom[3] = "2             "; // value 3 after the head line
    std::string bytes;
    for (const std::string &l : stapcom)
        bytes += l + "\r\n";
    suite::testing::spit(work() / "stapcom", bytes);
    ASSERT_EQ(ruvoa(), 0) << run_log();
    EXPECT_EQ(table("Auflagerkräfte und Stützmomente").size(), 4u);
    EXPECT_NE(chain_log().rfind("RUN STAPEL"), std::string::npos) << chain_log();
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck"));
}

// An input the blocks cannot hold (a span's end section 100000) never aborts the output program:
// in a batch run it ends in order, with the reason in the run log, the lock released and on to the
// batch controller.
TEST_F(RuvoaE2E, InputTheBlocksCannotHoldEndsTheOutputInOrder) {
    std::vector<std::string> stapcom = lines_of(suite::testing::slurp(work() / "stapcom"));
    ASSERT_GE(stapcom.size(), 4u);
    stapcom[3] = "2             ";
    std::string batch;
    for (const std::string &l : stapcom)
        batch += l + "\r\n";
    suite::testing::spit(work() / "stapcom", batch);
    std::vector<std::string> input = lines_of(e2e::beam_input_text());
    ASSERT_GE(input.size(), 5u);
    input[4] = " 5.0 0.0 0.0 0.0 0.0 0 1 100000 1 0 0"; // the first span line
    std::string bytes;
    for (const std::string &l : input)
        bytes += l + "\r\n";
    suite::testing::spit(work() / "arb1", bytes);
    const int code = ruvoa();
    EXPECT_NE(code, 134) << run_log();
    EXPECT_NE(run_log().find("Eingabedatei ARB1 kann nicht gelesen werden"), std::string::npos) << run_log();
    EXPECT_NE(chain_log().rfind("RUN STAPEL"), std::string::npos) << chain_log();
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck"));
}

// An empty template file never aborts the output program: the listing ends with the message naming
// the block and the file, the run log has it, no summary and no reactions of the run go on, and the
// run ends in order with its lock released.
TEST_F(RuvoaE2E, EmptyTemplateFileEndsTheListingInOrder) {
    suite::testing::spit(project_ / "dat0001.007", "summary of an earlier run\r\n");
    suite::testing::spit(work() / "AUSQEL.TXT", "");
    const int code = ruvoa();
    EXPECT_EQ(code, plat::kExitFault) << run_log();
    const std::string message = "Textvorlage 39 in AUSQEL.TXT fehlt oder ist beschädigt";
    EXPECT_NE(listing_text().find(message), std::string::npos) << listing_text();
    EXPECT_EQ(listing().back().substr(0, 9), "\\   2   0") << "the print list is closed";
    EXPECT_NE(run_log().find("ENDE|1|" + message), std::string::npos) << run_log();
    EXPECT_EQ(run_log().find("Feldindex"), std::string::npos) << run_log();
    EXPECT_FALSE(fs::exists(project_ / "dat0001.007"));
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck"));
    expect_position_marks('1', '0');
}

// A stored graphics choice of 0 is the one-page picture list: the system, the loads, and without
// design the moment and shear pictures; the position's picture number becomes 8.
TEST_F(RuvoaE2E, PicturePageOfABeamWithoutDesign) {
    write_beam(1, 0);
    calculate();
    ASSERT_EQ(ruvoa(), 0) << run_log();
    expect_orderly_end();
    std::vector<std::string> pictures;
    for (const std::string &l : listing())
        if (l.rfind("\\  25   0", 0) == 0)
            pictures.push_back(l.substr(13));
    EXPECT_EQ(pictures,
              (std::vector<std::string>{"dat0001.101", "dat0001.102", "dat0001.107", "dat0001.108"}));
    EXPECT_EQ(suite::testing::slurp(project_ / "PLANN").substr(20, 5), "    8");
}

// The picture page takes its sizes from the page of "bconf" (lines 9 to 11: lines per page, lines
// kept free at the top and at the bottom): the page kept together is their difference, each picture
// h = (lines - top - bottom - 9)/4 - 2 whole lines high. The set-up tool ships 72, 3 and 3 (h 12);
// a project whose settings hold 0 still gives every picture a line.
TEST_F(RuvoaE2E, PicturePageHeightFromThePageSettings) {
    write_beam(1, 0);
    calculate();
    struct Case {
        const char *what;
        const char *page; // lines 9 to 11 written over the shipped ones; none: as shipped
        int together, height;
    } cases[] = {
        {.what = "as shipped", .page = nullptr, .together = 66, .height = 12},
        {.what = "page settings of 0", .page = "0", .together = 0, .height = 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.page) {
            std::vector<std::string> bconf = lines_of(suite::testing::slurp(work() / "bconf"));
            ASSERT_GE(bconf.size(), 11u);
            std::string bytes;
            for (std::size_t k = 0; k < bconf.size(); ++k)
                bytes += (k >= 8 && k <= 10 ? std::string(c.page) + " " : bconf[k]) + "\r\n";
            suite::testing::spit(work() / "bconf", bytes);
        }
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
        ASSERT_EQ(ruvoa(), 0) << run_log();
        // The control records from the picture page on: code, sub-code and text.
        std::vector<std::string> page;
        bool seen = false;
        for (const std::string &l : listing()) {
            seen = seen || l.rfind("\\  23   4", 0) == 0;
            if (seen && l.size() >= 13 && l[0] == '\\')
                page.push_back(l.substr(1, 8) + std::string(plat::trim(l.substr(13))));
        }
        ASSERT_GE(page.size(), 6u) << listing_text();
        auto record = [](int code, int sub, const std::string &text = "") {
            return plat::fmt_line("(2I4)", {code, sub}) + text;
        };
        EXPECT_EQ(page[1], record(9, c.together));
        EXPECT_EQ(page[2], record(27, 15, "80 8 0 " + plat::fmt_line("(I2)", {c.height}) + " 0"));
        int heights = 0;
        for (const std::string &r : page)
            if (r.rfind(record(24, 0).substr(0, 4), 0) == 0) {
                EXPECT_EQ(r, record(24, c.height));
                ++heights;
            }
        EXPECT_EQ(heights, 4) << "one height for each of the four pictures";
    }
}

// A single live load with no permanent part between the output points keeps the table in step:
// spans 5 + 4 m, hinged, g = 10 on both, in span 2 at 2.5 m a force of 20 kN or a moment of 20 kNm
// (the moment jumps by +20 to its right), each with g = 0. Every row of span 2 against the
// three-moment solution (the live load on or off); at the load the row before it and the row after.
TEST_F(RuvoaE2E, SingleLiveLoadWithoutPermanentPartKeepsThePointTableInStep) {
    const double l1 = 5.0, l2 = 4.0, a = 2.5, b = l2 - a;
    struct Case {
        const char *what;
        int kind; // of the loads mask: 1 force, 2 moment
        double force, moment;
    } cases[] = {{"force", 1, 20, 0}, {"moment", 2, 0, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        calculate_beam({l1, l2}, q_, [&] {
            qel::m05.count = 2;
            qel::m05.kind(2) = c.kind;
            qel::m05.span(2) = 2;
            qel::m05.a(2, 1) = float(a);
            qel::m05.g(2, 1) = 0;
            qel::m05.p(2, 1) = float(c.force + c.moment);
        });
        ASSERT_EQ(ruvoa(), 0) << run_log();
        expect_orderly_end();
        const miravo::testing::Clapeyron g({l1, l2}, {q_, q_});
        // the live case: support moment at B and shear at the left end of span 2
        double mb = 0, qa = 0;
        if (c.kind == 1) {
            const miravo::testing::Clapeyron live({l1, l2}, {0, 0}, {{2, a, c.force}});
            mb = live.m[1];
            qa = live.qa[1];
        } else {
            // the jump +C at a on the simply supported span: M0 = -C x / l left of a, C (l - x) / l
            // right of it; three-moment at B: 2 Mb (l1 + l2) = -6 / l2² ∫ M0 (l2 - x) dx
            mb = c.moment * (l2 * l2 - 3 * b * b) / l2 / (2 * (l1 + l2));
            qa = -(mb + c.moment) / l2;
        }
        int in_span = 0, at_load = 0;
        for (const PointRow &r : point_rows()) {
            if (r.span != 2)
                continue;
            ++in_span;
            const bool at = std::fabs(r.x - a) < 0.0005;
            const bool right = r.x > a + 0.0005 || (at && at_load++ > 0);
            SCOPED_TRACE(::testing::Message() << "x = " << r.x << (right ? " right of the load" : ""));
            const double mg = g.m[1] + g.qa[1] * r.x - q_ * r.x * r.x / 2, qg = g.qa[1] - q_ * r.x;
            const double mp = mb + qa * r.x - (right ? c.force * (r.x - a) - c.moment : 0);
            const double qp = qa - (right ? c.force : 0);
            // the printed digits, and the moment's slope over the abscissa's last digit
            const double tm = 0.006 + 0.0005 * (std::fabs(qg) + std::fabs(qp)), tq = 0.006 + 0.0005 * q_;
            EXPECT_NEAR(r.mg, mg, tm);
            EXPECT_NEAR(r.max_m, mg + std::max(0.0, mp), tm);
            EXPECT_NEAR(r.min_m, mg + std::min(0.0, mp), tm);
            EXPECT_NEAR(r.max_q, qg + std::max(0.0, qp), tq);
            EXPECT_NEAR(r.min_q, qg + std::min(0.0, qp), tq);
        }
        EXPECT_GT(in_span, 4) << listing_text();
        EXPECT_EQ(at_load, 2) << listing_text();
    }
}

// A sloping load on part of a right cantilever ends where it ends: span 5.0 m and a right
// cantilever of 1.5 m, only g = 20 -> 10 kN/m from 0.3 to 0.9 m on the arm. The arm is statically
// determinate: M and Q from the load right of the point (0 from 0.9 m on); the span carries the
// arm's moment at B linearly down to A.
TEST_F(RuvoaE2E, SlopingPartLoadOnARightCantileverEndsAtItsEnd) {
    const double a = 0.3, c = 0.6, qa = 20, qb = 10;
    calculate_beam({5.0, 1.5}, 0, [&] {
        qel::m04.type(3) = 2;
        qel::m05.span(1) = 2;
        qel::m05.a(1, 1) = float(a);
        qel::m05.g(1, 1) = float(qa);
        qel::m05.a(1, 2) = float(c);
        qel::m05.g(1, 2) = float(qb);
    });
    ASSERT_EQ(ruvoa(), 0) << run_log();
    expect_orderly_end();
    // the load right of x on the arm: its resultant and its moment about x (closed forms of the
    // trapezoid cut at x)
    auto arm = [&](double x, double &m, double &q) {
        const double s = std::max(x, a), e = a + c;
        m = q = 0;
        if (s >= e)
            return;
        const double k = (qb - qa) / c;
        auto load = [&](double t) { return qa + k * (t - a); };
        const double ls = load(s), le = load(e), len = e - s;
        q = (ls + le) / 2 * len;
        // centroid of the trapezoid from s
        const double centroid = len * (ls + 2 * le) / (3 * (ls + le));
        m = -q * (s - x + centroid);
    };
    double mb = 0, qb0 = 0;
    arm(0, mb, qb0);
    int rows_arm = 0;
    for (const PointRow &r : point_rows()) {
        SCOPED_TRACE(::testing::Message() << "span " << r.span << ", x = " << r.x);
        double m = mb * r.x / 5.0, q = mb / 5.0;
        if (r.span == 2) {
            ++rows_arm;
            arm(r.x, m, q);
        }
        const double tm = 0.006 + 0.0005 * std::fabs(q), tq = 0.006 + 0.0005 * qa;
        for (double v : {r.max_m, r.min_m, r.mg})
            EXPECT_NEAR(v, m, tm);
        EXPECT_NEAR(r.max_q, q, tq);
        EXPECT_NEAR(r.min_q, q, tq);
    }
    EXPECT_GT(rows_arm, 4) << listing_text();
}

// The face table of a beam with a right cantilever (design on) holds the values at each row's own
// abscissa: span 5.0 m and a cantilever of 1.5 m under g = 10 kN/m, statically determinate; no row
// carries the values of another point (the cantilever's free end has no face).
TEST_F(RuvoaE2E, FaceTableOfARightCantileverHoldsItsOwnPoints) {
    const double l = 5.0, c = 1.5;
    calculate_beam({l, c}, q_, [] {
        qel::m02.design = 1;
        qel::m04.type(3) = 2;
    });
    ASSERT_EQ(ruvoa(), 0) << run_log();
    expect_orderly_end();
    const double mb = -q_ * c * c / 2, ra = q_ * l / 2 + mb / l;
    auto at = [&](int span, double x, double &m, double &q) {
        if (span == 1) {
            m = ra * x - q_ * x * x / 2;
            q = ra - q_ * x;
        } else {
            m = -q_ * (c - x) * (c - x) / 2;
            q = q_ * (c - x);
        }
    };
    int span = 0, rows = 0;
    for (const std::string &r : table("Schnittgrößen am Auflagerrand und im Abstand h/2")) {
        if (r.find_first_not_of(' ') == std::string::npos)
            continue;
        if (r.substr(0, 3) != "   ")
            span = std::stoi(r.substr(0, 3));
        const double x = number(r, 8, 15);
        SCOPED_TRACE(r);
        double m = 0, q = 0;
        at(span, x, m, q);
        const double tm = 0.006 + 0.0005 * std::fabs(q);
        EXPECT_NEAR(number(r, 20, 28), q, 0.006 + 0.0005 * q_);
        EXPECT_NEAR(number(r, 33, 41), m, tm);
        EXPECT_NEAR(number(r, 46, 54), m, tm);
        ++rows;
    }
    EXPECT_GT(rows, 3) << listing_text();
}

// Two spans of constant E J under a uniform load q by the stiffness method, one beam element per
// span (nodal deflection upward and rotation): per support a vertical and a rotational restraint,
// each rigid, a spring or free, and a settlement (m, downward). Reactions upward; moments sagging.
struct TwoSpanStiffness {
    static constexpr double kRigid = -1, kFree = 0;
    struct Support {
        double vertical = kRigid, rotational = kFree, settlement = 0;
    };
    std::array<double, 3> reaction{}, moment{};
    TwoSpanStiffness(double ej, double l1, double l2, double q, const std::array<Support, 3> &s) {
        const double big = 1e6 * ej; // a rigid restraint as a very stiff spring
        std::vector<std::vector<double>> k(6, std::vector<double>(6, 0));
        std::vector<double> f(6, 0);
        const double len[2] = {l1, l2};
        auto element = [&](double l) {
            const double c = ej / (l * l * l);
            return std::array<std::array<double, 4>, 4>{
                {{12 * c, 6 * l * c, -12 * c, 6 * l * c},
                 {6 * l * c, 4 * l * l * c, -6 * l * c, 2 * l * l * c},
                 {-12 * c, -6 * l * c, 12 * c, -6 * l * c},
                 {6 * l * c, 2 * l * l * c, -6 * l * c, 4 * l * l * c}}};
        };
        auto fixed_end = [&](double l) { // the nodal loads of the uniform load q (downward)
            return std::array<double, 4>{-q * l / 2, -q * l * l / 12, -q * l / 2, q * l * l / 12};
        };
        for (int e = 0; e < 2; ++e) {
            const auto ke = element(len[e]);
            const auto fe = fixed_end(len[e]);
            for (int a = 0; a < 4; ++a) {
                f[std::size_t(2 * e + a)] += fe[std::size_t(a)];
                for (int b = 0; b < 4; ++b)
                    k[std::size_t(2 * e + a)][std::size_t(2 * e + b)] += ke[std::size_t(a)][std::size_t(b)];
            }
        }
        auto spring_of = [&](double r) { return r == kRigid ? big : r; };
        for (int i = 0; i < 3; ++i) {
            const double kv = spring_of(s[std::size_t(i)].vertical);
            k[std::size_t(2 * i)][std::size_t(2 * i)] += kv;
            f[std::size_t(2 * i)] -= kv * s[std::size_t(i)].settlement;
            k[std::size_t(2 * i + 1)][std::size_t(2 * i + 1)] += spring_of(s[std::size_t(i)].rotational);
        }
        const std::vector<double> u = e2e::reference::detail::solve(k, f);
        for (int i = 0; i < 3; ++i)
            reaction[std::size_t(i)] = spring_of(s[std::size_t(i)].vertical) *
                                       (-s[std::size_t(i)].settlement - u[std::size_t(2 * i)]);
        // end moments of the members: K u minus the nodal loads
        for (int e = 0; e < 2; ++e) {
            const auto ke = element(len[e]);
            const auto fe = fixed_end(len[e]);
            double m1 = -fe[1], m2 = -fe[3];
            for (int b = 0; b < 4; ++b) {
                m1 += ke[1][std::size_t(b)] * u[std::size_t(2 * e + b)];
                m2 += ke[3][std::size_t(b)] * u[std::size_t(2 * e + b)];
            }
            if (e == 0)
                moment[0] = -m1;
            moment[std::size_t(e + 1)] = m2;
        }
    }
};

// Supports reach the engine as they were entered: the settlement of a support to the digits the
// loads mask takes, a degree of fixity with its decimal, and a vertical spring at a fully fixed end
// (carried as at a settling fixed end). Each listing against the stiffness solution of the beam
// (girder 30 × 60 cm, E = 30000 MN/m², g = 10 kN/m); the settlement also by the three-moment
// equation: 2 MB (l1 + l2) = -q (l1³ + l2³) / 4 + 6 E J δ (1/l1 + 1/l2).
TEST_F(RuvoaE2E, SupportsReachTheEngineAsEntered) {
    const double ej = 30000e3 * 0.3 * 0.6 * 0.6 * 0.6 / 12;
    using S = TwoSpanStiffness::Support;
    constexpr double rigid = TwoSpanStiffness::kRigid;
    struct Case {
        const char *what;
        double l1, l2;
        std::function<void()> edit;
        std::array<S, 3> supports;
    } cases[] = {
        {"support B settling 1.37 cm",
         6,
         6,
         [] { qel::m05.count = 2, qel::m05.kind(2) = 4, qel::m05.span(2) = 2, qel::m05.a(2, 1) = 1.37f; },
         {S{}, S{rigid, 0, 0.0137}, S{}}},
        {"support A fixed to 56.4 %",
         6,
         5,
         [] { qel::m04.type(1) = 1, qel::m04.fixity(1) = 56.4f; },
         {S{rigid, 56.4 / (100 - 56.4) * 4 * ej / 6}, S{}, S{}}},
        {"support A fully fixed on a spring of 5 MN/m",
         6,
         5,
         [] { qel::m04.type(1) = 3, qel::m04.vert_spring(1) = 5; },
         {S{5000, rigid}, S{}, S{}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        calculate_beam({c.l1, c.l2}, q_, c.edit);
        ASSERT_EQ(ruvoa(), 0) << run_log();
        const TwoSpanStiffness exact(ej, c.l1, c.l2, q_, c.supports);
        const std::vector<std::string> rows = table("Auflagerkräfte und Stützmomente");
        ASSERT_EQ(rows.size(), 3u) << listing_text();
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(rows[i]);
            EXPECT_NEAR(number(rows[i], 3, 10), exact.moment[i], 0.006) << "support moment";
            EXPECT_NEAR(number(rows[i], 51, 58), exact.reaction[i], 0.006) << "reaction";
        }
        if (c.supports[1].settlement != 0) {
            const double d = c.supports[1].settlement, l = c.l1;
            EXPECT_NEAR(exact.moment[1], (-q_ * 2 * l * l * l / 4 + 6 * ej * d * 2 / l) / (4 * l), 1e-4);
        }
    }
}

} // namespace
