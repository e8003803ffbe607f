// Reference checks of the beam analysis: closed forms of single and continuous beams, and a separate
// stiffness-method solver (beam elements, exact for the load cases used) for the cases without one.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/files/mrvdat_records.h"

#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>

namespace miravo {
namespace {

constexpr double kEJ = 30000.0e3 * 0.3 * 0.6 * 0.6 * 0.6 / 12; // 162000 kNm2

// ---- the engine, filled straight into its blocks (testbeam.h)

using testing::BeamRun;
using testing::live_in;

// ---- an independent reference: the direct stiffness method with beam elements

struct Elem {
    double l, ej, gas = 0; // gas = 0: no shear deformation
    double q1 = 0, q2 = 0; // linear load downward (q1 = q2 with shear deformation)
};
struct Node {
    double kw = 0, kr = 0; // translational / rotational spring; infinity = fixed
    double settle = 0;     // prescribed downward displacement of a fixed node
    double p = 0;          // downward point force
    double c = 0;          // clockwise point moment (the moment line jumps up by c)
};
struct Solution {
    std::vector<double> ma, qa, me, qe; // per element, moments sagging positive, Q = dM/dx
    std::vector<double> r;              // per node, upward
};

constexpr double kInf = std::numeric_limits<double>::infinity();

Solution stiffness(const std::vector<Elem> &el, const std::vector<Node> &nd) {
    const int ne = static_cast<int>(el.size()), nn = ne + 1, dof = 2 * nn;
    std::vector<std::vector<double>> k(dof, std::vector<double>(dof, 0.0));
    std::vector<double> f(dof, 0.0), u(dof, 0.0);
    std::vector<std::array<std::array<double, 4>, 4>> ke(ne);
    std::vector<std::array<double, 4>> fef(ne); // fixed-end forces: up, ccw
    for (int i = 0; i < ne; ++i) {
        const Elem &m = el[i];
        const double l = m.l, phi = m.gas > 0 ? 12 * m.ej / (m.gas * l * l) : 0.0;
        const double c = m.ej / ((1 + phi) * l * l * l);
        ke[i] = {{{12 * c, 6 * l * c, -12 * c, 6 * l * c},
                  {6 * l * c, (4 + phi) * l * l * c, -6 * l * c, (2 - phi) * l * l * c},
                  {-12 * c, -6 * l * c, 12 * c, -6 * l * c},
                  {6 * l * c, (2 - phi) * l * l * c, -6 * l * c, (4 + phi) * l * l * c}}};
        fef[i] = {l * (7 * m.q1 + 3 * m.q2) / 20, l * l * (3 * m.q1 + 2 * m.q2) / 60,
                  l * (3 * m.q1 + 7 * m.q2) / 20, -l * l * (2 * m.q1 + 3 * m.q2) / 60};
        for (int a = 0; a < 4; ++a) {
            f[2 * i + a] -= fef[i][a];
            for (int b = 0; b < 4; ++b)
                k[2 * i + a][2 * i + b] += ke[i][a][b];
        }
    }
    std::vector<bool> fixed(dof, false);
    for (int j = 0; j < nn; ++j) {
        f[2 * j] -= nd[j].p;
        f[2 * j + 1] -= nd[j].c;
        if (std::isinf(nd[j].kw)) {
            fixed[2 * j] = true;
            u[2 * j] = -nd[j].settle;
        } else {
            k[2 * j][2 * j] += nd[j].kw;
        }
        if (std::isinf(nd[j].kr))
            fixed[2 * j + 1] = true;
        else
            k[2 * j + 1][2 * j + 1] += nd[j].kr;
    }
    // reduced system for the free degrees of freedom, Gauss with partial pivoting
    std::vector<int> fr;
    for (int d = 0; d < dof; ++d)
        if (!fixed[d])
            fr.push_back(d);
    const int m = static_cast<int>(fr.size());
    std::vector<std::vector<double>> a(m, std::vector<double>(m + 1));
    for (int r = 0; r < m; ++r) {
        double rhs = f[fr[r]];
        for (int d = 0; d < dof; ++d)
            if (fixed[d])
                rhs -= k[fr[r]][d] * u[d];
        for (int c2 = 0; c2 < m; ++c2)
            a[r][c2] = k[fr[r]][fr[c2]];
        a[r][m] = rhs;
    }
    for (int c2 = 0; c2 < m; ++c2) {
        int piv = c2;
        for (int r = c2 + 1; r < m; ++r)
            if (std::fabs(a[r][c2]) > std::fabs(a[piv][c2]))
                piv = r;
        std::swap(a[c2], a[piv]);
        for (int r = 0; r < m; ++r)
            if (r != c2) {
                const double t = a[r][c2] / a[c2][c2];
                for (int c3 = c2; c3 <= m; ++c3)
                    a[r][c3] -= t * a[c2][c3];
            }
    }
    for (int r = 0; r < m; ++r)
        u[fr[r]] = a[r][m] / a[r][r];
    Solution s;
    s.r.assign(nn, 0.0);
    for (int i = 0; i < ne; ++i) {
        std::array<double, 4> end = fef[i];
        for (int a2 = 0; a2 < 4; ++a2)
            for (int b = 0; b < 4; ++b)
                end[a2] += ke[i][a2][b] * u[2 * i + b];
        s.ma.push_back(-end[1]);
        s.qa.push_back(end[0]);
        s.me.push_back(end[3]);
        s.qe.push_back(-end[2]);
        s.r[i] += end[0];
        s.r[i + 1] += end[2];
    }
    for (int j = 0; j < nn; ++j) {
        s.r[j] += nd[j].p;
        if (!std::isinf(nd[j].kw))
            s.r[j] = nd[j].kw * -u[2 * j]; // a spring carries k times the deflection
    }
    return s;
}

// Continuous beam of E J = kEJ under a uniform load per span; ends 1 hinged, 2 free, 3 fixed.
Solution hinged(const std::vector<double> &l, const std::vector<double> &q, int ka = 1, int ke = 1) {
    std::vector<Elem> el;
    for (std::size_t i = 0; i < l.size(); ++i)
        el.push_back({l[i], kEJ, 0, q[i], q[i]});
    std::vector<Node> nd(l.size() + 1, Node{kInf, 0, 0, 0});
    auto end = [](Node &node, int kind) {
        node.kw = kind == 2 ? 0 : kInf;
        node.kr = kind == 3 ? kInf : 0;
    };
    end(nd.front(), ka);
    end(nd.back(), ke);
    return stiffness(el, nd);
}

// ---- 1. closed forms

// How a case is loaded: g (permanent) and p (live) on every span, the point load P at a in span 1, or
// a triangle rising from 0 to g over span 1.
enum class Load { Uniform, Point, Triangle };

struct ClosedCase {
    const char *name = "";
    std::vector<double> l = {};
    int ka = 1, ke = 1; // end kinds: 1 hinged, 2 free, 3 fixed
    Load load = Load::Uniform;
    double g = 0, p = 0, P = 0, a = 0;
    std::vector<double> msup = {}; // support moments 1..n+1 in every arrangement (empty: not checked)
    std::vector<double> r = {}; // permanent reactions 1..n+1, also the full-load ones when p = 0 (empty: not)
    double mfield = 0, xfield = -1; // field maximum of span 1 and its abscissa (xfield < 0: not checked)
    std::function<void(Engine &)> setup = {};       // changes of the beam before the analysis
    std::function<void(const BeamRun &)> more = {}; // checks beyond the common ones
};

TEST(Reference, ClosedForms) {
    constexpr double q = 10, L = 6, P = 100, a = 2, b = 4;
    const double s3 = std::sqrt(3.0);
    // three equal spans of 5 m with g = p = 10: each arrangement is a three-moment solution
    const std::vector<double> l3 = {5, 5, 5};
    auto three = [&](double w1, double w2, double w3) { return testing::Clapeyron(l3, {w1, w2, w3}); };
    // clang-format off
    const ClosedCase cases[] = {
        {.name = "hinged, uniform", .l = {L}, .g = q, .msup = {0, 0}, .r = {q * L / 2, q * L / 2},
         .mfield = q * L * L / 8, .xfield = L / 2},
        {.name = "hinged, uniform, 5 m", .l = {5}, .g = q, .msup = {0, 0}, .r = {q * 5 / 2, q * 5 / 2},
         .mfield = q * 25 / 8, .xfield = 2.5,
         .more = [](const BeamRun &run) {
             EXPECT_NEAR(run.e.credu.xunb(1, 1), -q * 125 / (24 * kEJ), 1e-12) << "end rotation";
             EXPECT_NEAR(run.e.credu.xunb(2, 1), q * 5 / 2, 1e-9) << "end shear";
             EXPECT_EQ(run.e.clvec.nlf, 1) << "one load case without live load";
         }},
        {.name = "fixed-fixed, uniform", .l = {L}, .ka = 3, .ke = 3, .g = q,
         .msup = {-q * L * L / 12, -q * L * L / 12}, .r = {q * L / 2, q * L / 2},
         .mfield = q * L * L / 24, .xfield = L / 2},
        {.name = "fixed-hinged, uniform", .l = {L}, .ka = 3, .ke = 1, .g = q,
         .msup = {-q * L * L / 8, 0}, .r = {5 * q * L / 8, 3 * q * L / 8},
         .mfield = 9 * q * L * L / 128, .xfield = 5 * L / 8},
        {.name = "hinged-fixed, uniform", .l = {L}, .ka = 1, .ke = 3, .g = q,
         .msup = {0, -q * L * L / 8}, .r = {3 * q * L / 8, 5 * q * L / 8},
         .mfield = 9 * q * L * L / 128, .xfield = 3 * L / 8},
        {.name = "cantilever", .l = {L}, .ka = 3, .ke = 2, .g = q, .msup = {-q * L * L / 2, 0}, .r = {q * L, 0}},
        {.name = "cantilever of 3 m", .l = {3}, .ka = 3, .ke = 2, .g = q, .msup = {-q * 9 / 2, 0}, .r = {q * 3, 0},
         .more = [](const BeamRun &run) {
             EXPECT_NEAR(run.e.credu.xunb(1, 1), -q * 9 / 2, 1e-9) << "fixed-end moment";
             EXPECT_NEAR(run.e.credu.xunb(2, 1), q * 3, 1e-9) << "fixed-end shear";
         }},
        {.name = "elastic fixity of 50 % at the left end", .l = {5}, .g = q,
         .msup = {-(4.0 / 7) * q * 25 / 8, 0},
         .r = {q * 5 / 2 + (4.0 / 7) * q * 25 / 8 / 5, q * 5 / 2 - (4.0 / 7) * q * 25 / 8 / 5},
         .setup = [](Engine &e) {
             e.caufl.kinda = -1;
             e.caufl.eina = 50;
         },
         .more = [](const BeamRun &run) {
             EXPECT_NEAR(run.e.caufl.audf(1), 4 * kEJ / 5, 1e-6) << "spring of the degree of fixity";
         }},
        {.name = "hinged, point load", .l = {L}, .load = Load::Point, .P = P, .a = a, .msup = {0, 0},
         .r = {P * b / L, P * a / L}, .mfield = P * a * b / L, .xfield = a},
        {.name = "fixed-fixed, point load", .l = {L}, .ka = 3, .ke = 3, .load = Load::Point, .P = P, .a = a,
         .msup = {-P * a * b * b / (L * L), -P * a * a * b / (L * L)},
         .r = {P * b * b * (3 * a + b) / (L * L * L), P * a * a * (a + 3 * b) / (L * L * L)},
         .mfield = 2 * P * a * a * b * b / (L * L * L), .xfield = a},
        // M_B = -P a (L^2 - a^2) / (4 L^2); span 1 carries P b / L + M_B / L at A
        {.name = "two spans, point load in span 1", .l = {L, L}, .load = Load::Point, .P = P, .a = a,
         .msup = {0, -P * a * (L * L - a * a) / (4 * L * L), 0},
         .r = {P * b / L - P * a * (L * L - a * a) / (4 * L * L * L),
               P * a / L + 2 * P * a * (L * L - a * a) / (4 * L * L * L),
               -P * a * (L * L - a * a) / (4 * L * L * L)},
         .mfield = (P * b / L - P * a * (L * L - a * a) / (4 * L * L * L)) * a, .xfield = a},
        {.name = "hinged, triangle", .l = {L}, .load = Load::Triangle, .g = q, .msup = {0, 0},
         .r = {q * L / 6, q * L / 3}, .mfield = q * L * L / (9 * s3), .xfield = L / s3},
        {.name = "fixed-fixed, triangle", .l = {L}, .ka = 3, .ke = 3, .load = Load::Triangle, .g = q,
         .msup = {-q * L * L / 30, -q * L * L / 20}, .r = {3 * q * L / 20, 7 * q * L / 20}},
        {.name = "two equal spans", .l = {L, L}, .g = q, .msup = {0, -q * L * L / 8, 0},
         .r = {3 * q * L / 8, 10 * q * L / 8, 3 * q * L / 8}, .mfield = 9 * q * L * L / 128, .xfield = 3 * L / 8},
        // g 10, p 5: the field arrangement of span 1 (15 on span 1, 10 on span 2) has M_B = -(15 + 10) L^2 / 16
        {.name = "two equal spans with live load", .l = {L, L}, .g = q, .p = 5,
         .r = {3 * q * L / 8, 10 * q * L / 8, 3 * q * L / 8},
         .mfield = std::pow(15 * L / 2 - 25 * L / 16, 2) / (2 * 15), .xfield = (15 * L / 2 - 25 * L / 16) / 15,
         .more = [](const BeamRun &run) {
             const double g = 10, p = 5, L = 6;
             EXPECT_EQ(run.e.clvec.nlf, 3) << "the permanent and two live cases";
             EXPECT_NEAR(run.e.credu.xunb(3, 1), 10 * g * L / 8, 1e-9) << "middle support, permanent";
             // every arrangement against the three-moment solution of its load pattern
             for (int k = 1; k <= 2; ++k)
                 for (int r = 1; r <= 6; ++r) {
                     std::vector<double> w;
                     for (int j = 1; j <= 2; ++j)
                         w.push_back(g + (live_in(r, k, j) ? p : 0.0));
                     const testing::Clapeyron c({L, L}, w);
                     SCOPED_TRACE("member " + std::to_string(k) + " arrangement " + std::to_string(r));
                     EXPECT_NEAR(run.ma(r, k), c.m[k - 1], 1e-9);
                     EXPECT_NEAR(run.qa(r, k), c.qa[k - 1], 1e-9);
                     EXPECT_NEAR(run.me(r, k), c.m[k], 1e-9);
                     EXPECT_NEAR(run.qe(r, k), c.qe[k - 1], 1e-9);
                 }
             const double vol[] = {3 * (g + p) * L / 8, 10 * (g + p) * L / 8, 3 * (g + p) * L / 8};
             const double mn[] = {3 * g * L / 8 - p * L / 16, 10 * g * L / 8, 3 * g * L / 8 - p * L / 16};
             const double mx[] = {3 * (g + p) * L / 8 + p * L / 16, 10 * (g + p) * L / 8,
                                  3 * (g + p) * L / 8 + p * L / 16};
             for (int s = 1; s <= 3; ++s) {
                 EXPECT_NEAR(run.reaction(s, 2), vol[s - 1], 1e-9) << "AUFVOL " << s;
                 EXPECT_NEAR(run.reaction(s, 3), mn[s - 1], 1e-9) << "AUFMIN " << s;
                 EXPECT_NEAR(run.reaction(s, 4), mx[s - 1], 1e-9) << "AUFMAX " << s;
             }
         }},
        {.name = "three equal spans", .l = {L, L, L}, .g = q, .msup = {0, -q * L * L / 10, -q * L * L / 10, 0},
         .r = {0.4 * q * L, 1.1 * q * L, 1.1 * q * L, 0.4 * q * L}, .mfield = 0.08 * q * L * L, .xfield = 0.4 * L},
        // g = p = 10 on three spans of 5 m: arrangements, envelopes and reactions from the three-moment solution
        {.name = "three equal spans with live load", .l = l3, .g = q, .p = q,
         .r = three(q, q, q).r, .mfield = std::pow(three(20, 10, 20).qa[0], 2) / (2 * 20),
         .xfield = three(20, 10, 20).qa[0] / 20,
         .more = [three](const BeamRun &run) {
             EXPECT_NEAR(run.me(3, 1), three(20, 20, 10).m[1], 1e-6) << "M_B extreme";
             EXPECT_NEAR(run.me(4, 1), three(10, 10, 20).m[1], 1e-6) << "M_B opposite";
             EXPECT_NEAR(run.e.cbuff.scratch[1](6, 3), 20 * 25 / 8.0 + three(10, 20, 10).m[1], 1e-6)
                 << "field maximum of span 2";
             EXPECT_NEAR(run.e.cbuff.scratch[1](8, 2), 10 * 25 / 8.0 + three(20, 10, 20).m[1], 1e-6)
                 << "field minimum of span 2 at its middle";
             EXPECT_NEAR(run.reaction(1, 4), three(20, 10, 20).r[0], 1e-6) << "AUFMAX A";
             EXPECT_NEAR(run.reaction(2, 4), three(20, 20, 10).r[1], 1e-6) << "AUFMAX B";
             EXPECT_NEAR(run.reaction(1, 3), three(10, 20, 10).r[0], 1e-6) << "AUFMIN A";
             EXPECT_NEAR(run.reaction(2, 3), three(10, 10, 20).r[1], 1e-6) << "AUFMIN B";
             EXPECT_NEAR(run.reaction(1, 2), three(20, 20, 20).r[0], 1e-6) << "AUFVOL A";
             EXPECT_NEAR(run.reaction(2, 2), three(20, 20, 20).r[1], 1e-6) << "AUFVOL B";
         }},
        // four equal spans: M_B = -3/28, M_C = -2/28 q L^2; R = 11/28, 32/28, 26/28 q L
        {.name = "four equal spans", .l = {L, L, L, L}, .g = q,
         .msup = {0, -3 * q * L * L / 28, -2 * q * L * L / 28, -3 * q * L * L / 28, 0},
         .r = {11 * q * L / 28, 32 * q * L / 28, 26 * q * L / 28, 32 * q * L / 28, 11 * q * L / 28},
         .mfield = q * std::pow(11 * L / 28, 2) / 2, .xfield = 11 * L / 28},
        // unequal spans 4 + 8: M_B = -q (L1^3 + L2^3) / (8 (L1 + L2)) = -60
        {.name = "unequal spans 4 + 8", .l = {4, 8}, .g = q, .msup = {0, -60, 0},
         .r = {20 - 15, 20 + 15 + 40 + 7.5, 40 - 7.5}},
        // fixed-fixed two spans: support moments -qL^2/12 everywhere by symmetry
        {.name = "two spans fixed at both ends", .l = {L, L}, .ka = 3, .ke = 3, .g = q,
         .msup = {-q * L * L / 12, -q * L * L / 12, -q * L * L / 12}, .r = {q * L / 2, q * L, q * L / 2},
         .mfield = q * L * L / 24, .xfield = L / 2},
        // cantilever arm 2 m on the left of a 6 m span: M_B = -q a^2 / 2; span 2 peaks where its shear is 0
        {.name = "left cantilever arm", .l = {2, L}, .ka = 2, .ke = 1, .g = q, .msup = {0, -20, 0},
         .r = {0, 20 + 30 + 20.0 / 6, 30 - 20.0 / 6},
         .more = [](const BeamRun &run) {
             const double rc = 30 - 20.0 / 6;
             EXPECT_NEAR(run.e.cbuff.scratch[1](6, 3), rc * rc / (2 * q), 1e-6) << "field maximum of span 2";
             EXPECT_NEAR(run.e.cbuff.scratch[1](6, 1), L - rc / q, 1e-6) << "its abscissa";
         }},
        {.name = "right cantilever arm", .l = {L, 2}, .ka = 1, .ke = 2, .g = q, .msup = {0, -20, 0},
         .r = {30 - 20.0 / 6, 30 + 20.0 / 6 + 20, 0},
         .mfield = 0.5 * std::pow(30 - 20.0 / 6, 2) / q, .xfield = (30 - 20.0 / 6) / q},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, c.l);
        e.caufl.kinda = c.ka;
        e.caufl.kinde = c.ke;
        if (c.ka == 2)
            e.caufl.aubr(1) = 0;
        if (c.ke == 2)
            e.caufl.aubr(static_cast<int>(c.l.size()) + 1) = 0;
        const int n = static_cast<int>(c.l.size());
        e.cbems.full_mode = 1;
        if (c.setup)
            c.setup(e);
        if (c.load == Load::Uniform)
            for (int i = 1; i <= n; ++i)
                testing::uniform(e, i, i, c.g, c.p);
        else if (c.load == Load::Point)
            testing::point(e, 1, c.a, c.P, 0);
        else
            testing::segment(e, 1, 0, c.l[0], 0, c.g);
        analyse(e);
        if (!c.msup.empty())
            for (int k = 1; k <= n; ++k)
                for (int r = 1; r <= 6; ++r) {
                    EXPECT_NEAR(run.ma(r, k), c.msup[k - 1], 1e-6) << "M_a member " << k << " arr " << r;
                    EXPECT_NEAR(run.me(r, k), c.msup[k], 1e-6) << "M_e member " << k << " arr " << r;
                }
        for (int s = 1; s <= static_cast<int>(c.r.size()); ++s) {
            EXPECT_NEAR(run.reaction(s, 1), c.r[s - 1], 1e-6) << "permanent reaction " << s;
            if (c.p == 0) {
                EXPECT_NEAR(run.reaction(s, 2), c.r[s - 1], 1e-6) << "full-load reaction " << s;
            }
        }
        if (c.xfield >= 0) {
            EXPECT_NEAR(e.cbuff.scratch[0](6, 3), c.mfield, 1e-6) << "field maximum";
            EXPECT_NEAR(e.cbuff.scratch[0](6, 1), c.xfield, 1e-6) << "its abscissa";
        }
        if (c.more)
            c.more(run);
    }
}

// ---- the range of the support forces and spring moments when a live load relieves a support

// One span: the live case counts towards the maximum where it raises the force and towards the minimum
// where it relieves the support, as on several spans. kEJ kappa is the moment of the curvature
// kappa = alpha dT/h that a fixed end takes on a propped cantilever: 3/2 E J kappa.
TEST(Reference, SupportForceRangeOnOneSpan) {
    const double L = 5, g = 10, t = 20, kappa = 1.0e-5 * t, C = 12, a = 2;
    struct Row {
        const char *name;
        int ka;
        int load; // 0 live temperature gradient t (dT/h), 1 live point moment C at a
        double min1, max1, min2, max2;
    };
    // clang-format off
    const Row rows[] = {
        {.name = "propped cantilever, live temperature gradient", .ka = 3, .load = 0,
         .min1 = 5 * g * L / 8, .max1 = 5 * g * L / 8 + 1.5 * kEJ * kappa / L,
         .min2 = 3 * g * L / 8 - 1.5 * kEJ * kappa / L, .max2 = 3 * g * L / 8},
        {.name = "hinged span, live point moment", .ka = 1, .load = 1,
         .min1 = g * L / 2 - C / L, .max1 = g * L / 2, .min2 = g * L / 2, .max2 = g * L / 2 + C / L},
    };
    // clang-format on
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, {L});
        e.caufl.kinda = row.ka;
        testing::uniform(e, 1, 1, g, 0);
        Arr2<double, 7, 4> r{};
        if (row.load == 0) {
            r(5, 1) = r(7, 1) = t; // live part at both ends, whole span
            Stolod(e, 7, 1, r, 1, 1, 0);
        } else {
            r(2, 1) = a;
            r(4, 1) = C;
            Stolod(e, 6, 1, r, 1, 1, 0);
        }
        analyse(e);
        EXPECT_NEAR(run.reaction(1, 3), row.min1, 1e-6) << "AUFMIN 1";
        EXPECT_NEAR(run.reaction(1, 4), row.max1, 1e-6) << "AUFMAX 1";
        EXPECT_NEAR(run.reaction(2, 3), row.min2, 1e-6) << "AUFMIN 2";
        EXPECT_NEAR(run.reaction(2, 4), row.max2, 1e-6) << "AUFMAX 2";
    }
}

