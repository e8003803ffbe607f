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
#include "platform/runtime/file_testing.h"
#include "platform/runtime/guarded.h"
#include "tests/e2e/excavation_project.h"
#include "tests/support/support_testing.h"
#include "tovu/program/ergsp.h"
#include "tovu/program/wrcom2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace {

class Tovu5E2E : public e2e::ExcavationProject {
protected:
    void SetUp() override {
        make("e2e_tovu5", std::string(TOVU5_DIR) + ":" + PROBE_DIR, TEXT_DIR, {"tovu.sqn", "tovu.rnn"});
        install_profiles(fs::path(SAMPLE_DIR).parent_path());
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0); // hands position 1 on
        // the anchored sheet-pile sample, with the envelope asked for and its tables printed
        write_input(fs::path(SAMPLE_DIR) / "spundwand_verankert.txt",
                    "EHUELL = 1\nEHBEM = 2\nEDRU(29) = 1\n");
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
        {.name = "stage results cut short",
         .file = "geserg.dat",
         .remove = false,
         .message = "Lesefehler in Datei geserg.dat"},
        {.name = "calculation state cut short",
         .file = "commons.dat",
         .remove = false,
         .message = "Lesefehler in Datei commons.dat"},
        {.name = "calculation state missing",
         .file = "commons.dat",
         .remove = true,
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
        EXPECT_EQ(tovu5(), plat::kExitFault) << run_log();
        EXPECT_NE(run_log().find(c.message), std::string::npos) << run_log();
        EXPECT_NE(chain_log().find("RUN STAPEL"), std::string::npos) << chain_log();
        EXPECT_EQ(chain_log().find("Brixt32"), std::string::npos) << chain_log();
        EXPECT_FALSE(locked());
        // the listing is converted in every case and says that the calculation did not finish
        const std::string list = suite::testing::slurp(project_ / "dat0001.003");
        EXPECT_NE(list.find("*** Berechnung abgebrochen: Fehler in der zweiten Stufe"), std::string::npos)
            << list;
    }
}

// A print list that cannot be written (here a link planted in its place, which is never written
// through): the run ends with the error, and the position list does not mark the print list as
// this run's.
TEST_F(Tovu5E2E, PrintListThatCannotBeWrittenIsNotMarked) {
    const fs::path outside = root_ / "fremd";
    suite::testing::spit(outside, "fremde Datei\r\n");
    fs::create_symlink(outside, project_ / "dat0001.003");
    const std::string plann = suite::testing::slurp(project_ / "PLANN");
    ASSERT_GE(plann.size(), 3u);
    ASSERT_NE(plann[2], '1');
    fs::remove(root_ / "chain.log");
    EXPECT_EQ(tovu5(), 1) << run_log();
    EXPECT_NE(run_log().find("Die Datei dat0001.003 konnte nicht geschrieben werden"), std::string::npos)
        << run_log();
    EXPECT_EQ(suite::testing::slurp(project_ / "PLANN")[2], plann[2]);
    EXPECT_EQ(suite::testing::slurp(outside), "fremde Datei\r\n");
    EXPECT_EQ(chain_log().find("Brixt32"), std::string::npos) << chain_log();
    EXPECT_FALSE(locked());
}

// The position's input cannot be copied into the work copy (a folder in its place): the second
// stage does not list the work copy as the position's, says why and goes to the batch controller.
TEST_F(Tovu5E2E, InputThatCannotBeCopiedEndsTowardsTheBatchController) {
    hand_over();
    ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
    // the work copy an earlier run left
    fs::copy_file(project_ / "dat0001.001", work() / "arb1", fs::copy_options::overwrite_existing);
    fs::remove(project_ / "dat0001.001");
    fs::create_directories(project_ / "dat0001.001");
    fs::remove(root_ / "chain.log");
    EXPECT_EQ(tovu5(), plat::kExitFault) << run_log();
    EXPECT_NE(
        run_log().find("Die Position P1 wird nicht berechnet: Eingabedatei ARB1 nicht lesbar (Positionsdatei "
                       "dat0001.001 nicht kopiert"),
        std::string::npos)
        << run_log();
    EXPECT_NE(chain_log().find("RUN STAPEL"), std::string::npos) << chain_log();
    EXPECT_EQ(chain_log().find("Brixt32"), std::string::npos) << chain_log();
    EXPECT_FALSE(locked());
}

