// The worker thread that runs the program's main routine beside the window thread. Whatever ends
// the routine - a return, a program end, a script that ran out, an error - comes back as one result,
// and the window's event queue learns that the worker has finished.
#pragma once

#include "platform/window/stop_signals.h"
#include "platform/window/window.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace plat {

struct RunResult {
    int exit_code = 0;
    std::string next_program; // the program to chain to, from a program end
    std::string error;        // why the run failed; empty for a normal end
    bool script_exhausted = false;
    int stop_signal = 0; // the signal that interrupted the run (error then says so), 0 = none
};

// On the window thread: when a stop signal came, closes the frame as its close button does and ends
// the input, so that the program's next wait for input ends its run; true when it did.
bool close_on_stop_signal(Window &window);
// A run that a stop signal ended, however the program took the close: exit code 128 + the signal's
// number, no next program, and the text of interruption_text.
RunResult stopped_by_signal(Window &window, RunResult r);
// "abgebrochen (Strg+C, SIGINT)", "abgebrochen (SIGTERM)".
std::string interruption_text(int sig);

// Runs the program's main routine on a thread of its own. While it runs, SIGTERM and SIGINT reach the
// window's event queue as a stop request instead of killing the process.
class Worker {
public:
    Worker() = default;
    ~Worker();
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;

    void start(Window &window, std::function<int()> main);
    RunResult join();
    bool running() const { return thread_.joinable(); }

private:
    std::unique_ptr<StopSignals> signals_;
    std::thread thread_;
    RunResult result_;
};

// Runs a main routine and turns each way it can end into a result (also used without a thread).
RunResult run_main(const std::function<int()> &main);

// How the window thread's loop failed. A program end that a window procedure raises ends the run with
// its exit code and next program, as if the worker had ended it; any other failure is an error.
struct WindowFailure {
    bool failed = false;
    bool program_end = false;
    int exit_code = 1;
    std::string next_program;
    std::string error;
    // Inside a catch block: records the exception being handled.
    void record_current();
    // Merges the failure into the worker's result.
    RunResult apply(RunResult r) const;
};

} // namespace plat
