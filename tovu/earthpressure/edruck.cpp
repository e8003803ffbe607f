// Active earth pressure of the earth side for the current state: soil weight and cohesion of the
// layers, the minimum earth pressure where asked for, and a sloping ground or a drop behind the wall.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/erddr1.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/pressure.h"

#include <cmath>

namespace tovu {

namespace {

using Work = WorkDiagram<NMAX_SIDE>;

// Weight plus cohesion (coefficients K and KC) from depth zt, raised to the minimum earth pressure
// when KMIN = 1, into w.
void weight_and_cohesion(int k, RVec K, RVec KC, float zt, Work &w, std::int16_t &ierr) {
    const float zw = wasser.ZW(k);
    const std::int16_t nl = boden.IANZS(k);
    Edg(nl, col(boden.DZ, k), K, col(boden.GA, k), col(boden.GAW, k), zw, zt, 1.0f, NMAX_SIDE,
        layer_table_top(k), w.n, w.Z(), w.E(), ierr);
    if (ierr != 0)
        return;
    Work c;
    Edc(nl, col(boden.DZ, k), KC, col(boden.DELA, k), col(boden.CA, k), zt, 1.0f, NMAX_SIDE,
        layer_table_top(k), c.n, c.Z(), c.E(), ierr);
    if (ierr != 0)
        return;
    if (c.n > 0 && w.n > 0)
        combine(w.Z(), w.E(), w.n, c.Z(), c.E(), c.n, 2, NMAX_SIDE, ierr);
    if (ierr != 0 || erddru.KMIN != 1)
        return;
    Work m;
    Edg(nl, col(boden.DZ, k), col(erddru.WAM, k), col(boden.GA, k), col(boden.GAW, k), zw, zt, 1.0f,
        NMAX_SIDE, layer_table_top(k), m.n, m.Z(), m.E(), ierr);
    if (ierr == 0 && m.n > 0 && w.n > 0)
        combine(w.Z(), w.E(), w.n, m.Z(), m.E(), m.n, 3, NMAX_SIDE, ierr);
}

} // namespace

void Edruck(std::int16_t k, std::int16_t &IERR) {
    IERR = 0;
    RVec zdr = col(erddru.ZDR, k), edr = col(erddru.EDR, k);
    std::int16_t &ndr = erddru.NDR(k);
    auto done = [&] {
        if (IERR != 0)
            Fehler(IERR);
    };
    const float beta = berme.BETA(k), x1 = berme.X1(k), x2 = berme.X2(k), dh = berme.DH(k);
    const float zaus = aushub.ZAUS(k);
    const std::int16_t s = beta < 0.0f ? -1 : 1;
    Work w;
    weight_and_cohesion(k, col(erddru.WA, k), col(erddru.WAC, k), zaus, w, IERR);
    if (IERR != 0)
        return done();
    copy_diagram(w.Z(), w.E(), w.n, zdr, edr, ndr);
    if (std::fabs(beta) <= 0.001f)
        return;

    if (std::fabs(x1 - x2) < 0.001f && dh < 0.0f) {
        // A drop behind the wall: only the part above the slip line from the foot of the drop acts.
        float zout = 0.0f;
        std::int16_t layer = 0;
        Zkote(boden.IANZS(k), col(boden.DZ, k), col(boden.THETAA, k), x2, zaus - dh, 0.0f, layer_table_top(k),
              zout, layer, IERR);
        if (IERR == 0)
            Cut(zdr, edr, ndr, zout, 0, NMAX_SIDE, zdr, edr, ndr, IERR);
        if (IERR != 0)
            return done();
    } else {
        // The sloped ground, its plane continued to the wall.
        const float zt2 = s > 0 ? zaus + std::tan(beta) * x1 : zaus + dh + std::tan(beta) * x2;
        Work b;
        weight_and_cohesion(k, col(erddru.WAB, k), col(erddru.WAB, k), zt2, b, IERR);
        if (IERR != 0)
            return done();
        if (zaus < zt2 && b.n >= 2 && b.z(2) > b.z(1)) {
            b.e(1) = b.e(2) - (b.z(2) - zaus) * (b.e(2) - b.e(1)) / (b.z(2) - b.z(1));
            b.z(1) = zaus;
        }
        if (b.n > 0)
            combine(zdr, edr, ndr, b.Z(), b.E(), b.n, static_cast<std::int16_t>(3 * s), NMAX_SIDE, IERR);
        if (IERR != 0)
            return done();
    }
    // The ground level beyond the slope bounds the pressure from the other side.
    Work b;
    weight_and_cohesion(k, col(erddru.WA, k), col(erddru.WAC, k), zaus - dh, b, IERR);
    if (IERR == 0 && b.n > 0)
        combine(zdr, edr, ndr, b.Z(), b.E(), b.n, static_cast<std::int16_t>(-3 * s), NMAX_SIDE, IERR);
    if (IERR == 0 && ndr > 0 && zdr(1) < zaus - 0.001f)
        Cut(zdr, edr, ndr, zaus, 1, NMAX_SIDE, zdr, edr, ndr, IERR);
    done();
}

} // namespace tovu
