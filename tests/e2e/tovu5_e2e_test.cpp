// The second stage of the excavation calculation as a real process in a project of the set-up
// tool: the stage results and the calculation state handed over as the first stage writes them,
// the envelope in the print list, the position entry, the lock and the program that follows; a
// damaged or missing hand-over file stops the envelope with a German message and goes to the batch
// controller, the lock released.
#include "environment/setup/project_setup.h"
#include "environment/tovuein/tovuein.h"
#include "incl/aushub.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "platform/runtime/channel.h"
#include "tests/support/support_testing.h"
#include "tovu/program/ergsp.h"
#include "tovu/program/wrcom2.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

extern char **environ;

namespace {

class Tovu5E2E : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.emplace("e2e_tovu5");
        root_ = tree_->root();
        env::SetupOptions o;
        o.root = root_;
        o.programs = std::string(TOVU5_DIR) + ":" + PROBE_DIR;
        o.chain_mode = "log";
        o.extra_programs = {{"PROBE1", "probe1"}, {"PROBE2", "probe2"}, {"STAPEL", "probe2"}};
        ASSERT_EQ(env::create_environment(o), "");
        std::string msg;
        ASSERT_EQ(env::add_position(root_, "P1", "Q.120", msg), 1) << msg;
        project_ = root_ / "c" / "VEMTRAX" / "W1" / "D1";
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0); // hands position 1 on
        for (const char *f : {"tovu.sqn", "tovu.rnn"})
            fs::copy_file(fs::path(TEXT_DIR) / f, work() / f, fs::copy_options::overwrite_existing);
        write_input();
        hand_over();
    }
    void TearDown() override { tree_.reset(); }

    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }

    // The anchored sheet-pile sample, with the envelope asked for and its tables printed.
    void write_input() {
        std::string text = suite::testing::slurp(fs::path(SAMPLE_DIR) / "spundwand_verankert.txt");
        text += "EHUELL = 1\nEHBEM = 2\nEDRU(29) = 1\n";
        auto in = std::make_unique<env::TovuInput>();
        ASSERT_EQ(env::parse_tovu_input(text, *in), "");
        ASSERT_EQ(env::write_tovu_input(*in, project_ / "dat0001.001"), "");
    }

    // Two stages and the calculation state, written by the first stage's own writers into the work
    // folder: a cantilever stage and an anchored one with a support row at 1.5 m.
    void hand_over() {
        const fs::path here = fs::current_path();
        fs::current_path(work());
        tovu::tvdatei.IORDN = 0;
        tovu::tovucm.KANAL(4) = 24;
        tovu::grube = {};
        tovu::grube.IAL = 1;
        tovu::grube.ZAL(1) = 1.5f;
        for (int s = 1; s <= 2; ++s) {
            tovu::rech = {};
            tovu::aushub = {};
            tovu::rech.NERG = 13;
            for (int i = 1; i <= 13; ++i) {
                const float z = 0.5f * (i - 1);
                tovu::rech.ZERG(i) = z;
                tovu::rech.RMO(i) = s == 1 ? -z * z * (6 - z) / 4 : 20 * z * (6 - z) / 9 - 10;
                tovu::rech.RQU(i) = s == 1 ? -z : 5 - z;
                tovu::rech.RNO(i) = -10.0f * s;
                tovu::rech.HDRUCU(i) = 2 * z;
                tovu::rech.HDRUCN(i) = z;
                tovu::rech.ITSCH(i) = 1;
            }
            tovu::aushub.ZAUS(2) = s == 1 ? 2.5f : 6.0f;
            tovu::aushub.IANZA = s == 1 ? 0 : 1;
            tovu::aushub.INDAH(1) = 1;
            tovu::rech.PAN(1) = s == 1 ? 0.0f : 80.0f;
            tovu::tovucm.IAUS = s;
            ASSERT_EQ(tovu::Ergsp(), 0);
        }
        ASSERT_EQ(tovu::Wrcom2(), 0);
        fs::current_path(here);
        // the first stage's listing, which the second stage continues
        suite::testing::spit(work() / "ARB2", "Listing der Bauphasen\r\n");
    }

    int run(const std::string &exe) {
        std::vector<std::string> envs;
        for (char **e = environ; *e; ++e)
            if (std::string(*e).rfind("VEMTRAX_", 0) != 0)
                envs.emplace_back(*e);
        envs.push_back("VEMTRAX_CONFIG=" + env::config_file(root_).string());
        envs.push_back("VEMTRAX_USER=anna");
        std::vector<char *> envp;
        for (auto &e : envs)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(work().c_str()) != 0)
                ::_exit(127);
            char *argv[] = {const_cast<char *>(exe.c_str()), nullptr};
            ::execve(exe.c_str(), argv, envp.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1 - WTERMSIG(status);
    }
    int tovu5() { return run(std::string(TOVU5_DIR) + "/tovu5"); }
    std::string chain_log() { return suite::testing::chain_log(root_ / "chain.log"); }
    std::string run_log() { return suite::testing::slurp(root_ / "run.log"); }
    std::string print_list() { return suite::testing::slurp(project_ / "dat0001.003"); }

    std::optional<suite::testing::TempTree> tree_;
    fs::path root_, project_;
};

TEST_F(Tovu5E2E, EnvelopeInThePrintListAndTheEditorFollows) {
    ASSERT_EQ(tovu5(), 0) << run_log();
    const std::string list = print_list();
    EXPECT_NE(list.find("BEMESSUNGSSCHNITTGR"), std::string::npos) << list;
    EXPECT_NE(list.find("UMH"), std::string::npos) << list;
    EXPECT_NE(list.find("Listing der Bauphasen"), std::string::npos) << list;
    EXPECT_NE(chain_log().find("Brixt32"), std::string::npos) << chain_log();
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck")); // the lock is released
}

TEST_F(Tovu5E2E, DamagedOrMissingHandOverStopsTowardsTheBatchController) {
    struct Case {
        const char *name;
        const char *file;
        bool remove;
        const char *message;
    };
    const Case cases[] = {
        {.name = "stage results cut short", .file = "geserg.dat", .remove = false,
         .message = "Lesefehler in Datei geserg.dat"},
        {.name = "calculation state cut short", .file = "commons.dat", .remove = false,
         .message = "Lesefehler in Datei commons.dat"},
        {.name = "calculation state missing", .file = "commons.dat", .remove = true,
         .message = "Datei commons.dat fehlt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hand_over();
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
        const fs::path f = work() / c.file;
        if (c.remove)
            fs::remove(f);
        else
            fs::resize_file(f, fs::file_size(f) / 2);
        fs::remove(root_ / "chain.log");
        EXPECT_EQ(tovu5(), 0) << run_log();
        EXPECT_NE(run_log().find(c.message), std::string::npos) << run_log();
        EXPECT_NE(chain_log().find("RUN STAPEL"), std::string::npos) << chain_log();
        EXPECT_EQ(chain_log().find("Brixt32"), std::string::npos) << chain_log();
        EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck"));
        EXPECT_TRUE(fs::exists(project_ / "dat0001.003")); // the listing is converted in every case
    }
}

} // namespace
