// The input sequence run headless with scripted keys through the real window procedures: a new
// two-span T-beam typed mask by mask and saved, the input file read back with the shared reader;
// cancelling and backing out, which never save.
#include "Program/Qel/input/masks.h"

#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "Program/Qel/Qel0123/beamhooks.h"
#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/rddfts.h"
#include "Program/Qel/Qel0123/wrdat.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/savecheck.h"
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

namespace qel::input {
namespace {

namespace fs = std::filesystem;

class Sequence : public ::testing::Test {
protected:
    Sequence() {
        reset_qel0123_state();
        reset_input_state();
        for (const char *f : {"RUVO1.MSK", "RUVO1.num", "RUVO1.hlp"})
            fs::copy_file(fs::path(RUVO1_DATA_DIR) / f, fs::current_path() / f, fs::copy_options::overwrite_existing);
        beam_hooks().lw_switch = 0;
        beam_hooks().window_line = [this](std::string_view s) { window.emplace_back(s); };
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
    std::string screen() const {
        std::string s;
        for (int r = 1; r <= 25; ++r)
            s += bench.row(r) + "\n";
        return s;
    }
    msk::test::Bench bench;
    std::vector<std::string> window;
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
    new_input(std::string(kGeneralData) + kSpans + kLoads + kOptions);
    EXPECT_TRUE(bench.done()) << bench.pending() << " steps left";
    EXPECT_EQ(msk::commal.iexit, 0);

    // What was typed, read back from the file.
    reset_qel0123_blocks();
    int channel = 0, status = 0;
    Rddat(channel, status);
    ASSERT_EQ(status, 0);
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
        {-99, "text \"5\"\nkey Enter\n", 11},                       // from the end of the sequence all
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
    ASSERT_FALSE(window.empty());
    EXPECT_NE(window.back().find("QELRG.001 fehlt"), std::string::npos) << window.back();
}

TEST_F(Sequence, SpanTableWithItsPicture) {
    Rddfts();
    for (const char *f : {"QELRG.001", "ZGRA.DAT"})
        fs::copy_file(fs::path(RUVO1_DATA_DIR) / f, fs::current_path() / f, fs::copy_options::overwrite_existing);
    EXPECT_EQ(run_mask(M03, "key Esc\n"), -2);
    EXPECT_TRUE(window.empty()) << window.front();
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
    EXPECT_NE(last_message().find("Ohne Bemessung ist keine Umlagerung"), std::string::npos) << last_message();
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

} // namespace
} // namespace qel::input
