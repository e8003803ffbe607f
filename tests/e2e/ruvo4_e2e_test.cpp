// The calculation program as a real process in a project of the set-up tool: the position handed
// over by the program before it, its input written by the shared beam modules, the result file in
// the work folder checked against the three-moment solution, and the chain that follows.
#include "Library/Msklib/shell/chaiet.h"
#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/files/mrvdat_records.h"
#include "Program/Qel/files/result_record.h"
#include "environment/setup/project_setup.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/framing.h"
#include "platform/runtime/guarded.h"
#include "tests/e2e/beam_input.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The records of a result file through the file's plan; a damaged file gives the records before it.
std::vector<qel::ResultRecord> read_results(const fs::path &p) {
    const std::string bytes = suite::testing::slurp(p);
    std::vector<qel::ResultRecord> out;
    plat::framing::MemoryInput in(bytes);
    if (plat::framing::read_head(in) != 0)
        return out;
    std::string data;
    while (plat::framing::read_record(in, data) == 0 && data.size() == qel::kResultRecordBytes)
        out.push_back(qel::decode_record(data));
    return out;
}

class Ruvo4E2E : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.emplace("e2e_ruvo4");
        root_ = tree_->root();
        env::SetupOptions o;
        o.root = root_;
        o.programs = std::string(RUVO4_DIR) + ":" + PROBE_DIR;
        o.chain_mode = "log";
        o.extra_programs = {{"PROBE1", "probe1"}, {"PROBE2", "probe2"}, {"RUVOA", "probe2"}};
        ASSERT_EQ(env::create_environment(o), "");
        std::string msg;
        ASSERT_EQ(env::add_position(root_, "P1", "Q.065", msg), 1) << msg;
        project_ = root_ / "c" / "VEMTRAX" / "W1" / "D1";
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0); // hands position 1 on
        write_beam();
    }
    void TearDown() override { tree_.reset(); }

    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }

    // Three girder spans under a uniform permanent load, no shear deformation, no self-weight:
    // the input file of the position, written by the shared modules.
    void write_beam() {
        e2e::girder_beam(lengths_, q_);
        qel::m06.state(4) = 3;
        qel::m06.state(8) = 3;
        qel::m06.state(9) = 3;
        suite::testing::spit(project_ / "dat0001.001", e2e::beam_input_text());
    }

    int run(const std::string &exe) {
        return suite::testing::run_program(exe, env::config_file(root_), work());
    }
    int ruvo4() { return run(std::string(RUVO4_DIR) + "/ruvo4"); }
    std::string chain_log() { return suite::testing::chain_log(root_ / "chain.log"); }
    std::string run_log() { return suite::testing::slurp(root_ / "run.log"); }

    std::optional<suite::testing::TempTree> tree_;
    fs::path root_, project_;
    const std::vector<double> lengths_ = {5.0, 6.0, 4.0};
    const double q_ = 10.0;
};

TEST_F(Ruvo4E2E, SupportForcesOfTheResultFileAreTheThreeMomentOnes) {
    suite::testing::spit(work() / "MRVDAT.123", "stale result of an earlier run");
    ASSERT_EQ(ruvo4(), 0) << run_log();
    const miravo::testing::Clapeyron exact(lengths_, {q_, q_, q_});
    std::vector<qel::SupportForceRecord> forces;
    for (const qel::ResultRecord &r : read_results(work() / "MRVDAT.123"))
        if (r.kenn == qel::SupportForceRecord::kCode)
            forces.push_back(qel::from_record<qel::SupportForceRecord>(r));
    ASSERT_EQ(forces.size(), 4u) << run_log();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(forces[i].support, int(i) + 1);
        EXPECT_NEAR(forces[i].permanent, exact.r[i], 1e-6 * q_ * 15) << "support " << i + 1;
    }
    EXPECT_NE(chain_log().find("RUN RUVOA.EXE"), std::string::npos) << chain_log();
    EXPECT_TRUE(fs::exists(work() / "POS.MRV"));
    // the output program finds the engine's messages in the work folder
    EXPECT_NE(suite::testing::slurp(work() / "MRVERR.$$$").find(" 3100 Block LAGER"), std::string::npos);
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck")); // the lock is released
}

