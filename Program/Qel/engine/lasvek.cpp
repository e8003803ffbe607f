// The load vector of every member and load case: the state at the member's end that its loads produce
// from a zero start, carried exactly through every stretch of linear stiffness, load and temperature.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/transfer.h"

#include "Program/Qel/engine/tables.h"

#include <algorithm>
#include <vector>

namespace miravo {

using namespace tables;

namespace {

// Value of a record for a load part: sel 0 permanent, > 0 permanent plus live, < 0 live.
double part(int sel, double g, double p) {
    return sel == 0 ? g : (sel > 0 ? g + p : p);
}

void add_dist(Engine &e, Tab &sum, bool &first, const Tab &fresh) {
    if (first) {
        // The first record replaces the zero table left by tab_reset. Later records go through
        // felsum, which needs both tables to span the same length.
        sum = fresh;
        first = false;
    } else {
        felsum(e, sum.y, fresh.y, sum.x, fresh.x, sum.n, fresh.n);
    }
}

// Builds the six tables of member i for one load part; returns the case of the last live record.
int collect(Engine &e, int sel, int i, MemberLoads &t) {
    const double l = e.cstab.flae(i);
    tab_reset(t.q, l);
    tab_reset(t.f, l);
    tab_reset(t.c, l);
    tab_reset(t.t, l);
    tab_reset(t.dw, l);
    tab_reset(t.db, l);
    bool first_q = true, first_t = true;
    int lcase = i + 1;
    for (int s = e.cbela.lstanf(i); s > 0;) {
        // The chain keeps whole numbers as doubles, so a little is added before the cast: a 4 held
        // as 3.9999999 would otherwise be read as 3.
        const int typ = static_cast<int>(e.cbela.lastpl(s) + 0.01);
        const int k = lbeleg(typ);
        auto v = [&](int m) { return e.cbela.lastpl(s + m); };
        Tab fresh;
        switch (typ) {
        case 1:
            lastgl(l, part(sel, v(1), v(2)), fresh);
            add_dist(e, t.q, first_q, fresh);
            break;
        case 2:
            lastdr(l, v(1), part(sel, v(2), v(3)), fresh);
            add_dist(e, t.q, first_q, fresh);
            break;
        case 3:
            lasttr(e, l, v(1), v(2), part(sel, v(3), v(4)), fresh);
            add_dist(e, t.q, first_q, fresh);
            break;
        case 4:
        case 7:
            // The record holds the permanent pair of end values first and the live pair after it,
            // so value 3 belongs with 5 and value 4 with 6.
            lastab(l, v(1), v(2), part(sel, v(3), v(5)), part(sel, v(4), v(6)), fresh);
            add_dist(e, typ == 4 ? t.q : t.t, typ == 4 ? first_q : first_t, fresh);
            break;
        case 5:
            lastek(e, v(1), part(sel, v(2), v(3)), t.f);
            break;
        case 6:
            lastek(e, v(1), part(sel, v(2), v(3)), t.c);
            break;
        case 8:
            lastek(e, v(1), part(sel, v(2), v(3)), t.dw);
            break;
        case 9:
            lastek(e, v(1), part(sel, v(2), v(3)), t.db);
            break;
        default:
            break;
        }
        // The last two values of a record are its load case and the position of the next record,
        // where 0 ends the chain. Case 0 means the member's own live load: on member 3 it becomes
        // 4.
        const int rc = static_cast<int>(v(k - 1) + 0.1);
        lcase = rc == 0 ? i + 1 : rc;
        s = static_cast<int>(v(k) + 0.1);
    }
    return lcase;
}

void sort_points(Tab &t) {
    bool swapped = true;
    while (swapped) {
        swapped = false;
        // Only the inner points are ordered; the first and the last stay where they are as the
        // member's ends. Equal abscissae are not swapped, otherwise the loop would never finish.
        for (int k = 2; k <= t.n - 2; ++k)
            if (t.x(k) > t.x(k + 1)) {
                std::swap(t.x(k), t.x(k + 1));
                std::swap(t.y(k), t.y(k + 1));
                swapped = true;
            }
    }
}

} // namespace

void belstb(Engine &e, int sel, int i, MemberLoads &t) {
    // The case number is dropped here. A positive sel, permanent plus live, can reach collect only
    // this way, since lasvek passes 0 and -1.
    collect(e, sel, i, t);
}

void tralvk(Engine &e, double xa, double xb, double fa, double fb, double qa, double qb, double ta, double tb,
            double sa, double sb, Vec4 &z) {
    const double l = xb - xa;
    const double g = 0.4 * e.cbems.emod;
    // These coefficients are integrals of the linear flexibility fa..fb times the lever arms of a
    // start moment and a start shear. For a constant f they shrink to -f l²/2, -f l³/6, f l and f
    // l²/2.
    const double c13 = -l * l * (2 * fa + fb) / 6;
    double c14 = -l * l * l * (fa + fb) / 12;
    const double c23 = l * (fa + fb) / 2;
    const double c24 = l * l * (fa + 2 * fb) / 6;
    double ga = 0, gb = 0;
    if (e.cmrv.shear_def) {
        ga = 1 / (g * sa);
        gb = 1 / (g * sb);
        c14 += l * (ga + gb) / 2;
    }
    // The start state is copied first because every row below needs the old values, while z is
    // overwritten row by row.
    const double w = z(1), phi = z(2), m = z(3), q = z(4);
    z(1) = w - l * phi + c13 * m + c14 * q;
    z(2) = phi + c23 * m + c24 * q;
    z(3) = m + l * q;
    z(4) = q;
    const double alpha = e.cbems.alfat;
    // The load terms close to the known forms when f and q are constant: 15/360 gives q l⁴ f/24,
    // 20/120 gives q l³ f/6 and 3/6 gives q l²/2. Temperature acts as an added curvature with the
    // weights of c13 and c23.
    z(1) += l * l * l * l * ((5 * fa + 7 * fb) * qa + (fa + 2 * fb) * qb) / 360 -
            alpha * l * l * (2 * ta + tb) / 6;
    z(2) += -l * l * l * ((4 * fa + 11 * fb) * qa + (fa + 4 * fb) * qb) / 120 + alpha * l * (ta + tb) / 2;
    z(3) += -l * l * (2 * qa + qb) / 6;
    z(4) += -l * (qa + qb) / 2;
    if (e.cmrv.shear_def)
        z(1) += -l * l * ((3 * ga + 5 * gb) * qa + (ga + 3 * gb) * qb) / 24;
}

void ueblvk(Engine &e, int ns, const Arr<double, 6> &sx, const Arr<double, 6> &sf, const Arr<double, 6> &as,
            MemberLoads &t, double xe, Vec4 &z) {
    sort_points(t.f);
    sort_points(t.c);
    z.fill(0.0);
    // Point values at the left end form the start state, because the loop below looks for them
    // only at the right end of a stretch. A downward force lowers the shear, hence the minus.
    z(1) = t.dw.y(1);
    z(2) = t.db.y(1);
    z(3) = t.c.y(1);
    z(4) = -t.f.y(1);
    double xb = 0.0;
    for (int guard = 0; guard < 1000; ++guard) {
        const double xa = xb;
        const double fa = value_on(sx, sf, ns, xa, xa), sa = value_on(sx, as, ns, xa, xa);
        const double qa = value_on(t.q.x, t.q.y, t.q.n, xa, xa), ta = value_on(t.t.x, t.t.y, t.t.n, xa, xa);
        // Each stretch stops at the nearer of the next section point and the next load break, so
        // everything tralvk receives is linear within it.
        xb = std::min(next_after(sx, ns, xa), next_load_break(t, xa));
        if (xb == kNone)
            break;
        const double fb = value_on(sx, sf, ns, xa, xb), sb = value_on(sx, as, ns, xa, xb);
        const double qb = value_on(t.q.x, t.q.y, t.q.n, xa, xb), tb = value_on(t.t.x, t.t.y, t.t.n, xa, xb);
        tralvk(e, xa, xb, fa, fb, qa, qb, ta, tb, sa, sb, z);
        // Point values are added after the stretch that ends at them and so act only on what
        // follows. A force F at 2 m of a 6 m member lowers the shear there, and the next stretch
        // turns it into a moment of -4 F.
        if (int k = point_at(t.dw.x, t.dw.n, xb))
            z(1) += t.dw.y(k);
        if (int k = point_at(t.db.x, t.db.n, xb))
            z(2) += t.db.y(k);
        if (int k = point_at(t.f.x, t.f.n, xb))
            z(4) -= t.f.y(k);
        if (int k = point_at(t.c.x, t.c.n, xb))
            z(3) += t.c.y(k);
        if (xb >= xe)
            break;
    }
}

void lasvek(Engine &e) {
    Trc(e, "lasvek");
    stage_echo(e, " LASVEK");
    for (int c = 1; c <= 13; ++c)
        e.clvec.lvek(c).fill(0.0);
    for (int i = 1; i <= e.cstab.nstab; ++i) {
        // A member without loads keeps the zero vectors set above.
        if (e.cbela.lstanf(i) <= 0)
            continue;
        int ns = 0;
        Arr<double, 6> as{};
        rststf(e, e.cstab.flae(i), e.cstab.fj1(i), e.cstab.fj2(i), e.cstab.fjr(i), e.cstab.fvl(i),
               e.cstab.fvr(i), e.cstab.ff1(i), e.cstab.ff2(i), e.cstab.ffr(i), as, e.cbems.emod, ns,
               static_cast<int>(e.cstab.ftyp(i) + 0.1));
        // The tables are copied because rststf leaves its result in a shared block, while both
        // passes below need the same values.
        const Arr<double, 6> sx = e.cqabsz.qabx, sf = e.cqabsz.qabf;
        for (int pass = 1; pass <= (e.cbela.iverk ? 2 : 1); ++pass) {
            MemberLoads t;
            const int lcase = collect(e, pass == 1 ? 0 : -1, i, t);
            Vec4 z{};
            ueblvk(e, ns, sx, sf, as, t, e.cstab.flae(i), z);
            // The permanent part goes to case 1, the live part to the case named by its last
            // record. A case outside the 13 vectors is skipped, not stored.
            const int c = pass == 1 ? 1 : lcase;
            if (c < 1 || c > 13)
                continue;
            for (int r = 1; r <= 4; ++r)
                e.clvec.lvek(c)(r, i) = z(r);
        }
    }
    if (e.cmrv.test_print) {
        std::vector<double> all;
        for (int c = 1; c <= (e.cbela.iverk ? e.cstab.nstab + 1 : 1); ++c)
            for (int i = 1; i <= e.cstab.nstab; ++i)
                for (int r = 1; r <= 4; ++r)
                    all.push_back(e.clvec.lvek(c)(r, i));
        listing_fmt(e, "(1X,'LASTVEKTOREN:',/,(1X,4E20.13))", {all});
    }
    Trcret(e);
}

} // namespace miravo
