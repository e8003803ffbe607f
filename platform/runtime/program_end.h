// Ending a program. A routine that ends the program throws ProgramEnd with the exit code and the
// next program to start; only a program's main catches it, closes the channels and chains. It is
// deliberately not a std::exception, so no generic handler swallows it.
#pragma once

#include <string>
#include <utility>

namespace plat {

struct ProgramEnd {
    int exit_code = 0;
    std::string next_program; // as the program names it, e.g. "ENDE", "RUVO4.EXE", "STAPEL"
    std::string reason;       // what ended the run, for the run log

    ProgramEnd(int code, std::string next, std::string why = {})
        : exit_code(code), next_program(std::move(next)), reason(std::move(why)) {}
};

} // namespace plat
