// An independent solution of a continuous beam for the scenario tests: the stiffness method with
// one member per span, its stiffness and fixed-end forces from the flexibility of the span
// clamped at its left end (unit-load integrals of 1/(E J) along the span, Gauss–Legendre on every
// stretch between kinks, exact for a flexibility that is linear between the section points).
// Supports are rigid against deflection but may be given a settlement (an imposed displacement);
// any support may carry a rotational spring; the left end may be a free cantilever end. Loads:
// piecewise-linear line loads, point loads, concentrated moments and piecewise-linear imposed
// curvatures (a temperature difference over the depth), each inside one span. Units kN, m;
// moments and curvatures positive sagging, loads and settlements positive downward.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace e2e::reference {

struct Span {
    double length = 0;
    std::function<double(double)> flexibility; // 1/(E J) at x, 1/(kNm²)
    std::vector<double> kinks;                 // abscissae where the flexibility changes its slope
};

struct LineLoad { // from a over the length c, ordinate qa at its start and qb at its end
    int span;     // 0-based
    double a, c, qa, qb;
};
struct PointLoad {
    int span;
    double a, force;
};
struct Moment { // the bending moment jumps by +value at a (left to right)
    int span;
    double a, value;
};
struct Curvature { // imposed curvature from a over the length c, ka at its start, kb at its end (1/m)
    int span;
    double a, c, ka, kb;
};
struct Settlement { // support (0-based) moved down by value (m)
    int support;
    double value;
};
struct Loads {
    std::vector<Settlement> settlements; // of the whole beam: never taken by one span
    std::vector<LineLoad> lines;
    std::vector<PointLoad> points;
    std::vector<Moment> moments;
    std::vector<Curvature> curvatures;
    void add(const Loads &o, int only_span = -1) {
        if (only_span < 0)
            settlements.insert(settlements.end(), o.settlements.begin(), o.settlements.end());
        for (const auto &k : o.curvatures)
            if (only_span < 0 || k.span == only_span)
                curvatures.push_back(k);
        for (const auto &l : o.lines)
            if (only_span < 0 || l.span == only_span)
                lines.push_back(l);
        for (const auto &p : o.points)
            if (only_span < 0 || p.span == only_span)
                points.push_back(p);
        for (const auto &m : o.moments)
            if (only_span < 0 || m.span == only_span)
                moments.push_back(m);
    }
};

struct Beam {
    std::vector<Span> spans;
    std::vector<double> rotational_spring; // per support, kNm/rad (0: none)
    bool free_left_end = false;
};

// What a load case gives: per span the moment and shear at its left end, per support the reaction
// (upward) and the moment over it; M(s, x) anywhere.
struct Solution {
    std::vector<double> ma, qa; // per span
    std::vector<double> reaction, support_moment;
    Loads loads;
    double moment(int s, double x) const {
        double m = ma[std::size_t(s)] + qa[std::size_t(s)] * x;
        for (const auto &l : loads.lines) {
            if (l.span != s || x <= l.a)
                continue;
            const double e = std::min(x, l.a + l.c), k = (l.qb - l.qa) / l.c, c0 = l.qa - k * l.a;
            // the load from a to e about x: ∫ (c0 + k t)(x - t) dt
            auto prim = [&](double t) {
                return c0 * (x * t - t * t / 2) + k * (x * t * t / 2 - t * t * t / 3);
            };
            m -= prim(e) - prim(l.a);
        }
        for (const auto &p : loads.points)
            if (p.span == s && x > p.a)
                m -= p.force * (x - p.a);
        for (const auto &c : loads.moments)
            if (c.span == s && x > c.a)
                m += c.value;
        return m;
    }
};

namespace detail {

// ∫ g over [a, b], the stretch split at every given point, four Gauss points on each piece.
inline double integrate(const std::function<double(double)> &g, double a, double b,
                        std::vector<double> cuts) {
    cuts.push_back(a);
    cuts.push_back(b);
    std::sort(cuts.begin(), cuts.end());
    static const std::array<double, 4> xi = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563,
                                             0.8611363115940526};
    static const std::array<double, 4> w = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461,
                                            0.3478548451374538};
    double sum = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double lo = std::max(a, cuts[i]), hi = std::min(b, cuts[i + 1]);
        if (hi <= lo)
            continue;
        const int pieces = 8;
        for (int p = 0; p < pieces; ++p) {
            const double s = lo + (hi - lo) * p / pieces, e = lo + (hi - lo) * (p + 1) / pieces;
            for (std::size_t k = 0; k < 4; ++k)
                sum += w[k] * (e - s) / 2 * g((s + e) / 2 + xi[k] * (e - s) / 2);
        }
    }
    return sum;
}

