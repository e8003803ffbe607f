// The position shell of the input program in a project of the set-up tool, headless with scripted
// keys: a new position with its description, opening and copying it, the choice from a list longer
// than its window, the save of the position, and the batch mask that hands two positions to the
// calculation program.
#include "platform/window/front/program_window.h"

#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "tests/e2e/beam_input.h"

#include "Library/Msklib/blocks.h"
#include "Library/Msklib/shell/inialr.h"
#include "Library/Msklib/shell/mask.h"
#include "environment/setup/project_setup.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/qwmeta.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/file_testing.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "platform/window/window.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace plat::literals;
using suite::testing::slurp;
using suite::testing::spit;

class PositionShell : public ::testing::Test {
protected:
    void SetUp() override {
        msk::reset_msklib_state();
        root_ = tree_.root() / "env";
        fs::create_directories(root_ / "bin");
        for (const char *p : {"ruvo4", "stapel", "brixt32", "qxman"}) {
            std::ofstream(root_ / "bin" / p) << "#!/bin/sh\nexit 0\n";
            fs::permissions(root_ / "bin" / p, fs::perms::owner_all);
        }
        env::SetupOptions o;
        o.root = root_;
        // Stand-ins of the programs first (a chain is only logged); the shipped files of the
        // calculation and output programs come from their build folders.
        o.programs = (root_ / "bin").string() + ":" + RUVO4_DIR + ":" + RUVOA_DIR;
        o.chain_mode = "log";
        ASSERT_EQ(env::create_environment(o), "");
        project_ = root_ / "c" / "VEMTRAX" / "W1" / "D1";
        spit(project_.parent_path() / "$.NAM", "Beispielprojekt\r\n");
        fs::copy_file(fs::path(MASK_DIR) / "hoqx.msk", root_ / "c" / "VEMTRAX" / "hoqx.msk");
        setenv("VEMTRAX_CONFIG", env::config_file(root_).c_str(), 1);
        setenv("VEMTRAX_USER", "anna", 1);
        plat::reload_suite_config();
        old_ = fs::current_path();
        fs::current_path(work());
        plat::set_box_echo(false);
    }
    void TearDown() override {
        fs::current_path(old_);
        unsetenv("VEMTRAX_USER");
        msk::reset_msklib_state();
    }
    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }

    // One run of the input program's shell: start-up, the main mask, and what the main program
    // does with its state word (a new or opened position is saved as if its input was complete).
    struct Run {
        int state = -1;
        std::string next; // the program chained to, "" when the mask returned
        std::string error;
    };
    Run run(const std::string &script, const std::string &dumps = {}) {
        return run_with(
            script, [] { msk::Mask(); }, dumps);
    }
    // The direct start with a position name: action 1 new, 3 open.
    Run run_direct(const std::string &script, const std::string &argument, int action, int passes = 1) {
        return run_with(script, [=, this] {
            msk::qwmeta.zweit = action == 1 ? 1 : 0;
            msk::commal.status = 3;
            plat::Text<16> name(argument);
            for (int p = 1; p <= passes; ++p) {
                msk::commal.iexit = 0;
                msk::Modifi(name);
                if (p < passes)
                    save_as_input();
            }
        });
    }
    void save_as_input() {
        spit(work() / "arb1", "10000 eingabe " + std::string(msk::compos.pname.trimmed()) + "\r\n");
        int st = 0;
        msk::comzus.maskgroup = 6;
        msk::Pabspr(st);
        saved_status_ = st;
    }
    Run run_with(const std::string &script, const std::function<void()> &shell,
                 const std::string &dumps = {}) {
        // Each run is a program of its own: nothing of the last one is left in the blocks.
        msk::reset_msklib_state();
        Run r;
        plat::ProgramWindowOptions o;
        o.ui = "headless";
        o.script_text = script;
        o.dump_dir = dumps.empty() ? (tree_.root() / "dumps").string() : dumps;
        fs::create_directories(o.dump_dir);
        const auto result = plat::run_program_window(o, [&] {
            try {
                start_up();
                msk::comzus.nkinds = 2;
                msk::comzus.kinds(1) = 16;
                msk::comzus.kinds(2) = 17;
                msk::commal.iexit = 0;
                shell();
                r.state = msk::commal.status;
                if (r.state == 1 || r.state == 3)
                    save_as_input();
            } catch (const plat::ProgramEnd &e) {
                r.next = e.next_program;
                plat::finish_program(e);
            }
            return 0;
        });
        r.error = result.error;
        return r;
    }
    static void start_up() {
        plat::Arr<plat::Text<12>, 5> files;
        files(1) = "RUVO1.EXE";
        files(2) = "RUVO4.EXE";
        plat::Arr<plat::Text<5>, 5> ids;
        ids.fill(plat::Text<5>("Q.065"));
        msk::Inialr(16, 10, 0, 0, 16, plat::Text<5>("Q.065"), files, plat::Text<50>("STAHLBETONTRÄGER"_cp850),
                    7, plat::Text<8>("RECHNEN"), plat::Text<5>("4.50p"), plat::Text<10>("30.04.1994"), ids, 0,
                    0);
    }
    std::string dump(const std::string &name) { return slurp(tree_.root() / "dumps" / (name + ".txt")); }
    std::string plann_row(int n) {
        return slurp(project_ / "PLANN").substr(static_cast<std::size_t>(n - 1) * 400, 400);
    }

    suite::testing::TempTree tree_{"posshell"};
    fs::path root_, project_, old_;
    int saved_status_ = -1;
};