// The spring moment at a rotational spring k of a hinged span: M = -q theta0 / (L / (3 E J) + 1 / k)
// with theta0 = L^3 / (24 E J). DRMMAX holds the larger (the permanent load alone), DRMMIN the smaller.
TEST(Reference, SpringMomentsKeepTheirNames) {
    const double L = 6, g = 10, p = 5, k = 50000;
    const double c = (L * L * L / (24 * kEJ)) / (L / (3 * kEJ) + 1 / k);
    BeamRun run;
    Engine &e = run.e;
    testing::prismatic(e, {L});
    e.caufl.audf(1) = k;
    e.caufl.idreh = 1;
    testing::uniform(e, 1, 1, g, p);
    analyse(e);
    EXPECT_NEAR(run.reaction(1, 5), -(g + p) * c, 1e-6) << "DRMMIN";
    EXPECT_NEAR(run.reaction(1, 6), -g * c, 1e-6) << "DRMMAX";
}

// ---- springs, settlements, elastic fixity, haunches and shear deformation against the stiffness solver

TEST(Reference, SpringSettlementFixity) {
    const double L = 6, q = 10;
    // spring of 20000 kN/m under the middle support: R_B = d0 / (f + 1/c), d0 and f of the 12 m span
    {
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, {L, L});
        e.caufl.aucf(2) = 20000;
        e.caufl.isenk = 1;
        testing::uniform(e, 1, 1, q, 0);
        testing::uniform(e, 2, 2, q, 0);
        analyse(e);
        const double span = 2 * L, d0 = 5 * q * std::pow(span, 4) / (384 * kEJ),
                     f = std::pow(span, 3) / (48 * kEJ), rb = d0 / (f + 1 / 20000.0);
        EXPECT_NEAR(run.reaction(2), rb, 1e-6);
        EXPECT_NEAR(run.reaction(1), (q * span - rb) / 2, 1e-6);
        EXPECT_NEAR(run.me(1, 1), (q * span - rb) / 2 * L - q * L * L / 2, 1e-6);
        EXPECT_NEAR(e.credu.xunb(3, 1), rb, 1e-6) << "the unknown of the spring is its force";
    }
    // settlement s of the middle support: M_B = 3 E J s / L^2, R_B = -6 E J s / L^3
    for (double s : {0.01, -0.004}) {
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, {L, L});
        e.caufl.ause(2) = s;
        e.caufl.aucf(2) = e.cmrv.steif;
        e.caufl.ausf(2) = e.cmrv.steif * s;
        e.caufl.isetz = 1;
        testing::point(e, 2, 0.0, e.caufl.ausf(2), 0.0);
        testing::uniform(e, 1, 1, q, 0);
        testing::uniform(e, 2, 2, q, 0);
        analyse(e);
        const double mb = -q * L * L / 8 + 3 * kEJ * s / (L * L);
        EXPECT_NEAR(run.me(1, 1), mb, 1e-5 * std::fabs(mb));
        EXPECT_NEAR(run.reaction(2), 10 * q * L / 8 - 6 * kEJ * s / (L * L * L), 1e-4);
        EXPECT_NEAR(run.reaction(1), 3 * q * L / 8 + 3 * kEJ * s / (L * L * L), 1e-4);
        EXPECT_NEAR(run.reaction(3), 3 * q * L / 8 + 3 * kEJ * s / (L * L * L), 1e-4);
    }
    // elastic fixity of e % at the left end of a 5 m span: k = e / (100 - e) 4 E J / L
    for (double deg : {20.0, 50.0, 80.0}) {
        BeamRun run;
        Engine &e = run.e;
        const double l = 5;
        testing::prismatic(e, {l});
        e.caufl.kinda = -1;
        e.caufl.eina = deg;
        testing::uniform(e, 1, 1, q, 0);
        analyse(e);
        const double kr = deg / (100 - deg) * 4 * kEJ / l;
        const Solution ref = stiffness({{l, kEJ, 0, q, q}}, {{kInf, kr, 0, 0}, {kInf, 0, 0, 0}});
        // closed form: M_A = -(q l^2 / 8) k / (k + 3 E J / l)
        EXPECT_NEAR(ref.ma[0], -q * l * l / 8 * kr / (kr + 3 * kEJ / l), 1e-9);
        EXPECT_NEAR(run.ma(1, 1), ref.ma[0], 1e-7);
        EXPECT_NEAR(run.reaction(1), ref.r[0], 1e-7);
        EXPECT_NEAR(run.reaction(2), ref.r[1], 1e-7);
    }
    // three spans, a spring at support 3 and a settlement at support 2 together
    {
        BeamRun run;
        Engine &e = run.e;
        const std::vector<double> l{5, 7, 4};
        testing::prismatic(e, l);
        e.caufl.aucf(3) = 30000;
        e.caufl.isenk = 1;
        e.caufl.ause(2) = 0.005;
        e.caufl.aucf(2) = e.cmrv.steif;
        e.caufl.ausf(2) = e.cmrv.steif * 0.005;
        e.caufl.isetz = 1;
        testing::point(e, 2, 0.0, e.caufl.ausf(2), 0.0);
        for (int i = 1; i <= 3; ++i)
            testing::uniform(e, i, i, 8 + i, 0);
        testing::point(e, 2, 3.0, 50, 0);
        analyse(e);
        std::vector<Elem> el{
            {5, kEJ, 0, 9, 9}, {3, kEJ, 0, 10, 10}, {4, kEJ, 0, 10, 10}, {4, kEJ, 0, 11, 11}};
        std::vector<Node> nd{
            {kInf, 0, 0, 0}, {kInf, 0, 0.005, 0}, {0, 0, 0, 50}, {30000, 0, 0, 0}, {kInf, 0, 0, 0}};
        const Solution ref = stiffness(el, nd);
        const double r_ref[] = {ref.r[0], ref.r[1], ref.r[3], ref.r[4]};
        for (int s = 1; s <= 4; ++s)
            EXPECT_NEAR(run.reaction(s), r_ref[s - 1], 1e-4) << "support " << s;
        // the settlement goes in through the stiff spring STEIF = 1e10, which leaves R / STEIF of it
        EXPECT_NEAR(run.me(1, 1), ref.me[0], 1e-3);
        EXPECT_NEAR(run.me(1, 2), ref.me[2], 1e-3);
    }
}

