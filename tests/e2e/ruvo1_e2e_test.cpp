// The beam input program in a project of the set-up tool, headless with scripted keys through the
// real window procedures: a new position is created in the position main mask, a two-span T-beam
// is typed mask by mask and saved with the position, and the position's input file read back with
// the shared reader holds what was typed. Beam A, haunched and with a web opening, is typed the same
// way into the program run as a process of its own.
#include "platform/window/front/program_window.h"

#include "Library/Msklib/blocks.h"
#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/wrdat.h"
#include "Program/Qel/input/blocks.h"
#include "Program/Qel/input/ruvo1.h"
#include "Program/Qel/input/testing/typed_beam_b.h"
#include "environment/setup/project_setup.h"
#include "incl/comzus.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"
#include "tests/e2e/beam_input.h"
#include "tests/e2e/typed_beam_a.h"
#include "tests/e2e/typed_beam_c.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using suite::testing::slurp;
using suite::testing::spit;

class InputProgram : public ::testing::Test {
protected:
    void SetUp() override {
        msk::reset_msklib_state();
        qel::reset_qel0123_state();
        qel::input::reset_input_state();
        root_ = tree_.root() / "env";
        fs::create_directories(root_ / "bin");
        for (const char *p : {"ruvo4", "stapel", "brixt32", "qxman"}) {
            std::ofstream(root_ / "bin" / p) << "#!/bin/sh\nexit 0\n";
            fs::permissions(root_ / "bin" / p, fs::perms::owner_all);
        }
        // The output texts are shipped beside the programs; the set-up puts them into the work folder.
        fs::copy_file(fs::path(SOURCE_DIR) / "data" / "ausqel.txt", root_ / "bin" / "ausqel.txt");
        env::SetupOptions o;
        o.root = root_;
        o.programs = root_ / "bin";
        o.chain_mode = "log";
        ASSERT_EQ(env::create_environment(o), "");
        project_ = root_ / "c" / "VEMTRAX" / "W1" / "D1";
        spit(project_.parent_path() / "$.NAM", "Beispielprojekt\r\n");
        fs::copy_file(fs::path(DATA_DIR) / "hoqx.msk", root_ / "c" / "VEMTRAX" / "hoqx.msk");
        for (const char *f :
             {"RUVO1.MSK", "RUVO1.num", "RUVO1.hlp", "QELRG.001", "QELRG.002", "QELRG.003", "QELRG.007"})
            fs::copy_file(fs::path(DATA_DIR) / f, work() / f, fs::copy_options::overwrite_existing);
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
        qel::reset_qel0123_state();
        qel::input::reset_input_state();
    }
    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }

    // The input program on its worker, as its main runs it; returns the program that follows.
    std::string run(const std::string &script) {
        plat::ProgramWindowOptions o;
        o.ui = "headless";
        o.script_text = script;
        o.dump_dir = (tree_.root() / "dumps").string();
        fs::create_directories(o.dump_dir);
        std::string next = "-";
        const auto result = plat::run_program_window(o, [&] {
            try {
                qel::input::Ruvo1({});
            } catch (const plat::ProgramEnd &e) {
                next = e.next_program;
                plat::finish_program(e);
            }
            return 0;
        });
        error_ = result.error;
        return next;
    }
    std::string dump(const std::string &name) { return slurp(tree_.root() / "dumps" / (name + ".txt")); }

    suite::testing::TempTree tree_{"ruvo1"};
    fs::path root_, project_, old_;
    std::string error_;
};

// The main mask: a new position TRAEGER1 with a line of description.
const char *const kNewPosition = "text \"1\"\nkey Enter\ntext \"TRAEGER1\"\nkey Enter\nkey PgDn\n"
                                 "text \"Zweifeldträger\"\nkey Enter\nkey PgDn 3\n";

// General data: B 35, no pictures.
const char *const kGeneralData = "key Enter\nkey Enter\ntext \"35\"\nkey Enter\nkey Enter 5\ntext \"N\"\n"
                                 "key Enter\ndump m02\nkey Enter\n";

