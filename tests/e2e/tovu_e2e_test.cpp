// The excavation calculation program as a real process in a project of the set-up tool: the three
// sample positions, written by the input program's stand-in, computed stage by stage and handed on;
// the force lines of every stage checked for equilibrium, the anchored sheet-pile wall against the
// hand calculation by free earth support, the files the run leaves through their readers, and runs
// whose input or stage cannot be computed.
#include "environment/setup/project_setup.h"
#include "incl/nachwe.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/file_testing.h"
#include "platform/runtime/guarded.h"
#include "tests/e2e/geserg_lines.h"
#include "tests/support/support_testing.h"
#include "tovu/program/ausfol.h"
#include "tovu/program/ergebn.h"
#include "tovu/program/ergsp.h"
#include "tovu/program/input_text.h"
#include "tovu/program/program_testing.h"
#include "tovu/program/wrcom2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

extern char **environ;

using e2e::read_geserg;
using e2e::StageLines;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// Horizontal active earth pressure coefficient of a vertical wall behind level ground (Coulomb).
double coulomb_kah(double phi_deg, double delta_deg) {
    const double phi = phi_deg * kDeg, d = delta_deg * kDeg;
    const double root = std::sqrt(std::sin(phi + d) * std::sin(phi) / std::cos(d));
    return std::cos(phi) * std::cos(phi) / (std::cos(d) * (1 + root) * (1 + root)) * std::cos(d);
}

// A project of the set-up tool with position 1 handed over by the program before, the program texts
// and messages in its work folder, and tovu run on it as a real process.
class Project {
public:
    Project() : tree_("e2e_tovu") {
        root_ = tree_.root();
        env::SetupOptions o;
        o.root = root_;
        o.programs = std::string(TOVU_DIR) + ":" + PROBE_DIR;
        o.chain_mode = "log";
        o.extra_programs = {{"PROBE1", "probe1"}, {"PROBE2", "probe2"}, {"TOVU5", "probe2"}};
        EXPECT_EQ(env::create_environment(o), "");
        std::string msg;
        EXPECT_EQ(env::add_position(root_, "P1", "Q.120", msg), 1) << msg;
        for (const char *f : {"tovu.sqn", "tovu.rnn", "vbfehl.msg"})
            fs::copy_file(fs::path(TOVU_DIR) / f, work() / f, fs::copy_options::overwrite_existing);
        // the shipped profile table, for the samples that design their sheet piles
        for (const char *f : {"spupro.dat", "spubez.dat"})
            fs::copy_file(fs::path(SAMPLE_DIR).parent_path() / f, work() / f,
                          fs::copy_options::overwrite_existing);
    }
    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }
    fs::path project() const { return root_ / "c" / "VEMTRAX" / "W1" / "D1"; }
    fs::path print_list() const { return project() / "dat0001.003"; }

    static tovu::TovuInput sample(const std::string &name) {
        tovu::TovuInput in;
        EXPECT_EQ(tovu::parse_tovu_input(suite::testing::slurp(fs::path(SAMPLE_DIR) / name), in), "") << name;
        return in;
    }
    void write_input(tovu::TovuInput &in) {
        EXPECT_EQ(tovu::write_tovu_input(in, project() / "dat0001.001"), "");
    }

    // The program before hands position 1 on, then tovu runs; its exit status.
    int tovu() {
        if (run(std::string(PROBE_DIR) + "/probe1") != 0)
            return -100;
        return run(std::string(TOVU_DIR) + "/tovu");
    }
    // The program before hands position 1 on, then tovu starts and is stopped (SIGSTOP) as soon as it
    // holds the position's lock and has opened its listing "ARB2" (the calculation runs), sent SIGTERM
    // and continued: the handler runs at its first point. The exit status, or -100 when the run ended
    // before that could be seen.
    int tovu_terminated() {
        if (run(std::string(PROBE_DIR) + "/probe1") != 0)
            return -101;
        const pid_t pid = start(std::string(TOVU_DIR) + "/tovu");
        int status = 0;
        bool caught = false;
        while (!caught && ::waitpid(pid, &status, WNOHANG) == 0)
            if (locked() && marked_unfinished()) {
                ::kill(pid, SIGSTOP);
                ::kill(pid, SIGTERM);
                ::kill(pid, SIGCONT);
                caught = true;
            }
        if (!caught)
            return -100;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1 - WTERMSIG(status);
    }
    std::string chain_log() const { return suite::testing::chain_log(root_ / "chain.log"); }
    std::string run_log() const { return suite::testing::slurp(root_ / "run.log"); }
    bool locked() const { return fs::exists(project() / ".locks" / "pos0001.lck"); }
    // The mark of a run that did not hand over whole: the second stage then takes nothing over.
    bool marked_unfinished() const { return fs::exists(work() / "tovulauf.dat"); }

    int run(const std::string &exe) {
        const pid_t pid = start(exe);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1 - WTERMSIG(status);
    }

