// Hand solution of the two-support pit of the statics checks: the wall on two supports and the
// toe force of free earth support, by the force method, independent of the engine's beam model.
#pragma once

#include <functional>
#include <vector>

namespace tovu::test {

inline constexpr double pit_ka = 1.0 / 3.0, pit_kp = 3.0;
// Pit of the two-support checks: sand phi 30 (Ka 1/3, Kp 3 without wall friction), gamma 18 on
// both sides, excavation 7 m, supports at 1.0 and 3.5 m, a sheet pile of EI = 210000 MN/m2 times
// 1.68e-4 m4/m, free toe.
inline constexpr double pit_h = 7.0, pit_g = 18.0, pit_ei = 2.1e8 * 1.68e-4, s1 = 1.0, s2 = 3.5;
inline const double pit_zln = pit_h * pit_kp / (pit_kp - pit_ka);

// Free-earth support of a wall on two supports by the force method. The load q (toward the pit)
// acts from 0 to the toe; the supports at s2 and at the toe force's depth zr (the resultant of the
// net resistance below the zero point, zln + 2t/3) form the statically determinate base system, the
// support at s1 is the redundant: rigid, or a spring k with preload P whose force is F = P + k w
// (w toward the pit). Deflections by the unit-load method, the moment lines by cumulative
// trapezoidal sums on a fine grid. The toe is where the toe force equals the net resistance
// (Kp - Ka) g t^2 / 2 below the zero point.
struct TwoSupportWall {
    std::function<double(double, double)> q; // load at depth z for the toe zf
    double k = 0, P = 0;                     // spring and preload of the support at s1 (k 0: rigid)
    double f1 = 0, f2 = 0, toe_force = 0, w1 = 0, zf = 0;

    void solve(double toe) {
        zf = toe;
        const double t = zf - pit_zln, zr = pit_zln + 2 * t / 3;
        const int n = 20000;
        const double h = zf / n;
        std::vector<double> z(n + 1), mtop(n + 1);
        double v = 0, sm = 0, qprev = q(0, zf);
        for (int i = 0; i <= n; ++i) {
            z[i] = i * h;
            if (i > 0) {
                const double qi = q(z[i], zf);
                v += 0.5 * (qprev + qi) * h;
                sm += 0.5 * (qprev * z[i - 1] + qi * z[i]) * h;
                qprev = qi;
            }
            mtop[i] = z[i] * v - sm; // moment of the load above z about z
        }
        const double load = v, lever = sm; // resultant and its moment about the head
        // base system on s2 and zr under the load
        const double rb = (lever - load * s2) / (zr - s2), ra = load - rb;
        // unit force at s1 toward the pit
        const double rb1 = (s1 - s2) / (zr - s2), ra1 = 1 - rb1;
        auto pos = [](double x) { return x > 0 ? x : 0.0; };
        double d10 = 0, d11 = 0;
        for (int i = 0; i <= n; ++i) {
            const double m0 = mtop[i] - ra * pos(z[i] - s2) - rb * pos(z[i] - zr);
            const double m1 = pos(z[i] - s1) - ra1 * pos(z[i] - s2) - rb1 * pos(z[i] - zr);
            const double wgt = (i == 0 || i == n) ? 0.5 * h : h;
            d10 += m0 * m1 * wgt / pit_ei;
            d11 += m1 * m1 * wgt / pit_ei;
        }
        f1 = k > 0 ? (P + k * d10) / (1 + k * d11) : d10 / d11;
        w1 = d10 - f1 * d11;
        f2 = ra - f1 * ra1;
        toe_force = rb - f1 * rb1;
    }
    double resistance() const {
        const double t = zf - pit_zln;
        return 0.5 * (pit_kp - pit_ka) * pit_g * t * t;
    }
    void free_toe() {
        double lo = pit_zln + 0.05, hi = pit_zln + 5;
        for (int i = 0; i < 60; ++i) {
            solve(0.5 * (lo + hi));
            (toe_force > resistance() ? lo : hi) = zf;
        }
        solve(0.5 * (lo + hi));
    }
};

// The net pressure of the pit above its zero point, nothing below (the toe force stands for it).
inline double net_above_zero_point(double z, double) {
    if (z > pit_zln)
        return 0.0;
    return pit_ka * pit_g * z - (z > pit_h ? pit_kp * pit_g * (z - pit_h) : 0.0);
}

} // namespace tovu::test
