// The run sequence of the engine and the files of its run folder (miravo.cpp).
#pragma once

#include "Program/Qel/engine/engine.h"

#include <string>

namespace miravo {

// Runs the engine in the folder: reads "MIRAVOEA.DAT" and the engine input, analyses, writes the result
// file "MRVDAT.<seq>" and the listing. Throws plat::ProgramEnd (next program "RUVOA.EXE") on a fatal end,
// after the result file holds record 9999 and is closed.
void Miravo(Engine &e);
// Reads the run parameters "MIRAVOEA.DAT" (input file name, listing switch); missing or unreadable is
// the fatal kErrNoParam.
void Argkor(Engine &e);
// The analysis stages after the input, in the run's order (also used by tests that fill the blocks).
void analyse(Engine &e);

// Host path of a file of the run folder, for writing (the name as given).
std::string run_path(const Engine &e, const std::string &name);
// Host path of an existing file of the run folder, its name looked up regardless of case; the name as
// given when there is none. A name with a folder part never leaves the run folder: it gives "".
std::string find_path(const Engine &e, const std::string &name);

} // namespace miravo
