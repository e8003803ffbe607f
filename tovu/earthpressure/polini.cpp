// The zero diagram over the whole wall, from the wall top down to the engine's depth bound. Every
// pressure and force diagram of a state starts from it.
#include "incl/const.h"
#include "incl/grube.h"
#include "tovu/earthpressure/diagram.h"

namespace tovu {

void Polini(RVec Z, RVec W, std::int16_t &N) {
    N = 2;
    Z(1) = -grube.ZOWA;
    Z(2) = konst.R99;
    W(1) = 0.0f;
    W(2) = 0.0f;
}

} // namespace tovu