private:
    pid_t start(const std::string &exe) {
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
        const std::string dir = work().string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir.c_str()) != 0)
                ::_exit(127);
            char *argv[] = {const_cast<char *>(exe.c_str()), nullptr};
            ::execve(exe.c_str(), argv, envp.data());
            ::_exit(127);
        }
        return pid;
    }

    suite::testing::TempTree tree_;
    fs::path root_;
};

// Equilibrium of the force lines of one stage. Q' = -p and M' = Q wherever the wall carries only
// the pressure p (above the excavation level of a bedded stage, everywhere otherwise): between two
// result points with p linear, Q changes by -h (p1 + p2) / 2 and M by h Q1 - h^2 p1 / 2 - h^2 (p2 - p1) / 6.
// At a support Q jumps by its force; head and foot of a wall free at both ends carry neither
// moment nor shear.
void expect_equilibrium(const StageLines &s, bool bedded, const std::string &what) {
    ASSERT_GE(s.n, 3) << what;
    float qmax = 1, mmax = 1;
    for (int i = 0; i < s.n; ++i)
        qmax = std::max(qmax, std::fabs(s.q[i])), mmax = std::max(mmax, std::fabs(s.m[i]));
    const float qtol = 2e-3f * qmax, mtol = 2e-3f * mmax;
    EXPECT_NEAR(s.q.front(), 0, qtol) << what << ": shear at the free head";
    EXPECT_NEAR(s.m.front(), 0, mtol) << what << ": moment at the free head";
    EXPECT_NEAR(s.q.back(), 0, qtol) << what << ": shear at the foot";
    EXPECT_NEAR(s.m.back(), 0, mtol) << what << ": moment at the foot";
    for (int i = 0; i + 1 < s.n; ++i) {
        const double h = s.z[i + 1] - s.z[i];
        const std::string at =
            what + " between " + std::to_string(s.z[i]) + " and " + std::to_string(s.z[i + 1]);
        if (h < 1e-4) {
            // a jump of the shear at one depth: a support's force there, the moment goes on
            EXPECT_NEAR(s.m[i + 1], s.m[i], mtol) << at;
            for (int k = 0; k < s.a; ++k) {
                const int row = s.active[std::size_t(k)] - 1;
                if (std::fabs(s.level[std::size_t(row)] - s.z[i]) < 1e-3) {
                    EXPECT_NEAR(s.q[i + 1] - s.q[i], s.force[std::size_t(row)], qtol)
                        << at << ": support force";
                }
            }
            continue;
        }
        if (bedded && s.z[i + 1] > s.zaus2 + 1e-3)
            continue;
        const double p1 = s.p[i], p2 = s.p[i + 1];
        EXPECT_NEAR(s.q[i + 1] - s.q[i], -h * (p1 + p2) / 2, qtol) << at << ": shear";
        EXPECT_NEAR(s.m[i + 1] - s.m[i], h * s.q[i] - h * h * p1 / 2 - h * h * (p2 - p1) / 6, mtol)
            << at << ": moment";
    }
}

// The rows of the bedding tables of the listing work file "ARB2" (depth, level, pressure, limit in
// front, modulus), every stage; the control records between them are passed over.
std::vector<std::vector<double>> bedding_rows(const fs::path &arb2) {
    std::vector<std::vector<double>> out;
    std::istringstream in(suite::testing::slurp(arb2));
    std::string line;
    bool table = false;
    while (std::getline(in, line)) {
        if (line.find("Grenz.vor") != std::string::npos) {
            table = true;
            continue;
        }
        if (!table || line.rfind('$', 0) == 0) // layout control records
            continue;
        std::istringstream fields(line);
        std::vector<double> row;
        for (double v; fields >> v;)
            row.push_back(v);
        if (row.size() == 5)
            out.push_back(row);
        else if (line.find("---") == std::string::npos && line.find("[m]") == std::string::npos)
            table = false;
    }
    return out;
}

struct SampleCase {
    const char *file;
    int stages;
    std::vector<bool> bedded; // per stage: a subgrade in front of the wall
};

