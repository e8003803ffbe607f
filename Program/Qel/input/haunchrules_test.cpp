// The rules of the haunches and steps mask against cases worked by hand: the pages of three spans,
// the middle part and the checks of a haunch length, the end number a new haunch shares or needs,
// the free numbers, the checks of a typed end number and of a page.
#include "Program/Qel/input/haunchrules.h"
#include "Program/Qel/input/testing/geometry_testing.h"

#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/qnrakt.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "incl/m02.h"
#include "incl/m03.h"

#include <gtest/gtest.h>

#include <functional>

namespace qel::input {
namespace {

TEST(HaunchPages, ThreeVariableSpansAPage) {
    struct Row {
        int v, p, pages, first, last, rows;
    };
    const Row cases[] = {
        {.v = 1, .p = 1, .pages = 1, .first = 1, .last = 1, .rows = 2},
        {.v = 3, .p = 1, .pages = 1, .first = 1, .last = 3, .rows = 6},
        {.v = 4, .p = 1, .pages = 2, .first = 1, .last = 3, .rows = 6},
        {.v = 4, .p = 2, .pages = 2, .first = 4, .last = 4, .rows = 2},
        {.v = 5, .p = 2, .pages = 2, .first = 4, .last = 5, .rows = 4},
        {.v = 6, .p = 2, .pages = 2, .first = 4, .last = 6, .rows = 6},
        {.v = 10, .p = 4, .pages = 4, .first = 10, .last = 10, .rows = 2},
    };
    for (const Row &c : cases) {
        EXPECT_EQ(haunch_page_count(c.v), c.pages) << c.v;
        const HaunchPage page = haunch_page(c.v, c.p);
        EXPECT_EQ(page.first, c.first) << c.v << " page " << c.p;
        EXPECT_EQ(page.last, c.last) << c.v << " page " << c.p;
        EXPECT_EQ(page.rows, c.rows) << c.v << " page " << c.p;
    }
    // Span q of a page: its left end in row y0 + 3q + 4, its right end in row y0 + 3q + 6.
    for (int q = 1; q <= 3; ++q) {
        EXPECT_EQ(end_row_line(1, 2 * q - 1), 1 + 3 * q + 4);
        EXPECT_EQ(end_row_line(1, 2 * q), 1 + 3 * q + 6);
    }
}

using test::variable_tees;

// A haunched end on its own cross-section k (a copy of span s's, 90 cm deep at the support).
void haunch_end(int s, int side, int k, float length) {
    m03.nq += 1;
    m03.used(m03.nq) = k;
    int from = s, to = k;
    Nrqneu(from, to);
    m03.d(k) = 90.0f;
    (side == 1 ? m03.cs_l(s) : m03.cs_r(s)) = k;
    (side == 1 ? m03.haunch_l(s) : m03.haunch_r(s)) = length;
}

TEST(HaunchLength, MiddlePartAndBothHaunchesWithinTheSpan) {
    variable_tees(1);
    m03.haunch_r(1) = 2.0f;
    struct Row {
        float value;
        bool keyboard;
        int refusal;
    };
    const Row cases[] = {
        {.value = 1.5f, .keyboard = true, .refusal = 0},
        {.value = 4.0f, .keyboard = true, .refusal = 0},  // 4.0 + 2.0 = 6.0 just fits
        {.value = 4.5f, .keyboard = true, .refusal = 25}, // 4.5 + 2.0 > 6.0
        {.value = 4.5f, .keyboard = false, .refusal = 0}, // a mouse exit is not stopped
        {.value = -0.5f, .keyboard = true, .refusal = 4},
        {.value = 0.0f, .keyboard = true, .refusal = 0},
    };
    for (const Row &c : cases)
        EXPECT_EQ(haunch_length_refusal(1, 1, c.value, c.keyboard), c.refusal) << c.value;
    m03.haunch_l(1) = 1.5f;
    EXPECT_FLOAT_EQ(middle_length(1), 6.0f - 1.5f - 2.0f);
}

TEST(Gevtnr, ANewHaunchSharesTheNeighbouringEndOrNeedsANumber) {
    struct Row {
        const char *what;
        int s, side;
        std::function<void()> setup;
        int fresh;    // 1: a number of its own is needed
        int expected; // the end number afterwards (when shared)
    };
    const Row cases[] = {
        {"span 1, left, its right end haunched", 1, 1, [] { haunch_end(1, 2, 4, 1.5f); }, 0, 4},
        {"last span, right, its left end haunched", 3, 2, [] { haunch_end(3, 1, 4, 1.5f); }, 0, 4},
        {"span 2, left, span 1 haunched on a matching section", 2, 1, [] { haunch_end(1, 2, 4, 1.5f); }, 0,
         4},
        {"span 2, left, span 1 haunched on another flange", 2, 1,
         [] {
             haunch_end(1, 2, 4, 1.5f);
             m03.b_top(4) = 100.0f;
         },
         1, 2},
        {"span 2, left, only its own right end haunched", 2, 1, [] { haunch_end(2, 2, 4, 1.0f); }, 0, 4},
        {"span 2, right, span 3 haunched on a matching section", 2, 2, [] { haunch_end(3, 1, 4, 1.5f); }, 0,
         4},
        {"span 2, right, span 3 haunched with other edges", 2, 2,
         [] {
             haunch_end(3, 1, 4, 1.5f);
             m03.edge_bot(4) = 5.0f;
         },
         1, 2},
        {"span 2, right, only its own left end haunched", 2, 2, [] { haunch_end(2, 1, 4, 1.0f); }, 0, 4},
        {"span 2, left, no haunch near it", 2, 1, [] {}, 1, 2},
        {"span 1, left, a haunch of 0.009 m is none", 1, 1, [] { haunch_end(1, 2, 4, 0.009f); }, 1, 1},
    };
    for (const Row &c : cases) {
        variable_tees(3);
        c.setup();
        int y0 = 0, x0 = 0, s = c.s, r = 1, side = c.side, j = 1, exit = 0, mode = 2, fresh = -1;
        float value = 1.5f;
        Gevtnr(y0, x0, s, r, side, j, exit, mode, value, fresh);
        EXPECT_EQ(fresh, c.fresh) << c.what;
        EXPECT_EQ(c.side == 1 ? m03.cs_l(c.s) : m03.cs_r(c.s), c.expected) << c.what;
    }
}

TEST(HaunchNumbers, FreeNumbersAndTheChecksOfATypedOne) {
    // Spans naming 1 and 3 of the used list (1, 2, 3): 2 is free.
    variable_tees(3);
    m03.cs(2) = m03.cs_l(2) = m03.cs_r(2) = 3;
    EXPECT_EQ(free_section_number(), 2);
    // Ten spans with 15 numbers named among their middles and ends: none is free.
    variable_tees(10);
    for (int k = 11; k <= 15; ++k)
        haunch_end(k - 10, 1, k, 1.0f);
    EXPECT_EQ(m03.nq, 15);
    EXPECT_EQ(free_section_number(), 0) << "15 would overwrite a section that span 5 names";
    m03.kind(5) = 0; // a constant span does not name its end number: 15 is free again
    m03.haunch_l(5) = 0.0f;
    EXPECT_EQ(free_section_number(), 15);

    struct Row {
        const char *what;
        std::function<void()> setup;
        int k, refusal;
    };
    const Row cases[] = {
        {"number 0", [] {}, 0, 15},
        {"number 16", [] {}, 16, 15},
        {"a new number", [] {}, 7, 0},
        {"the span's own number", [] {}, 1, 0},
        {"another span's T-beam, equal", [] {}, 2, 0},
        {"an effective-width section", [] { m03.proj1(2) = 50.0f; }, 2, 43},
        {"another type", [] { m03.type(2) = 2; }, 2, 101},
        {"another upper flange", [] { m03.t_top(2) = 12.0f; }, 2, 102},
        {"another upper flange width", [] { m03.b_top(2) = 100.0f; }, 2, 102},
        {"a lower flange a T-beam has not", [] { m03.b_bot(2) = 100.0f; }, 2, 0},
        {"only another edge distance", [] { m03.edge_top(2) = 5.0f; }, 2, 0},
        {"a double T-beam, its own number",
         [] {
             m03.type(1) = 5;
             m03.t_bot(1) = 15.0f;
             m03.b_bot(1) = 80.0f;
         },
         1, 0},
    };
    for (const Row &c : cases) {
        variable_tees(3);
        c.setup();
        EXPECT_EQ(end_number_refusal(1, c.k), c.refusal) << c.what;
    }
}

TEST(HaunchPageCheck, TheFirstEndThatDoesNotFitNamesItsRowAndField) {
    struct Row {
        const char *what;
        std::function<void()> setup;
        HaunchFault fault;
    };
    const Row cases[] = {
        {"ends that agree", [] { haunch_end(2, 2, 4, 1.5f); }, {}},
        {"a web below 3 cm",
         [] {
             haunch_end(2, 2, 4, 1.5f);
             m03.b0(4) = 2.9f;
         },
         {.help = 61, .index = 2, .side = 2, .field = 5}},
        {"an upper flange not wider than the web",
         [] {
             haunch_end(2, 1, 4, 1.5f);
             m03.b0(4) = 120.0f;
         },
         {.help = 61, .index = 2, .side = 1, .field = 9}},
        {"no room for the reinforcement",
         [] {
             haunch_end(3, 1, 4, 1.5f);
             m03.d(4) = 7.0f;
             m03.t_top(4) = 3.0f;
         },
         {.help = -128, .index = 3, .side = 1, .field = 6}},
        {"an end with another edge distance",
         [] {
             haunch_end(1, 2, 4, 1.5f);
             m03.edge_bot(4) = 5.0f;
         },
         {.help = 97, .index = 1, .side = 2, .field = 1}},
    };
    for (const Row &c : cases) {
        variable_tees(3);
        m02.design = 1;
        m03.var_count = 3;
        for (int s = 1; s <= 3; ++s)
            m03.var_list(s) = s;
        c.setup();
        const HaunchFault f = haunch_page_check(1, 3);
        EXPECT_EQ(f.help, c.fault.help) << c.what;
        EXPECT_EQ(f.index, c.fault.index) << c.what;
        EXPECT_EQ(f.side, c.fault.side) << c.what;
        EXPECT_EQ(f.field, c.fault.field) << c.what;
    }
}

TEST(HaunchEnds, EndsWithoutAHaunchOrANumberTakeTheSpansOwn) {
    variable_tees(2);
    haunch_end(1, 2, 3, 1.5f);
    m03.cs_l(1) = 3; // a number left from an earlier haunch of 0.005 m
    m03.haunch_l(1) = 0.005f;
    m03.haunch_l(2) = 1.0f; // a haunch whose file gave it no end number
    m03.cs_l(2) = 0;
    ends_without_haunch_to_own();
    EXPECT_EQ(m03.cs_l(1), 1);
    EXPECT_EQ(m03.cs_r(1), 3) << "a haunch of 1.5 m keeps its end section";
    EXPECT_EQ(m03.cs_l(2), 2);
    EXPECT_EQ(m03.cs_r(2), 2);
}

} // namespace
} // namespace qel::input
