// The converter's lines for the edge cases of the beam input, and the round trip: the engine input
// written from a beam with cantilever, haunches, openings, springs, columns and every load kind is
// read by the engine with the blocks the beam asks for.
#include "Program/Qel/calc/ruvo3.h"

#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/bereig.h"
#include "Program/Qel/Qel0123/wrdat.h"

#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/miravo.h"
#include "platform/runtime/cp850_literal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unistd.h>

namespace qel {
namespace {

using namespace plat::literals;

// Tests here fill the global beam blocks m02 to m06, let the converter write into a file held in
// memory and compare the lines that come out. The converter changes those blocks itself (width of
// a free end, load count), so the beam is built afresh before each conversion. One test passes the
// lines on to the engine through a temporary folder. The fixture tests at the end go through
// "ARB1" and "POS.MRV" in the work folder, so they also cover the reader and both ways a
// conversion is turned down: a returned status and a ProgramEnd.
constexpr int kUnit = 21;

// Two spans of 6 m, a rectangle 30/60 cm, hinged supports 24 cm wide on concrete, design after DIN.
void two_spans() {
    // The blocks are global, so whatever the previous case set must be cleared first; the cases
    // count on fields not named here being at their reset values, such as haunch kind 0, which
    // gives the letter V.
    test::reset_blocks();
    m02.design = 1;
    m02.grade = 25;
    m02.steel_bending = m02.steel_shear = 4;
    m02.emod = 30000;
    m03.n = 2;
    // Only section 1 is in the used list. Section 2 is described below but gets no line until a
    // test names it in a span and also adds it to this list with nq = 2.
    m03.nq = 1;
    m03.used(1) = 1;
    for (int s = 1; s <= 2; ++s) {
        m03.length(s) = 6.0f;
        m03.cs(s) = 1;
    }
    for (int k : {1, 2}) {
        m03.type(k) = 2;
        m03.dim(k, 1) = 30;
        // Depth 60 cm for section 1 and 60 + 30 * (2 - 1) = 90 cm for section 2, so a line shows
        // by its H0 which of the two was written.
        m03.dim(k, 2) = 60 + 30 * (k - 1);
        // Edge distances of 4 cm; they appear as 0.04000 at the end of a section line, and as 0
        // when the design is off.
        m03.dim(k, 8) = m03.dim(k, 9) = 4;
    }
    m04.ns = 3;
    for (int i = 1; i <= 3; ++i) {
        m04.width(i) = 24;
        m04.bearing(i) = 1;
    }
    // State 3 leaves options 3 to 9 unchosen, so their blocks are missing unless a case asks for
    // them. For option 1 it has a visible effect: states 2 and 3 both write NOSUBMIN.
    for (int c = 1; c <= 9; ++c)
        m06.state(c) = 3;
    // Creep, shrinkage and crack width reach the output only when option 8 or 9 is chosen; they
    // are set here so that a case need only switch the option on.
    m06.creep = 2.5f;
    m06.shrinkage = 30;
    m06.crack_width = 0.25f;
    m05.count = 1;
    m05.kind(1) = 0;
    m05.span(1) = 1;
    m05.g(1, 1) = 10;
    m05.p(1, 1) = 5;
}

// Runs the converter on the blocks as they stand and returns its lines. The memory file must be on
// kUnit before write_engine_input, which expects an open channel and neither opens nor closes it.
// Afterwards m05.count and the width of free ends may differ from what the test set.
std::vector<std::string> convert() {
    test::HookLog log;
    auto file = test::memory_lines(kUnit);
    write_engine_input(kUnit);
    plat::channels().close(kUnit);
    return file->lines;
}

// One row of the table: `change` is applied to a fresh two_spans beam, and `line` must then be
// among the converted lines. The comparison takes the whole line, so leading blanks, decimals and
// the trailing comma count; its place in the file does not.
struct Case {
    const char *what;
    std::function<void()> change;
    const char *line;
};

// The expected lines pin the fixed column formats as well as the values. A change to one of the
// converter's format strings therefore shows up here even when the numbers stay right.
TEST(Ruvo3, LinesOfTheEdgeCases) {
    // A T section whose flange projection of 0.05 lies between 0.01 and 0.09: written per span.
    const auto t_section = [] {
        m03.type(1) = 3, m03.dim(1, 3) = 15, m03.dim(1, 5) = 100, m03.dim(1, 10) = 0.05f;
        // The widths of the spans count before the 100 cm of the section. With a web of 30 cm the
        // overhang is (150 - 30) / 2 / 100 = 0.60 m in span 1 and (110 - 30) / 2 / 100 = 0.40 m in
        // span 2, hence two section lines with two numbers.
        m03.bm_top(1) = 150, m03.bm_top(2) = 110;
    };
    // Kept as a named string because the table stores only its c_str() pointer; it has to outlive
    // `cases`.
    const std::string hinged2 = "  2,G,   0.2400,D,          0.,          0.,  2, 0.00000";
    const std::vector<Case> cases = {
        {.what = "start, shear deformation on", .change = [] {}, .line = " 123, 1, 1, 2,"},
        {.what = "start, option 4 chosen", .change = [] { m06.state(4) = 4; }, .line = " 123, 0, 1, 2,"},
        {.what = "start, option 4 fixed off", .change = [] { m06.state(4) = 2; }, .line = " 123, 1, 1, 2,"},
        {.what = "control, beam", .change = [] {}, .line = "  2, B, R,  30000.0, 0.0, 25,  4,  4,0.000010"},
        {.what = "control, girder",
         .change = [] { m02.design = 0; },
         .line = "  2, A, R,  30000.0, 0.0, 25,  4,  4,0.000010"},
        {.what = "rectangle",
         .change = [] {},
         .line = "  1,  0.600000, 0.30000, 0.00000, 0.00000, 0.00000, 0.00000, 0.04000, 0.04000,"},
        {.what = "rectangle of a girder",
         .change = [] { m02.design = 0; },
         .line = "  1,  0.600000, 0.30000, 0.00000, 0.00000, 0.00000, 0.00000, 0.00000, 0.00000,"},
        {.what = "constant span",
         .change = [] {},
         .line = " 6.0000,  1, 10,-1.0000,A, 0.0000,  1,A, 0.0000,  1,  1,"},
        {.what = "left haunch of 1 m",
         .change =
             [] {
                 // No right section is given, so its number 0 is replaced by that of the span's
                 // section, and a right length below 0.01 m turns its letter into A.
                 m03.kind(1) = 1, m03.cs_l(1) = 2, m03.haunch_l(1) = 1.0f;
                 m03.nq = 2, m03.used(2) = 2;
             },
         .line = " 6.0000,  1, 10,-1.0000,V, 1.0000,  2,A, 0.0000,  1,  1,"},
        {.what = "two steps that meet",
         .change =
             [] {
                 m03.kind(1) = 1, m03.cs_l(1) = m03.cs_r(1) = 2, m03.hkind_l(1) = m03.hkind_r(1) = 1;
                 // The lengths 2 + 4 fill the 6 m span and leave no middle part. As both ends are
                 // steps, the longer one first gives up 0.001 (4 becomes 3.999); the remaining gap
                 // of 0.001 then takes another 0.0001 from each side, giving 1.9999 and 3.9989.
                 m03.haunch_l(1) = 2.0f, m03.haunch_r(1) = 4.0f;
                 m03.nq = 2, m03.used(2) = 2;
             },
         .line = " 6.0000,  1, 10,-1.0000,A, 1.9999,  2,A, 3.9989,  2,  1,"},
        {.what = "no left part: the left section is compared by its engine number",
         .change =
             [] {
                 m03.cs(1) = m03.cs(2) = 2, m03.kind(1) = 1, m03.cs_l(1) = 1;
                 m03.haunch_r(1) = 1.0f;
                 // The list order is reversed on purpose: section 2 gets engine number 1 and
                 // section 1 gets number 2. Comparing the left section's own number 1 with the
                 // span's engine number 1 would find them equal and stretch the left part to 6 - 1
                 // = 5 m; comparing 2 with 1 keeps it at 0.
                 m03.nq = 2, m03.used(1) = 2, m03.used(2) = 1;
             },
         .line = " 6.0000,  1, 10,-1.0000,A, 0.0000,  2,V, 1.0000,  1,  1,"},
        {.what = "slab span",
         .change = [] { m03.type(1) = 1; },
         .line = " 6.0000,  1, 10,-1.0000,A, 0.0000,  1,A, 0.0000,  1,  2,"},
        {.what = "hinged support",
         .change = [] {},
         .line = "  1,G,   0.2400,D,          0.,          0.,  1, 0.00000"},
        {.what = "masonry bearing",
         .change = [] { m04.bearing(1) = 0; },
         .line = "  1,G,   0.2400,M,          0.,          0.,  1, 0.00000"},
        {.what = "girder support with springs",
         .change = [] { m02.design = 0, m04.vert_spring(1) = 50, m04.rot_spring(1) = 2; },
         .line = "  1,G,   0.0000,D,      50000.,       2000.,  1, 0.00000"},
        {.what = "with the design no vertical spring (the listing says so)",
         .change = [] { m04.vert_spring(1) = 50; },
         .line = "  1,G,   0.2400,D,          0.,          0.,  1, 0.00000"},
        {.what = "elastic fixity 50 %",
         .change = [] { m04.type(1) = 1, m04.fixity(1) = 50; },
         .line = "  1,E,   0.2400,D,          0.,      -50.00,  1, 0.00000"},
        {.what = "a degree of fixity at an inner support is not taken",
         .change = [] { m04.type(2) = 1, m04.fixity(2) = 50; },
         .line = hinged2.c_str()},
        {.what = "a degree of fixity with decimals, and the settlement entered to 1/100 mm",
         .change =
             [] {
                 // The degree goes into the rotational spring's field with a minus sign, which
                 // tells it apart from a spring, and with two decimals, so 56.4 is not rounded to
                 // 56.
                 m04.type(1) = 1, m04.fixity(1) = 56.4f;
                 // Load kind 4 is a settlement in centimetres: 1.37 / 100 = 0.01370 m. With no
                 // free left end the span number of the load is the support number, here 1.
                 m05.count = 2, m05.kind(2) = 4, m05.span(2) = 1, m05.a(2, 1) = 1.37f;
             },
         .line = "  1,E,   0.2400,D,          0.,      -56.40,  1, 0.01370"},
        {.what = "full fixity",
         .change = [] { m04.type(3) = 3; },
         .line = "  3,V,   0.2400,D,          0.,          0.,  3, 0.00000"},
        {.what = "settlement beside a cantilever end",
         .change =
             [] {
                 // A free left end shifts the numbering: the settlement's span 2 now means support
                 // 2 + 1 = 3.
                 m04.type(1) = 2;
                 m05.count = 2, m05.kind(2) = 4, m05.span(2) = 2, m05.a(2, 1) = 1.5f;
             },
         .line = "  3,G,   0.2400,D,          0.,          0.,  3, 0.01500"},
        {.what = "free end has no width",
         .change = [] { m04.type(1) = 2; },
         .line = "  1,K,   0.0000,D,          0.,          0.,  1, 0.00000"},
        {.what = "opening from the left support",
         .change =
             [] {
                 m02.openings = 1;
                 // Centimetres in the input: distance 100, length 50, height 20, top 10. The line
                 // gives them in metres in the order distance, top, height, length.
                 m06.ov1(1) = 100, m06.ov2(1) = 50, m06.ov3(1) = 20, m06.ov4(1) = 10;
             },
         .line = "  1,   1.000,   0.100,   0.200,   0.500,"},
        {.what = "opening from the right support",
         .change =
             [] {
                 m02.openings = 1;
                 // Places 11 and up hold the opening measured from the right support of span 1 and
                 // up. The engine wants the distance from the left: (600 - 100 - 50) / 100 = 4.5
                 // m.
                 m06.ov1(11) = 100, m06.ov2(11) = 50, m06.ov3(11) = 20, m06.ov4(11) = 10;
             },
         .line = "  1,   4.500,   0.100,   0.200,   0.500,"},
        {.what = "redistribution 15 %", .change = [] { m06.redis_pct = 15; }, .line = " 0.1500,"},
        {.what = "crack width", .change = [] { m06.state(9) = 4; }, .line = " 0.250"},
        {.what = "deflection, 60 % permanent",
         .change = [] { m06.state(8) = 1, m06.calc(2) = 60; },
         .line = "2.5,30.000000,0.60"},
        {.what = "deflection, no share given means all",
         .change = [] { m06.state(8) = 4, m06.calc(2) = 0; },
         .line = "2.5,30.000000,1.00"},
        {.what = "deflection, creep of 12 still reads",
         .change = [] { m06.state(8) = 4, m06.calc(2) = 60, m06.creep = 12; },
         .line = "    12.00,30.000000,0.60"},
        {.what = "section given by value",
         .change = [] { m02.design = 0, m03.type(1) = 7, m03.dim(1, 7) = 100; },
         .line = "  1,  0.010000, 0.00000, 0.10000, 0.00000, 0.00000, 0.00000, 0.00000, 0.00000,"},
        {.what = "T section, first span keeps the list number",
         .change = t_section,
         .line = "  1,  0.600000, 0.30000, 0.15000, 0.60000, 0.00000, 0.00000, 0.04000, 0.04000,"},
        {.what = "T section, second span has its own number and width",
         .change = t_section,
         .line = "  2,  0.600000, 0.30000, 0.15000, 0.40000, 0.00000, 0.00000, 0.04000, 0.04000,"},
        {.what = "T section, a flange narrower than the web has no overhang",
         .change = [&] { t_section(), m03.bm_top(1) = 20; },
         .line = "  1,  0.600000, 0.30000, 0.15000, 0.00000, 0.00000, 0.00000, 0.04000, 0.04000,"},
        {.what = "T section, second span line names it",
         .change = t_section,
         .line = " 6.0000,  2, 10,-1.0000,A, 0.0000,  2,A, 0.0000,  2,  1,"},
    };
    for (const Case &c : cases) {
        two_spans();
        c.change();
        const std::vector<std::string> lines = convert();
        // EXPECT rather than ASSERT lets the loop go on, so one run names all failing rows by
        // their `what`.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end())
            << c.what << ": no line \"" << c.line << "\"";
    }
}

// Sections in the order the masks add them: the spans' own ones (1, then 2 for a span appended by
// copying) before the haunch section 3 they share. The span lines and the section lines must give
// every number the same section: the haunch ends 90 cm deep, both spans 60 cm.
TEST(Ruvo3, SpanAndSectionLinesAgreeOnTheNumbers) {
    two_spans();
    for (int k : {1, 2, 3}) {
        m03.type(k) = 2;
        m03.dim(k, 1) = 30;
        m03.dim(k, 2) = k == 3 ? 90.0f : 60.0f;
    }
    m03.nq = 3;
    // The list order 1, 2, 3 differs from the order in which the spans name the sections: span 1
    // names 1 and 3 before span 2 names 2. Numbering by first appearance would give section 3 the
    // number 2 and mix up the depths checked below.
    for (int q : {1, 2, 3})
        m03.used(q) = q;
    m03.cs(2) = 2;
    m03.kind(1) = m03.kind(2) = 1;
    m03.cs_l(1) = 1, m03.cs_r(1) = 3, m03.haunch_r(1) = 1.5f;
    m03.cs_l(2) = 3, m03.cs_r(2) = 2, m03.haunch_l(2) = 1.5f;
    const std::vector<std::string> lines = convert();
    // Gives the index of a keyword line. A missing keyword gives the number of lines, which leaves
    // the loop after it empty, and the size checks further down then fail.
    const auto at = [&](const char *key) {
        return std::find(lines.begin(), lines.end(), key) - lines.begin();
    };
    std::map<int, double> depth; // section number -> H0 [m]
    // The section lines lie between the two keywords. stoi skips the leading blanks and stops at
    // the first comma; H0 is the field right after it.
    for (auto i = at("QUERS") + 1; i < at("FELDER"); ++i)
        depth[std::stoi(lines[std::size_t(i)])] =
            std::stod(lines[std::size_t(i)].substr(lines[std::size_t(i)].find(',') + 1));
    struct Span {
        int main, left, right;
    };
    std::vector<Span> spans;
    for (auto i = at("FELDER") + 1; i < at("LAGER"); ++i) {
        std::vector<std::string> f;
        std::stringstream in(lines[std::size_t(i)]);
        for (std::string v; std::getline(in, v, ',');)
            f.push_back(v);
        // A span line splits into length, section, two fixed values, left letter, left length,
        // left section, right letter, right length, right section and slab code. Indexes 1, 6 and
        // 9 are read next, so at least ten fields must be there.
        ASSERT_GE(f.size(), 10u) << lines[std::size_t(i)];
        spans.push_back({std::stoi(f[1]), std::stoi(f[6]), std::stoi(f[9])});
    }
    ASSERT_EQ(spans.size(), 2u);
    // Three different numbers must have come out; a number written twice would overwrite its entry
    // and leave fewer.
    ASSERT_EQ(depth.size(), 3u);
    // A span that names a number without a section line also fails here, since the map's
    // operator[] then yields a depth of 0.
    EXPECT_DOUBLE_EQ(depth[spans[0].main], 0.6);
    EXPECT_DOUBLE_EQ(depth[spans[0].right], 0.9) << "the haunch at the middle support";
    EXPECT_DOUBLE_EQ(depth[spans[1].main], 0.6);
    EXPECT_DOUBLE_EQ(depth[spans[1].left], 0.9);
}

TEST(Ruvo3, BlocksPresentOnlyWhenAsked) {
    two_spans();
    std::vector<std::string> plain = convert();
    const std::vector<std::string> tail = {"LAGVOL", "LANGDRUCK", "ENDE"};
    // With no option chosen nothing stands between LAGVOL and LANGDRUCK, so these three are
    // exactly the last lines.
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), plain.end() - 3));
    for (const char *absent :
         {"OEFFNUNG", "SABMIN", "SUBVOL", "NEGMIND", "RNDMOM", "MXFMOM", "RISSE", "DURBIE", "STUETZE"})
        EXPECT_EQ(std::find(plain.begin(), plain.end(), absent), plain.end()) << absent;
    EXPECT_NE(std::find(plain.begin(), plain.end(), "NOSUBMIN"), plain.end());

    // An opening at distance 0 from its support is none.
    two_spans();
    m02.openings = 1;
    // Only the length is set, the distance stays 0. The converter writes the OEFFNUNG keyword
    // together with the first real opening, so the switch in m02 alone must not leave an empty
    // block.
    m06.ov2(1) = 50;
    const std::vector<std::string> none = convert();
    EXPECT_EQ(std::find(none.begin(), none.end(), "OEFFNUNG"), none.end());

    two_spans();
    // State 4 switches on the four blocks checked below and, for option 1, takes NOSUBMIN away.
    for (int c : {1, 3, 5, 6, 7})
        m06.state(c) = 4;
    const std::vector<std::string> chosen = convert();
    for (const char *present : {"SUBVOL", "NEGMIND", "RNDMOM", "MXFMOM"})
        EXPECT_NE(std::find(chosen.begin(), chosen.end(), present), chosen.end()) << present;
    EXPECT_EQ(std::find(chosen.begin(), chosen.end(), "NOSUBMIN"), chosen.end());
}