// Haunches: the member's flexibility 1/(E J) runs linearly over the haunch; the reference integrates
// the compatibility condition numerically (Simpson) for the symmetric two-span beam, which is a
// propped cantilever clamped at the middle support.
TEST(Reference, HaunchedMember) {
    const double L = 6, q = 10, lh = 1.5, e_mod = 30000.0e3;
    for (double h2 : {0.9, 1.2}) {
        const double j1 = 0.0054, j2 = 0.3 * h2 * h2 * h2 / 12;
        auto flex = [&](double x) { // 1/(E J) of span 1, haunch at the right end
            if (x <= L - lh)
                return 1 / (e_mod * j1);
            const double t = (x - (L - lh)) / lh;
            return (1 - t) / (e_mod * j1) + t / (e_mod * j2);
        };
        // M_B m1 + M0 with m1 = x / L: int (M0 + MB m1) m1 f dx = 0
        const int steps = 20000;
        double s10 = 0, s11 = 0;
        for (int i = 0; i <= steps; ++i) {
            const double x = L * i / steps, w = (i == 0 || i == steps) ? 1 : (i % 2 ? 4 : 2);
            const double m0 = q * x * (L - x) / 2, m1 = x / L;
            s10 += w * m0 * m1 * flex(x);
            s11 += w * m1 * m1 * flex(x);
        }
        const double mb = -s10 / s11;
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, {L, L});
        e.cquer.qtyp(2) = 1;
        e.cquer.qbreit(2) = 0.3;
        e.cquer.qhoehe(2) = h2;
        e.cstab.ftyp(1) = 4;
        e.cstab.fvr(1) = lh;
        e.cstab.fqr(1) = 2;
        e.cstab.fjr(1) = j2;
        e.cstab.ffr(1) = 0.3 * h2;
        e.cstab.ftyp(2) = 3;
        e.cstab.fvl(2) = lh;
        e.cstab.fq2(2) = 2;
        e.cstab.fj2(2) = j2;
        e.cstab.ff2(2) = 0.3 * h2;
        testing::uniform(e, 1, 1, q, 0);
        testing::uniform(e, 2, 2, q, 0);
        analyse(e);
        SCOPED_TRACE("h2 = " + std::to_string(h2));
        EXPECT_NEAR(run.me(1, 1), mb, 1e-6 * std::fabs(mb));
        EXPECT_NEAR(run.ma(1, 2), mb, 1e-6 * std::fabs(mb));
        EXPECT_NEAR(run.reaction(1), q * L / 2 + mb / L, 1e-6);
        EXPECT_NEAR(run.reaction(2), q * L - 2 * mb / L, 1e-6);
    }
}

