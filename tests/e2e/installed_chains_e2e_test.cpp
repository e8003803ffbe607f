// The two chains of the main job as an installation runs them: a project of the set-up tool on the
// programs folder of the build, chaining by starting the next program. The beam: the input
// program's batch mask starts the calculation, which runs on through the output program to the
// batch controller. The excavation: the input program's stand-in hands a position on to the
// calculation of every stage and the second stage. Positions the hand-on cannot take are refused.
#include "tests/e2e/installed_project.h"

#include "platform/runtime/file_testing.h"
#include "platform/runtime/text.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The process that holds position ROW's lock (its third line), 0 while there is none.
pid_t lock_holder(const fs::path &project, int row) {
    char name[16];
    std::snprintf(name, sizeof name, "pos%04d.lck", row);
    const std::vector<std::string> lines =
        suite::testing::lines_of(suite::testing::slurp(project / ".locks" / name));
    if (lines.size() < 3 || lines[2].empty() || lines[2].find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(lines[2]));
}

class InstalledChains : public e2e::InstalledProject {
protected:
    InstalledChains() : InstalledProject("installed_chains") {}
    // The text of the sample of data/tovu with the demo's print switches.
    fs::path excavation_text() {
        const fs::path text = tree_.root() / "baugrube.txt";
        suite::testing::spit(
            text, suite::testing::slurp(fs::path(SOURCE_DIR) / "data/tovu/spundwand_verankert.txt") +
                      suite::testing::slurp(fs::path(SOURCE_DIR) / "data/demo/baugrube_ausgabe.txt"));
        return text;
    }
    // Starts tovuein with ARGS, holds its chain (SIGSTOP) as soon as the chain has taken position
    // ROW's lock, sends SIG to tovuein and lets the chain go on: the stop request meets a running
    // calculation. tovuein's exit status, or -100 when its chain ended before the lock was seen.
    int interrupted_while_calculating(const std::vector<std::string> &args, int sig, int row = 1) {
        const pid_t tovuein =
            suite::testing::start_program(fs::path(PROGRAMS_DIR) / "tovuein", env::config_file(root_), work(),
                                          {}, tree_.root() / "stderr.txt", args);
        int status = 0;
        pid_t chain = 0;
        while (chain == 0 && ::waitpid(tovuein, &status, WNOHANG) == 0)
            chain = lock_holder(project(), row);
        if (chain == 0)
            return -100;
        ::kill(chain, SIGSTOP);
        ::kill(tovuein, sig);
        ::kill(chain, SIGCONT);
        ::waitpid(tovuein, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1 - WTERMSIG(status);
    }
    std::string errors() const { return suite::testing::slurp(tree_.root() / "stderr.txt"); }
    // The same text with neither support nor subgrade in its second stage: that wall cannot be
    // solved.
    fs::path unsupported_stage2_text() {
        std::string text = suite::testing::slurp(excavation_text());
        const auto stage2 = text.find("STUFE 2");
        EXPECT_NE(stage2, std::string::npos);
        for (const std::string &from : {std::string("R75(3) = 1"), std::string("R75(14) = 1")}) {
            const auto at = text.find(from, stage2);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                text[at + from.size() - 1] = '0';
        }
        const fs::path broken = tree_.root() / "ohne_stuetzung.txt";
        suite::testing::spit(broken, text);
        return broken;
    }
};

std::size_t count_of(const std::string &text, const std::string &what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(InstalledChains, BeamFromTheBatchMaskThroughCalculationAndOutputToTheBatchController) {
    std::string msg;
    ASSERT_EQ(env::add_position(root_, "TRAEGER1", "Q.065", msg,
                                fs::path(SOURCE_DIR) / "data/demo/zweifeldtraeger.arb1"),
              1)
        << msg;
    const fs::path script = tree_.root() / "stapel.skript";
    suite::testing::spit(
        script, "text \"3\"\nkey Enter\ntext \"TRAEGER1\"\nkey Enter\ntext \"1\"\nkey Enter\nkey PgDn\n");
    ASSERT_EQ(run("ruvo1", {}, {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string()}), 0) << run_log();
    const std::string log = run_log();
    const auto ruvo4 = log.find("EXEC|" + (fs::path(PROGRAMS_DIR) / "ruvo4").string());
    const auto ruvoa = log.find("EXEC|" + (fs::path(PROGRAMS_DIR) / "ruvoa").string());
    const auto stapel = log.find("EXEC|" + (fs::path(PROGRAMS_DIR) / "stapel").string());
    ASSERT_NE(ruvo4, std::string::npos) << log;
    ASSERT_NE(ruvoa, std::string::npos) << log;
    ASSERT_NE(stapel, std::string::npos) << log;
    EXPECT_LT(ruvo4, ruvoa);
    EXPECT_LT(ruvoa, stapel);
    EXPECT_FALSE(fs::exists(project() / ".locks" / "pos0001.lck"));

    // Spans 5 m and 6 m under q = g + p = 15 kN/m: MB = -q (l1³ + l2³) / (8 (l1 + l2)).
    const double l1 = 5, l2 = 6, q = 15;
    const double mb = -q * (l1 * l1 * l1 + l2 * l2 * l2) / (8 * (l1 + l2));
    const double ra = q * l1 / 2 + mb / l1, rc = q * l2 / 2 + mb / l2, rb = q * (l1 + l2) - ra - rc;
    const std::vector<double> got = e2e::full_load_reactions(listing(1));
    ASSERT_EQ(got.size(), 3u) << listing(1);
    EXPECT_NEAR(got[0], ra, 0.006);
    EXPECT_NEAR(got[1], rb, 0.006);
    EXPECT_NEAR(got[2], rc, 0.006);

    // A section mark ends at a word of its heading, never inside one.
    const std::string list = listing(1);
    std::vector<std::string> marks;
    std::istringstream lines(list);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("\\  30   0", 0) == 0 && l.size() > 13)
            marks.push_back(l.substr(13));
    ASSERT_FALSE(marks.empty()) << list;
    for (const std::string &m : marks) {
        const std::string word(plat::trim(m));
        const auto at = list.find("\n" + word);
        if (at == std::string::npos)
            continue; // a mark without a heading line of its own
        const char next = list[at + 1 + word.size()];
        EXPECT_TRUE(next == ' ' || next == '\n' || next == '\r') << "mark \"" << m << "\" cuts its heading";
    }
}

TEST_F(InstalledChains, ExcavationHandedOnByItsInputRunsEveryStageAndTheEnvelope) {
    std::string msg;
    ASSERT_EQ(env::add_position(root_, "BAUGRUBE1", "Q.120", msg), 1) << msg;
    ASSERT_EQ(run("tovuein", {"--rechnen", excavation_text().string(), "BAUGRUBE1"}), 0) << run_log();
    const std::string log = run_log();
    const auto tovu = log.find("EXEC|" + (fs::path(PROGRAMS_DIR) / "tovu").string());
    const auto tovu5 = log.find("EXEC|" + (fs::path(PROGRAMS_DIR) / "tovu5").string());
    ASSERT_NE(tovu, std::string::npos) << log;
    ASSERT_NE(tovu5, std::string::npos) << log;
    EXPECT_LT(tovu, tovu5);
    EXPECT_NE(log.find("EDITOR|"), std::string::npos) << "the listing goes to the editor\n" << log;
    EXPECT_FALSE(fs::exists(project() / ".locks" / "pos0001.lck"));
    EXPECT_TRUE(fs::exists(project() / "dat0001.001")) << "the input is the position's";
    EXPECT_EQ(suite::testing::slurp(project() / "PLANN")[0], '1') << "and marked in its row";

    const std::string list = listing(1);
    EXPECT_EQ(count_of(list, "BAUPHASE"),
              2u + count_of(list, "ALLER BAUPHASEN") + count_of(list, "DER BAUPHASE"))
        << list;
    EXPECT_NE(list.find("BEMESSUNGSSCHNITTGRÖSSEN ALLER BAUPHASEN"), std::string::npos) << list;
    EXPECT_TRUE(fs::exists(project() / "dat0001.101")) << "the drawings of the listing";
}

using e2e::started_programs;

// Three positions as one batch run; the second one's second stage has neither support nor
// subgrade, so its wall cannot be solved. Each position runs its own chain before the next starts,
// the failure is reported in its listing and the batch goes on; nothing waits for a key and
// every lock is released.
TEST_F(InstalledChains, ExcavationBatchRunsEveryPositionAndGoesOnAfterAFailedStage) {
    const fs::path broken_text = unsupported_stage2_text();
    struct Position {
        const char *name;
        fs::path text;
    };
    for (const Position &p : {Position{"BAUGRUBE1", excavation_text()}, Position{"BAUGRUBE2", broken_text},
                              Position{"BAUGRUBE3", excavation_text()}}) {
        const fs::path input = tree_.root() / (std::string(p.name) + ".arb1");
        ASSERT_EQ(run("tovuein", {p.text.string(), input.string()}), 0) << p.name;
        std::string msg;
        ASSERT_GE(env::add_position(root_, p.name, "Q.120", msg, input), 1) << msg;
    }

    // The failed position is named with its reason, and the batch ends as failed.
    const fs::path summary = tree_.root() / "stapel.txt";
    ASSERT_EQ(run("/bin/sh", {"-c", (fs::path(PROGRAMS_DIR) / "tovuein").string() +
                                        " --stapel BAUGRUBE1 BAUGRUBE2 BAUGRUBE3 > " + summary.string()}),
              1)
        << run_log();
    std::string positions;
    std::istringstream lines(suite::testing::slurp(summary));
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("Position ", 0) == 0)
            positions += l + "\n";
    EXPECT_EQ(
        positions,
        "Position BAUGRUBE1: Stapellauf beendet\n"
        "Position BAUGRUBE2: nicht berechnet: Fehler in Bauphase 2 (Gleichungssystem der Wand singulär)\n"
        "Position BAUGRUBE3: Stapellauf beendet\n");
    const std::string log = run_log();
    const std::vector<std::string> chain = {"tovu",   "tovu5", "stapel", "tovu",
                                            "stapel", "tovu",  "tovu5",  "stapel"};
    EXPECT_EQ(started_programs(log), chain) << log;
    EXPECT_EQ(log.find("EDITOR|"), std::string::npos) << "a batch run shows no listing\n" << log;
    EXPECT_NE(log.find("Gleichungssystem der Wand singul"), std::string::npos) << log;
    for (int number : {1, 3}) {
        SCOPED_TRACE(number);
        EXPECT_NE(listing(number).find("BEMESSUNGSSCHNITTGRÖSSEN ALLER BAUPHASEN"), std::string::npos)
            << listing(number);
    }
    EXPECT_NE(listing(2).find("Berechnung abgebrochen: Fehler in Bauphase 2"), std::string::npos)
        << listing(2);
    EXPECT_EQ(listing(2).find("ALLER BAUPHASEN"), std::string::npos) << listing(2);
    for (const auto &e : fs::directory_iterator(project() / ".locks"))
        EXPECT_NE(e.path().extension(), ".lck") << "lock left: " << e.path().filename();

