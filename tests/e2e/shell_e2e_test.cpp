// Scenarios of the project shell as real processes: an environment from the set-up tool with two
// mapped drives, the probe programs started and chained, and the files they leave behind.
#include "Library/Msklib/shell/chaiet.h"
#include "environment/setup/project_setup.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/file_testing.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

using namespace plat::literals;

namespace {

class ShellE2E : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.emplace("e2e_shell");
        root_ = tree_->root();
    }
    void TearDown() override { tree_.reset(); }

    void make(char drive = 'C', const std::string &chain = "log") {
        env::SetupOptions o;
        o.root = root_;
        o.programs = std::string(PROBE_DIR) + ":" + EDITOR_DIR;
        o.project_drive = drive;
        o.chain_mode = chain;
        o.extra_programs = {{"PROBE1", "probe1"}, {"PROBE2", "probe2"}};
        ASSERT_EQ(env::create_environment(o), "");
        std::string msg;
        ASSERT_EQ(env::add_position(root_, "P1", "Q.065", msg), 1) << msg;
        project_ = (drive == 'D' ? root_ / "d" : root_ / "c") / "VEMTRAX" / "W1" / "D1";
        spit(project_ / "dat0001.001", "10000 1 2 3\r\n");
    }
    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }

    // Runs a probe in the work folder; returns its exit code.
    int run(const std::string &probe, const std::map<std::string, std::string> &vars = {}) {
        std::vector<std::string> extra;
        for (const auto &[k, v] : vars)
            extra.push_back(k + "=" + v);
        return suite::testing::run_program(std::string(PROBE_DIR) + "/" + probe, env::config_file(root_),
                                           work(), extra, err_file_);
    }
    static void spit(const fs::path &p, std::string_view b) { suite::testing::spit(p, b); }
    static std::string slurp(const fs::path &p) { return suite::testing::slurp(p); }
    std::string chain_log() { return suite::testing::chain_log(root_ / "chain.log"); }
    std::string run_log() { return slurp(root_ / "run.log"); }

    std::optional<suite::testing::TempTree> tree_;
    fs::path root_, project_, err_file_;
};

} // namespace

TEST_F(ShellE2E, VersionWrittenByOneProgramAndReadByTheNext) {
    make();
    ASSERT_EQ(run("probe1", {{"PROBE_MODE", "start"}}), 0) << run_log();
    // the version letter is not printed ("PrintVersionsBuchstabe=NEIN")
    EXPECT_EQ(slurp(work() / "versv").substr(0, 15), "4.50 30.04.1994");
    const std::string out1 = slurp(work() / "probe.out");
    EXPECT_NE(out1.find("CAPTION=STAHLBETONTR\xC4GER  V4.50\n"), std::string::npos) << out1; // ANSI caption
    // footer 1 "Ingenieurbüro Beispiel" (22 characters) starts in column (76 - 22) / 2 + 1 = 28
    EXPECT_NE(out1.find("FUSS1=" + std::string(27, ' ') + std::string("Ingenieurbüro Beispiel"_cp850) +
                        std::string(31, ' ') + "\n"),
              std::string::npos)
        << out1;
    ASSERT_EQ(run("probe2", {{"PROBE_MODE", "start"}}), 0) << run_log();
    EXPECT_NE(slurp(work() / "probe.out").find("VERSION=4.50 \n"), std::string::npos);
    EXPECT_EQ(chain_log(), "PM-FRONT\nPM-FRONT\n");
}