// The haunch rule the engine keeps: 1/(E J) linear between the end sections of a haunch. Two haunched
// beams, each symmetric, against the force method integrated numerically (Simpson) with that law: the
// two-span beam is a propped cantilever clamped at B, M_B = -int M0 (x/L) f / int (x/L)² f; the
// fixed-fixed span has M_A = M_B = -int M0 f / int f. The true shape (height linear, J = b h³ / 12) is
// stiffer in the haunch and hogs more; the last column pins that the engine keeps the linear law.
TEST(Reference, HaunchedSupportMomentsUnderTheLinearFlexibilityRule) {
    const double e_mod = 30000.0e3, b = 0.3, h1 = 0.5, h2 = 0.8;
    const double j1 = b * h1 * h1 * h1 / 12, j2 = b * h2 * h2 * h2 / 12;
    struct Row {
        const char *name;
        bool fixed;            // one span fixed at both ends, else two equal spans haunched at B
        double l, lh, g, p;    // span, haunch length, loads [kN/m]
        double true_shape_gap; // least relative excess of the true shape's hogging moment
    } rows[] = {
        {"2 x 6 m, haunches 1.5 m beside B, g", false, 6, 1.5, 20, 0, 0.04},
        {"2 x 6 m, haunches 1.5 m beside B, g + p", false, 6, 1.5, 20, 10, 0.04},
        {"8 m fixed, haunches 2 m at both ends, g", true, 8, 2.0, 20, 0, 0.02},
        {"8 m fixed, haunches 2 m at both ends, g + p", true, 8, 2.0, 20, 10, 0.02},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const double l = r.l, lh = r.lh, q = r.g + r.p;
        // share of the haunch at x: 0 in the middle section, 1 at the haunched end
        auto haunch = [&](double x) {
            const double right = std::max(0.0, (x - (l - lh)) / lh);
            const double left = r.fixed ? std::max(0.0, (lh - x) / lh) : 0.0;
            return std::max(right, left);
        };
        auto rule = [&](double x) { return (1 - haunch(x)) / (e_mod * j1) + haunch(x) / (e_mod * j2); };
        auto true_shape = [&](double x) {
            const double h = h1 + (h2 - h1) * haunch(x);
            return 12 / (e_mod * b * h * h * h);
        };
        auto support_moment = [&](const std::function<double(double)> &flex) {
            const int steps = 20000;
            double s10 = 0, s11 = 0;
            for (int i = 0; i <= steps; ++i) {
                const double x = l * i / steps, w = (i == 0 || i == steps) ? 1 : (i % 2 ? 4 : 2);
                const double m0 = q * x * (l - x) / 2, m1 = r.fixed ? 1.0 : x / l;
                s10 += w * m0 * m1 * flex(x);
                s11 += w * m1 * m1 * flex(x);
            }
            return -s10 / s11;
        };
        const double m_rule = support_moment(rule), m_true = support_moment(true_shape);
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, r.fixed ? std::vector<double>{l} : std::vector<double>{l, l}, 30000, b, h1);
        e.cquer.qtyp(2) = 1;
        e.cquer.qbreit(2) = b;
        e.cquer.qhoehe(2) = h2;
        if (r.fixed) {
            e.caufl.kinda = e.caufl.kinde = 3;
            e.cstab.ftyp(1) = 2;
            e.cstab.fvl(1) = e.cstab.fvr(1) = lh;
            e.cstab.fq2(1) = e.cstab.fqr(1) = 2;
            e.cstab.fj2(1) = e.cstab.fjr(1) = j2;
            e.cstab.ff2(1) = e.cstab.ffr(1) = b * h2;
        } else {
            e.cstab.ftyp(1) = 4;
            e.cstab.fvr(1) = lh;
            e.cstab.fqr(1) = 2;
            e.cstab.fjr(1) = j2;
            e.cstab.ffr(1) = b * h2;
            e.cstab.ftyp(2) = 3;
            e.cstab.fvl(2) = lh;
            e.cstab.fq2(2) = 2;
            e.cstab.fj2(2) = j2;
            e.cstab.ff2(2) = b * h2;
        }
        testing::uniform(e, 1, r.fixed ? 1 : 2, r.g, r.p);
        analyse(e);
        // arrangement 3 of member 1: live load on the spans that hog its right support most
        EXPECT_NEAR(run.me(3, 1), m_rule, 1e-6 * std::fabs(m_rule));
        if (r.fixed) {
            EXPECT_NEAR(run.ma(1, 1), m_rule, 1e-6 * std::fabs(m_rule));
        }
        EXPECT_GT(m_rule - m_true, r.true_shape_gap * std::fabs(m_rule)) << "the true shape hogs more";
    }
}