// How often a text stands in another.
std::size_t count_of(const std::string &text, const std::string &part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The modification date as the service library writes it, from the file's own time.
std::string file_date(const fs::path &p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    const std::time_t tt = st.st_mtime;
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &tm);
    return (std::string(buf) + std::string(25, ' ')).substr(0, 25);
}

// Keys of a new position: menu item 1, the name, the end step's button, a description line and
// the end of the description table.
std::string new_position_keys(const std::string &name, const std::string &line) {
    return "text \"1\"\nkey Enter\ntext \"" + name +
           "\"\nkey Enter\ndump name\nkey PgDn\ndump description\n" + "text \"" + line +
           "\"\nkey Enter\nkey PgDn 3\n";
}

TEST_F(PositionShell, NewPositionWithItsDescriptionIsSaved) {
    const Run r = run("dump main\n" + new_position_keys("TRAEGER1", "Erste Zeile"));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.state, 1);
    EXPECT_EQ(saved_status_, 0);
    EXPECT_NE(dump("main").find("Projekt:   Beispielprojekt"), std::string::npos) << dump("main");
    EXPECT_NE(dump("main").find("1  Neue Position"), std::string::npos);
    EXPECT_NE(dump("name").find("Positionsname:  TRAEGER1"), std::string::npos) << dump("name");
    EXPECT_NE(dump("description").find("Beschreibung der Position"), std::string::npos);

    // The row of the list: name, program, input and load-transfer flags, the layout word, a free
    // claim, the creator and both dates from the input file's time.
    const std::string row = plann_row(1);
    EXPECT_EQ(row.substr(345, 16), "TRAEGER1        ");
    EXPECT_EQ(row.substr(361, 5), "Q.065");
    EXPECT_EQ(row.substr(0, 20), "10000000000000011000");
    EXPECT_EQ(row.substr(80, 5), "4.50 ") << "the layout word 410 stores the version";
    EXPECT_EQ(row.substr(85, 10), "    0    0") << "no interim save";
    EXPECT_EQ(row[95], '\0') << "the claim is free";
    EXPECT_EQ(row.substr(145, 4), "anna");
    const std::string date = file_date(project_ / "dat0001.001");
    EXPECT_EQ(row.substr(195, 25), date);
    EXPECT_EQ(row.substr(220, 25), date);
    EXPECT_EQ(slurp(project_ / "dat0001.001"), "10000 eingabe TRAEGER1\r\n");
    EXPECT_EQ(slurp(project_ / "dat0001.000").substr(0, 13), "Erste Zeile  ");
}

