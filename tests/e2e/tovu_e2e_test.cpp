// The excavation calculation program as a real process in a project of the set-up tool: the three
// sample positions, written by the input program's stand-in, computed stage by stage and handed on.
#include "environment/setup/project_setup.h"
#include "environment/tovuein/tovuein.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

extern char **environ;

namespace {

// One stage block of "geserg.dat": 80-byte text records, "(10I8)" integers and "(5E16.9)" reals.
struct StageLines {
    int stage = 0, n = 0, a = 0, l = 0;
    float zaus1 = 0, zaus2 = 0;
    std::vector<float> z, p, pn, w, m, q, nf;
    std::vector<int> flags, active;
    std::vector<float> force, level;
};

std::vector<long> ints(const std::string &rec) {
    std::vector<long> out;
    for (std::size_t c = 0; c + 8 <= rec.size(); c += 8) {
        const std::string f = rec.substr(c, 8);
        if (f.find_first_not_of(' ') != std::string::npos)
            out.push_back(std::stol(f));
    }
    return out;
}

std::vector<float> reals(const std::string &rec) {
    std::vector<float> out;
    for (std::size_t c = 0; c + 16 <= rec.size(); c += 16) {
        const std::string f = rec.substr(c, 16);
        if (f.find_first_not_of(' ') != std::string::npos)
            out.push_back(std::stof(f));
    }
    return out;
}

std::vector<StageLines> read_geserg(const fs::path &file) {
    const std::string bytes = suite::testing::slurp(file);
    auto rec = [&](long n) { return bytes.substr(std::size_t(n - 1) * 80, 80); };
    std::vector<StageLines> out;
    if (bytes.size() < 80)
        return out;
    const std::vector<long> start = ints(rec(1));
    for (long t : start) {
        if (t <= 1 || std::size_t(t) * 80 > bytes.size())
            break;
        StageLines s;
        const std::vector<long> head = ints(rec(t));
        s.stage = int(head.at(0)), s.n = int(head.at(1)), s.a = int(head.at(2)), s.l = int(head.at(3));
        const std::vector<float> ex = reals(rec(t + 1));
        s.zaus1 = ex.at(0), s.zaus2 = ex.at(1);
        long r = t + 2;
        for (int i = 0; i < s.n; ++i) {
            const std::vector<float> a = reals(rec(r++)), b = reals(rec(r++));
            s.z.push_back(a.at(0)), s.p.push_back(a.at(1)), s.pn.push_back(a.at(2));
            s.w.push_back(b.at(0)), s.m.push_back(b.at(1)), s.q.push_back(b.at(2)), s.nf.push_back(b.at(3));
        }
        for (int i = 0; i < s.n; ++i)
            s.flags.push_back(int(ints(rec(r++)).at(0)));
        for (int i = 0; i < s.a; ++i)
            s.active.push_back(int(ints(rec(r++)).at(0)));
        for (int i = 0; i < s.l; ++i) {
            const std::vector<float> v = reals(rec(r++));
            s.force.push_back(v.at(0)), s.level.push_back(v.at(1));
        }
        out.push_back(s);
    }
    return out;
}

class TovuE2E : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.emplace("e2e_tovu");
        root_ = tree_->root();
        env::SetupOptions o;
        o.root = root_;
        o.programs = std::string(TOVU_DIR) + ":" + PROBE_DIR;
        o.chain_mode = "log";
        o.extra_programs = {{"PROBE1", "probe1"}, {"PROBE2", "probe2"}, {"TOVU5", "probe2"}};
        ASSERT_EQ(env::create_environment(o), "");
        std::string msg;
        ASSERT_EQ(env::add_position(root_, "P1", "Q.120", msg), 1) << msg;
        project_ = root_ / "c" / "VEMTRAX" / "W1" / "D1";
        // the program texts and the engine's messages, shipped beside the program
        for (const char *f : {"tovu.sqn", "tovu.rnn", "vbfehl.msg"})
            fs::copy_file(fs::path(TOVU_DIR) / f, work() / f, fs::copy_options::overwrite_existing);
    }
    void TearDown() override { tree_.reset(); }

    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }

    void write_input(const std::string &sample) {
        env::TovuInput in;
        const std::string text = suite::testing::slurp(fs::path(SAMPLE_DIR) / sample);
        ASSERT_EQ(env::parse_tovu_input(text, in), "");
        ASSERT_EQ(env::write_tovu_input(in, project_ / "dat0001.001"), "");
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
    // The program before hands position 1 on, then tovu runs.
    int tovu() {
        if (run(std::string(PROBE_DIR) + "/probe1") != 0)
            return -100;
        return run(std::string(TOVU_DIR) + "/tovu");
    }
    std::string chain_log() { return suite::testing::chain_log(root_ / "chain.log"); }
    std::string run_log() { return suite::testing::slurp(root_ / "run.log"); }

    std::optional<suite::testing::TempTree> tree_;
    fs::path root_, project_;
};

TEST_F(TovuE2E, Explore) {
    write_input(std::getenv("SAMPLE") ? std::getenv("SAMPLE") : "spundwand_verankert.txt");
    EXPECT_EQ(tovu(), 0);
    std::printf("%s\n---\n%s\n", run_log().c_str(), chain_log().c_str());
    for (const StageLines &s : read_geserg(work() / "geserg.dat")) {
        std::printf("stage %d n=%d a=%d l=%d zaus %g %g\n", s.stage, s.n, s.a, s.l, s.zaus1, s.zaus2);
        for (int i = 0; i < s.n; ++i)
            std::printf("  z=%8.3f p=%9.3f pn=%9.3f w=%9.5f m=%9.3f q=%9.3f n=%9.3f f=%d\n", s.z[i], s.p[i], s.pn[i],
                        s.w[i], s.m[i], s.q[i], s.nf[i], s.flags[i]);
        for (int i = 0; i < s.l; ++i)
            std::printf("  support %d force %g level %g\n", i + 1, s.force[i], s.level[i]);
    }
}

} // namespace
