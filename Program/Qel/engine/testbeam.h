// The engine test helpers, one header for every engine test: a beam put straight into the engine
// blocks (prismatic rectangular sections), its loads, a run that keeps its result records, which
// spans carry live load in each arrangement, and an exact three-moment (Clapeyron) solution.
#pragma once

#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"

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

inline void point(Engine &e, int span, double a, double g, double p) {
    Arr2<double, 7, 4> rows{};
    rows(2, 1) = a;
    rows(3, 1) = g;
    rows(4, 1) = p;
    Stolod(e, 5, 1, rows, span, span, 0);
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

} // namespace miravo::testing