// Solves A x = b by Gaussian elimination with partial pivoting.
inline std::vector<double> solve(std::vector<std::vector<double>> A, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(A[r][c]) > std::fabs(A[p][c]))
                p = r;
        if (std::fabs(A[p][c]) < 1e-300)
            throw std::runtime_error("singular beam");
        std::swap(A[c], A[p]);
        std::swap(b[c], b[p]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = A[r][c] / A[c][c];
            for (std::size_t k = c; k < n; ++k)
                A[r][k] -= f * A[c][k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    for (std::size_t r = n; r-- > 0;) {
        double s = b[r];
        for (std::size_t k = r + 1; k < n; ++k)
            s -= A[r][k] * x[k];
        x[r] = s / A[r][r];
    }
    return x;
}

} // namespace detail

// The beam under one set of loads.
inline Solution solve(const Beam &beam, const Loads &loads) {
    const int n = int(beam.spans.size());
    // Unknowns: the rotation of every support, and the deflection of the free left end.
    const int nu = n + 1 + (beam.free_left_end ? 1 : 0);
    auto theta = [](int node) { return node; };
    const int w_free = n + 1;
    std::vector<std::vector<double>> K(std::size_t(nu), std::vector<double>(std::size_t(nu), 0));
    std::vector<double> F(std::size_t(nu), 0);

    struct Member {
        double l, g11, g12, g22, dw, dt, W, M0at0;
        std::array<std::array<double, 2>, 2> Ginv;
    };
    std::vector<Member> members;
    for (int s = 0; s < n; ++s) {
        const Span &sp = beam.spans[std::size_t(s)];
        const double l = sp.length;
        // Cuts: kinks of the flexibility and every load point of the span.
        std::vector<double> cuts = sp.kinks;
        Loads own;
        own.add(loads, s);
        for (const auto &q : own.lines) {
            cuts.push_back(q.a);
            cuts.push_back(q.a + q.c);
        }
        for (const auto &p : own.points)
            cuts.push_back(p.a);
        for (const auto &c : own.moments)
            cuts.push_back(c.a);
        for (const auto &k : own.curvatures) {
            cuts.push_back(k.a);
            cuts.push_back(k.a + k.c);
        }
        // The imposed curvature at x.
        auto kappa = [&](double x) {
            double k = 0;
            for (const auto &c : own.curvatures)
                if (x >= c.a && x <= c.a + c.c)
                    k += c.ka + (c.kb - c.ka) * (x - c.a) / c.c;
            return k;
        };
        // The moment of the span clamped at x = 0 and free at x = l, from the loads right of x.
        auto m0 = [&](double x) {
            double m = 0;
            for (const auto &q : own.lines) {
                const double s0 = std::max(x, q.a), s1 = q.a + q.c;
                if (s1 <= s0)
                    continue;
                const double k = (q.qb - q.qa) / q.c;
                auto prim = [&](double t) { // ∫ (qa + k (t - a)) (t - x) dt
                    const double c0 = q.qa - k * q.a;
                    return c0 * (t * t / 2 - x * t) + k * (t * t * t / 3 - x * t * t / 2);
                };
                m -= prim(s1) - prim(s0);
            }
            for (const auto &p : own.points)
                if (p.a > x)
                    m -= p.force * (p.a - x);
            for (const auto &c : own.moments)
                if (c.a > x)
                    m -= c.value;
            return m;
        };
        const auto &f = sp.flexibility;
        Member m{};
        m.l = l;
        m.g11 = detail::integrate([&](double x) { return f(x) * (l - x) * (l - x); }, 0, l, cuts);
        m.g12 = detail::integrate([&](double x) { return f(x) * (l - x); }, 0, l, cuts);
        m.g22 = detail::integrate([&](double x) { return f(x); }, 0, l, cuts);
        m.dw = detail::integrate([&](double x) { return (f(x) * m0(x) + kappa(x)) * (l - x); }, 0, l, cuts);
        m.dt = detail::integrate([&](double x) { return f(x) * m0(x) + kappa(x); }, 0, l, cuts);
        // A settlement moves the span's right end against its left (deflections upward).
        auto settled = [&](int i) {
            double v = 0;
            for (const auto &d : loads.settlements)
                v += d.support == i ? d.value : 0;
            return v;
        };
        m.dw += settled(s + 1) - settled(s);
        m.W = 0;
        for (const auto &q : own.lines)
            m.W += (q.qa + q.qb) / 2 * q.c;
        for (const auto &p : own.points)
            m.W += p.force;
        m.M0at0 = m0(0);
        const double det = m.g11 * m.g22 - m.g12 * m.g12;
        m.Ginv = {{{m.g22 / det, -m.g12 / det}, {-m.g12 / det, m.g11 / det}}};
        members.push_back(m);

        // The member's unknowns (w_i, θ_i, w_j, θ_j): only the free end's deflection and the
        // rotations are unknown, the other deflections are 0.
        const std::array<int, 4> dof = {(s == 0 && beam.free_left_end) ? w_free : -1, theta(s), -1,
                                        theta(s + 1)};
        const double B[2][4] = {{-1, -l, 1, 0}, {0, -1, 0, 1}};
        // Forces of the member on its nodes: -Bᵀ G⁻¹ B u + Bᵀ G⁻¹ δ - (W, -M0(0), 0, 0).
        const double cst[4] = {m.W, -m.M0at0, 0, 0};
        for (int r = 0; r < 4; ++r) {
            if (dof[std::size_t(r)] < 0)
                continue;
            double rhs = -cst[r];
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b)
                    rhs += B[a][r] * m.Ginv[std::size_t(a)][std::size_t(b)] * (b == 0 ? m.dw : m.dt);
            // K u = rhs (moved to the other side of the node's equilibrium)
            F[std::size_t(dof[std::size_t(r)])] += rhs;
            for (int c = 0; c < 4; ++c) {
                if (dof[std::size_t(c)] < 0)
                    continue;
                double k = 0;
                for (int a = 0; a < 2; ++a)
                    for (int b = 0; b < 2; ++b)
                        k += B[a][r] * m.Ginv[std::size_t(a)][std::size_t(b)] * B[b][c];
                K[std::size_t(dof[std::size_t(r)])][std::size_t(dof[std::size_t(c)])] += k;
            }
        }
    }
    for (int i = 0; i <= n; ++i)
        K[std::size_t(theta(i))][std::size_t(theta(i))] += beam.rotational_spring[std::size_t(i)];
    const std::vector<double> u = detail::solve(K, F);

    Solution out;
    out.loads = loads;
    out.reaction.assign(std::size_t(n + 1), 0);
    out.support_moment.assign(std::size_t(n + 1), 0);
    for (int s = 0; s < n; ++s) {
        const Member &m = members[std::size_t(s)];
        const double wi = (s == 0 && beam.free_left_end) ? u[std::size_t(w_free)] : 0;
        const double ti = u[std::size_t(theta(s))], tj = u[std::size_t(theta(s + 1))];
        const double rel[2] = {-wi - m.l * ti - m.dw, tj - ti - m.dt};
        const double P = m.Ginv[0][0] * rel[0] + m.Ginv[0][1] * rel[1];
        const double C = m.Ginv[1][0] * rel[0] + m.Ginv[1][1] * rel[1];
        out.ma.push_back(m.M0at0 + P * m.l + C);
        out.qa.push_back(m.W - P);
        out.reaction[std::size_t(s)] += m.W - P;
        out.reaction[std::size_t(s + 1)] += P;
        out.support_moment[std::size_t(s + 1)] = C;
        if (s == 0)
            out.support_moment[0] = out.ma[0];
    }
    if (beam.free_left_end)
        out.reaction[0] = 0;
    return out;
}

