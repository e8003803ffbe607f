// Load list ALAST: cutting at span ends, point loads, bound values, the exact line layout, and the
// resultant and first moment of every load kept over generated beams; runs that cannot go on end.
#include "Program/Qel/Qel0123/trflst.h"

#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "incl/loadbind.h"
#include "incl/qwmeta.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/program_end.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace qel {
namespace {

using namespace plat::literals;

// One list line read back as numbers. g and p are the ordinates, d the distances: d[0] is measured
// from the start of the span, each later one from the point before. The kind keeps its leading
// blank, as in " Q". The vectors can hold more entries than count, because a format-A line fills
// its unused points with zeros.
struct Piece {
    int span = 0;
    std::string kind;
    int count = 0;
    std::vector<double> g, p, d;
};

// Splits at the commas and reads the groups of three behind the four head fields. The comma that
// closes a line yields no empty item at the end, so a format-A line gives 4 + 12 = 16 fields and a
// format-B line with two points 4 + 6 = 10. A field that is not a number throws from stoi or stod
// and fails the test.
Piece parse(const std::string &line) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string item;
    while (std::getline(ss, item, ','))
        f.push_back(item);
    Piece pc;
    pc.span = std::stoi(f.at(0));
    // The span number stands twice at the head of a line, and both must agree.
    EXPECT_EQ(std::stoi(f.at(1)), pc.span);
    pc.kind = f.at(2);
    pc.count = std::stoi(f.at(3));
    // Takes the groups that are there, not count of them. With 16 fields k runs over 4, 7, 10 and
    // 13, which gives four groups even for a line of two points.
    for (std::size_t k = 4; k + 2 < f.size(); k += 3) {
        pc.g.push_back(std::stod(f[k]));
        pc.p.push_back(std::stod(f[k + 1]));
        pc.d.push_back(std::stod(f[k + 2]));
    }
    return pc;
}

// Runs the list into memory and keeps the raw lines beside the parsed pieces. The file is shared
// between this struct and channel 20, so the lines can still be read after Trflst has returned or
// thrown. Meant for one go() per object, since pieces are appended.
struct ListRun {
    test::HookLog log;
    std::shared_ptr<plat::MemoryFile> lines = std::make_shared<plat::MemoryFile>();
    std::vector<Piece> pieces;

    // Blocks and bound values must be set up before this call. A ProgramEnd thrown by Trflst
    // passes through to the test, and pieces then stays empty.
    void go() {
        // Trflst leaves the channel open for its caller, so an earlier run can still have its own
        // file attached here.
        plat::channels().close(20);
        plat::channels().attach_memory(20, lines);
        int unit = 20;
        Trflst(unit);
        ASSERT_FALSE(lines->lines.empty());
        EXPECT_EQ(lines->lines[0], "ALAST");
        for (std::size_t k = 1; k < lines->lines.size(); ++k)
            pieces.push_back(parse(lines->lines[k]));
    }
};

// Clears the blocks first, so loads, support types and the self-weight switch have to be set after
// this call. The blocks count from 1, the vector from 0.
void beam_of(std::vector<float> lengths) {
    test::reset_blocks();
    m03.n = int(lengths.size());
    for (int i = 1; i <= m03.n; ++i)
        m03.length(i) = lengths[std::size_t(i - 1)];
    // A beam of n spans has n + 1 supports, cantilever ends counted as well.
    m04.ns = m03.n + 1;
    m05.count = 0;
}

// Appends load slot n+1 with its rows (a, g, p).
int add_load(int kind, int span, std::vector<std::array<float, 3>> rows) {
    // Slots count from 1 and the new one follows m05.count, so a test that needs a coded count
    // such as 101 sets it after its calls of add_load.
    const int i = ++m05.count;
    m05.kind(i) = kind;
    m05.span(i) = span;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        // The first row's a is measured from the start of the load's span, each later one from the
        // row before: {7, ...}, {1.5, ...} in span 1 stand at 7 m and 8.5 m.
        m05.a(i, int(j) + 1) = rows[j][0];
        m05.g(i, int(j) + 1) = rows[j][1];
        m05.p(i, int(j) + 1) = rows[j][2];
    }
    return i;
}

