// Takes the stop signals of a program run on a thread of their own, so that a signal never interrupts
// a routine halfway and the run can end through the program's own main.
#include "platform/window/stop_signals.h"

#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace plat {
namespace {

sigset_t stop_set() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

// The value the end of a run sends the watcher with its own signal, told apart from a real one.
constexpr int kWakeUp = 0x57414B45;

bool own_wake_up(const siginfo_t &info) {
    return info.si_code == SI_QUEUE && info.si_pid == ::getpid() && info.si_value.sival_int == kWakeUp;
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
            siginfo_t info{};
            const int sig = sigtimedwait(&set, &info, &step);
            if (sig > 0 && !own_wake_up(info))
                on_signal(sig);
            if (stop_.load())
                break;
        }
        // A signal that came as the run ended still counts; once unblocked it would kill the process.
        const timespec now{0, 0};
        siginfo_t info{};
        for (int sig; (sig = sigtimedwait(&set, &info, &now)) > 0;)
            if (!own_wake_up(info))
                on_signal(sig);
    });
}

StopSignals::~StopSignals() {
    stop_.store(true);
    // Directed at the watcher alone, which has the signal blocked: its wait returns at once.
    sigval wake{};
    wake.sival_int = kWakeUp;
    pthread_sigqueue(watcher_.native_handle(), SIGTERM, wake);
    watcher_.join();
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void block_stop_signals() {
    const sigset_t set = stop_set();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignalsHeld::StopSignalsHeld() {
    const sigset_t set = stop_set();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

StopSignalsHeld::~StopSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void StopSignalsHeld::let_through() {
    const sigset_t set = stop_set();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

std::string signal_name(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    default:
        return "Signal " + std::to_string(signal);
    }
}

} // namespace plat
