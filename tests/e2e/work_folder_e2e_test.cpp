// One run at a time in the work folder of a project. Two chains started together there, as real
// processes, round after round: every print list then holds its own position's results (checked
// against closed forms of its own input) or the list it had before the round, never the other
// position's. A start in a work folder that another live run uses changes nothing there.
#include "tests/e2e/installed_project.h"

#include "platform/outside/tessal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What a round leaves in a print list before it could be calculated again.
constexpr const char *kEarlier = "LISTE EINES FRUEHEREN LAUFS\r\n";
constexpr const char *kBusy = "Der Arbeitsordner wird von einem anderen Lauf benutzt";

// The demo's two-span beam (spans l1, l2 under q = g + p = 15 kN/m) and the excavation sample with
// its second stage dug to depth h; the position numbers the set-up gives them in this order.
struct Beam {
    const char *name;
    double l1, l2;
};
struct Pit {
    const char *name;
    double depth;
};
constexpr Beam kBeams[] = {{"TRAEGER1", 5.0, 6.0}, {"TRAEGER2", 5.0, 7.0}};
constexpr Pit kPits[] = {{"BAUGRUBE1", 6.0}, {"BAUGRUBE2", 5.0}};

// Full-load reactions A, B, C of the two-span beam: MB = -q (l1³ + l2³) / (8 (l1 + l2)).
std::vector<double> beam_reactions(const Beam &b) {
    const double q = 15;
    const double mb = -q * (b.l1 * b.l1 * b.l1 + b.l2 * b.l2 * b.l2) / (8 * (b.l1 + b.l2));
    const double ra = q * b.l1 / 2 + mb / b.l1, rc = q * b.l2 / 2 + mb / b.l2;
    return {ra, q * (b.l1 + b.l2) - ra - rc, rc};
}

// Active earth pressure (horizontal) at the excavation level of stage 2, by Coulomb for the
// sample's sand: vertical wall, level ground, phi = 32.5°, delta = 2/3 phi, gamma = 18 kN/m³.
double base_pressure(const Pit &p) {
    const double rad = std::acos(-1.0) / 180, phi = 32.5 * rad, delta = phi * 2 / 3;
    const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi) / std::cos(delta));
    const double ka = std::cos(phi) * std::cos(phi) / (std::cos(delta) * (1 + root) * (1 + root));
    return 18 * p.depth * ka * std::cos(delta);
}

// The earth pressure the listing gives at the excavation level of its second stage.
double listed_base_pressure(const std::string &list, double depth) {
    const auto stage = list.find("ERGEBNISSE AUSHUB  2");
    const auto table = stage == std::string::npos ? stage : list.find("Erddruck und Wasserdruck", stage);
    if (table == std::string::npos)
        return std::nan("");
    std::istringstream lines(list.substr(table));
    for (std::string l; std::getline(lines, l);) {
        std::istringstream words(l);
        double z = 0, level = 0, e = 0;
        if (words >> z >> level >> e && std::abs(z - depth) < 0.005)
            return e;
    }
    return std::nan("");
}

// What a round left in a print list.
enum class Listed { Earlier, Own, Other };

Listed beam_listing(const std::string &list, const Beam &own) {
    if (list == kEarlier)
        return Listed::Earlier;
    const std::vector<double> got = e2e::full_load_reactions(list), want = beam_reactions(own);
    if (got.size() != want.size())
        return Listed::Other;
    for (std::size_t k = 0; k < got.size(); ++k)
        if (std::abs(got[k] - want[k]) > 0.006)
            return Listed::Other;
    return Listed::Own;
}

Listed pit_listing(const std::string &list, const Pit &own) {
    if (list == kEarlier)
        return Listed::Earlier;
    const bool named = list.find("POS.: " + std::string(own.name) + " ") != std::string::npos;
    return named && std::abs(listed_base_pressure(list, own.depth) - base_pressure(own)) < 0.006
               ? Listed::Own
               : Listed::Other;
}

// Every file below a folder with its bytes and modification time, the lock folder's guard left out
// (it is there for every take-over and holds nothing).
std::map<std::string, std::string> snapshot(const fs::path &folder) {
    std::map<std::string, std::string> files;
    for (const auto &e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file() || e.path().filename() == ".guard")
            continue;
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        files[e.path().string()] = suite::testing::slurp(e.path()) + "|" + std::to_string(st.st_mtim.tv_sec) +
                                   "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return files;
}