// A line load with a single row has no end of its own: its ordinates hold up to the end of the
// beam. From 2 m on three spans of 5 m this gives 3 m in the first span and the two others in
// full.
TEST(Trflst, UniformLineLoadOverThreeSpans) {
    beam_of({5, 5, 5});
    add_load(0, 1, {{2.0f, 10.0f, 5.0f}});
    ListRun r;
    r.go();
    ASSERT_EQ(r.pieces.size(), 3u);
    const double starts[] = {2.0, 0.0, 0.0}, lens[] = {3.0, 5.0, 5.0};
    for (int k = 0; k < 3; ++k) {
        const auto &pc = r.pieces[std::size_t(k)];
        EXPECT_EQ(pc.span, k + 1);
        EXPECT_EQ(pc.kind, " Q");
        EXPECT_EQ(pc.count, 2);
        EXPECT_DOUBLE_EQ(pc.d[0], starts[k]);
        EXPECT_DOUBLE_EQ(pc.d[1], lens[k]);
        EXPECT_DOUBLE_EQ(pc.g[0], 10.0);
        EXPECT_DOUBLE_EQ(pc.g[1], 10.0);
        EXPECT_DOUBLE_EQ(pc.p[1], 5.0);
        EXPECT_EQ(pc.d.size(), 4u) << "four groups always";
    }
    // The exact text matters here, not just the values: ordinates and distances have three
    // decimals in format A, and points three and four are written as zeros.
    EXPECT_EQ(r.lines->lines[1],
              "  1,  1, Q, 2,  10.000,   5.000,   2.000,  10.000,   5.000,   3.000,   0.000,"
              "   0.000,   0.000,   0.000,   0.000,   0.000,");
    // 14 characters of head and 12 fields of 9 with their commas: 14 + 108 = 122.
    for (std::size_t k = 1; k < r.lines->lines.size(); ++k)
        EXPECT_EQ(r.lines->lines[k].size(), 122u);
}

TEST(Trflst, PieceEndingJustBeforeASpanEndIsCutThere) {
    beam_of({5, 5});
    // The load ends at 1.0 + 3.996 = 4.996 m, 4 mm short of the support. The piece is drawn out to
    // 5 m, and no sliver appears in either span.
    add_load(0, 1, {{1.0f, 4.0f, 0.0f}, {3.996f, 4.0f, 0.0f}});
    ListRun r;
    r.go();
    ASSERT_EQ(r.pieces.size(), 1u);
    EXPECT_NEAR(r.pieces[0].d[0] + r.pieces[0].d[1], 5.0, 1e-6);
}

// A row that starts in one span and ends in a later one: its last piece is what is left of the row
// in that span, and the following rows go on from there. Ordinates at the cuts by hand.
TEST(Trflst, RowsRunningOverSpanEndsAreCutThere) {
    // The number of points expected is the length of d; g and p must be as long.
    struct Expect {
        int span;
        std::vector<double> g, p, d;
    };
    struct Case {
        std::vector<float> spans;
        std::vector<std::array<float, 3>> rows;
        std::vector<Expect> pieces;
    } cases[] = {
        // 1 m in span 1, a row of 6 m to 2 m in span 2, then 2 m more rising to 20.
        {{5, 5, 5},
         {{1, 10, 0}, {6, 10, 0}, {2, 20, 0}},
         {{1, {10, 10}, {0, 0}, {1, 4}}, {2, {10, 10, 20}, {0, 0, 0}, {0, 2, 2}}}},
        // One row of 12 m from 1 m in span 1 to 3 m in span 3, g 10 to 22, p 4 to 16.
        {{5, 5, 5},
         {{1, 10, 4}, {12, 22, 16}},
         {{1, {10, 14}, {4, 8}, {1, 4}}, {2, {14, 19}, {8, 13}, {0, 5}}, {3, {19, 22}, {13, 16}, {0, 3}}}},
        // The row over the support ends 2 m into span 2; three more rows fill that span.
        {{4, 6},
         {{3, 5, 0}, {3, 5, 0}, {2, 5, 0}, {1, 8, 0}},
         {{1, {5, 5}, {0, 0}, {3, 1}}, {2, {5, 5, 5, 8}, {0, 0, 0, 0}, {0, 2, 2, 1}}}},
    };
    // In the second case g rises by 12 over 12 m, so 1 per metre: 10 at the start, 14 after the 4
    // m left in span 1, 19 after the 5 m of span 2 and 22 after 3 m more. p runs the same way from
    // 4 to 16.
    for (const auto &c : cases) {
        beam_of(c.spans);
        add_load(0, 1, c.rows);
        ListRun r;
        r.go();
        ASSERT_EQ(r.pieces.size(), c.pieces.size());
        for (std::size_t k = 0; k < c.pieces.size(); ++k) {
            const auto &got = r.pieces[k];
            const auto &want = c.pieces[k];
            EXPECT_EQ(got.span, want.span) << "piece " << k;
            // Stops here on a wrong count, because the loop below indexes the parsed vectors by
            // the expected number of points.
            ASSERT_EQ(got.count, int(want.d.size())) << "piece " << k;
            for (std::size_t q = 0; q < want.d.size(); ++q) {
                // Half a unit of the third decimal, the most that rounding in the list can shift a
                // value.
                EXPECT_NEAR(got.d[q], want.d[q], 5e-4) << "piece " << k << " point " << q;
                EXPECT_NEAR(got.g[q], want.g[q], 5e-4) << "piece " << k << " point " << q;
                EXPECT_NEAR(got.p[q], want.p[q], 5e-4) << "piece " << k << " point " << q;
            }
        }
    }
}