    // A direct start after the batch is no batch run: its listing goes to the editor to be shown.
    const std::size_t before = run_log().size();
    ASSERT_EQ(run("tovuein", {"--rechnen", excavation_text().string(), "BAUGRUBE1"}), 0) << run_log();
    const std::string after = run_log().substr(before);
    EXPECT_NE(after.find("EDITOR|show"), std::string::npos) << after;
    EXPECT_EQ(after.find("STAPELSTEUERUNG"), std::string::npos) << after;
}

// A direct start whose calculation stops ends as failed and says why; the position's listing
// mark of an earlier good run does not stand for the failed one.
TEST_F(InstalledChains, DirectStartOfAFailingCalculationEndsAsFailed) {
    std::string msg;
    ASSERT_EQ(env::add_position(root_, "BAUGRUBE1", "Q.120", msg), 1) << msg;
    ASSERT_EQ(run("tovuein", {"--rechnen", excavation_text().string(), "BAUGRUBE1"}), 0) << run_log();
    ASSERT_EQ(suite::testing::slurp(project() / "PLANN")[2], '1') << "the listing of a finished calculation";

    const fs::path broken = unsupported_stage2_text();
    EXPECT_EQ(run("tovuein", {"--rechnen", broken.string(), "BAUGRUBE1"}), 1) << run_log();
    EXPECT_NE(
        suite::testing::slurp(tree_.root() / "stderr.txt")
            .find("tovuein: Position BAUGRUBE1 nicht berechnet: Fehler in Bauphase 2 (Gleichungssystem der "
                  "Wand singulär)"),
        std::string::npos)
        << suite::testing::slurp(tree_.root() / "stderr.txt");
    EXPECT_EQ(suite::testing::slurp(project() / "PLANN")[2], '0') << "no listing of a finished calculation";
}

