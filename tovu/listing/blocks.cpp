// The one instance of each of the listing's blocks.
#include "tovu/listing/blocks.h"

namespace tovu {

Kopf kopf;
Ausdrs ausdrs;

void reset_listing_blocks() {
    kopf = Kopf{};
    ausdrs = Ausdrs{};
}

} // namespace tovu
