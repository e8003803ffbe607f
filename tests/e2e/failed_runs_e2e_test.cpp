// A beam session that did not calculate its position must not look as if it had: through the real
// chain of an installation, each failing end gives a non-zero status and one line that says what
// happened; only a calculated position ends with 0. Ctrl-C or SIGTERM in a mask interrupts the run
// (nothing follows it, the unsaved input is dropped), and a missing configuration is named.
#include "tests/e2e/installed_project.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Keys of the main mask: batch run (3) of TRAEGER1, one run, started with Page Down.
constexpr const char *kBatchScript = "text \"3\"\nkey Enter\ntext \"TRAEGER1\"\nkey Enter\ntext \"1\"\n"
                                     "key Enter\nkey PgDn\n";
// Keys of the modify screen of a direct start: the span table, a new length typed and not yet
// confirmed; then the run waits in the mask until it is stopped.
constexpr const char *kTypingScript = "text \"2\"\nkey Enter\ntext \"4\"\ndump bereit\ntick 2000000000\n";

struct Ended {
    int status = 0;  // exit code, or -1 - the signal that killed it
    std::string out; // standard output and error output
    std::string log; // the run log's lines of this run
};

class FailedRuns : public e2e::InstalledProject {
protected:
    FailedRuns() : InstalledProject("failed_runs") {}
    void SetUp() override {
        InstalledProject::SetUp();
        std::string msg;
        ASSERT_EQ(env::add_position(root_, "TRAEGER1", "Q.065", msg,
                                    fs::path(SOURCE_DIR) / "data/demo/zweifeldtraeger.arb1"),
                  1)
            << msg;
    }
    // ruvo1 headless with SCRIPT and ARGS in the work folder, its output in one file. With STOP it
    // is sent that signal once its script has reached the dump "bereit". PREFIX runs it through
    // another program (another user).
    Ended ruvo1(const std::string &script, const std::vector<std::string> &args = {}, int stop = 0,
                const std::string &prefix = "") {
        const fs::path script_file = tree_.root() / "eingabe.skript";
        const fs::path dumps = tree_.root() / "dumps";
        const fs::path out = tree_.root() / "ausgabe.txt";
        fs::remove_all(dumps);
        fs::create_directories(dumps);
        fs::permissions(dumps, fs::perms::all);
        suite::testing::spit(script_file, script);
        std::string command = "exec " + prefix + " " + (fs::path(PROGRAMS_DIR) / "ruvo1").string();
        for (const std::string &a : args)
            command += " " + a;
        command += " > " + out.string() + " 2>&1";
        const std::size_t log_from = run_log().size();
        const pid_t pid =
            suite::testing::start_program("/bin/sh", env::config_file(root_), work(),
                                          {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script_file.string(),
                                           "VEMTRAX_DUMPS=" + dumps.string()},
                                          {}, {"-c", command});
        if (stop != 0) {
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!fs::exists(dumps / "bereit.txt") && std::chrono::steady_clock::now() < give_up)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_TRUE(fs::exists(dumps / "bereit.txt")) << "the script did not reach the mask";
            ::kill(pid, stop);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        Ended e;
        e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1 - WTERMSIG(status);
        e.out = suite::testing::slurp(out);
        e.log = run_log().substr(log_from);
        return e;
    }
    bool stapel_started(const std::string &log) {
        for (const std::string &p : e2e::started_programs(log))
            if (p == "stapel")
                return true;
        return false;
    }
};