// Shear deformation (G = 0.4 E, shear area 0.85 A): Timoshenko elements, exact for these loads.
TEST(Reference, ShearDeformation) {
    const double gas = 0.4 * 30000.0e3 * 0.85 * 0.18, L = 6, P = 100;
    struct Row {
        const char *name;
        std::vector<double> l;
        int ka, ke;
        bool point;
    } rows[] = {{"fixed-fixed, point load at 2 m", {L}, 3, 3, true},
                {"fixed-hinged, point load at 2 m", {L}, 3, 1, true},
                {"two spans, uniform", {L, L}, 1, 1, false},
                {"three spans 5/7/4, uniform", {5, 7, 4}, 1, 1, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, row.l);
        e.cmrv.shear_def = 1;
        e.caufl.kinda = row.ka;
        e.caufl.kinde = row.ke;
        std::vector<Elem> el;
        std::vector<Node> nd;
        const int n = static_cast<int>(row.l.size());
        if (row.point) {
            testing::point(e, 1, 2.0, P, 0);
            el = {{2.0, kEJ, gas}, {4.0, kEJ, gas}};
            nd = {{kInf, row.ka == 3 ? kInf : 0}, {0, 0, 0, P}, {kInf, row.ke == 3 ? kInf : 0}};
        } else {
            for (int i = 1; i <= n; ++i) {
                testing::uniform(e, i, i, 10, 0);
                el.push_back({row.l[i - 1], kEJ, gas, 10, 10});
            }
            nd.assign(n + 1, Node{kInf, 0, 0, 0});
        }
        analyse(e);
        const Solution ref = stiffness(el, nd);
        if (row.point) {
            EXPECT_NEAR(run.ma(1, 1), ref.ma[0], 1e-7);
            EXPECT_NEAR(run.me(1, 1), ref.me[1], 1e-7);
            EXPECT_NEAR(run.reaction(1), ref.r[0], 1e-7);
            EXPECT_NEAR(run.reaction(2), ref.r[2], 1e-7);
            // the shear deformation changes the end moments of the fixed-fixed beam
            if (row.ke == 3) {
                EXPECT_GT(std::fabs(ref.ma[0] - (-P * 2 * 16 / 36)), 0.05);
            }
        } else {
            for (int k = 1; k <= n; ++k)
                EXPECT_NEAR(run.me(1, k), ref.me[k - 1], 1e-7) << "support " << k + 1;
            for (int s = 1; s <= n + 1; ++s)
                EXPECT_NEAR(run.reaction(s), ref.r[s - 1], 1e-7) << "support " << s;
        }
    }
}

// ---- 2. load arrangements: the envelopes against a superposition of single-span influence results

