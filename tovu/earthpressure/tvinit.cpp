// The engine's start values: the constants block and the listing switches of tovucm.
#include "incl/const.h"
#include "incl/tovucm.h"
#include "tovu/earthpressure/blocks.h"

#include <cmath>

namespace tovu {

void Tvinit() {
    konst.PI = 4.0f * std::atan(1.0f);
    konst.RAD = konst.PI / 180.0f;
    konst.R99 = 99.0f;
    konst.R999 = 999.0f;
    konst.RNULL = -3.3e38f;
    konst.RNULLT = -3.2e38f;
    konst.INULL = -32767;
    konst.STRICH = "_";
    tovucm.KAUSG.fill(1);
}

} // namespace tovu