// Each failing end of a batch run through the chain, and the calculated one: the status of the run,
// the batch controller's line ending with it.
TEST_F(FailedRuns, BatchControllerEndsWithTheStatusOfTheRunItTakesOver) {
    // The first half of the position's input: it cannot be read whole.
    const std::string whole = suite::testing::slurp(fs::path(SOURCE_DIR) / "data/demo/zweifeldtraeger.arb1");
    struct Case {
        const char *what;
        const char *script;
        void (*prepare)(const fs::path &project, const std::string &whole);
        int status;
        const char *line;
    };
    const Case cases[] = {
        {"the script runs out while the program waits", "", nullptr, 1,
         "Stapelsteuerung: Position nicht berechnet: ruvo1: Programm abgebrochen (Skript zu Ende, das "
         "Programm wartet auf eine Eingabe) (Rückgabewert 1)\n"},
        {"another run holds the position", kBatchScript,
         [](const fs::path &project, const std::string &) {
             fs::create_directories(project / ".locks");
             suite::testing::spit(project / ".locks" / "pos0001.lck", "bernd\nanderer-rechner\n4711\n0\n");
         },
         4,
         "Stapelsteuerung: Position nicht berechnet: Die Position wird bereits bearbeitet (Rückgabewert "
         "4)\n"},
        {"the input is refused", kBatchScript,
         [](const fs::path &project, const std::string &input) {
             suite::testing::spit(project / "dat0001.001", input.substr(0, input.size() / 2));
         },
         1,
         "Stapelsteuerung: Position nicht berechnet: Berechnung abgebrochen: Eingabedatei ARB1 nicht lesbar"},
        {"the position is calculated", kBatchScript, nullptr, 0,
         "Stapelsteuerung: Stapellauf beendet, Position berechnet (Rückgabewert 0)\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        suite::testing::spit(project() / "dat0001.001", whole);
        fs::remove_all(project() / ".locks");
        if (c.prepare)
            c.prepare(project(), whole);
        const Ended e = ruvo1(c.script);
        EXPECT_EQ(e.status, c.status) << e.out << e.log;
        EXPECT_NE(e.out.find(c.line), std::string::npos) << e.out;
        EXPECT_NE(e.out.find("(Rückgabewert " + std::to_string(c.status) + ")\n"), std::string::npos)
            << e.out;
        EXPECT_TRUE(stapel_started(e.log)) << e.log;
        EXPECT_EQ(e.out.find("Stapellauf beendet") != std::string::npos, c.status == 0) << e.out;
    }
}

// Ctrl-C (SIGINT) and SIGTERM while a span length is typed: the run is interrupted, not failed with
// an internal error: its own line, 128 + the signal, the signal in the run log, no batch controller,
// the position's input as it was and its lock released.
TEST_F(FailedRuns, StopSignalInAMaskInterruptsTheRun) {
    struct Case {
        int signal;
        int status;
        const char *line;
        const char *logged;
    };
    const Case cases[] = {
        {SIGINT, 128 + 2, "ruvo1: abgebrochen (Strg+C, SIGINT)\n", "ENDE|130|abgebrochen (Strg+C, SIGINT)"},
        {SIGTERM, 128 + 15, "ruvo1: abgebrochen (SIGTERM)\n", "ENDE|143|abgebrochen (SIGTERM)"},
    };
    const std::string input = suite::testing::slurp(project() / "dat0001.001");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.signal);
        const Ended e = ruvo1(kTypingScript, {"TRAEGER1"}, c.signal);
        EXPECT_EQ(e.status, c.status) << e.out << e.log;
        EXPECT_NE(e.out.find(c.line), std::string::npos) << e.out;
        EXPECT_EQ(e.out.find("interner Fehler"), std::string::npos) << e.out;
        EXPECT_NE(e.log.find(c.logged), std::string::npos) << e.log;
        EXPECT_FALSE(stapel_started(e.log)) << e.log;
        EXPECT_EQ(suite::testing::slurp(project() / "dat0001.001"), input) << "the typed length is dropped";
        EXPECT_FALSE(fs::exists(project() / ".locks" / "pos0001.lck"));
    }
}