TEST(Trflst, CountOfOnlyLoadsFromSelfWeight) {
    // 100 = no entered load and one load from self-weight.
    beam_of({4, 4});
    m02.selfweight = 1;
    // The load from self-weight sits in slot 40, apart from the entered ones. Its second row ends
    // at 8 m, the full length of the beam, so the cut at the middle support makes two pieces of 4
    // m.
    m05.kind(40) = 0;
    m05.span(40) = 1;
    m05.a(40, 2) = 8.0f;
    m05.g(40, 1) = m05.g(40, 2) = 4.5f;
    m05.count = 100;
    ListRun r;
    r.go();
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(r.pieces[1].d[1], 4.0);
    // The coded count has to be the same after the call, since it also tells other readers of m05
    // where the loads stand.
    EXPECT_EQ(m05.count, 100);
}

TEST(Trflst, TemperatureLoadKeepsItsSignInTheListAndIsFlippedInTheBlock) {
    beam_of({6});
    add_load(3, 1, {{0.0f, -20.0f, 0.0f}, {6.0f, -20.0f, 0.0f}});
    ListRun r;
    r.go();
    ASSERT_EQ(r.pieces.size(), 1u);
    EXPECT_EQ(r.pieces[0].kind, " T");
    EXPECT_DOUBLE_EQ(r.pieces[0].g[0], -20.0);
    EXPECT_DOUBLE_EQ(r.pieces[0].g[1], -20.0);
    EXPECT_DOUBLE_EQ(r.pieces[0].p[0], 0.0);
    // The list got -20, but the block holds +20 once Trflst is done. Code that reads m05.g
    // afterwards sees the opposite sign of what was entered.
    EXPECT_EQ(m05.g(1, 1), 20.0f);
}

TEST(Trflst, PointLoadsPlacedInTheirSpans) {
    beam_of({5, 5, 5});
    add_load(1, 1, {{7.0f, 20.0f, 10.0f}, {1.5f, 20.0f, 10.0f}});
    ListRun r;
    r.go();
    ASSERT_EQ(r.lines->lines.size(), 2u);
    // 7 m from the start of span 1 is 2 m into span 2. The second load stands 1.5 m further, in
    // the same span, so both share a line and its distance counts from the first. Distances have
    // four decimals in format B.
    EXPECT_EQ(r.lines->lines[1], "  2,  2, P, 2,  20.000,  10.000,  2.0000,  20.000,  10.000,  1.5000,");
}

