// The set-up tool keeps what is there: a second set-up, a slip on its command line and a position
// whose data file is taken change nothing; bad names and program codes are refused.
#include "environment/setup/project_setup.h"

#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using suite::testing::slurp;

// Runs the tool in `dir` with its output thrown away; returns the exit code.
int run_tool(const fs::path &dir, const std::vector<std::string> &args) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0)
            ::_exit(120);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<std::string> all{SETUP_EXE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (auto &a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(SETUP_EXE, argv.data());
        ::_exit(121);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class ProjectSetup : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir_ / "programs"); }
    fs::path project() const { return dir_ / "p" / "c" / "VEMTRAX" / "W1" / "D1"; }
    suite::testing::TempTree tree_{"project_setup"};
    const fs::path &dir_ = tree_.root();
};

TEST_F(ProjectSetup, SecondSetUpKeepsTheListAndNoDataFileIsOverwritten) {
    ASSERT_EQ(run_tool(dir_, {"p", "programs"}), 0);
    ASSERT_EQ(run_tool(dir_, {"--add", "p", "A"}), 0);
    ASSERT_EQ(run_tool(dir_, {"--add", "p", "B"}), 0);
    const std::string list = slurp(project() / "PLANN");
    const std::string a_file = slurp(project() / "dat0001.000");

    EXPECT_EQ(run_tool(dir_, {"p", "programs"}), 1); // refused, not set up anew
    EXPECT_EQ(slurp(project() / "PLANN"), list);
    ASSERT_EQ(run_tool(dir_, {"--add", "p", "C"}), 0);
    EXPECT_EQ(slurp(project() / "dat0001.000"), a_file);
    EXPECT_TRUE(fs::exists(project() / "dat0003.000"));

    // A data file left under the next free number (the list lost its row) stays as it is.
    std::ofstream(project() / "dat0004.000") << "alte Daten\r\n";
    std::string msg;
    EXPECT_EQ(env::add_position(dir_ / "p", "D", "Q.065", msg), 0);
    EXPECT_NE(msg.find("dat0004.000"), std::string::npos) << msg;
    EXPECT_EQ(slurp(project() / "dat0004.000"), "alte Daten\r\n");
    EXPECT_EQ(slurp(project() / "PLANN").substr(3 * 400 + 345, 16), std::string(16, 'x')); // row 4 free
}

TEST_F(ProjectSetup, CommandLineSlipsCreateNothing) {
    struct Row {
        std::vector<std::string> args;
        int code;
    } rows[] = {
        {.args = {"--add", "p"}, .code = 2},              // name forgotten
        {.args = {"--help", "x"}, .code = 0},             // help, nothing else
        {.args = {"-h"}, .code = 0},                      //
        {.args = {}, .code = 2},                          //
        {.args = {"p"}, .code = 2},                       // programs folder forgotten
        {.args = {"p", "programs", "D", "x"}, .code = 2}, // one too many
        {.args = {"p", "programs", "Z"}, .code = 2},      // no such drive
        {.args = {"p", "--programs"}, .code = 2},         // a switch for a folder
        {.args = {"p", "keine_programme"}, .code = 1},    // programs folder missing
        {.args = {"--add", "p", "NAME"}, .code = 1},      // no environment there
    };
    for (const Row &r : rows) {
        EXPECT_EQ(run_tool(dir_, r.args), r.code) << (r.args.empty() ? "" : r.args[0]);
        std::vector<std::string> left;
        for (const auto &e : fs::directory_iterator(dir_))
            left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"programs"}) << (r.args.empty() ? "" : r.args.back());
    }
}

TEST_F(ProjectSetup, RefusesBlankNamesTheNewPositionMarkerAndUnknownProgramCodes) {
    ASSERT_EQ(run_tool(dir_, {"p", "programs"}), 0);
    struct Row {
        std::string name, id;
        int number; // 0: refused
    } rows[] = {
        {.name = "   ", .id = "Q.065", .number = 0},
        {.name = "XXXXXXXXXXXXXXXX", .id = "Q.065", .number = 0},
        {.name = "xxxxxxxxxxxxxxxx", .id = "Q.065", .number = 0}, // would read as a free row
        {.name = "P1", .id = "garbage", .number = 0},
        {.name = "P1", .id = "Q.120", .number = 1},
        {.name = "XXXXXXXXXXXXXXX", .id = "Q.065", .number = 2}, // fifteen are a name
    };
    for (const Row &r : rows) {
        std::string msg;
        EXPECT_EQ(env::add_position(dir_ / "p", r.name, r.id, msg), r.number) << r.name << " " << r.id;
        EXPECT_EQ(msg.empty(), r.number != 0) << msg;
    }
}

} // namespace

TEST_F(ProjectSetup, AGivenInputFileBecomesThePositionsMarkedInput) {
    std::ofstream(dir_ / "programs" / "MRVERR.$$$") << "Meldungen";
    std::ofstream(dir_ / "programs" / "hoqx.msk") << "Masken";
    ASSERT_EQ(run_tool(dir_, {"p", "programs"}), 0);
    EXPECT_EQ(slurp(dir_ / "p" / "c" / "VEMTRAX" / "P1W" / "MRVERR.$$$"), "Meldungen")
        << "shipped beside the programs";
    EXPECT_EQ(slurp(dir_ / "p" / "c" / "VEMTRAX" / "hoqx.msk"), "Masken") << "the framework's masks above";
    EXPECT_EQ(slurp(project() / "$.NAM"), slurp(project().parent_path() / "$.NAM"))
        << "the project name for both readers";
    EXPECT_NE(slurp(project().parent_path() / "$.NAM").find("Beispielprojekt"), std::string::npos);

    std::ofstream(dir_ / "eingabe.txt") << " 0 0 0\r\n";
    ASSERT_EQ(run_tool(dir_, {"--add", "p", "T1", "Q.065", "eingabe.txt"}), 0);
    EXPECT_EQ(slurp(project() / "dat0001.001"), " 0 0 0\r\n");
    EXPECT_EQ(slurp(project() / "PLANN")[0], '1') << "the input is marked in the row";

    // A missing input file adds nothing.
    EXPECT_EQ(run_tool(dir_, {"--add", "p", "T2", "Q.065", "fehlt.txt"}), 1);
    EXPECT_FALSE(fs::exists(project() / "dat0002.000"));
    EXPECT_EQ(slurp(project() / "PLANN").substr(400 + 345, 2), "xx");
}
