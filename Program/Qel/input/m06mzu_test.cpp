// The option rules that follow from the beam: why a redistribution is not permitted (the first
// reason that applies), the span ratio that locks shear design for full load, the tensile strength
// preset by the grade.
#include "Program/Qel/input/m06mzu.h"

#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"

#include <gtest/gtest.h>

#include <functional>

namespace qel::input {
namespace {

// Three spans of 6, 7 and 6 m on four hinged supports, designed, one line load.
void three_spans() {
    reset_qel0123_blocks();
    Rddfts();
    m03.n = 3;
    m03.length(1) = 6.0f;
    m03.length(2) = 7.0f;
    m03.length(3) = 6.0f;
    m04.ns = 4;
}

struct Reason {
    const char *what;
    std::function<void()> change;
    int message;
};

TEST(M06mzu, FirstReasonThatApplies) {
    const Reason cases[] = {
        {"a plain beam may redistribute", [] {}, 0},
        {"no design", [] { m02.design = 0; }, 91},
        {"a support settlement among the entered loads",
         [] {
             m05.count = 2;
             m05.kind(2) = 4;
         },
         76},
        {"a settlement in a slot beyond the entered loads does not count", [] { m05.kind(2) = 4; }, 0},
        {"entered loads of a count with self-weight loads",
         [] {
             m05.count = 102;
             m05.kind(2) = 4;
         },
         76},
        {"a variable span", [] { m03.kind(2) = 1; }, 111},
        {"a span over 12 m", [] { m03.length(3) = 12.5f; }, 78},
        {"exactly 12 m is permitted", [] { m03.length(3) = 12.0f; }, 0},
        {"an interior support with elastic fixity", [] { m04.type(2) = 1; }, 79},
        {"an interior support with full fixity", [] { m04.type(3) = 3; }, 79},
        {"a fixed end support is not interior",
         [] {
             m04.type(4) = 3;
             m04.type(1) = 1;
         },
         0},
        {"deflections on", [] { m06.state(8) = 4; }, 80},
        {"the variable span is named before the long span",
         [] {
             m03.kind(1) = 1;
             m03.length(1) = 13.0f;
         },
         111},
        {"no design is named before everything else",
         [] {
             m02.design = 0;
             m03.kind(1) = 1;
         },
         91},
    };
    for (const Reason &c : cases) {
        three_spans();
        c.change();
        int message = -1;
        M06mzu(message);
        EXPECT_EQ(message, c.message) << c.what;
    }
}

TEST(M06mzu, SpanRatioLocksShearDesignForFullLoad) {
    struct Ratio {
        float a, b;
        int left_support, right_support; // types of supports 1 and 3 (2 = cantilever end)
        bool locked;
    };
    const Ratio cases[] = {
        {10.0f, 6.0f, 0, 0, true},  // 0.6
        {10.0f, 7.0f, 0, 0, false}, // exactly 0.7
        {6.0f, 10.0f, 0, 0, true},  // the shorter on either side
        {2.0f, 10.0f, 2, 0, false}, // a left cantilever is left out
        {10.0f, 2.0f, 0, 2, false}, // a right cantilever too
    };
    for (const Ratio &c : cases) {
        reset_qel0123_blocks();
        Rddfts();
        m03.n = 2;
        m03.length(1) = c.a;
        m03.length(2) = c.b;
        m04.ns = 3;
        m04.type(1) = c.left_support;
        m04.type(3) = c.right_support;
        EXPECT_EQ(span_ratio_forbids_full_shear(), c.locked) << c.a << " m beside " << c.b << " m";
    }
}

TEST(M06mzu, TensileStrengthByGrade) {
    const float expected[][2] = {{15, 2.7f}, {25, 2.7f}, {35, 3.2f}, {45, 3.8f}, {55, 4.2f}};
    for (const auto &e : expected)
        EXPECT_EQ(tensile_for_grade(static_cast<int>(e[0])), e[1]) << "B " << e[0];
}

} // namespace
} // namespace qel::input
