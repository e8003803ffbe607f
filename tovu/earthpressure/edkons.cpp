// Active pressure with a consolidating top layer: within the layer its full pressure, below it the
// pressure of a weightless top layer, to which the layer's weight comes back as a load.
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/erddr1.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/pressure.h"

namespace tovu {

void Edkons(std::int16_t k, std::int16_t &IERR) {
    IERR = 0;
    const float beta = berme.BETA(k), ga = boden.GA(1, k), gaw = boden.GAW(1, k);
    auto restore = [&] {
        berme.BETA(k) = beta;
        boden.GA(1, k) = ga;
        boden.GAW(1, k) = gaw;
    };
    berme.BETA(k) = 0.0f;
    RVec z = col(erddru.ZDR, k), e = col(erddru.EDR, k);
    Edruck(k, IERR);
    if (IERR != 0)
        return restore();
    // The top layer's own part, down to its bottom below the top of the layer table.
    plat::Arr<float, NMAX_SIDE> zt{}, et{};
    std::int16_t nt = 0;
    copy_diagram(z, e, erddru.NDR(k), RVec(zt), RVec(et), nt);
    cut_above(RVec(zt), RVec(et), nt, layer_table_top(k) + boden.DZ(1, k), NMAX_SIDE, IERR);
    if (IERR != 0)
        return restore();
    boden.GA(1, k) = boden.GAW(1, k) = 0.0f;
    Edruck(k, IERR);
    restore();
    if (IERR == 0 && nt > 0 && erddru.NDR(k) > 0)
        combine(z, e, erddru.NDR(k), RVec(zt), RVec(et), nt, 2, NMAX_SIDE, IERR);
}

} // namespace tovu
