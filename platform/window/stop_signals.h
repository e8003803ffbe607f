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

// Blocks the stop signals in the calling thread for good: a chain program's main does it first, so
// that a signal never meets it unguarded, neither before its StopSignals nor after them, while it
// releases its locks or hands them on (the block and a waiting signal pass through exec to the next
// program of the chain, whose watcher then takes the signal).
void block_stop_signals();

// Holds the stop signals blocked in the calling thread while it lives and restores the mask it
// found. let_through() unblocks them at once (a signal waiting then takes its default action),
// before the exec of a program that does not take them itself.
class StopSignalsHeld {
public:
    StopSignalsHeld();
    ~StopSignalsHeld();
    StopSignalsHeld(const StopSignalsHeld &) = delete;
    StopSignalsHeld &operator=(const StopSignalsHeld &) = delete;
    void let_through();

private:
    sigset_t previous_{};
};

// "SIGTERM", "SIGINT" or "Signal N".
std::string signal_name(int signal);

} // namespace plat
