// What a save does to the model first and what a save without the masks must pass: loads from
// self-weight built from the geometry of the moment of saving, none when the mode is off, and the
// refusals of a direct save.
#include "Program/Qel/input/savecheck.h"

#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"

#include <gtest/gtest.h>

#include <functional>

namespace qel::input {
namespace {

// Two spans of 5 and 6 m, rectangle b0 = 30 cm, d = 60 cm, hinged supports 30 cm wide, one entered
// line load of 10 kN/m.
void two_spans() {
    reset_qel0123_blocks();
    Rddfts();
    m03.n = 2;
    m03.length(1) = 5.0f;
    m03.length(2) = 6.0f;
    m03.cs(2) = 1;
    m03.b0(1) = 30.0f;
    m03.d(1) = 60.0f;
    m04.ns = 3;
    for (int k = 1; k <= 3; ++k)
        m04.width(k) = 30.0f;
    m05.count = 1;
    m05.g(1, 1) = 10.0f;
}

TEST(SaveCheck, SelfWeightBuiltFromTheGeometryAtTheSave) {
    two_spans();
    m02.selfweight = 1;
    m05.count = 1; // as if the self-weight mask never ran
    prepare_for_save();
    const float gamma = 25.0f, b0 = 0.30f, d = 0.60f;
    EXPECT_EQ(m05.count, 1 + 100 * 1) << "one region over both spans";
    EXPECT_NEAR(m05.g(40, 1), gamma * b0 * d, 1e-4);
    EXPECT_NEAR(m05.a(40, 2), 5.0f + 6.0f, 1e-5);
    EXPECT_EQ(m05.g(1, 1), 10.0f) << "the entered load stays";

    // The beam got deeper after the self-weight was built: the save builds it anew.
    m03.d(1) = 80.0f;
    prepare_for_save();
    EXPECT_EQ(m05.count, 101);
    EXPECT_NEAR(m05.g(40, 1), gamma * b0 * 0.80f, 1e-4);
}

TEST(SaveCheck, NoSelfWeightLoadsWhenTheModeIsOff) {
    two_spans();
    m05.count = 2 + 100 * 3; // hundreds left from an earlier self-weight mode
    m02.selfweight = 0;
    m02.dflt_marker = 100;
    prepare_for_save();
    EXPECT_EQ(m05.count, 2);
    EXPECT_EQ(m02.dflt_marker, 1) << "the marker of a backed-out new input is never stored";
}

TEST(SaveCheck, SupportsTidiedAsTheirMaskLeavesThem) {
    two_spans();
    m04.above_h(1) = 3.0f; // a column above left from an earlier input, no column code
    m04.above_d1(1) = m04.above_d2(1) = 30.0f;
    m04.type(2) = 0;
    m04.rot_spring(2) = 12.0f; // a spring on a hinged support
    prepare_for_save();
    EXPECT_EQ(m04.above_h(1), 0.0f);
    EXPECT_EQ(m04.above_d1(1), 0.0f);
    EXPECT_EQ(m04.rot_spring(2), 0.0f);
}

struct Refusal {
    const char *what;
    std::function<void()> change;
    int message;
};

TEST(SaveCheck, DirectSaveRefusals) {
    const Refusal cases[] = {
        {"a sound beam", [] {}, 0},
        {"no first span length", [] { m03.length(1) = 0.0f; }, 60},
        {"a cross-section that fails its checks", [] { m03.b0(1) = 2.0f; }, 61},
        {"an opening in the 5 m span ending 30 cm before its right end (under one height)",
         [] {
             m02.openings = 1;
             m06.ov1(1) = 400.0f;
             m06.ov2(1) = 70.0f;
             m06.ov3(1) = 20.0f;
             m06.ov4(1) = 20.0f;
         },
         109},
        {"the same opening with the openings switched off",
         [] {
             m06.ov1(1) = 400.0f;
             m06.ov2(1) = 70.0f;
         },
         0},
        {"an opening that fits",
         [] {
             m02.openings = 1;
             m06.ov1(1) = 200.0f;
             m06.ov2(1) = 40.0f;
             m06.ov3(1) = 20.0f;
         },
         0},
        {"a redistribution the beam no longer permits",
         [] {
             m06.redis_pct = 10;
             m03.length(2) = 13.0f;
         },
         78},
        {"a permitted redistribution", [] { m06.redis_pct = 10; }, 0},
        {"a support without width for the design", [] { m04.width(2) = 0.0f; }, 114},
        {"an elastic fixity without spring", [] { m04.type(3) = 1; }, 87},
        {"nothing to print or draw",
         [] {
             m07.text_mode = 2;
             m07.graph_mode = 2;
         },
         100},
        {"no selection on",
         [] {
             m07.text_sel.fill(3);
             m07.graph_sel.fill(3);
         },
         100},
        // One cross-section: the self-weight is one load, which 39 entered loads leave room for.
        {"39 entered loads beside the self-weight",
         [] {
             m02.selfweight = 1;
             m05.count = 39;
         },
         0},
        {"40 entered loads leave no room for the self-weight",
         [] {
             m02.selfweight = 1;
             m05.count = 40;
         },
         126},
        {"40 entered loads without self-weight", [] { m05.count = 40; }, 0},
        {"39 entered loads and two spans of different weight",
         [] {
             m02.selfweight = 1;
             m05.count = 39;
             m03.cs(2) = 2;
             m03.nq = 2;
             m03.used(2) = 2;
             m03.type(2) = 2;
             m03.b0(2) = 30.0f;
             m03.d(2) = 80.0f;
         },
         126},
    };
    for (const Refusal &c : cases) {
        two_spans();
        c.change();
        EXPECT_EQ(save_refusal(), c.message) << c.what;
    }
}

} // namespace
} // namespace qel::input
