// The running position's entry in the project's position list, as a program of the beam chain
// leaves it after writing the position's print list.
#pragma once

#include "Library/Msklib/shell/plsir.h"

namespace qel {

// Writes the entry that the hand-over ARBI holds into the position list, its listing marked as
// present (character 3 of the file-kind flags), so that the shell shows that listing instead of
// printing the input over it.
void mark_listing_present(msk::ArbiRecord &arbi);

} // namespace qel
