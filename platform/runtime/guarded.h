// The frame of every program's main, so that no exception ends a program unsaid. A routine ends the
// program with plat::ProgramEnd, which the chained programs carry out (tessal.h); any other exception
// is a fault of the program itself: it is told in the run log and on the error output, and the
// program ends in order with exit code kExitFault.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plat {

constexpr int kExitFault = 1;

// Calls body. Returns "" when it returns or throws a ProgramEnd (which goes on to the caller);
// after any other exception the fault's message "PROGRAM: Programm abgebrochen, interner Fehler
// (WHAT)" in code page 850, which is also written to the run log and the error output.
std::string run_guarded(const std::function<void()> &body);

// The main of a program that chains to nothing: main_body(argc, argv), or kExitFault after a fault
// (the exit code of a ProgramEnd that reaches it).
int guarded_main(int argc, char **argv, int (*main_body)(int, char **));

// The main of a generator that takes `operands` file names: "--help" or "-h" alone prints usage on
// the standard output (exit 0), any other count of arguments prints it on the error output (exit
// 2); else guarded_main with main_body, which may take its argv[1..operands] as given.
int generator_main(int argc, char **argv, std::string_view usage, int operands,
                   int (*main_body)(int, char **));

} // namespace plat
