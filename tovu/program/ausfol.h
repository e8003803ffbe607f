// The support state carried from stage to stage in "lschri.dat": prescribed displacement, preload and
// the anchor length to start from of every support, ZRMAX, IZV and KATYPA.
#pragma once

#include <cstdint>

namespace tovu {

// MODE 1 writes the state after a stage; any other mode reads it before a stage: in stage 1
// (tovucm.IAUS at most 1) from the input values of GRUBE, later from the file. ISTAT 0, or the read
// status of a file that is missing or too short (its German message has been shown; the stage must
// not be computed with the values of an earlier one).
void Ausfol(std::int16_t MODE, std::int16_t &ISTAT);

} // namespace tovu
