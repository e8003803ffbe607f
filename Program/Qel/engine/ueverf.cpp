// The transfer solution of the continuous beam for every load case: two unknowns of the left end are
// carried along the chain, one unknown is eliminated at each interior support, the last two are solved
// at the right end, and the support forces follow by back-substitution.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/loadcases.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/transfer.h"

#include <cmath>
#include <span>

namespace miravo {

// The state at each point is deflection, rotation, moment and shear, written as v1 and v2 times
// two open unknowns plus the load part vp. Each member multiplies all three by its field matrix;
// each interior support then expresses the older unknown by the newer ones in s1, s2 and s3 and
// brings in its own force. After the last member, two end conditions give x(n) and x(n + 1), and
// the stored factors yield the rest backwards. ueprep runs this once per load case, so ukoef and
// the load vectors must be ready before it.
void ueverf(Engine &e, int n, const int ke[2], const Arr2<double, 4, 12> &c, const Arr<double, 13> &df,
            const Arr2<double, 4, 12> &lv, double ls, Arr<double, 13> &x, const Arr<double, 13> &cf) {
    stage_echo(e, "    UEVERF");
    Vec4 v1{}, v2{}, v3{}, vp{};
    if (ke[0] < 2) {
        v1(2) = 1;
        v1(3) = df(1);
        // A spring support deflects by its force over cf; cf = 0 stands for a rigid support.
        v2(1) = cf(1) != 0 ? 1 / cf(1) : 0.0;
        v2(4) = 1;
    } else if (ke[0] == 2) {
        v1(1) = 1;
        v2(2) = 1;
    } else {
        v1(3) = 1;
        v2(4) = 1;
    }
    Arr<double, 12> s1{}, s2{}, s3{};
    for (int i = 1; i <= n; ++i) {
        const double l = ls != 0 ? ls : e.cstab.flae(i);
        // The upper triangle is packed by columns, as matmul expects: element (r, k) sits at k *
        // (k - 1) / 2 + r.
        Arr<double, 10> fm{};
        fm(1) = 1;
        fm(2) = -l;
        fm(3) = 1;
        fm(4) = c(1, i);
        fm(5) = c(3, i);
        fm(6) = 1;
        fm(7) = c(2, i);
        fm(8) = c(4, i);
        fm(9) = l;
        fm(10) = 1;
        matmul(4, fm, v1);
        matmul(4, fm, v2);
        matmul(4, fm, vp);
        for (int r = 1; r <= 4; ++r)
            vp(r) += lv(r, i);
        if (df(i + 1) != 0) {
            v1(3) += df(i + 1) * v1(2);
            v2(3) += df(i + 1) * v2(2);
            vp(3) += df(i + 1) * vp(2);
        }
        if (cf(i + 1) != 0) {
            v3.fill(0.0);
            // The third unknown is the force of this support, which enters its deflection
            // condition only if the support is a spring.
            v3(1) = -1 / cf(i + 1);
        }
        if (i < n) {
            // A zero pivot means the system can move without deforming: refuse it.
            if (v1(1) == 0.0 || !std::isfinite(v1(1)))
                mrverr(e, kErrUnstable);
            // The deflection condition is solved for x(i): v1(1) = -2, v2(1) = 4 and vp(1) = 6
            // give x(i) = 2 * x(i + 1) + 3.
            const double p = 1 / v1(1);
            s1(i) = -p * v2(1);
            s2(i) = -p * vp(1);
            s3(i) = -p * v3(1);
            for (int k = 2; k <= 4; ++k) {
                v2(k) += v1(k) * s1(i);
                vp(k) += v1(k) * s2(i);
                v3(k) += v1(k) * s3(i);
                v1(k) = v2(k);
                v2(k) = v3(k);
                v3(k) = 0;
            }
            v1(1) = 0;
            v2(1) = cf(i + 1) > 0 ? 1 / cf(i + 1) : 0.0;
            vp(1) = 0;
            v3(1) = 0;
            // The new unknown is a support force, so it adds a unit step to the shear.
            v2(4) += 1;
        }
    }
    int a = 1, b = 3;
    if (ke[1] < 2) {
        // On a spring, the condition deflection = 0 becomes deflection + shear / cf = 0, since f
        // is -1 / cf.
        if (cf(n + 1) != 0) {
            const double f = v3(1);
            v1(1) -= f * v1(4);
            v2(1) -= f * v2(4);
            vp(1) -= f * vp(4);
        }
    } else if (ke[1] == 2) {
        a = 3;
        b = 4;
    } else {
        a = 1;
        b = 2;
    }
    const double d = v1(a) * v2(b) - v1(b) * v2(a);
    const double scale = std::fabs(v1(a) * v2(b)) + std::fabs(v1(b) * v2(a));
    // The determinant is judged relative to its own products, so the limit does not depend on
    // units; the negated comparisons also catch NaN.
    if (!(scale > 0) || !(std::fabs(d) > 1.0e-9 * scale) || !std::isfinite(d))
        mrverr(e, kErrUnstable);
    x(n) = (v2(a) * vp(b) - vp(a) * v2(b)) / d;
    x(n + 1) = (v1(b) * vp(a) - v1(a) * vp(b)) / d;
    // Runs downwards because x(k) needs the two unknowns after it.
    for (int k = n - 1; k >= 1; --k)
        x(k) = x(k + 1) * s1(k) + x(k + 2) * s3(k) + s2(k);
    for (int k = 1; k <= n + 1; ++k)
        if (!std::isfinite(x(k)))
            mrverr(e, kErrUnstable);
}

void ueprep(Engine &e) {
    Trc(e, "ueprep");
    stage_echo(e, " UEPREP");
    // With iverk set there is one load case per member and one more; otherwise a single one.
    e.clvec.nlf = e.cbela.iverk ? e.cstab.nstab + 1 : 1;
    const int ke[2] = {e.caufl.kinda, e.caufl.kinde};
    for (int c = 1; c <= e.clvec.nlf; ++c) {
        Arr<double, 13> x{};
        ueverf(e, e.cstab.nstab, ke, e.cumat.ukoef, e.caufl.audf, e.clvec.lvek(c), 0.0, x, e.caufl.aucf);
        for (int k = 1; k <= 13; ++k)
            e.credu.xunb(k, c) = x(k);
        if (e.cmrv.test_print)
            listing_fmt(e, "(/,1X,'UNBEKANNTE GROESSEN FUER LF',I3,/,(1X,F12.5))",
                        {c, std::span<const double>(x.data(), e.cstab.nstab + 1)});
    }
    Trcret(e);
}

} // namespace miravo
