// Defaults of a new continuous-beam input, with the field limits the masks use, and the saved output
// options "RUVAUS.DFT" that new inputs take over.
#pragma once

namespace qel {

// Fills m02 to m07 with the defaults of a new input, the field limits included.
void Rddfts();

// Mode 1 reads "RUVAUS.DFT" into m07; any other mode writes m07 into it.
void Ruvaus(int &mode);

} // namespace qel