TEST(Reference, ArrangementsAgainstInfluenceSuperposition) {
    struct Beam {
        std::vector<double> l;
        int ka, ke;
    };
    const Beam beams[] = {{{6, 6, 6}, 1, 1},          {{5, 7, 4, 6}, 1, 1},  {{6, 6, 6, 6, 6}, 1, 1},
                          {{4, 8, 5, 7, 6, 3}, 1, 1}, {{5, 7, 4, 6}, 3, 3},  {{6, 5, 7}, 3, 1},
                          {{2, 6, 5, 7, 1.5}, 2, 2},  {{2.5, 6, 6, 6}, 2, 3}};
    for (const auto &bm : beams) {
        const auto &l = bm.l;
        const int ka = bm.ka, ke = bm.ke;
        const int n = static_cast<int>(l.size());
        std::vector<double> g(n), p(n);
        for (int i = 0; i < n; ++i) {
            g[i] = 8 + 2 * i;
            p[i] = 15 - i;
        }
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, l);
        e.caufl.kinda = ka;
        e.caufl.kinde = ke;
        if (ka == 2)
            e.caufl.aubr(1) = 0;
        if (ke == 2)
            e.caufl.aubr(n + 1) = 0;
        for (int i = 1; i <= n; ++i)
            testing::uniform(e, i, i, g[i - 1], p[i - 1]);
        e.cbems.full_mode = 1;
        analyse(e);
        const Solution sg = hinged(l, g, ka, ke);
        std::vector<Solution> sj;
        for (int j = 0; j < n; ++j) {
            std::vector<double> w(n, 0.0);
            w[j] = p[j];
            sj.push_back(hinged(l, w, ka, ke));
        }
        SCOPED_TRACE("beam of " + std::to_string(n) + " spans, ends " + std::to_string(ka) + " " +
                     std::to_string(ke));
        for (int k = 1; k <= n; ++k) {
            // support moments: the exact extremes are the sums of all contributions of one sign
            double mmin_l = sg.ma[k - 1], mmax_l = sg.ma[k - 1], mmin_r = sg.me[k - 1], mmax_r = sg.me[k - 1];
            for (int j = 0; j < n; ++j) {
                (sj[j].ma[k - 1] < 0 ? mmin_l : mmax_l) += sj[j].ma[k - 1];
                (sj[j].me[k - 1] < 0 ? mmin_r : mmax_r) += sj[j].me[k - 1];
            }
            if (k > 1) {
                EXPECT_NEAR(run.ma(1, k), mmin_l, 1e-7) << "extreme at the left support of " << k;
                EXPECT_NEAR(run.ma(2, k), mmax_l, 1e-7) << "opposite at the left support of " << k;
            }
            if (k < n) {
                EXPECT_NEAR(run.me(3, k), mmin_r, 1e-7) << "extreme at the right support of " << k;
                EXPECT_NEAR(run.me(4, k), mmax_r, 1e-7) << "opposite at the right support of " << k;
            }
            // every arrangement: end values from the patterns' superposition
            for (int r = 1; r <= 6; ++r) {
                double ma = sg.ma[k - 1], qa = sg.qa[k - 1], me = sg.me[k - 1], qe = sg.qe[k - 1];
                for (int j = 1; j <= n; ++j)
                    if (live_in(r, k, j)) {
                        ma += sj[j - 1].ma[k - 1];
                        qa += sj[j - 1].qa[k - 1];
                        me += sj[j - 1].me[k - 1];
                        qe += sj[j - 1].qe[k - 1];
                    }
                EXPECT_NEAR(run.ma(r, k), ma, 1e-7) << "member " << k << " arr " << r;
                EXPECT_NEAR(run.qa(r, k), qa, 1e-7) << "member " << k << " arr " << r;
                EXPECT_NEAR(run.me(r, k), me, 1e-7) << "member " << k << " arr " << r;
                EXPECT_NEAR(run.qe(r, k), qe, 1e-7) << "member " << k << " arr " << r;
            }
            if ((k == 1 && ka == 2) || (k == n && ke == 2))
                continue; // a cantilever arm has no field extremes
            // Field extremes at their abscissae: the moment of the pattern (spans of the span's parity
            // loaded, or of the other parity), and for hinged ends also the sum of all contributions
            // of one sign there, which the alternating pattern reaches exactly. With a fixed end the
            // own span's live load also hogs its outer part, so there the pattern is the usual rule.
            for (int r : {5, 6}) {
                const double x = e.cbuff.scratch[k - 1](r == 5 ? 6 : 8, 1);
                if (x <= 0)
                    continue; // no extreme inside the span: the preset row stays
                auto m_at = [&](const Solution &s, double w) {
                    return s.ma[k - 1] + s.qa[k - 1] * x - w * x * x / 2;
                };
                double pattern = m_at(sg, g[k - 1]), exact = pattern;
                for (int j = 0; j < n; ++j) {
                    const double mj = m_at(sj[j], j == k - 1 ? p[j] : 0.0);
                    if (live_in(r, k, j + 1))
                        pattern += mj;
                    exact += r == 5 ? std::max(0.0, mj) : std::min(0.0, mj);
                }
                const double engine = r == 5 ? e.cbuff.scratch[k - 1](6, 3) : e.cbuff.scratch[k - 1](8, 2);
                EXPECT_NEAR(engine, pattern, 1e-6) << "field extreme " << r << " of span " << k;
                if (ka != 3 && ke != 3) {
                    EXPECT_NEAR(engine, exact, 1e-6) << "field extreme " << r << " of span " << k;
                }
            }
        }
        // support forces: permanent, full, and the extremes by the sign of each span's contribution
        std::vector<double> wf(n);
        for (int i = 0; i < n; ++i)
            wf[i] = g[i] + p[i];
        const Solution sf = hinged(l, wf, ka, ke);
        double total = 0;
        for (int i = 0; i < n; ++i)
            total += wf[i] * l[i];
        double sum_full = 0;
        for (int s = 1; s <= n + 1; ++s) {
            double rmax = sg.r[s - 1], rmin = sg.r[s - 1];
            for (int j = 0; j < n; ++j)
                (sj[j].r[s - 1] > 0 ? rmax : rmin) += sj[j].r[s - 1];
            EXPECT_NEAR(run.reaction(s, 1), sg.r[s - 1], 1e-7);
            EXPECT_NEAR(run.reaction(s, 2), sf.r[s - 1], 1e-7);
            EXPECT_NEAR(run.reaction(s, 3), rmin, 1e-7);
            EXPECT_NEAR(run.reaction(s, 4), rmax, 1e-7);
            sum_full += run.reaction(s, 2);
        }
        EXPECT_NEAR(sum_full, total, 1e-7);
    }
}

// ---- 3. redistribution: equilibrium of every arrangement and the limits of the method

TEST(Reference, RedistributionKeepsEquilibriumAndLimits) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> len(3.0, 12.0), load(2.0, 30.0);
    for (int round = 0; round < 60; ++round) {
        const int n = 2 + round % 6;
        const int variant = 1 + round % 2;
        const int ends[][2] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}, {2, 1}, {1, 2}};
        const auto &end = ends[(round / 2) % 6];
        std::vector<double> l(n), g(n), p(n);
        for (int i = 0; i < n; ++i) {
            l[i] = std::round(len(rng) * 10) / 10;
            g[i] = load(rng);
            p[i] = load(rng);
        }
        BeamRun plain, run;
        for (BeamRun *r : {&plain, &run}) {
            testing::prismatic(r->e, l);
            r->e.caufl.kinda = end[0];
            r->e.caufl.kinde = end[1];
            for (int i = 1; i <= n; ++i)
                testing::uniform(r->e, i, i, g[i - 1], p[i - 1]);
        }
        run.e.cbems.variant = variant;
        (variant == 1 ? run.e.cbems.f_sanheb : run.e.cbems.f_sabmin) = 0.15000000596046448;
        analyse(plain.e);
        analyse(run.e);
        SCOPED_TRACE("round " + std::to_string(round) + " variant " + std::to_string(variant));
        for (int k = 1; k <= n; ++k)
            for (int r = 1; r <= 6; ++r) {
                const double w = g[k - 1] + (r % 2 == 1 ? p[k - 1] : 0.0), lk = l[k - 1];
                EXPECT_NEAR(run.qa(r, k) - run.qe(r, k), w * lk, 1e-8) << "member " << k << " arr " << r;
                EXPECT_NEAR(run.me(r, k), run.ma(r, k) + run.qa(r, k) * lk - w * lk * lk / 2, 1e-8)
                    << "member " << k << " arr " << r;
            }
        // at each interior support the extreme support moment changes by at most 15 % and never
        // becomes less hogging than the other arrangements allow
        for (int k = 1; k < n; ++k) {
            if ((k == 1 && end[0] == 2) || (k == n - 1 && end[1] == 2))
                continue;
            const double before = plain.me(3, k), after = run.me(3, k);
            EXPECT_LE(std::fabs(after - before), 0.15000001 * std::fabs(before) + 1e-9)
                << "support " << k + 1;
            if (variant == 2) {
                EXPECT_GE(after, before - 1e-9);
                for (int r : {4, 5, 6})
                    EXPECT_LE(after, run.me(r, k) + 0.005 * std::fabs(after) + 1e-9)
                        << "support " << k + 1 << " arr " << r;
            } else {
                // the field arrangement's support moment grows by at most 15 %, never past the extreme
                const double f0 = plain.me(5, k), f1 = run.me(5, k);
                EXPECT_LE(std::fabs(f1 - f0), 0.15000001 * std::fabs(f0) + 1e-9) << "support " << k + 1;
                EXPECT_GE(f1, run.me(3, k) - 1e-9) << "support " << k + 1;
                EXPECT_LE(f1, f0 + 1e-9) << "support " << k + 1;
                EXPECT_NEAR(run.ma(6, k + 1), f1, 1e-9) << "the same pattern seen from the next span";
            }
        }
        // a cantilever and its support stay untouched
        if (end[0] == 2) {
            for (int s = 1; s <= 24; ++s)
                EXPECT_EQ(run.e.causw.endsni(s, 1), plain.e.causw.endsni(s, 1));
        }
    }
}