// Spans 5.00 m and 6.00 m on one T-beam section b0 = 30, d = 60, dO = 15, bO = 120 cm.
const char *const kSpans = "text \"5\"\nkey Enter 3\ntext \"O\"\nkey Enter\ntext \"30\"\nkey Enter\n"
                           "text \"60\"\nkey Enter\ntext \"15\"\nkey Enter 3\ntext \"120\"\nkey Enter 3\n"
                           "text \"6\"\nkey Enter\ndump m03\nkey Enter 11\nkey PgDn\nkey Enter\n";

// Supports: the first width, 30 cm, typed at support A goes to every support; forward.
const char *const kSupports = "key Enter\ntext \"30\"\nkey Enter\nkey Enter\ndump m04\nkey PgDn\nkey Enter\n";

// Loads: the first load a line load on span A from its start, g = 10, p = 5 kN/m to the end of the
// beam; page down past the empty row and forward at the key legend.
const char *const kLoads =
    "key Enter 3\ntext \"10\"\nkey Enter\ntext \"5\"\nkey Enter\ndump m05\nkey PgDn 2\nkey Enter\n";

// Options: 10 % redistribution; output: single text selection with the long bending design.
const char *const kOptions = "text \"10\"\nkey Enter\ndump m06\nkey Enter\ndump m07start\nalt D\nalt P\n"
                             "dump m07\nkey Enter\n";

// A project of the set-up tool on the programs folder of the build in TREE.
env::SetupOptions installed_project(const suite::testing::TempTree &tree, const char *chain_mode = nullptr) {
    env::SetupOptions o;
    o.root = tree.root() / "umgebung";
    o.programs = PROGRAMS_DIR;
    if (chain_mode != nullptr)
        o.chain_mode = chain_mode;
    return o;
}

// The input file INPUT read back in the work folder WORK with the reader the calculation program
// uses; the reader's status.
int read_back(const fs::path &work, const fs::path &input) {
    msk::reset_msklib_state();
    qel::reset_qel0123_state();
    const fs::path old = fs::current_path();
    fs::current_path(work);
    fs::copy_file(input, work / "ARB1", fs::copy_options::overwrite_existing);
    int channel = 0, status = 0;
    qel::Rddat(channel, status);
    fs::current_path(old);
    return status;
}