TEST_F(PositionShell, OpenThenCopyKeepsTheSource) {
    ASSERT_EQ(run(new_position_keys("TRAEGER1", "Erste Zeile")).state, 1);
    const std::string source_row = plann_row(1);

    // Open: menu item 2, the name, copy switch left at "NEIN", the end step, the description.
    Run r = run("text \"2\"\nkey Enter\ntext \"TRAEGER1\"\nkey Enter\nkey Enter\nkey PgDn\ndump opened\nkey "
                "PgDn 4\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.state, 3);
    EXPECT_EQ(saved_status_, 0);
    EXPECT_NE(dump("opened").find("Erste Zeile"), std::string::npos) << dump("opened");
    EXPECT_EQ(plann_row(1)[95], '\0') << "the save frees the claim";

    // Copy: the switch to "JA", the target name, the end step, the description.
    r = run("text \"2\"\nkey Enter\ntext \"TRAEGER1\"\nkey Enter\ntext \"1\"\nkey Enter\ndump box\n"
            "text \"TRAEGER2\"\nkey Enter\nkey PgDn\nkey PgDn 4\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.state, 3);
    EXPECT_NE(dump("box").find("Quelle:"), std::string::npos) << dump("box");
    EXPECT_NE(dump("box").find("Neuer Name:      TRAEGER1"), std::string::npos)
        << "the source is the default target";
    EXPECT_EQ(plann_row(2).substr(345, 16), "TRAEGER2        ");
    EXPECT_EQ(slurp(project_ / "dat0002.001"), "10000 eingabe TRAEGER2\r\n");
    EXPECT_EQ(slurp(project_ / "dat0001.001"), "10000 eingabe TRAEGER1\r\n") << "the source stays";
    EXPECT_EQ(plann_row(1).substr(345, 50), source_row.substr(345, 50));
}

TEST_F(PositionShell, EscapeFromTheDescriptionFreesTheClaim) {
    ASSERT_EQ(run(new_position_keys("TRAEGER1", "Zeile")).state, 1);
    const Run r =
        run("text \"2\"\nkey Enter\ntext \"TRAEGER1\"\nkey Enter\nkey Enter\nkey PgDn\nkey Esc\nkey Esc\n");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.state, -1) << "Escape on the main menu ends the program";
    EXPECT_EQ(plann_row(1)[95], '\0') << plann_row(1).substr(95, 10);
}

TEST_F(PositionShell, WriteProtectedInputIsNotOpened) {
    ASSERT_EQ(run(new_position_keys("TRAEGER1", "Zeile")).state, 1);
    spit(work() / "arb1", "eine andere Position\r\n");
    fs::permissions(project_ / "dat0001.001", fs::perms::owner_read);
    const Run r = run("text \"2\"\nkey Enter\ntext \"TRAEGER1\"\nkey Enter\nkey Enter\nkey PgDn\nkey Esc\n");
    fs::permissions(project_ / "dat0001.001", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.state, -1) << "back on the main menu, and left";
    EXPECT_NE(slurp(root_ / "run.log").find("schreibgesch"), std::string::npos) << slurp(root_ / "run.log");
    EXPECT_EQ(plann_row(1)[95], '\0') << "no claim left";
    EXPECT_EQ(slurp(work() / "arb1"), "eine andere Position\r\n") << "nothing was opened on it";
}

TEST_F(PositionShell, InputLeftWithEscapeFreesTheClaim) {
    ASSERT_EQ(run(new_position_keys("TRAEGER1", "Zeile")).state, 1);
    std::string list = slurp(project_ / "PLANN");
    list.replace(95, 50, std::string("anna") + std::string(46, ' '));
    spit(project_ / "PLANN", list);
    // The input reached no mask: the binding is dropped without a question, the claim freed.
    const Run r = run_with("key Esc\n", [] {
        msk::compos.posnr = 1;
        msk::compos.pname = "TRAEGER1";
        msk::comzus.maskgroup = 0;
        msk::commal.iexit = 3;
        msk::Mask();
    });
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(plann_row(1)[95], '\0') << plann_row(1).substr(95, 10);
}

TEST_F(PositionShell, WildcardChoiceFromAListLongerThanItsWindow) {
    std::string msg;
    for (int k = 1; k <= 20; ++k) {
        const std::string name = (k < 10 ? "POS0" : "POS") + std::to_string(k);
        ASSERT_EQ(env::add_position(root_, name, "Q.065", msg), k) << msg;
        spit(project_ / ("dat00" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".001"), "10000\r\n");
    }
    ASSERT_EQ(env::add_position(root_, "ANDERS", "Q.065", msg), 21) << msg;
    // Their input files exist: flag 1 of each row.
    std::string list = slurp(project_ / "PLANN");
    for (int k = 0; k < 21; ++k)
        list[static_cast<std::size_t>(k) * 400] = '1';
    spit(project_ / "PLANN", list);

    // The cursor keys move through the list; past its fifteenth line it scrolls.
    const Run r =
        run("text \"2\"\nkey Enter\ntext \"POS*\"\nkey Enter\ndump list\nkey Down 18\ndump scrolled\n"
            "key Enter\nkey Enter\nkey PgDn\nkey PgDn 4\n");
    ASSERT_EQ(r.error, "");
    const std::string shown = dump("list");
    // Fifteen of the twenty matching positions in the window, the other program's none.
    for (int k = 1; k <= 15; ++k)
        EXPECT_NE(shown.find((k < 10 ? "POS0" : "POS") + std::to_string(k)), std::string::npos) << k << "\n"
                                                                                                << shown;
    EXPECT_EQ(shown.find("POS16"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("ANDERS"), std::string::npos);
    const std::string scrolled = dump("scrolled");
    EXPECT_NE(scrolled.find("POS18"), std::string::npos) << scrolled;
    EXPECT_EQ(scrolled.find("POS03"), std::string::npos) << "line 18 is the last of the window";
    EXPECT_NE(scrolled.find("POS04"), std::string::npos);
    EXPECT_EQ(r.state, 3);
    EXPECT_EQ(msk::compos.pname, "POS18");
    EXPECT_EQ(msk::compos.posnr, 18);

    // A pattern nothing matches is looked up as it stands and reported.
    const Run none = run("text \"2\"\nkey Enter\ntext \"XY*\"\nkey Enter\nkey Esc\nkey Esc\n");
    EXPECT_EQ(none.error, "");
    EXPECT_NE(slurp(root_ / "run.log").find("Position nicht gefunden"), std::string::npos);
}

} // namespace
namespace {

// Keys of the batch mask: menu item 3, the position, output mode 1 (batch run), the start button
// of the status bar.
std::string batch_keys(const std::string &name) {
    return "text \"3\"\nkey Enter\ntext \"" + name +
           "\"\nkey Enter\ndump batch\ntext \"1\"\nkey Enter\nkey PgDn\n";
}

TEST_F(PositionShell, BatchOfTwoPositionsChainsToTheCalculation) {
    ASSERT_EQ(run(new_position_keys("TRAEGER1", "Erster")).state, 1);
    ASSERT_EQ(run(new_position_keys("TRAEGER2", "Zweiter")).state, 1);
    spit(project_ / "dat0002.016", "binding");
    const fs::path project_folder = project_;
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        const std::string name = "TRAEGER" + std::to_string(k);
        const Run r = run(batch_keys(name));
        ASSERT_EQ(r.error, "");
        // The program-file entry after the input program's own: the calculation program.
        EXPECT_EQ(r.next, "RUVO4.EXE");
        EXPECT_NE(dump("batch").find("Stapelrechnung"), std::string::npos) << dump("batch");
        // The batch list: the position in record 1, the other 59 records empty.
        const std::string stap = slurp(work() / "STAP");
        ASSERT_EQ(stap.size(), 60u * 36u);
        EXPECT_EQ(stap.substr(0, 35),
                  (name + "        ").substr(0, 16) + "Q.065" + "   " + std::to_string(k) + "   0      ");
        EXPECT_EQ(stap.substr(36, 36), std::string(25, 'x') + std::string(11, ' '));
        // The hand-over names the position and the project folder; the load-transfer flags are
        // already set in it, so the save of a later program keeps those files.
        const std::string arbi = slurp(work() / "arbi");
        EXPECT_NE(arbi.find(name), std::string::npos);
        EXPECT_NE(arbi.find("C:\\VEMTRAX\\W1\\D1\\"), std::string::npos) << arbi;
        EXPECT_EQ(arbi.substr(0, 20), "10000000000000011000");
        // Batch run: output mode 2, batch values 16 to 19 at 0.
        const std::string stapcom = slurp(work() / "stapcom");
        std::vector<std::string> lines;
        for (std::size_t a = 0, b; (b = stapcom.find("\r\n", a)) != std::string::npos; a = b + 2)
            lines.push_back(stapcom.substr(a, b - a));
        ASSERT_GE(lines.size(), 37u);
        EXPECT_EQ(plat::trim(lines[3]), "2") << "batch value 3";
        for (int v = 16; v <= 19; ++v)
            EXPECT_EQ(plat::trim(lines[static_cast<std::size_t>(v)]), "0") << "batch value " << v;
        EXPECT_EQ(plat::trim(lines[24]), std::to_string(k)) << "position number";
        EXPECT_EQ(plat::trim(lines[33]), name);
    }
    EXPECT_EQ(slurp(work() / "arb16"), "binding") << "the work copy of the second position's binding file";
    EXPECT_EQ(count_of(slurp(root_ / "chain.log"), "RUN RUVO4.EXE\n"), 2u) << slurp(root_ / "chain.log");
}

// A batch list that cannot be written whole (no file may grow beyond 1 000 bytes, as on a full
// disk, and the list holds 60 rows of 36 bytes) stops the start with a box that names it: the
// hand-over is not touched, the calculation is not started, and the earlier list stays as it was.
TEST_F(PositionShell, BatchListThatCannotBeWrittenStartsNothing) {
    ASSERT_EQ(run(new_position_keys("TRAEGER1", "Erster")).state, 1);
    std::string earlier;
    for (int r = 0; r < 10; ++r)
        earlier += std::string(35, 'A') + ' ';
    spit(work() / "STAP", earlier);
    const std::string arbi = slurp(work() / "arbi");
    spit(root_ / "run.log", "");
    const std::size_t chained = count_of(slurp(root_ / "chain.log"), "RUN RUVO4.EXE\n");
    const int child = plat::testing::with_file_limit(1000, [&] {
        const Run r =
            run("text \"3\"\nkey Enter\ntext \"TRAEGER1\"\nkey Enter\ntext \"1\"\nkey Enter\nkey PgDn\n");
        return r.next.empty() ? 0 : 1;
    });
    EXPECT_EQ(child, 0);
    EXPECT_NE(slurp(root_ / "run.log").find("Die Datei STAP konnte nicht geschrieben werden"),
              std::string::npos)
        << slurp(root_ / "run.log");
    EXPECT_TRUE(slurp(work() / "STAP") == earlier);
    EXPECT_TRUE(slurp(work() / "arbi") == arbi);
    EXPECT_EQ(count_of(slurp(root_ / "chain.log"), "RUN RUVO4.EXE\n"), chained);
}

TEST_F(PositionShell, BatchPrintStoresThePageValues) {
    ASSERT_EQ(run(new_position_keys("TRAEGER1", "Erster")).state, 1);
    // Output mode 2 (print), page switch 1, page number 12, then the start button.
    const Run r = run("text \"3\"\nkey Enter\ntext \"TRAEGER1\"\nkey Enter\ntext \"2\"\nkey Enter\n"
                      "text \"1\"\nkey Enter\ndump pages\ntext \"12\"\nkey Enter\nkey PgDn\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.next, "RUVO4.EXE");
    EXPECT_NE(dump("pages").find("Erste Seite:"), std::string::npos) << dump("pages");
    int page_switch = -1, page_number = -1;
    ASSERT_EQ(plat::RW_Page_dbs(1, page_switch, page_number), 0);
    EXPECT_EQ(page_switch, 1);
    EXPECT_EQ(page_number, 12);
    const std::string stapcom = slurp(work() / "stapcom");
    EXPECT_EQ(plat::trim(stapcom.substr(stapcom.find("\r\n") + 2 + 2 * 16, 14)), "0")
        << "output mode 0: print";
}

TEST_F(PositionShell, BatchMaskRefusesUnknownPositionsAndEscapeWritesNothing) {
    ASSERT_EQ(run(new_position_keys("TRAEGER1", "Erster")).state, 1);
    const Run r = run("text \"3\"\nkey Enter\ntext \"NIEMAND\"\nkey Enter\nkey Esc\nkey Esc\n");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.next, "");
    EXPECT_FALSE(fs::exists(work() / "STAP"));
    EXPECT_NE(slurp(root_ / "run.log").find("Position nicht gefunden"), std::string::npos)
        << slurp(root_ / "run.log");
}

} // namespace

