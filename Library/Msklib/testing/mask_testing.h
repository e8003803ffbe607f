// Test bench of the mask library: a settings file in a scratch folder and the 640 x 350 program
// window of the headless front end. Scripts are in the headless front end's language and go through
// its keyboard model and the real window procedures to the event queue; each step is played when
// the mask waits for input with nothing queued, as in a headless run, but on the test's own thread.
// A script that has run out while a field waits ends the test with ScriptEnd instead of hanging.
#pragma once

#include "Library/Msklib/masks/inimsk.h"
#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/program_hand_ins.h"
#include "Library/Msklib/testing/window_testing.h"
#include "incl/maske.h"
#include "incl/mskcom.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/cp850_literal.h"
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

using namespace plat::literals;

using ScriptEnd = plat::ScriptExhausted;

class Bench {
public:
    // The screen of class res (0 to 3: 640 x 350, 640 x 475, 800 x 600, 960 x 750).
    explicit Bench(int res = 0) {
        namespace fs = std::filesystem;
        const char *src = std::getenv("SUITE_SOURCE_DIR");
        const fs::path data = fs::path(src ? src : ".") / "Library/Msklib/masks/testdata/bconf";
        reset_msklib_state();
        dir_ = tree_.root();
        old_ = fs::current_path();
        fs::current_path(dir_);
        set_profile_folder(dir_);
        plat::set_box_echo(false);
        const int width[] = {640, 640, 800, 960}, height[] = {350, 475, 600, 750};
        const int k = res >= 0 && res <= 3 ? res : 0;
        spit(dir_ / "vemtrax.ini", ini_for(k, width[k], height[k], width[k], height[k]));
        spit(dir_ / "bconf", sample_bconf());
        plat::HeadlessOptions screen;
        screen.screen_height = 1200; // a screen the fit leaves alone: every class stays as asked
        front_ = std::make_unique<plat::HeadlessFrontEnd>(screen);
        iniqwwin("RUVO1 Durchlaufträger  V1.00\0"_cp850, "Q.065");
        fs::copy_file(data, dir_ / "bconf", fs::copy_options::overwrite_existing);
        // No input comes but the script's: an empty queue then ends the wait with ScriptEnd.
        front_->window().events().end_input("script ran out while the screen waits for input");
        install();
        Inimsk(0);
    }
    ~Bench() {
        front_.reset();
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        reset_msklib_state();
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
        WindowCalls &w = window_calls();
        auto glue = w.next_event;
        w.next_event = [this, glue](int &k1, int &k2, int &ev, std::string &line) {
            lines_seen.push_back(line);
            feed();
            return glue(k1, k2, ev, line);
        };
        program_hand_ins().save_hook = [this] { ++saves; };
    }

    suite::testing::TempTree tree_{"msk_bench"};
    std::filesystem::path dir_, old_;
    std::unique_ptr<plat::HeadlessFrontEnd> front_;
    std::deque<std::string> steps_;
    std::deque<plat::WindowEvent> raw_;
};

} // namespace msk::test
