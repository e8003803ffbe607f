// Moment and shear envelopes at the decisive sections near the supports of every span (support axis,
// face, shear point), completing the span's row of the scratch file for the bending design.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/forces.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/transfer.h"

#include "Program/Qel/engine/tables.h"

#include <algorithm>
#include <cmath>

namespace miravo {

using namespace tables;

namespace {
// Serves both as the tolerance for equal abscissas and as the size below which a point load or
// moment counts as absent.
constexpr double kEps = 1.0e-7;

// Maps section k to its row: 1, 2, 4, 10, 12, 14, plus 1 for the values behind a load jump.
// Sections 2 to 5 thus own two rows each, sections 1 and 6 only one. Code 0 stores its moment
// alone in column 8; the other codes widen the envelopes.
void clcsnx(Engine &e, int span, int k, double x, double m, double q, int after, int code) {
    static const int base[6] = {1, 2, 4, 10, 12, 14};
    const int r = base[k - 1] + after;
    double xs = x;
    // The clear span next to a left free end starts at the beam's end. A right cantilever keeps its
    // point's own abscissa: the beam's end lies at L there, and the row carries the point's values.
    if (r == 2 && span == 1 && e.caufl.kinda == 2)
        xs = 0;
    e.cbuff.wbuf(r, 1) = xs;
    if (code == 0) {
        e.cbuff.wbuf(r, 8) = m;
        return;
    }
    WTable &w = e.cbuff.wbuf;
    w(r, 2) = envelope_min(w(r, 2), m);
    w(r, 3) = envelope_max(w(r, 3), m);
    // Keeps the shear of larger magnitude with its sign, so -80 replaces 60.
    if (std::fabs(q) > std::fabs(w(r, 4)))
        w(r, 4) = q;
    w(r, 10) = envelope_min(w(r, 10), w(r, 2));
    w(r, 5) = envelope_max(w(r, 5), w(r, 3));
}

// Returns the index of a load acting at x, or 0 when there is none or its value is negligible, so
// callers can use the result as a condition.
int point_value(const Tab &t, double x) {
    const int k = point_at(t.x, t.n, x, kEps);
    return (k > 0 && std::fabs(t.y(k)) > kEps) ? k : 0;
}
} // namespace

// Walks the span from left to right for one load code. It starts from the end forces of that code,
// carries moment and shear across each stretch with trflod, and hands them to clcsnx wherever a
// section is reached. The last entry of x must be the span length.
void clcsni(Engine &e, int code, int span, const Arr<double, 6> &x, int n, const MemberLoads &t) {
    double m = 0, q = 0;
    if (code == 0) {
        m = e.csvol.zvanf(1)(3, span);
        q = e.csvol.zvanf(1)(4, span);
    } else {
        m = e.causw.end(code, EndValue::Ma, span);
        q = e.causw.end(code, EndValue::Qa, span);
    }
    // Loads at the left end are applied before the first row is written, so row 1 holds the values
    // just inside the span.
    if (std::fabs(t.f.y(1)) > kEps)
        q -= t.f.y(1);
    if (std::fabs(t.c.y(1)) > kEps)
        m += t.c.y(1);
    const double l = x(n);
    clcsnx(e, span, 1, 0.0, m, q, 0, code);
    double xb = 0;
    for (int guard = 0; guard < 2000 && xb < l; ++guard) {
        const double xa = xb;
        const double pa = value_on(t.q.x, t.q.y, t.q.n, xa, xa);
        // A step ends at the next section or the next load break, whichever comes first, so the
        // line load is linear within it.
        xb = std::min(next_after(x, n, xa, kEps), next_load_break(t, xa, kEps));
        if (xb == kNone)
            break;
        const double pb = value_on(t.q.x, t.q.y, t.q.n, xa, xb);
        double mb = 0, qb = 0;
        trflod(xa, xb, pa, pb, m, q, mb, qb);
        m = mb;
        q = qb;
        bool special[7] = {};
        // Sections may coincide, so every match is written and not just the first one.
        for (int k = 2; k <= n; ++k)
            if (std::fabs(x(k) - xb) <= kEps) {
                special[k] = true;
                clcsnx(e, span, k, xb, m, q, 0, code);
            }
        const bool is_special = std::any_of(special + 2, special + 7, [](bool b) { return b; });
        bool stop = false;
        // Behind a jump the inner sections get their second row. At the span end the walk stops
        // instead, and the last row keeps the values from before the jump. With a force and a
        // moment at the same point this runs twice, once after each.
        auto after = [&]() {
            if (!is_special)
                return;
            if (std::fabs(xb - l) <= kEps) {
                stop = true;
                return;
            }
            for (int k = 2; k <= n; ++k)
                if (special[k])
                    clcsnx(e, span, k, xb, m, q, 1, code);
        };
        if (int k = point_value(t.f, xb)) {
            q -= t.f.y(k);
            after();
        }
        if (!stop)
            if (int k = point_value(t.c, xb)) {
                m += t.c.y(k);
                after();
            }
        if (stop)
            break;
    }
}

void snistb(Engine &e) {
    Trc(e, "snistb");
    stage_echo(e, " SNISTB");
    const int n = e.cstab.nstab;
    // One block of n tables belongs to this stage; the output point design reads the tables from
    // index n on.
    if (static_cast<int>(e.cbuff.scratch.size()) < 3 * n)
        e.cbuff.scratch.resize(3 * n);
    for (int j = 1; j <= n; ++j) {
        e.cbuff.wbuf = e.cbuff.scratch[j - 1];
        const double l = e.cstab.flae(j);
        int nb = 0;
        // Has to come before dikipl, which reads the section heights from the breakpoints laid out
        // here.
        qsbtyp(e, static_cast<int>(e.cstab.ftyp(j) + 0.1), l, static_cast<int>(e.cstab.fq1(j)),
               static_cast<int>(e.cstab.fq2(j)), static_cast<int>(e.cstab.fqr(j)), e.cstab.fvl(j),
               e.cstab.fvr(j), nb);
        double a1 = 0, a2 = 0, k1 = 0, k2 = 0;
        double h = 0, ho = 0, hu = 0;
        const double bl = e.caufl.aubr(j), br = e.caufl.aubr(j + 1);
        // Without a support width there is no face to measure from, so fixed fractions serve: 0.30
        // m and 0.60 m for a 6 m span.
        if ((j == 1 && e.caufl.kinda == 2) || bl <= 0) {
            a1 = l / 20;
            a2 = l / 10;
        } else {
            a1 = bl / 2;
            if (e.cquer.iqdim == 0) {
                a2 = 2 * a1;
            } else {
                dikipl(e.cqabsz, e.cquer, a1, nb, h, ho, hu);
                // The shear point lies half a static height beyond the face; hu is in cm. Support
                // 0.30, h 0.60 and hu 5 give 0.15 + 0.275 = 0.425 m.
                a2 = a1 + (h - 0.01 * hu) / 2;
                if (l <= a2)
                    a2 = a1 + l / 20;
                // Keeps the left shear point short of midspan; its counterpart is kept beyond it,
                // so the two cannot cross.
                if (l / 2 <= a2)
                    a2 = l / 2 - 0.001;
            }
        }
        e.cbuff.flag_left(j) = 0;
        // In a short span with a wide support the limit above can put the shear point before the
        // face. The pair is then exchanged to keep the abscissas rising, and the flag records that
        // the two have changed roles.
        if (a1 > a2) {
            std::swap(a1, a2);
            e.cbuff.flag_left(j) = 1;
        }
        if ((j == n && e.caufl.kinde == 2) || br <= 0) {
            k2 = 0.9 * l;
            k1 = 0.95 * l;
        } else {
            k1 = l - br / 2;
            if (e.cquer.iqdim == 0) {
                k2 = k1 - br / 2;
            } else {
                dikipl(e.cqabsz, e.cquer, k1, nb, h, ho, hu);
                k2 = k1 - (h - 0.01 * hu) / 2;
                if (k2 <= 0)
                    k2 = k1 - l / 20;
                if (k2 <= l / 2)
                    k2 = l / 2 + 0.001;
            }
        }
        e.cbuff.flag_right(j) = 0;
        if (k2 > k1) {
            std::swap(k1, k2);
            e.cbuff.flag_right(j) = 1;
        }
        // The positions 1 to 6 are the k of clcsnx, so changing this order would send results to
        // the wrong rows.
        Arr<double, 6> x{};
        x(1) = 0;
        x(2) = a1;
        x(3) = a2;
        x(4) = k2;
        x(5) = k1;
        x(6) = l;
        MemberLoads t;
        // The even codes are walked with the loads fetched by argument 0, the odd ones after
        // fetching with 1. Without iverk only codes 0 and 6 are walked.
        belstb(e, 0, j, t);
        clcsni(e, 0, j, x, 6, t);
        if (e.cbela.iverk) {
            clcsni(e, 2, j, x, 6, t);
            clcsni(e, 4, j, x, 6, t);
            clcsni(e, 6, j, x, 6, t);
            belstb(e, 1, j, t);
            clcsni(e, 1, j, x, 6, t);
            clcsni(e, 3, j, x, 6, t);
            clcsni(e, 5, j, x, 6, t);
        } else {
            clcsni(e, 6, j, x, 6, t);
        }
        // The walk works on the copy in wbuf, so the results reach the span's table only through
        // this line.
        e.cbuff.scratch[j - 1] = e.cbuff.wbuf;
    }
    Trcret(e);
}

} // namespace miravo