namespace {

TEST_F(PositionShell, DirectStartOfANewPositionEndsOnItsSecondPass) {
    // "XXXXXXXXXXXXXXXX" stands for no name: the field is empty.
    Run r = run_direct("dump empty\ntext \"DIREKT1\"\nkey Enter\nkey PgDn\nkey PgDn 4\n", "XXXXXXXXXXXXXXXX",
                       1, 2);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.state, -1) << "the second pass ended the program";
    EXPECT_EQ(r.next, "");
    EXPECT_NE(dump("empty").find("Positionsname:                 "), std::string::npos) << dump("empty");
    EXPECT_EQ(plann_row(1).substr(345, 16), "DIREKT1         ");
    EXPECT_EQ(slurp(project_ / "dat0001.001"), "10000 eingabe DIREKT1\r\n");
}

TEST_F(PositionShell, DirectStartOpensByNameOrStops) {
    ASSERT_EQ(run(new_position_keys("TRAEGER1", "Zeile")).state, 1);
    Run r = run_direct("", "TRAEGER1", 3);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.state, 3);
    EXPECT_EQ(saved_status_, 0);
    EXPECT_EQ(msk::compos.posnr, 1);
    EXPECT_EQ(plann_row(1)[95], '\0') << "claimed on opening, freed by the save";

    r = run_direct("", "NIEMAND", 3);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.state, -1) << "the program stops";
    EXPECT_NE(slurp(root_ / "run.log").find("NIEMAND          POSITION NICHT VORHANDEN"), std::string::npos)
        << slurp(root_ / "run.log");
}

} // namespace

