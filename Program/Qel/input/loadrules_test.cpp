// The loads mask's rules on a beam of spans 4, 5 and 6 m (15 m): the length check, the page and
// mask checks, the size estimate of the load list and the removal of empty loads, each against
// the geometry worked out by hand.
#include "Program/Qel/input/loadrules.h"

#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"

#include <gtest/gtest.h>

#include <vector>

namespace qel::input {
namespace {

// The positions worked out by hand below rest on these lengths: span 1 ends at x = 4 m, span 2 at
// 9 m and span 3 at 15 m. A changed length shifts the expected messages and record counts.
constexpr float kSpans[] = {4.0f, 5.0f, 6.0f};
constexpr float kBeam = 4.0f + 5.0f + 6.0f;

// A load as the cases write it: a[0] is the distance from the start of its span and the later
// entries are the lengths of the further rows, with g and p as the ordinates of the same rows. The
// vectors may be shorter than the table, since loads() fills the rest.
struct Load {
    int kind = 0;
    int span = 1;
    std::vector<float> a{}, g{}, p{};
};

// The reset comes first so that no case sees values of the one before. Self-weight is put to 0
// here, so a test that wants it has to set m02.selfweight after this call. Three spans need four
// supports, and type 2 at the first one gives the cantilever that a load on span 0 lies on.
void beam(bool cantilever = false) {
    reset_qel0123_blocks();
    Rddfts();
    m03.n = 3;
    for (int m = 1; m <= 3; ++m)
        m03.length(m) = kSpans[m - 1];
    m04.ns = 4;
    m04.type(1) = cantilever ? 2 : 0;
    m02.selfweight = 0;
}

void loads(const std::vector<Load> &list, int selfweight = 0) {
    int i = 0;
    for (const Load &l : list) {
        ++i;
        m05.kind(i) = l.kind;
        m05.span(i) = l.span;
        // Rows beyond a vector are written as 0, so a longer load that stood in the same slot
        // before leaves nothing behind. Vectors count from 0, the block from 1.
        for (int j = 1; j <= kLoadRows; ++j) {
            m05.a(i, j) = j <= static_cast<int>(l.a.size()) ? l.a[j - 1] : 0.0f;
            m05.g(i, j) = j <= static_cast<int>(l.g.size()) ? l.g[j - 1] : 0.0f;
            m05.p(i, j) = j <= static_cast<int>(l.p.size()) ? l.p[j - 1] : 0.0f;
        }
    }
    // The count carries the self-weight switch in its hundreds: five loads with switch 2 are
    // stored as 205.
    m05.count = i + 100 * selfweight;
}

TEST(LoadRules, LengthCheckCutsOrReportsAnOverrun) {
    struct Case {
        const char *what;
        bool cantilever = false;
        Load load;
        int row = 2;
        float value = 0.0f;
        int check = 1;
        int message = 0;
        float stored = 0.0f;
    };
    // A load on span 2 starting 2 m in has 15 - 4 = 11 m up to the end, 11 - 2 = 9 m for row 2.
    const Case cases[] = {
        {.what = "fits", .load = {0, 2, {2.0f}, {5.0f}}, .value = 8.0f, .stored = 8.0f},
        {.what = "cut to what is left",
         .load = {0, 2, {2.0f}, {5.0f}},
         .value = 9.5f,
         .message = 42,
         .stored = kBeam - 4.0f - 2.0f},
        {.what = "reported, kept",
         .load = {0, 2, {2.0f}, {5.0f}},
         .value = 9.5f,
         .check = 0,
         .message = 81,
         .stored = 9.5f},
        {.what = "look only", .load = {0, 2, {2.0f}, {5.0f}}, .value = 9.5f, .check = -1, .stored = 0.0f},
        {.what = "within 0.3 mm", .load = {0, 2, {2.0f}, {5.0f}}, .value = 9.0002f, .stored = 9.0002f},
        {.what = "nothing left",
         .load = {0, 3, {5.995f}, {5.0f}},
         .value = 1.0f,
         .message = 81,
         .stored = 1.0f},
        {.what = "settlement silent", .load = {4, 2, {2.0f}}, .value = 9.5f, .stored = 0.0f},
        {.what = "cantilever from the free end",
         .cantilever = true,
         .load = {1, 0, {2.0f}, {5.0f}},
         .value = 13.0f,
         .stored = 13.0f},
    };
    // With 9 m left for row 2, check 1 cuts 9.5 to 9, check 0 keeps it and reports 81, and -1
    // writes nothing. The load at 5.995 m in span 3 has 15 - 9 - 5.995 = 0.005 m left, so it is
    // reported instead of being cut to almost nothing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        beam(c.cantilever);
        loads({c.load});
        const LengthCheck out = Lstmsg(1, c.row, c.value, c.check);
        EXPECT_EQ(out.message, c.message);
        // Row 2 was filled with 0 by loads(), so a stored value of 0 shows that the check left the
        // table alone.
        EXPECT_FLOAT_EQ(m05.a(1, c.row), c.stored);
    }
}

TEST(LoadRules, PageChecksNameTheLoad) {
    struct Case {
        const char *what;
        std::vector<Load> list;
        int exit = 1;
        LoadFault fault;
    };
    const Load good{0, 1, {0.0f, 2.0f}, {5.0f, 5.0f}};
    const Case cases[] = {
        {"all good", {good, {1, 3, {1.0f, 2.0f}, {10.0f, 10.0f}}}, 1, {}},
        {"ordinates without length", {good, {0, 1, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 3.0f}}}, -1, {110, 2}},
        {"starts at the beam end", {good, {0, 3, {6.0f}, {1.0f}}}, 1, {115, 2}},
        {"start then no length", {{1, 2, {1.0f, 0.0f}, {1.0f, 2.0f}}}, 1, {116, 1}},
        {"runs past the end", {{1, 3, {3.0f, 3.004f}, {1.0f, 2.0f}}}, 1, {81, 1}},
        {"backwards: extent unchecked", {{1, 3, {3.0f, 3.5f}, {1.0f, 2.0f}}}, -1, {}},
    };
    // Span 3 starts at 9 m, so a load 6 m in begins at 15 m and gets 115, and one with 3 + 3.004 m
    // ends at 15.004 m and gets 81. Going backwards (exit -1) an end at 15.5 m passes, while
    // ordinates without a length are still reported.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        beam();
        loads(c.list);
        const LoadFault f = check_load_page(1, static_cast<int>(c.list.size()), c.exit);
        EXPECT_EQ(f.message, c.fault.message);
        EXPECT_EQ(f.load, c.fault.load);
    }
}

