// Results of a solved state: the end forces of every element and the support reactions, then the
// deflection, moment and shear lines at result points along the wall (every grid step, every point
// of the load diagram, the element ends, a recorded support depth and the zeros of the shear force),
// the sum of the subgrade reaction in front of the wall and the values the toe search decides by.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/bettun.h"
#include "incl/elemcm.h"
#include "incl/erddr1.h"
#include "incl/glloes.h"
#include "incl/grube.h"
#include "incl/rech1.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/numerics.h"
#include "tovu/statics/segment.h"
#include "tovu/statics/statics.h"

#include <cmath>

namespace tovu {

namespace {

constexpr float same_depth = 0.001f;
constexpr float near_zero = 0.005f;
constexpr std::int16_t bit_node = 1, bit_grid = 2, bit_zero = 8, bit_contact = 64;

// Element end forces K u from the packed stiffness of element e.
void end_forces(int e, double f[4]) {
    const int idx[4][4] = {{1, 2, 4, 7}, {2, 3, 5, 8}, {4, 5, 6, 9}, {7, 8, 9, 10}};
    for (int i = 0; i < 4; ++i) {
        f[i] = 0.0;
        for (int j = 0; j < 4; ++j)
            f[i] += glloes.STEIF(idx[i][j], e) * glloes.LAST(2 * e - 1 + j);
    }
}

// The walk over the result points of one call.
struct Walk {
    RVec z, q;
    std::int16_t &n_points;
    IVec flags{rech.ITSCH};
    float grid = 0.25f, zg = 0.0f;
    double y[15] = {}, yp[15] = {};
    float x = 0.0f; // local position of the state
    float h = 0.0f;
    StageWork work{};       // the integrator's scratch
    SegTable tab{}, rows{}; // the element's table, and its rows for the interval being integrated
    std::int16_t ntab = 0, nrows = 0;
    bool record_support = false;

    DVec state() { return DVec(y, 15); }
    double ei() const { return elemcm.QW(5); }
    double w() const { return ei() != 0.0 ? y[8] / ei() : 0.0; }

    // Integrates from x to the local coordinate t, stopping at every segment boundary.
    void integrate_to(float t) {
        const float L = elemcm.RL;
        elemcm.KBETON = 0;
        while (std::fabs(t - x) > L * 1e-6f) {
            float end = t;
            Betau(x, end, tab, ntab);
            float step = std::fmin(std::fabs(h), end - x);
            if (step > 0.0f)
                h = step;
            elemcm.XEND = end;
            float relerr = 1e-5f;
            std::int16_t status = 0;
            rows_between(tab, ntab, x, end, rows, nrows);
            Dfglin(x, end, h, L * 1e-4f, state(), DVec(yp, 15), 15, Betaz, work, rows, nrows, relerr, 1e-5f,
                   status);
            if (status != 0)
                elemcm.KWARN = CODE_INACCURATE;
            x = end;
        }
        x = t;
    }

    void store(int n) {
        rech.RWW(n) = static_cast<float>(w() * 1000.0);
        statics_run.slope(n) = static_cast<float>(ei() != 0.0 ? -y[10] / ei() * 1000.0 : 0.0); // w' = -phi
        rech.RMO(n) = static_cast<float>(y[4]);
        rech.RQU(n) = static_cast<float>(y[2]);
    }

