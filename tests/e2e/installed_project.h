// A project of the set-up tool on the programs folder of the build (PROGRAMS_DIR), in which every
// program starts the next as an installation does; the scenario tests run the programs in it as
// real processes and read what they leave.
#pragma once

#include "environment/setup/project_setup.h"
#include "platform/runtime/codepage.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

class InstalledProject : public ::testing::Test {
protected:
    explicit InstalledProject(const char *prefix) : tree_(prefix) {}
    void SetUp() override {
        env::SetupOptions o;
        o.root = tree_.root() / "umgebung";
        o.programs = PROGRAMS_DIR; // chain mode "exec": each program starts the next
        ASSERT_EQ(env::create_environment(o), "");
        root_ = o.root;
    }
    std::filesystem::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }
    std::filesystem::path project() const { return root_ / "c" / "VEMTRAX" / "W1" / "D1"; }
    // Runs PROGRAM of the programs folder in the work folder; its exit status.
    int run(const std::string &program, const std::vector<std::string> &args,
            const std::vector<std::string> &extra = {}) {
        return suite::testing::run_program(std::filesystem::path(PROGRAMS_DIR) / program,
                                           env::config_file(root_), work(), extra,
                                           tree_.root() / "stderr.txt", args);
    }
    std::string run_log() const { return suite::testing::slurp(root_ / "run.log"); }
    // The print list of position NUMBER, in UTF-8.
    std::string listing(int number) const {
        char name[16];
        std::snprintf(name, sizeof name, "dat%04d.003", number);
        return plat::cp850_to_utf8(suite::testing::slurp(project() / name));
    }

    suite::testing::TempTree tree_;
    std::filesystem::path root_;
};

// The programs the chains started, in their order, from the run log.
inline std::vector<std::string> started_programs(const std::string &log) {
    std::vector<std::string> names;
    std::istringstream lines(log);
    for (std::string l; std::getline(lines, l);)
        if (const auto at = l.find("EXEC|"); at != std::string::npos)
            names.push_back(std::filesystem::path(l.substr(at + 5)).filename().string());
    return names;
}

// The support table of the beam listing: letter, then the full-load reaction in the last column.
inline std::vector<double> full_load_reactions(const std::string &listing) {
    std::vector<double> r;
    bool table = false;
    std::istringstream lines(listing);
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind("Auflagerkräfte und Stützmomente", 0) == 0)
            table = true;
        else if (table && l.rfind("\\  15", 0) == 0)
            break;
        else if (table && l.size() > 3 && l[0] == ' ' && (l[1] == 'A' || l[1] == 'B' || l[1] == 'C') &&
                 l[2] == ' ') {
            std::istringstream words(l);
            std::vector<std::string> w;
            for (std::string x; words >> x;)
                w.push_back(x);
            r.push_back(std::stod(w.back()));
        }
    }
    return r;
}

} // namespace e2e
