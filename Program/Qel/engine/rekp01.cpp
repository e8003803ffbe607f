// The deflection coefficients of rectangles with tension and compression steel: fitted formulas over
// the steel parameter p, one row per ratio a of compression to tension steel, interpolated in a.
#include "Program/Qel/engine/deflection.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace miravo {

namespace {
// Keeps the constants at single precision: f(0.01f) is the float nearest 0.01, widened, so
// replacing it with a plain double literal shifts thresholds and results in the last digits.
constexpr double f(float c) {
    return static_cast<double>(c);
}

// Rows of a table must stand in ascending a, because lookup walks upward and stops at the first
// interval that fits.
struct Row {
    double a, k3, k2, k1, k0; // cubic k3 p³ + ..., or logarithmic with k3 the factor of ln(p²)
    bool log = false;
};

double eval(const Row &r, double p) {
    // ln(p²) needs p other than 0, so functions with logarithmic rows clamp p from 0.01 upward.
    if (r.log)
        return r.k3 * std::log(p * p) + r.k2 * p * p + r.k1 * p + r.k0;
    return r.k3 * p * p * p + r.k2 * p * p + r.k1 * p + r.k0;
}

// The value of the row grid at a: a row within 0.01 of a grid value as it stands, else interpolated.
template <std::size_t M>
double lookup(const Row (&rows)[M], double a, const std::function<double(const Row &)> &v) {
    const double tol = f(0.01f);
    for (std::size_t i = 0; i + 1 < M; ++i) {
        // With the grid 0, 0.25, 0.5, 1 and a = 0.3, the first pass fails both tests (0.24 and
        // 0.26); the second finds 0.3 < 0.49 and interpolates one fifth of the way from 0.25 to
        // 0.5.
        if (a < rows[i + 1].a - tol) {
            // Can hold only in the first pass; later passes start with a at least tol above
            // rows[i].a.
            if (a < rows[i].a + tol)
                return v(rows[i]);
            // Interpolates the evaluated results, not the coefficients, so a cubic row may
            // neighbour a logarithmic one, as in rekpk2 between 0.25 and 0.5.
            return v(rows[i]) + (a - rows[i].a) * (v(rows[i + 1]) - v(rows[i])) / (rows[i + 1].a - rows[i].a);
        }
        if (a < rows[i + 1].a + tol)
            return v(rows[i + 1]);
    }
    return v(rows[M - 1]);
}

// Compression steel beyond the tension steel counts as equal: fe = 10 and fes = 15 give 1, not
// 1.5.
double ratio(double fe, double fes) {
    return std::clamp(fes / fe, 0.0, 1.0);
}
// Outside lo to hi the boundary value is held, so the fitted formulas are not extrapolated. For
// example n = 10, fe = 10, b = 0.3 and depth = 0.5 give 100 / 1500 = 0.067.
double param(double n, double b, double depth, double fe, double lo, double hi) {
    return std::clamp(n * fe / (b * depth * 10000), lo, hi);
}
} // namespace

void rekp01(double n, double /*h*/, double hh, double b, double fe, double fes, double &kap) {
    static const Row rows[] = {{0, f(-9.649041f), f(6.289419f), f(-2.009295f), 1},
                               {1, f(-40.885116f), f(19.071578f), f(-4.33044f), 1}};
    const double p = param(n, b, hh, fe, 0, f(0.22f));
    kap = lookup(rows, ratio(fe, fes), [&](const Row &r) { return eval(r, p); });
}

void rekp02(double n, double h, double /*hh*/, double b, double fe, double fes, double &kap) {
    const double p = param(n, b, h, fe, f(0.01f), f(0.25f));
    // Below 0.04 one formula serves every steel ratio. At 0.04 it gives about 3.10, the same as
    // the a = 0 row below, while the a = 1 row gives about 3.00.
    if (p < f(0.04f)) {
        kap = eval({0, f(-6.180102f), f(-3779.0278f), f(530.11425f), f(-51.844055f), true}, p);
        return;
    }
    static const Row rows[] = {{0, f(-1.868137f), f(-55.809051f), f(37.852279f), f(-10.351398f), true},
                               {1, f(-1.609956f), f(-31.717346f), f(25.575653f), f(-8.336771f), true}};
    kap = lookup(rows, ratio(fe, fes), [&](const Row &r) { return eval(r, p); });
}