TEST(Trflst, FivePointLoadsInOneSpan) {
    beam_of({10});
    add_load(1, 1, {{1, 5, 0}, {1, 5, 0}, {1, 5, 0}, {1, 5, 0}, {1, 5, 0}});
    ListRun r;
    r.go();
    // A line carries at most four points, so the fifth load opens a second one. Its distance
    // starts again at the span: 5 m, not the 1 m from the load before.
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_EQ(r.pieces[0].count, 4);
    EXPECT_EQ(r.pieces[1].count, 1);
    EXPECT_DOUBLE_EQ(r.pieces[1].d[0], 5.0) << "from the start of the span";
    // A line of format B ends after the comma of its last group.
    EXPECT_EQ(r.lines->lines[1].size(), 14u + 4 * 27u);
    EXPECT_EQ(r.lines->lines[2], "  1,  1, P, 1,   5.000,   0.000,  5.0000,");
}

TEST(Trflst, SettlementsOnlyGiveTheKeywordAlone) {
    beam_of({5, 5});
    // Kind 4 gives no line in the list; the keyword is written all the same.
    add_load(4, 2, {{1.0f, 0, 0}});
    ListRun r;
    r.go();
    EXPECT_EQ(r.lines->lines.size(), 1u);
}

TEST(Trflst, LoadOnTheLeftCantileverIsSpanOne) {
    beam_of({2, 6});
    m04.type(1) = 2;
    // With a cantilever at the left the load names its span 0, while the list counts the
    // cantilever as span 1. The load ends exactly at the 2 m support, so nothing runs on into the
    // next span.
    add_load(0, 0, {{0.0f, 3.0f, 1.0f}, {2.0f, 3.0f, 1.0f}});
    ListRun r;
    r.go();
    ASSERT_EQ(r.pieces.size(), 1u);
    EXPECT_EQ(r.pieces[0].span, 1);
}

TEST(Trflst, MomentAtTheLastSupportGoesToTheEndOfTheLastSpan) {
    beam_of({5, 4});
    // Number 3 on a beam of two spans with distance 0 means the last support. There is no third
    // span to put it in, so the list gives it as 4 m in span 2.
    add_load(2, 3, {{0.0f, 12.0f, 0.0f}});
    ListRun r;
    r.go();
    ASSERT_EQ(r.pieces.size(), 1u);
    EXPECT_EQ(r.pieces[0].span, 2);
    EXPECT_EQ(r.pieces[0].kind, " M");
    EXPECT_DOUBLE_EQ(r.pieces[0].d[0], 4.0);
}

TEST(Trflst, SelfWeightLoadsFollowAndTheCountIsKept) {
    beam_of({4, 4});
    m02.selfweight = 1;
    add_load(0, 1, {{0.0f, 1.0f, 0.0f}});
    m05.kind(40) = 0;
    m05.span(40) = 1;
    m05.a(40, 2) = 8.0f;
    m05.g(40, 1) = m05.g(40, 2) = 4.5f;
    // 100 for the load from self-weight plus 1 entered load. The entered one comes first in the
    // list, so pieces 0 and 1 are slot 1 and pieces 2 and 3 slot 40.
    m05.count = 101;
    ListRun r;
    r.go();
    ASSERT_EQ(r.pieces.size(), 4u);
    EXPECT_DOUBLE_EQ(r.pieces[2].g[0], 4.5);
    EXPECT_EQ(m05.count, 101);
}

TEST(Trflst, OrdinatesBelowTheThresholdAreZeroAndOthersRoundHalfAway) {
    beam_of({10});
    // Rounding alone would turn 0.0011 into 0.001; the threshold makes it zero, and the negative
    // one loses its sign too. 0.0625 is exact in binary, a true tie, and goes up to 0.063 where
    // rounding to even would give 0.062.
    add_load(2, 1, {{2.0f, 0.0011f, 0.0625f}, {1.0f, -0.0011f, 12.3456f}});
    ListRun r;
    r.go();
    ASSERT_EQ(r.lines->lines.size(), 2u);
    EXPECT_EQ(r.lines->lines[1], "  1,  1, M, 2,   0.000,   0.063,  2.0000,   0.000,  12.346,  1.0000,");
}

