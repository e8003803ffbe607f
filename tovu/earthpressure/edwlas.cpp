// Pressure diagram of every load on one side of the wall: the load's edges are projected down to the
// wall along the friction-angle and slip-plane lines, and the load spread by the area rule, the wedge
// rule or the elastic rule, with the at-rest share of an increased active pressure.
#include "incl/boden.h"
#include "incl/erddr1.h"
#include "incl/lasten.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/pressure.h"

#include <cmath>

namespace tovu {

namespace {

// The resultant the wedge rule spreads, from the intensity and the kind of the load.
float wedge_resultant(int j) {
    const float q = lasten.QLA(j), a = lasten.XALA(j), b = lasten.YBL(j);
    const float w = lasten.XELA(j) - a;
    switch (lasten.LART(j)) {
    case 2:
        return q * w;
    case 3:
        return q * b * w / (2 * a + b);
    case 4:
        return q * b * w / (2 * w + 2 * a + b);
    case 5:
        return q * w / (lasten.XELA(j) + a);
    case 6:
        return q;
    case 7:
        return q / (2 * a);
    default:
        return 0.0f;
    }
}

// The diagram scaled in place by the layer coefficients K (the scaling needs a separate output).
void scale_by_layers(int k, RVec K, RVec z, RVec e, std::int16_t &n, std::int16_t &ierr) {
    plat::Arr<float, NMAX_SIDE> zs{}, es{};
    std::int16_t ns = 0;
    Edfakt(boden.IANZS(k), col(boden.DZ, k), K, 0.25f, n, z, e, NMAX_SIDE, layer_table_top(k), ns, RVec(zs),
           RVec(es), ierr);
    if (ierr == 0)
        copy_diagram(RVec(zs), RVec(es), ns, z, e, n);
}

} // namespace

void Edwlas(std::int16_t k, std::int16_t MODE, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    const int first = k == 1 ? 1 : lasten.IANZLE + lasten.IANZLS(1) + 1;
    const int last = k == 1 ? lasten.IANZLE + lasten.IANZLS(1) : lasten.IANZL;
    if (MODE == 1)
        erddru.IFROE = 0;
    const std::int16_t nl = boden.IANZS(k);
    plat::Arr<float, MAX_LAYERS> kk{}, tk{};
    for (int i = 1; i <= nl; ++i)
        kk(i) = MODE == 1 ? (erddru.KE == 2 ? erddru.WA(i, k) - erddru.WA0(i, k) : erddru.WA(i, k))
                          : erddru.WP(i, k);
    RVec del = MODE == 1 ? col(boden.DELA, k) : col(boden.DELP, k);
    RVec theta = MODE == 1 ? col(boden.THETAA, k) : col(boden.THETAP, k);
    auto fail = [&] { Fehler(IERR); };
    const bool at_rest_added = erddru.KE == 2 && k == 1 && MODE == 1;
    for (int j = first; j <= last; ++j) {
        erddru.KLDONE(j) = 0;
        if (MODE == 2 && (lasten.LART(j) != 1 || std::fabs(lasten.XALA(j)) > tol))
            continue;
        erddru.KLDONE(j) = 1;
        for (int i = 1; i <= nl; ++i) {
            if (boden.IASCH == 1 && j == lasten.IANZLE + 1)
                tk(i) = boden.TKFAKE(i);
            else
                tk(i) = lasten.LAGR(j) < 1 ? 1.0f : boden.TKFAKL(i, lasten.LAGR(j));
        }
        // Depths at the wall of the lines from the load's edges.
        float za1 = 0, za2 = 0, ze2 = 0;
        std::int16_t l1 = 0, l2 = 0, l3 = 0;
        if (std::fabs(lasten.XALA(j)) > tol || lasten.ZKLA(j) > layer_table_top(k) + tol) {
            Zkote(nl, col(boden.DZ, k), col(boden.PHI, k), lasten.XALA(j), lasten.ZKLA(j), 0.0f,
                  layer_table_top(k), za1, l1, IERR);
            if (IERR == 0)
                Zkote(nl, col(boden.DZ, k), theta, lasten.XALA(j), lasten.ZKLA(j), 0.0f, layer_table_top(k),
                      za2, l2, IERR);
            if (IERR != 0)
                return fail();
        }
        const bool bounded = std::fabs(lasten.XELA(j)) < 999.0f;
        if (bounded) {
            Zkote(nl, col(boden.DZ, k), theta, lasten.XELA(j), lasten.ZKLA(j), 0.0f, layer_table_top(k), ze2,
                  l3, IERR);
            if (IERR != 0)
                return fail();
        }
        RVec z = col(erddru.ZLA, j), e = col(erddru.ELA, j);
        std::int16_t &n = erddru.NLA(j);
        n = 0;
        const std::int16_t kbla = lasten.KBLA(j);
        const bool wedge = (kbla >= 1 && kbla <= 3) || (kbla == 0 && erddru.KE < 3);
        if (lasten.LART(j) == 1) {
            Edflla(za1, za2, l1, l2, lasten.QLA(j), nl, col(boden.DZ, k), RVec(kk), RVec(tk), NMAX_SIDE, 0.0f,
                   layer_table_top(k), n, z, e, IERR);
        } else if (wedge) {
            // The wedge leaves out the at-rest share only where the increased active pressure adds it
            // back below; under plain active pressure the load acts whole.
            const float share = kbla == 0 && at_rest_added ? 1.0f - erddru.PROZ : 1.0f;
            // A bounded kind without a far edge has no wedge to spread over: no diagram.
            if (bounded)
                Edblla(za1, ze2, l1, l3, wedge_resultant(j), kbla, lasten.ZP(j), nl, col(boden.DZ, k),
                       col(boden.PHI, k), del, theta, share, NMAX_SIDE, 0.0f, layer_table_top(k), n, z, e,
                       IERR);
        } else {
            Edfroe(lasten.LART(j), 0, lasten.XALA(j), lasten.XELA(j), lasten.ZKLA(j), lasten.YBL(j),
                   lasten.QLA(j), 1.0f, NMAX_SIDE, n, z, e, IERR);
            erddru.IFROE = 1;
            if (IERR == 0 && kbla == 4)
                scale_by_layers(k, RVec(kk), z, e, n, IERR);
        }
        if (IERR != 0)
            return fail();
        // The at-rest share of an increased active pressure.
        if (at_rest_added) {
            plat::Arr<float, NMAX_SIDE> zw{}, ew{};
            std::int16_t nw = 0;
            if (lasten.LART(j) == 1) {
                Edflla(za1, za2, l1, l2, lasten.QLA(j), nl, col(boden.DZ, k), col(erddru.WA0, k), RVec(tk),
                       NMAX_SIDE, 0.0f, layer_table_top(k), nw, RVec(zw), RVec(ew), IERR);
            } else if (kbla == 0 || kbla == 4) {
                Edfroe(lasten.LART(j), 0, lasten.XALA(j), lasten.XELA(j), lasten.ZKLA(j), lasten.YBL(j),
                       lasten.QLA(j), kbla == 0 ? erddru.PROZ : 1.0f, NMAX_SIDE, nw, RVec(zw), RVec(ew),
                       IERR);
                erddru.IFROE = 1;
                if (IERR == 0 && kbla == 4)
                    scale_by_layers(k, col(erddru.WA0, k), RVec(zw), RVec(ew), nw, IERR);
            }
            if (IERR == 0 && nw > 0 && !(kbla >= 1 && kbla <= 3)) {
                if (n > 0)
                    combine(z, e, n, RVec(zw), RVec(ew), nw, 2, NMAX_SIDE, IERR);
                else
                    copy_diagram(RVec(zw), RVec(ew), nw, z, e, n);
            }
            if (IERR != 0)
                return fail();
        }
        if (n > 0 && z(n) > 99.0f) {
            Cut(z, e, n, 99.0f, 0, NMAX_SIDE, z, e, n, IERR);
            if (IERR != 0)
                return fail();
        }
    }
}

} // namespace tovu
