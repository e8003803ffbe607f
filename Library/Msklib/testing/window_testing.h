// Test fixture of the window modules: a temporary current folder with "vemtrax.ini" and "bconf", a
// headless program window, and the framework's state reset before and after each case.
#pragma once

#include "Library/Msklib/blocks.h"
#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/iniqwwin.h"
#include "Library/Msklib/shell/profile.h"
#include "Library/Msklib/shell/vemres.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/message.h"
#include "platform/window/headless.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace msk::test {

using namespace plat::literals;

using suite::testing::slurp;
using suite::testing::spit;

// 35 lines of a "bconf" with the class-2 window in lines 3 and 4.
inline std::string sample_bconf() {
    std::string s;
    for (int i = 1; i <= 35; ++i) {
        if (i == 3)
            s += "0 599 799 0\r\n";
        else if (i == 4)
            s += "   1.000\r\n";
        else if (i == 19)
            s += "0 7 1 15 7 0 0 7 8 15 0 0 0 0 0 0 0 0 12\r\n";
        else
            s += "Zeile " + std::to_string(i) + "\r\n";
    }
    return s;
}

inline std::string ini_for(int res, int xpixels, int ypixels, int x, int y) {
    return "[Graphic]\r\nRes=" + std::to_string(res) + "\r\nxpixels=" + std::to_string(xpixels) +
           "\r\nypixels=" + std::to_string(ypixels) + "\r\nx=" + std::to_string(x) +
           "\r\ny=" + std::to_string(y) + "\r\n";
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_msklib_state();
        tree_.emplace("window_test");
        dir_ = tree_->root();
        old_cwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        set_profile_folder(dir_);
        plat::set_box_echo(false);
    }
    void TearDown() override {
        front_.reset();
        std::filesystem::current_path(old_cwd_);
        tree_.reset();
        reset_msklib_state();
        plat::set_box_echo(true);
    }
    plat::HeadlessFrontEnd &front(int screen_height = 768) {
        if (!front_) {
            plat::HeadlessOptions o;
            o.screen_height = screen_height;
            front_ = std::make_unique<plat::HeadlessFrontEnd>(o);
        }
        return *front_;
    }
    std::string ini() const { return slurp(dir_ / "vemtrax.ini"); }
    // Sets up the window of a class-0 program "Q.065".
    void set_up_window(int res = 0) {
        spit(dir_ / "vemtrax.ini", ini_for(res, 640, 350, 640, 350));
        spit(dir_ / "bconf", sample_bconf());
        front();
        iniqwwin("RUVO1 Durchlaufträger  V1.00\0"_cp850, "Q.065");
    }
    // The events the window procedures queued so far.
    std::vector<plat::WindowEvent> queued() {
        std::vector<plat::WindowEvent> out;
        while (auto e = front().window().events().try_pop())
            out.push_back(*e);
        return out;
    }

    std::optional<suite::testing::TempTree> tree_;
    std::filesystem::path dir_, old_cwd_;
    std::unique_ptr<plat::HeadlessFrontEnd> front_;
};

} // namespace msk::test