// Ctrl-C or SIGTERM while a direct start's chain calculates: the run ends as interrupted with 128 +
// the signal and one line naming the print list that stands, the last whole one, untouched.
TEST_F(InstalledChains, InterruptedDirectStartSaysWhichListingStands) {
    std::string msg;
    ASSERT_EQ(env::add_position(root_, "BAUGRUBE1", "Q.120", msg), 1) << msg;
    ASSERT_EQ(run("tovuein", {"--rechnen", excavation_text().string(), "BAUGRUBE1"}), 0) << run_log();
    const std::string whole = suite::testing::slurp(project() / "dat0001.003");
    ASSERT_NE(whole.find("ALLER BAUPHASEN"), std::string::npos);
    struct Case {
        int signal, status;
        const char *says;
    };
    for (const Case c : {Case{SIGINT, 128 + SIGINT, "Berechnung abgebrochen (Strg+C)"},
                         Case{SIGTERM, 128 + SIGTERM, "Berechnung abgebrochen (SIGTERM)"}}) {
        SCOPED_TRACE(c.says);
        EXPECT_EQ(
            interrupted_while_calculating({"--rechnen", excavation_text().string(), "BAUGRUBE1"}, c.signal),
            c.status)
            << run_log();
        const std::vector<std::string> lines = suite::testing::lines_of(errors());
        ASSERT_EQ(lines.size(), 1u) << errors();
        EXPECT_EQ(
            lines[0].rfind(std::string("tovuein: Position BAUGRUBE1: ") + c.says +
                               "; es gilt die Druckliste des letzten vollständigen Laufs (dat0001.003 vom ",
                           0),
            0u)
            << errors();
        EXPECT_EQ(suite::testing::slurp(project() / "dat0001.003"), whole);
    }
}

