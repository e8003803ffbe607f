// SIGTERM and SIGINT (Ctrl-C) during a program run end the run in order instead of killing it. While
// a StopSignals object lives, both signals are blocked in the threads of the run and taken by a
// watcher thread of its own, which hands the signal number on; the front end then closes the window
// as its close button does and ends the input, so the program ends through its own main, which closes
// its channels and releases its locks.
#pragma once

#include <atomic>
#include <csignal>
#include <functional>
#include <string>
#include <thread>

namespace plat {

class StopSignals {
public:
    // Blocks the signals in the calling thread (threads it starts afterwards inherit that) and
    // starts the watcher; on_signal runs on the watcher thread.
    explicit StopSignals(std::function<void(int)> on_signal);
    // Stops the watcher and restores the signal mask of the calling thread.
    ~StopSignals();
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

private:
    sigset_t previous_{};
    std::atomic<bool> stop_{false};
    std::thread watcher_;
};

// "SIGTERM", "SIGINT" or "Signal N".
std::string signal_name(int signal);

} // namespace plat