TEST(TovuE2E, EveryStageOfTheSamplesIsInEquilibriumAndHandedOn) {
    const bool show = std::getenv("TOVU_E2E_LOG") != nullptr;
    const SampleCase cases[] = {
        {.file = "spundwand_verankert.txt", .stages = 2, .bedded = {true, false}},
        {.file = "bohrpfahlwand_steife.txt", .stages = 2, .bedded = {true, false}},
        {.file = "traegerbohlwand_berme.txt", .stages = 3, .bedded = {true, false, false}},
    };
    for (const SampleCase &c : cases) {
        SCOPED_TRACE(c.file);
        Project p;
        // with the demo's print switches and the bedding tables of the stages; the envelope they ask
        // for stands in the tail of the file, which a sample's "OHNE ANHANG" would leave out
        tovu::TovuInput in;
        std::string sample = suite::testing::slurp(fs::path(SAMPLE_DIR) / c.file);
        if (const std::size_t at = sample.find("OHNE ANHANG"); at != std::string::npos)
            sample.erase(at, sample.find('\n', at) - at);
        const std::string text =
            sample +
            suite::testing::slurp(fs::path(SAMPLE_DIR).parent_path() / "demo" / "baugrube_ausgabe.txt") +
            "EDRU(38) = 1\n";
        ASSERT_EQ(tovu::parse_tovu_input(text, in), "");
        p.write_input(in);
        suite::testing::spit(p.print_list(), "Liste des letzten Laufs\r\n");
        ASSERT_EQ(p.tovu(), 0) << p.run_log();
        EXPECT_NE(p.chain_log().find("RUN tovu5.exe"), std::string::npos) << p.chain_log() << p.run_log();
        EXPECT_FALSE(p.locked());
        EXPECT_FALSE(p.marked_unfinished());
        // the second stage writes the print list: until then the last one stands
        EXPECT_EQ(suite::testing::slurp(p.print_list()), "Liste des letzten Laufs\r\n");
        for (const char *f : {"commons.dat", "geserg.dat", "ergebn.dat", "lschri.dat", "dubieg.dat", "ARB2"})
            EXPECT_TRUE(fs::exists(p.work() / f)) << f;
        const std::vector<StageLines> stages = read_geserg(p.work() / "geserg.dat");
        if (show)
            std::printf("%s\n", p.run_log().c_str());
        ASSERT_EQ(int(stages.size()), c.stages);
        for (const StageLines &s : stages) {
            EXPECT_FLOAT_EQ(s.zaus2, in.image.EZAUS(s.stage)) << "excavation level of the stage";
            expect_equilibrium(s, c.bedded[std::size_t(s.stage - 1)],
                               std::string(c.file) + " stage " + std::to_string(s.stage));
            for (float w : s.w)
                EXPECT_LT(std::fabs(w), 50.0f * s.z.back())
                    << "stage " << s.stage << ": a deflection of the wall";
        }
        // The bedding pressures listed are those the statics carried: never beyond the resistance.
        const std::vector<std::vector<double>> rows = bedding_rows(p.work() / "ARB2");
        EXPECT_FALSE(rows.empty());
        for (const std::vector<double> &row : rows)
            EXPECT_LE(std::fabs(row[2]), 1.005 * row[3] + 0.05) << "bedding pressure at " << row[0];
    }
}

// The stage lines of the anchored sheet-pile sample computed by tovu (empty when the run failed).
std::vector<StageLines> sheet_pile_wall_stages() {
    Project p;
    tovu::TovuInput in = Project::sample("spundwand_verankert.txt");
    p.write_input(in);
    EXPECT_EQ(p.tovu(), 0) << p.run_log();
    return read_geserg(p.work() / "geserg.dat");
}

