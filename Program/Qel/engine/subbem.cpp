// The member loop of the shear design: for every span one part (shear of one sign) or two (left support
// to the zero of the shear, zero to the right support), each with its shear table walked along the span
// from the end forces of the governing arrangement, the shear of single loads near the support reduced
// and ramped to the support, then classified and listed.
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/shear.h"
#include "Program/Qel/engine/tables.h"
#include "Program/Qel/engine/transfer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace miravo {

using namespace tables;

namespace {

// Builds the shear table of each span in e.cmatr.rows and hands it to subcal. subbem sets the span
// length and type in cmatr, chooses one or two parts and their start forces, and calls one_part
// for each. one_part collects the output points, walks from x = 0 to the right end for either
// part, and uses qnuldu to locate zeros of the shear. It then copies q to qorg, lets qredan lower
// the shear near the support and ramps the rest; this order matters because qredan starts from
// qorg.
int sign_of(double v) {
    return v >= 0 ? 1 : -1;
}

// Signs of two partners: a value that is exactly 0 takes the sign of its partner.
void partner_signs(double a, double b, int &sa, int &sb) {
    // Two zeros both give +1. With a = 0 and b = -5 both signs are -1, so an end without shear
    // does not by itself split the span.
    sa = a == 0 ? sign_of(b) : sign_of(a);
    sb = b == 0 ? sa : sign_of(b);
}

// Section values of the shear table at x from the breakpoints: right = the values just right of x (the
// last breakpoint at x), else just left of it (the first breakpoint at x).
void section_at(const Engine &e, int nb, double x, bool right, ShearRow &r) {
    // Fills only the section values; x, q, m, typ and alfa are left to the caller. A step is a
    // pair of breakpoints at one abscissa. With breakpoints 0, 1, 1, 5 and x = 1, the right side
    // uses the third and the left side the second.
    const Cmatr &c = e.cmatr;
    const auto &bx = e.cqabsz.qabx;
    int i = 0, j = 0; // interpolate from breakpoint i to breakpoint j
    if (right) {
        i = 1;
        while (i < nb && bx(i + 1) <= x)
            ++i;
        j = std::min(i + 1, nb);
    } else {
        j = nb;
        while (j > 1 && bx(j - 1) >= x)
            --j;
        i = std::max(j - 1, 1);
    }
    double f = 0;
    // The equality tests give the breakpoint value exactly and keep the division away from a zero
    // distance. i == j arises beyond the ends of the list, where the end value is held.
    if (bx(i) == x || i == j)
        f = 0;
    else if (bx(j) == x)
        f = 1;
    else
        f = (x - bx(i)) / (bx(j) - bx(i));
    auto lin = [&](const Arr<double, 6> &v) { return v(i) + (v(j) - v(i)) * f; };
    r.h = lin(c.h);
    r.b = lin(c.b);
    r.d = lin(c.d);
    r.bu = lin(c.bu);
    r.du = lin(c.du);
    r.b0 = lin(c.b0);
    r.hso = lin(c.hso);
    r.hsu = lin(c.hsu);
}

// Section type of the last breakpoint at or before x.
int type_at(const Engine &e, int nb, double x) {
    // At a pair of breakpoints the second counts, so this is the type just right of x.
    int i = 1;
    while (i < nb && e.cqabsz.qabx(i + 1) <= x)
        ++i;
    return e.cmatr.typ(i);
}

// Haunch slope at x between the slope points (right / left of a pair at x).
double slope_at(const Cmatr &c, double x, bool right) {
    // The intervals are closed on the side looked from, so at a pair of slope points the right
    // side reads the second and the left side the first. The pair itself encloses no x.
    for (int i = 1; i < c.na; ++i) {
        const double xa = c.xa(i), xb = c.xa(i + 1);
        const bool inside = right ? (x >= xa && x < xb) : (x > xa && x <= xb);
        if (inside && xb > xa)
            return c.alfa(i) + (c.alfa(i + 1) - c.alfa(i)) * (x - xa) / (xb - xa);
    }
    return right ? c.alfa(c.na) : c.alfa(1);
}

// What one part carries through the calculation: part 0 belongs to the left support and 1 to the
// right; m0 and q0 are the forces at the left end of the member for either part. xd is the
// decisive section, xr the ramp point, two_h the range of the reduction and x0 the zero of the
// shear.
struct Part {
    int part = 0;
    double m0 = 0, q0 = 0, xd = 0, xr = 0, two_h = 0, x0 = 0;
};

// One part of member k: output points, the walk, the reduction and the ramp, then subcal.
void one_part(Engine &e, int k, int nb, const MemberLoads &t, Part &p, bool one_part_flag) {
    // Relies on c.l and c.ftyp set by subbem for this member, and overwrites c.rows and c.nzero,
    // so subcal must be called before the next part begins.
    Cmatr &c = e.cmatr;
    const int n = e.cstab.nstab;
    const double l = c.l;
    const int sup = p.part == 0 ? k : k + 1;
    const double width = e.caufl.aubr(sup);
    const bool direct = e.caufl.iunt(sup) < 2;
    const bool free_left = k == 1 && e.caufl.kinda == 2, free_right = k == n && e.caufl.kinde == 2;
    double h = 0, ho = 0, hu = 0;
    // Twice the depth at x, less hsu. Only h from dikipl and hsu from liqpol are used; the other
    // outputs are dropped.
    auto depth = [&](double x) {
        dikipl(e.cqabsz, e.cquer, x, nb, h, ho, hu);
        int typ = 0;
        double b = 0, b0 = 0, d = 0, hso = 0, hsu = 0, hh = 0;
        liqpol(e, k, nb, x, b, hh, b0, d, typ, hso, hsu);
        return 2 * (h - 0.01 * hsu);
    };
    // decisive section and the range 2h of the reduction; a support without width (not a free end) is
    // taken at the ramp point of such a support, without reduction
    if (p.part == 0) {
        if (free_left) {
            p.xd = 0.05 * l;
            p.two_h = 0;
            p.x0 = 0;
        } else if (width > 0) {
            p.xd = width / 2;
            p.two_h = depth(p.xd);
            // At a direct support the section moves from the face into the span by a quarter of
            // two_h. With a width of 0.30 and two_h = 1.0 it lies at 0.15 + 0.25 = 0.40. If that
            // would leave the span, the face is kept.
            if (direct) {
                p.xd += p.two_h / 4;
                if (p.xd >= l)
                    p.xd -= p.two_h / 4;
            }
        } else {
            p.xd = l / 20;
            p.two_h = 0;
        }
    } else {
        if (free_right) {
            p.xd = 0.95 * l;
            p.two_h = 0;
            p.x0 = l;
        } else if (width > 0) {
            p.xd = l - width / 2;
            p.two_h = depth(p.xd);
            if (direct) {
                p.xd -= p.two_h / 4;
                if (p.xd <= 0)
                    p.xd += p.two_h / 4;
            }
        } else {
            p.xd = 0.95 * l;
            p.two_h = 0;
        }
    }
    // output points
    Arr<double, 60> pts{};
    int np = 0;
    pts(1) = 0;
    np = 1;
    sorsni(e, pts, np, p.xd);
    sorsni(e, pts, np, l);
    const int ftyp = c.ftyp;
    const auto &bx = e.cqabsz.qabx;
    // The section change that belongs to this part. It stays 0 for a constant span, and sorsni
    // then merges it with the point already at 0 when the sort tolerance is positive.
    double hp = 0;
    if (ftyp == 2)
        hp = (p.part == 1 && nb == 4) ? bx(3) : bx(2);
    else if (ftyp == 3 || ftyp == 4 || ftyp == 6 || ftyp == 7 || ftyp == 5)
        hp = nb == 2 ? 0.0 : ((ftyp == 5 && p.part == 1 && nb == 6) ? bx(4) : bx(2));
    sorsni(e, pts, np, hp);
    if (p.part == 0) {
        p.xr = width > 0 ? width / 2 : l / 20;
        if (direct) {
            p.xr += p.two_h / 4;
            if (p.xr >= l)
                p.xr -= p.two_h / 4;
        }
    } else {
        p.xr = width > 0 ? l - width / 2 : 0.949999988079071 * l;
        if (direct) {
            p.xr -= p.two_h / 4;
            if (p.xr <= 0)
                p.xr += p.two_h / 4;
        }
    }
    // Inserted after xd, so where the two nearly coincide sorsni keeps the value of xr. The ramp
    // below looks for a row within 0.001 of it.
    sorsni(e, pts, np, p.xr);
    if (c.pass == 1)
        subntl(e, k, pts, np, l);
    if (e.cmrv.test_print) {
        listing_fmt(e, "(/,1X,' X2H',F8.3,' SCHUB AUSGABEPUNKTE')", {p.two_h});
        for (int i = 1; i <= np; ++i)
            listing_fmt(e, "(1X,I3,F8.3)", {i, pts(i)});
    }

    // walk from the left end
    double m = p.m0, q = p.q0;
    // The walk picks up single loads only at the end of a segment, so a force or moment at x = 0
    // has to be applied before it starts.
    if (t.f.n > 0 && t.f.x(1) == 0)
        q -= t.f.y(1);
    if (t.c.n > 0 && t.c.x(1) == 0)
        m += t.c.y(1);
    c.rows.clear();
    c.nzero = 0;
    std::vector<double> zeros;
    double prev_zero = p.x0;
    // Records a zero when the shear changes sign or touches zero at one end of the segment. Two
    // adjoining segments can report the same point, hence the 0.001 distance. prev_zero starts at
    // the preset x0, so a zero at that end moves x0 but is not counted.
    auto zero_test = [&](double xa, double xb, double qa, double qb, double pa, double pb) {
        if (!(qa * qb <= 0) || (qa == 0 && qb == 0))
            return;
        double x0 = xa;
        qnuldu(e, xa, xb, qa, qb, pa, pb, x0, k);
        p.x0 = x0;
        if (std::fabs(x0 - prev_zero) > 0.001)
            zeros.push_back(x0);
        prev_zero = x0;
    };
    const double xend = pts(np);
    double xa = 0;
    for (int guard = 0; guard < 100000 && xa < xend; ++guard) {
        // The segment ends at the nearest output point, section breakpoint, slope point or load
        // break, so that no change of section or load falls inside it.
        const double xb = std::min({next_after(pts, np, xa), next_after(bx, nb, xa),
                                    next_after(c.xa, c.na, xa), next_load_break(t, xa)});
        if (xb == kNone)
            break;
        const double pa = value_on(t.q.x, t.q.y, t.q.n, xa, xa), pb = value_on(t.q.x, t.q.y, t.q.n, xa, xb);
        double mb = 0, qb = 0;
        trflod(xa, xb, pa, pb, m, q, mb, qb);
        const int typ = type_at(e, nb, xa);
        ShearRow ra, rb;
        // Each segment adds two rows, its start seen from the right and its end seen from the
        // left. An inner abscissa therefore appears twice, and a step or a single load shows as a
        // jump between the two rows.
        section_at(e, nb, xa, true, ra);
        section_at(e, nb, xb, false, rb);
        ra.x = xa;
        ra.q = q;
        ra.m = m;
        ra.typ = typ;
        ra.alfa = slope_at(c, xa, true);
        rb.x = xb;
        rb.q = qb;
        rb.m = mb;
        rb.typ = typ;
        rb.alfa = slope_at(c, xb, false);
        c.rows.push_back(ra);
        c.rows.push_back(rb);
        zero_test(xa, xb, q, qb, pa, pb);
        // Row rb was stored before the force is deducted, so it holds the shear left of the load
        // and the next segment starts with the shear right of it. With 30 before and a load of 50
        // the shear jumps to -20, and the zero lies at the load itself.
        if (int j = point_at(t.f.x, t.f.n, xb, 1e-9); j > 0 && t.f.y(j) != 0) {
            const double qa2 = qb;
            qb -= t.f.y(j);
            zero_test(xb, xb, qa2, qb, pb, pb);
        }
        if (int j = point_at(t.c.x, t.c.n, xb, 1e-9); j > 0 && t.c.y(j) != 0)
            mb += t.c.y(j);
        m = mb;
        q = qb;
        xa = xb;
    }
    c.nzero = static_cast<int>(zeros.size());
    // In an inner span with two parts, a zero found at the part's own support would leave it no
    // length, so x0 goes back to the far end.
    if (k != 1 && k != n && !one_part_flag) {
        if (p.part == 0 && p.x0 == 0)
            p.x0 = l;
        if (p.part == 1 && p.x0 == l)
            p.x0 = 0;
    }
    const int rows = c.n();
    for (ShearRow &r : c.rows)
        r.qorg = r.q;
    if (p.two_h > 0 && direct)
        qredan(e, p.part, p.two_h, k);
    // the shear between the support and the ramp point is a straight line through zero at the end
    int j = 0;
    // Takes the first row at xr for the left part and the last one for the right part. In both
    // cases it is the row on the support side of a jump at xr.
    if (p.part == 0) {
        for (int i = 2; i <= rows && !j; ++i)
            if (std::fabs(c.row(i).x - p.xr) <= 0.001)
                j = i;
    } else {
        for (int i = 1; i <= rows; ++i)
            if (std::fabs(c.row(i).x - p.xr) <= 0.001 &&
                (i == rows || std::fabs(c.row(i + 1).x - p.xr) > 0.001 || c.row(i + 1).x != c.row(i).x))
                j = i;
    }
    if (j) {
        const double qc = c.row(j).q, qoc = c.row(j).qorg, xj = c.row(j).x, xn = c.row(rows).x;
        const int warn = p.part == 0 ? 6000 : 6001;
        if (qc == 0)
            mrverr(e, warn);
        if (qoc == 0)
            mrverr(e, warn);
        // Rows nearer the support than j are replaced by the straight line. With xr = 0.40 and a
        // shear of 100 there, the row at x = 0.10 gets 25 and the one at 0 gets 0. Row j keeps its
        // value.
        if (p.part == 0) {
            for (int i = 1; i < j; ++i) {
                c.row(i).q = c.row(i).x * qc / xj;
                c.row(i).qorg = c.row(i).x * qoc / xj;
            }
        } else {
            for (int i = j + 1; i <= rows; ++i) {
                c.row(i).q = (xn - c.row(i).x) * qc / (xn - xj);
                c.row(i).qorg = (xn - c.row(i).x) * qoc / (xn - xj);
            }
        }
    }
    // With several zeros each part reaches only to the one nearest its own support: the first for
    // the left part, the last for the right. If that zero is at the support itself, the part takes
    // the whole span.
    if (zeros.size() > 1) {
        if (p.part == 1)
            p.x0 = zeros.back() == l ? 0.0 : zeros.back();
        else
            p.x0 = zeros.front() == 0 ? l : zeros.front();
    }
    if (e.cmrv.test_print) {
        listing_fmt(e, "(/,1X,'QI/QIORG-VERLAUF')", {});
        for (int i = 1; i <= rows; ++i)
            listing_fmt(e, "(1X,I3,3F12.6)", {i, c.row(i).x, c.row(i).q, c.row(i).qorg});
    }
    subcal(e, p.part, nb, p.x0, k);
}
} // namespace