TEST_F(InputProgram, NewTwoSpanBeamTypedAndSavedWithThePosition) {
    const std::string next = run(std::string(kNewPosition) + kGeneralData + kSpans + kSupports + kLoads +
                                 kOptions + "dump back\nkey Esc\n");
    ASSERT_EQ(error_, "");
    EXPECT_NE(next, "-") << "Escape on the main mask ends the program";
    EXPECT_NE(dump("m02").find("Beton"), std::string::npos) << dump("m02");
    EXPECT_NE(dump("m02").find("34000"), std::string::npos) << "the modulus of B 35\n" << dump("m02");
    EXPECT_NE(dump("m03").find("   1  5.000  k   1 O  30.0  60.0  15.0"), std::string::npos) << dump("m03");
    EXPECT_NE(dump("m04").find("A   Gelenkig      30.0  Beton dir."), std::string::npos) << dump("m04");
    EXPECT_NE(dump("m06").find("Momentenumlagerung . . : 10 %"), std::string::npos) << dump("m06");
    EXPECT_NE(dump("m06").find("Auflagerkräfte für Vollast"), std::string::npos) << dump("m06");
    // The defaults of a new input with design: short output and short graphics, and their
    // selections K, L, M, N, O, R and T, W, 0, 1 (a pressed box shows its letter twice).
    const std::string start = dump("m07start");
    for (const char *pressed :
         {"Kurzausgabe                   AA", "Feldmomente         KK", "h/2             LL",
          "Auflagerkräfte                MM", "Kurzausgabe    OO", "Schubbemessung Kurzausgabe    RR",
          "(1 Seite)            EE", "System             TT", "Belastung                     WW",
          "Biegung               00", "Schub                 11"})
        EXPECT_NE(start.find(pressed), std::string::npos) << pressed << "\n" << start;
    EXPECT_NE(start.find("Langausgabe    P  "), std::string::npos) << "long bending design off";
    EXPECT_NE(dump("m07").find("Langausgabe    PP"), std::string::npos) << dump("m07");
    EXPECT_NE(dump("m07").find("Kurzausgabe    O  "), std::string::npos) << dump("m07");
    EXPECT_NE(dump("back").find("Neue Position"), std::string::npos) << "the shell again\n" << dump("back");

    // The position's input file, read with the reader the calculation program uses.
    ASSERT_TRUE(fs::exists(project_ / "dat0001.001"));
    fs::copy_file(project_ / "dat0001.001", work() / "ARB1", fs::copy_options::overwrite_existing);
    qel::reset_qel0123_blocks();
    int channel = 0, status = 0;
    qel::Rddat(channel, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(qel::m02.grade, 35);
    EXPECT_EQ(qel::m02.emod, 34000.0f);
    EXPECT_EQ(qel::m02.picture, 0);
    EXPECT_EQ(qel::m03.n, 2);
    EXPECT_FLOAT_EQ(qel::m03.length(1), 5.0f);
    EXPECT_FLOAT_EQ(qel::m03.length(2), 6.0f);
    EXPECT_EQ(qel::m03.cs(2), 1);
    EXPECT_EQ(qel::m03.type(1), 3);
    EXPECT_FLOAT_EQ(qel::m03.b0(1), 30.0f);
    EXPECT_FLOAT_EQ(qel::m03.d(1), 60.0f);
    EXPECT_FLOAT_EQ(qel::m03.t_top(1), 15.0f);
    EXPECT_FLOAT_EQ(qel::m03.b_top(1), 120.0f);
    EXPECT_EQ(qel::m05.count, 1);
    EXPECT_FLOAT_EQ(qel::m05.g(1, 1), 10.0f);
    EXPECT_FLOAT_EQ(qel::m05.p(1, 1), 5.0f);
    EXPECT_EQ(qel::m06.redis_pct, 10);
    EXPECT_EQ(qel::m07.text_mode, 3);
    EXPECT_EQ(qel::m07.text_sel(8), 4);
    EXPECT_EQ(qel::m07.text_sel(7), 3);
}

// Beam B typed into a new position by the installed input program in a project of the set-up
// tool, saved with the position, and read back from the position's input file.
TEST(InstalledInputProgram, BeamWithCantileverColumnAndSpringTypedIntoANewPosition) {
    suite::testing::TempTree tree("ruvo1_beam_b");
    const env::SetupOptions o = installed_project(tree);
    ASSERT_EQ(env::create_environment(o), "");
    const fs::path work = o.root / "c" / "VEMTRAX" / "P1W", project = o.root / "c" / "VEMTRAX" / "W1" / "D1";
    const fs::path script = tree.root() / "traeger_b.skript";
    spit(script,
         "text \"1\"\nkey Enter\ntext \"TRAEGER_B\"\nkey Enter\nkey PgDn\ntext \"Kragträger mit Stütze\"\n"
         "key Enter\nkey PgDn 3\n" +
             qel::typed_beam::typed_beam_b_script() + "key Esc\n");
    ASSERT_EQ(suite::testing::run_program(fs::path(PROGRAMS_DIR) / "ruvo1", env::config_file(o.root), work,
                                          {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string()},
                                          tree.root() / "stderr.txt"),
              0)
        << slurp(tree.root() / "stderr.txt") << slurp(o.root / "run.log");
    ASSERT_TRUE(fs::exists(project / "dat0001.001")) << slurp(o.root / "run.log");
    ASSERT_EQ(read_back(work, project / "dat0001.001"), 0);
    qel::typed_beam::check_typed_beam_b();
    qel::reset_qel0123_state();
}

// Runs body in a child process that sees FOLDER mounted read-only (its own mount namespace, so
// nothing changes for anyone else): body's result, or kNoMount when this process may not mount.
constexpr int kNoMount = 77;
template <class Body> int in_read_only_folder(const fs::path &folder, Body body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            std::_Exit(kNoMount);
        std::_Exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The batch mask in a work folder that cannot be written, after a run that handed on: the input
// program says that it could not write its hand-over file, ends with the error and starts nothing,
// so the calculation never takes the earlier run's hand-over.
TEST(InstalledInputProgram, ReadOnlyWorkFolderEndsWithoutHandingOn) {
    suite::testing::TempTree tree("ruvo1_read_only");
    const env::SetupOptions o = installed_project(tree, "log");
    ASSERT_EQ(env::create_environment(o), "");
    std::string msg;
    ASSERT_EQ(env::add_position(o.root, "TRAEGER1", "Q.065", msg,
                                suite::testing::source_file("data/demo/zweifeldtraeger.arb1")),
              1)
        << msg;
    const fs::path work = o.root / "c" / "VEMTRAX" / "P1W", script = tree.root() / "stapel.skript";
    spit(script, "text \"3\"\ntext \"TRAEGER1\"\nkey Enter\ntext \"1\"\nkey Enter\nkey PgDn\n");
    const fs::path err = tree.root() / "stderr.txt";
    auto batch_mask = [&] {
        return suite::testing::run_program(fs::path(PROGRAMS_DIR) / "ruvo1", env::config_file(o.root), work,
                                           {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string()}, err);
    };
    ASSERT_EQ(batch_mask(), 0) << slurp(err);
    ASSERT_NE(suite::testing::chain_log(o.root / "chain.log").find("RUN"), std::string::npos);
    fs::remove(o.root / "chain.log");
    fs::remove(o.root / "run.log");
    const int code = in_read_only_folder(work, batch_mask);
    if (code == kNoMount)
        GTEST_SKIP() << "a read-only folder needs the right to mount";
    EXPECT_EQ(code, 2) << slurp(err);
    const std::string log = slurp(o.root / "run.log");
    // the start-up's version file is the first file the run cannot write
    EXPECT_NE(log.find("Die Datei versv konnte nicht geschrieben werden (Zugriff verweigert)"),
              std::string::npos)
        << log;
    EXPECT_EQ(suite::testing::chain_log(o.root / "chain.log").find("RUN"), std::string::npos)
        << suite::testing::chain_log(o.root / "chain.log");
}

// A 0 or a word typed as the length of the row after the last span is refused with a message, and
// the length typed next is the second span's: before, the table ended there and the keys that
// followed went on into the next masks, a beam of one span.
TEST_F(InputProgram, NoLengthInTheRowAfterTheLastSpanIsRefusedAndTheTableGoesOn) {
    const char *const typed[] = {"0", "abc", "0.05"};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(typed[k - 1]);
        std::string position = kNewPosition, spans = kSpans;
        position.replace(position.find("TRAEGER1"), 8, "TRAEGER" + std::to_string(k));
        spans.replace(spans.find("text \"6\""), 8,
                      std::string("text \"") + typed[k - 1] + "\"\nkey Enter\ntext \"6\"");
        const fs::path script = tree_.root() / "spans.skript";
        spit(script, position + kGeneralData + spans + kSupports + kLoads + kOptions + "key Esc\n");
        const fs::path err = tree_.root() / "stderr.txt";
        ASSERT_EQ(
            suite::testing::run_program(fs::path(PROGRAMS_DIR) / "ruvo1", env::config_file(root_), work(),
                                        {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string()}, err),
            0)
            << slurp(err);
        EXPECT_NE(slurp(err).find("Eine Feldlänge muss größer als 0,1 m"), std::string::npos) << slurp(err);
        const std::string input = "dat000" + std::to_string(k) + ".001";
        ASSERT_TRUE(fs::exists(project_ / input)) << slurp(err);
        fs::copy_file(project_ / input, work() / "ARB1", fs::copy_options::overwrite_existing);
        qel::reset_qel0123_blocks();
        int channel = 0, status = 0;
        qel::Rddat(channel, status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(qel::m03.n, 2);
        EXPECT_FLOAT_EQ(qel::m03.length(1), 5.0f);
        EXPECT_FLOAT_EQ(qel::m03.length(2), 6.0f);
    }
}

// The direct start on a position added without an input file says so and opens a new input, which
// is saved with that position; the program then ends as after a direct modification. Before, it
// said the input file was write-protected.
TEST(InstalledInputProgram, DirectStartOnAPositionWithoutInputOpensANewInput) {
    suite::testing::TempTree tree("ruvo1_first_input");
    const env::SetupOptions o = installed_project(tree, "log");
    ASSERT_EQ(env::create_environment(o), "");
    std::string msg;
    ASSERT_EQ(env::add_position(o.root, "TRAEGER_B", "Q.065", msg), 1) << msg;
    const fs::path work = o.root / "c" / "VEMTRAX" / "P1W", project = o.root / "c" / "VEMTRAX" / "W1" / "D1";
    const fs::path script = tree.root() / "traeger_b.skript", err = tree.root() / "stderr.txt";
    spit(script, qel::typed_beam::typed_beam_b_script());
    EXPECT_EQ(suite::testing::run_program(fs::path(PROGRAMS_DIR) / "ruvo1", env::config_file(o.root), work,
                                          {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string()}, err,
                                          {"TRAEGER_B"}),
              0)
        << slurp(err);
    EXPECT_NE(
        slurp(err).find("Die Position TRAEGER_B hat noch keine Eingabe; eine neue Eingabe wird angelegt."),
        std::string::npos)
        << slurp(err);
    EXPECT_EQ(slurp(err).find("SCHREIBGESCH"), std::string::npos) << slurp(err);
    ASSERT_TRUE(fs::exists(project / "dat0001.001")) << slurp(err);
    EXPECT_FALSE(fs::exists(project / "dat0002.000")) << "no second position";
    ASSERT_EQ(read_back(work, project / "dat0001.001"), 0);
    qel::typed_beam::check_typed_beam_b();
    qel::reset_qel0123_state();
}

// Started to print one position (batch action 5 in "stapcom", the position's name as its one
// argument), the input program hands the name to the input-lists dialog in place of showing its
// frame, prints the input into the position's print list and hands on to the editor.
TEST(InstalledInputProgram, PrintStartWithAPositionNameOpensTheInputListsDialog) {
    suite::testing::TempTree tree("ruvo1_print_start");
    const env::SetupOptions o = installed_project(tree, "log");
    ASSERT_EQ(env::create_environment(o), "");
    const fs::path work = o.root / "c" / "VEMTRAX" / "P1W", project = o.root / "c" / "VEMTRAX" / "W1" / "D1";
    e2e::girder_beam({5.0, 6.0}, 10.0);
    spit(tree.root() / "input.txt", e2e::beam_input_text());
    std::string msg;
    ASSERT_EQ(env::add_position(o.root, "TRAEGER_P", "Q.065", msg, tree.root() / "input.txt"), 1) << msg;
    // Record 22 of the batch file is the action.
    std::string stapcom = slurp(work / "stapcom");
    std::size_t at = 0;
    for (int record = 1; record < 22; ++record)
        at = stapcom.find("\r\n", at) + 2;
    stapcom.replace(at, 14, "             5");
    spit(work / "stapcom", stapcom);
    const fs::path err = tree.root() / "stderr.txt";
    EXPECT_EQ(suite::testing::run_program(fs::path(PROGRAMS_DIR) / "ruvo1", env::config_file(o.root), work,
                                          {"VEMTRAX_UI=headless"}, err, {"TRAEGER_P"}),
              0)
        << slurp(err);
    const std::string log = slurp(o.root / "run.log");
    EXPECT_NE(log.find("LISTEN|065|TRAEGER_P"), std::string::npos) << log;
    EXPECT_NE(slurp(project / "dat0001.003").find("5.000"), std::string::npos) << "the input echo";
    EXPECT_NE(suite::testing::chain_log(o.root / "chain.log").find("WIN Brixt32.exe /p "), std::string::npos)
        << suite::testing::chain_log(o.root / "chain.log");
}

TEST_F(InputProgram, PrintRunWritesTheInputEchoIntoThePrintList) {
    run(std::string(kNewPosition) + kGeneralData + kSpans + kSupports + kLoads + kOptions + "key Esc\n");
    ASSERT_EQ(error_, "");
    // The print of the input on the position the shell handed over ("arbi").
    qel::reset_qel0123_blocks();
    plat::ProgramWindowOptions o;
    o.ui = "headless";
    const auto result = plat::run_program_window(o, [] {
        qel::input::print_input();
        return 0;
    });
    ASSERT_EQ(result.error, "");
    ASSERT_TRUE(fs::exists(project_ / "dat0001.003"));
    const std::string list = slurp(project_ / "dat0001.003");
    EXPECT_NE(list.find("5.000"), std::string::npos) << "the span table of the echo\n" << list;
    EXPECT_NE(list.find("6.000"), std::string::npos) << list;
}

// The close button as the README says: inside a mask it leaves the input unsaved for the main mask,
// where a second one ends the program in order (exit 0, the script not run out).
TEST_F(InputProgram, CloseInAMaskGoesBackAndInTheMainMaskEnds) {
    const fs::path script = tree_.root() / "close.skript", dumps = tree_.root() / "dumps",
                   err = tree_.root() / "stderr.txt";
    fs::create_directories(dumps);
    spit(script, std::string(kNewPosition) + "close\ndump back\nclose\n");
    EXPECT_EQ(suite::testing::run_program(fs::path(PROGRAMS_DIR) / "ruvo1", env::config_file(root_), work(),
                                          {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string(),
                                           "VEMTRAX_DUMPS=" + dumps.string()},
                                          err),
              0)
        << slurp(err);
    EXPECT_NE(dump("back").find("Neue Position"), std::string::npos) << dump("back");
    EXPECT_FALSE(fs::exists(project_ / "dat0001.001")) << "nothing was saved";
}

// The general data as they open, and the yes/no list of a later field: the list stands at its field
// and covers no text of the mask (before, the list of the first field opened where the self-weight
// list had been drawn, over the modulus line).
TEST_F(InputProgram, YesNoListOpensAtItsField) {
    run(std::string(kNewPosition) + "dump open\nkey Enter 8\ndump pictures\nkey Esc\nkey Esc\n");
    ASSERT_EQ(error_, "");
    for (const char *name : {"open", "pictures"}) {
        SCOPED_TRACE(name);
        const std::string d = dump(name);
        EXPECT_NE(d.find("Elastizitätsmodul [MN/m²]"), std::string::npos) << d;
        EXPECT_NE(d.find("Eigengewicht    ohne automatische Ermittlung"), std::string::npos) << d;
    }
}

// The lines of one part of a screen dump ("text", "background"), screen row 1 first.
std::vector<std::string> dump_part(const std::string &dump, const std::string &part) {
    std::vector<std::string> lines;
    std::istringstream in(dump);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("-- ", 0) == 0)
            inside = line == "-- " + part;
        else if (inside)
            lines.push_back(line);
    }
    return lines;
}

