// The crack-width check of a designed section: per side the largest bar diameter and bar spacing that
// keep the crack width w = 1.7 srm esm within the limit WCAL.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/mrverr.h"

#include <algorithm>
#include <cmath>

namespace miravo {

namespace {
constexpr int kDiameters[11] = {6, 8, 10, 12, 14, 16, 20, 25, 28, 32, 36};

// Largest table diameter not above ds (6 below the table); a result of 0 or below stays.
int snap(int ds) {
    if (ds <= 0)
        return ds;
    int best = 6;
    for (int t : kDiameters)
        if (t <= ds)
            best = t;
    return best;
}
} // namespace

void Riss(Engine &e, int istab, double absz, double fmeg, double h0, double e1, double e2, double f1,
          double ue1, double f1sm, double f1sn, double f1z, double f2, double ue2, double f2sm, double f2sn,
          double f2z, double f1hst, double f2hst, int &if1d, int &if2d, int &if1s, int &if2s) {
    const double wcal = e.cbieg.wcal, betr = e.cbems.betar;
    if1d = if2d = if1s = if2s = 1000;
    if (e.cmrv.test_print)
        listing_fmt(e,
                    "(' *RISS* ISTAB,ABSZ,FMEG,H0,E1,E2:',I2,5F10.3,/,'      F1,UE1,F1SM,F1SN,F1Z:',5F10.3,/,"
                    "'      F2,UE2,F2SM,F2SN,F2Z:',5F10.3,/,'      F1HST,F2HST:',2F10.3,/,'      WCAL,BETR:',"
                    "2F10.3)",
                    {istab, absz, fmeg, h0,   e1,   e2,  f1,    ue1,   f1sm, f1sn,
                     f1z,   f2,   ue2,  f2sm, f2sn, f2z, f1hst, f2hst, wcal, betr});
    // concrete value by strength class; a side that lowers it hands the lowered value on to the next
    double c = 3.47;
    if (betr <= 17.5)
        c = 2.06;
    else if (betr <= 23)
        c = 2.57;
    else if (betr <= 27)
        c = 3.04;
    auto side = [&](double edge, double as, double ue, double mm, double nn, double zz, double d, int &ids,
                    int &is) {
        double mu = ue / 100;
        const double ecc = (h0 / 2 - edge) / 100;
        const double z = std::max(0.85 * d / 100, zz / 100);
        if (as == 0)
            return; // no steel on the side: the check has nothing to size
        const double sig = ((std::fabs(mm) - nn * ecc) / z + nn) / as * 10;
        const double mumin = c / sig / 5;
        if (mu < mumin) {
            if (mu > 0.7 * mumin) {
                c = c * ((mu - 0.7 * mumin) / mumin + 0.7);
            } else {
                c = 0.7 * c;
                mu = 0.7 * mumin;
            }
        }
        const double x = 0.2 * c / (sig * mu);
        double ds = (wcal * 210000 / (1.7 * sig * (1 - 0.5 * x * x)) - 50) * 4 * mu * h0 / edge;
        double s = 3.141592653589793 * ds * ds / (40 * h0 * mu);
        ds = std::min(ds, 100000.0);
        s = std::min(s, 100000.0);
        ids = std::min(static_cast<int>(ds + 0.5), 36);
        is = std::min(static_cast<int>(s / 10 + 0.5), 99);
        ids = snap(ids);
    };
    if (f1sm != 0)
        side(e1, f1, ue1, f1sm, f1sn, f1z, f1hst, if1d, if1s);
    if (f2sm != 0)
        side(e2, f2, ue2, f2sm, f2sn, f2z, f2hst, if2d, if2s);
    if (e.cmrv.test_print)
        listing_fmt(e, "(' *RISS* IF1D,IF2D,IF1S,IF2S:',4I5)", {if1d, if2d, if1s, if2s});
}

} // namespace miravo