// The anchored sheet-pile wall in dry sand (phi 32.5, delta_a 2/3 phi, gamma 18): the earth
// pressure above the excavation level of both stages is gamma z Kah; in the anchored stage the wall
// is supported by the anchor and by the net resistance below the zero point u of the net pressure,
// whose resultant R acts at the theoretical toe. Free earth support: R equals the net resistance
// between u and the toe t, a triangle of slope s = p(H) / (u - H), and stands at its centroid; the
// anchor takes the rest of the pressure by the moments about R.
TEST(TovuE2E, AnchoredSheetPileWallAgreesWithFreeEarthSupport) {
    const std::vector<StageLines> stages = sheet_pile_wall_stages();
    ASSERT_EQ(stages.size(), 2u);
    const double gamma = 18.0, kah = coulomb_kah(32.5, 21.67);
    for (const StageLines &s : stages)
        for (int i = 0; i < s.n; ++i)
            if (s.z[i] <= s.zaus2 + 1e-4) {
                EXPECT_NEAR(s.p[i], gamma * s.z[i] * kah, 2e-3 * gamma * s.zaus2 * kah)
                    << "stage " << s.stage << " z " << s.z[i];
            }

    const StageLines &s = stages[1];
    const double H = 6.0, a = 1.5;
    // zero point of the net pressure, equivalent force and its depth, toe
    int iu = -1, ir = -1;
    for (int i = 0; i + 1 < s.n && iu < 0; ++i)
        if (s.z[i] > H + 1e-3 && std::fabs(s.p[i]) < 1e-3)
            iu = i;
    for (int i = 0; i + 1 < s.n && ir < 0; ++i)
        if (s.z[i] > H && s.z[i + 1] - s.z[i] < 1e-4 && std::fabs(s.q[i + 1] - s.q[i]) > 1)
            ir = i;
    ASSERT_GE(iu, 0);
    ASSERT_GE(ir, 0);
    const double u = s.z[iu], zr = s.z[ir], toe = s.z.back(), R = s.q[ir + 1] - s.q[ir];
    const double slope = gamma * H * kah / (u - H);
    EXPECT_NEAR(zr, u + 2.0 / 3.0 * (toe - u), 0.01) << "the equivalent force at the centroid";
    EXPECT_NEAR(R, 0.5 * slope * (toe - u) * (toe - u), 0.005 * R) << "the net resistance below u";
    // moments about the equivalent force of the pressure: the triangle gamma z Kah down to H, then
    // the net pressure falling linearly to 0 at u
    const double pH = gamma * H * kah;
    const double m_triangle = 0.5 * pH * H * (zr - 2.0 / 3.0 * H);
    const double m_wedge = 0.5 * pH * (u - H) * (zr - (H + (u - H) / 3.0));
    const double anchor = (m_triangle + m_wedge) / (zr - a);
    ASSERT_EQ(s.l, 1);
    EXPECT_NEAR(s.force[0], anchor, 0.005 * anchor) << "anchor force";
    EXPECT_NEAR(s.force[0] + R, 0.5 * pH * H + 0.5 * pH * (u - H), 0.005 * anchor)
        << "sum of horizontal forces";
}

// The cantilever stage of the anchored sheet-pile wall (excavation H = 2.5 m) stands on the bedding
// in front, its pressure limited to the net resistance below the zero point u of the net pressure:
// a line of slope s = gamma H Kah / (u - H) from u down, toward the excavation above the pivot and,
// as the stand-in for the soil behind the wall, back below it. No such bedding holds a toe above
// the mechanism of the rigid wall: the earth pressure E above u, the resistance s a^2 / 2 down to the
// pivot a below u and the reverse resistance s (b^2 - a^2) / 2 from there to the toe b balance
// forces and moments. The toe found holds the wall with its tip below the limit, so it lies a
// little deeper, and deeper than Blum's theoretical toe, which leaves no room for the counter force.
TEST(TovuE2E, CantileverStageHoldsBelowTheMechanismOfTheRigidWall) {
    const std::vector<StageLines> stages = sheet_pile_wall_stages();
    ASSERT_EQ(stages.size(), 2u);
    const StageLines &s = stages[0];
    const double gamma = 18.0, kah = coulomb_kah(32.5, 21.67), H = 2.5;
    int iu = -1;
    for (int i = 0; i < s.n && iu < 0; ++i)
        if (s.z[i] > H + 1e-3 && std::fabs(s.p[i]) < 1e-3)
            iu = i;
    ASSERT_GE(iu, 0);
    const double u = s.z[iu], eH = gamma * H * kah, slope = eH / (u - H);
    // earth pressure above u: the triangle down to H and the wedge falling to 0 at u
    const double E1 = 0.5 * eH * H, E2 = 0.5 * eH * (u - H), E = E1 + E2;
    const double zE = (E1 * 2.0 / 3.0 * H + E2 * (H + (u - H) / 3.0)) / E;
    auto moment_about_toe = [&](double b) {
        const double a = std::sqrt((E + slope * b * b / 2) / slope); // pivot from the horizontal forces
        const double R1 = slope * a * a / 2, R2 = slope * (b * b - a * a) / 2;
        const double c2 = 2.0 / 3.0 * (b * b * b - a * a * a) / (b * b - a * a);
        return E * (u + b - zE) + R2 * (b - c2) - R1 * (b - 2 * a / 3);
    };
    double lo = 0.5, hi = 5.0;
    ASSERT_GT(moment_about_toe(lo), 0.0);
    ASSERT_LT(moment_about_toe(hi), 0.0);
    for (int it = 0; it < 60; ++it) {
        const double b = 0.5 * (lo + hi);
        (moment_about_toe(b) > 0 ? lo : hi) = b;
    }
    const double mechanism = u + 0.5 * (lo + hi), toe = s.z.back();
    double x = 0.0;
    for (double l = 0.0, h = 10.0, it = 0; it < 60; ++it) {
        x = 0.5 * (l + h);
        (slope * x * x * x / 6.0 < E * (u + x - zE) ? l : h) = x;
    }
    EXPECT_GT(mechanism, u + x) << "Blum's theoretical toe is no state of the capped bedding";
    EXPECT_GE(toe, mechanism) << "the toe holds below the mechanism toe";
    EXPECT_LE(toe, mechanism + 0.15) << "and not far below it";
    double wmax = 0.0;
    for (float w : s.w)
        wmax = std::max(wmax, double(std::fabs(w)));
    EXPECT_LT(wmax, 0.05 * 1000.0 * toe) << "a deflection of the wall, not of a mechanism";
}

