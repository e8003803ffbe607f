// Self-weight loads: areas by hand, regions of equal weight, the rows of haunched and stepped spans,
// and the weight of every span carried through the load list unchanged.
#include "Program/Qel/Qel0123/bereig.h"

#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/Qel0123/trflst.h"

#include "platform/runtime/channel.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qel {
namespace {

// Sizes are in cm, since Bgflae divides by 10000 to get m². Call it after beam() or the reset of
// the blocks, as the tests here do, so that the section is not cleared again.
void section(int k, int type, float b0, float d, float dO, float dU) {
    m03.type(k) = type;
    m03.b0(k) = b0;
    m03.d(k) = d;
    m03.t_top(k) = dO;
    m03.t_bot(k) = dU;
}

// Section 1 by hand: the web below the slab is 30 x (60 - 15) = 1350 cm², so 0.135 m²; mode 2 adds
// the slab part 30 x 15 = 450 cm² and gives 0.18 m². Type 2 has no slab part, so both modes agree,
// and type 7 falls to the default branch with area 0.
TEST(Bgflae, AreasOfTheWebWithAndWithoutTheSlabPart) {
    test::reset_blocks();
    section(1, 3, 30, 60, 15, 0);
    section(2, 2, 30, 60, 0, 0);
    section(3, 5, 30, 80, 15, 10);
    section(4, 7, 30, 60, 0, 0);
    struct Case {
        int k, mode;
        double area;
    } cases[] = {{1, 1, 0.135}, {1, 2, 0.18}, {2, 1, 0.18}, {2, 2, 0.18},
                 {3, 1, 0.165}, {3, 2, 0.24}, {4, 1, 0.0},  {4, 2, 0.0}};
    for (const auto &c : cases) {
        m02.selfweight = c.mode;
        // Bgflae takes both arguments by non-const reference, so they must be named variables.
        int k = c.k, t = m03.type(c.k);
        EXPECT_NEAR(Bgflae(k, t), c.area, 1e-6) << "section " << c.k << " mode " << c.mode;
    }
}

// Builds a beam whose spans each have one section at both ends and in the middle. A test that
// needs a variable span changes kind, end sections and haunches afterwards.
void beam(std::vector<float> L, std::vector<int> cs) {
    test::reset_blocks();
    m02.unit_weight = 25.0f;
    m02.selfweight = 1;
    m03.n = int(L.size());
    for (int i = 1; i <= m03.n; ++i) {
        m03.length(i) = L[std::size_t(i - 1)];
        m03.cs(i) = m03.cs_l(i) = m03.cs_r(i) = cs[std::size_t(i - 1)];
    }
    // The count is packed as entered + 100 x built: one entered load, none built yet.
    m05.count = 1;
}

// Spans 1 and 2 weigh the same and share slot 40 with 5 + 6 = 11 m. Span 3 opens slot 39, span 4
// takes no slot and ends the region, and span 5 opens slot 38.
TEST(Bereig, RegionsOfEqualWeightAndTypeSevenGaps) {
    beam({5, 6, 4, 3, 7}, {1, 1, 2, 3, 1});
    section(1, 2, 30, 60, 0, 0); // 4.5 kN/m
    section(2, 2, 30, 80, 0, 0); // 6.0 kN/m
    section(3, 7, 0, 0, 0, 0);   // no self-weight
    int slot = 40;
    Bereig(slot);
    EXPECT_EQ(slot, 38);
    struct Expect {
        int slot, span;
        float start_len, g;
    } e[] = {{40, 1, 11.0f, 4.5f}, {39, 3, 4.0f, 6.0f}, {38, 5, 7.0f, 4.5f}};
    for (const auto &x : e) {
        EXPECT_EQ(m05.kind(x.slot), 0);
        EXPECT_EQ(m05.span(x.slot), x.span);
        EXPECT_EQ(m05.a(x.slot, 1), 0.0f);
        EXPECT_FLOAT_EQ(m05.a(x.slot, 2), x.start_len);
        EXPECT_FLOAT_EQ(m05.g(x.slot, 1), x.g);
        EXPECT_FLOAT_EQ(m05.g(x.slot, 2), x.g);
        EXPECT_EQ(m05.p(x.slot, 1), 0.0f);
    }
}

// The slot counter starts one above 40 and drops only when a load is opened, so 41 stands for none
// built.
TEST(Bereig, AllTypeSevenBuildsNothing) {
    beam({5}, {1});
    section(1, 7, 0, 0, 0, 0);
    int slot = 40;
    Bereig(slot);
    EXPECT_EQ(slot, 41);
}

// Both spans have equal weight and form one load, which starts in the cantilever and so carries
// load span 0.
TEST(Bereig, LeftCantileverShiftsTheLoadSpan) {
    beam({2, 5}, {1, 1});
    m04.type(1) = 2;
    section(1, 2, 30, 60, 0, 0);
    int slot = 40;
    Bereig(slot);
    EXPECT_EQ(m05.span(40), 0);
}

TEST(Bereig, EnteredLoadsAreNeverOverwritten) {
    beam({5, 5, 5}, {1, 2, 1});
    section(1, 2, 30, 60, 0, 0);
    section(2, 2, 30, 80, 0, 0);
    m05.count = 39; // the third load from self-weight would take slot 38
    // A marker value: building the third load overwrites this row, so it survives only because the
    // whole load block is copied back when the loads do not fit.
    m05.g(38, 1) = 7.0f;
    test::HookLog log;
    int slot = 40;
    Bereig(slot);
    EXPECT_EQ(slot, 41);
    EXPECT_EQ(m05.g(38, 1), 7.0f);
    EXPECT_EQ(log.window().size(), 1u);
}

// The weight of a variable span by hand: haunches linear, steps constant, the middle at wM.
double span_weight(double L, double hl, double hr, bool step_l, bool step_r, double wl, double wm,
                   double wr) {
    // Negative when the two end parts overlap; the result then does not hold and the caller works
    // out its own value.
    const double mid = L - hl - hr;
    const double left = step_l ? wl * hl : (wl + wm) / 2 * hl;
    const double right = step_r ? wr * hr : (wr + wm) / 2 * hr;
    return left + wm * mid + right;
}

// Sum of g over the format-A pieces of the load list, per beam span.
std::vector<double> listed_weights(int n) {
    std::shared_ptr<plat::MemoryFile> lines = std::make_shared<plat::MemoryFile>();
    // The channel is closed first because this helper runs once per case and each run attaches
    // fresh lines to the same channel.
    plat::channels().close(21);
    plat::channels().attach_memory(21, lines);
    int unit = 21;
    Trflst(unit);
    std::vector<double> w(std::size_t(n) + 1, 0.0);
    // The first line is skipped. In the others field 0 is the span, field 3 the number of points,
    // and from field 4 on each point has three values, of which the first (g) and third (length
    // from the point before) are used.
    for (std::size_t k = 1; k < lines->lines.size(); ++k) {
        std::vector<double> f;
        std::stringstream ss(lines->lines[k]);
        std::string item;
        int c = 0, span = 0, field = 0;
        while (std::getline(ss, item, ',')) {
            if (field == 0)
                span = std::stoi(item);
            else if (field == 3)
                c = std::stoi(item);
            else if (field >= 4)
                f.push_back(std::stod(item));
            ++field;
        }
        // Each pair of neighbouring points is a trapezoid: 4.5 and 4.5 kN/m over 5 m give 22.5 kN.
        // A step is a piece of length 0 and adds nothing.
        for (int p = 1; p < c; ++p)
            w[std::size_t(span)] +=
                (f[std::size_t(3 * (p - 1))] + f[std::size_t(3 * p)]) / 2 * f[std::size_t(3 * p + 2)];
    }
    return w;
}

TEST(Bergrz, HaunchesAndStepsCarryTheWeightOfTheirSpanOnly) {
    // Span 2 of three is variable; sections: 1 middle, 2 left end, 3 right end (all rectangles).
    struct Case {
        float hl, hr;
        int kl, kr; // 0 haunch, 1 step
        float dl, dm, dr;
    } cases[] = {
        {0, 0, 0, 0, 60, 60, 60},     {0, 1.5f, 0, 0, 60, 60, 90},  {0, 1.5f, 0, 1, 60, 60, 90},
        {0, 6, 0, 0, 60, 60, 90},     {0, 6, 0, 1, 60, 60, 90},     {6, 0, 0, 0, 90, 60, 60},
        {6, 0, 1, 0, 90, 60, 60},     {3, 3, 0, 0, 90, 60, 100},    {3, 3, 1, 0, 90, 60, 100},
        {3, 3, 0, 1, 90, 60, 100},    {3, 3, 1, 1, 90, 60, 100},    {3, 3, 1, 1, 90, 60, 90},
        {1.5f, 2, 0, 0, 90, 60, 100}, {1.5f, 2, 1, 0, 90, 60, 100}, {1.5f, 2, 0, 1, 90, 60, 100},
        {1.5f, 2, 1, 1, 90, 60, 100}, {1.5f, 2, 0, 0, 90, 60, 60},  {1.5f, 2, 0, 0, 60, 60, 100},
        {1.5f, 2, 1, 0, 90, 60, 60},  {1.5f, 2, 0, 1, 60, 60, 100}, {1.5f, 2, 0, 0, 60, 60, 60},
        {1.5f, 0, 1, 0, 90, 60, 60},  {4, 3, 1, 1, 90, 60, 100},
    };
    for (const auto &c : cases) {
        beam({5, 6, 5}, {1, 1, 1});
        // Kind 1 sends the span through Bergrz and ends the running region, so spans 1 and 3 get
        // loads of their own even where all depths are equal.
        m03.kind(2) = 1;
        m03.cs_l(2) = 2;
        m03.cs_r(2) = 3;
        m03.haunch_l(2) = c.hl;
        m03.haunch_r(2) = c.hr;
        m03.hkind_l(2) = c.kl;
        m03.hkind_r(2) = c.kr;
        section(1, 2, 30, c.dm, 0, 0);
        section(2, 2, 30, c.dl, 0, 0);
        section(3, 2, 30, c.dr, 0, 0);
        int slot = 40;
        test::HookLog log;
        Bereig(slot);
        // The entered part is set to 0 so that only self-weight is listed; slot 38 gives 3 loads
        // and a count of 300.
        m05.count = 0 + 100 * (41 - slot);
        const auto w = listed_weights(3);
        const double wl = 25 * 0.3 * c.dl / 100, wm = 25 * 0.3 * c.dm / 100, wr = 25 * 0.3 * c.dr / 100;
        // Only the case 4 + 3 on 6 m overlaps, by 1 m. The plain formula would give 27 - 4.5 +
        // 22.5 = 45 kN, while the rows built carry 6.75 x 3 + 7.5 x 3 = 42.75 kN.
        const double overlap = std::max(0.0, double(c.hl + c.hr - 6));
        double expected = span_weight(6, c.hl, c.hr, c.kl == 1, c.kr == 1, wl, wm, wr);
        if (overlap > 0) // overlapping steps: the left weight up to the right step
            expected = wl * (6 - c.hr) + wr * c.hr;
        std::ostringstream what;
        what << "hl " << c.hl << " hr " << c.hr << " kinds " << c.kl << c.kr << " d " << c.dl << "/" << c.dm
             << "/" << c.dr;
        // The neighbours are checked too, since a row running past the end of span 2 would add its
        // weight to them.
        EXPECT_NEAR(w[1], 5 * wm, 0.01) << what.str();
        EXPECT_NEAR(w[2], expected, 0.01) << what.str();
        EXPECT_NEAR(w[3], 5 * wm, 0.01) << what.str();
    }
}

// The middle part is 6 - 1.5 - 2 = 2.5 m and span 2 is not the last, so Bergrz puts the right step
// into the next lower slot and returns that slot; span 3 then continues below it.
TEST(Bergrz, TwoStepsOnAnInnerSpanTakeTwoSlots) {
    beam({5, 6, 5}, {1, 1, 1});
    m03.kind(2) = 1;
    m03.cs_l(2) = 2;
    m03.cs_r(2) = 3;
    m03.haunch_l(2) = 1.5f;
    m03.haunch_r(2) = 2.0f;
    m03.hkind_l(2) = m03.hkind_r(2) = 1;
    section(1, 2, 30, 60, 0, 0);
    section(2, 2, 30, 90, 0, 0);
    section(3, 2, 30, 100, 0, 0);
    int slot = 40;
    Bereig(slot);
    EXPECT_EQ(slot, 37); // span 1, span 2 (two slots), span 3
    EXPECT_EQ(m05.span(39), 2);
    EXPECT_EQ(m05.span(38), 2);
    // In the slot of the right step the first row holds the distance from the start of the span, 6
    // - 2 = 4 m.
    EXPECT_FLOAT_EQ(m05.a(38, 1), 4.0f);
}

} // namespace
} // namespace qel
