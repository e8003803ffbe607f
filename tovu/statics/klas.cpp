// Concentrated loads and support conditions of the wall beam: a force or moment at a node goes into
// the load vector, one inside an element splits it there; the head, the supports at the marked nodes
// and the foot are then imposed on the assembled system, in that order.
#include "incl/glloes.h"
#include "incl/grube.h"
#include "incl/lasten.h"
#include "incl/rech1.h"
#include "tovu/statics/statics.h"

#include <cmath>

namespace tovu {

namespace {

constexpr float same_depth = 0.001f;
constexpr std::int16_t held = -2;

int equation(int kind, int node) {
    return kind == 1 ? 2 * node - 1 : 2 * node;
}

} // namespace

// BOTTOM holds one bit per load (bit i - 1 for load i) that the element above applied at its lower
// node, so that several loads at one boundary are each added once. Loads are sorted by depth.
void Klas(float &XA, float &XE, std::int32_t &BOTTOM, RVec ZL, RVec QL, std::int16_t NL, std::int16_t &IERR) {
    IERR = 0;
    for (int i = 1; i <= lasten.IANZLW; ++i) {
        const int kind = lasten.LWART(i);
        if (kind != 1 && kind != 3)
            continue;
        const std::int32_t bit = std::int32_t{1} << (i - 1);
        const float z = lasten.ZALW(i);
        const int e = glloes.IKNOT - 1;
        if (std::fabs(XA - z) < same_depth) {
            if (BOTTOM & bit)
                BOTTOM &= ~bit;
            else
                glloes.LAST(equation(kind, e)) += lasten.ELAST(i);
        } else if (std::fabs(XE - z) < same_depth) {
            glloes.LAST(equation(kind, e + 1)) += lasten.ELAST(i);
            BOTTOM |= bit;
        } else if (XA < z && z < XE) {
            if (glloes.IKNOT >= MAX_NODES) {
                IERR = CODE_NODE_LIMIT;
                return;
            }
            glloes.LAST(equation(kind, e + 1)) += lasten.ELAST(i);
            Stmat(XA, z, ZL, QL, NL, IERR);
            if (IERR != 0)
                return;
            XA = z;
            glloes.STRAEG(e + 1) = glloes.STRAEG(e);
            glloes.GGST(e + 1) = glloes.GGST(e);
            glloes.IKNOT = static_cast<std::int16_t>(glloes.IKNOT + 1);
        }
    }
}

void Festh(std::int16_t FIRST) {
    switch (grube.KK) {
    case 0:
        break;
    case 2:
        Glf(1, held);
        Glf(2, held);
        break;
    default:
        if (grube.KK >= 3)
            Glf(2, held);
        else
            Glf(1, held);
        break;
    }
    for (int j = FIRST; j <= glloes.IKNOT - 1; ++j)
        if (glloes.KNOF(j) != 0)
            Glf(static_cast<std::int16_t>(2 * j - 1), glloes.KNOF(j));
    const int n = glloes.IKNOT;
    if (rech.KFF == 2 || rech.KFF == 3)
        Glf(static_cast<std::int16_t>(2 * n - 1), held);
    if (rech.KFF == 3)
        Glf(static_cast<std::int16_t>(2 * n), held);
}

} // namespace tovu
