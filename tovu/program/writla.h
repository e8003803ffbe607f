// The stage case file "lastda.dat": the case data of every excavation stage, kept between the reading
// of the input file and the stage loop. 80-byte direct-access records, each one text line of
// "(10I8)" integers or "(5E16.9)" reals; stage s owns records (s - 1) * 200 + 1 to s * 200.
#pragma once

namespace tovu {

inline constexpr int kLastdaRecords = 200; // records per stage block

// Writes the current stage's case data of the input image (eindat.stage and the stage's elements of
// the per-stage arrays) into the stage's block. When the design is off (EBEM other than 1) the
// design switch is set to 2 first. Records a stage does not need keep their older contents. An open
// or write error, or a number too wide for its field, ends the program with its message.
void Writla(int stage);

// Reads the stage's block back into the same fields. Zero entries of the support list come back as
// the number of support rows plus 1; the second value of record 3 is 0 for stage 1 and that of the
// previous stage for a later one; a second safety factor of 0 becomes the first. Record 56 that
// cannot be read sets the design switch to 2. Returns 0, or the read status of the first other
// record that cannot be read; the German message has then been shown and the caller must not go on
// with the stage, whose fields are partly those of an earlier stage.
int Readla(int stage);

} // namespace tovu
