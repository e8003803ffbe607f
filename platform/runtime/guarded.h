// The frame of every program's main, so that no exception ends a program unsaid. A routine ends the
// program with plat::ProgramEnd, which the chained programs carry out (tessal.h); any other exception
// is a fault of the program itself: it is told in the run log and on the error output, and the
// program ends in order with exit code kExitFault.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plat {

constexpr int kExitFault = 1;

// The input of the run ended while the program waited for it (a script that ran out): the run ends
// as a fault, but it is told as what it is, not as an internal error of the program.
struct InputEnded : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Calls body. Returns "" when it returns or throws a ProgramEnd (which goes on to the caller);
// after any other exception the fault's message "PROGRAM: Programm abgebrochen, interner Fehler
// (WHAT)" ("PROGRAM: Programm abgebrochen (WHAT)" after InputEnded) in code page 850, which is also written
// to the run log and the error output.
std::string run_guarded(const std::function<void()> &body);

// The main of a program that chains to nothing: main_body(argc, argv), or kExitFault after a fault
// (the exit code of a ProgramEnd that reaches it).
int guarded_main(int argc, char **argv, int (*main_body)(int, char **));

struct ProgramEnd;

// A chained program replaces the one before it, whose exit status would be lost: the environment
// variable kPreviousEndVariable tells the next program "CODE|REASON" (reason in UTF-8), so that the
// batch controller can say how the run it takes over ended and end with its status.
inline constexpr const char *kPreviousEndVariable = "VEMTRAX_PREVIOUS_END";
// Sets the variable for the program started next (END's reason in code page 850).
void tell_next_program(const ProgramEnd &end);
// How the program before this one ended (reason in code page 850); none when nothing chained to it.
std::optional<ProgramEnd> end_of_previous_program();

// The main of a generator that takes `operands` file names: "--help" or "-h" alone prints usage on
// the standard output (exit 0), any other count of arguments prints it on the error output (exit
// 2); else guarded_main with main_body, which may take its argv[1..operands] as given.
int generator_main(int argc, char **argv, std::string_view usage, int operands,
                   int (*main_body)(int, char **));

} // namespace plat
