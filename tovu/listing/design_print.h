// Parts of the design print of a construction stage.
#pragma once

namespace tovu {

// The moment reduction of the stage's design: the reduced field moment with its depth and the
// amount taken off, and the reduced support moment with its depth, each depth also as a level when
// the input gives the datum; one line saying that nothing was reduced when the field moment was not.
void Drmab();

} // namespace tovu