// With the normal force in the sheet-pile design the second-order term takes the deflection of the
// cantilever stage: a deflection of the wall, so a profile is found and both stages are computed.
TEST(TovuE2E, SheetPileDesignWithNormalForceTakesTheDeflectionOfAState) {
    Project p;
    tovu::TovuInput in = Project::sample("spundwand_verankert.txt");
    in.image.EQNORM = 1;
    p.write_input(in);
    ASSERT_EQ(p.tovu(), 0) << p.run_log();
    EXPECT_EQ(p.run_log().find("MSGBOX"), std::string::npos) << p.run_log();
    EXPECT_NE(p.chain_log().find("RUN tovu5.exe"), std::string::npos) << p.chain_log() << p.run_log();
    EXPECT_EQ(read_geserg(p.work() / "geserg.dat").size(), 2u);
}

// A toe exists for every sand of the sample (friction angle 25 to 40 degrees, wall friction 2/3 of
// it, in one layer or in 1 m layers of alternating angles): every stage is computed, in equilibrium,
// with a bounded deflection.
TEST(TovuE2E, ToeSearchConvergesForEveryFrictionAngle) {
    std::vector<std::vector<float>> soils;
    for (float phi = 25.0f; phi <= 40.0f; phi += 0.5f)
        soils.push_back({phi});
    soils.push_back({30.0f, 33.0f});
    soils.push_back({33.0f, 30.0f});
    soils.push_back({30.0f, 31.0f, 32.0f, 33.0f});
    for (const std::vector<float> &phis : soils) {
        std::string what = "phi";
        for (float phi : phis)
            what += " " + std::to_string(phi);
        SCOPED_TRACE(what);
        Project p;
        tovu::TovuInput in = Project::sample("spundwand_verankert.txt");
        const int layers = phis.size() == 1 ? 1 : 10;
        for (int side = 1; side <= 2; ++side) {
            in.image.ENSCH(side) = layers;
            for (int i = 1; i <= layers; ++i) {
                for (int k = 1; k <= 16; ++k)
                    in.image.ESCH(k)(i, side) = in.image.ESCH(k)(1, side);
                const float phi = phis[std::size_t(i - 1) % phis.size()];
                in.image.ESCH(tovu::esch::thickness)(i, side) = i < layers ? 1.0f : 99.0f;
                in.image.ESCH(tovu::esch::friction_angle)(i, side) = phi;
                in.image.ESCH(tovu::esch::active_wall_friction)(i, side) = 2.0f / 3.0f * phi;
                in.image.ESCH(tovu::esch::passive_wall_friction)(i, side) = -2.0f / 3.0f * phi;
                in.image.ESKAW(i, side) = 1;
                in.image.ESNAM(i, side) = in.image.ESNAM(1, side);
            }
        }
        p.write_input(in);
        ASSERT_EQ(p.tovu(), 0) << p.run_log();
        EXPECT_EQ(p.run_log().find("MSGBOX"), std::string::npos) << p.run_log();
        const std::vector<StageLines> stages = read_geserg(p.work() / "geserg.dat");
        ASSERT_EQ(stages.size(), 2u) << p.run_log();
        for (const StageLines &s : stages) {
            expect_equilibrium(s, s.stage == 1, what + " stage " + std::to_string(s.stage));
            for (float w : s.w)
                EXPECT_LT(std::fabs(w), 50.0f * s.z.back()) << "stage " << s.stage;
        }
    }
}