// The first stage and then the second as real processes on the anchored sheet-pile sample: tovu
// computes the stages and hands on to tovu5, whose largest and smallest moments in the print list
// are the extremes over the stages of the force lines that tovu handed over; its envelope diagrams
// become a picture of the position.
// The moment line of one stage, with its normal force.
struct Stage {
    std::vector<float> z, m, n;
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
                st.z.push_back(tovu::rech.ZERG(i)), st.m.push_back(tovu::rech.RMO(i)),
                    st.n.push_back(tovu::rech.RNO(i));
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

// A full disk while the first stage computes another wall (no file may grow beyond 30 KiB): the run
// ends with the error and says why; the print list, the listing and the calculation state of the
// last good run stay whole, the stage results are whole (the last run's or the stages this run
// finished), all marked as not handed over by this run; the second stage, started on what the
// run left, takes none of it over, says why and goes to the batch controller, the print list and the
// position list untouched.
TEST_F(ExcavationChainE2E, FullDiskKeepsTheLastPrintListAndTheSecondStageRefusesTheStoppedRun) {
    ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
    ASSERT_EQ(run(std::string(TOVU_DIR) + "/tovu"), 0) << run_log();
    ASSERT_EQ(run(std::string(TOVU5_DIR) + "/tovu5"), 0) << run_log();
    const fs::path print_list = project_ / "dat0001.003";
    const std::string list = suite::testing::slurp(print_list),
                      plann = suite::testing::slurp(project_ / "PLANN");
    std::map<std::string, std::string> earlier;
    for (const char *f : {"ARB2", "commons.dat"})
        earlier[f] = suite::testing::slurp(work() / f);
    ASSERT_GT(earlier["ARB2"].size(), 30u * 1024);

    write_input(fs::path(SAMPLE_DIR) / "bohrpfahlwand_steife.txt", "");
    ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
    fs::remove(root_ / "chain.log");
    fs::remove(root_ / "run.log");
    const int code =
        plat::testing::with_file_limit(30 * 1024, [&] { return run(std::string(TOVU_DIR) + "/tovu"); });
    EXPECT_NE(code, 0) << run_log();
    EXPECT_NE(run_log().find("Dateigrößengrenze des Prozesses erreicht"), std::string::npos) << run_log();
    EXPECT_EQ(chain_log().find("tovu5"), std::string::npos) << chain_log();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(suite::testing::slurp(print_list) == list) << suite::testing::slurp(print_list);
    for (const auto &[name, bytes] : earlier)
        EXPECT_TRUE(suite::testing::slurp(work() / name) == bytes) << name;
    EXPECT_FALSE(handed_over(1).empty()); // its reader takes the first stage
    EXPECT_TRUE(fs::exists(work() / "tovulauf.dat"));

    EXPECT_EQ(run(std::string(TOVU5_DIR) + "/tovu5"), plat::kExitFault) << run_log();
    EXPECT_NE(
        run_log().find("MSGBOX|Baugrubenberechnung|Die erste Stufe der Berechnung von Position P1 ist nicht "
                       "abgeschlossen; ihre Übergabedateien werden nicht übernommen"),
        std::string::npos)
        << run_log();
    EXPECT_NE(chain_log().find("RUN STAPEL"), std::string::npos) << chain_log();
    EXPECT_EQ(chain_log().find("Brixt32"), std::string::npos) << chain_log();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(suite::testing::slurp(print_list) == list);
    EXPECT_TRUE(suite::testing::slurp(project_ / "PLANN") == plann);
}

// The bored-pile sample (piles of radius 0.45 m at 1.20 m, B 25, BSt 500, steel evenly on the circle
// r = 0.38 m) through tovu and tovu5 with the design for the envelope: the governing forces of the
// design are the extremes over the stages that tovu handed over, per pile; the steel of the largest
// moment is what the pile needs to carry it; the envelope diagrams are a picture of the print list.
class BoredPileEnvelopeE2E : public ExcavationChainE2E {
protected:
    void SetUp() override {
        ExcavationChainE2E::SetUp();
        write_input(fs::path(SAMPLE_DIR) / "bohrpfahlwand_steife.txt",
                    "EDRU(29) = 1\nEDRU(30) = 1\nEDRU(39) = 1\n");
    }
};

// Section forces of the pile for the strain plane with EB at the compressed top edge and ES at the
// outermost bar, by numerical integration: the concrete (parabola-rectangle law, βR = 17.5 MN/m²,
// 2 ‰ at the top of the parabola) in thin strips, the steel AS [cm²] as 720 bars on its circle
// (elastic-plastic, 500 MN/m², Es = 210000 MN/m²). N [kN] positive in tension, M [kNm] positive with
// the top compressed.
struct PileForces {
    double n = 0, m = 0;
};
PileForces pile_forces(double as, double eb, double es) {
    const double R = 0.45, RS = 0.38, fc = 17500, fy = 500000, Es = 2.1e8, depth = R + RS;
    auto strain = [&](double y) { return eb + (es - eb) * y / depth; };
    PileForces f;
    const int strips = 4000;
    const double h = 2 * R / strips;
    for (int k = 0; k < strips; ++k) {
        const double y = (k + 0.5) * h, z = R - y, width = 2 * std::sqrt(R * R - z * z), e = strain(y);
        const double sigma = e >= 0        ? 0
                             : e <= -0.002 ? -fc
                                           : -fc * (2 * e / -0.002 - (e / 0.002) * (e / 0.002));
        f.n += sigma * width * h;
        f.m -= sigma * width * h * z;
    }
    const int bars = 720;
    for (int j = 0; j < bars; ++j) {
        const double z = RS * std::cos((j + 0.5) * 2 * M_PI / bars);
        const double sigma = std::clamp(Es * strain(R - z), -fy, fy), a = as * 1e-4 / bars;
        f.n += sigma * a;
        f.m -= sigma * a * z;
    }
    return f;
}

// The moment the pile with AS [cm²] carries under the design normal force ND at the limit strains
// (steel 5 ‰, concrete -3.5 ‰) with the safety factor of the steel strain (1.75 from 3 ‰ up, rising
// to 2.1 at 0): the strain planes run from (0, 5 ‰) over (-3.5 ‰, 5 ‰) to (-3.5 ‰, 0), the one whose
// normal force is γ·ND is found by bisection. The result is M/γ, the moment it may carry.
double allowed_moment(double as, double nd) {
    auto plane = [](double t, double &eb, double &es) {
        eb = t <= 1 ? -0.0035 * t : -0.0035;
        es = t <= 1 ? 0.005 : 0.005 * (2 - t);
    };
    auto gamma = [](double es) {
        return es >= 0.003 ? 1.75 : std::min(2.1, 1.75 + 0.35 * (0.003 - es) / 0.003);
    };
    auto excess = [&](double t) {
        double eb, es;
        plane(t, eb, es);
        return pile_forces(as, eb, es).n - gamma(es) * nd;
    };
    double lo = 0, hi = 2;
    EXPECT_GT(excess(lo), 0);
    EXPECT_LT(excess(hi), 0);
    for (int i = 0; i < 60; ++i)
        (excess((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
    double eb, es;
    plane(lo, eb, es);
    return pile_forces(as, eb, es).m / gamma(es);
}

TEST_F(BoredPileEnvelopeE2E, EnvelopeDesignTakesTheStageExtremesAndGivesTheSteelTheyNeed) {
    ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
    ASSERT_EQ(run(std::string(TOVU_DIR) + "/tovu"), 0) << run_log();
    ASSERT_EQ(run(std::string(TOVU5_DIR) + "/tovu5"), 0) << run_log();
    EXPECT_NE(chain_log().find("Brixt32"), std::string::npos) << chain_log() << run_log();
    EXPECT_FALSE(locked());

    // The rows of the pile table of the envelope design: depth 1-5, set 15-18, N 22-29, M 31-38,
    // sector and total steel 40-46 and 48-54 [cm²], ratio 56-58 [%].
    const std::string whole = suite::testing::slurp(project_ / "dat0001.003");
    // the design heading names the envelope as a word of its own
    EXPECT_NE(whole.find("BEMESSUNG UMH\x9aLLENDE"), std::string::npos);
    std::istringstream list(whole);
    std::map<std::string, std::string> rows;
    std::string picture;
    bool envelope = false, shear = false, table = false;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find("SCHUBBEMESSUNG") != std::string::npos)
            shear = true;
        else if (shear && picture.empty() && line.rfind("\\  25", 0) == 0)
            picture = line.substr(13); // the envelope diagrams follow the shear forces
        else if (line.find("UMH\x9aLLENDE") != std::string::npos && line.rfind("\\", 0) == 0)
            envelope = true;
        else if (envelope && line.rfind("\\  14", 0) == 0)
            table = true;
        else if (line.rfind("\\  15", 0) == 0)
            table = false;
        else if (table && line.size() >= 58 && line.rfind("\\", 0) != 0)
            rows[line.substr(14, 4)] = line;
    }
    ASSERT_TRUE(rows.count("MAXM") && rows.count("MINM") && rows.count("MINN"))
        << suite::testing::slurp(project_ / "dat0001.003");

    // the extremes over the stages, per pile (spacing 1.20 m), with the normal force where they occur
    const float spacing = 1.20f;
    struct Extreme {
        float value, z, n;
    };
    Extreme mmax{-1e30f, 0, 0}, mmin{1e30f, 0, 0}, nmin{1e30f, 0, 0};
    for (const Stage &s : handed_over(2))
        for (std::size_t i = 0; i < s.z.size(); ++i) {
            if (s.m[i] >= mmax.value)
                mmax = {s.m[i], s.z[i], s.n[i]};
            if (s.m[i] <= mmin.value)
                mmin = {s.m[i], s.z[i], s.n[i]};
            if (s.n[i] <= nmin.value)
                nmin = {s.n[i], s.z[i], s.m[i]};
        }
    auto field = [](const std::string &row, std::size_t from, std::size_t to) {
        return std::stof(row.substr(from - 1, to - from + 1));
    };
    for (auto [set, m, n, z] : {std::tuple{"MAXM", mmax.value, mmax.n, mmax.z},
                                {"MINM", mmin.value, mmin.n, mmin.z},
                                {"MINN", nmin.n, nmin.value, nmin.z}}) {
        SCOPED_TRACE(set);
        const std::string &row = rows[set];
        EXPECT_NEAR(field(row, 1, 5), z, 0.006) << row;
        EXPECT_NEAR(field(row, 22, 29), n * spacing, 0.006 + 1e-4 * std::fabs(n)) << row;
        EXPECT_NEAR(field(row, 31, 38), m * spacing, 0.006 + 1e-4 * std::fabs(m)) << row;
    }

    // The steel of the largest moment carries it: the moment the pile takes with the listed steel
    // under the listed normal force, at the limit strains and with its safety factor.
    const std::string &row = rows["MAXM"];
    const double as = field(row, 48, 54), nd = field(row, 22, 29), md = field(row, 31, 38);
    ASSERT_GT(as, 1.0) << row;
    EXPECT_NEAR(allowed_moment(as, nd), md, 0.01 * md) << row;
    EXPECT_NEAR(field(row, 56, 58), as / (M_PI * 0.45 * 0.45 * 100), 0.051) << row; // the ratio in %

    // the envelope diagrams are a picture of the position
    ASSERT_FALSE(picture.empty());
    const std::string mtf = suite::testing::slurp(project_ / picture);
    EXPECT_EQ(mtf.rfind("ANFANG METAFILE", 0), 0u) << picture;
}

// The anchored sheet-pile sample with its design and the design for the envelope switched on, the
// profile chosen from the Beta class's Omega group of the shipped profile table and 240 MN/m²
// allowed: the wall is designed over its whole height, the largest moment of the stages governs,
// and its stress is M / W of the profile printed as chosen (no normal force in this design).
TEST_F(ExcavationChainE2E, SheetPileEnvelopeDesignChecksTheLargestMomentOfTheStages) {
    write_input(
        fs::path(SAMPLE_DIR) / "spundwand_verankert.txt",
        "EBEM = 1\nEHUELL = 1\nEHBEM = 1\nEDRU(30) = 1\nESPC1 = \"B\"\nESPC2 = \"O\"\nEQSP = 240.0\n");
    ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
    ASSERT_EQ(run(std::string(TOVU_DIR) + "/tovu"), 0) << run_log();
    ASSERT_EQ(run(std::string(TOVU5_DIR) + "/tovu5"), 0) << run_log();
    EXPECT_NE(chain_log().find("Brixt32"), std::string::npos) << "a profile is adequate\n" << run_log();

    std::istringstream list(suite::testing::slurp(project_ / "dat0001.003"));
    float modulus = 0;
    std::map<std::string, std::string> rows;
    std::string designation;
    bool table = false, chosen = false;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find("hltes Spundwandprofil") != std::string::npos)
            chosen = true;
        else if (chosen && designation.empty() && line.rfind("\\", 0) != 0 &&
                 line.find_first_not_of(' ') != std::string::npos)
            designation = line;
        if (line.find("Widerstandsmoment") != std::string::npos && line.size() >= 63)
            modulus = std::stof(line.substr(55, 8));
        else if (modulus > 0 && line.rfind("\\  14", 0) == 0)
            table = true;
        else if (line.rfind("\\  15", 0) == 0)
            table = false;
        else if (table && line.size() >= 49 && line.rfind("\\", 0) != 0)
            rows[line.substr(16, 4)] = line;
    }
    ASSERT_GT(modulus, 0) << "no profile chosen";
    // every profile of the group is allowed, so the most utilised one is chosen: the weakest of the
    // group in the shipped table, L301 (W = 500 cm³/m), named as a profile of its own class
    EXPECT_EQ(designation.substr(designation.find_last_not_of(' ') - 3, 4), "L301") << designation;
    EXPECT_FLOAT_EQ(modulus, 500.0f);
    ASSERT_TRUE(rows.count("MAXM")) << suite::testing::slurp(project_ / "dat0001.003");

