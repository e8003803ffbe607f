// Runs the program's main routine on its own thread and collects how it ended. A program end carries
// its exit code and next program; a script that ran out and any other error end the run with exit
// code 1 and their text; a stop signal ends it with 128 + the signal's number and nothing after it.
#include "platform/window/worker.h"

#include "platform/runtime/program_end.h"
#include "platform/window/window_message.h"

#include <csignal>
#include <exception>

namespace plat {

RunResult run_main(const std::function<int()> &main) {
    RunResult r;
    try {
        r.exit_code = main();
    } catch (const ProgramEnd &end) {
        r.exit_code = end.exit_code;
        r.next_program = end.next_program;
    } catch (const ScriptExhausted &e) {
        r.exit_code = 1;
        r.script_exhausted = true;
        r.error = e.what();
    } catch (const std::exception &e) {
        r.exit_code = 1;
        r.error = e.what();
    } catch (...) {
        r.exit_code = 1;
        r.error = "unbekannter Fehler im Programm";
    }
    return r;
}

void WindowFailure::record_current() {
    failed = true;
    try {
        throw;
    } catch (const ProgramEnd &end) {
        program_end = true;
        exit_code = end.exit_code;
        next_program = end.next_program;
        error = end.reason;
    } catch (const std::exception &e) {
        error = e.what();
    } catch (...) {
        error = "unbekannter Fehler im Fenster";
    }
}

RunResult WindowFailure::apply(RunResult r) const {
    if (!failed)
        return r;
    if (program_end) {
        // The worker only learnt that no more input comes; the program end is what ended the run.
        r.exit_code = exit_code;
        r.next_program = next_program;
        r.error.clear();
        r.script_exhausted = false;
        return r;
    }
    if (r.error.empty()) {
        r.error = error;
        r.exit_code = r.exit_code ? r.exit_code : 1;
    }
    return r;
}

Worker::~Worker() {
    if (thread_.joinable())
        thread_.join();
    signals_.reset();
}

bool close_on_stop_signal(Window &window) {
    const int sig = window.events().stop_signal();
    if (sig == 0)
        return false;
    window.send_frame({kMsgSysCommand, kSysClose, 0});
    window.events().end_input("Programm durch " + signal_name(sig) + " beendet");
    return true;
}

std::string interruption_text(int sig) {
    return sig == SIGINT ? "abgebrochen (Strg+C, SIGINT)" : "abgebrochen (" + signal_name(sig) + ")";
}

RunResult stopped_by_signal(Window &window, RunResult r) {
    const int sig = window.events().stop_signal();
    if (sig == 0)
        return r;
    // However the program took the close, the user interrupted the run: nothing follows it.
    r.exit_code = 128 + sig;
    r.next_program.clear();
    r.script_exhausted = false;
    r.error = interruption_text(sig);
    r.stop_signal = sig;
    return r;
}

void Worker::start(Window &window, std::function<int()> main) {
    // Before the thread starts, so that it inherits the blocked signals.
    signals_ = std::make_unique<StopSignals>([&window](int sig) { window.events().request_stop(sig); });
    thread_ = std::thread([this, &window, main = std::move(main)] {
        result_ = run_main(main);
        window.events().worker_finished();
    });
}

RunResult Worker::join() {
    if (thread_.joinable())
        thread_.join();
    signals_.reset();
    return result_;
}

} // namespace plat
