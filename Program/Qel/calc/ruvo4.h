// The calculation program of the continuous beam: binds the run to the current position, converts
// its input into the engine input, runs the engine and hands on to the output program.
#pragma once

#include <string>

namespace qel {

// The program main. Ends the program (plat::ProgramEnd) by chaining to "RUVOA.EXE", after a fatal
// engine error too; a position locked by another user goes on to "STAPEL" with no file written.
// An input that cannot be read whole is not calculated: the print list says why, the results of an
// earlier run go, and the run ends towards the batch controller (batch) or the project manager.
int Ruvo4();

// Host path of the work folder (folder 4), where "ARB1", the engine input and its results lie.
std::string work_folder();

} // namespace qel
