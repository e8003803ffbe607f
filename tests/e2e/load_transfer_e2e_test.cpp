// Load transfer between two beams of one project, each program a real process: beam 1 (two spans)
// is calculated and listed, and the output program exports its support reactions; beam 2 (one span)
// takes the permanent reaction of beam 1's middle support over as its point load, linked, and the
// full-load reaction of its support A taken over once, stored; beam 2 is calculated with them
// (R = F·b/L). Then beam 1 is
// changed: saved by the input program, its store holds names only, so starting beam 2's
// calculation calculates beam 1 first and comes back to beam 2, which takes the new reaction and,
// its bindings redone, the new value of support A. A bound store that loses its values between the
// calculation and the output program stops the output program.
#include "Library/Msklib/blocks.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Program/Qel/Qel0123/pentavo.h"
#include "Program/Qel/Qel0123/qel0123.h"
#include "environment/setup/project_setup.h"
#include "incl/allgpf.h"
#include "incl/compos.h"
#include "incl/loadbind.h"
#include "platform/outside/pentavo.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/host_path.h"
#include "tests/e2e/beam_input.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using suite::testing::slurp;
using suite::testing::spit;

// The two beams. Beam 1: spans L1 and L2 under the permanent load q and the live load p. Loads w1
// and w2 on its spans give the three-moment support moment M_B = -(w1 L1³ + w2 L2³)/(8(L1 + L2))
// and the reactions R_A = w1 L1/2 + M_B/L1, R_B = (w1 L1 + w2 L2)/2 - M_B/L1 - M_B/L2 and
// R_C = w2 L2/2 + M_B/L2. Beam 2: one span L with a point load at a from support A.
constexpr double kL1 = 4.0, kL2 = 6.0, kQ = 10.0, kQChanged = 16.0, kP = 5.0;
constexpr double kL = 5.0, kA = 2.0;

double support_moment(double w1, double w2) {
    return -(w1 * kL1 * kL1 * kL1 + w2 * kL2 * kL2 * kL2) / (8.0 * (kL1 + kL2));
}
double reaction_a(double w1, double w2) {
    return w1 * kL1 / 2.0 + support_moment(w1, w2) / kL1;
}
double reaction_b(double w1, double w2) {
    return (w1 * kL1 + w2 * kL2) / 2.0 - support_moment(w1, w2) / kL1 - support_moment(w1, w2) / kL2;
}
double reaction_c(double w1, double w2) {
    return w2 * kL2 / 2.0 + support_moment(w1, w2) / kL2;
}
// One load q over both spans.
double reaction_a(double q) {
    return reaction_a(q, q);
}
double reaction_b(double q) {
    return reaction_b(q, q);
}
double reaction_c(double q) {
    return reaction_c(q, q);
}

struct StoreValues {
    std::vector<std::string> supports, loads;
    std::vector<std::vector<double>> values; // [support][load case]
};

