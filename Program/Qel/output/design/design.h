// The design listings of the output program: bending and shear design, the design values per
// section, the web openings and the deflections, each written from its template blocks of
// "AUSQEL.TXT" into the print list.
#pragma once

#include "platform/runtime/text.h"

#include <string_view>

namespace qel {

// Bending design table, design values per section, the references to the design pictures 109 and
// 103, the shear design table, the deep-beam note and the closing note on shear reinforcement.
// `unit` is the listing channel, `prefix` the 8-character picture-name prefix of the position.
void Atxtbe(int &unit, const plat::Text<8> &prefix);

// Design values per section from the engine's design-point file "ZWISCH.TMP": kh, the relative
// moment and two further coefficients per design point, positive moments on the left half of the
// line, negative ones on the right. A file that cannot be opened or read ends the table with a note
// in the listing and a message; the listing goes on.
void Atxtbz(int &unit, const plat::Text<8> &prefix);

// Web openings: section forces at the edges and the middle of each opening, the chord design, the
// chord shear check and the chord and hanging reinforcement. Nothing without a record 546.
void Atxtoe(int &unit);

// Deflections under service load per span (elastic, state I, state II and the probable value at the
// start and the end of creep) with the notes on spans that have only the elastic value.
void Atxtzu(int &unit);

// True when the first n characters of the two texts are equal (a text shorter than n counts as
// blank-filled); true for n <= 0.
bool Txtgle(std::string_view first, std::string_view second, int n);

} // namespace qel
