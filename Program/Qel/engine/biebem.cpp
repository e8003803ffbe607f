// The section design for bending: the design section of two stacked rectangles, the strain plane that
// carries the design moment (with compression steel when the plane -3.5/3.0 falls short) and the
// concrete compression zone of a plane.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace miravo {

namespace {
constexpr double kEpsPlastic = 1.35; // per mille: the concrete stress is constant beyond it

// Force and moment about the compressed edge of the stress block over the depths ya..yb of a strip of
// width w, for the plane with edge strain ec (positive) and zone depth x, stress fc beyond 1.35.
void strip(double w, double ya, double yb, double ec, double x, double fc, double &force, double &moment) {
    force = moment = 0;
    yb = std::min(yb, x);
    if (w <= 0 || yb <= ya)
        return;
    // depth where the strain falls to 1.35 per mille: constant stress above it, linear below
    const double yp = ec > kEpsPlastic ? x * (1 - kEpsPlastic / ec) : 0.0;
    const double y1 = std::min(yb, std::max(ya, yp));
    if (y1 > ya) {
        const double f = fc * w * (y1 - ya);
        force += f;
        moment += f * (ya + y1) / 2;
    }
    const double y0 = std::max(ya, yp);
    if (yb > y0) {
        auto sig = [&](double y) { return fc * ec * (1 - y / x) / kEpsPlastic; };
        const double sa = sig(y0), sb = sig(yb), len = yb - y0;
        const double f = w * (sa + sb) / 2 * len;
        // centroid of the trapezoid of stresses sa at y0 and sb at yb
        const double c = (sa + sb) != 0 ? y0 + len * (sa + 2 * sb) / (3 * (sa + sb)) : y0 + len / 2;
        force += f;
        moment += f * c;
    }
}

void warn(Engine &e, int number, double value) {
    if (!e.cmrv.result_on || !e.cmrv.results)
        return;
    Putdat(e, qel::MessageRecord{number, value});
}
} // namespace

int vglwrt(double a, double b, double t) {
    if (std::fabs((std::fabs(a) - std::fabs(b)) / a) < t)
        return 0;
    return std::fabs(a) >= std::fabs(b) ? -1 : 1;
}

void mbreit(int typ, double b, double b0, double h, double d, double m, Arr<double, 2> &bb,
            Arr<double, 2> &dd, double &a) {
    bb(1) = b;
    dd(1) = h;
    bb(2) = dd(2) = 0;
    auto flange_on_top = [&] {
        bb(2) = b0;
        dd(1) = d;
        dd(2) = h - d;
    };
    auto flange_at_bottom = [&] {
        bb(1) = b0;
        dd(1) = h - d;
        bb(2) = b;
        dd(2) = d;
    };
    if (typ == 3)
        flange_at_bottom();
    else if (typ == 4) {
        if (m > 0)
            flange_on_top();
        else if (m < 0)
            flange_at_bottom();
    } else if (typ != 1 && typ != 5)
        flange_on_top();
    a = bb(1) * dd(1) + bb(2) * dd(2);
}

void mbreit(int typ, double b, double b0, double h, double d, double bu, double du, double m,
            Arr<double, 2> &bb, Arr<double, 2> &dd, double &a) {
    const bool bottom = typ == 4 && m < 0 && bu > 0;
    mbreit(typ, bottom ? bu : b, b0, h, bottom ? du : d, m, bb, dd, a);
}

