// The input image and the work-file folder of the excavation program, one instance each per run.
#include "incl/eindat.h"
#include "incl/tvdatei.h"

namespace tovu {

Eindat eindat;
Tvdatei tvdatei;

void reset_program_blocks() {
    eindat = Eindat{};
    tvdatei = Tvdatei{};
}

} // namespace tovu