// SIGTERM while the calculation runs: the position lock is released, no program follows (neither
// the second stage nor the batch controller), the run log says why, and the exit status is 128 + 15.
TEST(TovuE2E, TerminatedRunReleasesTheLockAndChainsNowhere) {
    int status = -100;
    for (int attempt = 0; attempt < 5 && status == -100; ++attempt) {
        Project p;
        tovu::TovuInput in = Project::sample("traegerbohlwand_berme.txt");
        p.write_input(in);
        status = p.tovu_terminated();
        if (status == -100)
            continue; // the run was over before its lock could be seen
        EXPECT_EQ(status, 128 + SIGTERM) << p.run_log();
        EXPECT_FALSE(p.locked());
        for (const char *next : {"RUN tovu5", "RUN STAPEL"})
            EXPECT_EQ(p.chain_log().find(next), std::string::npos) << p.chain_log();
        EXPECT_NE(p.run_log().find("ENDE|143|tovu beendet durch SIGTERM"), std::string::npos) << p.run_log();
        EXPECT_FALSE(fs::exists(p.work() / "commons.dat")) << "no hand-over file of a stopped run";
        EXPECT_TRUE(p.marked_unfinished());
    }
    EXPECT_NE(status, -100) << "tovu never seen holding its lock";
}

// The work and hand-over files of a run read by their readers and written again give the same bytes.
class TovuFilesE2E : public tovu::test::ProgramTree {
protected:
    // The project is made first: its set-up must not take the place of this tree's folders.
    void SetUp() override {
        project_.emplace();
        ProgramTree::SetUp();
    }
    void TearDown() override {
        ProgramTree::TearDown();
        project_.reset();
    }
    std::optional<Project> project_;
    // Moves the run's file into this tree's work folder.
    void take(const Project &p, const char *name) {
        fs::copy_file(p.work() / name, work() / name, fs::copy_options::overwrite_existing);
    }
    std::string bytes(const char *name) { return slurp(work() / name); }
    void keep_as(const char *name, const char *other) { fs::rename(work() / name, work() / other); }
};

TEST_F(TovuFilesE2E, FilesOfTheRunRoundTripThroughTheirReaders) {
    Project &p = *project_;
    tovu::TovuInput in = Project::sample("spundwand_verankert.txt");
    p.write_input(in);
    ASSERT_EQ(p.tovu(), 0) << p.run_log();
    for (const char *f : {"commons.dat", "geserg.dat", "ergebn.dat", "lschri.dat"})
        take(p, f);

    {
        const std::string original = bytes("commons.dat");
        ASSERT_EQ(tovu::read_commons(), 0);
        keep_as("commons.dat", "commons.alt");
        ASSERT_EQ(tovu::Wrcom2(), 0);
        EXPECT_TRUE(bytes("commons.dat") == original) << "commons.dat";
    }
    {
        const std::string original = bytes("geserg.dat");
        keep_as("geserg.dat", "geserg.alt");
        for (int stage = 1; stage <= 2; ++stage) {
            fs::copy_file(work() / "geserg.alt", work() / "geserg.dat", fs::copy_options::overwrite_existing);
            ASSERT_EQ(tovu::read_geserg(stage), 0) << stage;
            fs::remove(work() / "geserg.dat");
            if (stage > 1)
                keep_as("geserg.neu", "geserg.dat");
            tovu::tovucm.IAUS = stage;
            ASSERT_EQ(tovu::Ergsp(), 0) << stage;
            keep_as("geserg.dat", "geserg.neu");
        }
        EXPECT_TRUE(bytes("geserg.neu") == original) << "geserg.dat";
    }
    {
        const std::string original = bytes("ergebn.dat");
        constexpr int unit = kWorkUnit;
        ASSERT_EQ(
            plat::channels().open(unit, work() / "ergebn.dat",
                                  {plat::OpenMode::Old, plat::Form::Binary, plat::Access::Sequential, 0}),
            0);
        std::vector<tovu::ErgSection> sections;
        tovu::ErgSection sec;
        int st = 0;
        while ((st = tovu::read_erg_section(unit, sec)) == 0)
            sections.push_back(sec);
        EXPECT_EQ(st, plat::kIoEof);
        plat::channels().close(unit);
        EXPECT_GE(sections.size(), 3u);
        ASSERT_EQ(
            plat::channels().open(unit, work() / "ergebn.neu",
                                  {plat::OpenMode::Unknown, plat::Form::Binary, plat::Access::Sequential, 0}),
            0);
        for (tovu::ErgSection &w : sections)
            ASSERT_EQ(tovu::write_erg_section(unit, w), 0);
        ASSERT_EQ(plat::channels().close(unit), 0);
        EXPECT_TRUE(bytes("ergebn.neu") == original) << "ergebn.dat";
    }
    {
        const std::string original = bytes("lschri.dat");
        tovu::tovucm.IAUS = 2;
        std::int16_t st = 0;
        tovu::Ausfol(0, st);
        ASSERT_EQ(st, 0);
        EXPECT_GT(tovu::nachwe.algv(1), 0.0f) << "the slip-surface check gives the anchor its length";
        keep_as("lschri.dat", "lschri.alt");
        tovu::Ausfol(1, st);
        ASSERT_EQ(st, 0);
        EXPECT_TRUE(bytes("lschri.dat") == original) << "lschri.dat";
    }
}

