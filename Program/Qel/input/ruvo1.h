// The beam input program: its main routine and its save hook.
#pragma once

#include <string>
#include <vector>

namespace qel::input {

// The main routine: the start-up, then the position shell in a loop (new input, modification,
// direct modification, print of the input), and at the end the next program. args are the
// command-line arguments without the program name (at most one, a position name). Never returns.
[[noreturn]] void Ruvo1(const std::vector<std::string> &args);

// The save hook of the program window's save command and of the position shell: writes the input
// as it stands and saves the position with the interim-save flag set.
void Ippa();

// The print run of the input: the input echo into the position's print list.
void print_input();

} // namespace qel::input
