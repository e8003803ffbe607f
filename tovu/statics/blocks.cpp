// The blocks of the wall statics, one instance each for the whole run, and their one reset.
#include "incl/bettun.h"
#include "incl/elemcm.h"
#include "incl/glloes.h"
#include "tovu/statics/statics.h"

namespace tovu {

Glloes glloes;
Bettun bettun;
Elemcm elemcm;
StaticsRun statics_run;

void reset_statics_blocks() {
    glloes = Glloes{};
    bettun = Bettun{};
    elemcm = Elemcm{};
    statics_run = StaticsRun{};
}

} // namespace tovu
