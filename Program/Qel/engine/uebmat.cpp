// The field matrix of every member as its four coefficients C1..C4, integrated exactly for a
// flexibility that is linear between the breakpoints of the member's section layout.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/transfer.h"

#include <span>

namespace miravo {

// Each member's coefficients are built by a march over its breakpoints from left to right. uebmat
// fetches one member's table, transf turns each piece into four local terms and chains them onto
// the sum so far, and the result goes into column i of ukoef, which ueprep hands to the solver.
void transf(Engine &e, int n, const Arr<double, 6> &x, const Arr<double, 6> &f, const Arr<double, 6> &s,
            double emod, Vec4 &c) {
    const double g = 0.4 * emod;
    for (int k = 1; k <= n - 1; ++k) {
        const double l = x(k + 1) - x(k);
        const double fa = f(k), fb = f(k + 1);
        const double c13 = -l * l * (2 * fa + fb) / (6 * emod);
        double c14 = -l * l * l * (fa + fb) / (12 * emod);
        const double c23 = l * (fa + fb) / (2 * emod);
        const double c24 = l * l * (fa + 2 * fb) / (6 * emod);
        // A zero-length piece is left out: it would add nothing but still divide by s.
        if (e.cmrv.shear_def && l > 0)
            c14 += l * (1 / (g * s(k)) + 1 / (g * s(k + 1))) / 2;
        if (k == 1) {
            c(1) = c13;
            c(2) = c14;
            c(3) = c23;
            c(4) = c24;
        } else {
            // The piece starts with the moment M + Q * xa, hence the c13 * xa and c23 * xa terms.
            // With f = emod = 1 and two pieces of length 2, C1 goes from -2 to -2 - 2 * 2 - 2 =
            // -8.
            const double xa = x(k);
            c(1) = c(1) - c(3) * l + c13;
            c(2) = c(2) - c(4) * l + c13 * xa + c14;
            c(3) = c(3) + c23;
            c(4) = c(4) + c23 * xa + c24;
        }
    }
}

void uebmat(Engine &e) {
    Trc(e, "uebmat");
    stage_echo(e, " UEBMAT");
    for (int i = 1; i <= e.cstab.nstab; ++i) {
        int n = 0;
        Arr<double, 6> x{}, f{}, s{};
        transfer_table(e, i, n, x, f, s);
        Vec4 c{};
        transf(e, n, x, f, s, e.cbems.emod, c);
        for (int r = 1; r <= 4; ++r)
            e.cumat.ukoef(r, i) = c(r);
    }
    if (e.cmrv.test_print)
        listing_fmt(e, "(/,1X,'KOEFF. DER STAB-UEBERTRAGUNGSMATRIZEN',/,(1X,4E20.13))",
                    {std::span<const double>(e.cumat.ukoef.data(), 4 * e.cstab.nstab)});
    Trcret(e);
}

} // namespace miravo
