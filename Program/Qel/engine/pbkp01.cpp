// The deflection coefficients of T-beams with the flange on top: fitted formulas over the diagrams of
// the steel parameter p, and the T-beam factor over the flange width ratio and the flange thickness.
#include "Program/Qel/engine/deflection.h"

#include <algorithm>
#include <cmath>

namespace miravo {

namespace {
// the single-precision constant c as the engine's files hold it
constexpr double f(float c) {
    // Widening keeps the rounding of the float, so f(0.1f) is 0.10000000149 and not 0.1. Plain
    // double constants would shift the fitted values slightly.
    return static_cast<double>(c);
}

// Steel ratio of the web times n, with fe in cm² and lengths in m: n = 10, fe = 10, b0 = 0.3 and
// hh = 0.5 give 100 / 1500 = 0.067. Outside lo to hi the border value is used, so a fitted curve
// is not extended beyond its range.
double p_web(double n, double hh, double b0, double fe, double lo, double hi) {
    return std::clamp(n * fe / (b0 * hh * 10000), lo, hi);
}
} // namespace

void pbkp01(double n, double hh, double b0, double fe, double &kap) {
    const double p = p_web(n, hh, b0, fe, 0, 1);
    kap = 1 - f(1.653123f) * p + f(1.937492f) * p * p - f(0.859369f) * p * p * p;
}

void pbkp02(double n, double b, double h, double fe, double &kap) {
    const double p = p_web(n, h, b, fe, f(0.001f), f(0.21f));
    // The two fits meet at p = 0.03, where both give about 3.80; changing one alone would open a
    // jump. The lower bound 0.001 keeps the logarithm away from zero.
    if (p < f(0.03f))
        kap = -f(8.157888f) * std::log(p * p) + f(307.58252f) * p + f(2679.2827f) * p * p - f(65.051025f);
    else
        kap = -f(1249.302f) * p * p * p + f(559.8323f) * p * p - f(85.4633f) * p + f(5.893781f);
}

void pbkpk1(double n, double hh, double b0, double fe, double &kap) {
    const double p = p_web(n, hh, b0, fe, f(0.01f), 1);
    kap = -f(0.05983f) * std::log(p * p) + f(0.142488f) * p * p + f(0.01466f) * p + f(0.398782f);
}

void pbkpk2(double n, double b, double h, double fe, double &kap) {
    const double p = p_web(n, h, b, fe, 0, f(0.22f));
    kap = f(58.019943f) * p * p * p - f(33.31256f) * p * p + f(6.717444f) * p + f(0.046099f);
}

void pbkps1(double n, double hh, double b0, double fe, double &kap) {
    // The lower bound keeps the root real: at 0.016 the radicand is still about 0.0003, at 0.015
    // it would be negative.
    const double p = p_web(n, hh, b0, fe, 0.016, 0.85);
    kap = std::sqrt(-2.1245238 * p * p + 3.33317857 * p - 0.05244762);
}

void pbkps2(double n, double b, double h, double fe, double &kap) {
    const double p = p_web(n, h, b, fe, 0, f(0.22f));
    kap = f(90.618484f) * p * p * p - f(33.903885f) * p * p + f(3.838217f) * p + f(1.024918f);
}

void pbrhom(double n, double b, double b0, double d, double hh, double fe, double &rhom) {
    // Distance from the centroid of the T-section to its bottom edge; the quotient is the
    // centroid's depth below the middle of the flange. For b = b0 it comes to hh / 2, so rhom is
    // then c alone.
    const double ecc = hh - ((hh - d) * b0 * hh * 0.5) / ((hh - d) * b0 + d * b) - d * 0.5;
    const double p = n * fe / (b0 * hh * 10000);
    double c = 1;
    // The steel factor rises from 1 at p = 0 to 3 at p = 1 and stays there.
    if (p >= 0)
        c = 1 + 2 * std::min(p, 1.0);
    rhom = c * hh / (2 * ecc);
}

// Each row is a curve over b / b0 for one flange ratio d / hh, from 0.025 to 0.3 in steps of
// 0.025. At b = b0 the logarithm vanishes and the other coefficients add up to 1, the factor of a
// rectangle.
void pbbibm(double d, double hh, double b, double b0, double &ct) {
    struct Row {
        double c1, c2, c3, c4;
    };
    static constexpr Row rows[12] = {
        {-0.456358, -0.007296, 0.219544, 0.787752}, {-0.429069, -0.007143, 0.207451, 0.799691},
        {-0.39825, -0.006384, 0.185558, 0.820826},  {-0.380824, -0.006447, 0.178665, 0.827781},
        {-0.356571, -0.005659, 0.15837, 0.847289},  {-0.336336, -0.004883, 0.140036, 0.864847},
        {-0.314859, -0.003836, 0.117753, 0.886083}, {-0.307406, -0.003767, 0.113288, 0.890479},
        {-0.297326, -0.00335, 0.103547, 0.899803},  {-0.286462, -0.002725, 0.091112, 0.911613},
        {-0.280852, -0.002469, 0.085424, 0.917045}, {-0.280961, -0.002534, 0.086303, 0.91623},
    };
    const double r = std::clamp(b / b0, 1.0, 10.0), t = std::clamp(d / hh, 0.025, 0.3);
    auto fi = [&](int i) { // i = 1..12
        const Row &w = rows[i - 1];
        return w.c1 * std::log(r * r) + w.c2 * r * r + w.c3 * r + w.c4;
    };
    auto ti = [](int i) { return 0.025 * i; };
    ct = fi(12);
    // Goes up the curves and returns at the first interval that holds t; within 0.001 of a curve
    // that curve is taken directly. For t = 0.06 the result lies 0.4 of the way from curve 2 to
    // curve 3.
    for (int i = 1; i <= 11; ++i) {
        if (t < ti(i + 1) - 0.001) {
            ct = t < ti(i) + 0.001 ? fi(i) : fi(i) + (t - ti(i)) * (fi(i + 1) - fi(i)) / (ti(i + 1) - ti(i));
            return;
        }
        if (t < ti(i + 1) + 0.001) {
            ct = fi(i + 1);
            return;
        }
    }
}

} // namespace miravo