TEST(Trflst, BoundValueThatTheListCannotCarryEndsTheRun) {
    const std::string beyond = "KEINE BERECHNUNG MOEGLICH: Last 1 (Moment) mit einem Wert, den die "
                               "Lastliste nicht fasst";
    struct Case {
        double bound;
        std::string reason;
    };
    // The marker of an empty store ends the run as soon as the value is bound; a value beyond F8.3
    // is refused by the list.
    const std::string_view missing = "Lastübernahme: Wert nicht vorhanden"_cp850;
    // F8.3 has eight columns, which hold -999.999 to 9999.999. The last two cases lie below the
    // limits in size only until they are rounded: 9999.9996 becomes 10000.000 and -999.9996
    // becomes -1000.000, nine characters each.
    for (const Case &c : {Case{1.0e300, std::string(missing)}, Case{12345.0, beyond}, Case{-1000.0, beyond},
                          Case{9999.9996, beyond}, Case{-999.9996, beyond}}) {
        beam_of({10});
        add_load(2, 1, {{2.0f, 1.0f, 0.0f}});
        ListRun r;
        // The third number chooses the value that is replaced, 1 for g and 2 for p. The object has
        // a name so that it lives until go() has run.
        const test::BoundValues bound({{1, 1, 1, c.bound}});
        ASSERT_TRUE(bound.saved());
        try {
            r.go();
            ADD_FAILURE() << c.bound << ": the run went on";
        } catch (const plat::ProgramEnd &e) {
            EXPECT_EQ(e.reason, c.reason) << c.bound;
        }
        // The message in the window is checked just for values the list itself refuses; the
        // missing value ends the run earlier, at the binding.
        if (c.reason == beyond) {
            ASSERT_FALSE(r.log.window().empty());
            EXPECT_EQ(r.log.window().back(), "KEINE BERECHNUNG MOEGLICH");
        }
    }
}

TEST(Trflst, BoundValuesAtTheEdgeOfTheFieldAreWritten) {
    // Both values fill the eight columns completely, so a limit drawn one step too tight would
    // fail here.
    for (double bound : {9999.999, -999.999}) {
        beam_of({10});
        add_load(2, 1, {{2.0f, 1.0f, 0.0f}});
        ListRun r;
        const test::BoundValues bound_values({{1, 1, 1, bound}});
        r.go();
        ASSERT_EQ(r.pieces.size(), 1u) << bound;
        EXPECT_DOUBLE_EQ(r.pieces[0].g[0], bound);
    }
}

TEST(Trflst, WritesOnAChannelTheCallerOpened) {
    // As the converter does: "POS.MRV" open on a channel of the run time, the block written into it.
    test::HookLog log;
    const suite::testing::TempTree tree("qel_posmrv");
    const auto path = tree / "POS.MRV";
    ASSERT_EQ(plat::channels().open(33, path, plat::OpenSpec{}), 0);
    plat::channels().write_record(33, "LAGER");
    beam_of({5, 5, 5});
    add_load(0, 1, {{2.0f, 10.0f, 5.0f}});
    int unit = 33;
    Trflst(unit);
    EXPECT_TRUE(plat::channels().is_open(33)) << "the caller closes it";
    plat::channels().write_record(33, "ENDE");
    // Closed before the file is read back, so that the whole text is on disk.
    plat::channels().close(33);
    EXPECT_FALSE(plat::channels().is_open(33));
    const std::string bytes = suite::testing::slurp(path);
    EXPECT_EQ(bytes.substr(0, 14), "LAGER\r\nALAST\r\n");
    // Each of the three load lines has 122 characters and CR LF, so 124 bytes; with "LAGER",
    // "ALAST" and "ENDE" the file has 14 + 372 + 6 = 392.
    EXPECT_EQ(bytes.size(), 7u + 7u + 3 * 124u + 6u);
}

// ---- Failure paths ----

TEST(Trflst, FailedPlacementEndsTheRunTowardsTheNextProgram) {
    beam_of({5});
    add_load(1, 1, {{7.0f, 20.0f, 0.0f}}); // beyond the end of the beam
    ListRun r;
    msk::qwmeta.wert(3) = 2; // batch run: the batch controller follows
    // A chain left over from an earlier test must not be taken for the one of this run.
    plat::clear_pending_chain();
    try {
        r.go();
        ADD_FAILURE() << "the run went on";
    } catch (const plat::ProgramEnd &e) {
        EXPECT_EQ(e.next_program, "STAPEL");
        EXPECT_EQ(e.reason,
                  "KEINE BERECHNUNG MOEGLICH: Last 1 (Einzellast) liegt nicht ganz auf dem Träger"_cp850)
            << "the end says which load and why";
    }
    // This switch is global. Left at 2, it would turn later tests into batch runs, among them the
    // one that expects the project manager.
    msk::qwmeta.wert(3) = 0;
    plat::clear_pending_chain();
    ASSERT_FALSE(r.log.window().empty());
    EXPECT_EQ(r.log.window().back(), "KEINE BERECHNUNG MOEGLICH");
    EXPECT_FALSE(msk::loadbind.allocated) << "the load-transfer table is released";
    EXPECT_FALSE(r.log.project_manager_called());
}

