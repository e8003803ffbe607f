// The dimension checks of a cross-section, each failing on its own against a T-beam that passes.
#include "Program/Qel/input/plquer.h"

#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "incl/m02.h"
#include "incl/m03.h"

#include <gtest/gtest.h>

#include <functional>

namespace qel::input {
namespace {

// Span 1 with cross-section 1: a double T-beam 30 cm web, 80 cm high, flanges 15 cm thick and
// 120 cm wide, edge distances 4 cm, designed.
void double_tee() {
    // Reset and defaults come first, since the assignments below replace only some values; the
    // edge distances and the design switch stay as these two calls leave them, and the -128 cases
    // need design to be 1.
    reset_qel0123_blocks();
    Rddfts();
    // Type 5 has both flanges and is the one type whose web between them is checked: here 80 - 15
    // - 15 = 50 cm.
    m03.type(1) = 5;
    m03.b0(1) = 30.0f;
    m03.d(1) = 80.0f;
    m03.t_top(1) = m03.t_bot(1) = 15.0f;
    m03.b_top(1) = m03.b_bot(1) = 120.0f;
}

struct Check {
    const char *what;
    std::function<void()> change;
    // Help 0 with field 0 stands for a cross-section that passes.
    int help, field;
};

TEST(Plquer, EachCheckNamesItsField) {
    // The first failed check wins, so each change must pass all checks before its own. Limits
    // count too: flanges of 39 cm leave 80 - 78 = 2 cm, which still fails.
    const Check cases[] = {
        {"a sound double T-beam", [] {}, 0, 0},
        {"web below 3 cm", [] { m03.b0(1) = 2.9f; }, 61, 5},
        {"bottom edge leaves under 4 cm", [] { m03.edge_bot(1) = 76.5f; }, -128, 6},
        {"both edges leave under 2.5 cm",
         [] {
             // Each edge alone leaves 10 - 4 = 6 cm and passes; together they leave 2 cm, under
             // 2.5.
             m03.d(1) = 10.0f;
             m03.t_top(1) = m03.t_bot(1) = 3.0f;
             m03.edge_bot(1) = m03.edge_top(1) = 4.0f;
         },
         -128, 6},
        {"edges are not checked without design",
         [] {
             m02.design = 0;
             m03.edge_bot(1) = 79.0f;
         },
         0, 0},
        {"upper flange under 3 cm", [] { m03.t_top(1) = 2.0f; }, 61, 7},
        {"upper flange as thick as the beam", [] { m03.t_top(1) = 80.0f; }, 61, 7},
        {"lower flange under 3 cm", [] { m03.t_bot(1) = 2.0f; }, 61, 8},
        {"lower width not beyond the web", [] { m03.b_bot(1) = 30.0f; }, 61, 12},
        {"upper width not beyond the web", [] { m03.b_top(1) = 25.0f; }, 61, 11},
        {"effective widths of the span count once a projection is given",
         [] {
             // The given widths stay at 120 cm and would pass; the fault comes from bm_bot, 20
             // against a web of 30.
             m03.proj1(1) = 50.0f;
             m03.bm_top(1) = 130.0f;
             m03.bm_bot(1) = 20.0f;
         },
         61, 12},
        {"under 2 cm of web between the flanges", [] { m03.t_top(1) = m03.t_bot(1) = 39.0f; }, 61, 6},
        {"a rectangle has no flanges to check",
         [] {
             m03.type(1) = 2;
             m03.t_top(1) = 0.0f;
         },
         0, 0},
    };
    for (const Check &c : cases) {
        // The changes write to the shared blocks, so every case starts from a fresh beam.
        double_tee();
        c.change();
        const SectionFault f = plquer_check(1, 1);
        EXPECT_EQ(f.help, c.help) << c.what;
        EXPECT_EQ(f.field, c.field) << c.what;
    }
}

} // namespace
} // namespace qel::input
