// Checks of the diagram operations: merges, envelopes, cuts, insertions, zero points, resultants and
// the line through the layers, on small diagrams whose results follow by hand.
#include "incl/grube.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/statetest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

using namespace tovu;

namespace {

using Points = std::vector<std::pair<float, float>>;

// A diagram for the tests: depths z, values w and flags f, filled from index 1 up to n. The braces
// zero the arrays, so unused entries are 0. The capacity is fixed at 200, and the caller has to
// keep n within it.
struct Diagram {
    plat::Arr<float, 200> z{}, w{};
    plat::Arr<std::int16_t, 200> f{};
    std::int16_t n = 0;
    Diagram() = default;
    // Builds the diagram from depth/value pairs and gives every point the same flag, so a flag in
    // a result shows which input it came from. The count is raised before storing because the
    // arrays start at index 1.
    Diagram(const Points &p, std::int16_t flag = 0) {
        for (const auto &[zz, ww] : p) {
            ++n;
            z(n) = zz;
            w(n) = ww;
            f(n) = flag;
        }
    }
    // Copies just the first n entries, so leftovers beyond the count do not reach a comparison.
    // The 1-based arrays become a 0-based vector here, and flags are left out.
    Points points() const {
        Points p;
        for (int i = 1; i <= n; ++i)
            p.emplace_back(z(i), w(i));
        return p;
    }
};

// Compares sizes first, since the loop indexes want by the size of got. A failed ASSERT returns
// from this helper alone; the calling test carries on with its next statement.
void expect_points(const Points &got, const Points &want, const char *label) {
    ASSERT_EQ(got.size(), want.size()) << label;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-5) << label << " point " << i + 1;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-5) << label << " point " << i + 1;
    }
}

// One row of the merge table: two input diagrams, the operation, and the expected points written
// out by hand.
struct PolsoCase {
    const char *label;
    Points d1, d2;
    // In the table, mode 2 adds and -2 subtracts diagram 2 from diagram 1, 3 and -3 give the upper
    // and lower envelope with crossings, 4 the upper one without them, and 1 and -1 take the
    // values of one diagram. With kind 1 a repeated identical point is dropped, with kind 0 it
    // stays.
    std::int16_t mode, kind;
    Points want;
    std::vector<std::int16_t> marks; // checked when given
};

} // namespace