int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1 - WTERMSIG(status);
}

class OneRunPerWorkFolder : public e2e::InstalledProject {
protected:
    OneRunPerWorkFolder() : InstalledProject("work_folder") {}
    void SetUp() override {
        InstalledProject::SetUp();
        const std::string demo =
            suite::testing::slurp(fs::path(SOURCE_DIR) / "data/demo/zweifeldtraeger.arb1");
        for (const Beam &b : kBeams) {
            std::string input = demo;
            const auto span2 = input.find("\r\n 6.0 ") + 2;
            input.replace(span2, 4, " " + std::to_string(int(b.l2)) + ".0");
            add(b.name, "Q.065", input);
        }
        const std::string sample =
            suite::testing::slurp(fs::path(SOURCE_DIR) / "data/tovu/spundwand_verankert.txt") +
            suite::testing::slurp(fs::path(SOURCE_DIR) / "data/demo/baugrube_ausgabe.txt");
        for (const Pit &p : kPits) {
            std::string text = sample;
            const auto at = text.find("EZAUS = 6.0");
            ASSERT_NE(at, std::string::npos);
            text.replace(at, 11, "EZAUS = " + std::to_string(int(p.depth)) + ".0");
            const fs::path src = tree_.root() / (std::string(p.name) + ".txt"), input = src.string() + ".ein";
            suite::testing::spit(src, text);
            ASSERT_EQ(run("tovuein", {src.string(), input.string()}), 0);
            add(p.name, "Q.120", suite::testing::slurp(input));
        }
    }
    void add(const std::string &name, const char *id, const std::string &input) {
        const fs::path file = tree_.root() / (name + ".input");
        suite::testing::spit(file, input);
        std::string msg;
        ASSERT_GT(env::add_position(root_, name, id, msg, file), 0) << msg;
    }
    // The starts of a chain: the batch mask of the beam input program, the batch run of the
    // excavation input program over the named positions.
    struct Start {
        std::string program;
        std::vector<std::string> args, env;
    };
    Start beam_batch(const Beam &b) {
        const fs::path script = tree_.root() / (std::string(b.name) + ".skript");
        suite::testing::spit(script, "text \"3\"\ntext \"" + std::string(b.name) +
                                         "\"\nkey Enter\ntext \"1\"\nkey Enter\nkey PgDn\n");
        return {"ruvo1", {}, {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string()}};
    }
    static Start pit_batch() { return {"tovuein", {"--stapel"}, {}}; }
    pid_t start(const Start &s, const std::vector<std::string> &names = {}) {
        std::vector<std::string> args = s.args;
        args.insert(args.end(), names.begin(), names.end());
        return suite::testing::start_program(fs::path(PROGRAMS_DIR) / s.program, env::config_file(root_),
                                             work(), s.env, tree_.root() / ("stderr-" + s.program + ".txt"),
                                             args);
    }
    fs::path list_file(int number) const {
        char name[16];
        std::snprintf(name, sizeof name, "dat%04d.003", number);
        return project() / name;
    }
    fs::path work_lock() const { return work() / ".locks" / "arbeitsordner.lck"; }
};

