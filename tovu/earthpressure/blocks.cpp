// The engine's shared data blocks, one instance each for the whole run. They start zeroed (the
// constants with their values); the start-up, the input reader and the stage set-up fill them.
#include "tovu/earthpressure/blocks.h"

#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/boden.h"
#include "incl/const.h"
#include "incl/erddr1.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/quepr.h"
#include "incl/rech1.h"
#include "incl/tovucm.h"
#include "incl/wasser.h"

namespace tovu {

Const konst;
Grube grube;
Boden boden;
Wasser wasser;
Lasten lasten;
Aushub aushub;
Berme berme;
Erddru erddru;
Rech rech;
Tovucm tovucm;
Quepr quepr;
Bettun bettun;

void reset_earthpressure_blocks() {
    grube = Grube{};
    boden = Boden{};
    wasser = Wasser{};
    lasten = Lasten{};
    aushub = Aushub{};
    berme = Berme{};
    erddru = Erddru{};
    rech = Rech{};
    tovucm = Tovucm{};
    quepr = Quepr{};
    bettun = Bettun{};
}

} // namespace tovu