TEST(Ruvo3, SelfweightLoadsOnlyWithSelfweight) {
    for (int mode : {0, 2}) {
        two_spans();
        // The hundreds of the count are self-weight loads and the rest entered ones: 101 is one of
        // each. Without self-weight the converter cuts the count back to 1, so the load in slot 40
        // must not be written.
        m05.count = 101; // one entered load, one self-weight load in slot 40
        m05.kind(40) = 0;
        m05.span(40) = 1;
        m05.g(40, 1) = 4.5f;
        m02.selfweight = mode;
        const std::vector<std::string> lines = convert();
        const auto with_g = std::count_if(lines.begin(), lines.end(), [](const std::string &l) {
            return l.find("   4.500") != std::string::npos;
        });
        EXPECT_EQ(with_g > 0, mode > 0) << "self-weight mode " << mode;
    }
    // A count of exactly 100: no entered load, the self-weight load alone.
    two_spans();
    // The entered load of 10 from two_spans is still in slot 1 but no longer counted. The first
    // check below makes sure it is not written, the second that the 4.5 in slot 40 is.
    m05.count = 100;
    m05.kind(40) = 0;
    m05.span(40) = 1;
    m05.g(40, 1) = 4.5f;
    m02.selfweight = 1;
    const std::vector<std::string> lines = convert();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string &l) { return l.find("  10.000") != std::string::npos; }),
              0);
    EXPECT_GT(std::count_if(lines.begin(), lines.end(),
                            [](const std::string &l) { return l.find("   4.500") != std::string::npos; }),
              0);
}

