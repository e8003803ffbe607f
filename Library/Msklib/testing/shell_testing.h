// Test fixture of the shell: a temporary tree with two mapped drives (C: the system and work
// folders, D: a project), the folder table pointing into it, the current folder inside it, and the
// boxes of the message hook recorded instead of shown. The framework's state is reset before and
// after each case.
#pragma once

#include "Library/Msklib/blocks.h"
#include "incl/allgpf.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace msk::test {

using suite::testing::slurp;
using suite::testing::spit;

// Builds a small installation on disk for one test and points the process-wide settings at it, so
// that folder table, drive mapping and current folder all lead into the same temporary tree. SetUp
// makes the directories first, then the configuration naming them, then the folder table. TearDown
// lets go of everything that refers to the tree before deleting it. A derived fixture calls
// ShellTree::SetUp before its own steps and ShellTree::TearDown after them.
class ShellTree : public ::testing::Test {
protected:
    void SetUp() override {
        reset_msklib_state();
        tree_.emplace("shell");
        root_ = tree_->root();
        std::filesystem::create_directories(root_ / "c" / "VEMTRAX" / "P1W");
        std::filesystem::create_directories(root_ / "d" / "Vemtrax" / "W12" / "D1");
        std::filesystem::create_directories(root_ / "bin");
        // Stub programs that exit with 0 at once; the owner's execute bit lets them be started
        // like real ones.
        for (const char *p : {"ruvo1", "ruvo4", "stapel", "brixt32", "qxman", "probe2"}) {
            std::ofstream(root_ / "bin" / p) << "#!/bin/sh\nexit 0\n";
            std::filesystem::permissions(root_ / "bin" / p, std::filesystem::perms::owner_all);
        }
        const std::string cfg = "[drives]\nC=" + (root_ / "c").string() + "\nD=" + (root_ / "d").string() +
                                "\n[system]\ndrive=C\n[programs]\ndir=" + (root_ / "bin").string() +
                                "\nPROBE2=probe2\n[chain]\nmode=log\nlog=" + (root_ / "chain.log").string() +
                                "\n";
        set_config(cfg);
        old_cwd_ = std::filesystem::current_path();
        std::filesystem::current_path(work());
        // Folders 1 and 6 name no drive, unlike 2, 4 and 8. Upper and lower case differ from the
        // directories made above, so a lookup on a case-sensitive disk has to ignore case.
        set_folder(1, "\\vemtrax\\p1w\\");
        set_folder(2, "D:\\VEMTRAX\\W12\\D1\\");
        set_folder(4, "C:\\VEMTRAX\\P1W\\");
        set_folder(6, "\\vemtrax\\p1w\\");
        set_folder(8, "C:\\vemtrax\\p1w\\");
        boxes_.emplace();
        plat::clear_pending_chain();
    }
    void TearDown() override {
        plat::channels().close_all();
        plat::clear_pending_chain();
        boxes_.reset();
        // Leaves the tree before tree_.reset(), so the process never stands in a deleted folder.
        std::filesystem::current_path(old_cwd_);
        plat::set_suite_config({});
        tree_.reset();
        reset_msklib_state();
    }
    void set_config(const std::string &cfg) {
        std::ofstream(root_ / "vemtrax.cfg") << cfg;
        plat::set_suite_config(plat::parse_suite_config(cfg, root_));
    }
    // Text and length must change together: "\vemtrax\p1w\" stores 13.
    static void set_folder(int n, std::string_view path) {
        allgpf.pfad(n) = path;
        allgpf.lpfad(n) = static_cast<std::int16_t>(path.size());
    }
    std::filesystem::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }
    std::filesystem::path project() const { return root_ / "d" / "Vemtrax" / "W12" / "D1"; }
    // As members, these helpers are also found unqualified by fixtures derived in other
    // namespaces.
    static std::string slurp(const std::filesystem::path &p) { return suite::testing::slurp(p); }
    static void spit(const std::filesystem::path &p, std::string_view bytes) {
        suite::testing::spit(p, bytes);
    }

    std::optional<suite::testing::TempTree> tree_;
    std::filesystem::path root_, old_cwd_;
    std::optional<suite::testing::BoxRecorder> boxes_;
};

} // namespace msk::test
