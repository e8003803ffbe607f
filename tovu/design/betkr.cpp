// Section model of a circular reinforced-concrete section: the concrete of a circle in closed form,
// the reinforcement lying on circles (rings and a sector) integrated piecewise between the angles at
// which the steel yields, the section forces of a strain plane with the sector area solved or given,
// and the depth of the tensile reinforcement's resultant.
#include "tovu/design/circle.h"
#include "tovu/earthpressure/numerics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tovu {

namespace {

constexpr float PI = 3.14159274f;

// Integrals of sigma(theta) and sigma(theta) cos(theta) over [t1, t2] of a line of radius r with the
// strain kappa (d0 + r cos theta), the steel elastic-plastic; only the tension side when tension_only.
void line_integrals(double d0, double r, double kappa, double es, double fy, double t1, double t2,
                    bool tension_only, double &i0, double &i1) {
    i0 = i1 = 0;
    if (t2 <= t1)
        return;
    std::vector<double> cuts = {t1, t2};
    const double ey = fy / es;
    for (const double e : {ey, -ey, 0.0}) { // angles where the strain is +-yield or zero
        const double c = (e / kappa - d0) / r;
        if (c > -1 && c < 1) {
            const double t = std::acos(c);
            if (t > t1 && t < t2)
                cuts.push_back(t);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double a = cuts[k], b = cuts[k + 1];
        const double eps = kappa * (d0 + r * std::cos((a + b) / 2));
        if (tension_only && eps <= 0)
            continue;
        if (std::fabs(eps) >= ey) {
            const double s = std::copysign(fy, eps);
            i0 += s * (b - a);
            i1 += s * (std::sin(b) - std::sin(a));
        } else {
            const double k0 = es * kappa;
            i0 += k0 * (d0 * (b - a) + r * (std::sin(b) - std::sin(a)));
            i1 += k0 * (d0 * (std::sin(b) - std::sin(a)) +
                        r * ((b - a) / 2 + (std::sin(2 * b) - std::sin(2 * a)) / 4));
        }
    }
}

// Force and moment of a line over [t1, t2] (both halves of the circle), area a per metre [cm2/m].
void line_forces(double d0, double r, double kappa, double es, double fy, double a, double t1, double t2,
                 double uniform, bool tension_only, float &n, float &m) {
    if (std::fabs(kappa) <= 1e-9) {
        const double s = std::clamp(es * uniform, -fy, fy);
        const bool keep = !tension_only || s > 0;
        n = keep ? static_cast<float>(2 * (t2 - t1) * r * a * s * 1e-4) : 0.0f;
        m = keep ? static_cast<float>(2 * (std::sin(t2) - std::sin(t1)) * r * r * a * s * 1e-4) : 0.0f;
        return;
    }
    double i0 = 0, i1 = 0;
    line_integrals(d0, r, kappa, es, fy, t1, t2, tension_only, i0, i1);
    n = static_cast<float>(2e-4 * a * r * i0);
    m = static_cast<float>(2e-4 * a * r * r * i1);
}

} // namespace

void Betkr(float R, float X, float ETOP, float EPS2, float FC, float &N, float &M) {
    N = M = 0;
    if (ETOP > 0)
        return;
    const double r = R, x = X, et = ETOP, e2 = EPS2, fc = FC;
    const double ec = et * (1 - r / x), er = et * r / x;
    const double ebot = et * (1 - 2 * r / x);
    double ar = 0, n = 0, m = 0;
    if (et < e2) {
        if (ebot <= e2) {
            N = static_cast<float>(-PI * r * r * fc);
            return;
        }
        ar = Arko(static_cast<float>((e2 / et * x + r - x) / r));
        n = -(ar - std::sin(2 * ar) / 2) * fc * r * r;
        m = 2.0 / 3 * std::pow(std::sin(ar), 3) * r * r * r * fc;
    }
    const double f0 = ebot > 0 ? Arko(static_cast<float>((r - x) / r)) : PI;
    const double c1 = ((fc / (e2 * e2)) * ec * ec - (2 * fc / e2) * ec) * r * r;
    const double c2 = (2 * (fc / (e2 * e2)) * er * ec - (2 * fc / e2) * er) * r * r;
    const double c3 = (fc / (e2 * e2)) * er * er * r * r;
    const double d = f0 - ar;
    const double s3 = std::pow(std::sin(f0), 3) - std::pow(std::sin(ar), 3);
    const double q4 = d / 8 - (std::sin(4 * f0) - std::sin(4 * ar)) / 32;
    n += 2 * ((d / 2 - (std::sin(2 * f0) - std::sin(2 * ar)) / 4) * c1 + c2 * s3 / 3 + c3 * q4);
    m -= 2 * r *
         ((std::pow(std::cos(f0), 2) * std::pow(std::sin(f0), 3) -
           std::pow(std::cos(ar), 2) * std::pow(std::sin(ar), 3) + 2 * s3 / 3) *
              c3 / 5 +
          c1 * s3 / 3 + c2 * q4);
    N = static_cast<float>(n);
    M = static_cast<float>(m);
}

void Stahl(float D0, float RRING, float RS, float KAPPA, float ES, float ERING, float ESEC, float EPSY,
           float ARING, float AS, float &NRING, float &MRING, float &NSEC, float &MSEC, float ALPHA) {
    const double fy = static_cast<double>(ES) * EPSY;
    line_forces(D0, RRING, KAPPA, ES, fy, ARING, 0, PI, ERING, false, NRING, MRING);
    line_forces(D0, RS, KAPPA, ES, fy, AS, 0, ALPHA, ESEC, false, NSEC, MSEC);
}

void Betsta(float RA, float RI, float R2, float R1, float RS, float EB, float EPS2, float ESS, float EPSY,
            float ES, float AB, float &AS, float ND, float MD, float &N, float &M, float FC, float &X,
            float AMAX, std::int16_t MODE, float ALPHA, bool REVERSED) {
    const float rmax = AB <= 0 ? RS : std::max(RS, R1);
    const float kappa = (ESS - EB) / (RA + rmax);
    X = std::fabs(kappa) <= 1e-9f ? 1e7f : -EB / kappa;
    const float d0 = RA - X;
    const float e1 = ESS + kappa * (R1 - rmax), esec = ESS + kappa * (RS - rmax);
    const float e2r = std::fabs(kappa) <= 1e-9f ? ESS : kappa * (RA + R2 - X);
    const float area = MODE == 0 ? AMAX : AS;

    // rings and sector
    float n1 = 0, m1 = 0, ns = 0, ms = 0, n2 = 0, m2 = 0, dummy_n = 0, dummy_m = 0;
    Stahl(d0, R1, RS, kappa, ES, e1, esec, EPSY, AB, area, n1, m1, ns, ms, ALPHA);
    if (R2 > 1e-6f)
        Stahl(d0, R2, RS, kappa, ES, e2r, esec, EPSY, AB, 0, n2, m2, dummy_n, dummy_m, ALPHA);
    if (REVERSED) { // the arc from pi - alpha to pi: the full ring at RS minus the part from 0 to pi - alpha
        float nf = 0, mf = 0, np = 0, mp = 0;
        Stahl(d0, RS, RS, kappa, ES, esec, esec, EPSY, area, area, nf, mf, np, mp, PI - ALPHA);
        ns = nf - np;
        ms = mf - mp;
    }
    // concrete
    float nc = 0, mc = 0;
    if (X > 0 || EB < 0) {
        Betkr(RA, X, EB, EPS2, FC, nc, mc);
        if (RI > 0 && X - RA + RI > 0) {
            const float eh = EB + kappa * (RA - RI);
            float nh = 0, mh = 0;
            if (eh < 0)
                Betkr(RI, X - RA + RI, eh, EPS2, FC, nh, mh);
            nc -= nh;
            mc -= mh;
        }
    }
    if (MODE == 1) {
        N = nc + n1 + n2 + ns;
        M = mc + m1 + m2 + ms;
        return;
    }
    const float n0 = nc + n1 + n2, m0 = mc + m1 + m2;
    bool from_moment = false;
    if (std::fabs(ms) >= 1e-10f && std::fabs(ms) >= 1e-8f * MD) {
        AS = (MD - m0) * AMAX / ms;
        if (AS < -AMAX / 1000 && ms < 0 && !REVERSED) { // no sector area gives this strain state
            AS = 1e10f;
            N = -1e10f;
            return;
        }
        from_moment = ms > 0;
    }
    if (!from_moment && std::fabs(ns) > 1e-10f)
        AS = (ND - n0) * AMAX / ns;
    if (AS < 0) {
        AS = -1e-10f;
        from_moment = false;
    }
    N = n0 + AS * ns / AMAX;
    M = from_moment ? MD : m0 + AS * ms / AMAX;
}

void Kreisz(float RA, float RS, float R1, float R2, float ES, float FY, float ND, float MD, float AB,
            float AS, float X, float ESS, float ALPHA, float &D) {
    D = -3.3e38f;
    const float rmax = AB <= 0 ? RS : std::max(RS, R1);
    if (!(X > 0 && X < RA + rmax))
        return;
    const double kappa = ESS / (RA + rmax - X), d0 = RA - X;
    double sn = 0, sm = 0;
    const auto add = [&](double r, double a, double t2) {
        float n = 0, m = 0;
        line_forces(d0, r, kappa, ES, FY, a, 0, t2, ESS, true, n, m);
        sn += n;
        sm += m;
    };
    if (AB > 0)
        add(R1, AB, PI);
    if (R2 > 0)
        add(R2, AB, PI);
    add(RS, AS, ALPHA);
    if (sn > 0)
        D = static_cast<float>(sn <= ND ? sm / sn + RA : (ND * sm / sn - MD) / (ND - sn));
}

} // namespace tovu