// Two chains at once in one work folder, three pairings, twenty rounds each. A beam chain that
// comes second is refused with the box and changes nothing; a batch of the excavation input program
// waits for the folder and then runs. Either way each print list holds its own results or, where
// its start was refused, its earlier list.
TEST_F(OneRunPerWorkFolder, TwoChainsStartedTogetherNeverListEachOthersResults) {
    struct Chain {
        const Beam *beam;              // the beam of the batch mask, or
        std::vector<std::string> pits; // the excavations of the batch run, in its order
    };
    struct Pairing {
        const char *name;
        Chain first, second;
    } pairings[] = {
        {"two beams", {&kBeams[0], {}}, {&kBeams[1], {}}},
        {"beam and excavation", {&kBeams[0], {}}, {nullptr, {"BAUGRUBE1"}}},
        {"two excavation batches in opposite order",
         {nullptr, {"BAUGRUBE1", "BAUGRUBE2"}},
         {nullptr, {"BAUGRUBE2", "BAUGRUBE1"}}},
    };
    for (const Pairing &pairing : pairings) {
        SCOPED_TRACE(pairing.name);
        for (int round = 1; round <= 20 && !HasFailure(); ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            for (int n = 1; n <= 4; ++n)
                suite::testing::spit(list_file(n), kEarlier);
            const std::size_t log_from = run_log().size();
            const Chain *chains[] = {&pairing.first, &pairing.second};
            pid_t pids[2];
            for (int k = 0; k < 2; ++k)
                pids[k] = chains[k]->beam ? start(beam_batch(*chains[k]->beam))
                                          : start(pit_batch(), chains[k]->pits);
            const int exits[2] = {wait_for(pids[0]), wait_for(pids[1])};
            const std::string log = run_log().substr(log_from);

            int calculated = 0;
            for (int k = 0; k < 2; ++k) {
                const Chain &c = *chains[k];
                std::vector<Listed> got;
                if (c.beam)
                    got.push_back(beam_listing(listing(c.beam == &kBeams[0] ? 1 : 2), *c.beam));
                for (const std::string &name : c.pits) {
                    const int n = name == kPits[0].name ? 3 : 4;
                    got.push_back(pit_listing(listing(n), kPits[n - 3]));
                }
                for (const Listed l : got) {
                    EXPECT_NE(l, Listed::Other) << "chain " << k + 1 << " lists another position's results\n"
                                                << log;
                    if (l == Listed::Earlier) {
                        EXPECT_TRUE(c.beam) << "a batch waits for the folder and runs\n" << log;
                        EXPECT_EQ(exits[k], plat::kExitWorkFolderBusy) << log;
                        EXPECT_NE(log.find(kBusy), std::string::npos) << log;
                    }
                    calculated += l == Listed::Own;
                }
                if (!c.pits.empty()) {
                    EXPECT_EQ(exits[k], 0) << log;
                }
            }
            EXPECT_GE(calculated, 1) << log;
            EXPECT_FALSE(fs::exists(work_lock())) << "the folder is free after both";
        }
    }
}

// A start in a work folder whose lock a live run holds (or a damaged lock blocks) is refused with
// the box, ends non-zero and changes no file of the work folder or the project; a lock left by a
// process that ended is taken over and the chain runs.
TEST_F(OneRunPerWorkFolder, AStartInABusyFolderChangesNothing) {
    for (const Beam &b : kBeams)
        ASSERT_EQ(run(beam_batch(b).program, {}, beam_batch(b).env), 0) << run_log();
    ASSERT_EQ(run("tovuein", {"--stapel", "BAUGRUBE1", "BAUGRUBE2"}), 0) << run_log();
    suite::testing::spit(env::config_file(root_),
                         suite::testing::slurp(env::config_file(root_)) + "[stapel]\nwarten=0\n");
    const suite::testing::LiveProcess live;
    const pid_t holder = live.pid(), dead = suite::testing::ended_process();
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const auto held_by = [&](pid_t pid) {
        return "bert\n" + std::string(host) + "\n" + std::to_string(pid) + "\n0\n";
    };

    struct Row {
        const char *name;
        Start start;
        std::string lock;
        int exit; // of the start; 0: it runs
        const char *says;
    } rows[] = {
        {"the beam's batch mask", beam_batch(kBeams[0]), held_by(holder), plat::kExitWorkFolderBusy, kBusy},
        {"the calculation", {"ruvo4", {}, {}}, held_by(holder), plat::kExitWorkFolderBusy, kBusy},
        {"the output", {"ruvoa", {}, {}}, held_by(holder), plat::kExitWorkFolderBusy, kBusy},
        {"the excavation's first stage", {"tovu", {}, {}}, held_by(holder), plat::kExitWorkFolderBusy, kBusy},
        {"its second stage", {"tovu5", {}, {}}, held_by(holder), plat::kExitWorkFolderBusy, kBusy},
        {"the excavation input's batch",
         {"tovuein", {"--stapel", "BAUGRUBE1", "BAUGRUBE2"}, {}},
         held_by(holder),
         1,
         kBusy},
        {"a damaged lock", beam_batch(kBeams[0]), "anna\n", plat::kExitWorkFolderBusy, "arbeitsordner.lck"},
        {"a lock of an ended run", beam_batch(kBeams[0]), held_by(dead), 0, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        suite::testing::spit(list_file(1), kEarlier);
        suite::testing::spit(work_lock(), row.lock);
        const auto work_before = snapshot(work()), project_before = snapshot(project());
        const std::size_t log_from = run_log().size();
        EXPECT_EQ(run(row.start.program, row.start.args, row.start.env), row.exit)
            << run_log().substr(log_from);
        const std::string log = run_log().substr(log_from);
        if (row.exit == 0) {
            EXPECT_EQ(beam_listing(listing(1), kBeams[0]), Listed::Own) << log;
            EXPECT_FALSE(fs::exists(work_lock())) << "released at the end of the chain";
            continue;
        }
        EXPECT_NE(log.find(row.says), std::string::npos) << log;
        EXPECT_EQ(e2e::started_programs(log), std::vector<std::string>{}) << "nothing follows\n" << log;
        EXPECT_EQ(snapshot(work()), work_before);
        EXPECT_EQ(snapshot(project()), project_before);
    }
}

// The chain process a batch of the excavation input program runs, else the batch itself.
pid_t chain_of(pid_t batch) {
    const std::string id = std::to_string(batch);
    std::istringstream children(suite::testing::slurp("/proc/" + id + "/task/" + id + "/children"));
    pid_t child = 0;
    return children >> child ? child : batch;
}

// Waits until the chain of BATCH runs PROGRAM (its process name), at most 10 s; false when the
// chain ended first.
bool wait_for_program(pid_t batch, const std::string &program) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        std::string state;
        std::ifstream("/proc/" + std::to_string(batch) + "/stat") >> state >> state >> state;
        if (state.empty() || state == "Z")
            return false;
        std::string comm;
        std::getline(std::ifstream("/proc/" + std::to_string(chain_of(batch)) + "/comm"), comm);
        if (comm == program)
            return true;
        ::usleep(50);
    }
    return false;
}

