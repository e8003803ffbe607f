// Result picture selection and the pictures of one beam: which files are written for each graphics
// choice, under which names, and what the envelope and design pictures show for a two-span beam
// whose results follow the closed form; no two texts of a picture overlap.
#include "Program/Qel/output/pictures/ausgra.h"

#include "Program/Qel/output/pictures/aaqgra.h"
#include "Program/Qel/output/pictures/testing/pictures_testing.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m05.h"
#include "incl/m07.h"
#include "incl/msskcm.h"
#include "platform/runtime/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

namespace qel {
namespace {

class Pictures : public test::ResultPictureTree {
protected:
    // Runs the selection for position 12 into the work folder; the numbers of the files written.
    std::set<int> run(int &highest, bool fresh = true) {
        for (int n = 101; n <= 110 && fresh; ++n)
            std::filesystem::remove(work() / ("dat0012." + std::to_string(n)));
        const plat::Text<14> print_file("dat0012.003");
        const std::string path = "C:\\VEMTRAX\\P1W\\"; // the work folder
        const plat::Text<80> folder(path);
        int length = static_cast<int>(path.size());
        highest = 0;
        Ausgra(print_file, folder, length, highest);
        std::set<int> written;
        for (int n = 101; n <= 110; ++n)
            if (std::filesystem::exists(work() / ("dat0012." + std::to_string(n))))
                written.insert(n);
        return written;
    }
};

TEST_F(Pictures, SelectionByGraphicsChoice) {
    struct Case {
        const char *what;
        int choice, design;
        std::vector<int> flags; // Y(1..9) set to 4
        int kind2;              // kind of a second entered load, -1 none
        int section_type;
        std::set<int> files;
        int highest;
    };
    // clang-format off
    const Case cases[] = {
        {.what = "short set without design", .choice = 1, .design = 0, .flags = {}, .kind2 = -1,
         .section_type = 2, .files = {101, 102, 107, 108}, .highest = 8},
        {.what = "short set with a temperature load", .choice = 1, .design = 0, .flags = {}, .kind2 = 3,
         .section_type = 2, .files = {101, 102, 110, 107, 108}, .highest = 10},
        {.what = "short set of a designed beam", .choice = 1, .design = 1, .flags = {}, .kind2 = -1,
         .section_type = 2, .files = {101, 102, 103, 104}, .highest = 4},
        {.what = "all pictures", .choice = 2, .design = 1, .flags = {}, .kind2 = 4, .section_type = 2,
         .files = {101, 102, 110, 103, 104, 105, 106, 107, 108, 109}, .highest = 10},
        {.what = "all pictures without design", .choice = 2, .design = 0, .flags = {}, .kind2 = -1,
         .section_type = 2, .files = {101, 102, 105, 106, 107, 108}, .highest = 8},
        {.what = "single elevation of arbitrary sections", .choice = 3, .design = 1, .flags = {2}, .kind2 = -1,
         .section_type = 7, .files = {}, .highest = 0},
        {.what = "single selection without the loads", .choice = 3, .design = 1, .flags = {1, 7}, .kind2 = 3,
         .section_type = 2, .files = {101, 109}, .highest = 9},
        {.what = "no pictures", .choice = 0, .design = 1, .flags = {}, .kind2 = -1, .section_type = 2,
         .files = {}, .highest = 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        m07.graph_mode = c.choice;
        m02.design = c.design;
        for (int k = 1; k <= 9; ++k)
            m07.graph_sel(k) = std::find(c.flags.begin(), c.flags.end(), k) != c.flags.end() ? 4 : 3;
        m05.count = c.kind2 < 0 ? 1 : 2;
        m05.kind(2) = std::max(c.kind2, 0);
        m05.span(2) = 1;
        m05.g(2, 1) = 5;
        m03.type(1) = c.section_type;
        int highest = 0;
        EXPECT_EQ(run(highest), c.files) << c.what;
        EXPECT_EQ(highest, c.highest) << c.what;
        EXPECT_EQ(m05.count, c.kind2 < 0 ? 1 : 2) << c.what << ": the load count comes back as it was";
    }
}

TEST_F(Pictures, FlagValuesTwoAndThreeDoNotSelect) {
    m07.graph_mode = 3;
    for (int value : {1, 2, 3, 4}) {
        m07.graph_sel(1) = value;
        int highest = 0;
        EXPECT_EQ(run(highest).count(101), value == 1 || value == 4 ? 1u : 0u) << value;
    }
}

TEST_F(Pictures, SelfWeightOnlyMeansNoEnteredLoads) {
    m07.graph_mode = 1;
    m02.design = 0;
    m02.selfweight = 1;
    m05.count = 100; // one load from self-weight, none entered
    m05.kind(1) = 3; // a left-over temperature load in slot 1 is no entered load
    m05.kind(40) = 0;
    m05.g(40, 1) = 3.75f;
    int highest = 0;
    const auto files = run(highest);
    EXPECT_EQ(files.count(110), 0u);
    EXPECT_EQ(m05.count, 100) << "packed again";
}

TEST_F(Pictures, NamesAreThePrefixAndTheNumber) {
    EXPECT_EQ(picture_reference("dat0012.003", 107), plat::Text<11>("dat0012.107"));
    EXPECT_EQ(picture_reference("dat0012.003", 110), plat::Text<11>("dat0012.110"));
}

// No result picture from a result file that is cut or damaged, and none of an earlier run left
// standing; the input pictures are drawn.
TEST_F(Pictures, ResultPicturesOnlyFromASoundFile) {
    m07.graph_mode = 2;
    for (const ResultFile end : {ResultFile::cut, ResultFile::damaged}) {
        run_results().end = end;
        int highest = 0;
        spit(work() / "dat0012.107", "ANFANG METAFILE\r\n"); // of an earlier run
        const auto files = run(highest, false);
        for (int n : {103, 104, 107, 108, 109})
            EXPECT_EQ(files.count(n), 0u) << n;
        for (int n : {101, 102, 105, 106})
            EXPECT_EQ(files.count(n), 1u) << n;
    }
}

// The moment envelope of two spans of 5 m under 8 kN/m: the support moment -qL^2/8 is written once
// (centred at the end of the first span: no jump), the field moments 9/128 qL^2 near 3L/8.
TEST_F(Pictures, MomentEnvelopeLabelsTheSupportOnce) {
    m07.graph_mode = 3;
    m02.design = 0;
    m07.graph_sel(5) = 4;
    int highest = 0;
    ASSERT_EQ(run(highest), std::set<int>{107});
    // Value labels only: the ordinate labels stand at the paper's left edge.
    const auto all = test::labels(picture("dat0012.107"));
    const auto count = [&](double value) {
        const std::string t(plat::trim(plat::fmt_line("(F14.2)", {static_cast<float>(value)})));
        return std::count_if(all.begin(), all.end(), [&](const test::Label &l) {
            return l.text == t && l.x > msk::metcom.xmin + 0.5f;
        });
    };
    const double q = beam.q, L = beam.L;
    // Each curve's labels are written twice (after its dashed and its solid pass) at one place.
    EXPECT_EQ(count(-q * L * L / 8), 2) << "the support moment once";
    // The largest moment of the points every half metre: at 2.0 m, 3qL/8 x - q x^2 / 2.
    const double x = 2.0, field = 3 * q * L / 8 * x - q * x * x / 2;
    EXPECT_LE(std::fabs(field - 9.0 / 128 * q * L * L), 0.6);
    EXPECT_EQ(count(field), 4) << "the field maximum of each span, twice";
}

TEST_F(Pictures, NoTwoTextsOfAPictureOverlap) {
    m07.graph_mode = 2;
    m05.count = 2;
    m05.kind(2) = 1; // a point load of 20 kN at 2 m in span 2
    m05.span(2) = 2;
    m05.a(2, 1) = 2;
    m05.g(2, 1) = 20;
    m05.p(2, 1) = 12;
    m05.p(1, 1) = 5;
    m05.count = 4;
    m05.kind(3) = 3; // a temperature gradient over span 1 and a settlement of support B
    m05.span(3) = 1;
    m05.g(3, 1) = 10;
    m05.kind(4) = 4;
    m05.span(4) = 2;
    m05.a(4, 1) = 1.5f;
    int highest = 0;
    const auto files = run(highest);
    EXPECT_EQ(files.size(), 10u) << "all ten pictures";
    for (int n : files) {
        const auto boxes = test::text_boxes(picture("dat0012." + std::to_string(n)), msk::metcom.size_factor);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const auto &a = boxes[i], &b = boxes[j];
                const bool same =
                    a.text == b.text && std::fabs(a.x1 - b.x1) < 0.01f && std::fabs(a.y1 - b.y1) < 0.01f;
                const float ox = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
                const float oy = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
                EXPECT_FALSE(!same && ox > 0.1f && oy > 0.1f)
                    << n << ": \"" << a.text << "\" at " << a.x1 << "," << a.y1 << " and \"" << b.text
                    << "\" at " << b.x1 << "," << b.y1;
            }
    }
}

// A span whose left end is a 40 cm slab (a step) and whose own section is a beam, shear stress 0.6
// on both parts with grade 25: the left part is judged as the slab (limit (0.5 + 0.004) x 0.9 at a
// hinged end: zone 2), the right part as the beam (limit 0.75 + 0.004: zone 1).
TEST_F(Pictures, ShearZoneOfEachPartFromItsOwnSection) {
    m03.nq = 2;
    m03.used(2) = 2;
    m03.type(2) = 1;
    m03.b0(2) = 100;
    m03.d(2) = 40;
    m03.kind(1) = 1;
    m03.cs_l(1) = 2;
    m03.hkind_l(1) = 1;
    m03.haunch_l(1) = 1.0f;
    for (auto &r : run_results().records)
        if (r.kenn == 541)
            r.w(7) = r.w(12) = 0.6;
    const plat::Text<80> name("SCHUB.MTF");
    int length = 9;
    float top = 7, bottom = 7;
    Aaqgra(name, length, top, bottom);
    int left = 0, right = 0;
    for (const ZoneEntry &e : zonecm.entries) {
        if (e.span != 1)
            continue;
        const bool left_part = e.x < 3 * beam.L / 8;
        EXPECT_EQ(e.zone, left_part ? 2 : 1) << e.x;
        ++(left_part ? left : right);
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST(ShearZones, LimitsSlabFactorAndZone) {
    EXPECT_NEAR(slab_factor(true, 40, true), 0.12f / 40 * 100 + 0.6f, 1e-6f);  // 0.9
    EXPECT_NEAR(slab_factor(true, 40, false), 0.2f / 40 * 100 + 0.33f, 1e-6f); // 0.83
    EXPECT_EQ(slab_factor(true, 25, false), 1.0f);
    EXPECT_EQ(slab_factor(false, 80, false), 1.0f);
    EXPECT_NEAR(slab_factor(true, 100, false), 0.2f / 100 * 100 + 0.33f, 1e-6f);
    EXPECT_EQ(slab_factor(true, 200, false), 0.5f) << "at least 0.5";
    struct Case {
        int grade;
        bool slab;
        float tau, k;
        int zone;
    };
    // clang-format off
    const Case cases[] = {
        {.grade = 35, .slab = false, .tau = 1.004f, .k = 1, .zone = 1},
        {.grade = 35, .slab = false, .tau = 1.005f, .k = 1, .zone = 2},
        {.grade = 35, .slab = false, .tau = 2.404f, .k = 1, .zone = 2},
        {.grade = 35, .slab = false, .tau = 2.405f, .k = 1, .zone = 3},
        {.grade = 25, .slab = true, .tau = 0.45f, .k = 0.9f, .zone = 1}, // (0.5 + 0.004) 0.9 = 0.4536
        {.grade = 25, .slab = true, .tau = 0.46f, .k = 0.9f, .zone = 2},
        {.grade = 20, .slab = false, .tau = 0.5f, .k = 1, .zone = 1}, // another grade counts as 15
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(shear_zone(shear_limits(c.grade), c.slab, c.tau, c.k), c.zone) << c.grade << " " << c.tau;
}

} // namespace
} // namespace qel