TEST(Reference, NoRedistributionBeyondTheLimits) {
    // the input step allows none for spans over 12 m, for deflection runs, springs and settlements;
    // the redistribution stage itself leaves one span unchanged
    BeamRun run, plain;
    for (BeamRun *r : {&run, &plain}) {
        testing::prismatic(r->e, {7.0});
        testing::uniform(r->e, 1, 1, 10, 5);
    }
    run.e.cbems.variant = 2;
    run.e.cbems.f_sabmin = 0.15;
    analyse(run.e);
    analyse(plain.e);
    for (int s = 1; s <= 24; ++s)
        EXPECT_EQ(run.e.causw.endsni(s, 1), plain.e.causw.endsni(s, 1));
}

// ---- 4. zero points of the moment envelopes and the sum of the support forces

TEST(Reference, ZeroPoints) {
    // two spans 6 + 6 under permanent load only: M = 0 at x = 2 R_A / q = 0.75 L from the outer end.
    // Without live load only the field-minimum arrangement is walked, so the zeros are those of MIN-M
    // and the MAX-M columns stay 0.
    {
        BeamRun run;
        testing::prismatic(run.e, {6, 6});
        testing::uniform(run.e, 1, 1, 10, 0);
        testing::uniform(run.e, 2, 2, 10, 0);
        analyse(run.e);
        const auto &z1 = run.rec(520, 1), &z2 = run.rec(520, 2);
        const double expect[2][4] = {{0, 1.5, 0, 0}, {1.5, 0, 0, 0}}; // X2, X3, X1, X4
        for (int slot = 1; slot <= 4; ++slot) {
            EXPECT_NEAR(z1.w(slot), expect[0][slot - 1], 1e-7) << "span 1 slot " << slot;
            EXPECT_NEAR(z2.w(slot), expect[1][slot - 1], 1e-7) << "span 2 slot " << slot;
        }
    }
    // fixed-fixed 6 m, q = 10: M = 0 at x = L/2 (1 - 1/sqrt 3) from both ends
    {
        BeamRun run;
        testing::prismatic(run.e, {6});
        run.e.caufl.kinda = run.e.caufl.kinde = 3;
        testing::uniform(run.e, 1, 1, 10, 0);
        analyse(run.e);
        const double x0 = 3 * (1 - 1 / std::sqrt(3.0));
        const auto z = qel::from_record<qel::ZeroPointRecord>(run.rec(520, 1));
        // the zero is interpolated linearly between the points of the L/20 division: the chord of the
        // parabola lies inside it, so the hogging length comes out a little longer than exact
        for (double zero : {z.min_from_left, z.min_from_right}) {
            EXPECT_GE(zero, x0);
            EXPECT_LT(zero - x0, 0.01);
        }
        EXPECT_NEAR(z.min_from_left, 1.2 + 0.3 * 1.2 / 4.95, 1e-9); // M(1.2) = -1.2, M(1.5) = 3.75
    }
    // three spans 6/6/6, g = 10, p = 10: the envelopes' zero points from the arrangements
    {
        BeamRun run;
        testing::prismatic(run.e, {6, 6, 6});
        for (int i = 1; i <= 3; ++i)
            testing::uniform(run.e, i, i, 10, 10);
        analyse(run.e);
        for (int k = 1; k <= 3; ++k) {
            const auto z = qel::from_record<qel::ZeroPointRecord>(run.rec(520, k));
            for (double zero : {z.min_from_left, z.min_from_right, z.max_from_left, z.max_from_right}) {
                EXPECT_TRUE(std::isfinite(zero));
                EXPECT_GE(zero, 0.0);
                EXPECT_LE(zero, 6.0);
            }
        }
        // span 1: the zero of MAX-M from the right is the falling zero nearest that support over the
        // arrangements, each the parabola M = Qa x - w x^2 / 2
        double x4 = 6;
        for (int r = 1; r <= 6; ++r) {
            const double qa = run.qa(r, 1), w = r % 2 ? 20 : 10;
            x4 = std::min(x4, 6 - 2 * qa / w);
        }
        EXPECT_NEAR(qel::from_record<qel::ZeroPointRecord>(run.rec(520, 1)).max_from_right, x4, 1e-6);
    }
}

// ---- 5. robustness: unstable systems, zero stiffness, huge numbers

TEST(Reference, RobustOnDegenerateSystems) {
    struct Row {
        const char *name;
        std::vector<double> l;
        int ka, ke;
        double emod, load, spring;
        bool refused;
        double fixity = -1; // degree of fixity of an elastic left end, -1: none
        double j = 0.0054;
    } rows[] = {
        {"free at both ends", {5}, 2, 2, 30000e3, 10, 0, true},
        {"hinged and free", {5}, 1, 2, 30000e3, 10, 0, true},
        {"free and hinged", {5}, 2, 1, 30000e3, 10, 0, true},
        {"two spans free-free", {5, 5}, 2, 2, 30000e3, 10, 0, true},
        {"free-free on one soft spring", {5, 5}, 2, 2, 30000e3, 10, 1e-30, true},
        {"elastic fixity 0 % and a free end", {5}, -1, 2, 30000e3, 10, 0, true, 0.0},
        {"elastic fixity 98 % and a free end", {5}, -1, 2, 30000e3, 10, 0, false, 98.0},
        {"cantilever arms at both ends", {2, 5, 2}, 2, 2, 30000e3, 10, 0, false},
        {"zero modulus", {5, 5}, 1, 1, 0, 10, 0, true},
        {"zero moment of inertia", {5, 5}, 1, 1, 30000e3, 10, 0, true, -1, 0.0},
        {"huge load", {5, 5}, 1, 1, 30000e3, 1e30, 0, false},
        {"huge modulus", {5, 5}, 1, 1, 1e30, 10, 0, false},
        {"tiny modulus", {5, 5}, 1, 1, 1e-30, 10, 0, false},
        {"huge spring", {5, 5, 5}, 1, 1, 30000e3, 10, 1e30, false},
        {"tiny spring", {5, 5, 5}, 1, 1, 30000e3, 10, 1e-30, false},
        {"long and short spans", {1e4, 1e-3}, 1, 1, 30000e3, 10, 0, false},
        {"fixed and free with spring", {5, 5}, 3, 2, 30000e3, 10, 1e3, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, row.l);
        e.caufl.kinda = row.ka;
        e.caufl.kinde = row.ke;
        e.cbems.emod = row.emod;
        if (row.fixity >= 0)
            e.caufl.eina = row.fixity;
        for (int i = 1; i <= static_cast<int>(row.l.size()); ++i)
            e.cstab.fj1(i) = e.cstab.fj2(i) = e.cstab.fjr(i) = row.j;
        const int n = static_cast<int>(row.l.size());
        if (row.spring > 0) {
            e.caufl.aucf(2) = row.spring;
            e.caufl.isenk = 1;
        }
        for (int i = 1; i <= n; ++i)
            testing::uniform(e, i, i, row.load, 0);
        bool refused = false;
        try {
            analyse(e);
        } catch (const plat::ProgramEnd &end) {
            refused = true;
            EXPECT_EQ(end.next_program, "RUVOA.EXE");
        }
        EXPECT_EQ(refused, row.refused);
        if (refused) {
            ASSERT_FALSE(run.records.empty());
            EXPECT_EQ(run.records.back().kenn, 9999);
        }
        for (const auto &r : run.records)
            for (int s = 1; s <= 15; ++s)
                EXPECT_TRUE(std::isfinite(r.w(s))) << "record " << r.kenn;
        if (!refused) {
            double sum = 0, total = 0;
            for (int s = 1; s <= n + 1; ++s)
                sum += run.reaction(s);
            for (double li : row.l)
                total += row.load * li;
            EXPECT_NEAR(sum, total, 1e-6 * total);
        }
    }
}