TEST_F(ShellE2E, ChainedRunTakesThePositionAndHandsItOn) {
    make('C', "log");
    ASSERT_EQ(run("probe1"), 0) << run_log();
    EXPECT_EQ(chain_log(), "RUN PROBE2\n");
    const std::string arbi = slurp(work() / "arbi");
    ASSERT_EQ(run("probe2"), 0) << run_log();
    EXPECT_EQ(slurp(work() / "arb1"), "10000 1 2 3\r\n");
    const std::string list = slurp(project_ / "dat0001.003");
    EXPECT_EQ(list.rfind("\\   1   0   1 \r\n\\  30   0  21POSITIONSBESCHREIBUNG\r\n", 0), 0u) << list;
    EXPECT_NE(list.find(" \r\n \r\nPOS.: P1   STAHLBETONTRÄGER"_cp850), std::string::npos) << list;
    EXPECT_NE(
        list.find("Position P1\r\nangelegt mit dem Einrichtungsprogramm\r\n \r\nERGEBNIS DER PROBE      \r\n"
                  "\\  30   0  10PROBE ENDE\r\n"),
        std::string::npos)
        << list;
    // written back as it came, but for the 13th position number, which the reader sets to 4
    std::string expect = arbi;
    expect.replace(22 + 60, 5, "    4");
    EXPECT_EQ(slurp(work() / "arbi"), expect);
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck"));
    EXPECT_EQ(chain_log(), "RUN PROBE2\nLOCK 1 anna\nUNLOCK 1\nPM-FRONT\n");
    EXPECT_EQ(run_log().find("MSGBOX"), std::string::npos) << run_log(); // a run without any box
}

TEST_F(ShellE2E, ChainedByExecIntoTheSecondProbe) {
    make('C', "exec");
    ASSERT_EQ(run("probe1"), 0) << run_log();
    // probe2 ran in the same process after probe1: it read the version and wrote the print list
    EXPECT_NE(slurp(work() / "probe.out").find("VERSION=4.50 \n"), std::string::npos);
    EXPECT_TRUE(fs::exists(project_ / "dat0001.003"));
    EXPECT_NE(run_log().find("EXEC|"), std::string::npos);
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck"));
}

TEST_F(ShellE2E, PositionLockedByAnotherUserGoesToStapel) {
    make('C', "log");
    ASSERT_EQ(run("probe1"), 0);
    fs::create_directories(project_ / ".locks");
    spit(project_ / ".locks" / "pos0001.lck", "bernd\nanderer-rechner\n4711\n0\n");
    const std::string arbi = slurp(work() / "arbi");
    EXPECT_EQ(run("probe2"), msk::kExitPositionBusy);
    EXPECT_NE(chain_log().find("RUN STAPEL"), std::string::npos) << chain_log();
    EXPECT_NE(run_log().find("MSGBOX|Bemerkung|Die Position wird von bernd bearbeitet."), std::string::npos);
    EXPECT_FALSE(fs::exists(work() / "arb1"));
    EXPECT_FALSE(fs::exists(project_ / "dat0001.003"));
    EXPECT_EQ(slurp(work() / "arbi"), arbi);
    EXPECT_EQ(slurp(project_ / ".locks" / "pos0001.lck"), "bernd\nanderer-rechner\n4711\n0\n");
}

TEST_F(ShellE2E, MissingHandOverFileEndsWithTheBox) {
    make();
    EXPECT_EQ(run("probe2"), 2);
    const std::string log = run_log();
    EXPECT_NE(log.find("MSGBOX|Fehler beim Öffnen|Datei kann nicht geöffnet werden: / "
                       "C:\\VEMTRAX\\P1W\\arbi / (" +
                       (work() / "arbi").string() + ")"),
              std::string::npos)
        << log;
    EXPECT_FALSE(fs::exists(work() / "arbi"));
    EXPECT_FALSE(fs::exists(work() / "arb1"));
}

TEST_F(ShellE2E, FolderFileRepairedAndNoProjectStops) {
    make('D');
    // the folder file points to a project that does not exist; project 1 on drive D is found
    std::string rechnen = slurp(work() / "RECHNEN");
    const std::string wrong = "C:\\VEMTRAX\\W7\\D1\\";
    rechnen.replace(5 * 52, 52, std::string("\x11\x00", 2) + wrong + std::string(50 - wrong.size(), ' '));
    spit(work() / "RECHNEN", rechnen);
    ASSERT_EQ(run("probe2", {{"PROBE_MODE", "start"}}), 0) << run_log();
    EXPECT_EQ(slurp(work() / "RECHNEN").substr(5 * 52, 19),
              std::string("\x11\x00", 2) + "D:\\VEMTRAX\\W1\\D1\\");
    EXPECT_EQ(slurp(work() / "nampr.txt").substr(0, 19), "D:\\VEMTRAX\\W1\\D1\\\r\n");

    fs::remove(project_ / "PLANN");
    EXPECT_EQ(run("probe2", {{"PROBE_MODE", "start"}}), 0);
    EXPECT_NE(run_log().find("MSGBOX|Bemerkung|Kein Projekt vorhanden - Programmstop"), std::string::npos);
}