class LoadTransferE2E : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.emplace("e2e_load_transfer");
        root_ = tree_->root();
        env::SetupOptions o;
        o.root = root_;
        o.programs = std::string(RUVO4_DIR) + ":" + RUVOA_DIR + ":" + PROBE_DIR + ":" + DATA_DIR;
        o.chain_mode = "log";
        o.extra_programs = {{"PROBE1", "probe1"}, {"PROBE2", "probe2"}};
        ASSERT_EQ(env::create_environment(o), "");
        std::string msg;
        ASSERT_EQ(env::add_position(root_, "TRAEGER_1", "Q.065", msg), 1) << msg;
        ASSERT_EQ(env::add_position(root_, "TRAEGER_2", "Q.065", msg), 2) << msg;
        project_ = root_ / "c" / "VEMTRAX" / "W1" / "D1";
        // The test's own calls of the load-transfer library see the project as the programs do.
        plat::set_suite_config(plat::parse_suite_config(slurp(env::config_file(root_)), root_));
        msk::reset_msklib_state();
    }
    void TearDown() override {
        msk::reset_msklib_state();
        plat::set_suite_config({});
        tree_.reset();
    }

    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }
    std::string run_log() { return slurp(root_ / "run.log"); }

    int run(const std::string &exe, int position) {
        const std::string name = position == 1 ? "TRAEGER_1" : "TRAEGER_2";
        return suite::testing::run_program(
            exe, env::config_file(root_), work(),
            {"PROBE_POSITION=" + std::to_string(position), "PROBE_NAME=" + name, "PROBE_NEXT=RUVO4"});
    }
    std::string chain_log() { return slurp(root_ / "chain.log"); }

    // The runs that follow are a batch run (value 3 of the batch file: batch output).
    void batch_run() {
        std::istringstream in(slurp(work() / "stapcom"));
        std::string bytes;
        int n = 0;
        for (std::string l; std::getline(in, l); ++n) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            bytes += (n == 3 ? std::string("2             ") : l) + "\r\n";
        }
        ASSERT_GE(n, 4);
        spit(work() / "stapcom", bytes);
    }

    // Runs the programs of the chain from `first` on as the service library would start them, each
    // the program that the one before named, while it is one of the beam family's calculation and
    // output programs; at most ten, so that a chain that never ends fails the test instead of
    // hanging it. Returns the programs run.
    std::vector<std::string> run_chain(std::string program) {
        std::vector<std::string> ran;
        for (int step = 0; step < 10; ++step) {
            const std::string exe =
                program == "ruvo4" ? std::string(RUVO4_DIR) + "/ruvo4" : std::string(RUVOA_DIR) + "/ruvoa";
            const std::size_t before = chain_log().size();
            run(exe, 0);
            ran.push_back(program);
            const std::string added = chain_log().substr(before);
            const auto at = added.rfind("RUN ");
            std::string next = at == std::string::npos ? "" : added.substr(at + 4);
            next = next.substr(0, next.find('\n'));
            for (char &c : next)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            if (next != "ruvo4.exe" && next != "ruvoa.exe")
                break;
            program = next.substr(0, 5);
        }
        return ran;
    }

    // The position handed on as the input program's batch mask does, then the calculation and the
    // output program, as the chain runs them.
    void calculate(int position) {
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1", position), 0);
        ASSERT_EQ(run(std::string(RUVO4_DIR) + "/ruvo4", position), 0) << run_log();
        ASSERT_EQ(run(std::string(RUVOA_DIR) + "/ruvoa", position), 0) << run_log();
    }

    // Beam 1 under the permanent load q and the live load kP, its reactions in four load cases.
    void write_beam1(double q) {
        e2e::girder_beam({kL1, kL2}, q);
        qel::m05.p(1, 1) = float(kP);
        qel::m06.state(2) = 4;
        qel::m07.text_mode = 1;
        qel::m07.graph_mode = 2;
        spit(project_ / "dat0001.001", e2e::beam_input_text());
    }
    // One span with a point load of two rows' worth of values: g linked, p stored; the typed values
    // (1.0) are what the bindings replace.
    void write_beam2() {
        e2e::girder_beam({kL}, 0.0);
        qel::m05.kind(1) = 1;
        qel::m05.a(1, 1) = float(kA);
        qel::m05.g(1, 1) = 1.0f;
        qel::m05.p(1, 1) = 1.0f;
        qel::m06.state(2) = 4; // four load cases: Ag, Aq and the live extremes
        qel::m07.text_mode = 1;
        qel::m07.graph_mode = 2;
        spit(project_ / "dat0002.001", e2e::beam_input_text());
    }

    // Binds beam 2's point load through the binding table of its own binding file, as the loads mask
    // leaves a cell after the binding dialog: g linked to beam 1's support B ("Ag"), p taken over
    // once from its support A ("Aq") with the factor 1.5.
    void bind_beam2(double stored) { bind(2, "dat0001", stored); }
    // The bindings of `position`'s first load on the position `source`.
    void bind(int position, const std::string &source, double stored) {
        msk::allgpf.pfad(2) = "C:\\VEMTRAX\\W1\\D1\\";
        msk::allgpf.lpfad(2) = 17;
        msk::compos.posnr = position;
        msk::Lwinit(1, 42, 5, 2);
        ASSERT_TRUE(msk::loadbind.allocated);
        auto bind = [&source](int component, bool linked, int store_support, int store_load, double factor,
                              double value) {
            int negative = 1, positive = 1;
            msk::Lwnrfr(negative, positive);
            auto &cell = msk::loadbind.cells[std::size_t(msk::loadbind.slot(1, 1, component))];
            msk::set_rec_int(cell, msk::BindField::number, linked ? positive : -negative);
            msk::set_rec_int(cell, msk::BindField::store_support, store_support);
            msk::set_rec_int(cell, msk::BindField::store_load, store_load);
            msk::set_rec_int(cell, msk::BindField::store_reaction, 0);
            msk::set_rec_real(cell, msk::BindField::factor, factor);
            msk::set_rec_real(cell, msk::BindField::value, value);
            msk::loadbind.names[std::size_t(msk::loadbind.slot(1, 1, component))] = source + '\0';
        };
        bind(1, true, 1, 0, 1.0, 0.0);
        bind(2, false, 0, 1, 1.5, stored);
        msk::Lwende(1);
        ASSERT_TRUE(fs::exists(project_ / ("dat000" + std::to_string(position) + ".016")));
    }

    StoreValues store(int position) {
        StoreValues s;
        int handle = 0;
        const std::string file = "C:\\VEMTRAX\\W1\\D1\\dat000" + std::to_string(position) + ".017";
        EXPECT_EQ(plat::LoadSerializeData(1, file, handle), 0);
        std::string name;
        for (int i = 0; plat::LoadGetSupportName(i, name, handle) > 0; ++i)
            s.supports.push_back(std::string(plat::trim(name)));
        for (int l = 0; plat::LoadGetLoadName(l, name, handle) > 0; ++l)
            s.loads.push_back(std::string(plat::trim(name)));
        for (std::size_t i = 0; i < s.supports.size(); ++i) {
            s.values.emplace_back();
            for (std::size_t l = 0; l < s.loads.size(); ++l) {
                double v = -1e30;
                plat::LoadGetReactionValue(int(i), int(l), 0, v, handle);
                s.values.back().push_back(v);
            }
        }
        plat::LoadFreeData(handle);
        return s;
    }

    std::vector<std::string> listing(int position) {
        std::vector<std::string> out;
        std::istringstream in(
            plat::cp850_to_utf8(slurp(project_ / ("dat000" + std::to_string(position) + ".003"))));
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            out.push_back(l);
        }
        return out;
    }

    // Beam 1's store: per support Ag under q, Aq under the full load q + p, and the live extremes
    // less Ag: A greatest with p on span 1 alone and least with p on span 2 alone, C the other way
    // round, B greatest with p on both spans and least with none. Ag with max Ap is the greatest
    // reaction, the permanent load once.
    void expect_beam1_reactions(double q) {
        const StoreValues s = store(1);
        ASSERT_EQ(s.supports, (std::vector<std::string>{"A", "B", "C"})) << run_log();
        ASSERT_EQ(s.loads, (std::vector<std::string>{"Ag", "Aq", "min Ap = minA-Ag", "max Ap = maxA-Ag"}));
        const double v = q + kP;
        const double want[3][4] = {
            {reaction_a(q), reaction_a(v), reaction_a(q, v) - reaction_a(q),
             reaction_a(v, q) - reaction_a(q)},
            {reaction_b(q), reaction_b(v), 0.0, reaction_b(v) - reaction_b(q)},
            {reaction_c(q), reaction_c(v), reaction_c(v, q) - reaction_c(q),
             reaction_c(q, v) - reaction_c(q)},
        };
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t l = 0; l < 4; ++l)
                EXPECT_NEAR(s.values[i][l], want[i][l], 0.006) << s.supports[i] << " " << s.loads[l];
    }

    // Beam 2's reactions from its own store: F at a on a simple span gives A = F·b/L, B = F·a/L.
    void expect_beam2_reactions(double linked_force, double stored_force) {
        const StoreValues s = store(2);
        ASSERT_EQ(s.supports, (std::vector<std::string>{"A", "B"}));
        ASSERT_EQ(s.loads, (std::vector<std::string>{"Ag", "Aq", "min Ap = minA-Ag", "max Ap = maxA-Ag"}));
        const double b = kL - kA;
        EXPECT_NEAR(s.values[0][0], linked_force * b / kL, 0.01);
        EXPECT_NEAR(s.values[1][0], linked_force * kA / kL, 0.01);
        const double full = linked_force + stored_force;
        EXPECT_NEAR(s.values[0][1], full * b / kL, 0.01) << "the reaction under full load";
        EXPECT_NEAR(s.values[1][1], full * kA / kL, 0.01);
        // One span, one load: the least reaction is the permanent one, the greatest takes all of p.
        EXPECT_NEAR(s.values[0][2], 0.0, 0.01);
        EXPECT_NEAR(s.values[0][3], stored_force * b / kL, 0.01);
    }

    std::optional<suite::testing::TempTree> tree_;
    fs::path root_, project_;
};