TEST(Ruvo3, WriteErrorEndsTheFile) {
    two_spans();
    test::HookLog log;
    auto file = test::memory_lines(kUnit);
    // The first failed write throws past all later blocks; the converter then tries one last
    // record, TRFER-ERROR, and ignores its result. The limit of 4 lines leaves room for that
    // record, and ENDE must be missing so that the file cannot pass for a complete one.
    file->fail_write_from = 3;
    write_engine_input(kUnit);
    plat::channels().close(kUnit);
    EXPECT_LE(file->lines.size(), 4u);
    EXPECT_EQ(std::count(file->lines.begin(), file->lines.end(), "ENDE"), 0);
}

// The engine reads what the converter wrote: a cantilever, a haunch, an elastic fixity with a
// spring, columns (not passed on), an opening and every load kind.
TEST(Ruvo3, EngineReadsTheConvertedBeam) {
    two_spans();
    m03.n = 3;
    m04.ns = 4;
    m03.length(3) = 2.0f;
    m03.cs(3) = 1;
    // Support 4 becomes a free end below, so the converter sets this width back to 0 before it
    // writes the support.
    m04.width(4) = 24;
    m04.bearing(4) = 1;
    m04.type(1) = 1;
    m04.fixity(1) = 40;
    m04.type(4) = 2;
    m04.col_code(2) = 3;
    m04.below_h(2) = m04.above_h(2) = 3;
    m03.kind(2) = 1, m03.cs_l(2) = 2, m03.haunch_l(2) = 1.0f;
    m03.nq = 2, m03.used(2) = 2;
    m02.openings = 1;
    m06.ov1(1) = 100, m06.ov2(1) = 50, m06.ov3(1) = 20, m06.ov4(1) = 10;
    const float loads[][5] = {// kind, span, a, g, p
                              {1, 1, 2.0f, 20, 10},
                              {2, 2, 3.0f, 5, 0},
                              {3, 1, 0.0f, 1.5f, 0},
                              {4, 2, 0.5f, 0, 0}};
    for (const auto &l : loads) {
        // The count already stands at 1 from two_spans, so these rows become loads 2 to 5 behind
        // that first one.
        const int k = ++m05.count;
        m05.kind(k) = int(l[0]);
        m05.span(k) = int(l[1]);
        m05.a(k, 1) = l[2];
        m05.g(k, 1) = l[3];
        m05.p(k, 1) = l[4];
    }
    m06.state(8) = 4;
    m06.state(9) = 4;
    const std::vector<std::string> lines = convert();

    namespace fs = std::filesystem;
    // The process id in the folder name keeps test processes running side by side out of each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("ruvo3_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "POS.MRV");
        for (const auto &l : lines)
            out << l << "\n";
        // The name padded to 10 characters and 57 blanks put the 2 in column 69. The inner block
        // closes both files, so their contents are written out before the engine opens them.
        std::ofstream(dir / "MIRAVOEA.DAT") << std::string("POS.MRV   ") + std::string(57, ' ') + " 2\n";
    }
    miravo::Engine e;
    e.argum.folder = dir.string();
    int fatal = 0;
    try {
        // The engine may end by throwing ProgramEnd instead of returning; the fatal code is then
        // taken from its common block. An end with code 0 counts as a normal run.
        miravo::Miravo(e);
    } catch (const plat::ProgramEnd &) {
        fatal = e.cmrv.fatal;
    }
    // Removed before the ASSERT, which leaves the test at once when it fails and would keep the
    // folder.
    fs::remove_all(dir);
    ASSERT_EQ(fatal, 0);
    EXPECT_EQ(e.cstab.nstab, 3);
    for (int s = 1; s <= 3; ++s)
        EXPECT_DOUBLE_EQ(e.cstab.flae(s), double(m03.length(s))) << "span " << s;
    EXPECT_EQ(e.caufl.kinda, -1);
    EXPECT_EQ(e.caufl.kinde, 2);
    EXPECT_EQ(e.coeffn.noeff, 1);
    // The opening entered 100 cm from the left support arrives as 1.0 m.
    EXPECT_NEAR(e.coeffn.oefa(1), 1.0, 1e-6);
    EXPECT_EQ(e.cbela.iverk, 1);
    // The settlement of 0.5 cm given for span 2 arrives at support 2 as 0.005 m; no shift applies
    // because the left end is not free.
    EXPECT_NEAR(e.caufl.ause(2), 0.005, 1e-7);
}