TEST_F(ShellE2E, HandOverNamesStayInsideTheSuiteAndTheProject) {
    make('C', "exec");
    ASSERT_EQ(run("probe1", {{"PROBE_NEXT", "ENDE"}}), 0) << run_log();
    // a next program that is no program of the suite is never started
    EXPECT_EQ(run("probe2", {{"PROBE_NEXT", "/bin/sh"}}), 3);
    EXPECT_NE(run_log().find("MSGBOX|Fehler|Programm nicht gefunden: /bin/sh"), std::string::npos)
        << run_log();
    EXPECT_EQ(run_log().find("EXEC|"), std::string::npos);
    // a project folder in "arbi" that is no project stops before any file is written
    std::string arbi = slurp(work() / "arbi");
    const auto at = arbi.find("C:\\VEMTRAX\\W1\\D1\\");
    ASSERT_NE(at, std::string::npos);
    arbi.replace(at, 17, "C:\\VEMTRAX\\P1W\\\\");
    spit(work() / "arbi", arbi);
    fs::remove(work() / "arb1");
    EXPECT_EQ(run("probe2"), 2);
    EXPECT_NE(run_log().find("kein Projektordner"), std::string::npos);
    EXPECT_FALSE(fs::exists(work() / "arb1"));
}

TEST_F(ShellE2E, PrintListPrintedByTheEditor) {
    make('C', "exec");
    ASSERT_EQ(run("probe1", {{"PROBE_NEXT", "ENDE"}}), 0) << run_log();
    // output mode 0 (print): the program hands its print list to the editor, which prints it
    ASSERT_EQ(run("probe2", {{"PROBE_NEXT", "AUSG.EXE"}}), 0) << run_log();
    EXPECT_NE(run_log().find("EDITOR|print|C:\\Beispielprojekt|P1"), std::string::npos) << run_log();
    const std::string printed = slurp(work() / "ausdruck.txt");
    EXPECT_EQ(printed.rfind("=== POSITIONSBESCHREIBUNG ===\n \n \nPOS.: P1   STAHLBETONTRÄGER", 0), 0u)
        << printed;
    EXPECT_NE(printed.find("ERGEBNIS DER PROBE"), std::string::npos);
    EXPECT_EQ(printed.find("\\  30"), std::string::npos); // control lines are not printed
}

// Printing on a full disk (no file may grow beyond 4 KiB): the editor says that it could not print
// and ends with 1, and the printout file keeps what it held before.
TEST_F(ShellE2E, EditorOnAFullDiskSaysItCouldNotPrint) {
    make();
    std::string list;
    for (int k = 0; k < 300; ++k)
        list += "Zeile " + std::to_string(k) + " der Druckliste\r\n";
    spit(project_ / "dat0001.003", list);
    spit(work() / "ausdruck.txt", "fruehere Ausdrucke\n");
    err_file_ = root_ / "brixt32.err";
    const int code = plat::testing::with_file_limit(4096, [&] {
        return suite::testing::run_program(
            std::string(EDITOR_DIR) + "/brixt32", env::config_file(root_), work(), {}, err_file_,
            {"/p", "/s", "W1", "/prj", "C:\\VEMTRAX\\W1\\D1", "/pos", "dat0001.003"});
    });
    EXPECT_EQ(code, 1);
    EXPECT_NE(slurp(err_file_).find("Druckliste dat0001.003 kann nicht nach ausdruck.txt gedruckt werden "
                                    "(Dateigrößengrenze des Prozesses erreicht)"),
              std::string::npos)
        << slurp(err_file_);
    EXPECT_EQ(slurp(work() / "ausdruck.txt"), "fruehere Ausdrucke\n");
}

