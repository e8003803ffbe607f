// The first half of the listing's echo of the beam input: general data and materials, spans with
// their parts and moments of inertia, cross-sections, supports, columns, web openings and the
// references to the system and beam pictures.
#pragma once

#include "platform/runtime/text.h"

#include <string>

namespace qel {

// Writes the echo part 1 to the print channel; picture names are the prefix followed by "101",
// "105" or "106". Stores each span's main cross-section area (cm²) in m03 and the count of spans
// with web openings in m06. In the print run (shell state 5) no picture is named.
void Atxte1(int &print_channel, const plat::Text<8> &prefix);

// The letter of support t as the listing names it: "O" for a cantilever end at the left, then "A",
// "B", ...
std::string support_name(int t);

} // namespace qel