TEST_F(Ruvo4E2E, FailedEngineRunLeavesNoEarlierResult) {
    ASSERT_EQ(ruvo4(), 0) << run_log();
    ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
    fs::remove(work() / "MIRAVOEA.DAT"); // the engine stops before its input
    EXPECT_EQ(ruvo4(), 0) << run_log();
    const std::vector<qel::ResultRecord> records = read_results(work() / "MRVDAT.123");
    for (const qel::ResultRecord &r : records)
        EXPECT_NE(r.kenn, qel::SupportForceRecord::kCode) << "a support force of the earlier run";
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().kenn, qel::MessageRecord::kFatal);
    EXPECT_NE(chain_log().rfind("RUN RUVOA.EXE"), std::string::npos) << chain_log();
    EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck"));
}

TEST_F(Ruvo4E2E, LockedPositionGoesToTheBatchControllerWithNoFile) {
    fs::create_directories(project_ / ".locks");
    suite::testing::spit(project_ / ".locks" / "pos0001.lck", "bernd\nanderer-rechner\n4711\n0\n");
    EXPECT_EQ(ruvo4(), msk::kExitPositionBusy) << run_log();
    EXPECT_NE(chain_log().find("RUN STAPEL"), std::string::npos) << chain_log();
    EXPECT_EQ(chain_log().find("RUVOA"), std::string::npos) << chain_log();
    for (const char *name : {"POS.MRV", "MRVDAT.123", "arb1"})
        EXPECT_FALSE(fs::exists(work() / name)) << name;
    EXPECT_EQ(suite::testing::slurp(project_ / ".locks" / "pos0001.lck"),
              "bernd\nanderer-rechner\n4711\n0\n");
}