    float mmax = -1e30f, zmax = 0;
    for (const Stage &st : handed_over(2))
        for (std::size_t i = 0; i < st.z.size(); ++i)
            if (st.m[i] > mmax)
                mmax = st.m[i], zmax = st.z[i];
    const std::string &row = rows["MAXM"];
    EXPECT_NEAR(std::stof(row.substr(0, 5)), zmax, 0.006) << row;
    const float m = std::stof(row.substr(32, 8)), sigma = std::stof(row.substr(41, 8));
    EXPECT_NEAR(m, mmax, 0.006 + 1e-4 * mmax) << row;
    // σ [MN/m²] = M [kNm/m] / W [cm³/m] · 1000
    EXPECT_NEAR(sigma, 1000 * m / modulus, 0.01 + 1e-3 * sigma) << row;
    EXPECT_LE(sigma, 240.0f);
}

// The sheet-pile designs of the print list in their order (each stage's, then the envelope's): the
// profile printed as chosen, its section modulus and the rows of the stress table by force set.
struct SheetPileDesign {
    std::string designation;
    float modulus = 0;
    std::map<std::string, std::string> rows;
};

std::vector<SheetPileDesign> sheet_pile_designs(const std::string &print_list) {
    std::vector<SheetPileDesign> out;
    std::istringstream list(print_list);
    bool chosen = false, table = false;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find("hltes Spundwandprofil") != std::string::npos) {
            out.emplace_back();
            chosen = true;
            table = false;
            continue;
        }
        if (out.empty())
            continue;
        SheetPileDesign &d = out.back();
        if (chosen && d.designation.empty() && line.rfind("\\", 0) != 0 &&
            line.find_first_not_of(' ') != std::string::npos) {
            const std::size_t last = line.find_last_not_of(' ');
            d.designation = line.substr(last - 3, 4);
        } else if (line.find("Widerstandsmoment") != std::string::npos && line.size() >= 63) {
            d.modulus = std::stof(line.substr(55, 8));
            chosen = false;
        } else if (d.modulus > 0 && line.rfind("\\  14", 0) == 0) {
            table = true;
        } else if (line.rfind("\\  15", 0) == 0) {
            table = false;
        } else if (table && line.size() >= 49 && line.rfind("\\", 0) != 0) {
            d.rows[line.substr(16, 4)] = line;
        }
    }
    return out;
}

