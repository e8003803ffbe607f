// The engine test helpers, one header for every engine test: a beam put straight into the engine
// blocks (prismatic rectangular sections), its loads, a run that keeps its result records, which
// spans carry live load in each arrangement, and an exact three-moment (Clapeyron) solution.
#pragma once

#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace miravo::testing {

class MemoryWriter : public RecordWriter {
public:
    explicit MemoryWriter(std::vector<ResultRecord> &out) : out_(out) {}
    void put(const ResultRecord &r) override { out_.push_back(r); }
    int close() override { return 0; }

private:
    std::vector<ResultRecord> &out_;
};

// Spans of one section b x h (E in MN/m2), hinged ends unless changed, no shear deformation.
inline void prismatic(Engine &e, const std::vector<double> &lengths, double emod_mn = 30000, double b = 0.3,
                      double h = 0.6) {
    const int n = static_cast<int>(lengths.size());
    e.cstab.nstab = e.cbems.nfeld = n;
    e.cbems.emod = emod_mn * 1000;
    e.cmrv.shear_def = 0;
    e.cmrv.echo_input = 0;
    e.cmrv.ifehlm = 100;
    e.cquer.qtyp(1) = 1;
    e.cquer.qbreit(1) = b;
    e.cquer.qhoehe(1) = h;
    e.cquer.qhso(1) = 2;
    e.cquer.qhsu(1) = 2;
    const double a = b * h, j = h * h * a / 12;
    for (int i = 1; i <= n; ++i) {
        e.cstab.ftyp(i) = 1;
        e.cstab.flae(i) = lengths[i - 1];
        e.cstab.fq1(i) = e.cstab.fq2(i) = e.cstab.fqr(i) = 1;
        e.cstab.fj1(i) = e.cstab.fj2(i) = e.cstab.fjr(i) = j;
        e.cstab.ff1(i) = e.cstab.ff2(i) = e.cstab.ffr(i) = a;
    }
    for (int i = 1; i <= n + 1; ++i) {
        e.caufl.aubr(i) = 0.3;
        e.caufl.iunt(i) = 1;
        e.caufl.kindl(i) = 1;
    }
}

inline void uniform(Engine &e, int first, int last, double g, double p, int lcase = 0) {
    Arr2<double, 7, 4> rows{};
    rows(2, 1) = g;
    rows(3, 1) = p;
    Stolod(e, 1, 1, rows, first, last, lcase);
}

// A single load of the load kind typ (5 force, 6 moment) at x = a.
inline void single(Engine &e, int typ, int span, double a, double g, double p) {
    Arr2<double, 7, 4> rows{};
    rows(2, 1) = a;
    rows(3, 1) = g;
    rows(4, 1) = p;
    Stolod(e, typ, 1, rows, span, span, 0);
}

inline void point(Engine &e, int span, double a, double g, double p) {
    single(e, 5, span, a, g, p);
}

// A single moment at x = a, sagging jump g + p.
inline void moment(Engine &e, int span, double a, double g, double p) {
    single(e, 6, span, a, g, p);
}

// A linear permanent load segment from x = a over the length c, ordinates ga .. gb.
inline void segment(Engine &e, int span, double a, double c, double ga, double gb) {
    Arr2<double, 7, 4> rows{};
    rows(2, 1) = a;
    rows(3, 1) = c;
    rows(4, 1) = ga;
    rows(6, 1) = gb;
    Stolod(e, 4, 1, rows, span, span, 0);
}

// An engine whose result records stay in a list, with the look-ups the tests read.
struct BeamRun {
    Engine e;
    std::vector<ResultRecord> records;
    BeamRun() { e.cmrv.results = std::make_unique<MemoryWriter>(records); }
    const ResultRecord &rec(int kenn, int first) const {
        for (const auto &r : records)
            if (r.kenn == kenn && r.iw(1) == first)
                return r;
        throw std::runtime_error("record " + std::to_string(kenn) + " missing");
    }
    const ResultRecord &rec530(int support) const { return rec(530, support); }
    // slot 1 Ag, 2 full load, 3 AUFMIN, 4 AUFMAX, 5 DRMMIN, 6 DRMMAX of record 530
    double reaction(int support, int slot = 1) const { return rec530(support).w(slot); }
    // end values of arrangement r of member k
    double ma(int r, int k) const { return e.causw.end(r, EndValue::Ma, k); }
    double qa(int r, int k) const { return e.causw.end(r, EndValue::Qa, k); }
    double me(int r, int k) const { return e.causw.end(r, EndValue::Me, k); }
    double qe(int r, int k) const { return e.causw.end(r, EndValue::Qe, k); }
};

// Whether span j carries its live load in arrangement r of member k, from the arrangement rules.
inline bool live_in(int r, int k, int j) {
    const int d = j - k;
    switch (r) {
    case 1: // left support k: spans k-1 and k, then every second span outwards
        return (d >= 0 && d % 2 == 0) || (d < 0 && (-d) % 2 == 1);
    case 2:
        return !live_in(1, k, j);
    case 3: // right support k+1: spans k and k+1, then every second span outwards
        return (d <= 0 && (-d) % 2 == 0) || (d > 0 && d % 2 == 1);
    case 4:
        return !live_in(3, k, j);
    case 5:
        return (d % 2 + 2) % 2 == 0;
    default:
        return (d % 2 + 2) % 2 == 1;
    }
}

struct PointLoad {
    int span;
    double a, p;
};

// Exact solution of a continuous beam with constant E J by the three-moment equation; either end
// hinged or fully fixed.
struct Clapeyron {
    std::vector<double> m;      // support moments 1..n+1 (index 0..n)
    std::vector<double> qa, qe; // end shears of each span
    std::vector<double> r;      // support reactions

