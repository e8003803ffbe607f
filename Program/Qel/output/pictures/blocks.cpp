// The blocks the result pictures own.
#include "Program/Qel/output/pictures/blocks.h"

#include "incl/msskcm.h"

namespace qel {

Msskcm msskcm;

void reset_pictures_blocks() {
    msskcm = Msskcm{};
}

} // namespace qel
