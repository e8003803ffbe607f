// The project of the beam chain tests: made by the set-up tool with one position P1, its programs
// the calculation, the output program and the probes, chained by log. PROBE_DIR, RUVO4_DIR and
// RUVOA_DIR are the build folders the test program is given.
#pragma once

#include "environment/setup/project_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace e2e {

// Makes the project in ROOT with its position P1 (a fatal test failure when it cannot).
inline void make_beam_project(const std::filesystem::path &root) {
    env::SetupOptions o;
    o.root = root;
    o.programs = std::string(RUVO4_DIR) + ":" + RUVOA_DIR + ":" + PROBE_DIR;
    o.chain_mode = "log";
    o.extra_programs = {{"PROBE1", "probe1"}, {"PROBE2", "probe2"}};
    ASSERT_EQ(env::create_environment(o), "");
    std::string msg;
    ASSERT_EQ(env::add_position(root, "P1", "Q.065", msg), 1) << msg;
}

// The number in columns FIRST to LAST (from 1) of a listing line; -1e30 for a line that ends before.
inline double listed_number(const std::string &line, int first, int last) {
    if (line.size() < std::size_t(last))
        return -1e30;
    return std::stod(line.substr(std::size_t(first - 1), std::size_t(last - first + 1)));
}

} // namespace e2e
