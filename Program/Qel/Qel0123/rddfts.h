// Defaults of a new input and the saved output options "RUVAUS.DFT".
#pragma once

namespace qel {

// Fills m02 to m07 with the defaults of a new input, the field limits included.
void Rddfts();

// Mode 1 reads "RUVAUS.DFT" into m07; any other mode writes m07 into it.
void Ruvaus(int &mode);

} // namespace qel