// An input file read in part is another beam: it is never calculated. Cut in the middle, with a
// span count beyond the blocks, or missing in the project (the work file then holds the beam of an
// earlier run, whole), the run stops with the reason in the run log and in the print list
// (which replaces the listing of an earlier run), no result, engine input or summary of an earlier
// run is left, the output program does not follow, and the lock is released.
TEST_F(Ruvo4E2E, InputReadInPartIsNeverCalculated) {
    const std::string whole = e2e::beam_input_text();
    std::string damaged = whole;
    // R4, two lines after the layout marker 10000, starts with the span count: 12 spans do not fit.
    std::size_t r4 = damaged.find(" 10000");
    ASSERT_NE(r4, std::string::npos);
    for (int k = 0; k < 2; ++k)
        r4 = damaged.find('\n', r4) + 1;
    damaged.replace(r4, damaged.find('\n', r4) - r4, " 12 10 10 14 1 0\r");
    struct Case {
        const char *name;
        std::optional<std::string> input; // none: the position has no input file
        std::string reason;
    };
    for (const Case &c : {Case{"cut", whole.substr(0, whole.size() / 2), "(Dateiende in Abschnitt "},
                          Case{"more spans than the beam holds", damaged,
                               "(höchstens 10 Felder, die Datei hat 12; Abschnitt 2, Zeile 4)"},
                          Case{"missing", std::nullopt, "(Positionsdatei dat0001.001 nicht vorhanden)"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
        fs::remove(root_ / "chain.log");
        fs::remove(root_ / "run.log");
        if (c.input)
            suite::testing::spit(project_ / "dat0001.001", *c.input);
        else
            fs::remove(project_ / "dat0001.001");
        suite::testing::spit(work() / "arb1", whole);
        for (const char *name : {"MRVDAT.123", "POS.MRV", "ZWISCH.TMP"})
            suite::testing::spit(work() / name, "eines frueheren Laufs");
        suite::testing::spit(project_ / "dat0001.003", "LISTE EINES FRUEHEREN LAUFS\r\n");
        suite::testing::spit(project_ / "dat0001.007", "AUFLAGER EINES FRUEHEREN LAUFS\r\n");

        EXPECT_EQ(ruvo4(), plat::kExitFault) << run_log();
        const std::string why = "Berechnung abgebrochen: Eingabedatei ARB1 nicht lesbar " + c.reason;
        const std::string log = run_log();
        EXPECT_NE(log.find("ENDE|1|" + why), std::string::npos) << log;
        EXPECT_NE(log.find("MSGBOX|"), std::string::npos) << "an interactive run is told\n" << log;
        EXPECT_EQ(chain_log().find("RUVOA"), std::string::npos) << chain_log();
        EXPECT_NE(chain_log().find("PM-FRONT"), std::string::npos) << "back to the project manager\n"
                                                                   << chain_log();
        for (const char *name : {"MRVDAT.123", "POS.MRV", "ZWISCH.TMP"})
            EXPECT_FALSE(fs::exists(work() / name)) << name;
        EXPECT_FALSE(fs::exists(project_ / "dat0001.007")) << "no reactions of an earlier run to take over";
        const std::string list = suite::testing::slurp(project_ / "dat0001.003");
        EXPECT_EQ(list.find("FRUEHEREN"), std::string::npos) << list;
        EXPECT_NE(list.find("*** Berechnung abgebrochen: Eingabedatei ARB1 nicht lesbar ***"),
                  std::string::npos)
            << list;
        EXPECT_NE(list.find(plat::utf8_to_cp850(c.reason)), std::string::npos) << list;
        EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck"));
    }
}

// A beam the converter cannot pass on is not calculated: a point load beyond the end of the beam
// (written by hand), or 40 entered loads that leave no room for the self-weight the beam asks for
// (saved so by the input program). The stop and its reason are in the print list, which replaces
// the listing of an earlier run, and in the run log; no result of an earlier run is left.
TEST_F(Ruvo4E2E, ConverterStopIsStatedInThePrintList) {
    struct Case {
        const char *name;
        std::function<void()> beam;
        std::vector<std::string> lines; // the reason as the print list wraps it
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"point load beyond the end",
         [] {
             qel::m05.count = 2;
             qel::m05.kind(2) = 1;
             qel::m05.span(2) = 3;
             qel::m05.a(2, 1) = 7.0f; // span 3 is 4 m long
             qel::m05.g(2, 1) = 20;
         },
         {"\n    KEINE BERECHNUNG MOEGLICH: Last 2 (Einzellast) liegt nicht ", "\n    ganz auf dem Träger "},
         "KEINE BERECHNUNG MOEGLICH: Last 2 (Einzellast) liegt nicht ganz auf dem Träger"},
        {"no room for the self-weight",
         [] {
             qel::m02.selfweight = 1;
             qel::m02.unit_weight = 25;
             qel::m05.count = 40;
             for (int i = 1; i <= 40; ++i) {
                 qel::m05.kind(i) = 0;
                 qel::m05.span(i) = 1 + i % 3;
                 qel::m05.g(i, 1) = 1;
             }
         },
         {"\n    KEINE BERECHNUNG MOEGLICH: Die Lasten aus Eigengewicht passen ",
          "\n    nicht neben die 40 eingegebenen Lasten; bitte Lasten löschen."},
         "KEINE BERECHNUNG MOEGLICH: Die Lasten aus Eigengewicht passen nicht neben die 40 eingegebenen "
         "Lasten; bitte Lasten löschen."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
        fs::remove(root_ / "chain.log");
        fs::remove(root_ / "run.log");
        e2e::girder_beam(lengths_, q_);
        c.beam();
        suite::testing::spit(project_ / "dat0001.001", e2e::beam_input_text());
        suite::testing::spit(project_ / "dat0001.003", "LISTE EINES FRUEHEREN LAUFS\r\n");
        suite::testing::spit(work() / "MRVDAT.123", "eines frueheren Laufs");
        EXPECT_EQ(ruvo4(), plat::kExitFault) << run_log();
        const std::string list = plat::cp850_to_utf8(suite::testing::slurp(project_ / "dat0001.003"));
        EXPECT_EQ(list.find("FRUEHEREN"), std::string::npos) << list;
        EXPECT_NE(list.find("*** Berechnung abgebrochen ***"), std::string::npos) << list;
        for (const std::string &line : c.lines)
            EXPECT_NE(list.find(line), std::string::npos) << line << "\n" << list;
        EXPECT_NE(run_log().find("ENDE|1|" + c.logged), std::string::npos) << run_log();
        EXPECT_FALSE(fs::exists(work() / "MRVDAT.123"));
        EXPECT_FALSE(fs::exists(work() / "POS.MRV"));
        EXPECT_EQ(chain_log().find("RUVOA"), std::string::npos) << chain_log();
        EXPECT_FALSE(fs::exists(project_ / ".locks" / "pos0001.lck"));
    }
}

} // namespace