TEST(LoadRules, SizeEstimateCountsStretchesPerSpan) {
    struct Case {
        const char *what;
        Load load;
        int selfweight = 0;
        int records;
    };
    const Case cases[] = {
        // A uniform line load on span 1 runs over all 3 spans: 3 stretches of 9 records.
        {"uniform to the end", {0, 1, {0.0f}, {5.0f}}, 0, 3 * 9},
        {"uniform from span 3", {3, 3, {0.0f}, {5.0f}}, 0, 1 * 9},
        // From x = 3 to 5 m: one row, split at the end of span 1 (4 m).
        {"row over a span end", {0, 1, {3.0f, 2.0f}, {5.0f, 5.0f}}, 0, 2 * 9},
        {"three point loads", {1, 2, {1.0f, 1.0f, 1.0f}, {5.0f, 5.0f, 5.0f}}, 0, 3 * 6},
        {"single moment", {2, 2, {1.0f}, {5.0f}}, 0, 6},
        {"no ordinates", {0, 1, {0.0f}, {0.0f}}, 0, 0},
        {"self-weight loads once per span", {1, 2, {1.0f}, {5.0f}}, 2, 2 * 3 + 6},
    };
    // A line load costs 9 records for each span it touches, a point load or moment 6. Self-weight
    // switch 2 adds 2 for each of the 3 spans, which with one point load makes 12.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        beam();
        loads({c.load}, c.selfweight);
        EXPECT_EQ(load_list_estimate(1), c.records);
    }
    // 28 uniform line loads are 28 * 27 = 756 records, the 29th brings 783 > 780.
    beam();
    loads(std::vector<Load>(40, Load{0, 1, {0.0f}, {5.0f}}));
    // Loads 26 to 30 alone would be 5 * 27 = 135 records. The fault at load 29 therefore shows
    // that the loads before the page are counted as well.
    const LoadFault f = check_load_page(26, 30, 1);
    EXPECT_EQ(f.message, 112);
    EXPECT_EQ(f.load, 29);
}

