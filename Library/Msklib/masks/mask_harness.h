// Test bench of the mask library: a settings file in a scratch folder and the 640 x 350 program
// window of the headless front end. Scripts are in the headless front end's language and go through
// its keyboard model and the real window procedures to the event queue; each step is played when
// the mask waits for input with nothing queued, as in a headless run, but on the test's own thread.
// A script that has run out while a field waits ends the test with ScriptEnd instead of hanging.
#pragma once

#include "Library/Msklib/masks/masks.h"
#include "Library/Msklib/masks/mskhooks.h"
#include "Library/Msklib/shell/window_fixture.h"
#include "incl/maske.h"
#include "incl/mskcom.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/message.h"
#include "platform/window/event_queue.h"
#include "platform/window/headless.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace msk::test {

using ScriptEnd = plat::ScriptExhausted;

class Bench {
public:
    // The screen of class res (0 to 3: 640 x 350, 640 x 475, 800 x 600, 960 x 750).
    explicit Bench(int res = 0) {
        namespace fs = std::filesystem;
        const char *src = std::getenv("SUITE_SOURCE_DIR");
        const fs::path data = fs::path(src ? src : ".") / "Library/Msklib/masks/testdata/bconf";
        dir_ = fs::temp_directory_path() /
               ("msk_bench_" + std::to_string(::getpid()) + "_" + std::to_string(++count()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        old_ = fs::current_path();
        fs::current_path(dir_);
        set_profile_folder(dir_);
        plat::set_box_echo(false);
        vem_mqw = {};
        reset_window_glue();
        window_services() = {};
        free_resource_library(1);
        reset_hooks();
        maske = {};
        mskcom = {};
        const int width[] = {640, 640, 800, 960}, height[] = {350, 475, 600, 750};
        const int k = res >= 0 && res <= 3 ? res : 0;
        write_file(dir_ / "vemtrax.ini", ini_for(k, width[k], height[k], width[k], height[k]));
        write_file(dir_ / "bconf", sample_bconf());
        plat::HeadlessOptions screen;
        screen.screen_height = 1200; // a screen the fit leaves alone: every class stays as asked
        front_ = std::make_unique<plat::HeadlessFrontEnd>(screen);
        iniqwwin(std::string_view("RUVO1 Durchlauftr\x84ger  V1.00\0", 31), "Q.065");
        fs::copy_file(data, dir_ / "bconf", fs::copy_options::overwrite_existing);
        // No input comes but the script's: an empty queue then ends the wait with ScriptEnd.
        front_->window().events().end_input("script ran out while the screen waits for input");
        install();
        Inimsk(0);
    }
    ~Bench() {
        reset_hooks();
        front_.reset();
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        set_profile_folder({});
        std::filesystem::remove_all(dir_, ec);
    }
    Bench(const Bench &) = delete;
    Bench &operator=(const Bench &) = delete;

    // Steps of the headless script language (platform/window/headless.h), one per line.
    void script(const std::string &text) {
        plat::parse_script(text); // a wrong step fails here, not when it is played
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            const std::vector<plat::ScriptStep> st = plat::parse_script(line);
            if (st.empty())
                continue;
            // A headless run plays each tick when the program waits again; so does the bench.
            const int times = st[0].verb == "tick" ? st[0].a : 1;
            for (int i = 0; i < times; ++i)
                steps_.push_back(st[0].verb == "tick" ? "tick" : line);
        }
    }
    // An event the window glue records directly (key code 1, key code 2, event code), for the few
    // events no key or command of the script produces.
    void event(int key1, int key2, int code) {
        plat::WindowEvent e;
        e.key_code1 = key1;
        e.key_code2 = key2;
        e.event_code = code;
        e.origin = 1;
        raw_.push_back(e);
        steps_.push_back({});
    }

    // Steps and events not yet taken by the mask.
    int pending() const { return static_cast<int>(steps_.size() + front_->window().events().size()); }
    bool done() const { return pending() == 0; }

    plat::CellDump cells() const { return front_->cells(); }
    std::string row(int r) const { return cells().lines.at(static_cast<std::size_t>(r - 1)); }
    std::string at(int col, int r, int n) const {
        return row(r).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n));
    }
    plat::Window &window() { return front_->window(); }

    std::vector<std::string> lines_seen; // line texts handed to the glue (what the copy command takes)
    int saves = 0;

private:
    static int &count() {
        static int n = 0;
        return n;
    }

    // Plays steps until one has queued an event (or none is left).
    void feed() {
        plat::EventQueue &q = front_->window().events();
        while (q.empty() && !steps_.empty()) {
            const std::string step = steps_.front();
            steps_.pop_front();
            if (step.empty() && !raw_.empty()) {
                q.push(raw_.front());
                raw_.pop_front();
            } else {
                front_->play_now(step);
            }
        }
    }

    void install() {
        Hooks &h = hooks();
        auto glue = h.ereiwa;
        h.ereiwa = [this, glue](int &k1, int &k2, int &ev, std::string &line) {
            lines_seen.push_back(line);
            feed();
            return glue(k1, k2, ev, line);
        };
        h.ippa = [this] { ++saves; };
    }

    std::filesystem::path dir_, old_;
    std::unique_ptr<plat::HeadlessFrontEnd> front_;
    std::deque<std::string> steps_;
    std::deque<plat::WindowEvent> raw_;
};

} // namespace msk::test