// An input file cut short: the German message of the record, nothing computed, the run handed to the
// batch controller with the lock released; the print list says why, and the files of an earlier
// run stay as they were, marked as not handed over by this run.
TEST(TovuE2E, CutInputFileStopsTheRunTowardsTheBatchController) {
    Project p;
    tovu::TovuInput in = Project::sample("bohrpfahlwand_steife.txt");
    p.write_input(in);
    const std::string whole = suite::testing::slurp(p.project() / "dat0001.001");
    suite::testing::spit(p.project() / "dat0001.001", whole.substr(0, whole.size() / 3));
    suite::testing::spit(p.work() / "commons.dat", "commons.dat eines frueheren Laufs");
    suite::testing::spit(p.work() / "ARB2", "ARB2 eines frueheren Laufs\r\n");
    suite::testing::spit(p.print_list(), "LISTE EINES FRUEHEREN LAUFS\r\n");
    EXPECT_EQ(p.tovu(), plat::kExitFault) << p.run_log();
    EXPECT_NE(p.chain_log().find("RUN STAPEL"), std::string::npos) << p.chain_log();
    EXPECT_EQ(p.chain_log().find("tovu5"), std::string::npos) << p.chain_log();
    EXPECT_FALSE(p.locked());
    EXPECT_NE(p.run_log().find("Lesefehler in Datei"), std::string::npos) << p.run_log();
    EXPECT_TRUE(p.marked_unfinished());
    EXPECT_EQ(suite::testing::slurp(p.work() / "commons.dat"), "commons.dat eines frueheren Laufs");
    EXPECT_EQ(suite::testing::slurp(p.work() / "ARB2"), "ARB2 eines frueheren Laufs\r\n");
    const std::string list = suite::testing::slurp(p.print_list());
    EXPECT_EQ(list.find("FRUEHEREN"), std::string::npos) << list;
    EXPECT_NE(list.find("Berechnung abgebrochen: Eingabedatei ARB1 nicht lesbar"), std::string::npos) << list;
}

// The position's input does not reach the work copy (a folder, a link or a pipe in its place, or a
// link planted at the work copy itself): the work copy of an earlier run, here with another
// excavation depth, is never calculated nor read through the link; the user is told, the print list
// says why, and the run goes to the batch controller with the lock released.
TEST(TovuE2E, InputThatCannotBeCopiedIsNeverCalculated) {
    enum class Put { Folder, Link, Pipe, LinkedWorkCopy };
    const struct Case {
        const char *name;
        Put put;
    } cases[] = {{"folder", Put::Folder},
                 {"link", Put::Link},
                 {"pipe", Put::Pipe},
                 {"work copy a link", Put::LinkedWorkCopy}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        tovu::TovuInput in = Project::sample("spundwand_verankert.txt");
        p.write_input(in);
        std::string text = suite::testing::slurp(fs::path(SAMPLE_DIR) / "spundwand_verankert.txt");
        const auto at = text.find("EZAUS = 6.0");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 11, "EZAUS = 5.0");
        tovu::TovuInput earlier;
        ASSERT_EQ(tovu::parse_tovu_input(text, earlier), "");
        ASSERT_EQ(tovu::write_tovu_input(earlier, p.work() / "arb1"), "");
        const fs::path input = p.project() / "dat0001.001";
        const fs::path outside = p.work().parent_path() / "fremd";
        if (c.put == Put::LinkedWorkCopy) {
            fs::rename(p.work() / "arb1", outside);
            fs::create_symlink(outside, p.work() / "arb1");
        }
        const std::string outside_before = c.put == Put::LinkedWorkCopy ? suite::testing::slurp(outside) : "";
        if (c.put == Put::Link)
            fs::rename(input, p.work().parent_path() / "eingabe");
        else if (c.put != Put::LinkedWorkCopy)
            fs::remove(input);
        if (c.put == Put::Folder)
            fs::create_directories(input);
        else if (c.put == Put::Link)
            fs::create_symlink(p.work().parent_path() / "eingabe", input);
        else if (c.put == Put::Pipe) {
            ASSERT_EQ(::mkfifo(input.c_str(), 0644), 0);
        }

        EXPECT_EQ(p.tovu(), plat::kExitFault) << p.run_log();
        const std::string log = p.run_log();
        EXPECT_NE(
            log.find("MSGBOX|Baugrubenberechnung|Die Position P1 wird nicht berechnet: Eingabedatei ARB1 "
                     "nicht lesbar (Positionsdatei dat0001.001 nicht kopiert"),
            std::string::npos)
            << log;
        EXPECT_NE(p.chain_log().find("RUN STAPEL"), std::string::npos) << p.chain_log();
        EXPECT_EQ(p.chain_log().find("tovu5"), std::string::npos) << p.chain_log();
        EXPECT_FALSE(p.locked());
        const std::string list = suite::testing::slurp(p.print_list());
        EXPECT_EQ(list.find("5.00"), std::string::npos) << list;
        EXPECT_NE(list.find("Berechnung abgebrochen: Eingabedatei ARB1 nicht lesbar"), std::string::npos)
            << list;
        if (c.put == Put::LinkedWorkCopy) {
            EXPECT_EQ(suite::testing::slurp(outside), outside_before);
        }
    }
}

