// The listing parts and pictures of the output program that are not built yet, declared with their
// arguments so the run calls them in its order; each has an empty stand-in in pending_output.cpp
// until its own module replaces it.
#pragma once

#include "platform/runtime/text.h"

namespace qel {

// Bending and shear design listing (with the design values per section and the design pictures'
// references); unit is the listing channel, prefix the 8-character picture-name prefix.
void Atxtbe(int &unit, const plat::Text<8> &prefix);
// Web openings listing.
void Atxtoe(int &unit);
// Deflection notes.
void Atxtzu(int &unit);

} // namespace qel
