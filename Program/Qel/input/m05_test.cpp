// The loads masks run headless with scripted keys: the loads from self-weight built from the
// geometry and checked against γ·A worked out by hand; a value taken over from another position's
// result summary by the kind of the load; the binding cells that go with a deleted load or a load
// whose kind changes; the value rules of the load rows.
#include "Program/Qel/input/masks.h"

#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/loadmask.h"
#include "incl/dlgbuf.h"
#include "incl/loadbind.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "platform/runtime/cp850_literal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qel::input {
namespace {

namespace fs = std::filesystem;
using namespace plat::literals;

class LoadMasks : public ::testing::Test {
protected:
    LoadMasks() {
        reset_qel0123_state();
        reset_input_state();
        for (const char *f : {"RUVO1.MSK", "RUVO1.num", "RUVO1.hlp"})
            fs::copy_file(fs::path(RUVO1_DATA_DIR) / f, fs::current_path() / f,
                          fs::copy_options::overwrite_existing);
        Rddfts();
        m02.picture = 0;
    }
    ~LoadMasks() override {
        msk::Lwverw();
        reset_qel0123_state();
        reset_input_state();
    }
    int run(void (*mask)(int &), const std::string &script) {
        bench.script(script);
        int e = 0;
        try {
            mask(e);
        } catch (const msk::test::ScriptEnd &) {
            ADD_FAILURE() << "the script ran out";
        }
        EXPECT_TRUE(bench.done()) << bench.pending() << " steps left";
        return e;
    }
    msk::test::Bench bench;
};

struct Section {
    int type;
    float b0, d, top;
};

// Spans of the given lengths, span m on section number cs[m - 1].
void beam(const std::vector<float> &lengths, const std::vector<int> &cs,
          const std::vector<Section> &sections) {
    m03.n = static_cast<int>(lengths.size());
    for (int m = 1; m <= m03.n; ++m) {
        m03.length(m) = lengths[std::size_t(m - 1)];
        m03.cs(m) = cs[std::size_t(m - 1)];
        m03.kind(m) = 0;
    }
    m03.nq = static_cast<int>(sections.size());
    for (int k = 1; k <= m03.nq; ++k) {
        const Section &s = sections[std::size_t(k - 1)];
        m03.used(k) = k;
        m03.type(k) = s.type;
        m03.b0(k) = s.b0;
        m03.d(k) = s.d;
        m03.t_top(k) = s.top;
    }
    m04.ns = m03.n + 1;
}

struct Region {
    int span; // as stored: counted from support "A"
    float length, weight;
};

TEST_F(LoadMasks, SelfWeightLoadsFromTheGeometry) {
    const float g = 25.0f; // kN/m³
    struct Case {
        const char *what;
        std::vector<float> lengths;
        std::vector<int> cs;
        std::vector<Section> sections;
        int mode;
        bool cantilever;
        std::vector<Region> loads; // slots 40, 39, ...
    };
    const Case cases[] = {
        {"three equal rectangular spans: one load",
         {5, 5, 5},
         {1, 1, 1},
         {{2, 30, 50, 0}},
         1,
         false,
         {{1, 15.0f, g * 0.30f * 0.50f}}},
        {"T-beam without the slab part",
         {4, 6},
         {1, 1},
         {{3, 30, 60, 15}},
         1,
         false,
         {{1, 10.0f, g * 0.30f * (0.60f - 0.15f)}}},
        {"T-beam with the slab part over the web",
         {4, 6},
         {1, 1},
         {{3, 30, 60, 15}},
         2,
         false,
         {{1, 10.0f, g * 0.30f * 0.60f}}},
        {"another section between two equal ones",
         {4, 5, 6},
         {1, 2, 1},
         {{2, 30, 50, 0}, {2, 30, 70, 0}},
         1,
         false,
         {{1, 4.0f, g * 0.30f * 0.50f}, {2, 5.0f, g * 0.30f * 0.70f}, {3, 6.0f, g * 0.30f * 0.50f}}},
        {"a section of type 7 carries none and splits the region",
         {4, 5, 6},
         {1, 2, 1},
         {{2, 30, 50, 0}, {7, 0, 0, 0}},
         1,
         false,
         {{1, 4.0f, g * 0.30f * 0.50f}, {3, 6.0f, g * 0.30f * 0.50f}}},
        {"a left cantilever is span 0",
         {1.5f, 5},
         {1, 1},
         {{2, 30, 60, 0}},
         1,
         true,
         {{0, 6.5f, g * 0.30f * 0.60f}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Rddfts();
        m02.picture = 0;
        beam(c.lengths, c.cs, c.sections);
        m02.selfweight = c.mode;
        m02.unit_weight = g;
        m04.type(1) = c.cantilever ? 2 : 0;
        m05.count = 1; // one entered load
        EXPECT_EQ(run(M05e, "key PgDn\n"), 2);
        const int k = static_cast<int>(c.loads.size());
        EXPECT_EQ(m05.count, 1 + 100 * k);
        for (int q = 0; q < k; ++q) {
            const int slot = 40 - q;
            const Region &r = c.loads[std::size_t(q)];
            EXPECT_EQ(m05.kind(slot), 0) << "slot " << slot;
            EXPECT_EQ(m05.span(slot), r.span) << "slot " << slot;
            EXPECT_FLOAT_EQ(m05.a(slot, 1), 0.0f) << "slot " << slot;
            EXPECT_NEAR(m05.a(slot, 2), r.length, 1e-5f) << "slot " << slot;
            EXPECT_NEAR(m05.g(slot, 1), r.weight, 1e-4f) << "slot " << slot;
            EXPECT_NEAR(m05.g(slot, 2), r.weight, 1e-4f) << "slot " << slot;
            EXPECT_FLOAT_EQ(m05.p(slot, 1), 0.0f) << "slot " << slot;
        }
    }
    EXPECT_NE(bench.row(1).find("aus Eigengewicht"), std::string::npos) << bench.row(1);
}

TEST_F(LoadMasks, SelfWeightMaskLeavesBackwardAndCancels) {
    beam({5, 5, 5}, {1, 1, 1}, {{2, 30, 50, 0}});
    m02.selfweight = 1;
    m02.unit_weight = 25.0f;
    m05.count = 101; // the hundreds of an earlier build are replaced
    EXPECT_EQ(run(M05e, "key PgUp\n"), -1);
    EXPECT_EQ(m05.count, 101);
    EXPECT_EQ(run(M05e, "key Esc\n"), -2);
}

// A project in folder "prj" whose position 1 offers its results, and its summary: a support force,
// a support force per metre and a span moment, as the output program writes them.
void project_with_results() {
    fs::create_directory("prj");
    std::ofstream("NAMPR.TXT", std::ios::binary) << "prj\\\r\n7\r\nTestprojekt\r\n";
    std::ofstream("prj/steuern", std::ios::binary) << "1\r\n";
    std::string row(400, ' ');
    row.replace(0, 20, std::string(20, '0'));
    row[6] = '1';
    row.replace(345, 16, "TRAEGER_B       ");
    row[366] = static_cast<char>(0x07); // support forces, per metre and moments
    row[367] = row[368] = row[369] = '\0';
    std::ofstream("prj/PLANN", std::ios::binary) << row;
    std::ofstream("prj/DAT0001.007", std::ios::binary) << " max A [kN]    V  [    96.4]\r\n"
                                                          "     A [kN/m]  Av [    12.5]\r\n"
                                                          "     1 [kNm]   Mz [    45.0]\r\n";
}

TEST_F(LoadMasks, TakeOverOffersTheResultsThatFitTheKind) {
    project_with_results();
    struct Case {
        const char *code;
        float taken; // the value of the only summary line of the load's kind
    };
    const Case cases[] = {{"L", 12.5f}, {"E", 96.4f}, {"M", 45.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        Rddfts();
        m02.picture = 0;
        beam({5, 5}, {1, 1}, {{2, 30, 50, 0}});
        m02.design = 0;
        // The g field of load 1: "l" offers the position two rows under the field, a click on it
        // its matching lines in the same place, a click on the first line takes its value.
        run(M05, "text \"" + std::string(c.code) +
                     "\"\nkey Enter 3\ntext \"l\"\nkey Enter\nclick 20 8\nclick 20 8\n"
                     "key Esc\n");
        EXPECT_NEAR(m05.g(1, 1), c.taken, 1e-4f);
    }
}

// Two values taken over in one run, a point load and a moment on the next load.
TEST_F(LoadMasks, TwoTakeOversInOneRun) {
    project_with_results();
    beam({5, 5}, {1, 1}, {{2, 30, 50, 0}});
    m02.design = 0;
    run(M05, "text \"E\"\nkey Enter 3\ntext \"l\"\nkey Enter\nclick 20 8\nclick 20 8\nkey Enter\nkey PgDn\n"
             "text \"M\"\nkey Enter 3\ntext \"l\"\nkey Enter\nclick 20 10\nclick 20 10\nkey Esc\n");
    EXPECT_NEAR(m05.g(1, 1), 96.4f, 1e-4f);
    EXPECT_NEAR(m05.g(2, 1), 45.0f, 1e-4f);
}

// A binding of the cell (load, row 1, component 1) with the number.
void bind(int load, int number) {
    const long at = msk::loadbind.slot(load, 1, 1);
    ASSERT_GE(at, 0);
    msk::set_rec_int(msk::loadbind.cells[std::size_t(at)], msk::BindField::number, number);
}

void point_loads(int n) {
    beam({5, 5}, {1, 1}, {{2, 30, 50, 0}});
    m05.count = n;
    for (int i = 1; i <= n; ++i) {
        m05.kind(i) = 1;
        m05.span(i) = 1;
        m05.a(i, 1) = float(i);
        m05.g(i, 1) = 10.0f * float(i);
    }
}

TEST_F(LoadMasks, BindingCellsGoWithTheirLoads) {
    msk::Lwinit(0, 42, 5, 2);
    point_loads(3);
    bind(2, 5);
    bind(3, -7);
    // Load 1 deleted through the kind list: loads 2 and 3 move up with their bindings.
    EXPECT_EQ(run(M05, "text \"Z\"\nkey Enter\nkey Esc\n"), -2);
    EXPECT_EQ(m05.count, 2);
    EXPECT_FLOAT_EQ(m05.g(1, 1), 20.0f);
    EXPECT_FLOAT_EQ(m05.g(2, 1), 30.0f);
    EXPECT_EQ(msk::Lwnumm(1, 1, 1), 5);
    EXPECT_EQ(msk::Lwnumm(2, 1, 1), -7);
    EXPECT_EQ(msk::Lwnumm(3, 1, 1), 0);

    // A new kind for load 1: its rows and its binding mean nothing for a moment, which gets its
    // own distance and value.
    EXPECT_EQ(run(M05, "text \"M\"\nkey Enter 2\ntext \"3\"\nkey Enter\ntext \"4\"\nkey Enter\nkey Esc\n"),
              -2);
    EXPECT_EQ(m05.count, 2);
    EXPECT_EQ(m05.kind(1), 2);
    EXPECT_FLOAT_EQ(m05.a(1, 1), 3.0f);
    EXPECT_FLOAT_EQ(m05.g(1, 1), 4.0f);
    EXPECT_FLOAT_EQ(m05.p(1, 1), 0.0f);
    EXPECT_EQ(msk::Lwnumm(1, 1, 1), 0);
    EXPECT_EQ(msk::Lwnumm(2, 1, 1), -7) << "the other load keeps its binding";
}

// A load row shown (field mode 1): the kind and span codes, whose fields carry lists, are drawn.
TEST_F(LoadMasks, LoadRowShownWithItsKindAndSpan) {
    point_loads(2);
    m05.kind(2) = 2;
    m05.span(2) = 2;
    m05.p(2, 1) = 6.0f;
    load_mask.n = 2;
    for (int i = 1; i <= 2; ++i)
        for (int c = 1; c <= 5; ++c) {
            int R0 = 1, C0 = 2, ii = i, r = i, cc = c, e = 4, mode = 1;
            float value = 0.0f;
            std::string text;
            S05(R0, C0, ii, r, cc, e, mode, value, text);
        }
    EXPECT_EQ(bench.at(3, 6, 20), " 1 E A  1.00   10.00"); // load r on row R0 + 5 + 2(r - 1)
    EXPECT_EQ(bench.at(3, 8, 20), " 2 M B  2.00   20.00");
    EXPECT_EQ(bench.at(3, 9, 20), "                6.00");
}

// With the beam pictures on, the area under the table (rows 16 to 25) is the picture's: the key
// legend of the mask gives way to it.
TEST_F(LoadMasks, PagePictureTakesTheAreaUnderTheTable) {
    for (int picture : {0, 1}) {
        point_loads(2);
        m02.picture = picture;
        EXPECT_EQ(run(M05, "key Esc\n"), -2);
        EXPECT_EQ(bench.row(17).find("Einzellast") != std::string::npos, picture == 0) << bench.row(17);
    }
}

// The lines of the last message shown.
std::string last_message() {
    std::string s;
    for (int i = 1; i <= 24; ++i)
        s += std::string(msk::dlgbuf.line(i).view()) + "\n";
    return s;
}

// Forward from the kind field and at the key legend: refused with the message, the mask again;
// Escape cancels (a cancelled input is not checked).
TEST_F(LoadMasks, LoadsThatCannotBeCalculatedAreNotTakenForward) {
    struct Case {
        const char *what;
        std::function<void()> setup;
        std::string_view message; // words of the help text (code page 850)
    };
    const Case cases[] = {
        {"no load at all", [] {}, "keine Last"},
        {"a row with ordinates but no length",
         [] {
             m05.kind(1) = 0;
             m05.g(1, 1) = 10.0f;
             m05.g(1, 3) = 10.0f;
         },
         "weder sie noch die vorige"},
        {"a line load starting at the end of the beam",
         [] {
             m05.kind(1) = 0;
             m05.span(1) = 2;
             m05.a(1, 1) = 5.0f;
             m05.g(1, 1) = 10.0f;
         },
         "Trägerende"_cp850},
        {"a temperature changing its sign",
         [] {
             m05.kind(1) = 3;
             m05.a(1, 2) = 2.0f;
             m05.g(1, 1) = 10.0f;
             m05.g(1, 2) = -10.0f;
         },
         "Vorzeichen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Rddfts();
        m02.picture = 0;
        m02.selfweight = 0;
        beam({5, 5}, {1, 1}, {{2, 30, 50, 0}});
        c.setup();
        msk::dlgbuf = {};
        EXPECT_EQ(run(M05, "key PgDn\nkey PgDn\nkey Esc\n"), -2);
        EXPECT_NE(last_message().find(c.message), std::string::npos) << last_message();
    }
}

TEST_F(LoadMasks, SelfWeightLoadsLeaveTheirSlotsFree) {
    // One load from self-weight leaves 39 slots; the cursor cannot go on past load 39.
    beam({5, 5}, {1, 1}, {{2, 30, 50, 0}});
    m02.selfweight = 1;
    const int n = 39;
    for (int i = 1; i <= n; ++i) {
        m05.kind(i) = 1;
        m05.span(i) = 1;
        m05.a(i, 1) = 0.1f;
        m05.g(i, 1) = 1.0f;
    }
    m05.count = n + 100;
    std::string script; // back from the next mask: the last page, loads 36 to 39
    for (int step = 0; step < 4; ++step)
        script += "key Enter\nkey PgDn\n";
    bench.script(script + "key Esc\n");
    int e = -1;
    M05(e);
    EXPECT_EQ(e, -2);
    EXPECT_NE(last_message().find("kein Platz"), std::string::npos) << last_message();
    EXPECT_EQ(m05.count, n + 100);
    EXPECT_NE(bench.row(1).find("Seite 8(8)"), std::string::npos) << bench.row(1);
}

struct RowCase {
    const char *what;
    std::function<void()> setup;
    std::string script;
    std::function<void()> check;
};

TEST_F(LoadMasks, RowValueRules) {
    const RowCase cases[] = {
        {"a g of 0.004 is stored as 0.001 and the load counts as empty", [] { point_loads(2); },
         "key Enter 3\ntext \"0.004\"\nkey Enter\nkey Esc\n",
         [] {
             EXPECT_EQ(m05.count, 1) << "the emptied load is removed";
             EXPECT_FLOAT_EQ(m05.g(1, 1), 20.0f);
         }},
        {"a negative point load is refused, the field asks again", [] { point_loads(1); },
         "key Enter 3\ntext \"-5\"\nkey Enter\ntext \"7\"\nkey Enter\nkey Esc\n",
         [] { EXPECT_FLOAT_EQ(m05.g(1, 1), 7.0f); }},
        {"the only load cannot be deleted", [] { point_loads(1); }, "text \"Z\"\nkey Enter\nkey Esc\n",
         [] {
             EXPECT_EQ(m05.count, 1);
             EXPECT_EQ(m05.kind(1), 1);
             EXPECT_FLOAT_EQ(m05.g(1, 1), 10.0f);
         }},
        {"a distance past the end is cut to what is left", [] { point_loads(1); },
         "key Enter 2\ntext \"12\"\nkey Enter\nkey Esc\n",
         [] { EXPECT_NEAR(m05.a(1, 1), 5.0f + 5.0f, 1e-4f) << "10 m from the start of span A"; }},
        {"a load made a settlement of support A, its value asked with its message", [] { point_loads(1); },
         "text \"S\"\nkey Enter 2\ntext \"1.5\"\nkey Enter\nkey Esc\n",
         [] {
             EXPECT_EQ(m05.kind(1), 4);
             EXPECT_EQ(m05.span(1), 1);
             EXPECT_FLOAT_EQ(m05.a(1, 1), 1.5f);
             EXPECT_FLOAT_EQ(m05.g(1, 1), 0.0f) << "the point load's value went with the kind";
             EXPECT_NE(last_message().find("Stützensenkung"_cp850), std::string::npos) << last_message();
         }},
        {"with a left cantilever the spans are O, A, B",
         [] {
             point_loads(1);
             m04.type(1) = 2;
         },
         "key Enter\ntext \"O\"\nkey Enter\nkey Esc\n", [] { EXPECT_EQ(m05.span(1), 0); }},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.what);
        Rddfts();
        m02.picture = 0;
        m02.design = 0;
        c.setup();
        run(M05, c.script);
        c.check();
    }
}

} // namespace
} // namespace qel::input
