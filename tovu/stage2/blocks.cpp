// The blocks of the second stage, one instance each for the run: the envelopes over all stages and
// the pressure envelopes. They start empty; the envelope driver fills them.
#include "incl/extre.h"
#include "tovu/stage2/stage2.h"

namespace tovu {

Extre extre;
Exdruck exdruck;

void reset_stage2_blocks() {
    extre = Extre{};
    exdruck = Exdruck{};
}

} // namespace tovu
