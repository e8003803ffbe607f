// The design's shared data blocks, one instance each for the whole run: section rows, design
// parameters, the zone integrals of the concrete sections and the sheet-pile tables. They start
// zeroed (the parameters with their defaults); the input set-up and the profile reader fill them.
#include "tovu/design/blocks.h"
#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/quekr.h"
#include "incl/quere.h"
#include "incl/quesp.h"
#include "incl/spund.h"
#include "incl/zonint.h"
#include "tovu/design/stage.h"

namespace tovu {

Zonint zonint;
Quere quere;
Bempar bempar;
Spund spund;
Quesp quesp;
Bemort bemort;
Bemerg bemerg;
Quekr quekr;

void reset_design_blocks() {
    zonint = Zonint{};
    quere = Quere{};
    bempar = Bempar{};
    spund = Spund{};
    quesp = Quesp{};
    bemort = Bemort{};
    bemerg = Bemerg{};
    quekr = Quekr{};
    momabm_state = MomabmState{};
    design_seam() = DesignSeam{};
}

} // namespace tovu