// A read-only project (here: the run as another user who may not write it): the main mask says why
// the batch run is refused, and the run that then ends at the end of its script fails.
TEST_F(FailedRuns, ReadOnlyProjectSaysSoAndTheRunFails) {
    std::string prefix;
    if (::geteuid() == 0) {
        // the other user must reach the programs: a checkout in a private folder hides them
        for (fs::path p = fs::path(PROGRAMS_DIR); p != p.parent_path(); p = p.parent_path())
            if ((fs::status(p).permissions() & fs::perms::others_exec) == fs::perms::none)
                GTEST_SKIP() << "the programs folder is not reachable for another user: " << p;
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
        for (const auto &e : fs::recursive_directory_iterator(tree_.root()))
            fs::permissions(e.path(),
                            fs::perms::others_read |
                                (e.is_directory() ? fs::perms::others_exec : fs::perms::none),
                            fs::perm_options::add);
        fs::permissions(tree_.root(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    }
    const std::string input = suite::testing::slurp(project() / "dat0001.001");
    const Ended e = ruvo1(std::string("text \"3\"\nkey Enter\n"), {}, 0, prefix);
    EXPECT_EQ(e.status, 1) << e.out;
    EXPECT_NE(e.out.find("Projekt schreibgeschützt - nur Ansehen und Beenden"), std::string::npos) << e.out;
    EXPECT_NE(e.out.find("Position nicht berechnet"), std::string::npos) << e.out;
    EXPECT_NE(e.out.find("(Rückgabewert 1)"), std::string::npos) << e.out;
    EXPECT_EQ(suite::testing::slurp(project() / "dat0001.001"), input);
}

// A direct start with a name that is not in the position list fails and says how a position is
// added; a name longer than the list's 16 characters is refused, not cut to another name.
TEST_F(FailedRuns, DirectStartOfANameNotInTheListFails) {
    struct Case {
        const char *name;
        int status;
        const char *line;
    };
    const Case cases[] = {
        {"NEU1", 1, "Eine neue Position legt setup_project --add WURZEL NEU1 an."},
        {"TRAEGER1_MIT_ZU_LANGEM_NAMEN", 2,
         "Der Positionsname TRAEGER1_MIT_ZU_LANGEM_NAMEN ist länger als 16 Zeichen."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Ended e = ruvo1("", {c.name});
        EXPECT_EQ(e.status, c.status) << e.out;
        EXPECT_NE(e.out.find(c.line), std::string::npos) << e.out;
        EXPECT_FALSE(stapel_started(e.log)) << e.log;
    }
}

// Without its configuration a program says which variable and which file: unset, and naming a file
// that is not there.
TEST_F(FailedRuns, MissingConfigurationIsNamed) {
    const fs::path missing = tree_.root() / "nicht_da.cfg";
    struct Case {
        std::vector<std::string> env; // arguments of env(1) before the program
        std::string line;
    };
    const Case cases[] = {
        {{"VEMTRAX_CONFIG=" + missing.string()},
         "VEMTRAX_CONFIG nennt " + missing.string() + ", diese Datei fehlt"},
        {{"-u", "VEMTRAX_CONFIG"},
         "VEMTRAX_CONFIG ist nicht gesetzt, und " + (fs::path(PROGRAMS_DIR) / "vemtrax.cfg").string() +
             " fehlt"},
    };
    const std::vector<std::string> print_list = {"/s",   "W1",         "/prj", "C:\\VEMTRAX\\W1\\D1",
                                                 "/pos", "dat0001.001"};
    for (const Case &c : cases) {
        for (const std::string program : {"ruvo1", "brixt32", "ruvo4"}) {
            SCOPED_TRACE(program + " " + c.env.back());
            std::vector<std::string> args = c.env;
            args.push_back((fs::path(PROGRAMS_DIR) / program).string());
            if (program == "brixt32")
                args.insert(args.end(), print_list.begin(), print_list.end());
            const fs::path err = tree_.root() / "fehler.txt";
            suite::testing::run_program("/usr/bin/env", env::config_file(root_), work(),
                                        {"VEMTRAX_UI=headless"}, err, args);
            const std::string said = suite::testing::slurp(err);
            EXPECT_NE(said.find(c.line), std::string::npos) << said;
            EXPECT_NE(said.find("export VEMTRAX_CONFIG="), std::string::npos) << said;
        }
    }
}

} // namespace