// The anchored sheet-pile sample as it is shipped, with the design for the envelope asked for: each
// stage and the envelope choose from the U-form group of class Delta of the shipped profile table
// the lightest profile whose stress σ = M / W stays within the allowed stress (no normal force in
// this design, no partial factors): 240 MN/m² for St 52 as the sample gives it, and a lower one at
// which the lightest profile no longer carries the anchored stage. The group's section moduli per
// metre of wall are those of the published tables of four rolled U sections (see
// data/README-spund.md), lightest first. The governing moments come from the force lines that tovu
// handed over, never fixed numbers.
TEST_F(ExcavationChainE2E, SheetPileDesignsChooseTheLightestAdequateProfile) {
    struct Profile {
        const char *designation;
        float modulus; // W [cm³/m]
    };
    const Profile group[] = {{"N201", 625}, {"N202", 1600}, {"N203", 2270}, {"N204", 3000}};
    struct Case {
        const char *extra;
        float allowed; // [MN/m²]
    };
    const Case cases[] = {{.extra = "", .allowed = 240}, {.extra = "EQSP = 100.0\n", .allowed = 100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.allowed);
        write_input(fs::path(SAMPLE_DIR) / "spundwand_verankert.txt",
                    std::string("EHUELL = 1\nEHBEM = 1\n") + c.extra);
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
        ASSERT_EQ(run(std::string(TOVU_DIR) + "/tovu"), 0) << run_log();
        ASSERT_EQ(run(std::string(TOVU5_DIR) + "/tovu5"), 0) << run_log();

        // σ [MN/m²] = M [kNm/m] / W [cm³/m] · 1000
        auto lightest_adequate = [&](float m) -> const Profile * {
            for (const Profile &p : group)
                if (1000 * m / p.modulus <= c.allowed)
                    return &p;
            return nullptr;
        };
        const std::vector<Stage> stages = handed_over(2);
        // the moment of the largest absolute value, with its depth and its force set
        struct Governing {
            float m = 0, z = 0;
            float mabs() const { return std::fabs(m); }
            const char *set() const { return m >= 0 ? "MAXM" : "MINM"; }
        };
        std::vector<Governing> governing(3); // stage 1, stage 2, the envelope of both
        for (std::size_t s = 0; s < stages.size(); ++s)
            for (std::size_t i = 0; i < stages[s].z.size(); ++i)
                for (Governing *g : {&governing[s], &governing[2]})
                    if (std::fabs(stages[s].m[i]) > g->mabs())
                        *g = {stages[s].m[i], stages[s].z[i]};

        const std::string list = suite::testing::slurp(project_ / "dat0001.003");
        const std::vector<SheetPileDesign> designs = sheet_pile_designs(list);
        ASSERT_EQ(designs.size(), governing.size()) << list;
        // the largest deflection's line: the number stands clear of the stiffness's label
        EXPECT_NE(list.find(" bei EI[MNm2/m]   "), std::string::npos) << list;
        for (std::size_t k = 0; k < governing.size(); ++k) {
            SCOPED_TRACE(k < 2 ? "stage " + std::to_string(k + 1) : std::string("envelope"));
            const Governing &g = governing[k];
            const SheetPileDesign &d = designs[k];
            const Profile *want = lightest_adequate(g.mabs());
            ASSERT_NE(want, nullptr) << g.m;
            EXPECT_EQ(d.designation, want->designation);
            EXPECT_FLOAT_EQ(d.modulus, want->modulus);
            ASSERT_TRUE(d.rows.count(g.set())) << g.set() << "\n" << list;
            const std::string &row = d.rows.at(g.set());
            EXPECT_NEAR(std::stof(row.substr(0, 5)), g.z, 0.006) << row;
            const float m = std::stof(row.substr(32, 8)), sigma = std::stof(row.substr(41, 8));
            EXPECT_NEAR(m, g.m, 0.006 + 1e-4 * g.mabs()) << row;
            EXPECT_NEAR(sigma, 1000 * std::fabs(m) / want->modulus, 0.01 + 1e-3 * sigma) << row;
        }
        // the lower allowed stress must make the anchored stage need more than the lightest profile
        if (c.allowed < 200) {
            const Profile *anchored = lightest_adequate(governing[1].mabs());
            ASSERT_NE(anchored, nullptr);
            EXPECT_STRNE(anchored->designation, group[0].designation);
        }
    }
}

} // namespace
