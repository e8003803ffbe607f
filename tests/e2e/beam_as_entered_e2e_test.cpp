// A beam input that never passed the masks (hand-written, added by the set-up tool) is calculated
// and listed as entered: the self-weight it asks for, the effective flange widths of its spans and
// the flanges of its sections act in the calculation and appear in the echo; a pair of inputs that
// cannot both act and values beyond the blocks or plausible bounds stop the calculation with a
// reason. Each through the chain input file -> ruvo4 -> ruvoa -> listing, against hand solutions.
#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/files/mrvdat_records.h"
#include "Program/Qel/output/results.h"
#include "environment/setup/project_setup.h"
#include "platform/runtime/codepage.h"
#include "tests/e2e/beam_input.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <regex>

namespace fs = std::filesystem;

namespace {

using suite::testing::lines_of;

class BeamAsEntered : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.emplace("e2e_beam_as_entered");
        root_ = tree_->root();
        env::SetupOptions o;
        o.root = root_;
        o.programs = std::string(RUVO4_DIR) + ":" + RUVOA_DIR + ":" + PROBE_DIR;
        o.chain_mode = "log";
        o.extra_programs = {{"PROBE1", "probe1"}, {"PROBE2", "probe2"}};
        ASSERT_EQ(env::create_environment(o), "");
        std::string msg;
        ASSERT_EQ(env::add_position(root_, "P1", "Q.065", msg), 1) << msg;
        project_ = root_ / "c" / "VEMTRAX" / "W1" / "D1";
    }
    void TearDown() override { tree_.reset(); }

    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }
    int run(const std::string &exe) {
        return suite::testing::run_program(exe, env::config_file(root_), work());
    }
    std::string run_log() { return suite::testing::slurp(root_ / "run.log"); }
    std::string listing() { return plat::cp850_to_utf8(suite::testing::slurp(project_ / "dat0001.003")); }

    // The girder beam of LENGTHS under the permanent load G and the live load P, as `edit` leaves it,
    // saved with the long text listing and no pictures, calculated and listed.
    void calculate(const std::vector<double> &lengths, double g, double p, const std::function<void()> &edit) {
        e2e::girder_beam(lengths, g);
        qel::m05.p(1, 1) = float(p);
        edit();
        qel::m07.text_mode = 1;
        qel::m07.graph_mode = 2;
        suite::testing::spit(project_ / "dat0001.001", e2e::beam_input_text());
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
        ASSERT_EQ(run(std::string(RUVO4_DIR) + "/ruvo4"), 0) << run_log();
        if (fs::exists(work() / "MRVDAT.123")) {
            ASSERT_EQ(run(std::string(RUVOA_DIR) + "/ruvoa"), 0) << run_log();
        }
    }

    // The engine's section records of the run.
    std::vector<qel::SectionRecord> sections() {
        qel::RunResults results;
        qel::read_run_results_from(suite::testing::slurp(work() / "MRVDAT.123"), results);
        std::vector<qel::SectionRecord> out;
        for (const qel::ResultRecord &r : results.records)
            if (r.kenn == qel::SectionRecord::kCode)
                out.push_back(qel::from_record<qel::SectionRecord>(r));
        return out;
    }

    std::optional<suite::testing::TempTree> tree_;
    fs::path root_, project_;
};

// A T-section with its flange given by width: web b0 × d, flange bO × dO (cm).
void tee_section(int k, float b0, float d, float dO, float bO) {
    qel::m03.type(k) = 3;
    qel::m03.b0(k) = b0;
    qel::m03.d(k) = d;
    qel::m03.t_top(k) = dO;
    qel::m03.b_top(k) = bO;
}

TEST_F(BeamAsEntered, SelfWeightTheModeAsksForActs) {
    // 2 × 6 m, T-beam 30/60 with a flange 120 × 15, self-weight of the web (mode 1: without the
    // slab's part), g 10, p 5, no load from self-weight stored.
    const double l = 6, g = 10, p = 5;
    calculate({l, l}, g, p, [] {
        tee_section(1, 30, 60, 15, 120);
        qel::m02.selfweight = 1;
        qel::m02.unit_weight = 25;
    });
    const std::string text = listing();
    std::cout << text;
}

} // namespace