namespace {

TEST_F(PositionShell, ListingOfAPositionWithAndWithoutItsPrintFile) {
    ASSERT_EQ(run(new_position_keys("TRAEGER1", "Zeile")).state, 1);
    const std::string keys = "text \"4\"\ntext \"TRAEGER1\"\nkey Enter\nkey PgDn\n";
    Run r = run(keys);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.state, 5) << "no print file yet: its input is printed first";
    EXPECT_EQ(r.next, "");

    // With its print file the listing is paged through in the window, without its control lines,
    // and Escape goes back to the main mask.
    std::string list = slurp(project_ / "PLANN");
    list[2] = '1';
    spit(project_ / "PLANN", list);
    spit(project_ / "dat0001.003", "\\   1   0   1 \r\n\\  30   0   7Auflage\r\nAuflagerkr\x84"
                                   "fte\r\n"
                                   " A   12.50\r\n\\   2   0   1 \r\n");
    r = run(keys + "dump page\nkey Esc\ndump back\nkey Esc\n");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.next, "") << "no other program shows it";
    const std::string page = dump("page");
    EXPECT_NE(page.find("Ausdruck der Position TRAEGER1   Seite 1 von 1"), std::string::npos) << page;
    EXPECT_NE(page.find("Auflagerkräfte"), std::string::npos) << page;
    EXPECT_NE(page.find(" A   12.50"), std::string::npos) << page;
    EXPECT_EQ(page.find("\\  30"), std::string::npos) << page;
    EXPECT_NE(dump("back").find("Neue Position"), std::string::npos) << dump("back");
}

