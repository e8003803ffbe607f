// The largest nominal shear stress of a part of a member, from the shear before (tauxdb) or after
// (Tauxrd) the reduction near the supports, with the lever arm of a bending design at every row.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/shear.h"

#include <algorithm>
#include <cmath>

namespace miravo {

// The lever arm z [m] at a row with static height h: from the bending design of the row's moment, or
// without a moment 0.85 h (rectangle) and h - D/2 (T-section).
double shear_lever_arm(Engine &e, const ShearRow &r, double h, double m) {
    if (m == 0)
        return r.typ == 1 ? 0.85 * h : h - r.d / 2;
    Arr<double, 2> bb{}, dd{}, eps{};
    double area = 0, as1 = 0, as2 = 0, kx = 0, kz = 0;
    int fail = 0;
    mbreit(r.typ, r.b, r.b0, r.h, r.d, r.bu, r.du, m, bb, dd, area);
    biebem(e, bb, dd, h, r.h - h, -100 * e.cbems.betar, 100 * e.cbems.betasb, 0.1 * m, as1, as2, eps, kx, kz,
           fail);
    if (fail >= 1)
        mrverr(e, -5001);
    return kz * h;
}

namespace {
void largest_stress(Engine &e, int part, double x0, double &d, double &b, int span, bool original) {
    Trc(e, "tauxdb");
    Cmatr &c = e.cmatr;
    double &filled = original ? c.taumax : c.taumrd;
    d = b = filled = 0;
    const int n = c.n();
    for (int i = 2;; ++i) {
        if (i > n)
            break;
        const ShearRow &r = c.row(i);
        d = std::max(d, r.h);
        if (i >= n)
            break;
        const double xn = c.row(i + 1).x;
        if (part <= 0) {
            if (r.x > x0 || (r.x == x0 && xn > x0))
                break;
        } else if (r.x < x0 || (r.x == x0 && xn == x0)) {
            continue;
        }
        const double h = r.m > 0 ? r.h - 0.01 * r.hsu : r.h - 0.01 * r.hso;
        const double z = shear_lever_arm(e, r, h, r.m);
        const double bw = r.typ == 1 ? r.b : r.b0;
        b = std::max(b, bw);
        double qalf = 0, tau = 0, tau2 = 0;
        qrdtau(original ? r.qorg : r.q, h, r.m, r.alfa, z, bw, qalf, tau, span, r.qorg, tau2);
        if (e.cmrv.test_print)
            listing_fmt(e, "(/,1X,' Q H M ALFA  Z B0 QRED TAU',/,(1X,8F8.3))",
                        {original ? r.qorg : r.q, h, r.m, r.alfa, z, bw, qalf, tau});
        filled = std::max(filled, tau);
    }
    if (e.cmrv.test_print)
        listing_fmt(e,
                    original ? "(/,1X,'TAUMAX RECH. D U. B0',/,(1X,3F10.4))"
                             : "(/,1X,'TAUMRD RECH. D U. B0',/,(1X,3F10.4))",
                    {filled, d, b});
    Trcret(e);
}
} // namespace

void tauxdb(Engine &e, int part, double x0, double &d, double &b, int span) {
    largest_stress(e, part, x0, d, b, span, true);
}

void Tauxrd(Engine &e, int part, double x0, double &d, double &b, int span) {
    largest_stress(e, part, x0, d, b, span, false);
}

} // namespace miravo
