// The input file: a full beam written and read back item for item, the older layout, the loop over
// the output records, files that end early or carry counts beyond the blocks, and write errors.
#include "Program/Qel/Qel0123/wrdat.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/beamfiles.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "incl/commal.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"

#include "platform/runtime/file_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace qel {
namespace {

// A copy of the six data blocks by value, so that the state at the time of writing can be compared
// after the globals were reset and read anew.
struct Blocks {
    M02 b2;
    M03 b3;
    M04 b4;
    M05 b5;
    M06 b6;
    M07 b7;
    static Blocks now() { return {m02, m03, m04, m05, m06, m07}; }
    void restore() const { m02 = b2, m03 = b3, m04 = b4, m05 = b5, m06 = b6, m07 = b7; }
};

// Compares whole blocks, not just the items of the file, so a reader that disturbs an item outside
// the file fails here as well. The message names the block, not the item.
void expect_same(const Blocks &a, const Blocks &b) {
    EXPECT_TRUE(a.b2 == b.b2) << "m02";
    EXPECT_TRUE(a.b3 == b.b3) << "m03";
    EXPECT_TRUE(a.b4 == b.b4) << "m04";
    EXPECT_TRUE(a.b5 == b.b5) << "m05";
    EXPECT_TRUE(a.b6 == b.b6) << "m06";
    EXPECT_TRUE(a.b7 == b.b7) << "m07";
}

// Every item the file stores gets a value of its own; all others stay zero.
// Simple values keep every record on one line, so that lines and records can be counted alike.
void fill_beam(std::mt19937 &rng, int n, int nq, int ns, int count, bool simple = false) {
    test::reset_blocks();
    std::uniform_int_distribution<int> small(0, 9);
    // within the plausible bounds of every value (lengths of 100 m)
    std::uniform_real_distribution<float> real(-99.0f, 99.0f);
    // The divisor runs from 1 to 9001, so the values differ widely in size but never exceed 99 in
    // amount, which keeps even the lengths below the reader's bound of 100. The simple form gives
    // 0.5 to 9.5.
    auto r = [&] { // values with many digits
        return simple ? float(small(rng)) + 0.5f : real(rng) / float(1 + small(rng) * 1000);
    };
    m02 = {1, 1, 1, 35, 3, 4, 1, 2, 1, 34000.5f, 23.456789f};
    m03.n = n;
    m03.row_limit = 10, m03.span_limit = 10, m03.fields_per_row = 14, m03.count_mark = nq, m03.haunch = 1;
    for (int i = 1; i <= n; ++i) {
        m03.length(i) = r(), m03.haunch_l(i) = r(), m03.haunch_r(i) = r();
        m03.bm_top(i) = r(), m03.bm_bot(i) = r();
        // Kind 1 makes the reader demand valid and listed end numbers too, so all three numbers of
        // a span are put to the test.
        m03.kind(i) = 1;
        m03.hkind_l(i) = small(rng) % 2, m03.hkind_r(i) = small(rng) % 2;
        // spans name the numbers 1..nq, so that the used list stays whole
        m03.cs(i) = 1 + (3 * (i - 1)) % nq;
        m03.cs_l(i) = 1 + (3 * (i - 1) + 1) % nq;
        m03.cs_r(i) = 1 + (3 * (i - 1) + 2) % nq;
    }
    m03.nq = nq;
    // With nq = 3 the list is 3, 2, 1. The section records follow the list, so the first one in
    // the file belongs to section 3.
    for (int q = 1; q <= nq; ++q)
        m03.used(q) = nq + 1 - q; // a list order that is not the number order
    for (int k = 1; k <= nq; ++k) {
        // The kinds here and below stay within the ranges the reader accepts: sections 1 to 7,
        // supports 0 to 3, bearings 0 to 2, columns 0 to 3, loads 0 to 4.
        m03.type(k) = 1 + small(rng) % 7;
        for (int j = 1; j <= 11; ++j)
            m03.dim(k, j) = r();
    }
    m04.ns = ns, m04.companion = 3, m04.max_supports = 11, m04.fields_per_row = 7;
    for (int k = 1; k <= ns; ++k) {
        m04.type(k) = small(rng) % 4, m04.bearing(k) = small(rng) % 3, m04.col_code(k) = small(rng) % 4;
        m04.width(k) = r(), m04.fixity(k) = r(), m04.rot_spring(k) = r(), m04.vert_spring(k) = r();
        m04.below_h(k) = r(), m04.below_d1(k) = r(), m04.below_d2(k) = r(), m04.below_fix(k) = 1;
        m04.above_h(k) = r(), m04.above_d1(k) = r(), m04.above_d2(k) = r(), m04.above_fix(k) = small(rng) % 2;
    }
    m05.count = count, m05.slot_limit = 40, m05.per_page = 5, m05.fields_per_load = 17, m05.companion = 12,
    m05.rows_per_load = 5, m05.table_rows = 1;
    // The same rule as in the reader: a count up to 99 is the number of slots itself, a larger one
    // stands for two added parts and fills all 40 slots.
    const int nlw = count <= 99 ? count : 40;
    for (int i = 1; i <= nlw; ++i) {
        m05.kind(i) = small(rng) % 5, m05.span(i) = small(rng);
        for (int j = 1; j <= 5; ++j)
            m05.a(i, j) = r(), m05.g(i, j) = r(), m05.p(i, j) = r();
    }
    for (int k = 1; k <= 12; ++k)
        m06.calc(k) = small(rng);
    m06.redis_pct = 15, m06.redis_var = 1;
    for (int k = 1; k <= 11; ++k)
        m06.state(k) = 1 + small(rng) % 4;
    // The two openings of a span lie at i and 10 + i. Spans above n get no values, because Rddat
    // zeroes their openings after reading and the comparison would fail.
    for (int i = 1; i <= n; ++i) {
        m06.span_real(i) = r(), m06.span_int(i) = small(rng);
        for (int o : {i, 10 + i})
            m06.ov1(o) = r(), m06.ov2(o) = r(), m06.ov3(o) = r(), m06.ov4(o) = r();
    }
    m06.open_count = 4;
    m06.creep = 2.25f, m06.shrinkage = 31.5f, m06.tensile = 3.2f, m06.crack_width = 0.25f;
    m06.opt_real1 = 12.125f, m06.opt_real2 = -6.0e-7f;
    m07.text_mode = 3, m07.graph_mode = 2;
    for (int k = 1; k <= 12; ++k)
        m07.text_sel(k) = 1 + small(rng) % 4, m07.graph_sel(k) = 1 + small(rng) % 4;
}

// Writes the blocks to a file in memory and returns its lines. The shared pointer keeps the lines
// reachable after Wrdat has closed the channel.
std::vector<std::string> write_file(int *status = nullptr) {
    std::shared_ptr<plat::MemoryFile> file = std::make_shared<plat::MemoryFile>();
    plat::channels().close(30);
    plat::channels().attach_memory(30, file);
    // A channel other than 0 stands for the file attached to it; the start value -7 shows up if
    // the status is never set.
    int unit = 30, st = -7;
    Wrdat(unit, st);
    if (status)
        *status = st;
    EXPECT_TRUE(file->closed);
    return file->lines;
}

// Reads the given lines through channel 31, so that Rddat does not look for ARB1, and returns its
// status: 0 for success, -1 for the end of the file, above 0 for an error.
int read_file(const std::vector<std::string> &lines) {
    auto file = std::make_shared<plat::MemoryFile>();
    file->lines = lines;
    plat::channels().close(31);
    plat::channels().attach_memory(31, file);
    int unit = 31, st = -7;
    Rddat(unit, st);
    EXPECT_TRUE(file->closed);
    return st;
}

TEST(Rddat, BeamOfTenSpansFifteenSectionsFortyLoadsReadsBackItemForItem) {
    test::HookLog log;
    std::mt19937 rng(11);
    // 3703 joins the parts 3 and 37, whose sum of 40 is the most the blocks hold; the plain count
    // 40 reaches the same limit in the other form.
    for (int count : {40, 3 + 100 * 37}) {
        fill_beam(rng, 10, 15, 11, count);
        int st = -1;
        const auto lines = write_file(&st);
        EXPECT_EQ(st, 0);
        // Taken after the writing, so that anything Wrdat itself changes in the blocks belongs to
        // the expected state.
        const Blocks written = Blocks::now();
        test::reset_blocks();
        EXPECT_EQ(read_file(lines), 0);
        expect_same(Blocks::now(), written);
        EXPECT_EQ(m07.graph_sel(10), 0);
    }
    EXPECT_TRUE(log.window().empty());
}

TEST(Rddat, LoadCountsDecideTheSlotsInTheFile) {
    test::HookLog log;
    std::mt19937 rng(5);
    // 101 has the parts 1 and 1: only two loads, yet a count above 99 always puts all 40 slots
    // into the file.
    struct Case {
        int count, slots;
    } cases[] = {{3, 3}, {101, 40}, {0, 0}};
    for (const auto &c : cases) {
        // All 40 slots get values first and the count is lowered afterwards, so a slot missing
        // from the file can be told from one that was empty.
        fill_beam(rng, 2, 3, 3, 40);
        m05.count = c.count;
        const auto lines = write_file();
        const Blocks written = Blocks::now();
        test::reset_blocks();
        EXPECT_EQ(read_file(lines), 0);
        // Row 5 is the last row of a slot, so its value shows that the slot was read to its end.
        // Slots outside the file keep the zero from the reset.
        for (int i = 1; i <= 40; ++i) {
            const bool in_file = i <= c.slots;
            EXPECT_EQ(m05.g(i, 5), in_file ? written.b5.g(i, 5) : 0.0f)
                << "count " << c.count << " slot " << i;
            EXPECT_EQ(m05.kind(i), in_file ? written.b5.kind(i) : 0) << "count " << c.count << " slot " << i;
        }
    }
}

TEST(Rddat, LimitsStayAsTheDefaultsSetThem) {
    test::HookLog log;
    test::reset_blocks();
    Rddfts();
    m03.n = 2, m04.ns = 3;
    const auto lines = write_file();
    const Blocks defaults = Blocks::now();
    // Places 11 and 12 lie behind the ten spans, and load 42 behind the 40 slots. The -1 would be
    // lost if the reader touched them.
    m03.length(11) = m03.length(12) = -1.0f;
    m05.a(42, 1) = -1.0f;
    read_file(lines);
    EXPECT_EQ(m03.length(12), -1.0f) << "limits are not in the file";
    EXPECT_EQ(m05.a(42, 1), -1.0f);
    for (const auto &l : lines)
        EXPECT_EQ(l.find("99.999"), std::string::npos) << l;
    (void)defaults;
}

TEST(Rddat, OlderLayoutWithoutMarkerAndWithTenGraphicsSelections) {
    test::HookLog log;
    test::reset_blocks();
    Rddfts();
    // Preset to something other than 25, so that the value checked below can only come from the
    // reader, which falls back to 25 when the file has no unit weight record.
    m02.unit_weight = 30.0f;
    // The older layout has a single graphics record of ten values. Text selections 9 to 12 and
    // graphics selections 11 and 12 are not in it and must keep what is set here.
    for (int k = 9; k <= 12; ++k)
        m07.text_sel(k) = 3;
    m07.graph_sel(11) = 1, m07.graph_sel(12) = 2;
    const char *root = std::getenv("SUITE_SOURCE_DIR");
    std::ifstream in(root ? std::string(root) + "/Program/Qel/Qel0123/testdata/old_layout.dat"
                          : std::string("testdata/old_layout.dat"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(read_file(lines), 0);
    EXPECT_TRUE(log.window().empty()) << log.window().front();
    EXPECT_EQ(m02.unit_weight, 25.0f);
    EXPECT_EQ(m02.selfweight, 0);
    EXPECT_EQ(m02.grade, 35);
    EXPECT_EQ(m03.n, 2);
    EXPECT_EQ(m03.length(2), 6.5f);
    EXPECT_EQ(m03.inertia(1), 54.0f) << "a record continued over two lines";
    EXPECT_EQ(m04.ns, 3);
    EXPECT_EQ(m05.g(2, 1), 15.0f) << "an exponent with D";
    for (int k = 9; k <= 12; ++k)
        EXPECT_EQ(m07.text_sel(k), 3);
    EXPECT_EQ(m07.graph_sel(3), 3);
    EXPECT_EQ(m07.graph_sel(10), 0);
    EXPECT_EQ(m07.graph_sel(11), 1);
    EXPECT_EQ(m07.graph_sel(12), 2);
}

TEST(Rddat, OutputRecordsReadUntilTheTenthValueIsNotTen) {
    test::HookLog log;
    std::mt19937 rng(3);
    fill_beam(rng, 2, 3, 3, 2);
    auto lines = write_file();
    const std::string third = lines[lines.size() - 2];
    EXPECT_EQ(third.substr(third.size() - 3), " 10") << "record 3 ends with the marker";

    // The current layout: text selections 9 to 12 from record 3, graphics from record 4.
    m07.text_sel(9) = 1, m07.text_sel(12) = 2;
    auto current = lines;
    // The first four values go to text selections 9 to 12, which makes selection 9 a 4 and
    // selection 12 a 1; the closing 10 tells the reader that another record follows.
    current[current.size() - 2] = " 4 3 2 1 4 4 4 4 4 10";
    current.back() = " 3 3 3 3 3 3 3 3 3 0 4 1";
    read_file(current);
    EXPECT_EQ(m07.text_sel(9), 4);
    EXPECT_EQ(m07.text_sel(12), 1);
    EXPECT_EQ(m07.graph_sel(1), 3);
    EXPECT_EQ(m07.graph_sel(12), 1);

    // One more marked record goes round the loop once more.
    auto longer = current;
    // The 10 in tenth place makes this record a marked one too: its 2 2 2 2 replaces text
    // selections 9 to 12, and the graphics selections come from the record after it.
    longer.back() = " 2 2 2 2 3 3 3 3 3 10 4 1";
    longer.push_back(" 1 1 1 1 1 1 1 1 1 0 4 4");
    EXPECT_EQ(read_file(longer), 0);
    EXPECT_EQ(m07.text_sel(9), 2);
    EXPECT_EQ(m07.graph_sel(1), 1);
    EXPECT_TRUE(log.window().empty());

    // A marked last record with nothing after it ends the file in phase 14.
    auto cut = current;
    // The phase starts at 12 and rises after each record read: 13 after record 3 and 14 after this
    // one, where the next read meets the end.
    cut.back() = " 2 2 2 2 3 3 3 3 3 10 4 1";
    EXPECT_EQ(read_file(cut), -1);
    ASSERT_EQ(log.window().size(), 2u);
    EXPECT_EQ(log.window()[1], " KREAD= 14");
}

TEST(Rddat, FileCutShortInEveryPhaseGivesTheEndMessage) {
    test::HookLog log;
    std::mt19937 rng(9);
    const int n = 2, nq = 3, ns = 3, nl = 2;
    // The simple values are needed here: the phase list below has one entry per record and is
    // matched with the lines by position.
    fill_beam(rng, n, nq, ns, nl, true);
    const auto lines = write_file();
    const Blocks written = Blocks::now();
    // The phase of every record, from the layout.
    std::vector<int> phase{1, 2, 2, 2}; // the reader reads R2 to R4 in its phase 2
    auto add = [&](int ph, int count) { phase.insert(phase.end(), std::size_t(count), ph); };
    // Phase 3 has 2 spans, the number of sections, 3 list entries and 3 sections, 9 lines in all.
    // Phase 10 has 6 records, 8 of openings (four values for each of two openings) and 3 more,
    // which makes 17.
    add(3, n + 1 + 2 * nq), add(4, 1), add(5, ns), add(6, 1), add(7, nl), add(8, 5 * nl), add(9, 2),
        add(10, 17), add(11, 2), add(12, 1), add(13, 1);
    ASSERT_EQ(phase.size(), lines.size());
    // A file of the first cut lines fails at the record with index cut, so phase[cut] is the phase
    // the message must name. The last cut leaves out record 4 alone and gives 13.
    for (std::size_t cut = 0; cut < lines.size(); ++cut) {
        test::reset_blocks();
        Rddfts();
        const Blocks before = Blocks::now();
        log.clear_window();
        EXPECT_EQ(read_file({lines.begin(), lines.begin() + long(cut)}), -1);
        ASSERT_EQ(log.window().size(), 2u) << "cut at " << cut;
        EXPECT_EQ(log.window()[0], " FEHLER -ENDE VON QELINP ERREICHT VOR LESEENDE  -1");
        EXPECT_EQ(log.window()[1], " KREAD= " + std::to_string(phase[cut])) << "cut at " << cut;
        // With no line at all nothing may change; even the clearing of openings beyond the last
        // span finds them zero already.
        if (cut == 0)
            expect_same(Blocks::now(), before);
        // The reader stores as it goes and does not roll back, so a file that ends among the
        // supports leaves the spans and cross-sections of the new beam in place.
        if (phase[cut] == 5) { // the spans and cross-sections were read before the end
            EXPECT_EQ(m03.n, n);
            EXPECT_EQ(m03.length(2), written.b3.length(2));
            EXPECT_EQ(m03.nq, nq);
            EXPECT_EQ(m03.type(1), written.b3.type(1));
            EXPECT_EQ(m03.proj2(3), written.b3.proj2(3));
        }
    }
}

TEST(Rddat, CountsBeyondTheBlocksStopTheReadingWithAMessage) {
    std::mt19937 rng(13);
    fill_beam(rng, 2, 3, 3, 2, true);
    test::HookLog log;
    const auto lines = write_file();
    // Line indices counted from 0: spans from 4, the number of sections at 6, the used list from
    // 7, supports at 13, loads at 17 and the table at 30. They hold for 2 spans, 3 sections, 3
    // supports and 2 loads.
    const std::size_t spans = 4, nq = spans + 2, used = nq + 1, supports = used + 6, loads = supports + 4,
                      table = loads + 1 + 2 + 10;
    // The line to replace, its new text and the phase in which the reader must stop. Load count
    // 3011 has the parts 30 and 11, one more than the 40 slots; 41 and 99 are plain counts above
    // 40.
    struct Case {
        std::size_t line;
        std::string text;
        int phase;
    } cases[] = {
        {3, " 11 10 10 14 3 1", 2},
        {3, " 0 10 10 14 3 1", 2},
        {3, " -5 10 10 14 3 1", 2},
        {spans, " 5.5 0.5 0.5 0.5 0.5 1 0 1 1 0 0", 3},
        {spans + 1, " 5.5 0.5 0.5 0.5 0.5 0 16 1 1 0 0", 3},
        {spans + 1, " 5.5 0.5 0.5 0.5 0.5 1 1 -1 1 0 0", 3},
        {spans, " 5.5 0.5 0.5 0.5 0.5 1 1 1 99 0 0", 3},
        // a cross-section that exists but is not in the used list: saved, the file would not read back
        {spans, " 5.5 0.5 0.5 0.5 0.5 0 5 0 0 0 0", 3},
        {spans + 1, " 5.5 0.5 0.5 0.5 0.5 1 1 2 7 0 0", 3},
        {nq, " 16", 3},
        {nq, " 0", 3},
        {used, " 16", 3},
        {used, " 0", 3},
        {spans, " 5.5 0.5 0.5 0.5 0.5 0 1 100000 1 0 0", 3},
        {spans + 1, " 5.5 0.5 0.5 0.5 0.5 0 1 1 -1 0 0", 3},
        {spans, " 5.5 0.5 0.5 0.5 0.5 0 1 1 1 2 0", 3},
        {spans + 1, " 5.5 0.5 0.5 0.5 0.5 0 1 1 1 0 -1", 3},
        // a section kind, and the kinds of a support, its bearing and its column, outside their lists
        {used + 3, " 0 30.0 60.0 0.0 0.0 0.0 0.0 0.0 4.0 4.0 0.0 0.0", 3},
        {used + 4, " 8 30.0 60.0 0.0 0.0 0.0 0.0 0.0 4.0 4.0 0.0 0.0", 3},
        {supports + 1, " 4 1 0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0 0.0 0.0 0.0 0", 5},
        {supports + 2, " 0 3 0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0 0.0 0.0 0.0 0", 5},
        {supports + 3, " 0 1 65535 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0 0.0 0.0 0.0 0", 5},
        {supports, " 12 3 11 7", 4},
        {loads, " 41 40 5 17 12 5", 6},
        {loads, " 99 40 5 17 12 5", 6},
        {loads, " 3011 40 5 17 12 5", 6},
        {loads, " -1 40 5 17 12 5", 6},
        {loads + 1, " 5 1", 7},
        {table, " 11", 9},
        {table, " -1", 9},
    };
    for (const auto &c : cases) {
        auto bad = lines;
        bad.at(c.line) = c.text;
        test::reset_blocks();
        Rddfts();
        // Taken after the defaults, because a refused span count must leave the default number of
        // spans standing.
        const Blocks before = Blocks::now();
        log.clear_window();
        EXPECT_EQ(read_file(bad), kBadCount) << c.text;
        // A refused value gives one window line with status and phase together; the end of the
        // file gives two.
        ASSERT_EQ(log.window().size(), 1u) << c.text;
        EXPECT_EQ(log.window()[0], " LESEFEHLE IN QELINP.DAT : IOSTAT=  " + std::to_string(kBadCount) +
                                       " KREAD= " + std::to_string(c.phase));
        // The index counts from 0, the reader from 1. For a span naming an unlisted section the
        // fault shows only after the used list, yet the line of the span is reported, not the one
        // read last.
        EXPECT_EQ(last_read_line(), int(c.line) + 1) << c.text << ": the line of the refused value";
        EXPECT_EQ(m03.n, c.phase == 2 ? before.b3.n : 2) << "a wrong count is not taken";
        // The reader checks a count in a local variable before storing it, so the blocks stay
        // within their limits after every refusal.
        EXPECT_LE(m03.nq, 15);
        EXPECT_LE(m04.ns, 11);
    }
}

// Values beyond what the masks take (a damaged or hand-made file) are refused with the value named:
// lengths and load distances beyond 100 m, sizes beyond 1000 cm, load ordinates beyond 100000.
TEST(Rddat, ValuesBeyondPlausibleBoundsAreRefusedByName) {
    std::mt19937 rng(13);
    fill_beam(rng, 2, 3, 3, 2, true);
    test::HookLog log;
    const auto lines = write_file();
    // The loads start at 17: 7 for the used list, 6 for list and sections, 4 for the support
    // records. Two load kinds follow, so loads + 3 is row 1 of load 1.
    const std::size_t spans = 4, used = spans + 3, sections = used + 3, loads = used + 6 + 4;
    struct Case {
        std::size_t line;
        std::string text, reason;
    } cases[] = {
        {spans, " 4294967296 0.5 0.5 0.5 0.5 1 1 1 1 0 0",
         "Feldlänge in Feld 1 4.29497e+09 m liegt außerhalb von ±100 m"},
        {spans + 1, " 5.5 -150.0 0.5 0.5 0.5 1 1 1 1 0 0",
         "Vouten-/Absatzlänge links in Feld 2 -150 m liegt außerhalb von ±100 m"},
        {sections, " 2 30.0 6000.0 0.0 0.0 0.0 0.0 0.0 4.0 4.0 0.0 0.0",
         "Querschnittswert 2 des Querschnitts 3 6000 cm liegt außerhalb von ±1000 cm"},
        {loads + 3, " 1e6 10.0 5.0", "Abstand/Länge der Last 1, Zeile 1 1e+06 m liegt außerhalb von ±100 m"},
        {loads + 4, " 0.5 2e5 0.0", "Ständiger Wert der Last 1, Zeile 2 200000 liegt außerhalb von ±100000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        auto bad = lines;
        bad.at(c.line) = c.text;
        test::reset_blocks();
        Rddfts();
        EXPECT_EQ(read_file(bad), kBadCount);
        // The reason is kept in code page 850 and is converted before it is compared with the
        // UTF-8 text of the case.
        EXPECT_EQ(plat::cp850_to_utf8(last_read_reason()), c.reason);
        EXPECT_EQ(last_read_line(), int(c.line) + 1) << "the line of the refused value";
    }
    // the largest values the masks take are read
    auto largest = lines;
    // Just below the bound of 100, so it must pass; a successful reading also leaves the reason
    // empty.
    largest.at(spans) = " 99.999 0.5 0.5 0.5 0.5 1 1 1 1 0 0";
    test::reset_blocks();
    Rddfts();
    EXPECT_EQ(read_file(largest), 0);
    EXPECT_EQ(last_read_reason(), "");
}

TEST(Rddat, EndNumbersOfAConstantSpanMayBeNone) {
    test::HookLog log;
    std::mt19937 rng(13);
    fill_beam(rng, 2, 3, 3, 2, true);
    auto lines = write_file();
    // Kind 0 with section 2 and both end numbers 0. The ends must name a listed section for kind 1
    // only, so the zeros pass.
    lines.at(4) = " 5.5 0.5 0.5 0.5 0.5 0 2 0 0 0 0";
    EXPECT_EQ(read_file(lines), 0);
    EXPECT_EQ(m03.cs(1), 2);
    EXPECT_TRUE(log.window().empty());
}

TEST(Rddat, ValueThatIsNoNumberIsAReadError) {
    test::HookLog log;
    std::mt19937 rng(17);
    fill_beam(rng, 2, 3, 3, 2);
    auto lines = write_file();
    auto bad = lines;
    // The last item of the first record is no number, so the reading stops in phase 1. The test
    // asks for a positive status without fixing its value.
    bad[0] = " 1 0 0 1 1 1 1 1 35 3 4 abc";
    EXPECT_GT(read_file(bad), 0);
    ASSERT_EQ(log.window().size(), 1u);
    EXPECT_EQ(log.window()[0].substr(0, 35), " LESEFEHLE IN QELINP.DAT : IOSTAT= ");
    EXPECT_EQ(log.window()[0].substr(log.window()[0].size() - 9), " KREAD= 1");
    // Starts again from the intact lines, since the broken first record would stop the reader
    // before it came to the span count.
    bad = lines;
    bad[3] = " 2.5 10 10 14 3 1";
    EXPECT_GT(read_file(bad), 0) << "an integer item takes no decimal point";
}

TEST(Rddat, OpeningsOfSpansBeyondTheCountAreCleared) {
    test::HookLog log;
    std::mt19937 rng(19);
    fill_beam(rng, 3, 3, 4, 1);
    const auto lines = write_file();
    // Puts openings into all ten spans, as if a longer beam had been loaded before. The file has
    // three spans, so 4 to 10 must come back as zero.
    for (int i = 1; i <= 10; ++i)
        m06.ov1(i) = m06.ov4(10 + i) = 9.0f;
    read_file(lines);
    for (int i = 4; i <= 10; ++i) {
        EXPECT_EQ(m06.ov1(i), 0.0f);
        EXPECT_EQ(m06.ov4(10 + i), 0.0f);
    }
}

TEST(Rddat, DefaultsMarkerIsNeverStored) {
    test::HookLog log;
    std::mt19937 rng(23);
    fill_beam(rng, 2, 3, 3, 1);
    m02.dflt_marker = 100;
    auto lines = write_file();
    EXPECT_EQ(m02.dflt_marker, 100) << "the running input keeps it";
    read_file(lines);
    EXPECT_EQ(m02.dflt_marker, 1);
    // The sixth item is the marker. Rddat turns a stored 100 into 1 right after reading the
    // record.
    lines[0] = " 1 0 0 1 1 100 1 1 35 3 4 30000.0"; // a file written by an earlier version
    read_file(lines);
    EXPECT_EQ(m02.dflt_marker, 1);
}

TEST(Rddat, LoadTransferBindingWhenTheSwitchIsSet) {
    test::HookLog log;
    for (const int on : {0, 1}) {
        msk::Lwverw();
        load_transfer_switch = on;
        // An empty file is enough, because Rddat sets up the binding before it reads the first
        // record.
        read_file({});
        ASSERT_EQ(msk::loadbind.allocated, on == 1) << "switch " << on;
        if (on == 1) {
            EXPECT_EQ(msk::loadbind.supports, 42) << "42 loads";
            EXPECT_EQ(msk::loadbind.loads, 5) << "5 rows each";
            EXPECT_EQ(msk::loadbind.reactions, 2) << "permanent and live";
        }
    }
}

TEST(Wrdat, WriteErrorStopsWithTheMessageAndPhase) {
    test::HookLog log;
    std::mt19937 rng(29);
    fill_beam(rng, 2, 3, 3, 2, true);
    struct Case {
        int from, phase;
    } cases[] = {{0, 1}, {3, 2}, {4, 3}, {13, 4}, {14, 5}, {17, 6}, {18, 7}, {20, 8}};
    for (const auto &c : cases) {
        std::shared_ptr<plat::MemoryFile> file = std::make_shared<plat::MemoryFile>();
        file->fail_write_from = c.from;
        file->fail_status = 5002;
        plat::channels().close(30);
        plat::channels().attach_memory(30, file);
        int unit = 30, st = 0;
        log.clear_window();
        Wrdat(unit, st);
        EXPECT_EQ(st, 5002);
        EXPECT_TRUE(file->closed);
        // Up to 20 records went before the failure, yet none may show in the file: the lines reach
        // it only once the writing is complete.
        EXPECT_TRUE(file->lines.empty()) << "the old, empty file stays";
        ASSERT_EQ(log.window().size(), 1u);
        EXPECT_EQ(log.window()[0],
                  " sCHREIBFEHLER QELINP.DAT :IOSTAT=  5002 KWRITE= " + std::to_string(c.phase));
    }
}

// For the tests that pass channel 0: Rddat and Wrdat then look for ARB1 themselves, here in a work
// folder on disk, and log catches their window lines.
struct WorkFolder : msk::test::ShellTree {
    test::HookLog log;
};

TEST_F(WorkFolder, Arb1ReplacedWholeWithCrLfAndReadBack) {
    spit(work() / "arb1", "alter Inhalt\n");
    std::mt19937 rng(31);
    fill_beam(rng, 4, 5, 5, 7);
    int unit = 0, st = 0;
    Wrdat(unit, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(unit, msk::commal.kanarb);
    EXPECT_FALSE(plat::channels().is_open(unit));
    const std::string bytes = slurp(work() / "arb1");
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(bytes.find("alter"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(work() / "ARB1")) << "the existing name, in whatever case";
    EXPECT_FALSE(std::filesystem::exists(work() / "ARB1.NEU"));
    const Blocks written = Blocks::now();
    test::reset_blocks();
    // Wrdat left its channel number here and closed the channel. Passed on unchanged, Rddat would
    // take it for an open file and fail; 0 makes it open ARB1 again.
    unit = 0;
    Rddat(unit, st);
    EXPECT_EQ(st, 0);
    expect_same(Blocks::now(), written);
    EXPECT_TRUE(log.window().empty());
}

// A link planted at the name the work file was once written under is never written through, and
// a full disk keeps the old work file and says so.
TEST_F(WorkFolder, Arb1NeverWrittenThroughALinkNorCutOnAFullDisk) {
    const std::filesystem::path outside = work().parent_path() / "fremd";
    spit(outside, "fremd");
    std::filesystem::create_symlink(outside, work() / "ARB1.NEU");
    spit(work() / "arb1", "alter Inhalt\r\n");
    std::mt19937 rng(41);
    fill_beam(rng, 2, 3, 3, 2);
    int unit = 0, st = 0;
    Wrdat(unit, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(slurp(outside), "fremd");
    EXPECT_EQ(slurp(work() / "arb1").find("alter"), std::string::npos);

    // The first writing replaced the content, so the old text is put back before the failing
    // attempt.
    spit(work() / "arb1", "alter Inhalt\r\n");
    // The function runs under a file size limit of 0, so the writing fails with EFBIG. Its result,
    // 0 for the expected status, is what the test checks as child.
    const int child = plat::testing::with_file_limit(0, [] {
        int unit = 0, st = 0;
        Wrdat(unit, st);
        return st == plat::kIoHostBase + EFBIG ? 0 : 1;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(slurp(work() / "arb1"), "alter Inhalt\r\n");
}

TEST_F(WorkFolder, FailedWriteKeepsTheOldArb1) {
    spit(work() / "ARB1", " alter Inhalt\r\n");
    std::mt19937 rng(37);
    fill_beam(rng, 2, 3, 3, 2);
    m03.n = 11; // a beam the file cannot hold: the writer stops at the spans
    int unit = 0, st = 0;
    // Span 11 is beyond the ten of the block, so the access throws in the middle of writing
    // instead of giving a status.
    EXPECT_THROW(Wrdat(unit, st), plat::IndexError);
    // Closed by hand in case the exception left the channel open. This comes before the check of
    // the file, so closing must not put the half-written text in place of the old one.
    plat::channels().close(msk::commal.kanarb);
    EXPECT_EQ(slurp(work() / "ARB1"), " alter Inhalt\r\n");
}

TEST_F(WorkFolder, EmptyArb1GivesTheEndMessageInPhaseOne) {
    spit(work() / "ARB1", "");
    test::reset_blocks();
    Rddfts();
    const Blocks before = Blocks::now();
    int unit = 0, st = 0;
    Rddat(unit, st);
    EXPECT_EQ(st, -1);
    ASSERT_EQ(log.window().size(), 2u);
    EXPECT_EQ(log.window()[1], " KREAD= 1");
    expect_same(Blocks::now(), before);
    // The channel must be closed after a failed reading too, since the program uses the same
    // number for the next one.
    EXPECT_FALSE(plat::channels().is_open(msk::commal.kanarb));
}

} // namespace
} // namespace qel
