// The converter of the beam input into the engine input: reads the position's work file "ARB1" into
// the beam blocks and writes the keyword blocks of "POS.MRV" that the engine reads.
#pragma once

#include <string>
#include <vector>

namespace qel {

// Reads "ARB1" (work folder) with Rddat and writes "POS.MRV" beside it. A failed open ends the
// program inside Openan; a failed write ends the file with the line "TRFER-ERROR" where it can.
// Returns the reader's status: when it is not 0 the input was read in part and nothing is written.
// A beam whose loads from self-weight do not fit beside its entered loads is not converted: the run
// ends (end_after_failure) with the reason, and nothing is written.
int Ruvo3();

// The lines of "POS.MRV" for the blocks m02 to m06 as they stand, the load block ALAST included
// (written by Trflst on `channel`, which the caller has open). The blocks are changed as the
// converter changes them: free ends get width 0, the load count loses its self-weight hundreds
// when the beam has no self-weight.
void write_engine_input(int channel);

} // namespace qel
