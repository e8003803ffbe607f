// The second stage of the excavation calculation as a real process in a project of the set-up
// tool: the stage results and the calculation state handed over as the first stage writes them,
// the envelope in the print list, the lock and the program that follows; a damaged or missing
// hand-over file stops the envelope with a German message and goes to the batch controller, the
// lock released.
#include "incl/aushub.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "platform/runtime/channel.h"
#include "tests/e2e/excavation_project.h"
#include "tests/support/support_testing.h"
#include "tovu/program/ergsp.h"
#include "tovu/program/wrcom2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class Tovu5E2E : public e2e::ExcavationProject {
protected:
    void SetUp() override {
        make("e2e_tovu5", std::string(TOVU5_DIR) + ":" + PROBE_DIR, TEXT_DIR, {"tovu.sqn", "tovu.rnn"});
        install_profiles(fs::path(SAMPLE_DIR).parent_path());
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0); // hands position 1 on
        // the anchored sheet-pile sample, with the envelope asked for and its tables printed
        write_input(fs::path(SAMPLE_DIR) / "spundwand_verankert.txt", "EHUELL = 1\nEHBEM = 2\nEDRU(29) = 1\n");
        hand_over();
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

    int tovu5() { return run(std::string(TOVU5_DIR) + "/tovu5"); }
    std::string print_list() { return suite::testing::slurp(project_ / "dat0001.003"); }
};

TEST_F(Tovu5E2E, EnvelopeInThePrintListAndTheEditorFollows) {
    ASSERT_EQ(tovu5(), 0) << run_log();
    const std::string list = print_list();
    EXPECT_NE(list.find("BEMESSUNGSSCHNITTGR"), std::string::npos) << list;
    EXPECT_NE(list.find("UMH"), std::string::npos) << list;
    EXPECT_NE(list.find("Listing der Bauphasen"), std::string::npos) << list;
    EXPECT_NE(chain_log().find("Brixt32"), std::string::npos) << chain_log();
    EXPECT_FALSE(locked()); // the lock is released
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
        EXPECT_FALSE(locked());
        EXPECT_TRUE(fs::exists(project_ / "dat0001.003")); // the listing is converted in every case
    }
}

// The first stage and then the second as real processes on the anchored sheet-pile sample: tovu
// computes the stages and hands on to tovu5, whose largest and smallest moments in the print list
// are the extremes over the stages of the force lines that tovu handed over; its envelope diagrams
// become a picture of the position.
// The moment line of one stage.
struct Stage {
    std::vector<float> z, m;
};

class ExcavationChainE2E : public e2e::ExcavationProject {
protected:
    void SetUp() override {
        make("e2e_tovu_tovu5", std::string(TOVU_DIR) + ":" + TOVU5_DIR + ":" + PROBE_DIR, TOVU_DIR,
             {"tovu.sqn", "tovu.rnn", "vbfehl.msg"});
        fs::copy_file(fs::path(TEXT_DIR) / "ZGRA.DAT", work() / "ZGRA.DAT"); // the pictures' stroke font
        install_profiles(fs::path(SAMPLE_DIR).parent_path());
        write_input(fs::path(SAMPLE_DIR) / "spundwand_verankert.txt",
                    "EHUELL = 1\nEHBEM = 2\nEDRU(29) = 1\nEDRU(39) = 1\n");
    }

    // The moment lines of every stage as tovu handed them over, read with the file's own reader.
    std::vector<Stage> handed_over(int stages) {
        std::vector<Stage> out;
        const fs::path here = fs::current_path();
        fs::current_path(work());
        tovu::tvdatei.IORDN = 0;
        tovu::tovucm.KANAL(4) = 24;
        for (int s = 1; s <= stages; ++s) {
            EXPECT_EQ(tovu::read_geserg(s), 0);
            Stage st;
            for (int i = 1; i <= tovu::rech.NERG; ++i)
                st.z.push_back(tovu::rech.ZERG(i)), st.m.push_back(tovu::rech.RMO(i));
            out.push_back(st);
        }
        fs::current_path(here);
        return out;
    }
};

