// The input sequence run headless with scripted keys through the real window procedures: a new
// two-span T-beam typed mask by mask and saved, the input file read back with the shared reader;
// cancelling and backing out, which never save.
#include "Program/Qel/input/masks.h"

#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/Qel0123/wrdat.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/rdctxt.h"
#include "Program/Qel/input/savecheck.h"
#include "Program/Qel/input/testing/typed_beam_b.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/dlgbuf.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qel::input {
namespace {

namespace fs = std::filesystem;

class Sequence : public ::testing::Test {
protected:
    Sequence() {
        reset_qel0123_state();
        reset_input_state();
        for (const char *f : {"RUVO1.MSK", "RUVO1.num", "RUVO1.hlp"})
            fs::copy_file(fs::path(RUVO1_DATA_DIR) / f, fs::current_path() / f,
                          fs::copy_options::overwrite_existing);
        load_transfer_switch = 0;
    }
    ~Sequence() override {
        reset_qel0123_state();
        reset_input_state();
    }
    // Runs a new input (state word 1) to its end.
    void new_input(const std::string &script) {
        bench.script(script);
        msk::commal.status = 1;
        msk::commal.iexit = 0;
        try {
            Trmsk();
        } catch (const msk::test::ScriptEnd &) {
            ADD_FAILURE() << "the script ran out at step " << input_run.step << ", screen:\n" << screen();
        }
    }
    // One mask run with a script on a model the test has filled; its mask exit code.
    int run_mask(void (*mask)(int &), const std::string &script) {
        bench.script(script);
        int e = 0;
        mask(e);
        return e;
    }
    // The blocks as the saved input file gives them back.
    static void read_back() {
        reset_qel0123_blocks();
        int channel = 0, status = 0;
        Rddat(channel, status);
        ASSERT_EQ(status, 0);
    }
    std::string screen() const {
        std::string s;
        for (int r = 1; r <= 25; ++r)
            s += bench.row(r) + "\n";
        return s;
    }
    msk::test::Bench bench;
    test::WindowWatch watch;
};

// General data: concrete and design kept, grade B 35, both steels BSt 500 S, no openings, no
// self-weight, unit weight kept, no pictures; then the end of the mask forward.
const char *const kGeneralData = R"(key Enter
key Enter
text "35"
key Enter
key Enter
key Enter
key Enter
key Enter
key Enter
text "N"
key Enter
dump m02
key Enter
)";

// Spans: 5.00 m and 6.00 m, both on cross-section 1, a T-beam with the flange at the top:
// b0 = 30, d = 60, dO = 15, bO = 120 cm, edge distances 4 cm; the second span shares it.
const char *const kSpans = R"(text "5"
key Enter
key Enter
key Enter
text "O"
key Enter
text "30"
key Enter
text "60"
key Enter
text "15"
key Enter
key Enter
key Enter
text "120"
key Enter
key Enter
key Enter
text "6"
key Enter
dump m03
key Enter 11
key PgDn
key Enter
)";

// Supports: the first width, 30 cm, typed at support A goes to every support; the hinged
// supports keep their bearing; then the end of the table forward.
const char *const kSupports = R"(key Enter
text "30"
key Enter
key Enter
dump m04
key PgDn
key Enter
)";

// Loads: the first load kept a line load on span A from its start, g = 10, p = 5 kN/m to the end
// of the beam; page down past the empty row, then forward at the key legend.
const char *const kLoads = R"(key Enter
key Enter
key Enter
text "10"
key Enter
text "5"
key Enter
key PgDn
key PgDn
key Enter
)";

// Options: 10 % redistribution, then forward; output: single text selection with the long bending
// design, then forward.
const char *const kOptions = R"(text "10"
key Enter
key Enter
alt D
alt P
dump m07
key Enter
)";