// The load cases of the superposition: the permanent loads, and the live loads of each span alone.
struct Cases {
    Solution permanent;
    std::vector<Solution> live; // per span
    Solution full;
};

inline Cases solve_cases(const Beam &beam, const Loads &g, const Loads &p) {
    Cases c;
    c.permanent = solve(beam, g);
    Loads all = g;
    all.add(p);
    c.full = solve(beam, all);
    for (int s = 0; s < int(beam.spans.size()); ++s) {
        Loads one;
        one.add(p, s);
        c.live.push_back(solve(beam, one));
    }
    return c;
}

// The permanent case with the live loads of the given spans: one solution of the sum of loads.
inline Solution arrangement(const Beam &beam, const Loads &g, const Loads &p, const std::vector<int> &spans) {
    Loads all = g;
    for (int s : spans)
        all.add(p, s);
    return solve(beam, all);
}

// The spans (0-based) loaded with live load for the smallest moment over the support left of span
// k (0-based) of n: k-1, k-3, ... and k, k+2, ... — the neighbours of the support and every
// second span beyond them. For the support right of the last span use k = n.
inline std::vector<int> support_extreme_spans(int k, int n) {
    std::vector<int> s;
    for (int j = k - 1; j >= 0; j -= 2)
        s.push_back(j);
    for (int j = k; j < n; j += 2)
        s.push_back(j);
    return s;
}
// ... and for the largest: the others.
inline std::vector<int> complement(const std::vector<int> &s, int n) {
    std::vector<int> c;
    for (int j = 0; j < n; ++j)
        if (std::find(s.begin(), s.end(), j) == s.end())
            c.push_back(j);
    return c;
}
// The spans loaded for the largest moment in span k: k and every second span from it.
inline std::vector<int> field_spans(int k, int n) {
    std::vector<int> s;
    for (int j = k % 2; j < n; j += 2)
        s.push_back(j);
    return s;
}

// The largest moment of span s, its ends included, and its abscissa, sampled every millimetre.
struct Extreme {
    double x = 0, m = -1e300;
};
inline Extreme field_maximum(const Solution &sol, int s, double length) {
    Extreme e;
    const int steps = int(std::lround(length * 1000));
    for (int i = 0; i <= steps; ++i) {
        const double x = length * i / steps;
        const double m = sol.moment(s, x);
        if (m > e.m)
            e = {x, m};
    }
    return e;
}

} // namespace e2e::reference
