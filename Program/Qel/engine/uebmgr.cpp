// The walk of moment and shear along one member for one load arrangement: zero points of the moment
// and the extreme field moments where the shear changes sign.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/forces.h"
#include "Program/Qel/engine/loadcases.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/transfer.h"

#include "Program/Qel/engine/tables.h"

#include <algorithm>
#include <cmath>

namespace miravo {

using namespace tables;

// The member is walked piece by piece from its left end values, each piece ending at the next
// section point or load break. trflod carries moment and shear over the piece; a sign change of
// the shear goes through mimamf to qnull, one of the moment to mnull. Jumps from point forces and
// applied moments are added at the end of the piece, after its interior has been examined. The
// running extremes and zero distances live in uebmgr and are copied to wbuf and cxwer whenever one
// of these searches has run.
void mnull(int code, double ma, double mb, double xa, double xb, double l, double &z1, double &z2, double &z3,
           double &z4) {
    const double d = xb - xa;
    double dx = 0;
    // The moment is taken as linear between the ends: ma = -30, mb = 10 and d = 2 give dx = 2 * 30
    // / 40 = 1.5. Two zero moments would divide by zero and keep dx = 0.
    if (d > 0 && !(ma == 0 && mb == 0))
        dx = d * std::fabs(ma) / (std::fabs(mb) + std::fabs(ma));
    const bool odd = code == 1 || code == 3 || code == 6;
    // A rising moment stores the distance from the left end, a falling one the distance from the
    // right end. A later crossing of the same kind overwrites the earlier one.
    if (mb >= ma)
        (odd ? z2 : z1) = xa + dx;
    else
        (odd ? z3 : z4) = l - xa - dx;
}

// Finds where the shear vanishes on a piece and the moment there. xe stays at -1000 when no zero
// is found, which mimamf takes as the signal to leave its extremes alone.
void qnull(Engine &e, double qa, double qb, double xa, double xb, double pa, double pb, double &xe, double ma,
           double mb, double &me) {
    xe = -1000.0;
    // A piece without length is a jump under a point force, so the extreme is the moment at that
    // point.
    if (xb == xa) {
        xe = xa;
        me = mb;
        return;
    }
    const double scale = std::max(std::fabs(pa), std::fabs(pb));
    if (std::fabs(pa - pb) <= 1.0e-12 * scale || scale == 0) {
        if (pa == 0) {
            // constant shear over the piece: its zero can only lie at an end
            if (std::fabs(qa) <= std::fabs(qb)) {
                xe = xa;
                me = ma;
            } else {
                xe = xb;
                me = mb;
            }
            return;
        }
        // Under uniform load the shear falls linearly: qa = 20, pa = 10 and ma = -5 give d = 2 and
        // me = 40 - 5 - 20 = 15.
        const double d = qa / pa;
        me = qa * d + ma - d * d * pa / 2;
        xe = xa + std::fabs(d);
        return;
    }
    // Under a linear load the shear is quadratic, with zeros at xa + t + s and xa + t - s. For pa
    // = 0, pb = 6, length 3 and qa = 4, k = -4, s = -2 and t = 0; the first root lies at -2,
    // outside, and the second at 2.
    const double k = 2 * (pa - pb) / (xb - xa);
    const double disc = 4 * pa * pa - 4 * qa * k;
    if (disc < 0) {
        mrverr(e, 5000);
        return;
    }
    const double s = std::sqrt(disc) / k, t = 2 * pa / k;
    double x = xa + s + t;
    if (x < xa || x > xb) {
        x = xa + t - s;
        // Only the second root has a tolerance, so a zero at the very end of the piece is not lost
        // to rounding.
        if (x < xa - 0.0001 || x > xb + 0.0001) {
            mrverr(e, 5000);
            return;
        }
    }
    xe = x;
    const double pe = pa + (pb - pa) * (x - xa) / (xb - xa);
    double qe = 0;
    trflod(xa, x, pa, pe, ma, qa, me, qe);
}

void mimamf(Engine &e, double qa, double qb, double xa, double xb, double pa, double pb, double &xe,
            double ma, double mb, double &me, int mode, double &xmax, double &xmin, double &mmax,
            double &mmin) {
    qnull(e, qa, qb, xa, xb, pa, pb, xe, ma, mb, me);
    if (xe == -1000.0)
        return; // no extreme found on this piece
    if (mode < 0) {
        // The comparison is strict, so of equal extremes the leftmost is kept.
        if (me < mmin) {
            mmin = me;
            xmin = xe;
        }
    } else if (me > mmax) {
        mmax = me;
        xmax = xe;
    }
}

void uebmgr(Engine &e, int iext, int nz, int i, int r, const Arr<double, 60> &sx, int ns,
            const MemberLoads &t) {
    Trc(e, "uebmgr");
    double ma = e.causw.end(r, EndValue::Ma, i), qa = e.causw.end(r, EndValue::Qa, i);
    const double l = sx(ns);
    double z1 = l, z2 = 0, z3 = 0, z4 = l;
    double mmax = -kEnvelopeStart, xmax = -1, mmin = kEnvelopeStart, xmin = -1;
    const int mode = iext < 0 ? -1 : 1;
    const int pair = (r + 1) / 2;
    // Codes 5 and 6 swap the pattern of the first four: 5 takes z1 and z4, 6 takes z2 and z3. This
    // must agree with the code test in mnull, or the wrong pair is stored.
    const bool even = r == 2 || r == 4 || r == 5;
    auto store_zero = [&]() {
        if (even) {
            e.cxwer.a1(pair) = z1;
            e.cxwer.a4(pair) = z4;
        } else {
            e.cxwer.a2(pair) = z2;
            e.cxwer.a3(pair) = z3;
        }
    };
    auto store_extreme = [&]() {
        // no extreme found yet leaves the row's empty mark
        if (iext < 0) {
            e.cbuff.wbuf(8, 1) = xmin;
            e.cbuff.wbuf(8, 2) = std::isinf(mmin) ? kEmptyMoment : mmin;
        } else {
            e.cbuff.wbuf(6, 1) = xmax;
            e.cbuff.wbuf(6, 3) = std::isinf(mmax) ? -kEmptyMoment : mmax;
        }
    };
    // The loop looks for jumps only at the right end of a piece, so the first entries are applied
    // here, before the walk starts.
    if (t.f.y(1) != 0)
        qa -= t.f.y(1);
    if (t.c.y(1) != 0)
        ma += t.c.y(1);
    double xb = 0;
    for (int guard = 0; guard < 2000; ++guard) {
        const double xa = xb;
        const double pa = value_on(t.q.x, t.q.y, t.q.n, xa, xa);
        xb = std::min(next_after(sx, ns, xa), next_load_break(t, xa));
        if (xb == kNone)
            break;
        const double pb = value_on(t.q.x, t.q.y, t.q.n, xa, xb);
        double mb = 0, qb = 0;
        trflod(xa, xb, pa, pb, ma, qa, mb, qb);
        if (iext != 0 && qa * qb <= 0 && !(qa == 0 && qb == 0)) {
            double xe = 0, me = 0;
            mimamf(e, qa, qb, xa, xb, pa, pb, xe, ma, mb, me, mode, xmax, xmin, mmax, mmin);
            store_extreme();
        }
        if (nz > 0 && ma * mb <= 0 && !(ma == 0 && mb == 0)) {
            mnull(r, ma, mb, xa, xb, l, z1, z2, z3, z4);
            store_zero();
        }
        if (int k = point_at(t.f.x, t.f.n, xb); k > 0 && t.f.y(k) != 0) {
            const double ql = qb;
            // qa now holds the shear left of the force, so the tests under an applied moment at
            // the same point compare both sides of the jump.
            qa = qb;
            qb = qb - t.f.y(k);
            // A force of 20 turns ql = 12 into qb = -8, which makes mb an extreme although the
            // shear has no zero inside a piece.
            if (iext != 0 && (ql * qb < 0 || ((ql == 0) != (qb == 0)))) {
                double xe = 0, me = 0;
                mimamf(e, ql, qb, xb, xb, pb, pb, xe, mb, mb, me, mode, xmax, xmin, mmax, mmin);
                store_extreme();
                // If this point now holds the tracked extreme, the first row gets the shear left
                // of the force and the next row the values right of it.
                if (xe == (iext < 0 ? xmin : xmax)) {
                    const int row = iext < 0 ? 8 : 6;
                    e.cbuff.wbuf(row, 4) = ql;
                    e.cbuff.wbuf(row + 1, 1) = xb;
                    e.cbuff.wbuf(row + 1, iext < 0 ? 2 : 3) = mb;
                    e.cbuff.wbuf(row + 1, 4) = qb;
                }
            }
        }
        // A moment applied at the right end itself is left out, since nothing follows it on this
        // member.
        if (int k = point_at(t.c.x, t.c.n, xb); k > 0 && xb < l && t.c.y(k) != 0) {
            const double ml = mb;
            mb = mb + t.c.y(k);
            if (iext != 0) {
                const int row = iext < 0 ? 8 : 6;
                const int col = iext < 0 ? 2 : 3;
                const double tracked = iext < 0 ? xmin : xmax;
                if (xb == tracked || qa * qb <= 0) {
                    e.cbuff.wbuf(row + 1, 4) = qb;
                    e.cbuff.wbuf(row + 1, 1) = xb;
                    e.cbuff.wbuf(row + 1, col) = mb;
                } else if (qa == qb) {
                    // Under constant shear the jump itself can create the peak: ml = 10 and mb =
                    // 25 against mmax = 20 fill both rows, 10 left and 25 right of xb.
                    const double cand = iext < 0 ? std::min(ml, mb) : std::max(ml, mb);
                    const bool beyond = iext < 0 ? cand < mmin : cand > mmax;
                    if (beyond) {
                        e.cbuff.wbuf(row, 1) = xb;
                        e.cbuff.wbuf(row, col) = ml;
                        e.cbuff.wbuf(row, 4) = qb;
                        e.cbuff.wbuf(row + 1, 1) = xb;
                        e.cbuff.wbuf(row + 1, col) = mb;
                        e.cbuff.wbuf(row + 1, 4) = qb;
                    }
                }
            }
            if (nz > 0 && k < t.c.n && ml * mb <= 0 && !(ml == 0 && mb == 0)) {
                // Both positions are xb, so dx is 0 and the zero falls exactly on the jump.
                mnull(r, ml, mb, xb, xb, l, z1, z2, z3, z4);
                store_zero();
            }
        }
        ma = mb;
        qa = qb;
        if (xb >= l)
            break;
    }
    Trcret(e);
}

} // namespace miravo
