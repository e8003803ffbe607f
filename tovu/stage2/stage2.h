// The program tovu5 around the envelopes: its main routine, the restore of the first stage's state,
// the closing conversion of the listing, and the reset of its blocks.
#pragma once

#include "Library/Msklib/shell/plsir.h"

#include <cstdint>

namespace tovu {

// The main routine of the second stage; ends the program (plat::ProgramEnd) by chaining to "AUSG",
// or to "STAPEL" in a batch run and after an error.
[[noreturn]] void tovu5mw();

// Restores the first stage's calculation state from "commons.dat". Returns 0, or the status of a
// missing, short or damaged file (the German message has then been shown).
int Rdcom2();

// Converts the listing work file "ARB2" into the print list in its two passes.
void Genrnd();
// Enters the print list, once it is written, with the number of its pictures in the position's
// entry of the position list.
void mark_position(msk::ArbiRecord &arbi);

// Puts the blocks of the second stage back to their start values.
void reset_stage2_blocks();

} // namespace tovu