TEST_F(ShellE2E, EditorFindsAPositionWithAnUmlautInItsName) {
    make('C', "exec");
    std::string msg;
    // "Wände" in code page 850, as the list keeps it; the program hands it over in the Windows set
    ASSERT_EQ(env::add_position(root_, std::string("Wände"_cp850), "Q.065", msg), 2) << msg;
    spit(project_ / "dat0002.001", "10000 1 2 3\r\n");
    ASSERT_EQ(
        run("probe1",
            {{"PROBE_NEXT", "ENDE"}, {"PROBE_POSITION", "2"}, {"PROBE_NAME", std::string("Wände"_cp850)}}),
        0)
        << run_log();
    ASSERT_EQ(run("probe2", {{"PROBE_NEXT", "AUSG.EXE"}}), 0) << run_log();
    const std::string printed = slurp(work() / "ausdruck.txt");
    EXPECT_NE(printed.find("POS.: Wände"), std::string::npos) << run_log() << printed;
}

// A version that cannot be written (its name is a link, which is never written through) is named in
// the box, and the start goes on as in a read-only project, which is opened to be looked at; the
// file behind the link stays as it was.
TEST_F(ShellE2E, VersionThatCannotBeWrittenIsSaidAndTheFileBehindStays) {
    make();
    spit(root_ / "echt", "4.40 01.01.1990");
    fs::remove(work() / "versv");
    fs::create_symlink(root_ / "echt", work() / "versv");
    EXPECT_EQ(run("probe1", {{"PROBE_MODE", "start"}}), 0) << run_log();
    EXPECT_NE(run_log().find("versv konnte nicht geschrieben werden"), std::string::npos) << run_log();
    EXPECT_EQ(slurp(root_ / "echt"), "4.40 01.01.1990");
}

TEST_F(ShellE2E, VersionLetterKeptWhenTheOfficeAsksForIt) {
    make();
    spit(root_ / "c" / "WINDOWS" / "vemtraqx.ini",
         "[Bueroname]\r\nPrintVersionsBuchstabe=JA\r\nFuss1=Kopf\r\nFuss_N=Statik Nord\r\n"
         "Fuss2=nie\r\nFuss3=nie\r\n");
    ASSERT_EQ(run("probe1", {{"PROBE_MODE", "start"}}), 0) << run_log();
    // the version with its letter, then the date: 15 bytes in record 65 - 64 = 1
    EXPECT_EQ(slurp(work() / "versv").substr(0, 15), "4.50p30.04.1994");
    const std::string out = slurp(work() / "probe.out");
    EXPECT_NE(out.find("V4.50p\n"), std::string::npos) << out;
    // "Statik Nord" (11 characters) is footer 2 itself, from column (76 - 11) / 2 + 1 = 33
    EXPECT_NE(out.find("FUSS2=" + std::string(32, ' ') + "Statik Nord" + std::string(37, ' ') + "\n"),
              std::string::npos)
        << out;
}

TEST_F(ShellE2E, DamagedFilesNeverCrashTheProgram) {
    make('C', "log");
    ASSERT_EQ(run("probe1", {{"PROBE_NEXT", "ENDE"}}), 0) << run_log();
    const fs::path keep = root_ / "heil";
    fs::copy(root_ / "c", keep, fs::copy_options::recursive);
    err_file_ = root_ / "stderr.txt";
    struct Target {
        fs::path file;
        const char *message; // what a run on a file cut in half must say ("" when anything may happen)
    };
    const Target targets[] = {
        {work() / "RECHNEN", "Ordnerdatei"},
        {work() / "bconf", "Einstellungsdatei bconf"},
        {work() / "arbi", "bergabedatei arbi"},
        {project_ / "PLANN", ""},
        {work() / "stapcom", ""},
        {work() / "versv", ""},
        {work() / "pronamew", ""},
        {project_ / "steuern", ""},
        {project_ / "LPOSN", ""},
        {work() / "nampr.txt", ""},
        {root_ / "c" / "WINDOWS" / "vemtraqx.ini", ""},
        {root_ / "c" / "WINDOWS" / "vemtrax.ini", ""},
        {project_ / "dat0001.000", ""},
    };
    std::mt19937 rng(20261221);
    for (const Target &t : targets) {
        for (int damage = 0; damage < 6; ++damage) {
            fs::remove_all(root_ / "c");
            fs::copy(keep, root_ / "c", fs::copy_options::recursive);
            fs::remove(root_ / "run.log");
            std::string bytes = slurp(t.file);
            ASSERT_FALSE(bytes.empty()) << t.file;
            const std::size_t size = bytes.size();
            if (damage == 0)
                bytes.resize(size / 2); // cut in half
            else if (damage == 1)
                bytes.clear();
            else if (damage == 2)
                bytes.resize(std::uniform_int_distribution<std::size_t>(1, size - 1)(rng));
            else
                for (int k = 0; k < 1 + damage * 4; ++k)
                    bytes[std::uniform_int_distribution<std::size_t>(0, size - 1)(rng)] =
                        static_cast<char>(rng() & 0xFF);
            spit(t.file, bytes);
            const int code = run("probe2", {{"PROBE_NEXT", "ENDE"}});
            const std::string err = slurp(err_file_);
            SCOPED_TRACE(t.file.filename().string() + " damage " + std::to_string(damage));
            EXPECT_TRUE(code == 0 || code == 2 || code == 3) << code << "\n" << err;
            EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
            EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
            EXPECT_EQ(err.find("IndexError"), std::string::npos) << err;
            if (damage == 0 && *t.message) {
                EXPECT_NE(run_log().find(t.message), std::string::npos) << run_log();
            }
        }
    }
}

