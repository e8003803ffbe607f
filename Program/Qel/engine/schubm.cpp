// The shear design stage and the rules of a part: permissible shear stresses, the zone of a part and
// its minimum stirrups, the shear stress at a point and the area under the design shear stress that the
// minimum stirrups leave to the inclined bars.
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/shear.h"

#include <algorithm>
#include <cmath>

namespace miravo {

namespace {
// Permissible shear stresses [0.1 MN/m²]: rows slab zone 1, slab zone 2, beam zones 1 to 3.
constexpr double kStrength[5] = {10.5, 17.5, 23.0, 27.0, 30.0};
constexpr double kTau[5][5] = {{3.5, 5.0, 6.0, 7.0, 8.0},
                               {12, 18, 24, 27, 30},
                               {5.0, 7.5, 10.0, 11.0, 12.5},
                               {12, 18, 24, 27, 30},
                               {20, 30, 40, 45, 50}};

// The width that carries the shear: the full width for type 1, b0 for every other type.
double web(const ShearRow &r) {
    return r.typ == 1 ? r.b : r.b0;
}
} // namespace

void schubm(Engine &e) {
    Trc(e, "schubm");
    stage_echo(e, " SCHUBM");
    if (e.cquer.iqdim == 1 && !e.cbems.itraeg) {
        e.cmatr.pass = 0;
        subbem(e);
        if (e.cbems.print_mode == 2) {
            e.cmatr.pass = 1;
            subbem(e);
        }
    }
    Trcret(e);
}

double zultau(int slab, double betar, int zone) {
    // Holding beta at 10.5 or more also protects the loop: kStrength[0] can then never exceed
    // beta, so the index i - 1 is at least 0 whenever it is used.
    const double beta = std::clamp(betar, 10.5, 30.0);
    // a slab has no zone-3 row: it is held to its zone-2 limit (zones 1 and 2 are the slab's)
    const int row = slab > 0 ? std::min(zone, 2) - 1 : 2 + std::clamp(zone, 1, 3) - 1;
    // Example: a beam in zone 2 with betar 20 lies between 17.5 and 23, which gives 18 + 6 * 2.5 /
    // 5.5 = 20.73, returned as 2.07 MN/m².
    double v = kTau[row][4];
    for (int i = 0; i < 5; ++i) {
        if (kStrength[i] > beta) {
            v = kTau[row][i - 1] + (kTau[row][i] - kTau[row][i - 1]) * (beta - kStrength[i - 1]) /
                                       (kStrength[i] - kStrength[i - 1]);
            break;
        }
        if (kStrength[i] == beta) {
            v = kTau[row][i];
            break;
        }
    }
    return v * 0.10000000149011612;
}

void qrdtau(double q, double h, double m, double alfa, double z, double b, double &qalf, double &tau,
            int /*span*/, double q2, double &tau2) {
    if (std::fabs(q) < 0.0001 && alfa == 0) {
        qalf = tau = 0;
    } else {
        // With a haunch the moment takes part of the shear: Q 150, M -120, slope 0.2 and h 0.67
        // leave 150 - 35.8 = 114.2 kN.
        qalf = alfa != 0 ? q + alfa * m / h : q;
        tau = std::fabs(qalf) / (b * z);
    }
    // From kN/m² to MN/m²; tau2 gets the same factor below.
    tau *= 0.001;
    // tau is already formed from the magnitude, so only the returned shear changes: -1200 comes
    // back as 1200, while -500 keeps its sign.
    if (qalf < -999.99)
        qalf = -qalf;
    double v = q2;
    if (alfa != 0) {
        v = q2 + alfa * m / h;
        // Example: q2 = 10 with a correction of -40 gives -30; the sign has turned, so tau2
        // becomes 0.
        if ((v >= 0) != (q2 >= 0))
            v = 0;
    }
    tau2 = std::fabs(v) / (b * z) * 0.001;
}

void sukrft(double l, double sa, double se, double taua, double taue, double ba, double be, double asmin,
            double sigma, double &t, int /*zone*/, double /*taumax*/) {
    double s = se - sa;
    // Very short or reversed segments add nothing, which also keeps s away from zero for the
    // divisions below.
    if (0.0001 * l > s)
        return;
    // Stirrups in cm²/m times MN/m² times 0.0001 give MN/m, spread over the mean web width: 3.75 *
    // 240 * 0.0001 / 0.30 = 0.3 MN/m².
    const double tmin = asmin * sigma * 0.0001 / ((ba + be) / 2);
    double ta = taua - tmin, te = taue - tmin;
    if (!(ta > 0) && !(te > 0))
        return;
    // When only one end lies above tmin, the segment is cut where the stress equals tmin, and the
    // width there is interpolated. For taua 0.8, taue -0.2 and tmin 0.3 over 1 m, 0.5 m remains,
    // with 0.5 MN/m² at its start and 0 at its end.
    if (ta < 0 && te > 0) {
        const double xc = sa + (tmin - taua) * s / (taue - taua);
        ta = 0;
        if (ba != be)
            ba = ba + (xc - sa) * (be - ba) / s;
        s = se - xc;
    } else if (ta > 0 && te < 0) {
        const double sc = (taua - tmin) * s / (taua - taue);
        te = 0;
        if (ba != be)
            be = ba + (be - ba) * sc / s;
        s = sc;
    }
    // Exact integral of the product of two linear functions, stress and width; with equal widths
    // it is the trapezoid area times the width.
    t += s * (2 * ta * ba + ta * be + te * ba + 2 * te * be) / 6;
}

void subcal(Engine &e, int part, int nb, double x0, int span) {
    Trc(e, "subcal");
    Cmatr &c = e.cmatr;
    const int slab = e.cstab.iplba(span);
    const double br = e.cbems.betar;
    // Cleared before tauxdb and Tauxrd, which put the largest stresses of this part here; d and b
    // collect the largest height and web width over both calls.
    c.taumax = c.taumrd = c.asmin = 0;
    double d = 0, b = 0;
    tauxdb(e, part, x0, d, b, span);
    Tauxrd(e, part, x0, d, b, span);
    // The uppermost limit is zone 2 for a slab and zone 3 for a beam. A stress of 4.4 against 4.0
    // is listed as exceeded by 10 %.
    const double tau03 = zultau(slab, br, slab > 0 ? 2 : 3);
    if (c.taumax > tau03) {
        listing_fmt(e, "(11X,'UEBERSCHREITUNG DER ZUL. SCHUBSPANNUNG',' DES SCHUBBEREICHES 3 UM',F5.1,' %')",
                    {100 * (c.taumax - tau03) / tau03});
        mrverr(e, 5014);
    }
    int zone = 3;
    double factor = 1;
    if (slab <= 0) {
        const double t01 = zultau(0, br, 1);
        if (c.taumax <= t01) {
            zone = 1;
        } else {
            const double t02 = zultau(0, br, 2);
            if (c.taumax <= t02) {
                zone = 2;
                factor = 1 / t02;
            }
        }
    } else {
        // Thicker slabs get a lower zone 1 limit: d = 0.2 m gives 1.0 after the clamp, d = 0.4 m
        // gives 0.83, and from about 1.2 m on it stays at 0.5.
        const double k1 = std::clamp(0.2 / d + 0.33000001311302185, 0.5, 1.0);
        if (k1 * zultau(1, br, 1) >= c.taumax) {
            zone = 1;
        } else {
            const double t02 = zultau(1, br, 2);
            if (c.taumax <= t02) {
                zone = 2;
                factor = 1 / t02;
            }
        }
    }
    if (slab <= 0) {
        if (e.cbems.nosubmin)
            for (const ShearRow &r : c.rows)
                b = std::max(b, web(r));
        // This is a quarter of the stress turned into steel, 0.25 * taumrd * b / sigma * 10000
        // with sigma = betass / 1.75. For taumrd 0.5, b 0.30 and betass 500 it gives 1.31 cm²/m.
        c.asmin = 4375 * c.taumrd * b / e.cbems.betass;
        // A positive buek can only raise the minimum, a negative one switches it off, and zero
        // leaves the computed value.
        const double buek = e.cbems.buek(span);
        if (buek > c.asmin)
            c.asmin = buek;
        if (buek < 0)
            c.asmin = 0;
    }
    const double sigma = e.cbems.betass / 1.75;
    if (e.cmrv.test_print)
        listing_fmt(e, "(/,1X,'SCHUBBEREICH FAKTOR FE ZULSIGMA',/,(1X,I3,5X,6F10.4,2I3))",
                    {zone, factor, slab > 0 ? 0.0 : 7000.000104308128 * c.taumrd * b / e.cbems.betass, sigma,
                     b, c.taumax, c.taumrd, e.cbems.nosubmin, slab});
    if (e.cbems.nosubmin)
        factor = 1;
    c.zone = zone;
    c.factor = factor;
    c.sigma = sigma;
    calsub(e, part, nb, x0, zone, sigma, factor, span);
    Trcret(e);
}

} // namespace miravo