TEST_F(PositionShell, BackFromTheFirstInputMaskReturnsToTheDescription) {
    ASSERT_EQ(run(new_position_keys("TRAEGER1", "Zeile")).state, 1);
    const Run r = run_with("dump back\nkey PgDn 4\n", [] {
        msk::commal.status = 3;
        msk::compos.posnr = 1;
        msk::compos.pname = "TRAEGER1";
        msk::comzus.work.description(1) = "Zeile";
        msk::commal.iexit = 5;
        msk::Mask();
    });
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.state, 3);
    EXPECT_NE(dump("back").find("Beschreibung der Position"), std::string::npos) << dump("back");
    EXPECT_EQ(dump("back").find("Positionsverwaltung"), std::string::npos) << "not the main menu";
}

} // namespace

namespace {

// The input file of a two-span girder under a uniform permanent load, no design and no
// self-weight, written by the beam modules' one writer.
std::string two_span_input(double l1, double l2, double q) {
    e2e::girder_beam({l1, l2}, q);
    return e2e::beam_input_text();
}

// Runs a program of the suite as a process in the work folder; its exit code.
int run_process(const fs::path &exe, const fs::path &config, const fs::path &folder) {
    return suite::testing::run_program(exe, config, folder, {"VEMTRAX_UI=headless"});
}

// The permanent support reactions of the listing's support table (columns 51 to 58).
std::vector<double> listed_reactions(const std::string &listing) {
    std::vector<double> r;
    bool in = false, seen = false;
    std::istringstream lines(listing);
    for (std::string l; std::getline(lines, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        if (!seen) {
            seen = l.rfind(plat::utf8_to_cp850("Auflagerkräfte und Stützmomente"), 0) == 0;
            continue;
        }
        if (l.rfind("\\  14", 0) == 0)
            in = true;
        else if (l.rfind("\\  15", 0) == 0)
            break;
        else if (in && l.size() >= 58)
            r.push_back(std::stod(l.substr(50, 8)));
    }
    return r;
}

// Two positions entered in the batch mask one after the other: each run goes on through the
// calculation and the output program to the batch controller, and each listing holds its own
// beam's reactions.
TEST_F(PositionShell, BatchRunsReachTheBatchControllerThroughCalculationAndOutput) {
    struct Beam {
        const char *name;
        double l1, l2, q;
    };
    const Beam beams[] = {{"TRAEGER1", 5.0, 6.0, 10.0}, {"TRAEGER2", 4.0, 4.0, 20.0}};
    std::string msg;
    std::string list;
    for (const Beam &b : beams) {
        const int n = env::add_position(root_, b.name, "Q.065", msg);
        ASSERT_GT(n, 0) << msg;
        spit(project_ / ("dat000" + std::to_string(n) + ".001"), two_span_input(b.l1, b.l2, b.q));
    }
    list = slurp(project_ / "PLANN");
    list[0] = list[400] = '1';
    spit(project_ / "PLANN", list);
    const fs::path config = env::config_file(root_);
    for (int k = 1; k <= 2; ++k) {
        const Beam &b = beams[k - 1];
        SCOPED_TRACE(b.name);
        const Run r = run(batch_keys(b.name));
        ASSERT_EQ(r.next, "RUVO4.EXE") << r.error;
        ASSERT_EQ(run_process(fs::path(RUVO4_DIR) / "ruvo4", config, work()), 0) << slurp(root_ / "run.log");
        ASSERT_EQ(run_process(fs::path(RUVOA_DIR) / "ruvoa", config, work()), 0) << slurp(root_ / "run.log");
        ASSERT_EQ(run_process(fs::path(STAPEL_DIR) / "stapel", config, work()), 0);
        // The hand solution of two spans under q: M_B = -q (l1³ + l2³) / (8 (l1 + l2)).
        const double mb = -b.q * (b.l1 * b.l1 * b.l1 + b.l2 * b.l2 * b.l2) / (8 * (b.l1 + b.l2));
        const double ra = b.q * b.l1 / 2 + mb / b.l1, rc = b.q * b.l2 / 2 + mb / b.l2;
        const double rb = b.q * (b.l1 + b.l2) - ra - rc;
        const std::vector<double> got =
            listed_reactions(slurp(project_ / ("dat000" + std::to_string(k) + ".003")));
        ASSERT_EQ(got.size(), 3u);
        EXPECT_NEAR(got[0], ra, 0.006);
        EXPECT_NEAR(got[1], rb, 0.006);
        EXPECT_NEAR(got[2], rc, 0.006);
    }
    // The chains in their order (the lock lines between them left out).
    std::vector<std::string> runs;
    std::istringstream chain(slurp(root_ / "chain.log"));
    for (std::string l; std::getline(chain, l);)
        if (l.rfind("RUN ", 0) == 0)
            runs.push_back(l);
    const std::vector<std::string> expected = {"RUN RUVO4.EXE", "RUN RUVOA.EXE", "RUN STAPEL",
                                               "RUN RUVO4.EXE", "RUN RUVOA.EXE", "RUN STAPEL"};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(count_of(slurp(root_ / "run.log"), "Stapellauf beendet"), 2u) << slurp(root_ / "run.log");
}

} // namespace