// Expects the end forces in causw.endsni, or in cvoll.endvol when full_mode is 2.
void subbem(Engine &e) {
    Trc(e, "subbem");
    Cmatr &c = e.cmatr;
    const int n = e.cstab.nstab;
    e.cbemz.head_pending = 1;
    for (int k = 1; k <= n; ++k) {
        // ftyp is held as a real; the 0.1 keeps a value just below the whole number from being cut
        // to the next lower type.
        c.ftyp = static_cast<int>(e.cstab.ftyp(k) + 0.1);
        c.l = e.cstab.flae(k);
        int nb = 0;
        getqab(e, k, nb);
        MemberLoads t;
        belstb(e, e.cbela.iverk ? 1 : 0, k, t);
        // A non-zero entry in f or dw always leads to two parts, since equal signs at the ends do
        // not exclude a change of sign between them.
        bool loaded = false;
        for (int i = 1; i <= t.f.n; ++i)
            loaded = loaded || t.f.y(i) != 0;
        for (int i = 1; i <= t.dw.n; ++i)
            loaded = loaded || t.dw.y(i) != 0;
        const bool subvol = e.cbems.full_mode == 2;
        const Causw &a = e.causw;
        // Suffix 1 and suffix 3 are two load arrangements, a is the left end and e the right. In
        // the second set the left shear has the higher index, 12, and the right one 10.
        const double qa1 = a.endsni(2, k), qe1 = a.endsni(4, k), qa3 = a.endsni(12, k), qe3 = a.endsni(10, k);
        const double ma1 = a.endsni(1, k), ma3 = a.endsni(11, k);
        // the full load: M_a, Q_a, M_e, Q_e of the member
        const double fma = e.cvoll.endvol(1, k), fqa = e.cvoll.endvol(2, k), fqe = e.cvoll.endvol(4, k);
        bool one = false;
        if (!loaded) {
            if (subvol) {
                int sa = 0, se = 0;
                partner_signs(fqa, fqe, sa, se);
                one = sa == se;
            } else {
                int sa1 = 0, se1 = 0, sa3 = 0, se3 = 0, sda = 0, sde = 0;
                partner_signs(qa1, qe1, sa1, se1);
                partner_signs(qa3, qe3, sa3, se3);
                // The difference must keep its sign as well, otherwise a different arrangement is
                // ahead at each end. With 10 and 5 in the first and 8 and 7 in the second, the
                // differences are -2 and 2, so two parts are needed.
                partner_signs(qa3 - qa1, qe3 - qe1, sda, sde);
                one = se1 == sa1 && se3 == sa3 && sde == sda;
            }
        }
        for (int part = 0; part <= 1; ++part) {
            Part p;
            p.part = part;
            p.x0 = part == 0 ? c.l : 0.0;
            if (!one) {
                if (subvol) {
                    p.m0 = fma;
                    p.q0 = fqa;
                } else if (part == 0) {
                    // The left part follows arrangement 1 and the right part arrangement 3. Both
                    // take left-end forces, because the walk starts at x = 0 for either.
                    p.m0 = ma1;
                    p.q0 = qa1;
                } else {
                    p.m0 = ma3;
                    p.q0 = qa3;
                }
            } else {
                const double aa = subvol ? fqa : std::fabs(qa1), cc = subvol ? fqa : std::fabs(qa3);
                const double bb = subvol ? fqe : std::fabs(qe1), dd = subvol ? fqe : std::fabs(qe3);
                int arr = 1;
                if (std::max(aa, cc) > std::max(bb, dd)) {
                    p.part = 0;
                    p.x0 = c.l;
                    arr = aa > cc ? 1 : 3;
                } else {
                    p.part = 1;
                    p.x0 = 0;
                    arr = dd < bb ? 1 : 3;
                }
                p.m0 = subvol ? fma : (arr == 1 ? ma1 : ma3);
                p.q0 = subvol ? fqa : (arr == 1 ? qa1 : qa3);
                // A cantilever has its support at the inner end, so the part is set by the
                // geometry and the choice from the shears is overruled; the start forces stay as
                // chosen.
                if (k == 1 && e.caufl.kinda == 2) {
                    p.part = 1;
                    p.x0 = 0;
                }
                if (k == n && e.caufl.kinde == 2) {
                    p.part = 0;
                    p.x0 = c.l;
                }
            }
            one_part(e, k, nb, t, p, one);
            // A single part covers the whole span, and its side was chosen above regardless of the
            // loop counter.
            if (one)
                break;
        }
    }
    Trcret(e);
}

