// A project of the set-up tool for the excavation programs run as real processes: position 1 of
// the excavation family, the program texts, messages and stroke font in its work folder, its input
// file written from a sample of data/tovu, and the programs run in the work folder under the
// project's configuration.
#pragma once

#include "environment/setup/project_setup.h"
#include "tests/support/support_testing.h"
#include "tovu/program/input_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// Runs EXE as a real process in the folder WORK with the configuration of the environment ROOT;
// its exit status (-1 - signal when a signal ended it).
inline int run_in_project(const fs::path &root, const fs::path &work, const std::string &exe) {
    return suite::testing::run_program(exe, env::config_file(root), work);
}

class ExcavationProject : public ::testing::Test {
protected:
    // The environment with the programs of the folders PROGRAMS (":"-separated) and position 1;
    // chaining is logged, the batch controller is a probe. FILES are copied from FROM into the
    // work folder.
    void make(const std::string &name, const std::string &programs, const fs::path &from,
              const std::vector<std::string> &files) {
        tree_.emplace(name);
        root_ = tree_->root();
        env::SetupOptions o;
        o.root = root_;
        o.programs = programs;
        o.chain_mode = "log";
        o.extra_programs = {{"PROBE1", "probe1"}, {"PROBE2", "probe2"}, {"STAPEL", "probe2"}};
        ASSERT_EQ(env::create_environment(o), "");
        std::string msg;
        ASSERT_EQ(env::add_position(root_, "P1", "Q.120", msg), 1) << msg;
        project_ = root_ / "c" / "VEMTRAX" / "W1" / "D1";
        for (const std::string &f : files)
            fs::copy_file(from / f, work() / f, fs::copy_options::overwrite_existing);
    }
    void TearDown() override { tree_.reset(); }

    // The sheet-pile profile files of the installation, which the programs read in the work folder.
    void install_profiles(const fs::path &data) {
        for (const char *f : {"spupro.dat", "spubez.dat"})
            fs::copy_file(data / f, work() / f, fs::copy_options::overwrite_existing);
    }

    // The input file of position 1: the sample SAMPLE of data/tovu with the lines EXTRA added.
    void write_input(const fs::path &sample, const std::string &extra) {
        const std::string text = suite::testing::slurp(sample) + extra;
        auto in = std::make_unique<tovu::TovuInput>();
        ASSERT_EQ(tovu::parse_tovu_input(text, *in), "");
        ASSERT_EQ(tovu::write_tovu_input(*in, project_ / "dat0001.001"), "");
    }

    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }
    int run(const std::string &exe) { return run_in_project(root_, work(), exe); }
    std::string chain_log() { return suite::testing::chain_log(root_ / "chain.log"); }
    std::string run_log() { return suite::testing::slurp(root_ / "run.log"); }
    bool locked() const { return fs::exists(project_ / ".locks" / "pos0001.lck"); }

    std::optional<suite::testing::TempTree> tree_;
    fs::path root_, project_;
};

} // namespace e2e