// Cells col .. col + n - 1 (from 1) of a dump line; a cell holds one UTF-8 character.
std::string cells(const std::string &line, std::size_t col, std::size_t n) {
    std::string out;
    std::size_t cell = 0;
    for (const char ch : line) {
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80)
            ++cell;
        if (cell >= col && cell < col + n)
            out += ch;
    }
    return out;
}

// A yes/no list stands beside the field being edited, the field's value pressed, and nowhere else:
// on entry beside the first field, then beside the last one (before, the list stood where the field
// edited before had been, at the foot over the help and status lines, and NEIN was pressed for a J).
TEST_F(InputProgram, YesNoListBesideTheEditedFieldWithItsValuePressed) {
    run(std::string(kNewPosition) + "dump open\nkey Enter 8\ndump pictures\nkey Esc\nkey Esc\n");
    ASSERT_EQ(error_, "");
    const struct {
        const char *dump;
        std::size_t row; // screen row of the yes/no field in column 71
    } cases[] = {{"open", 7}, {"pictures", 22}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dump);
        const std::string d = dump(c.dump);
        const auto text = dump_part(d, "text"), bg = dump_part(d, "background");
        ASSERT_EQ(text.size(), 25u) << d;
        ASSERT_EQ(bg.size(), 25u) << d;
        int lists = 0;
        for (const auto &line : text)
            lists += line.find("JA") != std::string::npos || line.find("NEIN") != std::string::npos;
        EXPECT_EQ(lists, 2) << "one list of two items\n" << d;
        const std::string &field = text[c.row - 1], &next = text[c.row];
        EXPECT_EQ(cells(field, 71, 1), "J") << d;
        EXPECT_EQ(cells(field, 74, 6), "  JA  ") << d;
        EXPECT_EQ(cells(next, 74, 6), " NEIN ") << d;
        const char mask = bg[c.row - 1][1];
        EXPECT_EQ(bg[c.row - 1].substr(73, 6), std::string(6, bg[c.row - 1][74])) << d;
        EXPECT_NE(bg[c.row - 1][74], mask) << "JA pressed\n" << d;
        EXPECT_EQ(bg[c.row][74], mask) << "NEIN raised\n" << d;
        EXPECT_NE(text[23].find("F1: Hilfe zum Feld"), std::string::npos) << d;
        EXPECT_NE(text[24].find("Position :   TRAEGER1"), std::string::npos) << d;
        EXPECT_EQ(bg[23], bg[0]) << "the help line on the mask background\n" << d;
    }
}