    Clapeyron(const std::vector<double> &l, const std::vector<double> &w,
              const std::vector<PointLoad> &pts = {}, bool fixed_left = false, bool fixed_right = false) {
        const int n = static_cast<int>(l.size());
        // right-hand terms: 6 A a / L of each span at its right end (rt) and at its left end (lt)
        std::vector<double> rt(n), lt(n), simple_qa(n), total(n);
        for (int i = 0; i < n; ++i) {
            rt[i] = lt[i] = w[i] * l[i] * l[i] * l[i] / 4;
            simple_qa[i] = w[i] * l[i] / 2;
            total[i] = w[i] * l[i];
        }
        for (const auto &p : pts) {
            const int i = p.span - 1;
            const double a = p.a, b = l[i] - p.a, li = l[i];
            rt[i] += p.p * a * (li * li - a * a) / li;
            lt[i] += p.p * b * (li * li - b * b) / li;
            simple_qa[i] += p.p * b / li;
            total[i] += p.p;
        }
        // one equation per support: M = 0 at a hinged end, the compatibility of slopes elsewhere
        const int k = n + 1;
        std::vector<double> sub(k, 0.0), diag(k, 1.0), sup(k, 0.0), rhs(k, 0.0);
        for (int s = 0; s <= n; ++s) {
            if (s == 0) {
                if (fixed_left) {
                    diag[0] = 2 * l[0];
                    sup[0] = l[0];
                    rhs[0] = -lt[0];
                }
            } else if (s == n) {
                if (fixed_right) {
                    sub[n] = l[n - 1];
                    diag[n] = 2 * l[n - 1];
                    rhs[n] = -rt[n - 1];
                }
            } else {
                sub[s] = l[s - 1];
                diag[s] = 2 * (l[s - 1] + l[s]);
                sup[s] = l[s];
                rhs[s] = -(rt[s - 1] + lt[s]);
            }
        }
        for (int s = 1; s < k; ++s) {
            const double f = sub[s] / diag[s - 1];
            diag[s] -= f * sup[s - 1];
            rhs[s] -= f * rhs[s - 1];
        }
        m.assign(k, 0.0);
        for (int s = k - 1; s >= 0; --s)
            m[s] = (rhs[s] - (s + 1 < k ? sup[s] * m[s + 1] : 0.0)) / diag[s];
        qa.resize(n);
        qe.resize(n);
        for (int i = 0; i < n; ++i) {
            qa[i] = simple_qa[i] + (m[i + 1] - m[i]) / l[i];
            qe[i] = qa[i] - total[i];
        }
        r.assign(n + 1, 0.0);
        for (int s = 0; s <= n; ++s)
            r[s] = (s < n ? qa[s] : 0.0) - (s > 0 ? qe[s - 1] : 0.0);
    }
};

// An independent bending design of two stacked rectangles (b1 x d1 over b2 x d2, compressed from the
// top) by numerical integration of the concrete law (stress linear to 1.35 per mille, constant to 3.5)
// over thin strips, without the engine's bisection: the plane is searched along the path "steel 5 per
// mille, concrete 0 to 3.5" then "concrete 3.5, steel 5 to 3" to a negligible tolerance; beyond the plane
// -3.5/3.0 compression steel at depth hs (E = 210000 MN/m²) takes the rest. Strengths in MN/m², m in kNm
// (service value, designed with 1.75), areas in cm².
struct BendingOracle {
    double b1, d1, b2, d2, h, hs, beta_r, beta_s;

    double width(double y) const { return y < d1 ? b1 : (y < d1 + d2 ? b2 : 0.0); }
    // Concrete force [kN] and its moment about the tension steel [kNm] of the plane ec / es (per mille).
    void zone(double ec, double es, double &force, double &moment) const {
        const double x = ec / (ec + es) * h, fc = beta_r * 1000;
        const int strips = 4000;
        force = moment = 0;
        for (int i = 0; i < strips; ++i) {
            const double y = (i + 0.5) * x / strips;
            const double eps = ec * (1 - y / x);
            const double sig = fc * std::min(eps / 1.35, 1.0);
            force += width(y) * sig * x / strips;
            moment += width(y) * sig * x / strips * (h - y);
        }
    }
    // Plane along the path, t in 0..2.
    void plane(double t, double &ec, double &es) const {
        ec = t <= 1 ? 3.5 * t : 3.5;
        es = t <= 1 ? 5.0 : 5.0 - 2.0 * (t - 1);
    }
    // Design for the moment m: tension steel as1, compression steel as2 [cm²].
    void design(double m, double &as1, double &as2) const {
        const double mu = 1.75 * m, fy = beta_s * 1000;
        double c = 0, mc = 0;
        zone(3.5, 3.0, c, mc);
        if (mu > mc) {
            const double es2 = 3.5 - 6.5 * hs / h;
            const double sig2 = std::min(210.0 * es2 * 1000, fy); // 210 MN/m² per mille
            const double fs2 = (mu - mc) / (h - hs);
            as2 = fs2 / sig2 * 1e4;
            as1 = (c + fs2) / fy * 1e4;
            return;
        }
        double lo = 1e-6, hi = 2.0;
        for (int i = 0; i < 100; ++i) {
            const double t = (lo + hi) / 2;
            double ec = 0, es = 0;
            plane(t, ec, es);
            zone(ec, es, c, mc);
            (mc < mu ? lo : hi) = t;
        }
        as1 = c / fy * 1e4;
        as2 = 0;
    }
    // The moment [kNm, service] the plane ec / es carries.
    double moment(double ec, double es) const {
        double c = 0, mc = 0;
        zone(ec, es, c, mc);
        return mc / 1.75;
    }
};

} // namespace miravo::testing
