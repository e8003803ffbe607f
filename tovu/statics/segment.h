// The segment table of one element as the element routines share it: the class of a row, the
// choice of the row at a depth, and the piecewise integration of an element between breakpoints.
#pragma once

#include "incl/elemcm.h"
#include "tovu/statics/statics.h"

#include <cmath>

namespace tovu {

// Both are asked at every integration step for every row, so they are inline and the rounding is
// done in double, where adding one half to a float is exact (the same value as lround).

// Class of a row: its kind rounded half away from zero, divided by 100 (2 subgrade, 3 load).
inline int row_class(float kind) {
    const double k = kind;
    if (!(std::fabs(k) < 1e6))
        return static_cast<int>(std::lround(kind)) / 100;
    return static_cast<int>(k < 0.0 ? k - 0.5 : k + 0.5) / 100;
}

// Whether a row of kind KIND is of class CLS (at least 1): row_class(kind) == cls without the rounding.
inline bool row_of_class(float kind, int cls) {
    const float lo = 100.0f * static_cast<float>(cls) - 0.5f;
    return kind >= lo && kind < lo + 100.0f;
}

// Whether row r contains depth z at local coordinate x; at a boundary the step ending there takes
// the upper row and the next step the lower one (decided by the interval end XEND of the element block).
inline bool row_contains(const SegTable &tab, int r, float z, float x) {
    const float tol = 1e-6f * elemcm.RL;
    float dtop = tab(2, r) - z, dbot = tab(3, r) - z;
    if (std::fabs(dtop) < tol)
        dtop = 0.0f;
    if (std::fabs(dbot) < tol)
        dbot = 0.0f;
    if (dtop > 0.0f || dbot < 0.0f)
        return false;
    const bool at_interval_end = std::fabs(x - elemcm.XEND) < 1e-4f;
    if (dtop == 0.0f && at_interval_end)
        return false;
    if (dbot == 0.0f && !at_interval_end)
        return false;
    return true;
}

// The bedding of the front at depth Z by the line of statics_run.cap: INSIDE when the line covers Z
// (and, with the check of backward movement, the wall moved toward the excavation there in the last
// solution); then AT_LIMIT whether the elastic pressure reached the limit (either way), K0 the
// input modulus, P the limit pressure and SIGN the direction of the movement (-1 back into the earth).
struct FrontBedding {
    bool inside = false, at_limit = false;
    double k0 = 0.0, p = 0.0;
    int sign = 1;
};
// SIDE -1 decides for the step that ends at Z (the part just above), +1 for the one that starts
// there, so that each step of an element sees one smooth piece of the law.
FrontBedding front_bedding(float z, int side = 0);

// The modulus and the fixed pressure (the limit carried as a load) of the bedding at depth Z, where
// K is the modulus of the diagram there: outside the line K itself and no fixed pressure.
void bedding_law(float z, double k, double &modulus, double &fixed, int side = 0);

// The side of the law at local coordinate X of the element being integrated (see front_bedding).
int step_side(float x);

// The rows of TAB that can hold a depth of the element in the element block between its local
// coordinates X0 and X1, in their order, into OUT: every other row fails row_contains there, so a
// right-hand side sees the same rows on OUT as on the whole table.
void rows_between(const SegTable &tab, std::int16_t ntab, float x0, float x1, SegTable &out,
                  std::int16_t &nout);

// One state integrated along the element: N components with the right-hand side F, the step H
// (in/out), the tolerances, and STATUS 1 when any interval missed its accuracy.
struct ElementProblem {
    DVec y, yp;
    std::int16_t n;
    Derivs f;
    float h, relerr, abserr;
    std::int16_t status = 0;
};

// Integrates the states of the element in the element block from 0 to its length, interval by
// interval between the table's breakpoints (Betau), each state with its own steps. The states do
// not depend on each other, so they go through each interval together and the interval and its
// rows are found once.
void integrate_element(ElementProblem *problems, int count, SegTable &tab, std::int16_t ntab);

} // namespace tovu