TEST_F(InputProgram, CancelledInputLeavesThePositionWithoutInput) {
    run(std::string(kNewPosition) + "key Esc\nkey Esc\n");
    ASSERT_EQ(error_, "");
    EXPECT_FALSE(fs::exists(project_ / "dat0001.001")) << "nothing was saved";
}

// Position TRAEGER_B as its calculation leaves it for other positions: the position list row marks
// results to offer (status character 7) with the take-over flag of support forces, and its result
// summary holds the reactions.
void beam_b_with_results(const fs::path &root, const fs::path &project) {
    std::string msg;
    const int number = env::add_position(root, "TRAEGER_B", "Q.065", msg);
    ASSERT_EQ(number, 1) << msg;
    std::string plann = slurp(project / "PLANN");
    plann[6] = '1';
    plann[366] = '\x01';
    spit(project / "PLANN", plann);
    spit(project / "dat0001.007", e2e::beam_b_summary());
}

TEST_F(InputProgram, BeamCWithEveryLoadKindSelfWeightAndATakenOverReaction) {
    beam_b_with_results(root_, project_);
    const std::string position = "text \"1\"\nkey Enter\ntext \"TRAEGER_C\"\nkey Enter\nkey PgDn\n"
                                 "text \"Dreifeldträger\"\nkey Enter\nkey PgDn 3\n";
    const std::string options = "key Enter\nkey Enter\nkey Enter\n";
    const fs::path script = tree_.root() / "traeger_c.skript";
    spit(script, position + e2e::beam_c_script() + options + "key Esc\n");
    // The input program as its own process in the work folder of the project.
    const int status = suite::testing::run_program(
        fs::path(PROGRAMS_DIR) / "ruvo1", env::config_file(root_), work(),
        {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string()}, tree_.root() / "stderr.txt");
    ASSERT_EQ(status, 0) << slurp(tree_.root() / "stderr.txt");
    ASSERT_TRUE(fs::exists(project_ / "dat0002.001")) << slurp(tree_.root() / "stderr.txt");
    fs::copy_file(project_ / "dat0002.001", work() / "ARB1", fs::copy_options::overwrite_existing);
    qel::reset_qel0123_blocks();
    int channel = 0, read = 0;
    qel::Rddat(channel, read);
    ASSERT_EQ(read, 0);
    e2e::check_beam_c();
}

