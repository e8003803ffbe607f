// Excavation walls typed as text and run through the chain of real processes in a project of the
// set-up tool (the input program, the calculation of every stage, the second stage): the stage
// lines they leave in the work folder and the numbers of their print list.
#pragma once

#include "tests/e2e/geserg_lines.h"
#include "tests/e2e/installed_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

class ExcavationChain : public InstalledProject {
protected:
    explicit ExcavationChain(const char *prefix) : InstalledProject(prefix) {}
    // Runs the wall TEXT through the chain as a new position NAME, which must end in order with the
    // second stage; the stage lines it leaves.
    std::vector<StageLines> calculate(const std::string &text, const std::string &name) {
        std::string msg;
        position_ = env::add_position(root_, name, "Q.120", msg);
        EXPECT_GE(position_, 1) << msg;
        const std::filesystem::path file = tree_.root() / (name + ".txt");
        suite::testing::spit(file, text);
        EXPECT_EQ(run("tovuein", {"--rechnen", file.string(), name}), 0) << run_log();
        EXPECT_EQ(run_log().find("Berechnung wegen eines Fehlers beendet"), std::string::npos) << run_log();
        const std::vector<std::string> started = started_programs(run_log());
        EXPECT_NE(std::find(started.begin(), started.end(), "tovu5"), started.end()) << run_log();
        return read_geserg(work() / "geserg.dat");
    }
    // The print list of the position calculated last.
    std::string last_listing() { return listing(position_); }
    int position_ = 0;
};

// TEXT with each first occurrence of an edit's first string replaced by its second.
inline std::string with(std::string text, const std::vector<std::pair<std::string, std::string>> &edits) {
    for (const auto &[from, to] : edits) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

// The number after LABEL in the print list LIST (NaN when the label is missing).
inline double listed(const std::string &list, const std::string &label) {
    const std::size_t at = list.find(label);
    if (at == std::string::npos)
        return NAN;
    std::istringstream rest(list.substr(at + label.size()));
    double v = NAN;
    rest >> v;
    return v;
}

} // namespace e2e