// Lowers the shear near the support for single loads within the distance a, which must be positive
// as it is a divisor. The loads have to be sorted by x, because both inner loops stop at the first
// one out of reach.
void qredan(Engine &e, int part, double a, int span) {
    Trc(e, "qredan");
    Cmatr &c = e.cmatr;
    MemberLoads t;
    belstb(e, e.cbela.iverk ? 1 : 0, span, t);
    const double l = c.l;
    const int n = c.n(), nst = e.cstab.nstab;
    // q is rebuilt from qorg, so the caller must have filled qorg for all rows.
    for (ShearRow &r : c.rows)
        r.q = r.qorg;
    for (int i = 1; i <= n; ++i) {
        ShearRow &r = c.row(i);
        if (part == 0) {
            if (r.x > a)
                continue;
            for (int j = 1; j <= t.f.n && t.f.x(j) <= a; ++j) {
                const double pj = t.f.x(j), fj = t.f.y(j);
                // Only downward loads between the row and the inner end of the range count; one
                // nearer the support than the row no longer adds to its shear.
                if (fj <= 0 || pj < r.x)
                    continue;
                // This is the row just right of the load, where the shear has already dropped by
                // it.
                if (i > 1 && c.row(i - 1).x == r.x && pj == r.x)
                    continue;
                const bool over = e.caufl.aubr(span) / 2 > pj;
                // The share that goes to this support as in a simple beam, or the full load on a
                // cantilever. With l = 5, a = 1, a load of 100 at 0.25 gives a share of 95, of
                // which 0.75, or 71.25, is deducted.
                const double share = (over || (span == nst && e.caufl.kinde == 2)) ? fj : fj * (l - pj) / l;
                if (!over) {
                    r.q -= (a - pj) * share / a;
                } else {
                    // A load standing over the support is taken out in full, and from qorg too, so
                    // it is missing from both shear columns.
                    r.q -= share;
                    r.qorg -= share;
                }
                // The reduction may bring the shear to zero but not reverse it.
                if (r.q < 0)
                    r.q = 0;
            }
        } else {
            // The mirror image for the right support: the shear is negative there, so reductions
            // are added and the limit is zero from below. At a load it is the first row of the
            // pair that is skipped.
            if (r.x < l - a)
                continue;
            for (int j = 1; j <= t.f.n; ++j) {
                const double pj = t.f.x(j), fj = t.f.y(j);
                if (pj > r.x)
                    break;
                if (pj <= l - a || fj <= 0)
                    continue;
                if (i < n && c.row(i + 1).x == r.x && pj == r.x)
                    continue;
                const bool over = pj > l - e.caufl.aubr(span + 1) / 2;
                const double share = (over || (span == 1 && e.caufl.kinda == 2)) ? fj : fj * pj / l;
                if (!over) {
                    r.q += (a - (l - pj)) * share / a;
                } else {
                    r.q += share;
                    r.qorg += share;
                }
                if (r.q > 0)
                    r.q = 0;
            }
        }
    }
    Trcret(e);
}