// Ctrl-C during a batch run: the running position's chain ends in order, no further position
// starts, and one line names the positions left with their earlier print lists.
TEST_F(InstalledChains, InterruptedBatchRunNamesThePositionsNotCalculated) {
    for (const char *name : {"BAUGRUBE1", "BAUGRUBE2"}) {
        const fs::path input = tree_.root() / (std::string(name) + ".arb1");
        ASSERT_EQ(run("tovuein", {excavation_text().string(), input.string()}), 0) << name;
        std::string msg;
        ASSERT_GE(env::add_position(root_, name, "Q.120", msg, input), 1) << msg;
    }
    EXPECT_EQ(interrupted_while_calculating({"--stapel", "BAUGRUBE1", "BAUGRUBE2"}, SIGINT), 128 + SIGINT)
        << run_log();
    EXPECT_EQ(errors(),
              "tovuein: Stapellauf abgebrochen (Strg+C); nicht berechnet: BAUGRUBE2; es gelten ihre "
              "Drucklisten des letzten Laufs\n");
    EXPECT_EQ(started_programs(run_log()), (std::vector<std::string>{"tovu", "tovu5", "stapel"}))
        << run_log();
    EXPECT_NE(listing(1).find("ALLER BAUPHASEN"), std::string::npos) << listing(1);
}

