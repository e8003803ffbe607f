// The headless front end: the program window without a display, fed by a script of user input, with
// a virtual clock and dumps of the screen as text lines, colour layers and PNG. Tests and batch runs
// use it; a script that has run out while the program waits for input ends the run with an error.
//
// Script language, one step per line; "#" starts a comment line; texts in double quotes (UTF-8, \"
// and \\ inside), names ignore case:
//   text "Träger 1"        types the characters on the German keyboard
//   key NAME [N]           a named key N times (see keyboard.h), with prefixes Alt+, Ctrl+, Shift+
//                          e.g. key Enter, key PgDn 2, key Alt+Kp3, key F11
//   alt X                  Alt with the key of character X (alt D, alt 3)
//   ctrl X                 Ctrl with letter X (ctrl C copies, ctrl V pastes)
//   click COL ROW [right]  presses and releases a mouse button over the centre of a text cell
//   press COL ROW [right] / move COL ROW / release [right]
//   menu ID                a menu command of the frame (menu 118)
//   close                  closes the frame window
//   restore                restores the frame window
//   clip "TEXT" | clip none  puts a text (or something that is no text) on the clipboard
//   paste "TEXT"           clip "TEXT", then ctrl V
//   tick [N]               N clock ticks of 500 ms each (the virtual clock moves on)
//   dialog ok|cancel|N     the answer of the next dialog or message box that opens (given before
//                          it; without one a dialog ends with 0)
//   dump NAME              the screen as NAME.txt and NAME.png in the dump folder (and in dumps())
// Each step runs when the program waits for input with nothing queued.
#pragma once

#include "platform/window/clock.h"
#include "platform/window/window.h"
#include "platform/window/worker.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct HeadlessOptions {
    int screen_width = 1024, screen_height = 768;
    LocalTime start{2024, 3, 1, 10, 0, 0, 0};
    std::string dump_dir; // empty: dumps stay in memory only
};

struct ScriptStep {
    std::string verb;
    std::string text;
    int a = 0, b = 0;
    bool right = false;
    int line = 0;
};

// Parses a script; throws std::invalid_argument with the line number on a bad step.
std::vector<ScriptStep> parse_script(std::string_view script);

class HeadlessFrontEnd {
public:
    explicit HeadlessFrontEnd(HeadlessOptions options = {});
    ~HeadlessFrontEnd();

    Window &window() { return window_; }
    void load_script(std::string_view script);
    void load_script_file(const std::string &path);

    // Runs main on a worker thread and plays the script on this thread.
    RunResult run(std::function<int()> main);

    // Plays steps at once on this thread, without waiting for the program (for tests of the window
    // procedures that read the events themselves).
    void play_now(std::string_view script);

    struct Dump {
        std::string name;
        CellDump cells;
    };
    const std::vector<Dump> &dumps() const { return dumps_; }
    CellDump cells() const;

private:
    void execute(const ScriptStep &step, bool wait_for_program);
    void send_all(const std::vector<WinMsg> &msgs);
    void mouse_at(int column, int row, int &x, int &y) const;

    HeadlessOptions options_;
    Window window_;
    WindowScope scope_;
    std::vector<ScriptStep> steps_;
    std::mutex answers_mutex_;
    std::deque<int> answers_;
    std::vector<Dump> dumps_;
};

} // namespace plat