TEST_F(Sequence, TwoSpanTeeBeamTypedSavedAndReadBack) {
    new_input(std::string(kGeneralData) + kSpans + kSupports + kLoads + kOptions);
    EXPECT_TRUE(bench.done()) << bench.pending() << " steps left";
    EXPECT_EQ(msk::commal.iexit, 0);

    // What was typed, read back from the file.
    read_back();
    EXPECT_EQ(m02.concrete, 1);
    EXPECT_EQ(m02.design, 1);
    EXPECT_EQ(m02.grade, 35);
    EXPECT_EQ(m02.emod, 34000.0f) << "the modulus of B 35";
    EXPECT_EQ(m02.picture, 0);
    EXPECT_EQ(m02.selfweight, 0);
    EXPECT_EQ(m03.n, 2);
    EXPECT_FLOAT_EQ(m03.length(1), 5.0f);
    EXPECT_FLOAT_EQ(m03.length(2), 6.0f);
    EXPECT_EQ(m03.cs(1), 1);
    EXPECT_EQ(m03.cs(2), 1) << "the second span shares the cross-section";
    EXPECT_EQ(m03.nq, 1);
    EXPECT_EQ(m03.type(1), 3);
    EXPECT_FLOAT_EQ(m03.b0(1), 30.0f);
    EXPECT_FLOAT_EQ(m03.d(1), 60.0f);
    EXPECT_FLOAT_EQ(m03.t_top(1), 15.0f);
    EXPECT_FLOAT_EQ(m03.b_top(1), 120.0f);
    EXPECT_FLOAT_EQ(m03.edge_top(1), 4.0f);
    EXPECT_FLOAT_EQ(m03.edge_bot(1), 4.0f);
    EXPECT_EQ(m03.haunch, 0);
    EXPECT_EQ(m04.ns, 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(m04.type(k), 0) << k;
        EXPECT_FLOAT_EQ(m04.width(k), 30.0f) << k;
    }
    EXPECT_EQ(m05.count, 1);
    EXPECT_EQ(m05.kind(1), 0);
    EXPECT_EQ(m05.span(1), 1);
    EXPECT_FLOAT_EQ(m05.a(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(m05.g(1, 1), 10.0f);
    EXPECT_FLOAT_EQ(m05.p(1, 1), 5.0f);
    EXPECT_EQ(m06.redis_pct, 10);
    EXPECT_EQ(m07.text_mode, 3);
    EXPECT_EQ(m07.text_sel(8), 4) << "long bending design on";
    EXPECT_EQ(m07.text_sel(7), 3) << "short bending design off";
}

TEST_F(Sequence, BeamWithCantileverColumnAndSpringTypedAndReadBack) {
    new_input(qel::typed_beam::typed_beam_b_script());
    EXPECT_TRUE(bench.done()) << bench.pending() << " steps left";
    EXPECT_EQ(msk::commal.iexit, 0);
    read_back();
    qel::typed_beam::check_typed_beam_b();
    EXPECT_EQ(m05.span(1), 0) << "the load entered on span 1 moved with the cantilever to keep its span";
}

TEST_F(Sequence, CancelWritesNothing) {
    new_input("key Esc\n");
    EXPECT_EQ(msk::commal.iexit, 3);
    EXPECT_FALSE(fs::exists("ARB1"));
}

TEST_F(Sequence, BackingOutOfANewInputKeepsWhatWasTyped) {
    // Grade B 45 typed, then page up back to the first field and out of the mask.
    new_input("key Enter\nkey Enter\ntext \"45\"\nkey Enter\nkey PgUp\nkey PgUp\n");
    EXPECT_EQ(msk::commal.iexit, 5);
    EXPECT_EQ(m02.dflt_marker, 100);
    // The next new input starts from what was typed, not from the defaults, and stores marker 1.
    new_input("key Esc\n");
    EXPECT_EQ(m02.grade, 45);
    EXPECT_EQ(m02.dflt_marker, 1) << "the marker serves one new input only";
}

// A saved input of the two-span beam for the modifications.
void saved_two_spans() {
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
    int channel = 0, status = 0;
    Wrdat(channel, status);
    ASSERT_EQ(status, 0);
}

TEST_F(Sequence, DirectSaveFromTheFirstMenuSavesThePosition) {
    saved_two_spans();
    bench.script("text \"7\"\nkey Enter\n");
    msk::commal.status = 3;
    msk::commal.iexit = 3; // left by an earlier, cancelled input
    Trmsk();
    EXPECT_TRUE(bench.done());
    EXPECT_EQ(msk::commal.iexit, 0) << "so the main routine saves the position";
}

TEST_F(Sequence, DirectSelectionAfterAnInterimSaveOffersTheGroupsReached) {
    // The position was saved in the middle of its input in mask group 3 (the supports).
    msk::compos.pint(14) = 3;
    msk::compos.pint(15) = 1;
    struct Choice {
        int start;
        const char *script;
        int step;
    };
    const Choice cases[] = {
        {1, "text \"5\"\nkey Enter\ntext \"3\"\nkey Enter\n", 8}, // item 5 cannot be chosen, 3 can
        {-99, "text \"5\"\nkey Enter\n", 11},                     // from the end of the sequence all
        {1, "key Esc\n", -1},
    };
    for (const Choice &c : cases) {
        bench.script(c.script);
        int k = c.start;
        M01(k);
        EXPECT_EQ(k, c.step) << c.script;
        EXPECT_TRUE(bench.done()) << c.script;
    }
    EXPECT_EQ(bench.at(24, 7, 32), " Direktanwahl der Eingabemasken ");
}

TEST_F(Sequence, DirectSaveOfAModelThatFailsItsChecksIsRefused) {
    Rddfts();
    m03.n = 1; // one span without length: the span table would not let it go
    int channel = 0, status = 0;
    Wrdat(channel, status);
    const std::string before = suite::testing::slurp("ARB1");
    // Save chosen: refused with its message (a key closes it), the menu again, Escape.
    bench.script("text \"7\"\nkey Enter\nkey Enter\nkey Esc\n");
    msk::commal.status = 3;
    Trmsk();
    EXPECT_TRUE(bench.done()) << bench.pending() << " steps left";
    EXPECT_EQ(msk::commal.iexit, 3);
    EXPECT_EQ(suite::testing::slurp("ARB1"), before) << "nothing was saved";
}

TEST_F(Sequence, InterimSaveWritesATidyModelAndLeavesTheMasksOne) {
    saved_two_spans();
    m03.kind(2) = 1;
    m03.cs_l(2) = m03.cs_r(2) = 1;
    m03.haunch_l(2) = 4.0f;
    m03.haunch_r(2) = 3.0f; // do not fit the 6 m span: tidied on leaving the mask
    m03.haunch = 0;         // not yet recomputed by the mask
    int written = -1;
    write_prepared_copy(written);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(m03.haunch, 0) << "the mask's model is left as it was";
    EXPECT_EQ(m03.haunch_l(2), 4.0f);
    reset_qel0123_blocks();
    int channel = 0, status = 0;
    Rddat(channel, status);
    EXPECT_EQ(m03.haunch, 1) << "the file has the haunch switch of its variable span";
    EXPECT_EQ(m03.haunch_l(2), 0.0f);
    EXPECT_EQ(m03.haunch_r(2), 0.0f);
}

struct Refused {
    const char *what;
    const char *script;  // up to the message; a key closes it, Escape ends the mask
    const char *message; // words of the help text shown (code page 850)
};

// The lines of the last message shown.
std::string last_message() {
    std::string s;
    for (int i = 1; i <= 24; ++i)
        s += std::string(msk::dlgbuf.line(i).view()) + "\n";
    return s;
}

TEST_F(Sequence, GeneralDataRefuseWrongValues) {
    const Refused cases[] = {
        {"steel code 2", "key Enter\nkey Enter\nkey Enter\ntext \"2\"\nkey Enter\n", "nicht zul"},
        {"unit weight 36 for concrete", "key Enter 7\ntext \"36\"\nkey Enter\n", "zwischen 12 und 35"},
        {"unit weight 0.5", "key Enter 7\ntext \"0.5\"\nkey Enter\n", "zwischen 1,0 und 99,9"},
    };
    for (const Refused &c : cases) {
        Rddfts();
        msk::dlgbuf = {};
        bench.script(std::string(c.script) + "key Enter\nkey Esc\n");
        int e = 0;
        M02(e);
        EXPECT_EQ(e, -2) << c.what;
        EXPECT_NE(last_message().find(c.message), std::string::npos) << c.what << ":\n" << last_message();
    }
}

// Pixels of the picture's black lines in rows 19 to 23 (640 x 350: cells of 8 x 14 pixels).
int picture_pixels() {
    const plat::Surface &surface = msk::screen();
    int ink = 0;
    for (int y = 18 * 14; y < 23 * 14; ++y)
        for (int x = 0; x < 640; ++x)
            ink += surface.pixel(x, y) == 0 ? 1 : 0;
    return ink;
}

TEST_F(Sequence, MissingPictureLeavesTheSpanTableWithoutIt) {
    Rddfts();
    ASSERT_EQ(m02.picture, 1);
    EXPECT_EQ(run_mask(M03, "key Esc\n"), -2) << "the mask works on without its picture";
    EXPECT_EQ(picture_pixels(), 0);
    ASSERT_FALSE(watch.window().empty());
    EXPECT_NE(watch.window().back().find("QELRG.001 fehlt"), std::string::npos) << watch.window().back();
}

TEST_F(Sequence, SpanTableWithItsPicture) {
    Rddfts();
    for (const char *f : {"QELRG.001", "ZGRA.DAT"})
        fs::copy_file(fs::path(RUVO1_DATA_DIR) / f, fs::current_path() / f,
                      fs::copy_options::overwrite_existing);
    EXPECT_EQ(run_mask(M03, "key Esc\n"), -2);
    EXPECT_TRUE(watch.window().empty()) << watch.window().front();
    EXPECT_GT(picture_pixels(), 200) << "the type pictures are drawn in rows 19 to 23";
}

TEST_F(Sequence, OutputOptionsNeedAnOutputAndAreKeptForNewInputs) {
    Rddfts();
    msk::dlgbuf = {};
    // No text and no graphics: forward is refused with its message (a key closes it); the options
    // are kept for new inputs, and Escape leaves the mask, which stores them all the same.
    EXPECT_EQ(run_mask(M07, "alt C\nalt G\nkey Enter\nkey Enter\nalt 2\nkey Esc\n"), -2);
    EXPECT_TRUE(bench.done()) << bench.pending() << " steps left";
    EXPECT_NE(last_message().find("keine Ausgabe"), std::string::npos) << last_message();
    EXPECT_EQ(m07.text_mode, 2);
    EXPECT_EQ(m07.graph_mode, 2);
    EXPECT_EQ(m07.saved_flag, 1);

    // The next new input starts with them.
    Rddfts();
    int read = 1;
    Ruvaus(read);
    EXPECT_EQ(m07.text_mode, 2);
    EXPECT_EQ(m07.graph_mode, 2);
}

TEST_F(Sequence, DeflectionsOnLockSupportForcesForFullLoad) {
    Rddfts();
    // Alt D switches " Durchbiegungen" on: the table of the deflection values is drawn and walked.
    EXPECT_EQ(run_mask(M06, "alt D\nkey Esc\n"), -2);
    EXPECT_EQ(m06.state(8), 4) << "deflections on";
    EXPECT_EQ(m06.state(2), 1) << "support forces for full load on and locked";
    EXPECT_EQ(bench.at(7, 18, 1), "\xE8") << "the column head of the creep coefficient";
    EXPECT_EQ(bench.at(14, 21, 6), "-0.000");
}

TEST_F(Sequence, RedistributionWithoutDesignIsRefused) {
    Rddfts();
    m02.design = 0;
    msk::dlgbuf = {};
    EXPECT_EQ(run_mask(M06, "text \"5\"\nkey Enter\nkey Enter\nkey Esc\n"), -2);
    EXPECT_EQ(m06.redis_pct, 0);
    EXPECT_NE(last_message().find("Ohne Bemessung ist keine Umlagerung"), std::string::npos)
        << last_message();
}

TEST_F(Sequence, ZeroLengthDeletesASpanWithItsLoads) {
    // Three spans of 5, 6 and 7 m on one rectangle 30 x 60 cm; a point load on each span.
    Rddfts();
    m02.picture = 0;
    m03.n = 3;
    m04.ns = 4;
    const float lengths[] = {5.0f, 6.0f, 7.0f};
    for (int i = 1; i <= 3; ++i) {
        m03.length(i) = lengths[i - 1];
        m03.cs(i) = 1;
    }
    m03.b0(1) = 30.0f;
    m03.d(1) = 60.0f;
    m05.count = 3;
    for (int l = 1; l <= 3; ++l) {
        m05.kind(l) = 1;
        m05.span(l) = l;
        m05.g(l, 1) = 10.0f * static_cast<float>(l);
    }
    // Row 1 passed with Enter (the rectangle's flange fields are passed over), 0 as the length of
    // span 2, Escape.
    EXPECT_EQ(run_mask(M03, "key Enter 8\ntext \"0\"\nkey Enter\nkey Esc\n"), -2);
    EXPECT_TRUE(bench.done()) << bench.pending() << " steps left";
    EXPECT_EQ(m03.n, 2);
    EXPECT_FLOAT_EQ(m03.length(2), 7.0f);
    EXPECT_EQ(bench.at(3, 9, 9), " 2  7.000") << "span 3 moved up into row 2";
    EXPECT_EQ(bench.at(3, 10, 9), "         ") << "the row after the last span is blank";
    EXPECT_EQ(m05.count, 2) << "the load on the deleted span went with it";
    EXPECT_EQ(m05.span(2), 2);
    EXPECT_FLOAT_EQ(m05.g(2, 1), 30.0f);
    EXPECT_EQ(m04.ns, 3);
}

TEST_F(Sequence, GeneralDataScreen) {
    Rddfts();
    run_mask(M02, "key Enter\nkey Enter\ntext \"35\"\nkey Enter\nkey Esc\n");
    EXPECT_EQ(bench.at(7, 10, 5), "Beton");
    EXPECT_EQ(bench.at(13, 10, 2), "35");
    EXPECT_EQ(bench.at(71, 18, 5), "34000") << "the modulus of the grade";
    EXPECT_EQ(bench.at(30, 12, 10), " BSt 500 S");
    EXPECT_EQ(bench.at(71, 21, 6), "  25.0");
}

// A beam of spans of the given lengths on a rectangle 30 x 60 cm of B 25 with design, its supports
// hinged on concrete, without widths, without pictures.
void supports_model(std::initializer_list<float> lengths) {
    Rddfts();
    m02.picture = 0;
    m03.n = static_cast<int>(lengths.size());
    int i = 0;
    for (float l : lengths) {
        m03.length(++i) = l;
        m03.cs(i) = 1;
    }
    m03.b0(1) = 30.0f;
    m03.d(1) = 60.0f;
    m04.ns = m03.n + 1;
}

TEST_F(Sequence, SupportTypesTriedAgainstTheRestraints) {
    struct Case {
        const char *what;
        const char *script; // Escape ends the mask
        int left, right;    // types after the mask
        const char *message;
        int spans = 1;
    };
    // Support 1: type, width, bearing; then support 2's type.
    const Case cases[] = {
        {"hinged and hinged", "key Enter 3\nkey Enter\nkey Esc\n", 0, 0, nullptr},
        {"hinged and a cantilever end hold too little",
         "key Enter 3\ntext \"Kragarm\"\nkey Enter\nkey Enter\nkey Esc\n", 0, 0, "nicht mehr gehalten"},
        {"full fixity holds a cantilever",
         "text \"Volleinsp.\"\nkey Enter 3\ntext \"Kragarm\"\nkey Enter\nkey Esc\n", 3, 2, nullptr},
        {"an inner support offers no cantilever end", "key Enter 3\ntext \"Kragarm\"\nkey Enter\nkey Esc\n",
         0, 0, nullptr, 2},
    };
    for (const Case &c : cases) {
        if (c.spans == 2)
            supports_model({5.0f, 5.0f});
        else
            supports_model({5.0f});
        msk::dlgbuf = {};
        EXPECT_EQ(run_mask(M04, c.script), -2) << c.what;
        EXPECT_TRUE(bench.done()) << c.what << ": " << bench.pending() << " steps left";
        EXPECT_EQ(m04.type(1), c.left) << c.what;
        EXPECT_EQ(m04.type(2), c.right) << c.what;
        if (c.message) {
            EXPECT_NE(last_message().find(c.message), std::string::npos) << c.what << ":\n" << last_message();
        }
    }
}

TEST_F(Sequence, SupportsTableOffersWhatTheTypeAndDesignAllow) {
    // An inner support fully fixed becomes hinged when the mask opens; inner supports offer two types.
    supports_model({5.0f, 5.0f});
    m04.type(2) = 3;
    EXPECT_EQ(run_mask(M04, "key Esc\n"), -2);
    EXPECT_EQ(m04.type(2), 0);
    EXPECT_EQ(bench.at(10, 7, 10), "Gelenkig  ") << screen();
    EXPECT_EQ(bench.at(6, 6, 1), "A");
    EXPECT_EQ(bench.at(10, 3, 8), "Lagerart") << "the column heads of the mask texts";

    // Without design the width and bearing are blank and passed; the vertical spring is offered.
    supports_model({5.0f, 5.0f});
    m02.design = 0;
    EXPECT_EQ(run_mask(M04, "key Enter\ntext \"12.5\"\nkey Enter\nkey Esc\n"), -2);
    EXPECT_TRUE(bench.done()) << bench.pending() << " steps left";
    EXPECT_FLOAT_EQ(m04.vert_spring(1), 12.5f);
    EXPECT_EQ(bench.at(22, 6, 18), std::string(18, ' ')) << "width and bearing blank";
}

TEST_F(Sequence, LeftCantileverRenamesTheSupportsAndKeepsTheLoadsOnTheirSpans) {
    supports_model({1.5f, 5.0f});
    m05.count = 1;
    m05.kind(1) = 0;
    m05.span(1) = 2; // the 5 m span
    EXPECT_EQ(run_mask(M04, "text \"Kragarm\"\nkey Enter\nkey Esc\n"), -2);
    EXPECT_EQ(bench.at(6, 6, 2) + bench.at(6, 7, 2) + bench.at(6, 8, 2), "  A B ");
    EXPECT_EQ(m05.span(1), 1) << "counted from the first real support";
    EXPECT_EQ(run_mask(M04, "text \"Gelenkig\"\nkey Enter\nkey Esc\n"), -2);
    EXPECT_EQ(bench.at(6, 6, 2) + bench.at(6, 7, 2), "A B ");
    EXPECT_EQ(m05.span(1), 2) << "and back";
}

TEST_F(Sequence, SpringAndFixityReplaceEachOtherAndTheColumns) {
    // Support 2 of two spans on a column below; a typed spring replaces the column.
    supports_model({5.0f, 5.0f});
    for (int k = 1; k <= 3; ++k)
        m04.width(k) = 30.0f;
    m04.type(2) = 1;
    m04.col_code(2) = 1;
    m04.below_h(2) = 3.0f;
    m04.below_d1(2) = m04.below_d2(2) = 30.0f;
    m04.rot_spring(2) = 20.25f;
    EXPECT_EQ(run_mask(M04, "key Enter 6\nkey Down 3\ntext \"15\"\nkey Enter\nkey Esc\n"), -2);
    EXPECT_TRUE(bench.done()) << bench.pending() << " steps left";
    EXPECT_FLOAT_EQ(m04.rot_spring(2), 15.0f);
    EXPECT_EQ(m04.col_code(2), 0);
    EXPECT_FLOAT_EQ(m04.below_h(2), 0.0f) << "the column went with its code";

    // The end support of one span: a degree of fixity replaces the spring.
    supports_model({5.0f});
    m04.width(1) = m04.width(2) = 30.0f;
    m04.type(2) = 1;
    m04.rot_spring(2) = 10.0f;
    EXPECT_EQ(run_mask(M04, "key Enter 7\nkey Down\ntext \"50\"\nkey Enter\nkey Esc\n"), -2);
    EXPECT_TRUE(bench.done()) << bench.pending() << " steps left";
    EXPECT_FLOAT_EQ(m04.fixity(2), 50.0f);
    EXPECT_FLOAT_EQ(m04.rot_spring(2), 0.0f);
}

TEST_F(Sequence, SupportsMaskLeftForwardChecksTheTable) {
    struct Case {
        const char *what;
        float length;
        float width;
        int right_type;
        const char *message;
        int support, field; // where the cursor is held
    };
    const Case cases[] = {
        {"an elastic fixity without spring", 5.0f, 30.0f, 1, "ohne Drehfeder", 2, 1},
        {"design without a support width", 5.0f, 0.0f, 0, "Auflagerbreite", 1, 2},
        {"supports as wide as the span", 0.3f, 30.0f, 0, "halben Auflagerbreiten", 1, 1},
    };
    for (const Case &c : cases) {
        supports_model({c.length});
        m04.width(1) = m04.width(2) = c.width;
        m04.type(2) = c.right_type;
        msk::dlgbuf = {};
        // Page down, Enter on the page button: the message (a key closes it), then Escape.
        EXPECT_EQ(run_mask(M04, "key PgDn\nkey Enter\nkey Enter\nkey Esc\n"), -2) << c.what;
        EXPECT_TRUE(bench.done()) << c.what << ": " << bench.pending() << " steps left";
        EXPECT_NE(last_message().find(c.message), std::string::npos) << c.what << ":\n" << last_message();
    }
}

// Support 2 of two 5 m spans, an elastic fixity on concrete 30 cm wide, whose column code field is
// reached with six Enters.
void column_model() {
    supports_model({5.0f, 5.0f});
    for (int k = 1; k <= 3; ++k)
        m04.width(k) = 30.0f;
    m04.type(2) = 1;
    m02.emod = 30000.0f;
}

TEST_F(Sequence, ColumnsBoxGivesTheSpringOfBothColumns) {
    column_model();
    // Both sides: below 3.0 m with its dimension along the beam taken from the width (Enter), then
    // 30; above 3.0 m fixed (Alt+E in its row), 30 x 30; Escape closes the box, and the mask.
    const std::string box =
        "text \"3\"\nkey Enter\nkey Enter\ntext \"30\"\nkey Enter\n"
        "text \"3\"\nkey Enter\nalt E\ntext \"30\"\nkey Enter\ntext \"30\"\nkey Enter\nkey Esc\n";
    EXPECT_EQ(run_mask(M04, "key Enter 6\ntext \"beids.\"\nkey Enter\n" + box + "key Esc\n"), -2);
    EXPECT_TRUE(bench.done()) << bench.pending() << " steps left";
    EXPECT_EQ(m04.col_code(2), 3);
    EXPECT_FLOAT_EQ(m04.below_d2(2), 30.0f) << "the support width";
    EXPECT_EQ(m04.below_fix(2), 0);
    EXPECT_EQ(m04.above_fix(2), 1);
    // 3EI/h + 3EI/h (1 + 0.3333), I = 30^4 / 12 cm^4, E = 30000 MN/m2, h = 3 m.
    const double k3 = 3.0 * 30000.0 * (30.0 * 30.0 * 30.0 * 30.0 / 12.0 * 1e-8) / 3.0;
    EXPECT_NEAR(m04.rot_spring(2), k3 * (2.0 + 0.3333), 1e-3);
    EXPECT_NEAR(m04.rot_spring(2), 47.249, 1e-3);
    EXPECT_EQ(bench.at(48, 7, 9), "    47.25") << "the table drawn again with the spring";
}

TEST_F(Sequence, ColumnsBoxClosesKeepingWhatWasTyped) {
    // Escape, page up and page down all close the box; a click on " Einspannung " fixes the foot.
    const double k3 = 3.0 * 30000.0 * (30.0 * 30.0 * 30.0 * 30.0 / 12.0 * 1e-8) / 3.0;
    struct Case {
        const char *close;
        const char *fixity; // keys before closing
        int fix;
    };
    const Case cases[] = {
        {"key Esc\n", "", 0},
        {"key PgUp\n", "click 60 12\n", 1},
        {"key PgDn\n", "alt E\nalt G\n", 0},
    };
    for (const Case &c : cases) {
        column_model();
        const std::string box = "text \"3\"\nkey Enter\ntext \"30\"\nkey Enter\ntext \"30\"\nkey Enter\n" +
                                std::string(c.fixity) + c.close;
        EXPECT_EQ(run_mask(M04, "key Enter 6\ntext \"unten\"\nkey Enter\n" + box + "key Esc\n"), -2)
            << c.close;
        EXPECT_TRUE(bench.done()) << c.close << bench.pending() << " steps left";
        EXPECT_FLOAT_EQ(m04.below_h(2), 3.0f) << c.close;
        EXPECT_EQ(m04.below_fix(2), c.fix) << c.close;
        EXPECT_NEAR(m04.rot_spring(2), k3 * (1.0 + 0.3333 * c.fix), 1e-3) << c.close;
    }
}

TEST_F(Sequence, SupportsTableWithTheSystemBelowIt) {
    supports_model({1.5f, 5.0f, 6.0f});
    m02.picture = 1;
    m04.type(1) = 2;
    fs::copy_file(fs::path(RUVO1_DATA_DIR) / "ZGRA.DAT", fs::current_path() / "ZGRA.DAT",
                  fs::copy_options::overwrite_existing);
    for (int k = 1; k <= 4; ++k)
        m04.width(k) = 30.0f;
    // Drawn when the mask opens and again when it is left forward (page down, Enter on the button).
    EXPECT_EQ(run_mask(M04, "key PgDn\nkey Enter\n"), 2);
    EXPECT_TRUE(watch.window().empty()) << watch.window().front();
    const plat::Surface &surface = msk::screen();
    const int face = surface.pixel(4, 20 * 14);
    int ink = 0;
    for (int y = 17 * 14; y < 23 * 14; ++y)
        for (int x = 0; x < 640; ++x)
            ink += surface.pixel(x, y) != face ? 1 : 0;
    EXPECT_GT(ink, 200) << "the beam, its supports and letters below the table";
}

TEST_F(Sequence, SupportsAndColumnsTextsLeaveTheFieldCellsFree) {
    struct Cells {
        int block;
        int first_line, last_line;               // lines of the table rows
        std::vector<std::pair<int, int>> fields; // screen column and width of each field
    };
    // Supports: fields at offset + C0 - 1 with the table's origin at row 1, column 2 (as the step
    // control redraws it); columns box: fields and buttons at the box's C0 8 less one.
    const Cells cases[] = {
        {4, 6, 16, {{10, 10}, {22, 6}, {30, 10}, {41, 6}, {48, 9}, {61, 3}, {68, 9}}},
        {43, 5, 5, {{22, 6}, {31, 6}, {40, 6}, {49, 8}, {58, 13}}},
        {44, 5, 6, {{22, 6}, {31, 6}, {40, 6}, {49, 8}, {58, 13}}},
    };
    for (const Cells &c : cases) {
        int n = 0, w = 0, y = 0, x = 0;
        Rdctxt(c.block, n, w, y, x);
        ASSERT_GE(n, c.last_line) << c.block;
        if (c.block == 4) {
            EXPECT_EQ(y, 1);
            EXPECT_EQ(x, 2);
            EXPECT_EQ(ctext.line(17).view().substr(1, 1), "\xC8")
                << "the bottom frame starts where it is redrawn";
        } else {
            EXPECT_GE(8 + w - 1, 70) << "the box holds the buttons, block " << c.block;
        }
        for (int line = c.first_line; line <= c.last_line; ++line)
            for (const auto &[col, width] : c.fields) {
                const int first = c.block == 4 ? col - x : col - 8;
                EXPECT_EQ(std::string(ctext.line(line).view().substr(std::size_t(first), std::size_t(width))),
                          std::string(std::size_t(width), ' '))
                    << "block " << c.block << " line " << line << " column " << col;
            }
    }
}

} // namespace
} // namespace qel::input