TEST(LoadRules, MaskChecksNoLoadAndTemperatureSign) {
    struct Case {
        const char *what;
        Load load;
        int pages = 1, exit = 1, selfweight = 0;
        LoadFault fault;
    };
    const Case cases[] = {
        {"no load", {0, 1, {0.0f}, {0.0f}}, 1, 1, 0, {62, 1}},
        {"no load, backwards", {0, 1, {0.0f}, {0.0f}}, 1, -1, 0, {}},
        {"no load but self-weight", {0, 1, {0.0f}, {0.0f}}, 1, 1, 1, {}},
        {"settlement given", {4, 2, {0.01f}}, 1, 1, 0, {}},
        {"temperature changes sign", {3, 1, {0.0f, 2.0f}, {10.0f, -5.0f}}, 1, -1, 0, {99, 1}},
        {"temperature one sign", {3, 1, {0.0f, 2.0f}, {10.0f, 5.0f}}, 1, 1, 0, {}},
    };
    // A list whose one load has no ordinates counts as no load, but only on the way forward and
    // without self-weight. A settlement needs no ordinate to count, and the change of sign in a
    // temperature load is reported backwards too.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        beam();
        m02.selfweight = c.selfweight;
        loads({c.load});
        const LoadFault f = check_loads_mask(c.pages, c.exit);
        EXPECT_EQ(f.message, c.fault.message);
        EXPECT_EQ(f.load, c.fault.load);
    }
}

// The three spans share one cross-section: their self-weight is one load in slot 40, so 39 entered
// loads leave it room and 40 do not.
TEST(LoadRules, MaskRefusesToLeaveForwardWithoutRoomForTheSelfWeight) {
    struct Case {
        const char *what;
        int entered, exit, selfweight;
        LoadFault fault;
    };
    const Case cases[] = {
        {"39 loads and the self-weight", 39, 1, 1, {}},
        {"40 loads and the self-weight", 40, 1, 1, {126, 40}},
        {"40 loads and the self-weight, backwards", 40, -1, 1, {}},
        {"40 loads without self-weight", 40, 1, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        beam();
        m02.selfweight = c.selfweight;
        loads(std::vector<Load>(static_cast<std::size_t>(c.entered), Load{0, 1, {0.0f}, {5.0f}}));
        // The whole block is copied so that a self-weight load added during the check would show,
        // even where message and load number are right.
        const M05 before = m05;
        const LoadFault f = check_loads_mask(1, c.exit);
        EXPECT_EQ(f.message, c.fault.message);
        EXPECT_EQ(f.load, c.fault.load);
        EXPECT_TRUE(m05 == before) << "the check builds nothing";
    }
}

TEST(LoadRules, EmptyLoadsGoAndTheRestMoveDown) {
    beam();
    const Load empty{0, 1, {1.0f}, {0.005f}};
    // Loads 2 and 3 are empty because an ordinate of 0.005 counts as none. The settlement moves
    // from slot 4 to 2 and the point load from 5 to 3, while the count goes from 205 to 203 and
    // keeps its hundreds.
    loads({{0, 1, {0.0f}, {5.0f}}, empty, empty, {4, 3}, {1, 2, {1.5f}, {3.0f}, {2.0f}}}, 2);
    remove_empty_loads();
    EXPECT_EQ(m05.count, 3 + 200);
    EXPECT_EQ(m05.kind(2), 4); // a settlement stays, even of 0
    EXPECT_EQ(m05.span(2), 3);
    EXPECT_EQ(m05.kind(3), 1);
    EXPECT_EQ(m05.span(3), 2);
    EXPECT_FLOAT_EQ(m05.a(3, 1), 1.5f);
    EXPECT_FLOAT_EQ(m05.p(3, 1), 2.0f);
    EXPECT_FLOAT_EQ(m05.g(4, 1), 0.0f);

    loads({empty, empty});
    remove_empty_loads();
    EXPECT_EQ(m05.count, 1); // one row stays for the mask
}

} // namespace
} // namespace qel::input
