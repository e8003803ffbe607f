// Section forces of one span at the points of a sorted abscissa list for one load arrangement, the
// output points of a span, the rounding moments over a support, and the greatest field moment along a
// member part.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/forces.h"
#include "Program/Qel/engine/loadcases.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/transfer.h"

#include "Program/Qel/engine/tables.h"

#include <algorithm>
#include <cmath>

namespace miravo {

using namespace tables;

namespace {
// Stops at list points and load breaks alike, so no load jump lies inside a stretch and trflod may
// take the load as linear there.
double next_break(const Arr<double, 60> &x, int n, const MemberLoads &t, double xa, double tol) {
    return std::min(next_after(x, n, xa, tol), next_load_break(t, xa, tol));
}
} // namespace

// Equal divisions with flag 1 come first, then sorsni sorts in the support faces and the extra
// points with flag 0. A 6 m span with 4 divisions and 0.30 m supports gives 0, 0.15, 1.5, 3, 4.5,
// 5.85, 6.
void ntlsni(Engine &e, int span, Arr<double, 60> &x, Arr<int, 60> &flags, int &count, double &face_l,
            double &face_r) {
    const double l = e.cstab.flae(span);
    int nd = e.cntel.nteil(span);
    if (nd > 17)
        e.cntel.nteil(span) = nd = 17;
    double step = l;
    if (nd < 1)
        nd = 1;
    else
        step = l / nd;
    x.fill(0.0);
    flags.fill(0);
    x(1) = 0;
    for (int k = 1; k <= nd; ++k) {
        x(k + 1) = x(k) + step;
        flags(k + 1) = 1;
    }
    count = nd + 1;
    // Set exactly, since the summed steps can miss l by rounding and trexsn walks up to the last
    // point.
    x(count) = l;
    const double bl = e.caufl.aubr(span), br = e.caufl.aubr(span + 1);
    // Without a support width, or at a free end, a point at l/20 stands in for the face: 0.30 on a
    // 6 m span.
    face_l = (bl > 0 && !(span == 1 && e.caufl.kinda == 2)) ? bl / 2 : l / 20;
    face_r = (br > 0 && !(span == e.cstab.nstab && e.caufl.kinde == 2)) ? l - br / 2 : 0.95 * l;
    sorsni(e, x, count, face_l, &flags);
    sorsni(e, x, count, face_r, &flags);
    for (int k = 1; k <= e.cntel.nxs(span) && count < 60; ++k) {
        const double t = e.cntel.xs(k, span);
        if (t > 0.0002 && t < l - 0.0002)
            sorsni(e, x, count, t, &flags);
    }
}

// Columns 3 to 6 are running extremes and must be preset to opposite limits before the first
// arrangement. The clamped pass (code 100 and up) has to follow the arrangements, because one that
// raises column 5 overwrites column 8 and clears its mark.
void sorbuf(Engine &e, int row, double x, double m, double q, const Arr<int, 60> &flags, int code) {
    WTable &w = e.cbuff.wbuf;
    w(row, 1) = x;
    w(row, 11) = flags(row);
    if (code == 0) {
        w(row, 2) = m;
    } else if (code < 100) {
        w(row, 4) = std::min(w(row, 4), q);
        w(row, 6) = std::max(w(row, 6), q);
        if (m < w(row, 3)) {
            w(row, 3) = m;
            w(row, 7) = m;
            w(row, 9) = 0;
        }
        if (m > w(row, 5)) {
            w(row, 5) = m;
            w(row, 8) = m;
            w(row, 10) = 0;
        }
    } else if (m > w(row, 5)) {
        // Compared with column 5 but stored only in column 8, so the envelope stays that of the
        // arrangements and mark 2 shows where the clamped span governs.
        w(row, 8) = m;
        w(row, 10) = 2.0;
    }
}

// Carries the left end forces selected by code from break to break and writes rows only at listed
// points. All passes over a span need the same list and load positions, because sorbuf merges them
// by row number, not by abscissa.
void trexsn(Engine &e, int span, int code, const Arr<double, 60> &x, const Arr<int, 60> &flags, int n,
            const MemberLoads &t, double face_l, double face_r, int &row_l, int &row_r) {
    constexpr double tol = 1.0e-6;
    double m = 0, q = 0;
    if (code == 0) {
        m = e.csvol.zvanf(1)(3, span);
        q = e.csvol.zvanf(1)(4, span);
    } else if (code < 100) {
        m = e.causw.end(code, EndValue::Ma, span);
        q = e.causw.end(code, EndValue::Qa, span);
    } else {
        m = e.cbuff.clamp_m0;
        q = e.cbuff.clamp_q0;
    }
    // Loads in the first table entry act at the span start, so row 1 holds the values right of
    // them.
    if (t.f.y(1) != 0)
        q -= t.f.y(1);
    if (t.c.y(1) != 0)
        m += t.c.y(1);
    row_l = 60;
    row_r = 0;
    int row = 1;
    sorbuf(e, 1, 0.0, m, q, flags, code);
    const double xend = x(n);
    auto record = [&](double xv) {
        ++row;
        if (row > 60)
            mrverr(e, -5002);
        sorbuf(e, row, xv, m, q, flags, code);
        // A load on a face gives several rows there: row_l keeps the first and row_r the last,
        // both on the support side of the jump.
        if (std::fabs(xv - face_l) <= tol && row < row_l)
            row_l = row;
        if (std::fabs(xv - face_r) <= tol)
            row_r = row;
    };
    double xb = 0;
    for (int guard = 0; guard < 2000 && xb < xend - tol; ++guard) {
        const double xa = xb;
        const double pa = value_on(t.q.x, t.q.y, t.q.n, xa, xa, tol);
        xb = next_break(x, n, t, xa, tol);
        if (xb == kNone)
            break;
        const double pb = value_on(t.q.x, t.q.y, t.q.n, xa, xb, tol);
        double mb = 0, qb = 0;
        trflod(xa, xb, pa, pb, m, q, mb, qb);
        m = mb;
        q = qb;
        const bool listed = point_at(x, n, xb, tol) > 0;
        const bool last = std::fabs(xb - xend) <= tol;
        if (listed)
            record(xb);
        // A load of this pass that is 0 still gets its second row before the span end, so that every
        // pass fills the same rows as the pass where it is not 0.
        if (int k = point_at(t.f.x, t.f.n, xb, tol); k > 0 && (t.f.y(k) != 0 || !last)) {
            // The row just written keeps the shear left of the force, the next one takes the shear
            // right of it: 30 and 10 for a force of 20. At the span end only the left values are
            // kept.
            q -= t.f.y(k);
            if (listed) {
                if (last)
                    break;
                record(xb);
            }
        }
        if (int k = point_at(t.c.x, t.c.n, xb, tol); k > 0 && (t.c.y(k) != 0 || !last)) {
            m += t.c.y(k);
            if (listed) {
                if (last)
                    break;
                record(xb);
            }
        }
    }
}

// The support reaction is the shear right of the support minus the shear left of it: 112.5 with s
// = 0 and b = 0.30 gives 4.22. The end forces of arrangements 1 to 4 must be there first.
void strund(Engine &e, int j, double &dm1, double &dm2, double &dm3) {
    dm1 = dm2 = dm3 = 0;
    if (!(j > 1 && j < e.cstab.nstab + 1 && e.caufl.aubr(j) > 0 && e.caufl.aucf(j) <= 0))
        return;
    const double b = e.caufl.aubr(j), s = e.caufl.ausf(j);
    dm1 = (e.causw.end(1, EndValue::Qa, j) - e.causw.end(3, EndValue::Qe, j - 1) - s) * b / 8;
    dm2 = (e.causw.end(2, EndValue::Qa, j) - e.causw.end(4, EndValue::Qe, j - 1) - s) * b / 8;
    dm3 = (std::fabs(e.caufl.aufeig(j)) - s) * b / 8;
}

// Seeks the maximum only where the shear reaches or crosses zero or the moment jumps. If neither
// occurs, xmax stays -1 and mmax -kEnvelopeStart, so the end moments are not covered.
void fmomax(Engine &e, double m0, double q0, const Arr<double, 60> &x, int count, const MemberLoads &t,
            double &xmax, double &mmax) {
    mmax = -kEnvelopeStart;
    xmax = -1.0;
    double mmin = kEnvelopeStart, xmin = -1.0;
    double m = m0, q = q0;
    if (t.f.y(1) != 0)
        q -= t.f.y(1);
    if (t.c.y(1) != 0)
        m += t.c.y(1);
    const double xend = x(count);
    double xb = 0;
    for (int guard = 0; guard < 2000 && xb < xend; ++guard) {
        const double xa = xb;
        const double pa = value_on(t.q.x, t.q.y, t.q.n, xa, xa);
        xb = next_break(x, count, t, xa, 0.0);
        if (xb == kNone)
            break;
        const double pb = value_on(t.q.x, t.q.y, t.q.n, xa, xb);
        double mb = 0, qb = 0;
        trflod(xa, xb, pa, pb, m, q, mb, qb);
        const bool sign_change = q * qb <= 0 && !(q == 0 && qb == 0);
        if (sign_change) {
            double xe = 0, me = 0;
            mimamf(e, q, qb, xa, xb, pa, pb, xe, m, mb, me, 1, xmax, xmin, mmax, mmin);
        }
        // Kept because q is overwritten next; equality with qb below means equal shear at both
        // ends of the stretch.
        const double qpiece_a = q;
        m = mb;
        q = qb;
        if (int k = point_at(t.f.x, t.f.n, xb); k > 0 && t.f.y(k) != 0) {
            const double ql = q;
            q -= t.f.y(k);
            // A force can turn the shear at a point: 12 before and -8 after a force of 20 put the
            // peak at xb itself, hence the stretch of zero length.
            if (ql * q <= 0 && !(ql == 0 && q == 0)) {
                double xe = 0, me = 0;
                mimamf(e, ql, q, xb, xb, pb, pb, xe, m, m, me, 1, xmax, xmin, mmax, mmin);
            }
        }
        if (int k = point_at(t.c.x, t.c.n, xb); k > 0 && t.c.y(k) != 0) {
            const double ml = m;
            m += t.c.y(k);
            // the rule in force: the larger moment beside the point replaces the running maximum
            if (xb == xmax || sign_change || qpiece_a == qb) {
                mmax = std::max(ml, m);
                xmax = xb;
            }
        }
    }
}

} // namespace miravo