TEST(Trflst, NegativeBoundPointLoadShowsHelp119AndEnds) {
    beam_of({5});
    add_load(1, 1, {{2.0f, 20.0f, 0.0f}});
    ListRun r;
    const test::BoundValues bound({{1, 1, 1, -3.0}});
    // The start value "-" tells a run that never ended from one that ended without a next program,
    // which gives an empty name.
    std::string next = "-";
    ::testing::internal::CaptureStderr();
    try {
        r.go();
    } catch (const plat::ProgramEnd &e) {
        next = e.next_program;
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Hilfetext RUVO1 119\n");
    EXPECT_EQ(next, "") << "the run ended";
    EXPECT_TRUE(r.log.project_manager_called()) << "not a batch run: the project manager";
    EXPECT_TRUE(r.log.window().empty()) << "no message besides the help text";
}

TEST(Trflst, BoundValuesReplaceTheEnteredOnes) {
    beam_of({5});
    add_load(1, 1, {{2.0f, 20.0f, 0.0f}});
    ListRun r;
    const test::BoundValues bound({{1, 1, 1, 33.0}, {1, 1, 2, 7.0}});
    r.go();
    // The bound value is written into the block itself and replaces the entered 20, so later
    // readers of m05 see 33 as well.
    EXPECT_EQ(m05.g(1, 1), 33.0f);
    EXPECT_DOUBLE_EQ(r.pieces.at(0).g[0], 33.0);
    EXPECT_DOUBLE_EQ(r.pieces.at(0).p[0], 7.0);
}

TEST(Trflst, LoadOnASpanTheBeamDoesNotHaveEndsTheRun) {
    beam_of({5, 5});
    add_load(0, 4, {{1.0f, 3.0f, 0.0f}});
    ListRun r;
    // Span 4 does not exist on a beam of two spans, and unlike the moment at the last support
    // there is no place the load could be moved to.
    EXPECT_THROW(r.go(), plat::ProgramEnd);
}

TEST(Trflst, FailureInABatchRunGoesOnToTheBatchControllerThroughTheShell) {
    test::HookLog log;
    msk::qwmeta.wert(3) = 2; // batch run
    plat::clear_pending_chain();
    beam_of({5});
    add_load(1, 1, {{7.0f, 20.0f, 0.0f}});
    std::shared_ptr<plat::MemoryFile> lines = std::make_shared<plat::MemoryFile>();
    plat::channels().close(20);
    plat::channels().attach_memory(20, lines);
    int unit = 20;
    try {
        Trflst(unit);
        ADD_FAILURE() << "the run went on";
    } catch (const plat::ProgramEnd &e) {
        EXPECT_EQ(e.next_program, "STAPEL");
    }
    // A pending chain is looked at only if one was left; the firm check is next_program above.
    if (plat::pending_chain()) {
        EXPECT_EQ(plat::pending_chain()->command.substr(0, 6), "STAPEL");
    }
    msk::qwmeta.wert(3) = 0;
    plat::clear_pending_chain();
}

// ---- Conservation over generated beams ----

// Resultant and first moment about the left end of the beam of a piecewise-linear profile
// (x, value) points, clipped at the beam's end.
struct Moments {
    double r = 0, m = 0;
};
// Adds the area under a straight line between two points and its moment about x = 0. From x 1 to 5
// with values 10 to 14: r = 12 * 4 = 48 and m = 4 * (10 * 7 + 14 * 11) / 6 = 149.33.
void add_trapezoid(Moments &mo, double x0, double v0, double x1, double v1) {
    const double len = x1 - x0;
    // A jump in the ordinates has no length and adds nothing.
    if (len <= 0)
        return;
    mo.r += (v0 + v1) / 2 * len;
    mo.m += len * (v0 * (2 * x0 + x1) + v1 * (x0 + 2 * x1)) / 6;
}

// Compares the load as entered with the pieces read back from the list, by resultant and first
// moment for g and p. Both stay equal wherever a piece is cut, so no expected cut positions are
// needed. The seed is fixed, so the beams repeat from run to run.
TEST(Trflst, LineLoadsKeepResultantAndMomentOverGeneratedBeams) {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> span_count(1, 10);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    auto q2 = [](double v) { return std::round(v * 100) / 100; }; // input has two decimals
    int loads_checked = 0;
    for (int beam = 0; beam < 300; ++beam) {
        std::vector<float> L;
        const int n = span_count(rng);
        // ends[k] is the absolute position of the end of span k, and ends[0] the left end of the
        // beam, so span s starts at ends[s - 1].
        std::vector<double> ends{0};
        for (int i = 0; i < n; ++i) {
            L.push_back(float(q2(1.0 + 11.0 * u(rng))));
            ends.push_back(ends.back() + L.back());
        }
        beam_of(L);
        const double total = ends.back();
        // 10 mm is twice the snap distance of 5 mm, which leaves room for rounding.
        auto near_end = [&](double x) {
            for (double e : ends)
                if (std::fabs(x - e) < 0.01)
                    return true;
            return false;
        };
        // One load; its rows stay clear of the span ends so the 5 mm snap does not blur the check.
        std::vector<std::array<float, 3>> rows;
        const int span = 1 + int(u(rng) * n);
        double x = ends[std::size_t(span - 1)] + q2(u(rng) * L[std::size_t(span - 1)]);
        if (near_end(x) || x >= total - 0.01)
            continue;
        rows.push_back(
            {float(x - ends[std::size_t(span - 1)]), float(q2(1 + 30 * u(rng))), float(q2(30 * u(rng)))});
        const int nrows = 1 + int(u(rng) * 5);
        bool ok = true;
        for (int j = 2; j <= nrows && ok; ++j) {
            // About one row in five has length 0: the ordinates jump on the spot. x does not move
            // then, so the test against the span ends already done for it still holds.
            const bool jump = u(rng) < 0.2;
            const double len = jump ? 0.0 : q2(0.05 + 8 * u(rng));
            x += len;
            if (near_end(x) && !jump)
                ok = false;
            rows.push_back({float(len), float(q2(1 + 30 * u(rng))), float(q2(1 + 30 * u(rng)))});
        }
        if (!ok)
            continue;
        const int i = add_load(u(rng) < 0.2 ? 3 : 0, span, rows);

        // The profile as entered, in absolute positions, up to the end of the beam.
        std::vector<std::array<double, 3>> pts; // x, g, p
        // Read from the block before the run, because Trflst turns the sign of temperature
        // ordinates there. It also gives the expected values the same float rounding as the
        // program's input.
        double pos = ends[std::size_t(span - 1)] + m05.a(i, 1);
        pts.push_back({pos, m05.g(i, 1), m05.p(i, 1)});
        for (int j = 2; j <= nrows; ++j) {
            pos += m05.a(i, j);
            pts.push_back({pos, m05.g(i, j), m05.p(i, j)});
        }
        // Holds for a single row and for a last row that is a jump. If the load already reaches
        // past the beam, max gives pos itself and the added stretch has no length.
        if (nrows == 1 || m05.a(i, nrows) < 0.005f) // the last ordinates hold to the end of the beam
            pts.push_back({std::max(total, pos), pts.back()[1], pts.back()[2]});
        Moments eg, ep;
        for (std::size_t k = 1; k < pts.size(); ++k) {
            // Both ends are limited to the beam, so a stretch wholly beyond it shrinks to nothing
            // and is skipped, as a jump is. Past this check len is above zero and can be divided
            // by.
            const double x0 = std::min(pts[k - 1][0], total), x1 = std::min(pts[k][0], total);
            if (x1 <= x0)
                continue;
            // ordinates at the clipped ends by linear interpolation along the row
            const double len = pts[k][0] - pts[k - 1][0];
            auto at = [&](int c, double xx) {
                return pts[k - 1][std::size_t(c)] +
                       (pts[k][std::size_t(c)] - pts[k - 1][std::size_t(c)]) * (xx - pts[k - 1][0]) / len;
            };
            add_trapezoid(eg, x0, at(1, x0), x1, at(1, x1));
            add_trapezoid(ep, x0, at(2, x0), x1, at(2, x1));
        }

        ListRun r;
        r.go();
        Moments gg, gp;
        for (const auto &pc : r.pieces) {
            EXPECT_GE(pc.count, 2);
            EXPECT_LE(pc.count, 4);
            double xa = ends[std::size_t(pc.span - 1)] + pc.d[0];
            for (int k = 1; k < pc.count; ++k) {
                const double xb = xa + pc.d[std::size_t(k)];
                EXPECT_LE(xb, ends[std::size_t(pc.span)] + 1e-3) << "a piece stays in its span";
                add_trapezoid(gg, xa, pc.g[std::size_t(k - 1)], xb, pc.g[std::size_t(k)]);
                add_trapezoid(gp, xa, pc.p[std::size_t(k - 1)], xb, pc.p[std::size_t(k)]);
                xa = xb;
            }
        }
        // Ordinates stay at 31 or less, so 40 is an upper bound for them. For a beam of 100 m the
        // resultant may differ by 0.002 * 100 * 40 + 0.001 = 8.001; the moment gets this times the
        // length, the longest lever arm.
        const double tol_r = 0.002 * total * 40 + 1e-3; // rounding of distances and ordinates to 0.001
        EXPECT_NEAR(gg.r, eg.r, tol_r) << "beam " << beam;
        EXPECT_NEAR(gp.r, ep.r, tol_r) << "beam " << beam;
        EXPECT_NEAR(gg.m, eg.m, tol_r * total) << "beam " << beam;
        EXPECT_NEAR(gp.m, ep.m, tol_r * total) << "beam " << beam;
        ++loads_checked;
    }
    // Beams are dropped above when a row comes close to a span end. This keeps the test from
    // passing with hardly a load compared.
    EXPECT_GT(loads_checked, 150);
}

TEST(Trflst, PointLoadsKeepTheirSumAndMomentOverGeneratedBeams) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    auto q2 = [](double v) { return std::round(v * 100) / 100; };
    for (int beam = 0; beam < 300; ++beam) {
        const int n = 1 + int(u(rng) * 10);
        std::vector<float> L;
        std::vector<double> ends{0};
        for (int i = 0; i < n; ++i) {
            L.push_back(float(q2(1.0 + 9.0 * u(rng))));
            ends.push_back(ends.back() + L.back());
        }
        beam_of(L);
        const int span = 1 + int(u(rng) * n);
        const int nrows = 1 + int(u(rng) * 5);
        std::vector<std::array<float, 3>> rows;
        double x = ends[std::size_t(span - 1)];
        double sum = 0, mom = 0;
        for (int j = 1; j <= nrows; ++j) {
            // The first load may stand right at the start of its span; the later ones keep at
            // least 5 cm from the one before.
            const double a = q2((j == 1 ? 0.0 : 0.05) + 3 * u(rng));
            // A load beyond the end of the beam would end the run, so the rows stop here and the
            // load keeps those it has.
            if (x + a > ends.back())
                break;
            x += a;
            const float g = float(q2(1 + 50 * u(rng)));
            rows.push_back({float(a), g, 0.0f});
            sum += g;
            mom += g * x;
        }
        if (rows.empty())
            continue;
        add_load(u(rng) < 0.5 ? 1 : 2, span, rows);
        ListRun r;
        r.go();
        double s = 0, m = 0;
        for (const auto &pc : r.pieces) {
            // Starts anew at the span for each line, also when a line continues the one before
            // with the fifth point.
            double xa = ends[std::size_t(pc.span - 1)];
            for (int k = 0; k < pc.count; ++k) {
                xa += pc.d[std::size_t(k)];
                s += pc.g[std::size_t(k)];
                m += pc.g[std::size_t(k)] * xa;
            }
        }
        EXPECT_NEAR(s, sum, 1e-3) << "beam " << beam;
        // Allows the loads to sit half a millimetre off on average, measured by their sum.
        EXPECT_NEAR(m, mom, 5e-4 * sum) << "beam " << beam;
    }
}

} // namespace
} // namespace qel
