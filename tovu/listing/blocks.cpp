// The one instance of each of the listing's blocks.
#include "tovu/listing/blocks.h"

#include "incl/bodnam.h"
#include "incl/lagrup.h"
#include "incl/tiefan.h"

namespace tovu {

Kopf kopf;
Ausdrs ausdrs;
Lagrup lagrup;
Bodnam bodnam;
Tiefan tiefan;

void reset_listing_blocks() {
    kopf = Kopf{};
    ausdrs = Ausdrs{};
    lagrup = Lagrup{};
    bodnam = Bodnam{};
    tiefan = Tiefan{};
}

} // namespace tovu
