// The result summary of a position: its support reactions, per metre of width for a slab strip, and
// the moments at elastically fixed supports, as labelled 28-character lines that other positions
// take over as loads.
#pragma once

#include "Library/Msklib/shell/plsir.h"
#include "platform/runtime/text.h"

#include <string>

namespace qel {

// The summary file's name for a print-file name: its first 8 characters and "007", in the one
// spelling of the suite's position files ("dat0012.007"); the reader asks for it in any case.
std::string summary_file_name(const plat::Text<14> &print_file);

// Writes the summary file into the project folder (folder 2), replacing the old one, and sets the
// marks in the position entry: status character 7, text characters 1 (1 + 2·per-metre + 4·moments)
// and 3 (code 23). The main program stores the entry. When the results do not hold whole support
// values, the old summary is removed (it belongs to another calculation) and no mark is set.
void Wrt007(const plat::Text<14> &print_file, msk::ArbiRecord &entry);

// Removes the position's summary file: a run without whole results must not leave the values of
// another calculation for other positions to take over.
void remove_summary(const plat::Text<14> &print_file);

} // namespace qel
