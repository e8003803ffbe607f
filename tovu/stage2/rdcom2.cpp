// The restore of the first stage's calculation state from "commons.dat", through the one record
// list its writer uses.
#include "tovu/program/wrcom2.h"
#include "tovu/stage2/missing.h"
#include "tovu/stage2/stage2.h"

namespace tovu {

int Rdcom2() {
    if (!hand_over_present("commons.dat"))
        return kHandOverMissing;
    return read_commons();
}

} // namespace tovu
