// The rules of the web openings mask against cases worked by hand on 6 m spans 60 cm deep: the
// checks of each typed value, the defaults, the smallest height of a haunched span and the closing
// check with the clear distances to the supports and between the two openings of a span.
#include "Program/Qel/input/openingrules.h"

#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "incl/m03.h"
#include "incl/m06.h"

#include <gtest/gtest.h>

#include <functional>

namespace qel::input {
namespace {

// n constant spans of 6 m on a rectangle 30 × 60 cm, no openings.
void spans(int n) {
    reset_qel0123_blocks();
    Rddfts();
    m03.n = n;
    for (int i = 1; i <= n; ++i) {
        m03.length(i) = 6.0f;
        m03.cs(i) = 1;
    }
    m03.b0(1) = 30.0f;
    m03.d(1) = 60.0f;
}

// Opening 1 (a, t, l, h) and opening 2 of span i, cm.
void openings(int i, float a1, float t1, float l1, float h1, float a2 = 0, float t2 = 0, float l2 = 0,
              float h2 = 0) {
    const float v[8] = {a1, t1, l1, h1, a2, t2, l2, h2};
    for (int j = 1; j <= 8; ++j)
        opening_value(i, j) = v[j - 1];
}

TEST(OpeningFields, EachValueWithinTheWebAndOneHeightFromTheSupports) {
    const float d = 60.0f, L = 600.0f;
    struct Row {
        const char *what;
        int j;
        float value;
        int refusal;
    };
    const Row cases[] = {
        {"a1 negative", 1, -1.0f, 4},
        {"a1 0: no opening", 1, 0.0f, 0},
        {"a1 nearer the support than the height", 1, d / 2, 66},
        {"a1 one height from the support", 1, d, 0},
        {"a1 150", 1, 150.0f, 0},
        {"a1 beyond the span less one height", 1, L - d + 20.0f, 74},
        {"a1 just within", 1, L - d, 0},
        {"t1 the whole height", 2, d, 4},
        {"t1 25", 2, 25.0f, 0},
        {"l1 negative", 3, -1.0f, 4},
        {"h1 30 below t1 25: 5 cm left", 4, 30.0f, 0},
        {"h1 35 below t1 25: reaches the bottom", 4, 35.0f, 4},
        {"a2 as a1", 5, d / 2, 66},
        {"h2 reaching the bottom below its own t2 20", 8, 40.0f, 4},
        {"h2 within below t2 20", 8, 39.0f, 0},
    };
    for (const Row &c : cases) {
        spans(1);
        openings(1, 150.0f, 25.0f, 40.0f, 0.0f, 100.0f, 20.0f, 40.0f, 0.0f);
        EXPECT_EQ(opening_refusal(1, c.j, c.value), c.refusal) << c.what;
    }
}

TEST(OpeningFields, DefaultsFromTheSpansBeforeThenTheOtherOpening) {
    spans(3);
    openings(1, 100.0f, 20.0f, 40.0f, 20.0f);
    openings(2, 120.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f);
    EXPECT_FLOAT_EQ(opening_default(3, 1), 120.0f) << "span 2 has a value";
    EXPECT_FLOAT_EQ(opening_default(3, 2), 20.0f) << "span 2 has none, span 1 has";
    EXPECT_FLOAT_EQ(opening_default(2, 4), 20.0f) << "from span 1";
    EXPECT_FLOAT_EQ(opening_default(1, 8), 20.0f) << "no span before: the first opening's height";
    EXPECT_FLOAT_EQ(opening_default(1, 5), 100.0f);
    opening_value(3, 6) = 7.0f;
    EXPECT_FLOAT_EQ(opening_default(1, 6), 20.0f) << "a later span is no default";
}

TEST(OpeningFields, AHaunchedSpanIsAsDeepAsItsShallowestSection) {
    spans(2);
    m03.kind(2) = 1;
    m03.cs_l(2) = 2;
    m03.cs_r(2) = 3;
    m03.d(2) = 90.0f;
    m03.d(3) = 50.0f;
    EXPECT_FLOAT_EQ(smallest_height(2), 50.0f);
    m03.d(3) = 90.0f;
    EXPECT_FLOAT_EQ(smallest_height(2), 60.0f);
    m03.cs_r(1) = 3; // end numbers of a constant span are not its sections
    EXPECT_FLOAT_EQ(smallest_height(1), 60.0f);
}

TEST(Plsoef, OpeningsKeepOneHeightFromTheSupportsAndFromEachOther) {
    const float L = 600.0f, d = 60.0f;
    struct Row {
        const char *what;
        std::function<void()> setup;
        int span, found;
    };
    const Row cases[] = {
        {"no openings", [] {}, 3, 0},
        {"two of 100 cm at 100 from each end: gap 600 - 4 * 100 = 200",
         [] { openings(2, 100, 20, 100, 20, 100, 20, 100, 20); }, 3, 0},
        {"at 230 from each end they overlap", [] { openings(2, 230, 20, 100, 20, 230, 20, 100, 20); }, 2, 3},
        {"gap of exactly one height", [&] { openings(1, 100, 20, 100, 20, L - 200 - 100 - d, 20, 100, 20); },
         3, 0},
        {"the first ends 40 cm before the right end", [&] { openings(1, 200, 20, L - 200 - 40, 20); }, 1, 1},
        {"the second ends 40 cm after the left end",
         [&] { openings(2, 0, 0, 0, 0, 200, 20, L - 200 - 40, 20); }, 2, 2},
        // The second opening left of the first: it occupies L - a2 - l2 .. L - a2, the first a1 .. a1 + l1,
        // so the clear distance between them is a1 - (L - a2).
        {"the second left of the first, gap 300 - (600 - 400) = 100",
         [] { openings(1, 300, 20, 50, 20, 400, 20, 50, 20); }, 3, 0},
        {"the second left of the first, gap 240 - (600 - 400) = 40",
         [] { openings(1, 240, 20, 50, 20, 400, 20, 50, 20); }, 1, 3},
        {"a top distance of the whole height", [] { openings(2, 100, 60, 50, 0); }, 2, 3},
        {"height and top distance reach the bottom", [] { openings(1, 100, 30, 50, 30); }, 1, 3},
        {"the second opening's height reaches the bottom",
         [] { openings(1, 100, 20, 50, 20, 100, 25, 50, 35); }, 1, 3},
    };
    for (const Row &c : cases) {
        spans(2);
        c.setup();
        const OpeningFault f = opening_check();
        EXPECT_EQ(f.span, c.span) << c.what;
        EXPECT_EQ(f.found, c.found) << c.what;
    }
}

} // namespace
} // namespace qel::input