// A batch list that cannot be written whole (no file may grow beyond 1 000 bytes, as on a full
// disk, and the list holds 60 rows of 36 bytes) ends the batch run before the position is handed
// on: no calculation starts, the run ends non-zero, and the earlier list stays as it was.
TEST_F(InstalledChains, BatchListThatCannotBeWrittenHandsNothingOn) {
    const fs::path input = tree_.root() / "BAUGRUBE1.arb1";
    ASSERT_EQ(run("tovuein", {excavation_text().string(), input.string()}), 0);
    std::string msg;
    ASSERT_GE(env::add_position(root_, "BAUGRUBE1", "Q.120", msg, input), 1) << msg;
    std::string earlier;
    for (int r = 0; r < 10; ++r)
        earlier += std::string(35, 'A') + ' ';
    suite::testing::spit(work() / "STAP", earlier);
    suite::testing::spit(root_ / "run.log", "");
    EXPECT_NE(plat::testing::with_file_limit(1000,
                                             [&] {
                                                 return run("tovuein", {"--stapel", "BAUGRUBE1"});
                                             }),
              0);
    EXPECT_EQ(started_programs(run_log()), std::vector<std::string>{}) << run_log();
    EXPECT_NE((run_log() + errors()).find("STAP"), std::string::npos) << run_log() << errors();
    EXPECT_TRUE(suite::testing::slurp(work() / "STAP") == earlier);
}

// The usage lines name every form of the call.
TEST_F(InstalledChains, TovueinHelpNamesEveryFormInItsUsage) {
    const fs::path help = tree_.root() / "hilfe.txt";
    ASSERT_EQ(
        run("/bin/sh", {"-c", (fs::path(PROGRAMS_DIR) / "tovuein").string() + " --help > " + help.string()}),
        0);
    const std::vector<std::string> lines = suite::testing::lines_of(suite::testing::slurp(help));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Aufruf: tovuein TEXT POSITION");
    EXPECT_EQ(lines[1], "        tovuein --rechnen TEXT NAME");
    EXPECT_EQ(lines[2], "        tovuein --stapel NAME...");
    // and what a caller waits for and gets back: the batch's wait for a work folder in use, the
    // configuration value bounding it with its default, and the exit codes of a stopped run
    std::string text;
    for (const std::string &l : lines)
        text += l + " ";
    for (std::size_t at; (at = text.find("  ")) != std::string::npos;)
        text.erase(at, 1);
    for (const char *said : {"Benutzt ein anderer Lauf den Arbeitsordner, wartet der Stapel auf ihn",
                             "höchstens die Sekunden von [stapel] warten= der Konfiguration (ohne Angabe 60)",
                             "wird er in dieser Zeit nicht frei, endet der Stapel mit 1",
                             "Strg+C abgebrochener Lauf endet mit 130", "SIGTERM mit 143"})
        EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text;
}

// The section headings of a listing each followed by some content of their own.
std::vector<std::string> empty_headings(const std::string &listing) {
    std::vector<std::string> lines, empty;
    std::istringstream in(listing);
    for (std::string l; std::getline(in, l);)
        if (l.find_first_not_of(' ') != std::string::npos && l.find_first_not_of('=') != std::string::npos)
            lines.push_back(l);
    const auto heading = [](const std::string &l) { return l.rfind("=== ", 0) == 0; };
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (heading(lines[i]) && (i + 1 == lines.size() || heading(lines[i + 1])))
            empty.push_back(lines[i]);
    return empty;
}

