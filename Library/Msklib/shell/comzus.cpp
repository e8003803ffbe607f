// The position-shell words of the running program.
#include "Library/Msklib/shell/comzus.h"

namespace msk {

Comzus comzus;

void reset_comzus() {
    comzus = Comzus{};
}

} // namespace msk
