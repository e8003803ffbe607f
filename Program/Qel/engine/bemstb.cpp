// The design of a rectangle under moment and axial force, for the chords beside web openings: closed
// forms while the force lies between the steel layers or the section is compressed throughout, else the
// coefficient ranges of the relative moment.
#include "Program/Qel/engine/design.h"

#include <algorithm>
#include <cmath>

namespace miravo {

void Bemstb(double betar, double betas, double b, double h, double hs, double m, double nn, double &kx,
            double &kz, double &eps1, double &eps2, double &as1, double &as2, int &fail) {
    const double ecc = nn != 0 ? std::fabs(m / nn) : 1.0e30;
    kx = kz = eps1 = eps2 = as1 = as2 = 0;
    fail = 0;
    if (nn > 0 && ecc <= (h - hs) / 2) {
        // tension between the two steel layers: the force is shared by the lever rule
        const double zs = (h - hs) / 2;
        as1 = (zs + ecc) * (1.75 * nn / betas) / (2 * zs) * 10;
        as2 = (zs - ecc) * (1.75 * nn / betas) / (2 * zs) * 10;
        eps2 = 5.0;
        return;
    }
    if (nn < 0 && ecc < h) {
        // compressed throughout: the total steel ratio of the column formula, half on each side
        const double k = 1 / (2.6 * ecc / h + 1);
        const double a = (h + hs) * b;
        const double rho = 2.1 * std::fabs(nn) / 1000 / (betas * a * k) - betar / betas;
        as1 = as2 = rho * a * 5000;
        return;
    }
    Rstbem(betar / 100, betas / 100, b, h * 100, hs * 100, m / 10, nn / 10, kx, kz, eps1, eps2, as1, as2,
           fail);
}

void Rstbem(double br, double bs, double b, double h, double hs, double m, double nn, double &kx, double &kz,
            double &eps1, double &eps2, double &as1, double &as2, int &fail) {
    kx = kz = eps1 = eps2 = as1 = as2 = 0;
    fail = 0;
    if (hs == 0)
        hs = 3.5;
    const double f = h < 7 ? 15 / (h + 8) : 1.0;
    const double mr = (m - (h - hs) * nn / 200) * f / (h * h * b * br);
    if (mr <= 0) {
        fail = 1;
        return;
    }
    const double kk = h * b * br / bs;
    const double es2 = (h - hs) * 6.5 / h - 3;
    const double axial = 1.75 * nn * f / bs;
    if (mr <= 0.097) {
        kx = (mr + 0.005) / (2 * mr + 0.175);
        kz = 1 - 0.365 * kx;
        eps1 = 5 * kx / (kx - 1);
        eps2 = 5.0;
        as1 = axial + (219 * mr + 17.5) * mr * kk / (mr + 0.1);
    } else if (mr <= 0.158) {
        kx = 1 - std::sqrt(0.773 - 2.71 * mr);
        kz = 1 - 1.085 * mr;
        eps1 = 5 * kx / (kx - 1);
        eps2 = 5.0;
        as1 = axial + 175 * mr * kk / (1 - 1.085 * mr);
    } else if (mr <= 0.193) {
        kx = 1.2 - std::sqrt(1.445 - 5.2 * mr);
        kz = 1 - 0.416 * kx;
        eps1 = -3.5;
        eps2 = 3.5 * (1 / kx - 1);
        as1 = axial + 175 * mr * kk / (1 - 1.125 * mr);
    } else {
        kx = 0.538;
        kz = 0.776;
        eps1 = -3.5;
        eps2 = 3.0;
        as1 = axial + ((175 * mr - 33.77) * h / (h - hs) + 43.52) * kk;
        // A compression steel that does not yield carries only 2.1 es2 (units of bs): its area grows by
        // the ratio of the yield stress to that stress; none at all when it lies in the tension zone.
        double k2 = kk;
        if (es2 < bs / 2.1)
            k2 = es2 > 0 ? kk * bs / (2.1 * es2) : 0.0;
        as2 = (175 * mr - 33.77) * h * k2 / (h - hs);
        if (es2 <= 0)
            fail = 1;
    }
    if (as1 <= 0 && as2 <= 0)
        fail = 2;
}

} // namespace miravo
