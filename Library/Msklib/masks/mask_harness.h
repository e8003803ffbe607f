// Test bench of the mask library: a settings file in a scratch folder, the 640 x 350 screen, and a
// scripted window glue that hands the reader keys, clicks at cells, menu commands, pastes and clock
// ticks of a virtual clock, as the window procedures record them. A script that has run out while
// a field waits ends the test with ScriptEnd instead of hanging.
#pragma once

#include "Library/Msklib/masks/masks.h"
#include "Library/Msklib/masks/mskhooks.h"
#include "incl/maske.h"
#include "incl/mskcom.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/message.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace msk::test {

struct ScriptEnd : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Event {
    int k1 = 0, k2 = 0, ev = 0;
    std::string line;
    int x = 0, y = 0, button = 0;
    bool tick = false;
    Event(int key1 = 0, int key2 = 0, int code = 0, std::string text = {}, int px = 0, int py = 0, int b = 0)
        : k1(key1), k2(key2), ev(code), line(std::move(text)), x(px), y(py), button(b) {}
};

class Bench {
public:
    Bench() {
        namespace fs = std::filesystem;
        const char *src = std::getenv("SUITE_SOURCE_DIR");
        const fs::path data = fs::path(src ? src : ".") / "Library/Msklib/masks/testdata/bconf";
        dir_ = fs::temp_directory_path() /
               ("msk_bench_" + std::to_string(::getpid()) + "_" + std::to_string(++count()));
        fs::create_directories(dir_);
        fs::copy_file(data, dir_ / "bconf", fs::copy_options::overwrite_existing);
        old_ = fs::current_path();
        fs::current_path(dir_);
        plat::set_box_echo(false);
        reset_hooks();
        maske = {};
        mskcom = {};
        vem_mqw = {};
        set_screen_class(0);
        install();
        Inimsk(0);
    }
    ~Bench() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(dir_, ec);
        reset_hooks();
    }

    // Script steps, one per line: text "..", key NAME [N], alt X, click COL ROW [right], tick [N],
    // paste "..", menu ID.
    void script(const std::string &text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream w(line);
            std::string verb;
            if (!(w >> verb))
                continue;
            if (verb == "text" || verb == "paste") {
                const std::size_t a = line.find('"'), b = line.rfind('"');
                const std::string t = line.substr(a + 1, b - a - 1);
                if (verb == "text")
                    for (char c : t)
                        events_.push_back({0, static_cast<unsigned char>(c), 1});
                else
                    events_.push_back({13, 0, -99, t});
            } else if (verb == "key") {
                std::string name;
                int times = 1;
                w >> name >> times;
                for (int i = 0; i < times; ++i)
                    events_.push_back(named(name));
            } else if (verb == "alt") {
                std::string ch;
                w >> ch;
                int code = 0;
                for (int k = 16; k <= 130; ++k)
                    if (hot_key_letter(k) ==
                        static_cast<char>(std::toupper(static_cast<unsigned char>(ch[0]))))
                        code = k;
                events_.push_back({code, std::tolower(static_cast<unsigned char>(ch[0])), 2});
            } else if (verb == "click") {
                int c = 0, r = 0;
                std::string side;
                w >> c >> r >> side;
                int x1, x2, y1, y2;
                Lmxypi(c, 1, x1, x2, r, y1, y2);
                const int x = (x1 + x2) / 2, y = (y1 + y2) / 2;
                if (side == "right") {
                    events_.push_back({0, 0, 31300, "", x, y, 0});
                    events_.push_back({0, 0, 31300, "", x, y, 2});
                } else {
                    events_.push_back({0, 0, 31300, "", x, y, 1});
                    events_.push_back({0, 0, 31300, "", x, y, 0});
                }
            } else if (verb == "tick") {
                int times = 1;
                w >> times;
                for (int i = 0; i < times; ++i) {
                    Event e{0, 0, 20111};
                    e.tick = true;
                    events_.push_back(e);
                }
            } else if (verb == "menu") {
                int id = 0;
                w >> id;
                if (id == 118)
                    events_.push_back({0, 0, 20113});
                else if (id == 119)
                    events_.push_back({27, 0, 20112});
                else if (id == 111)
                    events_.push_back({59, 112, 3});
                else if (id == 120)
                    events_.push_back({13, 0, -88});
            } else {
                throw std::invalid_argument("unknown step: " + line);
            }
        }
    }

    bool done() const { return events_.empty(); }
    int pending() const { return static_cast<int>(events_.size()); }

    plat::CellDump cells() const { return plat::dump_cells(screen(), plat::CellGrid{}); }
    std::string row(int r) const { return cells().lines.at(static_cast<std::size_t>(r - 1)); }
    std::string at(int col, int r, int n) const {
        return row(r).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n));
    }

    std::vector<std::string> lines_seen; // line texts handed to the glue (what the copy command takes)
    std::map<int, bool> menu;            // menu item -> enabled
    int saves = 0;
    ClockTime clock{2024, 3, 1, 10, 0, 0};
    int half_seconds = 0;

private:
    static int &count() {
        static int n = 0;
        return n;
    }

    static Event named(const std::string &name) {
        static const std::map<std::string, Event> keys = {
            {"Enter", {28, 13, 1}}, {"Esc", {1, 27, 1}},          {"Back", {14, 8, 1}},
            {"Tab", {9, 0, 3}},     {"Up", {72, 38, 3}},          {"Down", {80, 40, 3}},
            {"Left", {75, 37, 3}},  {"Right", {77, 39, 3}},       {"Home", {71, 36, 3}},
            {"End", {79, 35, 3}},   {"PgUp", {73, 33, 3}},        {"PgDn", {81, 34, 3}},
            {"Ins", {82, 45, 3}},   {"Del", {83, 46, 3}},         {"F1", {59, 112, 3}},
            {"F5", {63, 116, 3}},   {"Ctrl+Right", {116, 39, 3}},
        };
        auto it = keys.find(name);
        if (it == keys.end())
            throw std::invalid_argument("unknown key: " + name);
        return it->second;
    }

    void install() {
        Hooks &h = hooks();
        h.now = [this] { return clock; };
        h.ereiwa = [this](int &k1, int &k2, int &ev, std::string &line) {
            lines_seen.push_back(line);
            if (events_.empty())
                throw ScriptEnd("script ran out while the screen waits for input");
            Event e = events_.front();
            events_.pop_front();
            if (e.tick) {
                ++half_seconds;
                if (half_seconds % 2 == 0 && ++clock.second == 60) {
                    clock.second = 0;
                    ++clock.minute;
                }
            }
            if (e.ev == 31300)
                mouse_ = e;
            if (e.ev == -99)
                line = e.line;
            k1 = e.k1;
            k2 = e.k2;
            ev = e.ev;
            return 1;
        };
        h.mausst = [this](int &x, int &y, int &b) {
            x = mouse_.x;
            y = mouse_.y;
            b = mouse_.button;
            mouse_.button = 0;
        };
        h.menu_enable = [this](int id, bool on) { menu[id] = on; };
        h.ippa = [this] { ++saves; };
    }

    std::filesystem::path dir_, old_;
    std::deque<Event> events_;
    Event mouse_;
};

} // namespace msk::test