TEST_F(ShellE2E, SetUpToolRefusesBadPositionNames) {
    make();
    struct Row {
        std::string name;
        int number; // 0: refused
    };
    const Row rows[] = {
        {"P1", 0},                   // there already
        {"", 0},                     // blank
        {std::string(17, 'N'), 0},   // longer than the 16 characters of the list
        {"A\\..\\B", 0},             // no paths
        {"P*", 0},                   // no wildcards
        {std::string("P\n2", 3), 0}, // no control characters
        {"P2", 2},                   // the next free row
    };
    for (const Row &r : rows) {
        std::string msg;
        EXPECT_EQ(env::add_position(root_, r.name, "Q.065", msg), r.number) << r.name;
    }
    // the list is whole: its rows and nothing beside it
    EXPECT_EQ(fs::file_size(project_ / "PLANN") % 400, 0u);
    EXPECT_FALSE(fs::exists(project_ / ".PLANN.neu"));
}

TEST_F(ShellE2E, FatalEndDeepInTheWorkReleasesTheLock) {
    make('C', "log");
    ASSERT_EQ(run("probe1", {{"PROBE_NEXT", "ENDE"}}), 0) << run_log();
    // the print list cannot be opened (its name is taken by a folder): the program ends with the
    // error box after it has taken the position
    fs::create_directory(project_ / "dat0001.003");
    EXPECT_EQ(run("probe2"), 2);
    EXPECT_NE(chain_log().find("LOCK 1 anna"), std::string::npos) << chain_log();
    EXPECT_NE(run_log().find("dat0001.003"), std::string::npos) << run_log();
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck"));
}

// Hostile or damaged project folders: a folder where a file is expected is a message, never an
// abort, and a position list that is a planted link is not written through.
TEST_F(ShellE2E, SetUpToolRefusesDamagedFilesWithAMessage) {
    make('C', "log");
    // the outside file looks like a list, so that only the write is left to refuse
    const std::string list_before = slurp(project_ / "PLANN");
    const fs::path outside = root_ / "outside";
    spit(outside, list_before);
    struct Row {
        const char *name;
        fs::path replaced; // the file put aside and replaced
        bool as_link;      // by a link to the outside file (else by a folder)
        const char *message;
    } rows[] = {
        {"position list is a folder", project_ / "PLANN", false, "kann nicht gelesen werden"},
        {"folder file is a folder", work() / "RECHNEN", false, "kann nicht gelesen werden"},
        {"configuration is a folder", env::config_file(root_), false, "kann nicht gelesen werden"},
        {"position list is a planted link", project_ / "PLANN", true, "Verweis"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        fs::rename(r.replaced, root_ / "kept");
        if (r.as_link)
            fs::create_symlink(outside, r.replaced);
        else
            fs::create_directory(r.replaced);
        std::string msg;
        EXPECT_EQ(env::add_position(root_, "NEU", "Q.065", msg), 0);
        EXPECT_NE(msg.find(r.message), std::string::npos) << msg;
        EXPECT_EQ(slurp(outside), list_before);
        fs::remove(r.replaced);
        fs::rename(root_ / "kept", r.replaced);
    }
    EXPECT_EQ(slurp(project_ / "PLANN"), list_before);
}