void rekpk1(double n, double /*h*/, double hh, double b, double fe, double fes, double &kap) {
    static const Row rows[] = {{0, f(-31.023971f), f(18.578475f), f(-4.005618f), 1},
                               {0.25, f(-22.952499f), f(16.602111f), f(-4.641607f), 1},
                               {0.5, f(-34.3367f), f(21.686141f), f(-5.635493f), 1},
                               {1, f(-41.456237f), f(27.445205f), f(-6.930296f), 1}};
    const double p = param(n, b, hh, fe, 0, f(0.25f));
    kap = lookup(rows, ratio(fe, fes), [&](const Row &r) { return eval(r, p); });
}

void rekpk2(double n, double h, double hh, double b, double hs, double fe, double fes, double &kap) {
    static const Row rows[] = {{0, f(68.661239f), f(-30.1091f), f(4.8338f), f(0.025f)},
                               {0.25, f(46.481155f), f(-21.773483f), f(3.406016f), f(0.043071f)},
                               {0.5, f(0.028103f), f(0.588183f), f(-0.459995f), f(0.338378f), true},
                               {1, f(0.019864f), f(1.085505f), f(-0.563564f), f(0.258479f), true}};
    // Correction factor for hs / hh, linear in it through k1 and k0. Each row gives 1 at hs / hh =
    // 0.1, for example 2.3 · 0.1 + 0.77, and the a = 0 row ignores the depth altogether.
    static const Row g[] = {{0, 0, 0, 0, 1},
                            {0.25, 0, 0, f(1.0f), f(0.9f)},
                            {0.5, 0, 0, f(2.3f), f(0.77f)},
                            {1, 0, 0, f(4.5f), f(0.55f)}};
    // p is taken on h but x on hh, and x is not clamped.
    const double p = param(n, b, h, fe, f(0.01f), f(0.25f)), a = ratio(fe, fes), x = hs / hh;
    const double v = lookup(rows, a, [&](const Row &r) { return eval(r, p); });
    kap = v * lookup(g, a, [&](const Row &r) { return eval(r, x); });
}

void rekps1(double n, double /*h*/, double hh, double b, double fe, double fes, double &kap) {
    static const Row rows[] = {{0, f(51.587249f), f(-33.968154f), f(9.267849f), 0},
                               {0.25, f(51.058441f), f(-30.989471f), f(6.776218f), 0},
                               {0.5, f(37.930358f), f(-21.740875f), f(4.264572f), 0},
                               {1, 0, 0, 0, 0}};
    const double p = param(n, b, hh, fe, 0, f(0.25f));
    kap = lookup(rows, ratio(fe, fes), [&](const Row &r) { return eval(r, p); });
}

void rekps2(double n, double h, double hh, double b, double hs, double fe, double fes, double &kap) {
    static const Row rows[] = {{0, f(45.666946f), f(-21.800079f), f(3.575837f), 1},
                               {0.25, f(51.186645f), f(-20.690048f), f(1.393349f), 1},
                               {0.5, f(1.102561f), f(1.631311f), f(-1.976736f), 1},
                               {1, f(-38.742294f), f(23.939956f), f(-5.96359f), 1}};
    static const Row g[] = {{0, 0, 0, 0, 1},
                            {0.25, 0, 0, f(0.9f), f(0.91f)},
                            {0.5, 0, 0, f(1.6f), f(0.84f)},
                            {1, 0, 0, f(3.6f), f(0.64f)}};
    // All rows here are cubic, so p may go down to 0, where v is 1 and kap equals the correction
    // factor alone.
    const double p = param(n, b, h, fe, 0, f(0.25f)), a = ratio(fe, fes), x = hs / hh;
    const double v = lookup(rows, a, [&](const Row &r) { return eval(r, p); });
    kap = v * lookup(g, a, [&](const Row &r) { return eval(r, x); });
}

void rerhom(double n, double b, double hh, double fe, double fes, double &rhom) {
    // Straight lines in p starting from 1: a = 0 and p = 0.25 give 2.56 · 0.25 + 1 = 1.64.
    static const Row rows[] = {{0, 0, 0, 2.56, 1}, {0.5, 0, 0, 3.304347826, 1}, {1, 0, 0, 3.80952381, 1}};
    const double p = param(n, b, hh, fe, 0, f(0.25f));
    rhom = lookup(rows, ratio(fe, fes), [&](const Row &r) { return eval(r, p); });
}

} // namespace miravo
