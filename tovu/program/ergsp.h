// The hand-over file "geserg.dat": the force lines of every excavation stage for the second stage,
// 80-byte direct-access text records ("(10I8)" integers, "(5E16.9)" reals); record 1 holds the first
// record of each of up to ten stage blocks.
#pragma once

namespace tovu {

// Appends stage tovucm.IAUS from RECH, AUSHUB and GRUBE; for stage 1 the start table is built anew.
// Returns 0, or the status of a start table that cannot be read in a later stage or of a stage
// number beyond ten (the German message has then been shown). A write error ends the program.
int Ergsp();

// Reads the block of the stage back into the same fields (the second stage's reading of the file).
// Returns 0 or the read status; the message has then been shown.
int read_geserg(int stage);

} // namespace tovu