// The moment of a stage at depth Z: linear between its points, zero outside; NaN at a jump.
float moment_at(const Stage &s, float z) {
    if (s.z.empty() || z < s.z.front() - 1e-3f || z > s.z.back() + 1e-3f)
        return 0.0f;
    for (std::size_t i = 0; i < s.z.size(); ++i) {
        if (std::fabs(s.z[i] - z) <= 1e-3f) {
            const bool jump = (i + 1 < s.z.size() && std::fabs(s.z[i + 1] - z) <= 1e-3f) ||
                              (i > 0 && std::fabs(s.z[i - 1] - z) <= 1e-3f);
            return jump ? NAN : s.m[i];
        }
        if (i + 1 < s.z.size() && s.z[i] < z && z < s.z[i + 1])
            return s.m[i] + (s.m[i + 1] - s.m[i]) * (z - s.z[i]) / (s.z[i + 1] - s.z[i]);
    }
    return 0.0f;
}

TEST_F(ExcavationChainE2E, TovuThenTovu5GiveTheEnvelopeOfTheStages) {
    ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
    ASSERT_EQ(run(std::string(TOVU_DIR) + "/tovu"), 0) << run_log();
    ASSERT_NE(chain_log().find("RUN tovu5"), std::string::npos) << chain_log();
    ASSERT_EQ(run(std::string(TOVU5_DIR) + "/tovu5"), 0) << run_log();
    EXPECT_NE(chain_log().find("Brixt32"), std::string::npos) << chain_log();
    EXPECT_FALSE(locked());

    // The rows of the table of the bending design forces in the print list: depth in columns 1 to
    // 5, the largest moment in 14 to 21, the smallest in 41 to 48 (a sheet-pile wall: factor 1).
    std::istringstream list(suite::testing::slurp(project_ / "dat0001.003"));
    std::vector<std::string> rows;
    bool bending = false, in_table = false;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find("BIEGEBEMESSUNG") != std::string::npos)
            bending = true;
        else if (line.rfind("\\  14", 0) == 0)
            in_table = bending;
        else if (line.rfind("\\  15", 0) == 0)
            in_table = bending = false;
        else if (in_table && line.rfind("\\", 0) != 0)
            rows.push_back(line);
    }
    ASSERT_GE(rows.size(), 3u);
    const std::vector<Stage> stages = handed_over(2);
    int checked = 0;
    // The depth is printed to 0.01 m: the printed extreme must lie within the range the envelope
    // takes over the half centimetre either side (its kinks there included).
    for (const std::string &r : rows) {
        const float z = std::stof(r.substr(0, 5));
        const float mmax = std::stof(r.substr(13, 8)), mmin = std::stof(r.substr(40, 8));
        std::vector<float> at = {z - 0.005f, z + 0.005f};
        for (const Stage &s : stages)
            for (float p : s.z)
                if (std::fabs(p - z) < 0.005f)
                    at.push_back(p);
        float hi_lo = 1e30f, hi_hi = -1e30f, lo_lo = 1e30f, lo_hi = -1e30f;
        bool jump = false;
        for (float c : at) {
            float hi = 0, lo = 0;
            for (const Stage &s : stages) {
                const float m = moment_at(s, c);
                jump |= std::isnan(m);
                hi = std::max(hi, m), lo = std::min(lo, m);
            }
            hi_lo = std::min(hi_lo, hi), hi_hi = std::max(hi_hi, hi);
            lo_lo = std::min(lo_lo, lo), lo_hi = std::max(lo_hi, lo);
        }
        if (jump)
            continue;
        ++checked;
        const float tol = 0.006f;
        EXPECT_GE(mmax, hi_lo - tol) << "z = " << z;
        EXPECT_LE(mmax, hi_hi + tol) << "z = " << z;
        EXPECT_GE(mmin, lo_lo - tol) << "z = " << z;
        EXPECT_LE(mmin, lo_hi + tol) << "z = " << z;
    }
    EXPECT_GE(checked, 3);
    // the envelope diagrams become the position's picture; the position list knows its print list
    EXPECT_TRUE(fs::exists(project_ / "dat0001.101"));
    const std::string plann = suite::testing::slurp(project_ / "PLANN");
    ASSERT_GE(plann.size(), 400u);
    EXPECT_EQ(plann[2], '1');
}

} // namespace
