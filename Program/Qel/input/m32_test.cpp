// The geometry masks after the span table, run headless with scripted keys through the real window
// procedures on a two-span T-beam of 6 m spans: the haunches at the middle support typed and shared,
// the web opening typed and refused where it leaves less than one height, the elevation and plan
// drawn and their forward exit refused while the openings do not fit.
#include "Program/Qel/input/masks.h"

#include "Library/Msklib/testing/mask_testing.h"
#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/qnrakt.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/testing/geometry_testing.h"
#include "incl/dlgbuf.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m06.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace qel::input {
namespace {

namespace fs = std::filesystem;

class GeometryMasks : public ::testing::Test {
protected:
    GeometryMasks() {
        reset_qel0123_state();
        reset_input_state();
        for (const char *f : {"RUVO1.MSK", "RUVO1.num", "RUVO1.hlp", "ZGRA.DAT"})
            fs::copy_file(fs::path(RUVO1_DATA_DIR) / f, fs::current_path() / f,
                          fs::copy_options::overwrite_existing);
        load_transfer_switch = 0;
        // Two variable spans of 6 m on the T-beams 1 and 2: web 30, height 60, flange 15 × 120 cm.
        test::variable_tees(2);
        m02.picture = 0;
        msk::dlgbuf = {};
    }
    ~GeometryMasks() override {
        reset_qel0123_state();
        reset_input_state();
    }
    int run_mask(void (*mask)(int &), const std::string &script, int e = 0) {
        bench.script(script);
        mask(e);
        EXPECT_TRUE(bench.done()) << bench.pending() << " steps left, screen:\n" << screen();
        return e;
    }
    std::string screen() const {
        std::string s;
        for (int r = 1; r <= 25; ++r)
            s += bench.row(r) + "\n";
        return s;
    }
    std::string last_message() const {
        std::string s;
        for (int i = 1; i <= 24; ++i)
            s += std::string(msk::dlgbuf.line(i).view()) + "\n";
        return s;
    }
    msk::test::Bench bench;
};

// Span 1: its left end passed; its right end a haunch of 1.5 m to 90 cm at the support. Span 2:
// a haunch of 1.5 m at its left end, which takes the same end section; its right end passed.
const char *const kHaunches = R"(key Enter
text "1.5"
key Enter
key Enter
key Enter
key Enter
dump right1
text "90"
key Enter
text "1.5"
key Enter
dump left2
key Enter 4
key Enter
key Enter
)";

TEST_F(GeometryMasks, HaunchesAtTheMiddleSupportShareTheirEndSection) {
    EXPECT_EQ(run_mask(M32, kHaunches), 2);
    EXPECT_FLOAT_EQ(m03.haunch_r(1), 1.5f);
    EXPECT_FLOAT_EQ(m03.haunch_l(2), 1.5f);
    EXPECT_FLOAT_EQ(m03.haunch_l(1), 0.0f);
    EXPECT_EQ(m03.hkind_r(1), 0) << "a haunch, not a step";
    const int end = m03.cs_r(1);
    EXPECT_EQ(end, 3) << "the lowest free number, a copy of span 1's section";
    EXPECT_EQ(m03.cs_l(2), end) << "both sides of the support share the end section";
    EXPECT_EQ(m03.cs_l(1), 1);
    EXPECT_EQ(m03.cs_r(2), 2);
    EXPECT_FLOAT_EQ(m03.d(end), 90.0f);
    EXPECT_FLOAT_EQ(m03.b0(end), 30.0f);
    EXPECT_EQ(m03.type(end), 3);
    EXPECT_FLOAT_EQ(m03.b_top(end), 120.0f);
    EXPECT_EQ(m03.nq, 3);
    // The screen: page text, span 1's middle part 6 - 1.5 = 4.5 m, the end row of span 2.
    EXPECT_EQ(bench.at(70, 1, 10), "Seite 1(1)");
    EXPECT_EQ(bench.at(3, 8, 9), " 1 links ");
    EXPECT_EQ(bench.at(14, 9, 6), " 4.500");
    EXPECT_EQ(bench.at(14, 12, 6), " 4.500") << "span 2's middle part";
    EXPECT_EQ(bench.at(22, 11, 6), "Voute ") << "span 2's left end:\n" << screen();
    EXPECT_EQ(bench.at(29, 11, 4), " 3 O") << screen();
    EXPECT_EQ(bench.at(40, 11, 5), " 90.0");
}

