// Pressure ordinates at the top and bottom of one soil layer from the vertical stress, which is
// carried down through the layer by its weight.
#include "tovu/earthpressure/numerics.h"

namespace tovu {

void Eoeu(float &SIG, float K, float GAM, float H, float DIV, float ZT, float &ETOP, float &ZBOT,
          float &EBOT) {
    ETOP = K * SIG / DIV;
    SIG = SIG + H * GAM;
    ZBOT = ZT + H;
    EBOT = K * SIG / DIV;
}

} // namespace tovu
