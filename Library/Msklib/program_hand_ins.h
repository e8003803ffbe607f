// What a program hands to the framework at its start: its save hook, which the window's save
// command (F11, "Speichern") and the temporary-save question run, and its command-line arguments,
// which the window set-up reads for a batch print run. A program that hands in nothing saves
// nothing and has no arguments.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace msk {

struct ProgramHandIns {
    std::function<void()> save_hook;
    std::vector<std::string> arguments;
};

ProgramHandIns &program_hand_ins();
void reset_program_hand_ins(); // nothing handed in

// Runs the program's save hook, when it handed one in.
void run_save_hook();

} // namespace msk
