// The stiffness table of a member (flexibility 1/(E J) and shear area 0.85 A at its breakpoints) and
// its transfer table (1/J), both from the member's section layout.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/transfer.h"

#include "Program/Qel/engine/layout.h"

namespace miravo {

// The layout gives each of the n breakpoints an index 1 to 3 into the caller's J and area values.
// Flexibilities, abscissas and the count go to cqabsz, and only the shear areas come back through
// as.
void rststf(Engine &e, double l, double j1, double j2, double j3, double la, double lb, double a1, double a2,
            double a3, Arr<double, 6> &as, double emod, int &n, int k) {
    Arr<int, 6> idx{};
    member_layout(e.cstab, k, l, la, lb, n, e.cqabsz.qabx, idx);
    const double jv[3] = {j1, j2, j3};
    const double av[3] = {a1, a2, a3};
    for (int p = 1; p <= n; ++p) {
        const double j = jv[idx(p) - 1];
        // Written as a negated test so that a NaN is rejected along with zero and negative values.
        if (!(j > 0.0) || !(emod > 0.0))
            mrverr(e, kErrBadSection);
        e.cqabsz.qabf(p) = 1.0 / (emod * j);
        as(p) = 0.85 * av[idx(p) - 1];
        if (e.cmrv.shear_def && !(as(p) > 0.0))
            mrverr(e, kErrBadSection);
    }
    e.cqabsz.nqab = n;
}

void transfer_table(Engine &e, int i, int &n, Arr<double, 6> &x, Arr<double, 6> &f, Arr<double, 6> &s) {
    Arr<int, 6> idx{};
    // The type code is held as a floating-point number; the 0.1 keeps a value such as 2.9999 from
    // being truncated to 2.
    const int typ = static_cast<int>(e.cstab.ftyp(i) + 0.1);
    member_layout(e.cstab, typ, e.cstab.flae(i), e.cstab.fvl(i), e.cstab.fvr(i), n, x, idx);
    const double jv[3] = {e.cstab.fj1(i), e.cstab.fj2(i), e.cstab.fjr(i)};
    const double av[3] = {e.cstab.ff1(i), e.cstab.ff2(i), e.cstab.ffr(i)};
    for (int p = 1; p <= n; ++p) {
        const double j = jv[idx(p) - 1];
        if (!(j > 0.0))
            mrverr(e, kErrBadSection);
        // E is left out here, unlike in rststf, so f is E times the flexibility qabf for the same
        // J.
        f(p) = 1.0 / j;
        s(p) = 0.85 * av[idx(p) - 1];
        if (e.cmrv.shear_def && !(s(p) > 0.0))
            mrverr(e, kErrBadSection);
    }
    // The last abscissa is set to the stored member length itself, so comparisons with L meet no
    // rounding difference.
    x(n) = e.cstab.flae(i);
}

} // namespace miravo