// Outside its own range a diagram counts as zero. In the first row depth 2 therefore holds 2 + 0
// and then 2 + 2, and depth 4 holds 4 + 2 and then 0 + 2. Where one diagram reaches deeper than
// the other, the result closes with a point of value zero at its last depth, such as {6, 0}; a
// start above the other diagram gets no such opening point.
TEST(Polso, TableOfMergesAndEnvelopes) {
    const std::vector<PolsoCase> cases = {
        {"sum: rectangle starting inside a triangle jumps from zero and back",
         {{0, 0}, {4, 4}},
         {{2, 2}, {6, 2}},
         2,
         1,
         {{0, 0}, {2, 2}, {2, 4}, {4, 6}, {4, 2}, {6, 2}, {6, 0}},
         {}},
        {"sum: end to start at one depth keeps the jump (case F)",
         {{0, 1}, {2, 1}},
         {{2, 3}, {4, 3}},
         2,
         1,
         {{0, 1}, {2, 1}, {2, 3}, {4, 3}, {4, 0}},
         {}},
        {"sum: start to end at one depth keeps the jump (case E)",
         {{2, 3}, {4, 3}},
         {{0, 1}, {2, 1}},
         2,
         1,
         {{0, 1}, {2, 1}, {2, 3}, {4, 3}, {4, 0}},
         {}},
        {"sum: end to start with equal values stays one value, without a doubled peak",
         {{0, 1}, {2, 1}},
         {{2, 1}, {4, 1}},
         2,
         1,
         {{0, 1}, {2, 1}, {4, 1}, {4, 0}},
         {}},
        {"difference: end to start with equal values jumps from one to minus the other",
         {{2, 3}, {4, 3}},
         {{0, 1}, {2, 3}},
         -2,
         1,
         {{0, -1}, {2, -3}, {2, 3}, {4, 3}, {4, 0}},
         {}},
        {"sum: diagram 1 starts at a point inside diagram 2 (case C)",
         {{2, 3}, {3, 3}},
         {{0, 0}, {2, 2}, {4, 0}},
         2,
         1,
         {{0, 0}, {2, 2}, {2, 5}, {3, 4}, {3, 1}, {4, 0}},
         {}},
        {"sum: diagram 1 ends at a point inside diagram 2 (case A)",
         {{0, 3}, {2, 3}},
         {{0, 0}, {2, 2}, {4, 0}},
         2,
         1,
         {{0, 3}, {2, 5}, {2, 2}, {4, 0}},
         {}},
        {"sum: diagram 1 starts at a jump of diagram 2, both jump together",
         {{2, 5}, {4, 5}},
         {{0, 1}, {2, 1}, {2, 3}, {4, 3}},
         2,
         1,
         {{0, 1}, {2, 1}, {2, 8}, {4, 8}},
         {}},
        {"difference with itself is zero; kind 1 drops the repeated jump point",
         {{0, 2}, {2, 2}, {2, 5}, {4, 5}},
         {{0, 2}, {2, 2}, {2, 5}, {4, 5}},
         -2,
         1,
         {{0, 0}, {2, 0}, {4, 0}},
         {}},
        {"difference with itself, kind 0 keeps every merged point",
         {{0, 2}, {2, 2}, {2, 5}, {4, 5}},
         {{0, 2}, {2, 2}, {2, 5}, {4, 5}},
         -2,
         0,
         {{0, 0}, {2, 0}, {2, 0}, {4, 0}},
         {}},
        {"envelope of two crossing lines with the crossing",
         {{0, 0}, {4, 4}},
         {{0, 4}, {4, 0}},
         3,
         1,
         {{0, 4}, {2, 2}, {4, 4}},
         {2, 0, 1}},
        {"lower envelope with the crossing",
         {{0, 0}, {4, 4}},
         {{0, 4}, {4, 0}},
         -3,
         1,
         {{0, 0}, {2, 2}, {4, 0}},
         {1, 0, 2}},
        {"envelope without crossings", {{0, 0}, {4, 4}}, {{0, 4}, {4, 0}}, 4, 1, {{0, 4}, {4, 4}}, {2, 1}},
        {"ties mark diagram 1", {{0, 1}, {2, 1}}, {{0, 1}, {2, 3}}, 3, 1, {{0, 1}, {2, 3}}, {1, 2}},
        {"take diagram 1 over the merged depths",
         {{1, 5}, {3, 5}},
         {{0, 0}, {4, 0}},
         1,
         0,
         {{0, 0}, {1, 0}, {1, 5}, {3, 5}, {3, 0}, {4, 0}},
         {}},
        {"take diagram 1 within its own range",
         {{1, 5}, {3, 5}},
         {{0, 0}, {4, 0}},
         1,
         2,
         {{1, 0}, {1, 5}, {3, 5}, {3, 0}},
         {}},
        {"take diagram 2 resampled at the depths of diagram 1",
         {{0, 0}, {1, 0}, {3, 0}},
         {{0, 0}, {4, 8}},
         -1,
         3,
         {{0, 0}, {1, 2}, {3, 6}, {4, 8}, {4, 0}},
         {}},
    };
    for (const PolsoCase &c : cases) {
        Diagram a(c.d1), b(c.d2), r;
        plat::Arr<std::int16_t, 200> mark{};
        // Starting from -1 makes a call that leaves the code unset fail the check for 0.
        std::int16_t ierr = -1;
        Polso1(200, a.z, a.w, a.n, b.z, b.w, b.n, c.mode, c.kind, r.z, r.w, r.n, mark, ierr);
        // This ASSERT stands in the test body, so a wrong code ends the whole table, while a point
        // mismatch inside expect_points lets the later rows run.
        ASSERT_EQ(ierr, 0) << c.label;
        expect_points(r.points(), c.want, c.label);
        // Marks name the diagram that supplies the value: 1 or 2, and 0 at a crossing that belongs
        // to both. The upper envelope of the crossing lines gives {2, 0, 1}: diagram 2 at the top,
        // diagram 1 at the bottom. Rows without marks skip this loop.
        for (std::size_t i = 0; i < c.marks.size(); ++i)
            EXPECT_EQ(mark(static_cast<long long>(i + 1)), c.marks[i]) << c.label << " mark " << i + 1;
    }
}