// Finds where the shear vanishes between xa and xb under a load running linearly from pa to pb. x0
// is xa unless a better point is found, which is also the answer for a jump at a single force,
// where xa equals xb.
void qnuldu(Engine &e, double xa, double xb, double qa, double /*qb*/, double pa, double pb, double &x0,
            int /*span*/) {
    x0 = xa;
    if (xb == xa)
        return;
    const double m = std::max(std::fabs(pa), std::fabs(pb));
    if (m == 0) {
        // no distributed load: the shear is constant over the segment, so it vanishes at its start (the
        // sign change came from rounding or from a force at its end)
        return;
    }
    // Nearly equal loads are treated as uniform, because the quadratic below would divide by a g
    // close to zero.
    const double r = (std::fabs(pa) - std::fabs(pb)) / m;
    if (std::fabs(r) < 0.0001) {
        x0 = std::min(xa + std::fabs(qa / pa), xb);
        return;
    }
    // Solves qa - pa*s + g*s*s/4 = 0 for the distance s from xa. With qa = 12.5, pa = 10, pb = 20
    // and a length of 2, g is -10, v is -2 and u is -3, so the roots are s = -5 and s = 1; the
    // second lies in the segment.
    const double g = 2 * (pa - pb) / (xb - xa);
    double disc = 4 * pa * pa - 4 * qa * g;
    // Rounding can push a double root slightly below zero, which would otherwise end in the error
    // branch.
    if (std::fabs(disc) < 1e-12)
        disc = 0;
    if (disc < 0) {
        mrverr(e, -5000);
        return;
    }
    const double u = std::sqrt(disc) / g, v = 2 * pa / g;
    const double x1 = xa + v + u;
    if (xa <= x1 && x1 <= xb) {
        x0 = x1;
        return;
    }
    const double x2 = xa + v - u;
    if (xa - 1e-6 <= x2 && x2 <= xb + 1e-6)
        x0 = x2;
    else
        mrverr(e, -5000);
}

// Adds the division points and the section points of the span to the list, which must already hold
// 0 and l.
void subntl(Engine &e, int span, Arr<double, 60> &x, int &count, double l) {
    const int nd = e.cntel.nteil(span);
    if (nd > 1) {
        // Only inner points are added: l = 6 with 4 divisions gives 1.5, 3 and 4.5.
        const double step = l / nd;
        double v = 0;
        for (int i = 1; i < nd && count < 60; ++i) {
            v += step;
            sorsni(e, x, count, v);
        }
    }
    for (int i = 1; i <= e.cntel.nxs(span) && count < 60; ++i) {
        const double v = e.cntel.xs(i, span);
        // Points at the ends are left out because sorsni overwrites a close neighbour with the new
        // value, which would shift 0 or l. The margin is twice its default tolerance.
        if (v > 0.0002 && v < l - 0.0002)
            sorsni(e, x, count, v);
    }
}

} // namespace miravo