TEST_F(GeometryMasks, AHaunchTooLongForTheSpanIsRefused) {
    // Span 1 has 2.0 m at its right end: 4.5 m at its left end is refused with a message, 1.5 m is
    // taken and shares the right end's section (span 1 haunched at both ends); a typed "a" makes
    // it a step.
    m03.haunch_r(1) = 2.0f;
    EXPECT_EQ(
        run_mask(M32, "text \"4.5\"\nkey Enter\ntext \"1.5\"\nkey Enter\ntext \"a\"\nkey Enter\nkey Esc\n"),
        -2);
    EXPECT_EQ(m03.hkind_l(1), 1) << "a step";
    EXPECT_EQ(bench.at(22, 8, 6), "Absatz");
    EXPECT_NE(last_message().find("zusammen l"), std::string::npos) << last_message();
    EXPECT_FLOAT_EQ(m03.haunch_l(1), 1.5f);
    EXPECT_EQ(m03.cs_l(1), m03.cs_r(1));
    EXPECT_EQ(bench.at(14, 9, 6), " 2.500") << "6 - 1.5 - 2.0 on the middle row:\n" << screen();
    // Back in the mask: "x" is no kind; "v" makes it a haunch again.
    EXPECT_EQ(run_mask(M32, "key Enter\ntext \"x\"\nkey Enter\ntext \"v\"\nkey Enter\nkey Esc\n"), -2);
    EXPECT_NE(last_message().find("nicht zul"), std::string::npos) << last_message();
    EXPECT_EQ(m03.hkind_l(1), 0);
}

TEST_F(GeometryMasks, FourVariableSpansTakeTwoPages) {
    m03.n = 4;
    for (int s = 3; s <= 4; ++s) {
        m03.length(s) = 6.0f;
        m03.kind(s) = 1;
        m03.cs(s) = m03.cs_l(s) = m03.cs_r(s) = 1;
    }
    // Page down leaves page 1 (its end button confirmed); page 2 holds the fourth span alone, and
    // passing its two end rows ends the mask forward.
    EXPECT_EQ(run_mask(M32, "key PgDn\nkey Enter\ndump page2\nkey Enter\nkey Enter\nkey Enter\n"), 2);
    EXPECT_EQ(bench.at(70, 1, 10), "Seite 2(2)") << screen();
    EXPECT_EQ(bench.at(3, 8, 9), " 4 links ");
    EXPECT_EQ(bench.at(3, 10, 9), "   rechts");
    EXPECT_EQ(bench.at(3, 11, 20), std::string(20, ' ')) << "no second span on the page";
}

TEST_F(GeometryMasks, WithoutDesignTheEndShowsTheInertiaOfItsHeight) {
    m02.design = 0;
    EXPECT_EQ(run_mask(M32, "key Enter\ntext \"1.5\"\nkey Enter 4\ntext \"90\"\nkey Enter\nkey Esc\n"), -2);
    // The T-beam at the support, 90 cm deep: web 30 × 90, flange (120 - 30) × 15 at the top, about
    // its centroid e below the top edge; shown in dm4 (10⁴ cm⁴).
    const double aw = 30.0 * 90, af = 90.0 * 15;
    const double e = (aw * 45 + af * 7.5) / (aw + af);
    const double inertia = 30.0 * 90 * 90 * 90 / 12 + aw * (45 - e) * (45 - e) + 90.0 * 15 * 15 * 15 / 12 +
                           af * (e - 7.5) * (e - 7.5);
    char shown[16];
    std::snprintf(shown, sizeof shown, "%9.2f", inertia / 1e4);
    EXPECT_EQ(bench.at(70, 10, 9), shown) << "the right end of span 1:\n" << screen();
    EXPECT_EQ(bench.at(70, 8, 9), "         ") << "an end without a haunch shows none";
}

TEST_F(GeometryMasks, ASharedSpanStaysConstantWhenNoNumberIsFree) {
    // Ten spans of 6 m: spans 1 to 9 on the numbers 1 to 9, span 10 sharing 9, spans 1 to 3
    // variable with the end numbers 10 to 15: all 15 numbers are named.
    test::variable_tees(9);
    m03.n = 10;
    m03.nq = 15;
    for (int k = 10; k <= 15; ++k) {
        m03.used(k) = k;
        int from = 1, to = k;
        Nrqneu(from, to);
        m03.d(k) = 90.0f;
    }
    for (int i = 4; i <= 9; ++i)
        m03.kind(i) = 0;
    m03.length(10) = 6.0f;
    m03.cs(10) = 9;
    for (int i = 1; i <= 3; ++i) {
        m03.cs_l(i) = 8 + 2 * i;
        m03.cs_r(i) = 9 + 2 * i;
        m03.haunch_l(i) = m03.haunch_r(i) = 1.0f;
    }
    std::string keys;
    for (int i = 1; i <= 9; ++i)
        keys += "key Enter\nkey PgDn\n";
    // Span 10 made variable would need a number of its own: refused, and it stays constant.
    EXPECT_EQ(run_mask(M03, keys + "key Enter\ntext \"v\"\nkey Enter\nkey Esc\n"), -2);
    EXPECT_NE(last_message().find("Querschnittsnummern sind vergeben"), std::string::npos) << last_message();
    EXPECT_EQ(m03.kind(10), 0);
    EXPECT_EQ(m03.cs(10), 9);
    EXPECT_FLOAT_EQ(m03.d(15), 90.0f) << "cross-section 15, an end of span 3, is kept";
}

// The first opening of span 1 typed: 40 × 20 cm, 2.00 m from the left support, its top 20 cm
// below the top edge; 30 cm from the support was refused first. Everything else passed.
const char *const kOpening = R"(text "30"
key Enter
text "200"
key Enter
text "20"
key Enter
text "40"
key Enter
text "20"
key Enter
key Enter
key Enter
key Enter
dump openings
key Enter
)";

