// Element stiffness of the wall on a depth-variable subgrade: the beam-on-subgrade equations of one
// element are integrated piecewise between the depths where the subgrade or the load changes, the
// transfer matrix gives the 4 x 4 stiffness, a particular solution the equivalent nodal loads; both
// are added into the skyline system of GLLOES and kept for the recovery of the element forces.
#include "incl/bettun.h"
#include "incl/elemcm.h"
#include "incl/glloes.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/statics/segment.h"
#include "tovu/statics/statics.h"

#include <cmath>

namespace tovu {

namespace {

constexpr float kind_subgrade = 209.0f;
constexpr float kind_load = 308.0f;

// Adds one row of the segment table; false when the table is full.
bool add_row(SegTable &tab, std::int16_t &ntab, std::int16_t limit, float kind, float top, float bottom,
             float c4, float c6, float c8, float c9) {
    if (ntab + 1 > limit)
        return false;
    ++ntab;
    tab(1, ntab) = kind;
    tab(2, ntab) = top;
    tab(3, ntab) = bottom;
    tab(4, ntab) = c4;
    tab(6, ntab) = c6;
    tab(8, ntab) = c8;
    tab(9, ntab) = c9;
    return true;
}

} // namespace

void rows_between(const SegTable &tab, std::int16_t ntab, float x0, float x1, SegTable &out,
                  std::int16_t &nout) {
    // The integrator's depths lie between the ends up to a few roundings; the margin is many times
    // that and the tolerance of row_contains, so a row left out fails row_contains at all of them.
    const float margin = 1e-6f * elemcm.RL + 1e-5f * (std::fabs(elemcm.XA) + std::fabs(x0) + std::fabs(x1));
    const float lo = elemcm.XA + std::fmin(x0, x1) - margin, hi = elemcm.XA + std::fmax(x0, x1) + margin;
    nout = 0;
    for (int r = 1; r <= ntab; ++r) {
        if (tab(2, r) > hi || tab(3, r) < lo) // written so that a row with an undefined depth stays in
            continue;
        ++nout;
        for (int c = 1; c <= 12; ++c)
            out(c, nout) = tab(c, r);
    }
}

void integrate_element(ElementProblem *problems, int count, SegTable &tab, std::int16_t ntab) {
    const float L = elemcm.RL;
    float start = 0.0f, end = 0.0f;
    StageWork work{};
    SegTable rows;
    std::int16_t nrows = 0;
    for (int i = 0; i < count; ++i)
        problems[i].status = 0;
    do {
        start = end;
        end = L;
        Betau(start, end, tab, ntab);
        elemcm.XEND = end;
        rows_between(tab, ntab, start, end, rows, nrows);
        struct Opened {
            Opened() { elemcm.memo.start(); }
            ~Opened() { elemcm.memo.close(); }
        } memo_for_this_interval;
        for (int i = 0; i < count; ++i) {
            ElementProblem &p = problems[i];
            p.h = std::fmin(p.h, end - start);
            float re = p.relerr;
            std::int16_t st = 0;
            Dfglin(start, end, p.h, 1e-4f * L, p.y, p.yp, p.n, p.f, work, rows, nrows, re, p.abserr, st);
            if (st != 0)
                p.status = st;
        }
    } while (std::fabs(end - L) > 1e-6f * L);
}

// Code CODE_SEGMENT_LIMIT when the element needs more than LIMIT rows; Cut's codes for a failed cut
// (for the subgrade line "nothing in the element", 7113, only means no subgrade rows).
void Betab(float XA, float XE, SegTable &TAB, std::int16_t &NTAB, std::int16_t LIMIT, RVec ZL, RVec QL,
           std::int16_t NL, std::int16_t &IERR) {
    TAB.fill(0.0f);
    NTAB = 0;
    IERR = 0;
    plat::Arr<float, DIAGRAM_POINTS> z1{}, w1{}, z2{}, w2{};
    std::int16_t n1 = 0, n2 = 0;
    if (bettun.NBET >= 1) {
        Cut(RVec(bettun.ZBET), RVec(bettun.CBET), bettun.NBET, XA, 1, DIAGRAM_POINTS, RVec(z1), RVec(w1), n1,
            IERR);
        if (IERR == 0)
            Cut(RVec(z1), RVec(w1), n1, XE, 0, DIAGRAM_POINTS, RVec(z2), RVec(w2), n2, IERR);
        if (IERR == 7113) {
            IERR = 0;
        } else if (IERR != 0) {
            return;
        } else {
            for (int i = 2; i <= n2; ++i) {
                if ((w2(i - 1) < 0.001f && w2(i) < 0.001f) || std::fabs(z2(i) - z2(i - 1)) < 0.001f)
                    continue;
                if (!add_row(TAB, NTAB, LIMIT, kind_subgrade, z2(i - 1), z2(i), w2(i - 1), w2(i) - w2(i - 1),
                             1.0f, 0.0f)) {
                    IERR = CODE_SEGMENT_LIMIT;
                    return;
                }
            }
        }
    }
    if (NL >= 1) {
        Cut(ZL, QL, NL, XA, 1, DIAGRAM_POINTS, RVec(z1), RVec(w1), n1, IERR);
        if (IERR == 0)
            Cut(RVec(z1), RVec(w1), n1, XE, 0, DIAGRAM_POINTS, RVec(z2), RVec(w2), n2, IERR);
        if (IERR != 0)
            return;
        for (int i = 2; i <= n2; ++i) {
            if (std::fabs(z2(i) - z2(i - 1)) < 0.001f)
                continue;
            if (!add_row(TAB, NTAB, LIMIT, kind_load, z2(i - 1), z2(i), 0.0f, w2(i - 1), 0.0f, w2(i))) {
                IERR = CODE_SEGMENT_LIMIT;
                return;
            }
        }
    }
}

void Betay(float X, DVec Y, DVec YP, SegTable &TAB, std::int16_t NTAB) {
    double k = 0.0, u0 = 0.0;
    if (!elemcm.memo.find(X, elemcm.XEND, k, u0)) {
        float z = elemcm.XA + X;
        for (int r = 1; r <= NTAB; ++r) {
            if (!row_of_class(TAB(1, r), 2) || !row_contains(TAB, r, z, X))
                continue;
            float t = std::fmax(0.0f, (z - TAB(2, r)) / (TAB(3, r) - TAB(2, r)));
            double fixed = 0.0; // the limit pressure of the front is a load: it takes no stiffness
            bedding_law(z,
                        (TAB(8, r) + TAB(10, r)) *
                            (TAB(4, r) + TAB(5, r) * std::sqrt(t) + TAB(6, r) * t + TAB(7, r) * t * t),
                        k, fixed, step_side(X));
            float w0 = 0.0f;
            Vorver(z, elemcm.RL, w0);
            u0 = w0;
            break;
        }
        elemcm.memo.keep(X, elemcm.XEND, k, u0);
    }
    double ei = elemcm.QW(5);
    YP(1) = -Y(2);
    YP(2) = Y(4);
    YP(3) = ei != 0.0 ? k * (Y(1) / ei - u0) : 0.0;
    YP(4) = Y(3);
}

// IERR 1 when the coupling block of the transfer matrix is singular (no stiffness can be formed).
void Betas(float EI, plat::Arr2<double, 4, 4> &T, plat::Arr<double, 10> &SE, std::int16_t &IERR) {
    double det = T(1, 3) * T(2, 4) - T(2, 3) * T(1, 4);
    double s = T(1, 3) * T(1, 3) + T(2, 3) * T(2, 3) + T(1, 4) * T(1, 4) + T(2, 4) * T(2, 4);
    IERR = 0;
    if (std::fabs(det) <= 5e-6 * s) {
        IERR = 1;
        return;
    }
    double F = EI / det;
    double k13 = -F * T(2, 4), k23 = F * T(2, 3), k14 = F * T(1, 4), k24 = -F * T(1, 3);
    double k11 = -T(1, 1) * k13 - T(2, 1) * k14, k12 = -T(1, 2) * k13 - T(2, 2) * k14;
    double k22 = -T(1, 2) * k23 - T(2, 2) * k24;
    double k33 = -T(3, 3) * k13 - T(3, 4) * k23, k34 = -T(3, 3) * k14 - T(3, 4) * k24;
    double k44 = -T(4, 3) * k14 - T(4, 4) * k24;
    double packed[10] = {k11, k12, k22, k13, k23, k33, k14, k24, k34, k44};
    for (int i = 1; i <= 10; ++i)
        SE(i) = packed[i - 1];
}

// Builds element e = IKNOT - 1 from XA to XE: stiffness into GLSY, equivalent loads into LAST.
// On an error nothing has been added to the system (the element's depths are already stored).
void Stmat(float XA, float XE, RVec ZL, RVec QL, std::int16_t NL, std::int16_t &IERR) {
    const int e = glloes.IKNOT - 1;
    glloes.ZKOOR(1, e) = XA;
    glloes.ZKOOR(2, e) = XE;
    const float L = XE - XA;
    elemcm.XA = XA;
    elemcm.RL = L;
    SegTable tab{};
    std::int16_t ntab = 0;
    Betab(XA, XE, tab, ntab, SEG_ROWS, ZL, QL, NL, IERR);
    if (IERR != 0)
        return;

    // Transfer matrix: column i of T is the state at L for the unit start vector e_i; the particular
    // solution from a zero start gives the end displacements and end forces of the loaded element.
    // The five are integrated side by side, piece by piece, each with its own steps.
    double yh[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, yph[4][4] = {};
    double y[15] = {}, yp[15] = {};
    auto column = [&](int i) {
        return ElementProblem{DVec(yh[i], 4), DVec(yph[i], 4), 4, Betay, L, 1e-5f, 1e-6f};
    };
    ElementProblem problems[5] = {column(0),
                                  column(1),
                                  column(2),
                                  column(3),
                                  {DVec(y, 15), DVec(yp, 15), 15, Betaz, 0.1f * L, 1e-5f, 1e-5f}};
    integrate_element(problems, 5, tab, ntab);
    plat::Arr2<double, 4, 4> T{};
    for (int i = 1; i <= 4; ++i)
        for (int r = 1; r <= 4; ++r)
            T(r, i) = yh[i - 1][r - 1];
    const float EI = elemcm.QW(5);
    Betas(EI, T, elemcm.SE, IERR);
    if (IERR != 0)
        return;
    plat::Arr<double, 10> &SE = elemcm.SE;

    double wp = 0.0, pp = 0.0;
    if (EI != 0.0f) {
        wp = y[8] / EI;
        pp = y[10] / EI;
    }
    const double qp = y[2], mp = y[4];
    const double k13 = SE(4), k23 = SE(5), k33 = SE(6), k14 = SE(7), k24 = SE(8), k34 = SE(9), k44 = SE(10);
    const double r[4] = {k13 * -wp + k14 * -pp, k23 * -wp + k24 * -pp, k33 * -wp + k34 * -pp + qp,
                         k34 * -wp + k44 * -pp + mp};

    // Assembly: the first element's values are consecutive; later ones skip the two entries of
    // column 2e that belong to the element above.
    for (int i = 1; i <= 10; ++i)
        glloes.STEIF(i, e) = SE(i);
    int p = glloes.IGY(2 * e - 1);
    glloes.GLSY(p) += SE(1);
    p += e == 1 ? 1 : 3;
    for (int i = 2; i <= 10; ++i, ++p)
        glloes.GLSY(p) += SE(i);
    for (int i = 0; i < 4; ++i) {
        glloes.LAST(2 * e - 1 + i) -= r[i];
        glloes.EISPK(i + 1, e) = -r[i];
    }
}

} // namespace tovu