// Each shipped sample, run as it ships, lists the results of every stage: the toe depth and wall
// length, the section forces with their extremes, the support forces and the design; and no
// heading stands over nothing. The anchored sheet-pile wall's second stage against free earth
// support by hand (Coulomb Kah 0.251, Kph / 1.5; anchor at 1.5 m, 6 m excavation): anchor 45.0 kN/m
// horizontal, toe 1.33 m below the excavation level.
TEST_F(InstalledChains, ShippedSamplesListTheirStageResults) {
    struct Sample {
        const char *file;
        int stages;
        const char *design; // a line of the design results
    };
    const Sample samples[] = {{"spundwand_verankert.txt", 2, "Gewähltes Spundwandprofil"},
                              {"bohrpfahlwand_steife.txt", 2, "Bewehrung der"},
                              {"traegerbohlwand_berme.txt", 3, nullptr}};
    int number = 0;
    for (const Sample &c : samples) {
        SCOPED_TRACE(c.file);
        const std::string name = "MUSTER" + std::to_string(++number);
        std::string msg;
        ASSERT_EQ(env::add_position(root_, name, "Q.120", msg), number) << msg;
        const fs::path text = fs::path(SOURCE_DIR) / "data/tovu" / c.file;
        ASSERT_EQ(run("tovuein", {"--rechnen", text.string(), name}), 0) << run_log();
        const std::string list = listing(number);
        EXPECT_EQ(count_of(list, "Einbindetiefe  t0 [m]"), std::size_t(c.stages)) << list;
        EXPECT_EQ(count_of(list, "Wandlänge       [m]"), std::size_t(c.stages)) << list;
        EXPECT_EQ(count_of(list, "Extremwerte"), std::size_t(c.stages)) << list;
        EXPECT_GE(count_of(list, "Stützkräfte"), 1u) << list;
        if (c.design) {
            EXPECT_NE(list.find(c.design), std::string::npos) << list;
        }
        EXPECT_EQ(empty_headings(list), std::vector<std::string>{}) << list;
    }
    // the stages' detail parts in their order: stage 2 lists the last wall length; stage 1 has
    // no support
    const std::string sheet = listing(1);
    const auto value_after = [&](const std::string &label, std::size_t at) {
        return at == std::string::npos ? -1.0 : std::stod(sheet.substr(at + label.size()));
    };
    const std::string length = "Wandlänge       [m]", anchor = "Anker      0.00              0.00";
    EXPECT_NEAR(value_after(length, sheet.rfind(length)), 6.0 + 1.33, 0.1) << sheet;
    EXPECT_NEAR(value_after(anchor, sheet.find(anchor)), 45.0, 0.02 * 45.0) << sheet;

    // Labels that fit their numbers. The profile's mass per metre of wall from its steel area
    // (cm²/m) and the density of steel 7.85 t/m³ over the wall length of the stage.
    const std::string area = "Fläche [cm2/m]", mass = "Masse";
    const auto design2 = sheet.rfind(mass, sheet.rfind("SPUNDWANDBEMESSUNG STUFE   2"));
    const double wall = value_after(length, sheet.rfind(length));
    EXPECT_NEAR(value_after(mass, sheet.find(mass, sheet.rfind("SPUNDWANDBEMESSUNG STUFE   2"))),
                value_after(area, sheet.rfind(area)) * 1e-4 * 7.85 * wall, 0.01)
        << sheet.substr(design2 == std::string::npos ? 0 : design2);
    for (const char *line :
         {"Eigenlast             :  1.55   [kN/m2]", "zulässige Spannung [MN/m2]      240.00",
          "Profil                : wird bei der Bemessung gewählt",
          " Nr. Tiefe  Abst.   Steifig.  Vorsp.   Art  Neigung Lmin  Vers. Fakt"})
        EXPECT_NE(sheet.find(line), std::string::npos) << line << "\n" << sheet;
    for (const char *wrong : {"Spannung zulässig 2", "Ausnutzung", "Einbindetiefe ist vorgegeben"})
        EXPECT_EQ(sheet.find(wrong), std::string::npos) << wrong;
    // The bored piles' forces are per pile; their steel along the arc per metre.
    const std::string piles = listing(2);
    for (const char *line : {" [m]    [m NN]   [kN/m2]  [kN/m2]   [mm]  [kNm]     [kN]     [kN]",
                             " [m]  [m NN]           [kN]    [kNm]   [cm2/m] [cm2]  [%] [m]"})
        EXPECT_NE(piles.find(line), std::string::npos) << line << "\n" << piles;
}

TEST_F(InstalledChains, HandOnRefusesAPositionItCannotTake) {
    std::string msg;
    ASSERT_EQ(env::add_position(root_, "TRAEGER1", "Q.065", msg), 1) << msg;
    const std::string list = suite::testing::slurp(project() / "PLANN");
    struct Case {
        const char *name, *says;
    };
    for (const Case c : {Case{"FEHLT", "steht nicht in der Positionsliste"},
                         Case{"TRAEGER1", "ist keine Baugrubenposition"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(run("tovuein", {"--rechnen", excavation_text().string(), c.name}), 0);
        EXPECT_NE(run_log().find(c.says), std::string::npos) << run_log();
        EXPECT_EQ(run_log().find("EXEC|"), std::string::npos) << "nothing is calculated";
        EXPECT_FALSE(fs::exists(project() / "dat0001.001"));
        EXPECT_EQ(suite::testing::slurp(project() / "PLANN"), list);
    }
}

} // namespace