// The input of the work folder, converted only when the reader got through it: a cut "ARB1" gives
// the reader's status back and no engine input.
class Ruvo3Files : public msk::test::ShellTree {};

// The input file of the beam in the blocks, as "ARB1" holds it.
std::string input_file() {
    // Wrdat gets a channel other than 0, so it writes to the memory file there and does not open
    // the work file. The caller can then cut or store the bytes as it needs.
    test::HookLog log;
    auto file = test::memory_lines(kUnit);
    int unit = kUnit, status = 0;
    Wrdat(unit, status);
    EXPECT_EQ(status, 0);
    std::string bytes;
    for (const auto &l : file->lines)
        bytes += l + "\r\n";
    return bytes;
}

TEST_F(Ruvo3Files, OnlyAWholeInputIsConverted) {
    two_spans();
    // Taken before the loop because Ruvo3 reads into the same blocks, and a cut file leaves them
    // partly filled.
    const std::string whole = input_file();
    struct Row {
        const char *what;
        std::string input;
        int status;
    };
    for (const Row &r :
         {Row{"whole", whole, 0}, Row{"cut", whole.substr(0, whole.size() / 2), plat::kIoEof}}) {
        SCOPED_TRACE(r.what);
        test::HookLog log;
        // The "whole" row leaves a POS.MRV behind; without this the "cut" row would find that one
        // and seem to have been converted.
        std::filesystem::remove(work() / "POS.MRV");
        spit(work() / "ARB1", r.input);
        EXPECT_EQ(Ruvo3(), r.status);
        EXPECT_EQ(std::filesystem::exists(work() / "POS.MRV"), r.status == 0);
    }
}

