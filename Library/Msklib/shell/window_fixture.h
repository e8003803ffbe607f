// Test fixture of the window modules: a temporary current folder with "vemtrax.ini" and "bconf", a
// headless program window, and the window block and glue reset.
#pragma once

#include "fensub.h"
#include "iniqwwin.h"
#include "profile.h"
#include "vemres.h"

#include "incl/vem_mqw.h"
#include "platform/runtime/message.h"
#include "platform/window/headless.h"
#include "platform/runtime/replace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace msk::test {

// A file that cannot be read gives an empty string, so a test cannot tell it from an empty file.
inline std::string read_file(const std::filesystem::path &p) {
    return plat::slurp(p).value_or(std::string());
}

// Binary mode keeps the "\r\n" of the sample texts as written; an existing file is replaced.
inline void write_file(const std::filesystem::path &p, const std::string &text) {
    std::ofstream(p, std::ios::binary) << text;
}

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

// Builds the five keys of the section "[Graphic]" in a fixed order, each line closed with "\r\n".
inline std::string ini_for(int res, int xpixels, int ypixels, int x, int y) {
    return "[Graphic]\r\nRes=" + std::to_string(res) + "\r\nxpixels=" + std::to_string(xpixels) +
           "\r\nypixels=" + std::to_string(ypixels) + "\r\nx=" + std::to_string(x) +
           "\r\ny=" + std::to_string(y) + "\r\n";
}

class WindowTest : public ::testing::Test {
protected:
    // The process number and the test name keep the folders of tests running side by side apart.
    // The old current folder is remembered before the change, and the state shared by the whole
    // process is reset, since an earlier test may have left values in it.
    void SetUp() override {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("window_test_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        old_cwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        set_profile_folder(dir_);
        plat::set_box_echo(false);
        vem_mqw = {};
        reset_window_glue();
        window_services() = {};
        free_resource_library(1);
    }
    // The window goes first, while its folder still exists. The current folder is changed back
    // before the deletion, because some systems refuse to delete the current folder and the next
    // test would otherwise start in one that is gone.
    void TearDown() override {
        front_.reset();
        std::filesystem::current_path(old_cwd_);
        set_profile_folder({});
        std::filesystem::remove_all(dir_);
        plat::set_box_echo(true);
    }
    // The front end is created at the first call, and the height counts only then. A test that
    // needs another height must call this before set_up_window, which calls it with 768.
    plat::HeadlessFrontEnd &front(int screen_height = 768) {
        if (!front_) {
            plat::HeadlessOptions o;
            o.screen_height = screen_height;
            front_ = std::make_unique<plat::HeadlessFrontEnd>(o);
        }
        return *front_;
    }
    std::string ini() const { return read_file(dir_ / "vemtrax.ini"); }
    // Sets up the window of a class-0 program "Q.065".
    void set_up_window(int res = 0) {
        write_file(dir_ / "vemtrax.ini", ini_for(res, 640, 350, 640, 350));
        write_file(dir_ / "bconf", sample_bconf());
        front();
        iniqwwin(std::string_view("RUVO1 Durchlauftr\x84ger  V1.00\0", 31), "Q.065");
    }
    // The events the window procedures queued so far.
    std::vector<plat::WindowEvent> queued() {
        // Takes the events out of the queue, so a second call returns only those that came in
        // between.
        std::vector<plat::WindowEvent> out;
        while (auto e = front().window().events().try_pop())
            out.push_back(*e);
        return out;
    }

    // old_cwd_ is set in SetUp and needed by TearDown.
    std::filesystem::path dir_, old_cwd_;
    std::unique_ptr<plat::HeadlessFrontEnd> front_;
};

} // namespace msk::test
