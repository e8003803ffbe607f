// Takes the stop signals of a program run on a thread of their own, so that a signal never interrupts
// a routine halfway and the run can end through the program's own main.
#include "platform/window/stop_signals.h"

#include <cerrno>
#include <ctime>
#include <pthread.h>

namespace plat {
namespace {

sigset_t stop_set() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

StopSignals::StopSignals(std::function<void(int)> on_signal) {
    const sigset_t set = stop_set();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
    watcher_ = std::thread([this, set, on_signal = std::move(on_signal)] {
        // The end of the run wakes the watcher with a signal of its own (see below); the short steps
        // are only a second way out.
        const timespec step{0, 200 * 1000 * 1000};
        for (;;) {
            const int sig = sigtimedwait(&set, nullptr, &step);
            if (stop_.load())
                break;
            if (sig > 0)
                on_signal(sig);
        }
    });
}

StopSignals::~StopSignals() {
    stop_.store(true);
    // Directed at the watcher alone, which has the signal blocked: its wait returns at once.
    pthread_kill(watcher_.native_handle(), SIGTERM);
    watcher_.join();
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

std::string signal_name(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "Signal " + std::to_string(signal);
    }
}

} // namespace plat
