// The blocks the result pictures own.
#include "Program/Qel/output/pictures/blocks.h"

#include "incl/msskcm.h"

namespace qel {

Msskcm msskcm;
Zonecm zonecm;

void reset_pictures_blocks() {
    msskcm = Msskcm{};
    zonecm = Zonecm{};
}

} // namespace qel
