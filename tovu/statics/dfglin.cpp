// Integration of the linear beam-on-subgrade equations of one element: Runge-Kutta-Fehlberg 4(5)
// steps with the step control of the published RKF45 code. The fifth-order solution is carried on;
// the local error is the difference of the fourth- and fifth-order formulas.
#include "tovu/earthpressure/numerics.h"
#include "tovu/statics/statics.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

// The stage loops run over plain pointers: N is checked against the state, its derivative and the
// work columns once, when the integration starts.
struct Fehlberg {
    const double *y, *yp;
    int n;
    Derivs f;
    StageWork &w;
    SegTable &tab;
    std::int16_t ntab;

    double *stage(int c) { return &w(1, c); }

    // One step of length h from (x, y, yp). Stage derivatives: column 1 at x + h/4, 2 at x + 3h/8,
    // 3 at x + 12h/13, 4 at x + h, 5 at x + h/2; the solution s goes to column 1 at the end.
    void step(float x, float h) {
        double tv[15];
        double *f1 = stage(1), *f2 = stage(2), *f3 = stage(3), *f4 = stage(4), *f5 = stage(5);
        auto view = [](double *p) { return DVec(p, 15); };
        double ch = h / 4.0;
        for (int k = 0; k < n; ++k)
            tv[k] = y[k] + ch * yp[k];
        f(x + h / 4.0f, view(tv), view(f1), tab, ntab);
        ch = 3.0 * h / 32.0;
        for (int k = 0; k < n; ++k)
            tv[k] = y[k] + ch * (yp[k] + 3.0 * f1[k]);
        f(x + 3.0f * h / 8.0f, view(tv), view(f2), tab, ntab);
        ch = h / 2197.0;
        for (int k = 0; k < n; ++k)
            tv[k] = y[k] + ch * (1932.0 * yp[k] + (7296.0 * f2[k] - 7200.0 * f1[k]));
        f(x + 12.0f * h / 13.0f, view(tv), view(f3), tab, ntab);
        ch = h / 4104.0;
        for (int k = 0; k < n; ++k)
            tv[k] = y[k] + ch * ((8341.0 * yp[k] - 845.0 * f3[k]) + (29440.0 * f2[k] - 32832.0 * f1[k]));
        f(x + h, view(tv), view(f4), tab, ntab);
        ch = h / 20520.0;
        for (int k = 0; k < n; ++k)
            tv[k] = y[k] + ch * ((-6080.0 * yp[k] + (9295.0 * f3[k] - 5643.0 * f4[k])) +
                                 (41040.0 * f1[k] - 28352.0 * f2[k]));
        f(x + h / 2.0f, view(tv), view(f5), tab, ntab);
        ch = h / 7618050.0;
        for (int k = 0; k < n; ++k)
            f1[k] = y[k] + ch * ((902880.0 * yp[k] + (3855735.0 * f3[k] - 1371249.0 * f4[k])) +
                                 (3953664.0 * f2[k] + 277020.0 * f5[k]));
    }

    // Largest scaled error of the step just made; the stage mapping is the one of the coefficients
    // (2090 on x, 22528 on x + 3h/8, 21970 on x + 12h/13, 15048 on x + h, 27360 on x + h/2).
    double error_ratio(double ae) {
        const double *s = stage(1), *f2 = stage(2), *f3 = stage(3), *f4 = stage(4), *f5 = stage(5);
        double r = 0.0;
        for (int k = 0; k < n; ++k) {
            double e = std::fabs(21970.0 * f3[k] - 15048.0 * f4[k] + 22528.0 * f2[k] - 27360.0 * f5[k] -
                                 2090.0 * yp[k]);
            r = std::max(r, e / (std::fabs(y[k]) + std::fabs(s[k]) + ae));
        }
        return r;
    }
};

float with_sign(float magnitude, float sign_of) {
    return sign_of < 0.0f ? -std::fabs(magnitude) : std::fabs(magnitude);
}

} // namespace

// A failure at the smallest step takes over the trial solution of that step and advances x by the
// length that solution was computed for, so that state and position always belong together.
void Dfglin(float T, float TOUT, float &H, float HFLOOR, DVec Y, DVec YP, std::int16_t N, Derivs F,
            StageWork &W, SegTable &TAB, std::int16_t NTAB, float &RELERR, float ABSERR,
            std::int16_t &STATUS) {
    STATUS = 0;
    float u = 0.0f;
    Mtol(u);
    const float u26 = 26.0f * u;
    RELERR = std::max(RELERR, 2.0f * u + 1e-10f);
    float x = T;
    F(x, Y, YP, TAB, NTAB);
    if (TOUT == T)
        return;
    float dt = TOUT - T;
    if (H == 0.0f) {
        float h = std::fabs(dt);
        bool positive_tolerance = false;
        for (int k = 1; k <= N; ++k) {
            double tol = RELERR * std::fabs(Y(k)) + ABSERR;
            if (tol > 0.0) {
                positive_tolerance = true;
                double ypk = std::fabs(YP(k));
                if (ypk * std::pow(static_cast<double>(h), 5) > tol)
                    h = static_cast<float>(std::pow(tol / ypk, 0.2));
            }
        }
        if (!positive_tolerance)
            h = 0.0f;
        H = std::max({h, HFLOOR, u26 * std::max(std::fabs(x), std::fabs(dt))});
    }
    H = with_sign(H, dt);
    if (std::fabs(dt) <= u26 * std::fabs(x)) {
        for (int k = 1; k <= N; ++k)
            Y(k) += dt * YP(k);
        x = TOUT;
        F(x, Y, YP, TAB, NTAB);
        return;
    }
    bool last = false;
    const double scale = 2.0 / RELERR;
    const double ae = scale * std::max(static_cast<double>(ABSERR), 1e-10);
    plat::check_index(N, 0, StageWork::rows, "Feldindex");
    double *y = Y.first(N);
    Fehlberg fe{y, YP.first(N), N, F, W, TAB, NTAB};
    const double *solution = fe.stage(1);
    for (;;) {
        bool failed = false;
        float hmin = std::max(HFLOOR, u26 * std::fabs(x));
        dt = TOUT - x;
        if (std::fabs(dt) < 2.0f * std::fabs(H)) {
            if (std::fabs(dt) > std::fabs(H)) {
                H = dt / 2.0f;
            } else {
                last = true;
                H = dt;
            }
        }
        double est = 0.0;
        for (;;) {
            fe.step(x, H);
            est = std::fabs(H) * fe.error_ratio(ae) * scale / 752400.0;
            if (est <= 1.0)
                break;
            // Rejected: shrink and try again, unless the step is already at its floor.
            float trial = H;
            bool trial_last = last;
            failed = true;
            last = false;
            double shrink = est >= 59049.0 ? 0.1 : 0.9 / std::pow(est, 0.2);
            H = static_cast<float>(shrink * H);
            if (std::fabs(H) > hmin)
                continue;
            STATUS = 1;
            H = trial;
            last = trial_last;
            break;
        }
        x = last ? TOUT : x + H;
        for (int k = 0; k < N; ++k)
            y[k] = solution[k];
        F(x, Y, YP, TAB, NTAB);
        double grow = est > 1.889568e-4 ? 0.9 / std::pow(est, 0.2) : 5.0;
        if (failed)
            grow = std::min(grow, 1.0);
        H = with_sign(std::max(static_cast<float>(grow * std::fabs(H)), hmin), H);
        if (last)
            return;
    }
}

} // namespace tovu
