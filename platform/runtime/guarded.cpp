/*
 * Turns the ways a program body can finish into an exit code, and carries a program's end to its
 * successor through an environment variable. generator_main checks the argument count and hands
 * over to guarded_main, which runs the body inside run_guarded. Faults are reported there, while a
 * ProgramEnd passes through and gives guarded_main its exit code. Messages stay in code page 850
 * and become UTF-8 for the error output and the variable.
 */
#include "platform/runtime/guarded.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace plat {

namespace {

std::string fault_message(const std::string &what, bool internal) {
    return std::string(program_invocation_short_name) + ": Programm abgebrochen" +
           (internal ? ", interner Fehler (" : " (") + what + ")";
}

} // namespace

std::string run_guarded(const std::function<void()> &body) {
    std::string what;
    bool internal = true;
    try {
        body();
        return "";
    } catch (const ProgramEnd &) {
        // Without this handler the catch-all below would report a planned end as a fault.
        throw;
    } catch (const InputEnded &e) {
        // InputEnded is a std::runtime_error, so it must be caught before std::exception.
        what = e.what();
        internal = false;
    } catch (const std::exception &e) {
        what = e.what();
    } catch (...) {
        what = "unbekannte Ausnahme";
    }
    // Texts of the run time are in code page 850 already; a library's own are plain ASCII.
    const std::string message = fault_message(what, internal);
    run_log("FEHLER|" + message);
    const std::string shown = cp850_to_utf8(message) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stderr);
    std::fflush(stderr);
    return message;
}

int guarded_main(int argc, char **argv, int (*main_body)(int, char **)) {
    int code = 0;
    try {
        // A fault message is never empty, so an empty result means main_body returned and code is
        // set.
        if (!run_guarded([&] { code = main_body(argc, argv); }).empty())
            return kExitFault;
    } catch (const ProgramEnd &end) {
        return end.exit_code;
    }
    return code;
}

void tell_next_program(const ProgramEnd &end) {
    const std::string told = std::to_string(end.exit_code) + "|" + cp850_to_utf8(end.reason);
    ::setenv(kPreviousEndVariable, told.c_str(), 1);
}

std::optional<ProgramEnd> end_of_previous_program() {
    const char *told = std::getenv(kPreviousEndVariable);
    if (told == nullptr)
        return std::nullopt;
    const std::string text(told);
    const std::size_t bar = text.find('|');
    char *rest = nullptr;
    // For "3|x", bar is 1 and rest stops there. "|x" also stops at its bar, with code 0, hence the
    // separate test for bar 0.
    const long code = std::strtol(text.c_str(), &rest, 10);
    // A value that is no "CODE|REASON" was not written by a program of the suite: it counts as a
    // failure, never as a calculated position.
    if (bar == std::string::npos || rest != text.c_str() + bar || bar == 0 || code < 0 || code > 255)
        return ProgramEnd(kExitFault, "", utf8_to_cp850("unlesbare Übergabe " + text));
    // Only the first bar separates, so the reason may itself contain bars.
    return ProgramEnd(static_cast<int>(code), "", utf8_to_cp850(text.substr(bar + 1)));
}

int generator_main(int argc, char **argv, std::string_view usage, int operands,
                   int (*main_body)(int, char **)) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return 0;
    }
    // argc counts the program name too: two operands need argc 3.
    if (argc != operands + 1) {
        std::fwrite(usage.data(), 1, usage.size(), stderr);
        return 2;
    }
    return guarded_main(argc, argv, main_body);
}

} // namespace plat
