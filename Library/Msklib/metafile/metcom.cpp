// The blocks of the metafile layer and their reset: writer state, screen-mode state, viewer state
// and the line buffer of the picture dialog.
#include "incl/metcom.h"
#include "incl/bsaus.h"
#include "incl/dlgbuf.h"
#include "incl/ogracom.h"

#include "Library/Msklib/metafile/metafile.h"

#include <cmath>

namespace msk {

Metcom metcom;
Ogracom ogracom;
Bsaus bsaus;
Dlgbuf dlgbuf;

void reset_metafile_blocks() {
    metcom = {};
    ogracom = {};
    bsaus = {};
    dlgbuf = {};
}

int nint(double v) {
    constexpr double kLimit = 1073741824.0;
    if (!(v == v))
        return 0;
    if (v > kLimit)
        return static_cast<int>(kLimit);
    if (v < -kLimit)
        return -static_cast<int>(kLimit);
    return static_cast<int>(std::round(v));
}

} // namespace msk
