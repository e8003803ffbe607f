// The input image, the work-file folder and the slip-surface results of the excavation program,
// one instance each per run.
#include "incl/eindat.h"
#include "incl/nachwe.h"
#include "incl/tvdatei.h"

namespace tovu {

Eindat eindat;
Tvdatei tvdatei;
Nachwe nachwe;

void reset_program_blocks() {
    eindat = Eindat{};
    tvdatei = Tvdatei{};
    nachwe = Nachwe{};
}

} // namespace tovu