// SIGTERM at any moment of a chain, round after round: the chain ends in order and leaves neither
// a position lock nor the work folder's, and the next start runs. In the excavation's batch the
// signal goes to the chain's process (the first stage, the second, the batch controller).
TEST_F(OneRunPerWorkFolder, SigtermLeavesNoLock) {
    struct Chain {
        const char *name;
        Start start;
        std::vector<std::string> names;
        std::vector<std::string> programs; // the chain's calculation programs, in turn
    } chains[] = {
        {"beam", beam_batch(kBeams[0]), {}, {"ruvo4", "ruvoa"}},
        {"excavation", pit_batch(), {"BAUGRUBE1"}, {"tovu", "tovu5"}},
    };
    const int rounds = 30;
    for (const Chain &c : chains) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.start.args;
        args.insert(args.end(), c.names.begin(), c.names.end());
        ASSERT_EQ(run(c.start.program, args, c.start.env), 0) << run_log();
        int stopped = 0; // rounds whose signal met a program of the chain at work
        for (int round = 0; round < rounds && !HasFailure(); ++round) {
            SCOPED_TRACE(round);
            const std::size_t log_from = run_log().size();
            const pid_t pid = start(c.start, c.names);
            // the signal meets each calculation program in turn, at its start or a little later,
            // however loaded the machine is
            if (wait_for_program(pid, c.programs[std::size_t(round) % c.programs.size()]))
                ::usleep(static_cast<useconds_t>((round / 2) % 4 * 300));
            ::kill(chain_of(pid), SIGTERM);
            wait_for(pid);
            const std::string log = run_log().substr(log_from);
            stopped += log.find("durch SIGTERM") != std::string::npos;
            EXPECT_FALSE(fs::exists(work_lock())) << log;
            std::error_code none;
            for (const auto &e : fs::directory_iterator(project() / ".locks", none))
                EXPECT_NE(e.path().extension(), ".lck") << "left: " << e.path().filename() << "\n" << log;
        }
        EXPECT_GE(stopped, rounds / 4) << "the signals came too late to test anything";
        EXPECT_EQ(run(c.start.program, args, c.start.env), 0) << run_log();
    }
}

} // namespace