// The two spans on one section need one load from self-weight (25 kN/m³ × 0.3 × 0.6 m over 12 m).
// Beside 39 entered loads it has its slot 40 and the beam is converted; beside 40 it has none, and
// the beam is not calculated without it: the run ends with the reason and no engine input.
TEST_F(Ruvo3Files, BeamWithoutRoomForItsSelfWeightIsNotConverted) {
    for (const int entered : {39, 40}) {
        SCOPED_TRACE(entered);
        two_spans();
        m02.selfweight = 1;
        m02.unit_weight = 25;
        for (int i = 1; i <= entered; ++i) {
            m05.kind(i) = 0;
            m05.span(i) = 1 + i % 2;
            m05.g(i, 1) = 1;
        }
        m05.count = entered;
        int slot = 40;
        Bereig(slot);
        // Self-weight loads sit at the end of the list, up to slot 40. Slot 40 coming back means
        // one load was placed, 41 that none was.
        ASSERT_EQ(slot, entered == 39 ? 40 : 41);
        ASSERT_NEAR(m05.g(40, 1), entered == 39 ? 25 * 0.3 * 0.6 : 1.0, 1e-4); // or the entered load 40
        // The count as the input file carries it: 39 + 100 * 1 = 139 when the load has its slot,
        // 40 + 100 * 0 = 40 when it has none.
        m05.count = entered + 100 * (41 - slot);
        const std::string input = input_file();
        test::HookLog log;
        std::filesystem::remove(work() / "POS.MRV");
        spit(work() / "ARB1", input);
        if (entered == 39) {
            EXPECT_EQ(Ruvo3(), 0);
            EXPECT_TRUE(std::filesystem::exists(work() / "POS.MRV"));
            continue;
        }
        try {
            Ruvo3();
            // Reached only if Ruvo3 returns; without it a conversion that wrongly went through
            // would skip the catch and its check.
            ADD_FAILURE() << "converted without its self-weight";
        } catch (const plat::ProgramEnd &e) {
            EXPECT_EQ(e.reason,
                      "KEINE BERECHNUNG MOEGLICH: Die Lasten aus Eigengewicht passen nicht neben die "
                      "40 eingegebenen Lasten; bitte Lasten löschen."_cp850);
        }
        // The window shows the headline alone, while the reason travels in the ProgramEnd. The
        // refusal comes before POS.MRV is opened, so not even an empty file may exist.
        EXPECT_EQ(log.window().back(), "KEINE BERECHNUNG MOEGLICH");
        EXPECT_FALSE(std::filesystem::exists(work() / "POS.MRV"));
    }
}

} // namespace
} // namespace qel