TEST(Polso, SumsAndDifferencesKeepTheAreaOfRandomDiagrams) {
    // The area under a sum is the sum of the areas (trapezoids computed here, zero outside each
    // diagram), for diagrams with jumps, common depths and ends that meet, with or without compaction.
    auto area = [](const Diagram &d) {
        // Summing in double keeps rounding small against the tolerance below. A jump has zero
        // height and adds nothing: {0,0}, {2,4}, {2,6}, {4,6} gives 4 + 0 + 12 = 16.
        double s = 0;
        for (int i = 1; i < d.n; ++i)
            s += (static_cast<double>(d.z(i + 1)) - d.z(i)) * (d.w(i) + d.w(i + 1)) / 2;
        return s;
    };
    // The seed is fixed and the raw generator output is used with %, so the sequence is the same
    // on each run and a failing run number can be reproduced.
    std::mt19937 gen(20261221);
    // Draws whole diagrams until one has permitted jumps; a rejected attempt is thrown away
    // completely, including its point count.
    auto random_diagram = [&](Diagram &d) {
        for (;;) {
            d = Diagram();
            // Gives 2 to 8 points, few enough that even two diagrams with doubled points stay far
            // below the limit of 200.
            d.n = static_cast<std::int16_t>(2 + gen() % 7);
            // The first depth lies between -1 and 1 in steps of 0.5. Multiples of 0.5 are exact in
            // float, so depths shared by both diagrams are exactly equal and coincide often.
            float z = 0.5f * static_cast<float>(gen() % 5) - 1;
            bool jumps_ok = true;
            for (int i = 1; i <= d.n; ++i) {
                if (i > 1) {
                    // A step of 0 repeats the previous depth and so makes a jump. The condition
                    // also asks that the previous step was not 0, which rules out three points at
                    // one depth; with two or three points no jump is possible at all.
                    const int step = static_cast<int>(gen() % 3);
                    // A jump is two points at one depth, never at either end.
                    jumps_ok = jumps_ok && (step > 0 || (i > 2 && i < d.n && d.z(i - 1) > d.z(i - 2)));
                    z += 0.5f * static_cast<float>(step);
                }
                d.z(i) = z;
                // Whole values from -2 to 2 make equal values, zeros and sign changes frequent,
                // which are the cases where points get dropped or doubled.
                d.w(i) = static_cast<float>(static_cast<int>(gen() % 5) - 2);
            }
            if (jumps_ok)
                return;
        }
    };
    for (int run = 0; run < 20000; ++run) {
        Diagram a, b, r;
        random_diagram(a);
        random_diagram(b);
        // Both signs and kinds 0 to 3 are drawn, because the area of a sum or difference must not
        // depend on how points are compacted.
        const std::int16_t mode = gen() % 2 ? 2 : -2, kind = static_cast<std::int16_t>(gen() % 4);
        plat::Arr<std::int16_t, 200> mark{};
        std::int16_t ierr = -1;
        Polso1(200, a.z, a.w, a.n, b.z, b.w, b.n, mode, kind, r.z, r.w, r.n, mark, ierr);
        ASSERT_EQ(ierr, 0) << run;
        // Subtracting diagram 2 subtracts its area, so this also holds for negative values and for
        // diagrams that do not overlap.
        const double want = area(a) + (mode == 2 ? 1 : -1) * area(b);
        ASSERT_NEAR(area(r), want, 1e-4) << "run " << run << " mode " << mode << " kind " << kind;
        // Equal neighbouring depths are allowed, as they form a jump; a depth that goes back up is
        // not.
        for (int i = 1; i < r.n; ++i)
            ASSERT_LE(r.z(i), r.z(i + 1)) << run;
    }
}