    // Inserts a point at depth zi before point n (ordinate interpolated, flags of point n).
    bool insert(int n, float zi, std::int16_t &ierr) {
        Einf(static_cast<std::int16_t>(n), zi, z, q, flags, n_points, ierr);
        return ierr == 0;
    }
};

} // namespace

// Integration warnings are kept in KWARN of the element block (CODE_INACCURATE) for the caller.
// WSTM and WSTQ keep the ends of the first elements as far as their 12 entries reach: the moment
// reduction reads them by support, and no wall has more than 10 supports.
void Aufsch(std::int16_t MODE, RVec ZL, RVec QL, std::int16_t &NL, std::int16_t &IERR) {
    IERR = 0;
    elemcm.KWARN = 0;
    rech.SBETT = 0.0f;
    bool stop_sum = false;
    const float zlim =
        erddru.KER == 0 || (erddru.KER == 2 && aushub.KATYP < 2) ? aushub.ZLN : aushub.ZAUS(2) - berme.DH(2);
    if (MODE > 0)
        rech.ZQ0 = 0.0f;
    Walk walk{ZL, QL, NL};
    walk.grid = aushub.ZF > 40.0f ? 0.5f : 0.25f;
    const int elements = glloes.IKNOT - 1;

    // The element ends (twice at every inner node) become points of the load diagram.
    if (MODE > 0) {
        plat::Arr<float, DIAGRAM_POINTS> ze{}, we{};
        plat::Arr<std::int16_t, DIAGRAM_POINTS> fe{}, mark{};
        std::int16_t ne = 0;
        for (int e = 1; e <= elements; ++e) {
            ze(++ne) = glloes.ZKOOR(1, e);
            ze(++ne) = glloes.ZKOOR(2, e);
        }
        Polso0(DIAGRAM_POINTS, ZL, QL, IVec(rech.ITSCH), NL, RVec(ze), RVec(we), IVec(fe), ne, 1, 0, 0, ZL,
               QL, IVec(rech.ITSCH), NL, IVec(mark), IERR);
        if (IERR != 0)
            return;
    }

    int n = 0;
    for (int e = 1; e <= elements; ++e) {
        elemcm.QW(5) = glloes.STRAEG(e);
        double f[4];
        end_forces(e, f);
        if (MODE != 1)
            for (int i = 0; i < 4; ++i)
                glloes.AUFLK(2 * e - 1 + i) -= f[i];
        const double Q = glloes.EISPK(1, e) - f[0];
        const double M = glloes.EISPK(2, e) - f[1];
        if (e <= 12) {
            rech.WSTQ(e) = static_cast<float>(Q);
            rech.WSTM(e) = static_cast<float>(M);
        }
        if (e + 1 <= 12)
            rech.WSTM(e + 1) = static_cast<float>(f[3] - glloes.EISPK(4, e));
        if (MODE <= 0)
            continue;

        // Start state at the upper node.
        const float top = glloes.ZKOOR(1, e), bottom = glloes.ZKOOR(2, e);
        for (double &v : walk.y)
            v = 0.0;
        walk.y[2] = Q;
        walk.y[4] = M;
        walk.y[8] = walk.ei() * glloes.LAST(2 * e - 1);
        walk.y[10] = walk.ei() * glloes.LAST(2 * e);
        elemcm.XA = top;
        elemcm.RL = bottom - top;
        walk.x = 0.0f;
        walk.h = 0.1f * elemcm.RL;
        Betab(top, bottom, walk.tab, walk.ntab, SEG_ROWS, ZL, QL, NL, IERR);
        if (IERR != 0)
            return;
        elemcm.XEND = elemcm.RL;
        Betaz(0.0f, walk.state(), DVec(walk.yp, 15), walk.tab, walk.ntab);

        // First result point: the element's top.
        ++n;
        walk.store(n);
        if (aushub.INDZV > 0 && !walk.record_support && std::fabs(ZL(n) - rech.ZZV) < same_depth) {
            rech.WAN(aushub.INDZV) = static_cast<float>(walk.w());
            walk.record_support = true;
        }
        rech.ITSCH(n) |= bit_node;
        if (std::fabs(top - walk.zg) < same_depth)
            rech.ITSCH(n) |= bit_grid;

        for (;;) {
            if (ZL(n) > zlim) {
                if (walk.y[14] > 0.001 && !stop_sum)
                    rech.SBETT += static_cast<float>(walk.y[14]);
                if (walk.y[14] < -0.001)
                    stop_sum = true;
            }
            walk.y[12] = walk.y[13] = walk.y[14] = 0.0;
            if (ZL(n) >= bottom - same_depth || n >= NL)
                break;
            ++n;
            // The grid depth follows the points (a head below depth 0 starts the grid further down).
            while (ZL(n - 1) >= walk.zg - same_depth)
                walk.zg += walk.grid;
            if (walk.zg + same_depth < ZL(n) && walk.zg <= bottom + same_depth) {
                if (!walk.insert(n, walk.zg, IERR))
                    return;
                rech.ITSCH(n) = bit_grid;
            } else {
                if (std::fabs(ZL(n) - walk.zg) < same_depth)
                    rech.ITSCH(n) |= bit_grid;
                if ((rech.ITSCH(n) & bit_contact) == 0)
                    rech.ITSCH(n) |= bit_node;
            }
            if (ZL(n) > bottom + same_depth) {
                --n;
                break;
            }
            bool support_here = false;
            if (aushub.INDZV > 0 && !walk.record_support) {
                if (ZL(n) > rech.ZZV + same_depth && rech.ZZV > ZL(n - 1) + same_depth) {
                    if (rech.ITSCH(n) == bit_grid) {
                        ZL(n) = rech.ZZV;
                        QL(n) = QL(n - 1) +
                                (QL(n + 1) - QL(n - 1)) * (rech.ZZV - ZL(n - 1)) / (ZL(n + 1) - ZL(n - 1));
                        rech.ITSCH(n) = bit_node;
                        walk.zg -= walk.grid;
                    } else {
                        if (!walk.insert(n, rech.ZZV, IERR))
                            return;
                        rech.ITSCH(n) = bit_node;
                    }
                    support_here = true;
                } else if (std::fabs(ZL(n) - rech.ZZV) < same_depth) {
                    rech.ITSCH(n) |= bit_node;
                    support_here = true;
                }
            }
            if (std::fabs(ZL(n) - ZL(n - 1)) < same_depth) {
                if (ZL(n) < bottom - same_depth) {
                    rech.RWW(n) = rech.RWW(n - 1);
                    rech.RMO(n) = rech.RMO(n - 1);
                    rech.RQU(n) = rech.RQU(n - 1);
                    rech.ITSCH(n) = rech.ITSCH(n - 1);
                    continue;
                }
                --n;
                break;
            }

            // Integrate to point n; a zero of the shear inside the interval becomes a point of its
            // own, and the integration is repeated to it from the saved state.
            double saved[15];
            for (int k = 0; k < 15; ++k)
                saved[k] = walk.y[k];
            const float saved_x = walk.x;
            walk.integrate_to(ZL(n) - top);
            if (support_here) {
                rech.WAN(aushub.INDZV) = static_cast<float>(walk.w());
                walk.record_support = true;
            }
            bool skip = elemcm.KBETON != 0;
            if (std::fabs(rech.ZQ0 - ZL(n - 1)) < near_zero) {
                rech.ZQ0 = ZL(n - 1);
                skip = true;
            } else if (std::fabs(rech.ZQ0 - ZL(n)) < near_zero) {
                rech.ZQ0 = ZL(n);
                skip = true;
            }
            if (!skip) {
                const float hl = ZL(n) - ZL(n - 1);
                float x1 = 0.0f, x2 = 0.0f;
                Qugl((QL(n) - QL(n - 1)) * 0.5f / hl, QL(n - 1), -rech.RQU(n - 1), x1, x2);
                float at = -1.0f;
                for (float r : {x2, x1}) {
                    if (r > 0.0f && r < near_zero) {
                        rech.ITSCH(n - 1) |= bit_zero;
                        break;
                    }
                    if (r > near_zero && r < hl - near_zero) {
                        at = r;
                        break;
                    }
                    if (r >= hl - near_zero && r <= hl) {
                        rech.ITSCH(n) |= bit_zero;
                        break;
                    }
                }
                if (at > 0.0f) {
                    const float zi = ZL(n - 1) + at;
                    if (walk.zg > zi && rech.ITSCH(n) == bit_grid && n < NL) {
                        QL(n) =
                            QL(n - 1) + (QL(n + 1) - QL(n - 1)) * (zi - ZL(n - 1)) / (ZL(n + 1) - ZL(n - 1));
                        ZL(n) = zi;
                        walk.zg -= walk.grid;
                    } else if (!walk.insert(n, zi, IERR)) {
                        return;
                    }
                    rech.ITSCH(n) = bit_zero;
                    rech.ZQ0 = zi;
                    for (int k = 0; k < 15; ++k)
                        walk.y[k] = saved[k];
                    walk.x = saved_x;
                    walk.integrate_to(ZL(n) - top);
                }
            }
            walk.store(n);
        }
        if (walk.zg > bottom + same_depth)
            walk.zg -= walk.grid;
    }
    if (MODE < 0)
        return;

    // Summary values of the embedment check.
    const int nk = glloes.IKNOT;
    const float eta2 = aushub.ETA2 != 0.0f ? aushub.ETA2 : 1.0f;
    rech.AZUL = rech.EPH * aushub.ETA / eta2;
    if (grube.KW == 2) {
        rech.AZUL = rech.EPH;
        rech.AZULW = rech.EWID;
    }
    const float a = grube.KW == 2 && rech.KWEIS == 2 ? rech.AZULW : rech.AZUL;
    float v = bettun.NBETTI(2) == 0 ? static_cast<float>(glloes.AUFLK(2 * nk - 3)) : rech.SBETT;
    if (aushub.KEW == 1)
        v += grube.KW == 2 ? rech.AZULW : rech.AZUL;
    rech.AVORH = rech.AVORHW = v;
    if (grube.KW == 2) {
        rech.AVORH = rech.DELE + v;
        if (rech.KWEIS == 1)
            v = rech.DELE + v;
    }
    if (rech.KFF == 3) {
        if (grube.KW == 2) {
            rech.AVORH = static_cast<float>(0.5 * glloes.AUFLK(2 * nk - 1)) + rech.DELE + rech.EWID;
            rech.AVORHW = rech.AZULW;
        } else {
            rech.AVORH = rech.AZUL;
        }
        rech.DAFI = static_cast<float>(-glloes.AUFLK(2 * nk));
    } else if (rech.KFF == 0) {
        rech.DAFI = v - a;
    }
    for (int k = 1; k <= nk; ++k) {
        const std::int16_t s = glloes.KNOF(k);
        if (s >= 1) {
            rech.PAN(s) = static_cast<float>(glloes.AUFLK(2 * k - 1));
            rech.WAN(s) = static_cast<float>(glloes.LAST(2 * k - 1));
        }
    }
    if (MODE != 0)
        NL = static_cast<std::int16_t>(n);
}

} // namespace tovu
