// The second stage's reading of one construction stage from "geserg.dat": the force lines, the
// pressure lines, the point flags, the active supports and the support forces of the stage.
#include "incl/tovucm.h"
#include "tovu/program/ergsp.h"
#include "tovu/stage2/envelope.h"
#include "tovu/stage2/missing.h"

namespace tovu {

void Ergle(std::int16_t &S) {
    // the file's own reader, on the record plan its writer uses
    if (!hand_over_present("geserg.dat")) {
        S = kHandOverMissing;
        return;
    }
    S = static_cast<std::int16_t>(read_geserg(tovucm.IAUS));
}

} // namespace tovu
