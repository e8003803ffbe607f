// The line routines of the excavation listing: every table routine fills the print line ZEILE of
// kopf and hands it to Laserd, which writes it as 72-character records into the listing work file
// "ARB2" (channel 2 of the engine's channel table). Control records begin with "$" in column 1.
#pragma once

#include "platform/runtime/text.h"

#include <cstdint>
#include <span>

namespace tovu {

// Fills S over its whole length with blanks.
template <std::size_t N> void Clstr(plat::Text<N> &S) {
    S = "";
}

// Writes ZEILE into "ARB2" and blanks it. Table mode (KZMOD = 0): pending text and the line as one
// record of 72 columns. Line mode: the pending text, then the line; a line whose column 67 is not
// blank is broken behind its last blank within columns 1 to 67, and the rest waits in ZPUFF to be
// joined by one blank to the next line (a rest of 68 characters or more is broken again at once).
// Nothing is lost: a word without a blank to break at is cut at column 72 and its rest carried, and
// text beyond column 72 after a blank column 67 is carried as well. A control record ("$" in
// column 1) never joins pending text: the pending text is written as its own record first.
void Laserd();

// A keep-together record "$NN" (format "('$',I2)") through Laserd; the second argument is not read.
void Zzeil(std::int16_t nn, std::int16_t unused);

// One blank line: line mode on, pending text written, then "$ 1" and a blank record.
void Drlzei();

// The table head held in TKOPF1 and TKOPF2: "$ 5", "$TBON", the templates (the first one only when
// it is not blank in columns 1 to 72; "_" in columns 1 to 20 becomes the hard blank 0xFF), the
// rule, "$TBOF"; then table mode and both templates blank.
void Tbkopf();

// The rule under a table head: "-" from the first column either template uses to one column before
// the last one.
void Zeiltb();

// Section heading N (program text 1275 + N) with its "=" underline, kept together with the next 16
// records (24 when BIG is not 0), followed by a blank line.
void Drkopf(std::int16_t N, std::int16_t BIG);

// Two rows of extreme values F(1..3): KIND 1 and 2 the largest and smallest moment with its normal
// and shear force, 3 and 4 the largest and smallest shear force with its moment and normal force;
// PER 1 or 2 prints the units of one pile, otherwise those per metre of wall.
void Drextr(std::span<const float, 3> F, std::int16_t KIND, std::int16_t PER);

} // namespace tovu
