// Redistribution of the support moments of the load arrangements: variant 1 raises the support moments
// of the field arrangements, variant 2 lowers the extreme support moments; every step keeps the
// equilibrium of its arrangement by changing the end shears.
#include "Program/Qel/engine/arrangement.h"
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/mrverr.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace miravo {

namespace {

// Makes the left end moment m more hogging by f1 times its size, but not beyond mref; the cut
// formula expects both to be zero or negative. Both shears rise by dm / l, so Q_a - Q_e stays the
// span load and the right end moment does not move. With m = -56.25, mref = -67.5 and f1 = 0.15,
// dm is 8.4375 and m becomes -64.6875; with f1 = 0.25 the limit cuts dm to 11.25.
void hebmfi(double f1, int flag, double &m, double &q1, double mref, double &q2, double l, double &dm,
            double &mcopy, double &x, double &y, double lp) {
    dm = std::fabs(f1 * m);
    if (mref > m - dm)
        dm = std::fabs(mref) - std::fabs(m);
    m -= dm;
    q1 += dm / l;
    q2 += dm / l;
    // The same support moment is the right end moment of the adjoining span, so its shears fall by
    // dm / lp. This stays in balance only if mcopy equalled m before the step.
    if (flag > 0) {
        mcopy = m;
        x -= dm / lp;
        y -= dm / lp;
    }
}

// Mirror of hebmfi for a right end moment: the shears of the span itself fall, those of the
// adjoining span, which has the moment at its left end, rise.
void hebmfk(double f1, int flag, double &m, double &q1, double mref, double &q2, double l, double &dm,
            double &mcopy, double &x, double &y, double ln) {
    dm = std::fabs(f1 * m);
    if (mref > m - dm)
        dm = std::fabs(mref) - std::fabs(m);
    m -= dm;
    q1 -= dm / l;
    q2 -= dm / l;
    if (flag > 0) {
        mcopy = m;
        x += dm / ln;
        y += dm / ln;
    }
}

// Cuts the wanted reduction dm so that a hogging m stops at mlim and a sagging m stops at the
// higher of zero and mlim. For m = -45, mlim = -50 and dm = 8.4375 the result is 5; for m = 5,
// mlim = -50 and dm = 8 it is also 5, which leaves m at zero.
double shift_amount(double m, double mlim, double dm) {
    dm = std::fabs(dm);
    if (m < 0) {
        if (mlim > m - dm)
            dm = std::fabs(mlim) - std::fabs(m);
    } else if (m - dm < 0) {
        dm = m;
    } else if (mlim > m - dm) {
        dm = m - mlim;
    }
    return dm;
}

// Lowers a left end moment. dm goes in as the wanted change and comes back as the applied one,
// which the caller can then hand on.
void msiheb(double &m, double &q1, double mlim, double &mfar, double &q2, double l, double &dm, int flag) {
    dm = shift_amount(m, mlim, dm);
    m -= dm;
    q1 += dm / l;
    q2 += dm / l;
    // Half of the change is carried to the far end with opposite sign. The end moments then differ
    // by 1.5 dm more than before, hence the further 0.5 dm / l in both shears.
    if (flag < 1) {
        mfar += dm / 2;
        q1 += 0.5 * dm / l;
        q2 += 0.5 * dm / l;
    }
}

// Mirror of msiheb for a right end. The arguments follow the span from left to right, so the far
// moment comes first here and m third.
void mskheb(double &mfar, double &q1, double &m, double &q2, double mlim, double l, double &dm, int flag) {
    dm = shift_amount(m, mlim, dm);
    m -= dm;
    q1 -= dm / l;
    q2 -= dm / l;
    if (flag < 1) {
        mfar += dm / 2;
        q1 -= 0.5 * dm / l;
        q2 -= 0.5 * dm / l;
    }
}

// Raises a hogging left end moment towards zero. A dm above zero on entry is taken over as it is;
// otherwise the share f2 of m is used.
void snkmsi(double f2, double &m, double &q1, double mmin, double &mfar, double &q2, double l, double &dm,
            int flag) {
    if (dm <= 0)
        dm = std::fabs(f2 * m);
    // Stops at mmin, the most hogging of the other arrangements: m = -67.5 with f2 = 0.2 would
    // reach -54, but mmin = -56.25 cuts dm from 13.5 to 11.25.
    if (mmin < m + dm)
        dm = std::fabs(m) - std::fabs(mmin);
    m += dm;
    q1 -= dm / l;
    q2 -= dm / l;
    if (flag <= 0) {
        mfar -= dm / 2;
        q1 -= 0.5 * dm / l;
        q2 -= 0.5 * dm / l;
    }
}

void snkmsk(double f2, double &mfar, double &q1, double &m, double &q2, double mmin, double l, double &dm,
            int flag) {
    if (dm <= 0)
        dm = std::fabs(f2 * m);
    if (mmin < m + dm)
        dm = std::fabs(m) - std::fabs(mmin);
    m += dm;
    q1 += dm / l;
    q2 += dm / l;
    if (flag <= 0) {
        mfar -= dm / 2;
        q1 += 0.5 * dm / l;
        q2 += 0.5 * dm / l;
    }
}

} // namespace

void mumlag(Engine &e) {
    Trc(e, "mumlag");
    stage_echo(e, " MUMLAG");
    // A single span has no inner support to redistribute, and variant 0 switches the step off.
    if (e.cstab.nstab > 1 && e.cbems.variant != 0) {
        if (e.cbems.variant < 2)
            umlheb(e);
        else
            umlsnk(e);
    }
    Trcret(e);
}

// Pass A must be complete at a support before pass B uses it, because the changed moments of
// arrangements 5 and 6 are the limits for arrangements 2 and 4.
void umlheb(Engine &e) {
    const int n = e.cstab.nstab;
    const double f1 = e.cbems.f_sanheb;
    using enum EndValue;
    auto E = [&](int arrangement, EndValue v, int span) -> double & {
        return e.causw.end(arrangement, v, span);
    };
    auto L = [&](int span) { return e.cstab.flae(span); };
    double dummy = 0, dx = 0, dy = 0;
    // pass A: field arrangements
    e.causw.delta_m(1) = 0;
    for (int i = 1; i <= n; ++i) {
        e.causw.delta_m(i + 1) = 0;
        bool last = false;
        if (i == 1) {
            if (e.caufl.kinda == 2)
                continue;
            if (e.caufl.kinda != 1)
                hebmfi(f1, 0, E(5, Ma, 1), E(5, Qa, 1), E(1, Ma, 1), E(5, Qe, 1), L(1), e.causw.delta_m(1),
                       dummy, dx, dy, 1.0);
        } else if (i == n) {
            if (e.caufl.kinde != 3)
                continue;
            last = true;
        }
        // The right end of span n - 1 is the support of the cantilever, whose moment must not
        // change.
        if (!last && e.caufl.kinde == 2 && i == n - 1)
            break;
        // Arrangement 3 holds the extreme moment at this support; it limits the change on both
        // sides of it.
        const double mref = E(3, Me, i);
        if (last) {
            hebmfk(f1, 0, E(5, Me, i), E(5, Qe, i), mref, E(5, Qa, i), L(i), e.causw.delta_m(i + 1), dummy,
                   dx, dy, 1.0);
            break;
        }
        hebmfk(f1, 1, E(5, Me, i), E(5, Qe, i), mref, E(5, Qa, i), L(i), e.causw.delta_m(i + 1),
               E(6, Ma, i + 1), E(6, Qa, i + 1), E(6, Qe, i + 1), L(i + 1));
        double dm2 = 0;
        hebmfi(f1, 1, E(5, Ma, i + 1), E(5, Qa, i + 1), mref, E(5, Qe, i + 1), L(i + 1), dm2, E(6, Me, i),
               E(6, Qe, i), E(6, Qa, i), L(i));
        // The two sides of the support can be cut differently, so pass B starts from the mean of
        // both amounts.
        e.causw.delta_m(i + 1) = (e.causw.delta_m(i + 1) + dm2) / 2;
    }
    // pass B: opposite support arrangements
    for (int i = 1; i <= n; ++i) {
        bool last = false;
        if (i == 1) {
            if (e.caufl.kinda == 2)
                continue;
            if (e.caufl.kinda != 1) {
                const double mlim = std::max(E(5, Ma, 1), E(6, Ma, 1));
                msiheb(E(2, Ma, 1), E(2, Qa, 1), mlim, E(2, Me, 1), E(2, Qe, 1), L(1), e.causw.delta_m(1), 0);
            }
        } else if (i == n) {
            if (e.caufl.kinde != 3)
                continue;
            last = true;
        }
        if (!last && e.caufl.kinde == 2 && i == n - 1)
            break;
        const double mlim = std::max(E(5, Me, i), E(6, Me, i));
        // No carry-over into a hinged end, nor into the support of a cantilever: statics fixes the
        // moment there (as in variant 2).
        const int carry_i = ((i == 1 && e.caufl.kinda == 1) || (i == 2 && e.caufl.kinda == 2)) ? 1 : 0;
        // delta_m(i + 1) is cut here first, and the call for the next span starts from the cut
        // value.
        mskheb(E(4, Ma, i), E(4, Qa, i), E(4, Me, i), E(4, Qe, i), mlim, L(i), e.causw.delta_m(i + 1),
               carry_i);
        if (last)
            break;
        const int carry_next =
            ((i + 1 == n && e.caufl.kinde == 1) || (i + 1 == n - 1 && e.caufl.kinde == 2)) ? 1 : 0;
        msiheb(E(2, Ma, i + 1), E(2, Qa, i + 1), mlim, E(2, Me, i + 1), E(2, Qe, i + 1), L(i + 1),
               e.causw.delta_m(i + 1), carry_next);
    }
}

void umlsnk(Engine &e) {
    const int n = e.cstab.nstab;
    // Six arrangements with four end values each make 24 numbers per span.
    if (e.cmrv.test_print)
        listing_fmt(e, "(1X,'VOR UMLSNK: ENDSNI',/,(1X,4G15.7))",
                    {std::span<const double>(e.causw.endsni.data(), 24 * n)});
    const double f2 = e.cbems.f_sabmin;
    using enum EndValue;
    auto E = [&](int arrangement, EndValue v, int span) -> double & {
        return e.causw.end(arrangement, v, span);
    };
    auto L = [&](int span) { return e.cstab.flae(span); };
    // pass A: lower the extreme support moments
    double dm = 0;
    // mprev keeps the right end moment of arrangement 1 from before the carry-over of snkmsi
    // changes it, so the limit at the next support rests on the unredistributed value.
    double mprev = E(1, Me, 1);
    for (int i = 1; i <= n; ++i) {
        double mmin = 0;
        bool last = false;
        if (i == 1) {
            if (e.caufl.kinda == 2) {
                mprev = E(1, Me, 2);
                continue;
            }
            if (e.caufl.kinda != 1) {
                mmin = std::min({E(5, Ma, 1), E(6, Ma, 1), E(2, Ma, 1), E(3, Ma, 1), E(4, Ma, 1)});
                // A separate amount for the outer left end keeps dm at zero, so the first inner
                // support works out its own share.
                double own = 0;
                snkmsi(f2, E(1, Ma, 1), E(1, Qa, 1), mmin, E(1, Me, 1), E(1, Qe, 1), L(1), own, 0);
            }
        } else if (i == n) {
            if (e.caufl.kinde != 3)
                continue;
            last = true;
        }
        if (last) {
            mmin = std::min({E(5, Me, n), E(6, Me, n), E(2, Me, n), E(4, Me, n), mprev});
        } else {
            if (e.caufl.kinde == 2 && i == n - 1)
                break;
            mmin = std::min({E(5, Me, i), E(6, Me, i), E(2, Me, i), E(4, Me, i), mprev, E(2, Ma, i + 1),
                             E(3, Ma, i + 1), E(4, Ma, i + 1)});
            mprev = E(1, Me, i + 1);
        }
        const int carry_i = ((i == 1 && e.caufl.kinda == 1) || (i == 2 && e.caufl.kinda == 2)) ? 1 : 0;
        snkmsk(f2, E(3, Ma, i), E(3, Qa, i), E(3, Me, i), E(3, Qe, i), mmin, L(i), dm, carry_i);
        if (last)
            break;
        const int carry_next =
            ((i + 1 == n && e.caufl.kinde == 1) || (i + 1 == n - 1 && e.caufl.kinde == 2)) ? 1 : 0;
        // Reuses the dm that snkmsk has just applied, so both sides of the support move by the
        // same amount unless the limit cuts it again.
        snkmsi(f2, E(1, Ma, i + 1), E(1, Qa, i + 1), mmin, E(1, Me, i + 1), E(1, Qe, i + 1), L(i + 1), dm,
               carry_next);
        // Without this reset the next support would take over this amount instead of its own share
        // f2.
        dm = 0;
    }
    // pass B: no other arrangement more hogging than the redistributed extreme
    for (int i = 1; i <= n; ++i) {
        if ((i == 1 && e.caufl.kinda == 2) || (i == n && e.caufl.kinde == 2))
            continue;
        if (!(i == 1 && e.caufl.kinda == 1)) {
            const double d = E(1, Ma, i) - E(3, Ma, i);
            // An excess of up to 0.5 percent is left standing. A larger one is removed, and the
            // shears follow the raised end moment by d / L(i).
            if (d > 0.005 * std::fabs(E(1, Ma, i))) {
                E(3, Ma, i) = E(1, Ma, i);
                E(3, Qe, i) -= d / L(i);
                E(3, Qa, i) -= d / L(i);
            }
        }
        if (!(i == n && e.caufl.kinde == 1)) {
            const double d = E(3, Me, i) - E(1, Me, i);
            if (d > 0.005 * std::fabs(E(3, Me, i))) {
                E(1, Me, i) = E(3, Me, i);
                E(1, Qa, i) += d / L(i);
                E(1, Qe, i) += d / L(i);
            }
        }
    }
    if (e.cmrv.test_print)
        listing_fmt(e, "(1X,'NACH UMLSNK: ENDSNI',/,(1X,4G15.7))",
                    {std::span<const double>(e.causw.endsni.data(), 24 * n)});
}

} // namespace miravo
