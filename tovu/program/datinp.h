// The reader of the position's input file "ARB1" (framed binary records, written by the excavation
// input program of the environment). It fills the input image and keeps every stage's case data in
// "lastda.dat".
#pragma once

namespace tovu {

// Reads the whole file from the open channel UNIT into eindat and writes each stage through Writla.
// Records R1 to R102 must all be there; the optional tail from R103 on may end after any whole
// record, and what it lacks is completed (general loads copied into the stages whose own loads the
// tail did not give, design by partial safety factors off, factors 1.35 and 1.1); a record cut or
// damaged inside the tail is a read error. Returns 0, or the status of the first fault: a record
// that cannot be read, a count beyond its array (anywhere in the file), or a stage
// block of "lastda.dat" that cannot be read back. The German message naming the file and the record
// has then been shown; nothing is stored beyond the image's arrays.
int Datinp(int unit);

} // namespace tovu
