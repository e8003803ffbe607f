// Inserting an abscissa into a sorted list of at most 60 points, merging it with a point closer than
// the sort tolerance. Section points and the other abscissa lists of the engine grow only here.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/member.h"

#include <cmath>

namespace miravo {

namespace {
void insert_at(Arr<double, 60> &x, int &n, int pos, double xn, Arr<int, 60> *flags) {
    for (int k = n; k >= pos; --k) {
        x(k + 1) = x(k);
        if (flags)
            (*flags)(k + 1) = (*flags)(k);
    }
    x(pos) = xn;
    if (flags)
        (*flags)(pos) = 0;
    ++n;
}
} // namespace

void sorsni(Engine &e, Arr<double, 60> &x, int &n, double xn, Arr<int, 60> *flags) {
    const double tol = e.cmrv.tolsrt < 0 ? 0.0 : (e.cmrv.tolsrt == 0 ? 1.0e-4 : e.cmrv.tolsrt);
    if (n >= 60)
        return; // the list is full; callers stop at 60
    if (n == 0) {
        x(1) = xn;
        if (flags)
            (*flags)(1) = 0;
        n = 1;
        return;
    }
    if (n == 1) {
        if (std::fabs(x(1) - xn) > tol) {
            if (xn < x(1))
                insert_at(x, n, 1, xn, flags);
            else
                insert_at(x, n, 2, xn, flags);
        }
        return;
    }
    for (int i = 1; i <= n - 1; ++i) {
        if (xn < x(i + 1) - tol) {
            if (std::fabs(xn - x(i)) < tol) {
                x(i) = xn;
                return;
            }
            insert_at(x, n, xn < x(i) ? i : i + 1, xn, flags);
            return;
        }
        if (xn < x(i + 1) + tol) {
            x(i + 1) = xn;
            return;
        }
    }
    insert_at(x, n, n + 1, xn, flags);
}

// Adds a section point to span i while it has fewer than 60.
void sorsni_xs(Engine &e, int span, double xn) {
    if (e.cntel.nxs(span) >= 60)
        return;
    Arr<double, 60> col{};
    for (int k = 1; k <= e.cntel.nxs(span); ++k)
        col(k) = e.cntel.xs(k, span);
    int n = e.cntel.nxs(span);
    sorsni(e, col, n, xn);
    for (int k = 1; k <= n; ++k)
        e.cntel.xs(k, span) = col(k);
    e.cntel.nxs(span) = n;
}

} // namespace miravo