// A run that only fills the blocks leaves no file behind in the working folder.
TEST(Reference, BlockRunsWriteNoFiles) {
    namespace fs = std::filesystem;
    const auto before = std::distance(fs::directory_iterator("."), fs::directory_iterator());
    BeamRun run;
    testing::prismatic(run.e, {5, 5});
    run.e.caufl.kinda = run.e.caufl.kinde = 2;
    testing::uniform(run.e, 1, 1, 10, 0);
    EXPECT_THROW(analyse(run.e), plat::ProgramEnd);
    EXPECT_FALSE(fs::exists("MIRAVO.ERG"));
    EXPECT_FALSE(fs::exists("MRVDAT.123"));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), before);
}

// A load that starts beyond the end of its span is refused instead of being lost.
TEST(Reference, LoadBeyondItsSpanIsRefused) {
    struct Row {
        const char *name;
        int typ;
        double x;
        bool refused;
    } rows[] = {{"force at L", 5, 6.0, false},      {"force within 0.01 of L", 5, 6.009, false},
                {"force beyond L", 5, 6.5, true},   {"moment beyond L", 6, 7.0, true},
                {"segment beyond L", 4, 6.2, true}, {"segment inside", 4, 5.0, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        BeamRun run;
        testing::prismatic(run.e, {6.0, 4.0});
        testing::uniform(run.e, 1, 1, 10, 0);
        testing::uniform(run.e, 2, 2, 10, 0);
        Arr2<double, 7, 4> rows7{};
        rows7(2, 1) = row.x;
        rows7(3, 1) = row.typ == 4 ? 1.0 : 50.0;
        rows7(4, 1) = 50.0;
        rows7(6, 1) = 50.0;
        bool refused = false;
        try {
            Stolod(run.e, row.typ, 1, rows7, 1, 1, 0);
            analyse(run.e);
        } catch (const plat::ProgramEnd &) {
            refused = true;
        }
        EXPECT_EQ(refused, row.refused);
        if (refused) {
            ASSERT_FALSE(run.records.empty());
            EXPECT_EQ(run.records.back().kenn, 9999);
            EXPECT_EQ(qel::from_record<qel::MessageRecord>(run.records.back()).number, -kErrLoadOutside);
        } else if (row.typ == 5) {
            // the force at the support goes straight into it
            EXPECT_NEAR(run.reaction(2),
                        10 * 6 / 2.0 + 10 * 4 / 2.0 + 50 +
                            (-(10 * 216 + 10 * 64) / (8 * 10.0)) * (-1 / 6.0 - 1 / 4.0),
                        1e-6);
        }
    }
}

// Triangles, ramps, part-length loads and a point moment (the load shapes of the member model) on a
// beam fixed at the left, each alone and all together, against the stiffness solver with the same
// linear pieces. Nodes at x = 0, 2, 4, 6 (support 2), 6.5, 7, 8.5, 9.5, 11.
TEST(Reference, LoadShapesAndPointMoment) {
    for (int which = 0; which <= 4; ++which) {
        SCOPED_TRACE("load " + std::to_string(which));
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, {6.0, 5.0});
        e.caufl.kinda = 3;
        e.cbems.full_mode = 1;
        std::vector<Elem> el{{2, kEJ},   {2, kEJ},   {2, kEJ}, {0.5, kEJ},
                             {0.5, kEJ}, {1.5, kEJ}, {1, kEJ}, {1.5, kEJ}};
        std::vector<Node> nd(9, Node{0, 0, 0, 0});
        nd[0] = {kInf, kInf, 0, 0};
        nd[3] = {kInf, 0, 0, 0};
        nd[8] = {kInf, 0, 0, 0};
        auto add = [&](int k, double q1, double q2) {
            el[k].q1 += q1;
            el[k].q2 += q2;
        };
        Arr2<double, 7, 4> r{};
        double total = 0;
        if (which == 0 || which == 4) { // triangle over span 1, peak 12 at x = 2
            r = {};
            r(2, 1) = 2.0;
            r(3, 1) = 12.0;
            Stolod(e, 2, 1, r, 1, 1, 0);
            add(0, 0, 12);
            add(1, 12, 6);
            add(2, 6, 0);
            total += 36;
        }
        if (which == 1 || which == 4) { // moment of 40 at x = 4
            r = {};
            r(2, 1) = 4.0;
            r(3, 1) = 40.0;
            Stolod(e, 6, 1, r, 1, 1, 0);
            nd[2].c = 40;
        }
        if (which == 2 || which == 4) { // span 2: ramps of 1.0 and 1.5 m, 8 between them
            r = {};
            r(2, 1) = 1.0;
            r(3, 1) = 1.5;
            r(4, 1) = 8.0;
            Stolod(e, 3, 1, r, 2, 2, 0);
            add(3, 0, 4);
            add(4, 4, 8);
            add(5, 8, 8);
            add(6, 8, 8);
            add(7, 8, 0);
            total += 8 * (5 - 1.25);
        }
        if (which == 3 || which == 4) { // span 2: 5 to 15 from x = 0.5 over 2 m
            testing::segment(e, 2, 0.5, 2.0, 5.0, 15.0);
            add(4, 5, 7.5);
            add(5, 7.5, 15);
            total += 20;
        }
        analyse(e);
        const Solution ref = stiffness(el, nd);
        EXPECT_NEAR(run.ma(1, 1), ref.ma[0], 1e-7);
        EXPECT_NEAR(run.me(1, 1), ref.me[2], 1e-7);
        EXPECT_NEAR(run.qa(1, 1), ref.qa[0], 1e-7);
        EXPECT_NEAR(run.qe(1, 2), ref.qe[7], 1e-7);
        EXPECT_NEAR(run.reaction(1), ref.r[0], 1e-7);
        EXPECT_NEAR(run.reaction(2), ref.r[3], 1e-7);
        EXPECT_NEAR(run.reaction(3), ref.r[8], 1e-7);
        EXPECT_NEAR(run.reaction(1, 2) + run.reaction(2, 2) + run.reaction(3, 2), total, 1e-9);
    }
}

// A temperature gradient T = dT/h imposes the curvature alpha T: fully restrained it gives the constant
// moment -E J alpha T and no support forces; over two hinged spans M_B = -1.5 E J alpha T.
TEST(Reference, TemperatureGradient) {
    struct Row {
        std::vector<double> l;
        int ka, ke;
        double m_first_support, m_second_support, r1, r2;
    };
    const double t = 20.0, k = kEJ * 1.0e-5 * t; // alpha = 1e-5
    // clang-format off
    const Row rows[] = {{{6}, 3, 3, -k, -k, 0, 0},
                        {{6, 6}, 1, 1, 0, -1.5 * k, -1.5 * k / 6, 2 * 1.5 * k / 6},
                        {{6}, 3, 1, -1.5 * k, 0, 1.5 * k / 6, -1.5 * k / 6},
                        {{4, 7}, 3, 3, -k, -k, 0, 0}};
    // clang-format on
    for (const auto &row : rows) {
        BeamRun run;
        Engine &e = run.e;
        testing::prismatic(e, row.l);
        e.caufl.kinda = row.ka;
        e.caufl.kinde = row.ke;
        const int n = static_cast<int>(row.l.size());
        for (int i = 1; i <= n; ++i) {
            Arr2<double, 7, 4> r{};
            r(2, 1) = 0;
            r(3, 1) = row.l[i - 1];
            r(4, 1) = r(6, 1) = t;
            Stolod(e, 7, 1, r, i, i, 0);
        }
        analyse(e);
        SCOPED_TRACE(std::to_string(n) + " spans, ends " + std::to_string(row.ka) + " " +
                     std::to_string(row.ke));
        EXPECT_NEAR(run.ma(1, 1), row.m_first_support, 1e-7);
        EXPECT_NEAR(run.me(1, 1), row.m_second_support, 1e-7);
        EXPECT_NEAR(run.reaction(1), row.r1, 1e-7);
        EXPECT_NEAR(run.reaction(2), row.r2, 1e-7);
        double sum = 0;
        for (int s = 1; s <= n + 1; ++s)
            sum += run.reaction(s);
        EXPECT_NEAR(sum, 0.0, 1e-7);
    }
}

} // namespace
} // namespace miravo