TEST_F(GeometryMasks, AWebOpeningTypedAfterOneTooNearTheSupport) {
    m02.openings = 1;
    EXPECT_EQ(run_mask(M34, kOpening), 2);
    EXPECT_NE(last_message().find("zu nahe am Auflager"), std::string::npos) << last_message();
    EXPECT_FLOAT_EQ(m06.ov1(1), 200.0f);
    EXPECT_FLOAT_EQ(m06.ov4(1), 20.0f);
    EXPECT_FLOAT_EQ(m06.ov2(1), 40.0f);
    EXPECT_FLOAT_EQ(m06.ov3(1), 20.0f);
    for (int e : {2, 11, 12})
        EXPECT_EQ(m06.ov1(e), 0.0f) << e;
    EXPECT_EQ(bench.at(3, 8, 33), "   1   200.0   20.0   40.0   20.0") << screen();
    EXPECT_EQ(bench.at(37, 8, 27), std::string(27, ' ')) << "no second opening: blank";
    EXPECT_EQ(bench.at(3, 9, 33), "   2" + std::string(29, ' ')) << "no opening in span 2: blank";
}

TEST_F(GeometryMasks, ADistanceOfZeroRemovesTheOpening) {
    m02.openings = 1;
    m06.ov1(1) = 200.0f;
    m06.ov2(1) = 40.0f;
    m06.ov3(1) = m06.ov4(1) = 20.0f;
    EXPECT_EQ(run_mask(M34, "text \"0\"\nkey Enter\nkey Esc\n"), -2);
    EXPECT_EQ(m06.ov1(1), 0.0f);
    EXPECT_EQ(m06.ov2(1), 0.0f);
    EXPECT_EQ(m06.ov3(1), 0.0f);
    EXPECT_EQ(m06.ov4(1), 0.0f);
    EXPECT_EQ(bench.at(9, 8, 27), std::string(27, ' ')) << "the row is blank again:\n" << screen();
}

TEST_F(GeometryMasks, OverlappingOpeningsSendTheCursorBackToTheirSpan) {
    m02.openings = 1;
    // Openings of 100 cm at 230 cm from both ends of span 1 overlap by 600 - 2 * 230 - 2 * 100 = -60.
    for (int e : {1, 11}) {
        m06.ov1(e) = 230.0f;
        m06.ov2(e) = 100.0f;
        m06.ov3(e) = m06.ov4(e) = 20.0f;
    }
    // Page down ends the table; refused; both distances 100 cm, then page down to span 2 and on.
    EXPECT_EQ(run_mask(M34, "key PgDn\nkey Enter\ntext \"100\"\nkey Enter 4\ntext \"100\"\nkey Enter\n"
                            "key PgDn\nkey PgDn\nkey Enter\n"),
              2);
    EXPECT_NE(last_message().find("passen nicht"), std::string::npos) << last_message();
    EXPECT_FLOAT_EQ(m06.ov1(1), 100.0f);
    EXPECT_FLOAT_EQ(m06.ov1(11), 100.0f);
}

// Pixels drawn in the text rows first..last (640 × 350: cells of 8 × 14 pixels) in colours other
// than the background's.
int drawn_pixels(int first, int last) {
    const plat::Surface &surface = msk::screen();
    const int background = surface.pixel(639, (first - 1) * 14);
    int ink = 0;
    for (int y = (first - 1) * 14; y < last * 14; ++y)
        for (int x = 0; x < 640; ++x)
            ink += surface.pixel(x, y) != background ? 1 : 0;
    return ink;
}

TEST_F(GeometryMasks, ElevationAndPlanStayWhileTheOpeningsDoNotFit) {
    m02.picture = 1;
    m02.openings = 1;
    m03.haunch_r(1) = m03.haunch_l(2) = 1.5f;
    m03.cs_r(1) = m03.cs_l(2) = 3;
    m03.nq = 3;
    m03.used(3) = 3;
    int from = 1, to = 3;
    Nrqneu(from, to);
    m03.d(3) = 90.0f;
    for (int e : {2, 12}) { // 100 cm long at 230 cm from both ends of span 2: they overlap
        m06.ov1(e) = 230.0f;
        m06.ov2(e) = 100.0f;
        m06.ov3(e) = m06.ov4(e) = 20.0f;
    }
    // Forward is refused; the pictures stay; page up goes back.
    EXPECT_EQ(run_mask(M35, "key Enter\nkey PgUp\n", 2), -1);
    EXPECT_NE(last_message().find("passen nicht"), std::string::npos) << last_message();
    EXPECT_GT(drawn_pixels(2, 11), 1000) << "the elevation in the upper part";
    EXPECT_GT(drawn_pixels(13, 23), 1000) << "the plan in the lower part";
    m06.ov1(12) = 0.0f;
    EXPECT_EQ(run_mask(M35, "key Enter\n", 2), 2) << "forward with openings that fit";
    m02.picture = 0;
    EXPECT_EQ(run_mask(M35, "", 2), 2) << "without pictures the mask is not shown";
}

} // namespace
} // namespace qel::input
