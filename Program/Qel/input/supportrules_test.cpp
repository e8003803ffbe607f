// The supports mask's rules: the restraint count of the edge cases of a one-span beam, letters,
// the tidy, the first width, the load span shift, the checks when the mask is left and the column
// combinations of Stielv.
#include "Program/Qel/input/supportrules.h"

#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qel::input {
namespace {

// Spans of 5 m, supports all hinged.
void beam(int spans, int design = 1) {
    reset_qel0123_blocks();
    Rddfts();
    m02.design = design;
    m03.n = spans;
    m04.ns = spans + 1;
    for (int m = 1; m <= spans; ++m)
        m03.length(m) = 5.0f;
    for (int k = 1; k <= m04.ns; ++k)
        m04.type(k) = 0;
}

TEST(SupportRules, RestraintCount) {
    struct Case {
        int left, right, count;
    };
    // Hinged 1, elastic 1, cantilever end 0, full fixity 2.
    const Case cases[] = {{0, 0, 2}, {0, 2, 1}, {3, 2, 2}, {2, 2, 0}, {1, 3, 3}};
    for (const Case &c : cases) {
        beam(1);
        m04.type(1) = c.left;
        EXPECT_EQ(restraint_count(2, c.right), c.count) << c.left << " " << c.right;
    }
}

TEST(SupportRules, LettersFollowALeftCantilever) {
    beam(3);
    EXPECT_EQ(std::string({support_letter(1), support_letter(4)}), "AD");
    m04.type(1) = 2;
    m04.type(4) = 2;
    EXPECT_EQ(std::string({support_letter(1), support_letter(2), support_letter(3), support_letter(4)}),
              " AB ");
}

TEST(SupportRules, TidyClearsWhatTheTypeAndCodeDoNotUse) {
    beam(2);
    const auto columns = [](int k) {
        m04.below_h(k) = m04.above_h(k) = 3.0f;
        m04.below_d1(k) = m04.above_d1(k) = 30.0f;
        m04.rot_spring(k) = 500.0f;
    };
    columns(1);
    m04.type(1) = 0;
    m04.col_code(1) = 3;
    tidy_support(1);
    EXPECT_EQ(m04.col_code(1), 0);
    EXPECT_FLOAT_EQ(m04.rot_spring(1), 0.0f);
    EXPECT_FLOAT_EQ(m04.below_h(1) + m04.above_h(1), 0.0f);

    columns(2);
    m04.type(2) = 1;
    m04.col_code(2) = 2; // only above
    tidy_support(2);
    EXPECT_FLOAT_EQ(m04.below_h(2), 0.0f);
    EXPECT_FLOAT_EQ(m04.above_h(2), 3.0f);
    EXPECT_FLOAT_EQ(m04.rot_spring(2), 500.0f);
}

TEST(SupportRules, WidthsAcceptedAndTheFirstGoesToAll) {
    for (const auto &[w, ok] : std::vector<std::pair<float, bool>>{
             {0.0f, true}, {1.0f, true}, {30.0f, true}, {0.5f, false}, {-1.0f, false}})
        EXPECT_EQ(width_accepted(w), ok) << w;

    beam(2);
    EXPECT_TRUE(store_width(2, 30.0f));
    for (int k = 1; k <= 3; ++k)
        EXPECT_FLOAT_EQ(m04.width(k), 30.0f);
    EXPECT_FALSE(store_width(1, 20.0f));
    EXPECT_FLOAT_EQ(m04.width(3), 30.0f);

    beam(2);
    m04.type(3) = 3; // a fully fixed end keeps the width to its own support
    EXPECT_FALSE(store_width(1, 30.0f));
    EXPECT_FLOAT_EQ(m04.width(2), 0.0f);
}

TEST(SupportRules, LeftCantileverShiftsTheLoadsAndBack) {
    beam(3);
    m05.count = 2 + 100; // one load from self-weight stays untouched
    m05.span(1) = 2;
    m05.span(2) = 3;
    m05.span(40) = 1;
    shift_load_spans(0, 2);
    EXPECT_EQ(m05.span(1), 1);
    EXPECT_EQ(m05.span(2), 2);
    EXPECT_EQ(m05.span(40), 1);
    shift_load_spans(2, 0);
    EXPECT_EQ(m05.span(1), 2);
    shift_load_spans(0, 3);
    EXPECT_EQ(m05.span(1), 2);
}

TEST(SupportRules, ChecksWhenLeaving) {
    struct Case {
        const char *what;
        int exit = 2, field_exit = 0, design = 1;
        float width = 30.0f;
        int type2 = 0;
        float spring2 = 0.0f;
        int type3 = 0;
        float spring3 = 0.0f, fixity3 = 0.0f;
        SupportFault fault{};
    };
    const Case cases[] = {
        {.what = "all good"},
        {.what = "elastic without spring", .type2 = 1, .fault = {87, 2, 1}},
        {.what = "elastic with spring", .type2 = 1, .spring2 = 100.0f},
        {.what = "elastic, backwards", .exit = -1, .type2 = 1},
        {.what = "no width", .width = 0.0f, .fault = {114, 1, 2}},
        {.what = "no width, no design", .design = 0, .width = 0.0f},
        // Two half widths of 500 cm / 200 = 2.5 m fill the 5 m span.
        {.what = "supports fill the span", .width = 500.0f, .fault = {127, 1, 1}},
        {.what = "supports fill the span, shown", .exit = 0, .width = 500.0f, .fault = {127, 1, 1, true}},
        {.what = "wider ok for a field left up", .exit = 0, .field_exit = 2, .width = 500.0f},
        {.what = "just short", .width = 499.9f},
        // Only one of a degree of fixity and a rotational spring can act at an end.
        {.what = "end with degree and spring",
         .type3 = 1,
         .spring3 = 20.0f,
         .fixity3 = 50.0f,
         .fault = {130, 3, 5}},
        {.what = "end with degree alone", .type3 = 1, .fixity3 = 50.0f},
        {.what = "end with spring alone", .type3 = 1, .spring3 = 20.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        beam(2, c.design);
        for (int k = 1; k <= 3; ++k)
            m04.width(k) = c.width;
        m04.type(2) = c.type2;
        m04.rot_spring(2) = c.spring2;
        m04.type(3) = c.type3;
        m04.rot_spring(3) = c.spring3;
        m04.fixity(3) = c.fixity3;
        const SupportFault f = check_supports(c.exit, c.field_exit);
        EXPECT_EQ(f.message, c.fault.message);
        EXPECT_EQ(f.support, c.fault.support);
        EXPECT_EQ(f.field, c.fault.field);
        EXPECT_EQ(f.show_only, c.fault.show_only);
    }
    // A message only shown lets the checks go on with the next support.
    beam(2);
    for (int k = 1; k <= 3; ++k)
        m04.width(k) = 500.0f;
    EXPECT_EQ(check_supports(0, 0, 2).support, 2);
}

TEST(SupportRules, StielvCombinations) {
    struct Case {
        int own, other;
        float below, above; // heights support 3 gets; support 2 has below 3.0 and above 4.0 m
    };
    const Case cases[] = {
        {1, 1, 3.0f, 0.0f}, {2, 2, 0.0f, 4.0f}, {3, 3, 3.0f, 4.0f}, {3, 2, 4.0f, 4.0f}, {3, 1, 3.0f, 3.0f},
        {2, 3, 0.0f, 4.0f}, {2, 1, 0.0f, 3.0f}, {1, 3, 3.0f, 0.0f}, {1, 2, 4.0f, 0.0f}, {0, 3, 0.0f, 0.0f},
    };
    for (const Case &c : cases) {
        beam(3);
        m04.col_code(2) = c.other;
        m04.below_h(2) = 3.0f;
        m04.above_h(2) = 4.0f;
        m04.below_d1(2) = 25.0f;
        m04.col_code(3) = c.own;
        Stielv(3);
        EXPECT_FLOAT_EQ(m04.below_h(3), c.below) << c.own << c.other;
        EXPECT_FLOAT_EQ(m04.above_h(3), c.above) << c.own << c.other;
        // The dimensions travel with the height: 25 cm only where support 2's column below went.
        EXPECT_FLOAT_EQ(m04.below_d1(3), c.below == 3.0f ? 25.0f : 0.0f) << c.own << c.other;
        EXPECT_FLOAT_EQ(m04.above_d1(3), c.above == 3.0f ? 25.0f : 0.0f) << c.own << c.other;
    }
    // The same arrangement wins over an earlier support that only fits by combination.
    beam(3);
    m04.col_code(1) = 1;
    m04.below_h(1) = 2.0f;
    m04.col_code(2) = 3;
    m04.below_h(2) = 3.0f;
    m04.above_h(2) = 4.0f;
    m04.col_code(3) = 3;
    Stielv(3);
    EXPECT_FLOAT_EQ(m04.below_h(3), 3.0f);
    EXPECT_FLOAT_EQ(m04.above_h(3), 4.0f);
}

TEST(SupportRules, ColumnSpringFromTheColumns) {
    // Stiffness of one column, by hand: k EI / h with I = d1 d2^3 / 12 [cm^4 -> m^4], E in MN/m2; the
    // far end hinged k = 3, fixed k = 3 (1 + 0.3333) (about 4).
    const auto stiffness = [](double e, double h, double d1, double d2, int fix) {
        return (fix == 1 ? 3.0 * 1.3333 : 3.0) * e * (d1 * d2 * d2 * d2 / 12.0 * 1e-8) / h;
    };
    struct Column {
        float h, d1, d2;
        int fix;
    };
    struct Case {
        const char *what;
        float emod;
        Column below, above;
        double spring;
    };
    const Case cases[] = {
        // Both sides 3.0 m, 30 x 30 cm, below hinged, above fixed, E = 30000: 20.25 + 27.0 (x 0.99993).
        {"both sides", 30000.0f, {3.0f, 30.0f, 30.0f, 0}, {3.0f, 30.0f, 30.0f, 1}, 47.249},
        {"below only, fixed foot", 30000.0f, {3.0f, 30.0f, 30.0f, 1}, {}, stiffness(30000, 3.0, 30, 30, 1)},
        // d2 is the dimension that is cubed: 20 x 40 cm stands stiffer than 40 x 20 cm.
        {"below, 40 along the beam", 34000.0f, {4.5f, 20.0f, 40.0f, 0}, {}, stiffness(34000, 4.5, 20, 40, 0)},
        {"above only", 26000.0f, {}, {2.8f, 25.0f, 35.0f, 1}, stiffness(26000, 2.8, 25, 35, 1)},
        {"a column of height 0.01 m adds nothing",
         30000.0f,
         {0.01f, 30.0f, 30.0f, 1},
         {3.0f, 30.0f, 30.0f, 0},
         stiffness(30000, 3.0, 30, 30, 0)},
    };
    for (const Case &c : cases) {
        beam(2);
        m02.emod = c.emod;
        m04.below_h(2) = c.below.h;
        m04.below_d1(2) = c.below.d1;
        m04.below_d2(2) = c.below.d2;
        m04.below_fix(2) = c.below.fix;
        m04.above_h(2) = c.above.h;
        m04.above_d1(2) = c.above.d1;
        m04.above_d2(2) = c.above.d2;
        m04.above_fix(2) = c.above.fix;
        EXPECT_NEAR(column_spring(2), c.spring, 1e-4 * c.spring) << c.what;
    }
    EXPECT_NEAR(stiffness(30000, 3.0, 30, 30, 0) + stiffness(30000, 3.0, 30, 30, 1), 47.249, 0.001)
        << "the hand formula against the worked example";
}

} // namespace
} // namespace qel::input