TEST_F(LoadTransferE2E, ASupportReactionReachesTheBeamThatTakesItOver) {
    // Beam 1: its reactions in its store, four load cases, against the three-moment solution.
    write_beam1(kQ);
    calculate(1);
    expect_beam1_reactions(kQ);

    // Beam 2 with the linked permanent R_B and a stored 1.5 × the full-load R_A.
    write_beam2();
    bind_beam2(reaction_a(kQ + kP));
    calculate(2);
    expect_beam2_reactions(reaction_b(kQ), 1.5 * reaction_a(kQ + kP));

    // Its listing: the tags in place of the values (g in columns 31-39, p in 40-48), then the
    // listing of what it takes over, with the bound position's name, load case, support, reaction
    // and value.
    const std::vector<std::string> l2 = listing(2);
    auto find = [&](const std::string &needle) {
        for (const auto &l : l2)
            if (l.find(needle) != std::string::npos)
                return l;
        return std::string();
    };
    const std::string row = find("Einzellast");
    ASSERT_FALSE(row.empty());
    const std::string row850 = plat::utf8_to_cp850(row);
    EXPECT_EQ(row850.substr(33, 7), "    V1 ");
    EXPECT_EQ(row850.substr(42, 7), "    \x9A"
                                    "1 ");
    auto line_after = [&](const std::string &start) -> std::pair<std::string, std::string> {
        for (std::size_t i = 0; i + 1 < l2.size(); ++i)
            if (l2[i].rfind(start, 0) == 0)
                return {l2[i], l2[i + 1]};
        return {};
    };
    const auto [linked, linked_factor] = line_after(" V1    TRAEGER_1    Ag               B        Fz");
    ASSERT_FALSE(linked.empty()) << plat::cp850_to_utf8(slurp(project_ / "dat0002.003"));
    EXPECT_NEAR(std::stod(linked.substr(57)), reaction_b(kQ), 0.01);
    EXPECT_NEAR(std::stod(linked_factor.substr(50, 7)), 1.0, 1e-9);
    const auto [stored, stored_factor] = line_after(" Ü1    TRAEGER_1    Aq               A        Fz");
    ASSERT_FALSE(stored.empty());
    EXPECT_NEAR(std::stod(stored.substr(57)), reaction_a(kQ + kP), 0.01);
    EXPECT_EQ(stored_factor.substr(44, 6), "Faktor");
    EXPECT_NEAR(std::stod(stored_factor.substr(50, 7)), 1.5, 1e-9);
    EXPECT_NEAR(std::stod(stored_factor.substr(57)), 1.5 * reaction_a(kQ + kP), 0.01);
    EXPECT_FALSE(find("Übernommene Lasten aus anderen Positionen").empty());
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0002.lck"));

    // Beam 1 changed: the input program's save leaves a store of names only (its work copy copied
    // into the position's file). Starting beam 2's calculation defers it to beam 1 and comes back:
    // beam 1 calculated and listed, then beam 2 with its new reaction.
    write_beam1(kQChanged);
    const auto save_beam1_names_only = [&] {
        const fs::path here = fs::current_path();
        fs::current_path(work());
        msk::compos.posnr = 1;
        int names_only = 0;
        qel::pentavo(names_only);
        fs::current_path(here);
        fs::copy_file(work() / "Arb17", project_ / "dat0001.017", fs::copy_options::overwrite_existing);
    };
    save_beam1_names_only();
    const std::string listing_before = slurp(project_ / "dat0002.003");
    // A batch run: nothing waits, and the batch controller follows at the end.
    batch_run();
    ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1", 2), 0);
    const std::vector<std::string> chain = run_chain("ruvo4");
    EXPECT_EQ(chain, (std::vector<std::string>{"ruvo4", "ruvo4", "ruvoa", "ruvo4", "ruvoa"}))
        << chain_log() << run_log();
    EXPECT_EQ(chain_log().substr(chain_log().rfind("RUN ")), "RUN STAPEL\n");
    EXPECT_NE(run_log().find("MSGBOX|Lastweiterleitung|"), std::string::npos)
        << "the question, answered at once";
    expect_beam1_reactions(kQChanged);
    // The linked load is beam 1's new R_B; the value taken over once was refreshed with its new
    // full-load R_A when beam 2's bindings were redone.
    expect_beam2_reactions(reaction_b(kQChanged), 1.5 * reaction_a(kQChanged + kP));
    EXPECT_NE(slurp(project_ / "dat0002.003"), listing_before);
    for (const char *left : {"dat0001.030", "dat0001.031"})
        EXPECT_FALSE(fs::exists(project_ / left)) << left;
    EXPECT_FALSE(fs::exists(work() / "Arb_LW")) << "the chain came back to where it started";
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck"));
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0002.lck"));

    // Beam 1 in order: beam 2 is calculated at once. When beam 1's store loses its values before
    // the output program runs, the output program stops with a message instead of listing and
    // exporting the marker of a missing value as a load.
    ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1", 2), 0);
    ASSERT_EQ(run(std::string(RUVO4_DIR) + "/ruvo4", 2), 0) << run_log();
    const std::string listing_after = slurp(project_ / "dat0002.003");
    save_beam1_names_only();
    run(std::string(RUVOA_DIR) + "/ruvoa", 2);
    EXPECT_NE(run_log().rfind("Wert nicht vorhanden"), std::string::npos) << run_log();
    EXPECT_EQ(chain_log().substr(chain_log().rfind("RUN ")), "RUN STAPEL\n") << "the batch goes on";
    EXPECT_EQ(slurp(project_ / "dat0002.003"), listing_after);
    expect_beam2_reactions(reaction_b(kQChanged), 1.5 * reaction_a(kQChanged + kP));
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0002.lck"));
}

// Two beams that take their loads from each other: the calculation is refused with its notice, the
// project manager is told, and the batch goes on with the batch controller.
TEST_F(LoadTransferE2E, BeamsBoundInACircleAreRefusedAndTheBatchGoesOn) {
    write_beam1(kQ);
    write_beam2();
    bind(2, "dat0001", 0.0);
    bind(1, "TRAEGER_2", 0.0);
    ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1", 2), 0);
    batch_run();
    EXPECT_EQ(run_chain("ruvo4"), std::vector<std::string>{"ruvo4"});
    EXPECT_NE(run_log().find("in einem Kreis"), std::string::npos) << run_log();
    EXPECT_NE(run_log().find("PM-EVENT"), std::string::npos);
    EXPECT_EQ(chain_log().substr(chain_log().rfind("RUN ")), "RUN STAPEL\n");
    EXPECT_FALSE(fs::exists(work() / "POS.MRV"));
    EXPECT_FALSE(fs::exists(work() / "Arb_LW"));
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0002.lck"));
}

} // namespace
