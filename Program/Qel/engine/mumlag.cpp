// Redistribution of the support moments of the load arrangements: variant 1 raises the support moments
// of the field arrangements, variant 2 lowers the extreme support moments; every step keeps the
// equilibrium of its arrangement by changing the end shears.
#include "Program/Qel/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace miravo {

namespace {

void hebmfi(double f1, int flag, double &m, double &q1, double mref, double &q2, double l, double &dm,
            double &mcopy, double &x, double &y, double lp) {
    dm = std::fabs(f1 * m);
    if (mref > m - dm)
        dm = std::fabs(mref) - std::fabs(m);
    m -= dm;
    q1 += dm / l;
    q2 += dm / l;
    if (flag > 0) {
        mcopy = m;
        x -= dm / lp;
        y -= dm / lp;
    }
}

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

void msiheb(double &m, double &q1, double mlim, double &mfar, double &q2, double l, double &dm, int flag) {
    dm = shift_amount(m, mlim, dm);
    m -= dm;
    q1 += dm / l;
    q2 += dm / l;
    if (flag < 1) {
        mfar += dm / 2;
        q1 += 0.5 * dm / l;
        q2 += 0.5 * dm / l;
    }
}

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

void snkmsi(double f2, double &m, double &q1, double mmin, double &mfar, double &q2, double l, double &dm,
            int flag) {
    if (dm <= 0)
        dm = std::fabs(f2 * m);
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
    if (e.nstab > 1 && e.variant != 0) {
        if (e.variant < 2)
            umlheb(e);
        else
            umlsnk(e);
    }
    Trcret(e);
}

void umlheb(Engine &e) {
    const int n = e.nstab;
    const double f1 = e.f_sanheb;
    auto E = [&](int slot, int span) -> double & { return e.endsni(slot, span); };
    auto L = [&](int span) { return e.flae(span); };
    double dummy = 0, dx = 0, dy = 0;
    // pass A: field arrangements
    e.delta_m(1) = 0;
    for (int i = 1; i <= n; ++i) {
        e.delta_m(i + 1) = 0;
        bool last = false;
        if (i == 1) {
            if (e.kinda == 2)
                continue;
            if (e.kinda != 1)
                hebmfi(f1, 0, E(17, 1), E(18, 1), E(1, 1), E(20, 1), L(1), e.delta_m(1), dummy, dx, dy, 1.0);
        } else if (i == n) {
            if (e.kinde != 3)
                continue;
            last = true;
        }
        if (!last && e.kinde == 2 && i == n - 1)
            break;
        const double mref = E(9, i);
        if (last) {
            hebmfk(f1, 0, E(19, i), E(20, i), mref, E(18, i), L(i), e.delta_m(i + 1), dummy, dx, dy, 1.0);
            break;
        }
        hebmfk(f1, 1, E(19, i), E(20, i), mref, E(18, i), L(i), e.delta_m(i + 1), E(21, i + 1), E(22, i + 1),
               E(24, i + 1), L(i + 1));
        double dm2 = 0;
        hebmfi(f1, 1, E(17, i + 1), E(18, i + 1), mref, E(20, i + 1), L(i + 1), dm2, E(23, i), E(24, i),
               E(22, i), L(i));
        e.delta_m(i + 1) = (e.delta_m(i + 1) + dm2) / 2;
    }
    // pass B: opposite support arrangements
    for (int i = 1; i <= n; ++i) {
        bool last = false;
        if (i == 1) {
            if (e.kinda == 2)
                continue;
            if (e.kinda != 1) {
                const double mlim = std::max(E(17, 1), E(21, 1));
                msiheb(E(5, 1), E(6, 1), mlim, E(7, 1), E(8, 1), L(1), e.delta_m(1), 0);
            }
        } else if (i == n) {
            if (e.kinde != 3)
                continue;
            last = true;
        }
        if (!last && e.kinde == 2 && i == n - 1)
            break;
        const double mlim = std::max(E(19, i), E(23, i));
        const int carry_i = (i == 1 && e.kinda == 1) ? 1 : 0;
        mskheb(E(15, i), E(16, i), E(13, i), E(14, i), mlim, L(i), e.delta_m(i + 1), carry_i);
        if (last)
            break;
        const int carry_next = (i + 1 == n && e.kinde == 1) ? 1 : 0;
        msiheb(E(5, i + 1), E(6, i + 1), mlim, E(7, i + 1), E(8, i + 1), L(i + 1), e.delta_m(i + 1),
               carry_next);
    }
}

void umlsnk(Engine &e) {
    const int n = e.nstab;
    if (e.test_print)
        listing_fmt(e, "(1X,'VOR UMLSNK: ENDSNI',/,(1X,4G15.7))",
                    {std::span<const double>(e.endsni.data(), 24 * n)});
    const double f2 = e.f_sabmin;
    auto E = [&](int slot, int span) -> double & { return e.endsni(slot, span); };
    auto L = [&](int span) { return e.flae(span); };
    // pass A: lower the extreme support moments
    double dm = 0;
    double mprev = E(3, 1);
    for (int i = 1; i <= n; ++i) {
        double mmin = 0;
        bool last = false;
        if (i == 1) {
            if (e.kinda == 2) {
                mprev = E(3, 2);
                continue;
            }
            if (e.kinda != 1) {
                mmin = std::min({E(17, 1), E(21, 1), E(5, 1), E(11, 1), E(15, 1)});
                double own = 0;
                snkmsi(f2, E(1, 1), E(2, 1), mmin, E(3, 1), E(4, 1), L(1), own, 0);
            }
        } else if (i == n) {
            if (e.kinde != 3)
                continue;
            last = true;
        }
        if (last) {
            mmin = std::min({E(19, n), E(23, n), E(7, n), E(13, n), mprev});
        } else {
            if (e.kinde == 2 && i == n - 1)
                break;
            mmin = std::min(
                {E(19, i), E(23, i), E(7, i), E(13, i), mprev, E(5, i + 1), E(11, i + 1), E(15, i + 1)});
            mprev = E(3, i + 1);
        }
        const int carry_i = ((i == 1 && e.kinda == 1) || (i == 2 && e.kinda == 2)) ? 1 : 0;
        snkmsk(f2, E(11, i), E(12, i), E(9, i), E(10, i), mmin, L(i), dm, carry_i);
        if (last)
            break;
        const int carry_next = ((i + 1 == n && e.kinde == 1) || (i + 1 == n - 1 && e.kinde == 2)) ? 1 : 0;
        snkmsi(f2, E(1, i + 1), E(2, i + 1), mmin, E(3, i + 1), E(4, i + 1), L(i + 1), dm, carry_next);
        dm = 0;
    }
    // pass B: no other arrangement more hogging than the redistributed extreme
    for (int i = 1; i <= n; ++i) {
        if ((i == 1 && e.kinda == 2) || (i == n && e.kinde == 2))
            continue;
        if (!(i == 1 && e.kinda == 1)) {
            const double d = E(1, i) - E(11, i);
            if (d > 0.005 * std::fabs(E(1, i))) {
                E(11, i) = E(1, i);
                E(10, i) -= d / L(i);
                E(12, i) -= d / L(i);
            }
        }
        if (!(i == n && e.kinde == 1)) {
            const double d = E(9, i) - E(3, i);
            if (d > 0.005 * std::fabs(E(9, i))) {
                E(3, i) = E(9, i);
                E(2, i) += d / L(i);
                E(4, i) += d / L(i);
            }
        }
    }
    if (e.test_print)
        listing_fmt(e, "(1X,'NACH UMLSNK: ENDSNI',/,(1X,4G15.7))",
                    {std::span<const double>(e.endsni.data(), 24 * n)});
}

} // namespace miravo