void drzomo(Engine &e, Arr<double, 2> &b, Arr<double, 2> &d, const Arr<double, 2> &eps, double h, double br,
            double &a, double &x, double &dd, double &mi) {
    Trc(e, "drzomo");
    const int i = eps(2) >= 0 ? 1 : 2; // the compressed edge: 1 top, 2 bottom
    const int j = 3 - i;
    const double ec = std::fabs(eps(i)), es = eps(j);
    // a plain rectangle compressed at the bottom is computed with its width as the bottom rectangle
    const bool moved = i == 2 && b(2) == 0 && d(2) == 0;
    if (moved)
        std::swap(b(1), b(2));
    x = ec * h / (es + ec);
    const double di = d(i) != 0 ? d(i) : d(1);
    double f1 = 0, m1 = 0, f2 = 0, m2 = 0;
    strip(b(i), 0, di, ec, x, br, f1, m1);
    if (x > di)
        strip(b(j), di, x, ec, x, br, f2, m2);
    if (moved)
        std::swap(b(1), b(2));
    dd = f1 + f2;
    a = dd != 0 ? (m1 + m2) / dd : 0;
    mi = dd * (h - a) / 1.75;
    dd /= 1.75;
    if (e.cmrv.test_print)
        listing_fmt(e, "(' ',2F8.4,4F15.6)", {eps(1), eps(2), a, x, dd, mi});
    Trcret(e);
}

void biebem(Engine &e, Arr<double, 2> &b, Arr<double, 2> &d, double h, double hs, double br, double bs,
            double ms, double &as1, double &as2, Arr<double, 2> &eps, double &kx, double &kz, int &fail) {
    Trc(e, "biebem");
    as1 = as2 = kx = kz = 0;
    fail = 0;
    // a section without an effective depth or a compression zone (damaged input) has no strain plane
    if (!(h > 0 && hs >= 0 && hs < h && b(1) > 0 && d(1) > 0 && std::isfinite(ms))) {
        fail = 1;
        Trcret(e);
        return;
    }
    const int i = ms >= 0 ? 1 : 2, j = 3 - i;
    double a = 0, x = 0, dd = 0, mi = 0;
    auto plane = [&](double ec, double es) {
        eps(i) = ec;
        eps(j) = es;
        drzomo(e, b, d, eps, h, br, a, x, dd, mi);
        return vglwrt(ms, mi, 0.01);
    };
    // bisection of one strain between lo (more moment) and hi (less moment); 21 evaluations at most
    auto bisect = [&](double lo, double hi, bool steel) {
        for (int step = 0; step < 21; ++step) {
            const double mid = lo + (hi - lo) / 2;
            const int c = steel ? plane(-3.5, mid) : plane(mid, 5.0);
            if (c == 0)
                return true;
            if (c < 0)
                hi = mid;
            else
                lo = mid;
        }
        return false;
    };
    bool found = true, compression_steel = false, minimum = false;
    int c = plane(-3.5, 5.0);
    if (c < 0) {
        c = plane(-3.5, 3.0);
        if (c > 0) {
            found = bisect(3.0, 5.0, true);
        } else if (c < 0) {
            compression_steel = true;
            // strain of the compression steel in the plane -3.5/3.0, as a positive number
            const double es2 = (h - hs) / h * 6.5 - 3;
            const double sig2 = std::min(21000 * es2, bs);
            const double fs2 = (std::fabs(ms) + mi) / (h - hs);
            if (es2 <= 0) {
                fail = 1;
            } else {
                as2 = fs2 / sig2 * 1.75;
                as1 = (-dd + fs2) / bs * 1.75;
            }
        }
    } else if (c > 0) {
        c = plane(-0.1, 5.0);
        if (c < 0)
            found = bisect(-3.5, -0.1, false);
        else if (c > 0)
            minimum = true;
    }
    if (!found)
        fail = 1;
    if (minimum) {
        as1 = std::fabs(ms / h) / bs * 1.75;
        as2 = 0;
        kx = 0.019;
        kz = 0.99;
    } else if (!fail) {
        if (!compression_steel) {
            as1 = -dd / bs * 1.75;
            as2 = 0;
            if (e.cmrv.test_print)
                listing_fmt(e, "(' ','DB = ',E13.6,' BS = ',E13.6,' FE = ',E13.6)", {dd, bs, as1});
        }
        kx = x / h;
        kz = (h - a) / h;
    }
    if (ms <= 0)
        std::swap(eps(1), eps(2));
    const double a1 = b(1) * d(1);
    if (as1 > 0.09 * a1)
        warn(e, 6002, as1);
    if (as2 > 0.01 * a1)
        warn(e, 6003, as2);
    if (as2 > as1)
        warn(e, 6004, as2);
    Trcret(e);
}

} // namespace miravo