TEST_F(InputProgram, BeamAWithHaunchesAndAnOpeningTypedAsAProcessAndReadBack) {
    fs::copy_file(fs::path(DATA_DIR) / "ZGRA.DAT", work() / "ZGRA.DAT", fs::copy_options::overwrite_existing);
    const fs::path script = tree_.root() / "traeger_a.skript", dumps = tree_.root() / "dumps";
    fs::create_directories(dumps);
    spit(script, e2e::typed_beam_a_script() + "dump back\nkey Esc\n");
    const int status = suite::testing::run_program(
        fs::path(PROGRAMS_DIR) / "ruvo1", env::config_file(root_), work(),
        {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string(), "VEMTRAX_DUMPS=" + dumps.string()},
        tree_.root() / "stderr.txt");
    EXPECT_EQ(status, 0) << slurp(tree_.root() / "stderr.txt");
    EXPECT_NE(dump("back").find("Neue Position"), std::string::npos) << "the shell again\n" << dump("back");
    // The masks as they were left (the pictures: dumps/beam_a_m35.png).
    EXPECT_NE(dump("beam_a_m32").find("rechts   1.500  Voute   3 O  30.0  90.0"), std::string::npos)
        << dump("beam_a_m32");
    EXPECT_NE(dump("beam_a_m32").find("Mitte    4.500"), std::string::npos) << "6.00 - 1.50\n"
                                                                            << dump("beam_a_m32");
    EXPECT_NE(dump("beam_a_m34").find("1   200.0   20.0   40.0   20.0"), std::string::npos)
        << dump("beam_a_m34");

    ASSERT_TRUE(fs::exists(project_ / "dat0001.001"));
    fs::copy_file(project_ / "dat0001.001", work() / "ARB1", fs::copy_options::overwrite_existing);
    qel::reset_qel0123_blocks();
    int channel = 0, read = 0;
    qel::Rddat(channel, read);
    ASSERT_EQ(read, 0);
    e2e::expect_typed_beam_a();
}

} // namespace