// A full disk while the input is copied (no file may grow beyond half the input): the work copy is
// not cut, the position's input and the last print list stay whole, and the run says why it
// calculates nothing and ends with the error.
TEST(TovuE2E, FullDiskWhileCopyingTheInputCalculatesNothing) {
    Project p;
    tovu::TovuInput in = Project::sample("spundwand_verankert.txt");
    p.write_input(in);
    const std::string input = suite::testing::slurp(p.project() / "dat0001.001");
    ASSERT_GT(input.size(), 1000u);
    suite::testing::spit(p.work() / "arb1", "alte Arbeitskopie");
    suite::testing::spit(p.print_list(), "Liste des letzten Laufs\r\n");
    ASSERT_EQ(p.run(std::string(PROBE_DIR) + "/probe1"), 0);
    fs::remove(p.work().parent_path().parent_path().parent_path() / "run.log");
    const int code = plat::testing::with_file_limit(static_cast<long>(input.size() / 2),
                                                    [&] { return p.run(std::string(TOVU_DIR) + "/tovu"); });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(suite::testing::slurp(p.project() / "dat0001.001"), input);
    EXPECT_EQ(suite::testing::slurp(p.work() / "arb1"), "alte Arbeitskopie");
    EXPECT_EQ(suite::testing::slurp(p.print_list()), "Liste des letzten Laufs\r\n");
    EXPECT_TRUE(p.marked_unfinished());
    const std::string log = p.run_log();
    EXPECT_NE(log.find("nicht kopiert, Status " + std::to_string(plat::kIoHostBase + EFBIG)),
              std::string::npos)
        << log;
    EXPECT_EQ(p.chain_log().find("tovu5"), std::string::npos) << p.chain_log();
    EXPECT_FALSE(p.locked());
}

// A stage whose wall cannot be solved (no support and no subgrade in the second stage): its text,
// the first stage's force lines kept for inspection, the run marked as not handed over (the hand-over
// file of an earlier run stays as it was), the listing so far in the print list with the line that
// says where the calculation stopped, and the batch controller next.
TEST(TovuE2E, FailedStageStopsTheLoopWithItsListingAndWithoutHandOver) {
    Project p;
    tovu::TovuInput in = Project::sample("spundwand_verankert.txt");
    in.stages[2].R75(3) = 0;
    in.stages[2].R75(14) = 0;
    p.write_input(in);
    suite::testing::spit(p.work() / "commons.dat", "commons.dat eines frueheren Laufs");
    EXPECT_EQ(p.tovu(), plat::kExitFault) << p.run_log();
    EXPECT_NE(p.chain_log().find("RUN STAPEL"), std::string::npos) << p.chain_log();
    EXPECT_EQ(p.chain_log().find("tovu5"), std::string::npos) << p.chain_log();
    EXPECT_FALSE(p.locked());
    EXPECT_NE(p.run_log().find("Gleichungssystem der Wand singul"), std::string::npos) << p.run_log();
    EXPECT_TRUE(p.marked_unfinished());
    EXPECT_EQ(suite::testing::slurp(p.work() / "commons.dat"), "commons.dat eines frueheren Laufs");
    const std::vector<StageLines> stages = read_geserg(p.work() / "geserg.dat");
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].stage, 1);
    const std::string list = suite::testing::slurp(p.print_list());
    EXPECT_NE(list.find("Berechnung abgebrochen: Fehler in Bauphase 2"), std::string::npos) << list;
}

} // namespace