// At depths 0 and 4 both inputs have a point, so the flags combine to 1 | 4 = 5. At depth 2
// diagram 1 is merely interpolated and the point keeps flag 4. That middle point lies on a
// straight line of value 4 and still stays under kind 1.
TEST(Polso, FlagsOfCoincidingPointsAreOredAndCrossingsGetTheGivenFlag) {
    Diagram a({{0, 0}, {4, 4}}, 1), b({{0, 4}, {2, 2}, {4, 0}}, 4), r;
    plat::Arr<std::int16_t, 200> mark{};
    std::int16_t ierr = -1;
    Polso0(200, a.z, a.w, a.f, a.n, b.z, b.w, b.f, b.n, 2, 1, 64, r.z, r.w, r.f, r.n, mark, ierr);
    ASSERT_EQ(ierr, 0);
    expect_points(r.points(), {{0, 4}, {2, 4}, {4, 4}}, "sum");
    EXPECT_EQ(r.f(1), 5);
    EXPECT_EQ(r.f(2), 4);
    EXPECT_EQ(r.f(3), 5);

    // Envelope of crossing lines: the crossing carries FLAG.
    Diagram c({{0, 0}, {4, 4}}, 1), d({{0, 4}, {4, 0}}, 2);
    // The lines cross at depth 2, where neither input has a point, so the flag there can come from
    // the argument 64 alone.
    Polso0(200, c.z, c.w, c.f, c.n, d.z, d.w, d.f, d.n, 3, 1, 64, r.z, r.w, r.f, r.n, mark, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(r.n, 3);
    EXPECT_EQ(r.f(2), 64);
}

// Diagram 1 and its count are passed as input and output at once, so the merge must not overwrite
// points it still has to read. The values are 1 + 2 = 3 at the top and 1 + 4 = 5 at the bottom.
TEST(Polso, ResultMayOverwriteDiagramOne) {
    Diagram a({{0, 1}, {4, 1}}), b({{0, 2}, {4, 4}});
    plat::Arr<std::int16_t, 200> mark{};
    std::int16_t ierr = -1;
    Polso1(200, a.z, a.w, a.n, b.z, b.w, b.n, 2, 1, a.z, a.w, a.n, mark, ierr);
    ASSERT_EQ(ierr, 0);
    expect_points(a.points(), {{0, 3}, {4, 5}}, "in place");
}

TEST(Polso, PointLimitGivesItsCodeAndNeverWritesPastTheArrays) {
    // Two diagrams of 150 points at different depths merge to 300 points.
    Diagram a, b;
    // The depths are offset by half a step, so none coincide and no points can be merged away.
    for (int i = 1; i <= 150; ++i) {
        a.z(i) = 0.1f * static_cast<float>(i);
        a.w(i) = 1.0f;
        b.z(i) = 0.1f * static_cast<float>(i) + 0.05f;
        b.w(i) = 2.0f;
    }
    a.n = b.n = 150;
    Diagram r;
    plat::Arr<std::int16_t, 200> mark{};
    std::int16_t ierr = 0;
    Polso1(200, a.z, a.w, a.n, b.z, b.w, b.n, 2, 1, r.z, r.w, r.n, mark, ierr);
    EXPECT_EQ(ierr, 7101);

    // A caller's limit below 200 is kept as well: 110-point diagrams of the earth-pressure block.
    plat::Arr<float, 110> zs{}, ws{};
    plat::Arr<std::int16_t, 110> ms{};
    std::int16_t ns = 0;
    Diagram c, d;
    // The depths i and i + 0.5 interleave to 120 points: too many for 110, though they would fit
    // into 200. The limit argument has to match the size of the result arrays passed with it.
    for (int i = 1; i <= 60; ++i) {
        c.z(i) = static_cast<float>(i);
        d.z(i) = static_cast<float>(i) + 0.5f;
    }
    c.n = d.n = 60;
    Polso1(110, c.z, c.w, c.n, d.z, d.w, d.n, 2, 1, zs, ws, ns, ms, ierr);
    EXPECT_EQ(ierr, 7101);

    // An envelope whose crossings push the result past the limit.
    Diagram e, g;
    // Both diagrams share their depths, so the merge alone gives exactly 200 points and fits. The
    // values swap sign at each step, so all 199 segments cross in the middle, and the crossings
    // are what exceeds the limit.
    for (int i = 1; i <= 200; ++i) {
        e.z(i) = g.z(i) = static_cast<float>(i);
        e.w(i) = i % 2 ? 1.0f : -1.0f;
        g.w(i) = -e.w(i);
    }
    e.n = g.n = 200;
    Polso1(200, e.z, e.w, e.n, g.z, g.w, g.n, 3, 1, r.z, r.w, r.n, mark, ierr);
    EXPECT_EQ(ierr, 7101);

    // The same inputs gave 7101 with limit 200. With 201 the limit itself is refused under its own
    // code.
    Polso1(201, a.z, a.w, a.n, b.z, b.w, b.n, 2, 1, r.z, r.w, r.n, mark, ierr);
    EXPECT_EQ(ierr, 7103);
    Diagram empty;
    // A diagram without points is an error for the merge and does not count as zero.
    Polso1(200, empty.z, empty.w, empty.n, b.z, b.w, b.n, 2, 1, r.z, r.w, r.n, mark, ierr);
    EXPECT_EQ(ierr, 7104);
    Diagram small({{0, 1}, {1, 1}});
    // Mode 5 is not a known operation and gets a separate code, here with otherwise valid
    // diagrams.
    Polso1(200, small.z, small.w, small.n, small.z, small.w, small.n, 5, 1, r.z, r.w, r.n, mark, ierr);
    EXPECT_EQ(ierr, 7105);
}

// Diagram 1 goes from depth 4 back to 2. The envelope has to look for crossings between
// neighbouring points, which needs depths that do not decrease.
TEST(Polso, DescendingDepthsFailTheCrossing) {
    Diagram a({{0, 1}, {4, 1}, {2, -1}}), b({{0, 0}, {1, 0}}), r;
    plat::Arr<std::int16_t, 200> mark{};
    std::int16_t ierr = 0;
    Polso1(200, a.z, a.w, a.n, b.z, b.w, b.n, 3, 1, r.z, r.w, r.n, mark, ierr);
    EXPECT_EQ(ierr, 7102);
}

TEST(Polini, ZeroDiagramFromTheWallTopToTheDepthBound) {
    // The wall top level is entered positive upwards while diagram depths count downwards, hence
    // the first depth of -1.5.
    grube.ZOWA = 1.5f;
    Diagram d;
    Polini(d.z, d.w, d.n);
    expect_points(d.points(), {{-1.5f, 0}, {99, 0}}, "Polini");
    // The test changed a shared block, so the blocks are reset before other tests run. A mismatch
    // above does not skip this line, because the ASSERT in expect_points leaves only that helper.
    test::reset_blocks();
}

// Side 0 keeps the part above the cut, side 1 the part below, and 2 keeps both and inserts the
// point. At depth 1 the first segment gives 4 * 1 / 2 = 2.
TEST(Cut, TableOfCuts) {
    const Points jump = {{0, 0}, {2, 4}, {2, 6}, {4, 6}};
    struct Row {
        const char *label;
        float zc;
        std::int32_t side;
        std::int16_t nmax;
        std::int16_t ierr;
        Points want;
    };
    // A cut exactly at the first or last depth that would leave no height is refused with 7113.
    // The limit row needs four points, {0,0}, {2,4}, {2,6} and {3,6}, against a limit of 3.
    const std::vector<Row> rows = {
        {"above, inside a segment", 1, 0, 200, 0, {{0, 0}, {1, 2}}},
        {"above, at the jump keeps the upper value", 2, 0, 200, 0, {{0, 0}, {2, 4}}},
        {"below, at the jump keeps the lower value", 2, 1, 200, 0, {{2, 6}, {4, 6}}},
        {"below, inside a segment", 3, 1, 200, 0, {{3, 6}, {4, 6}}},
        {"above, below the jump", 3, 0, 200, 0, {{0, 0}, {2, 4}, {2, 6}, {3, 6}}},
        {"other side inserts the point", 1, 2, 200, 0, {{0, 0}, {1, 2}, {2, 4}, {2, 6}, {4, 6}}},
        {"above the first depth", 0, 0, 200, 7113, {}},
        {"below the last depth", 4, 1, 200, 7113, {}},
        {"more points than the limit", 3, 0, 3, 7112, {}},
        {"limit above 200", 1, 0, 201, 7114, {}},
    };
    for (const Row &row : rows) {
        Diagram d(jump), r;
        std::int16_t ierr = -1;
        Cut(d.z, d.w, d.n, row.zc, row.side, row.nmax, r.z, r.w, r.n, ierr);
        ASSERT_EQ(ierr, row.ierr) << row.label;
        // After an error the result is left unchecked, so these tests promise nothing about its
        // content.
        if (ierr == 0)
            expect_points(r.points(), row.want, row.label);
    }
    Diagram empty, r;
    std::int16_t ierr = 0;
    Cut(empty.z, empty.w, empty.n, 1, 0, 200, r.z, r.w, r.n, ierr);
    EXPECT_EQ(ierr, 7115);
}

// The cut replaces the first point by {1, 2}, interpolated from 8 * 1 / 4, while input and output
// are the same arrays.
TEST(Cut, ResultMayOverwriteTheInput) {
    Diagram d({{0, 0}, {4, 8}});
    std::int16_t ierr = -1;
    Cut(d.z, d.w, d.n, 1, 1, 200, d.z, d.w, d.n, ierr);
    ASSERT_EQ(ierr, 0);
    expect_points(d.points(), {{1, 2}, {4, 8}}, "in place");
}

// With position 0 the routine finds the place itself and returns it in pos, with the new count in
// nr. Depth 2.0005 counts as the present depth 2: position 2 comes back, the count stays 3 and the
// stored 2 is not changed. When the limit is reached, pos still names the place but the count
// stays.
TEST(Einfue, InsertsInOrderAndKeepsPresentDepths) {
    struct Row {
        float znew;
        std::int16_t nmax, ierr, pos, nr;
        std::vector<float> want;
    };
    const std::vector<Row> rows = {
        {2.5f, 200, 0, 3, 4, {1, 2, 2.5f, 3}}, {2.0005f, 200, 0, 2, 3, {1, 2, 3}},
        {0.0f, 200, 0, 1, 4, {0, 1, 2, 3}},    {5.0f, 200, 0, 4, 4, {1, 2, 3, 5}},
        {2.5f, 3, 7131, 3, 3, {1, 2, 3}},
    };
    for (const Row &row : rows) {
        plat::Arr<float, 200> z{}, zr{};
        z(1) = 1;
        z(2) = 2;
        z(3) = 3;
        std::int16_t pos = 0, nr = 0, ierr = -1;
        Einfue(pos, z, 3, row.znew, row.nmax, zr, nr, ierr);
        EXPECT_EQ(ierr, row.ierr) << row.znew;
        EXPECT_EQ(nr, row.nr) << row.znew;
        EXPECT_EQ(pos, row.pos) << row.znew;
        if (ierr != 0)
            continue;
        for (std::size_t i = 0; i < row.want.size(); ++i)
            EXPECT_FLOAT_EQ(zr(static_cast<long long>(i + 1)), row.want[i]) << row.znew;
    }
    // A given position inserts there, in place.
    plat::Arr<float, 200> z{};
    z(1) = 1;
    z(2) = 3;
    std::int16_t pos = 2, nr = 0, ierr = -1;
    // Input and output share one array, so the 3 has to move to index 3 before the 2 takes its
    // place.
    Einfue(pos, z, 2, 2.0f, 200, z, nr, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(nr, 3);
    EXPECT_FLOAT_EQ(z(2), 2.0f);
    EXPECT_FLOAT_EQ(z(3), 3.0f);
}

// The new node goes in at index 2, between {0, 0} and {2, 4}; at depth 0.5 its value is 4 * 0.5 /
// 2 = 1. Its flag 8 is that of the node below, not the 1 of the node above.
TEST(Einf, InsertsANodeWithInterpolatedValueAndFollowingFlag) {
    plat::Arr<float, 200> a{}, b{};
    plat::Arr<std::int16_t, 200> c{};
    a(1) = 0, a(2) = 2, b(1) = 0, b(2) = 4, c(1) = 1, c(2) = 8;
    std::int16_t n = 2, ierr = -1;
    Einf(2, 0.5f, a, b, c, n, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(n, 3);
    EXPECT_FLOAT_EQ(a(2), 0.5f);
    EXPECT_FLOAT_EQ(b(2), 1.0f);
    EXPECT_EQ(c(2), 8);
    EXPECT_FLOAT_EQ(a(3), 2.0f);
    // A full array is reported with code 10 and the count stays as it was.
    n = 200;
    Einf(2, 0.5f, a, b, c, n, ierr);
    EXPECT_EQ(ierr, 10);
    EXPECT_EQ(n, 200);

    // Neighbours at one depth (a jump): nothing to interpolate, the value above holds, no NaN.
    a(1) = 1, a(2) = 1, b(1) = 3, b(2) = 7;
    n = 2;
    Einf(2, 1.0f, a, b, c, n, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(n, 3);
    EXPECT_FLOAT_EQ(b(2), 3.0f);
    EXPECT_FLOAT_EQ(b(3), 7.0f);
}

// Nulpkt finds zeros where the value falls from positive to negative with depth, NLPKT2 those
// where it rises. The same falling line therefore gives 1.0 from one and code 7603 from the other.
TEST(Nulpkt, ZeroPointsInBothDirections) {
    std::int16_t ierr = -1;
    float zn = -1;
    Diagram falling({{0, 5}, {2, -5}});
    Nulpkt(falling.z, falling.w, falling.n, 1, 0, zn, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(zn, 1.0f);
    NLPKT2(falling.z, falling.w, falling.n, 1, 0, zn, ierr);
    EXPECT_EQ(ierr, 7603);

    Diagram at_point({{2, 5}, {3, 0}, {4, -5}});
    Nulpkt(at_point.z, at_point.w, at_point.n, 1, 0, zn, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(zn, 3.0f);

    // From -2 to 6 over a depth of 4 the zero lies at 4 * 2 / 8 = 1.
    Diagram rising({{0, -2}, {4, 6}});
    NLPKT2(rising.z, rising.w, rising.n, 1, 0, zn, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(zn, 1.0f);

    // Two falling zeros at 1 and 4: mode 2 takes the last one above the reference depth.
    Diagram twice({{0, 5}, {2, -5}, {3, 5}, {5, -5}});
    struct Row {
        float zref, want;
    };
    // For reference depth 3 the falling zero at 4 is too deep and the one at 2.5 is rising, so 1
    // remains. For 0.5 no falling zero lies above, and the first one is returned instead of an
    // error.
    for (const Row row : {Row{3.0f, 1.0f}, Row{10.0f, 4.0f}, Row{0.5f, 1.0f}}) {
        Nulpkt(twice.z, twice.w, twice.n, 2, row.zref, zn, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_FLOAT_EQ(zn, row.want) << row.zref;
    }
    Nulpkt(twice.z, twice.w, twice.n, 1, 3.0f, zn, ierr);
    EXPECT_FLOAT_EQ(zn, 1.0f);
}

// Follows a line over a given distance through layers, each with its thickness and slope angle,
// and returns the depth reached and the layer it ends in. At 45 degrees a distance of 2 gives a
// depth of 2.
TEST(Zkote, LineThroughTheLayers) {
    const float pi = 4.0f * std::atan(1.0f);
    plat::Arr<float, 20> dz{}, ang{};
    dz(1) = 10, ang(1) = pi / 4;
    float zout = 0;
    std::int16_t layer = 0, ierr = -1;
    Zkote(1, dz, ang, 2.0f, 0.0f, 0.0f, 0.0f, zout, layer, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(zout, 2.0f, 1e-5);
    EXPECT_EQ(layer, 1);

    dz(1) = 1, dz(2) = 9, ang(2) = std::atan(2.0f);
    Zkote(2, dz, ang, 3.0f, 0.0f, 0.0f, 0.0f, zout, layer, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(zout, 5.0f, 1e-5); // 1 m in layer 1 uses 1 m of the distance, 2 m more at slope 2
    EXPECT_EQ(layer, 2);

    Zkote(2, dz, ang, 100.0f, 0.0f, 0.0f, 0.0f, zout, layer, ierr);
    EXPECT_EQ(layer, 2); // beyond the last layer its slope continues
    // Layer 1 uses 1 of the distance and layer 2 uses 9 / 2 = 4.5; the remaining 94.5 at slope 2
    // add 189, giving 199. The tolerance is wider because float is coarser at that size.
    EXPECT_NEAR(zout, 10.0f + 2.0f * (100.0f - 1.0f - 4.5f), 1e-3);

    // A horizontal line would never reach the bottom of layer 1, so an angle of 0 is an error.
    ang(1) = 0;
    Zkote(2, dz, ang, 3.0f, 0.0f, 0.0f, 0.0f, zout, layer, ierr);
    EXPECT_EQ(ierr, 3052);
    // The angle of layer 1 is still 0 here, so the code for a layer that is too thin has to take
    // precedence over the one for the angle.
    dz(1) = 0.0005f;
    Zkote(2, dz, ang, 3.0f, 0.0f, 0.0f, 0.0f, zout, layer, ierr);
    EXPECT_EQ(ierr, 3051);
}

// Positions run from 0 to 4: above the interval, at its top, inside, at its bottom, below. Within
// the tolerance of 0.001 a depth counts as lying on the end. An interval shorter than the
// tolerance, or reversed, gives 7201 and position 0.
TEST(Chkz, PositionsOfADepth) {
    struct Row {
        float z1, z2, z;
        std::int16_t pos, ierr;
    };
    const std::vector<Row> rows = {
        {0, 1, -0.5f, 0, 0}, {0, 1, 0.0005f, 1, 0},    {0, 1, 0.5f, 2, 0},    {0, 1, 1.0f, 3, 0},
        {0, 1, 2.0f, 4, 0},  {1, 1.0005f, 1, 0, 7201}, {2, 1, 1.5f, 0, 7201},
    };
    for (const Row &r : rows) {
        std::int16_t pos = -1, ierr = -1;
        Chkz(r.z1, r.z2, r.z, 0.001f, pos, ierr);
        EXPECT_EQ(pos, r.pos) << r.z;
        EXPECT_EQ(ierr, r.ierr) << r.z;
    }
}

// Checks the force between two levels and the depth at which it acts, measured from depth 0 and
// not from the upper level: the rectangle from 1 to 5 acts at 3.
TEST(Result, ResultantsOfRectanglesTrianglesAndTrapezoids) {
    struct Row {
        const char *label;
        Points d;
        float za, zb, r, zr;
    };
    const float h = 4.0f, p = 10.0f, a = 2.0f, b = 6.0f;
    // In the jump row a triangle of 4 acting at 4/3 and a rectangle of 12 acting at 3 make up the
    // 16. The triangle cut at half depth has the value 5 at depth 2, so its force is 5 and acts at
    // 4/3.
    const std::vector<Row> rows = {
        {"rectangle", {{0, p}, {h, p}}, 0, h, p * h, h / 2},
        {"triangle growing downwards", {{0, 0}, {h, p}}, 0, h, p * h / 2, 2 * h / 3},
        {"triangle shrinking downwards", {{0, p}, {h, 0}}, 0, h, p * h / 2, h / 3},
        {"trapezoid", {{0, a}, {h, b}}, 0, h, (a + b) * h / 2, h * (a + 2 * b) / (3 * (a + b))},
        {"part of a rectangle", {{0, p}, {h, p}}, 1, 3, 2 * p, 2},
        {"rectangle below a level", {{1, p}, {1 + h, p}}, 0, 10, p * h, 1 + h / 2},
        {"triangle cut at half depth", {{0, 0}, {h, p}}, 0, h / 2, p * h / 8, h / 3},
        {"jump", {{0, 0}, {2, 4}, {2, 6}, {4, 6}}, 0, 4, 16, (4 * 4.0f / 3 + 12 * 3) / 16},
    };
    for (const Row &row : rows) {
        Diagram d(row.d);
        float r = 0, zr = 0;
        std::int16_t ierr = -1;
        Result(d.z, d.w, d.n, row.za, row.zb, r, zr, ierr);
        EXPECT_EQ(ierr, 0) << row.label;
        EXPECT_NEAR(r, row.r, 1e-4 * std::fabs(row.r)) << row.label;
        EXPECT_NEAR(zr, row.zr, 1e-5) << row.label;
    }
    Diagram zero({{0, 0}, {4, 0}}), descending({{0, 1}, {4, 1}, {2, 1}});
    float r = 0, zr = 0;
    std::int16_t ierr = 0;
    // Without a force there is no depth of action, so 7501 comes with a depth of 0. Edeb15 and
    // Ederaw rely on this code and treat it as a force of zero, not as a failure.
    Result(zero.z, zero.w, zero.n, 0, 4, r, zr, ierr);
    EXPECT_EQ(ierr, 7501);
    EXPECT_EQ(zr, 0.0f);
    Result(descending.z, descending.w, descending.n, 0, 4, r, zr, ierr);
    EXPECT_EQ(ierr, 7502);
}

// The vertical share is the force within each layer times the tangent of that layer's angle. Both
// layers carry 10 * 2 = 20 here, and the lower one has tangent 1, hence tan(pi / 6) * 20 + 20.
TEST(Resulv, WallFrictionShareSummedPerLayer) {
    const float pi = 4.0f * std::atan(1.0f);
    plat::Arr<float, 20> dz{}, ang{};
    dz(1) = 2, dz(2) = 2, ang(1) = pi / 6, ang(2) = pi / 4;
    Diagram d({{0, 10}, {4, 10}});
    float rv = 0;
    std::int16_t ierr = -1;
    Resulv(2, dz, ang, d.z, d.w, d.n, 0, 4, 0, rv, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(rv, std::tan(pi / 6) * 20 + 20, 1e-4);
    // The range from 1 to 3 takes half of each layer, a force of 10 in both.
    Resulv(2, dz, ang, d.z, d.w, d.n, 1, 3, 0, rv, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(rv, std::tan(pi / 6) * 10 + 10, 1e-4);
    // From the boundary of the two layers: only the lower layer lies within the range.
    Resulv(2, dz, ang, d.z, d.w, d.n, 2, 4, 0, rv, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(rv, 20, 1e-4);
    Resulv(2, dz, ang, d.z, d.w, d.n, 2.0005f, 4, 0, rv, ierr);
    EXPECT_EQ(ierr, 0);
    // Starting 0.0005 below the boundary leaves 19.995, which the wider tolerance admits. The
    // sliver around the boundary must not turn into an error.
    EXPECT_NEAR(rv, 20, 1e-2);
    // Up to the boundary: only the upper layer.
    Resulv(2, dz, ang, d.z, d.w, d.n, 0, 2, 0, rv, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(rv, std::tan(pi / 6) * 20, 1e-4);
    // A layer thinner than the tolerance is refused with 8502, although the diagram itself is
    // unchanged.
    dz(1) = 0.0005f;
    Resulv(2, dz, ang, d.z, d.w, d.n, 0, 4, 0, rv, ierr);
    EXPECT_EQ(ierr, 8502);
}
