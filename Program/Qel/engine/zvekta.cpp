// State vectors at both ends of a member from the solved unknowns of a load case, the transfer of
// moment and shear over a short stretch, and the product of a packed triangular matrix with a vector.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/transfer.h"

namespace miravo {

void zvekta(const Caufl &caufl, int i, double l, int lk, const Vec4 &lv, const Vec4 &c,
            const Arr<double, 13> &x, Vec4 &za, Vec4 &ze, double cf) {
    Vec4 z{};
    if (i == 1) {
        if (caufl.kinda <= 1) {
            z(1) = cf > 0 ? x(2) / cf : 0.0;
            z(2) = x(1);
            z(3) = caufl.audf(1) * x(1);
            z(4) = x(2);
        } else if (caufl.kinda == 2) {
            z(1) = x(1);
            z(2) = x(2);
        } else {
            z(3) = x(1);
            z(4) = x(2);
        }
    } else {
        z = ze;
        z(4) += x(i + 1);
        z(3) += caufl.audf(i) * z(2);
    }
    za = z;
    Vec4 load{};
    if (lk > 0)
        load = lv;
    ze(1) = load(1) + z(1) - z(2) * l + c(1) * z(3) + c(2) * z(4);
    ze(2) = load(2) + z(2) + c(3) * z(3) + c(4) * z(4);
    ze(3) = load(3) + z(3) + z(4) * l;
    ze(4) = load(4) + z(4);
}

void trflod(double xa, double xb, double qa, double qb, double ma, double qqa, double &mb, double &qqb) {
    const double l = xb - xa;
    if (l > 0.00001) {
        mb = ma + qqa * l - l * l * (2 * qa + qb) / 6;
        qqb = qqa - l * (qa + qb) / 2;
    } else {
        mb = ma;
        qqb = qqa;
    }
}

void matmul(int n, const Arr<double, 10> &a, Vec4 &v) {
    for (int r = 1; r <= n; ++r) {
        double s = 0;
        for (int k = r; k <= n; ++k)
            s += a(k * (k - 1) / 2 + r) * v(k);
        v(r) = s;
    }
}

} // namespace miravo
