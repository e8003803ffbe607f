// The moment rules of DIN 1045 that look at a span with clamped ends: the clamped moments of the clear
// span at the support faces, the field moment of the span with clamped ends, and the reduced negative
// field moment.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/forces.h"
#include "Program/Qel/engine/loadcases.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/transfer.h"

#include "Program/Qel/engine/tables.h"

#include <algorithm>

namespace miravo {

using namespace tables;

namespace {

// The digits are those of the single-precision value; a plain 2.0 / 3 would shift the moments in
// about the eighth figure.
constexpr double kTwoThirds = 0.6666666865348816;   // single-precision 2/3
constexpr double kSixSevenths = 0.8571428656578064; // single-precision 6/7

// End conditions of span i for a clamped computation; false when nothing is computed.
bool end_conditions(const Engine &e, int i, bool test_spring, int &bl, int &br) {
    // Code 3 is a clamped end, 1 a pinned one and 2, in kinda and kinde, a free one. Inner
    // supports count as clamped. For three spans with kinda 1 and no spring, span 1 gets 1 and 3,
    // span 2 gets 3 and 3.
    const int n = e.cstab.nstab;
    if (n == 1)
        return false;
    if (i == 1) {
        bl = 1;
        br = 3;
        // 99 matches neither test below, so an end with a non-zero aucf is treated as clamped
        // whatever its code.
        const int code = (test_spring && e.caufl.aucf(1) != 0) ? 99 : e.caufl.kinda;
        // With two spans and the other one free at its far end, the shared support counts as
        // pinned; a pinned outer end then leaves nothing clamped to compute.
        if (code == 1)
            return !(n == 2 && e.caufl.kinde == 2);
        if (code == 2)
            return false;
        bl = 3;
        br = (n == 2 && e.caufl.kinde == 2) ? 1 : 3;
        return true;
    }
    if (i == n) {
        bl = 3;
        br = 1;
        const int code = (test_spring && e.caufl.aucf(n + 1) != 0) ? 99 : e.caufl.kinde;
        if (code == 1)
            return !(n == 2 && e.caufl.kinda == 2);
        if (code == 2)
            return false;
        br = 3;
        bl = (n == 2 && e.caufl.kinda == 2) ? 1 : 3;
        return true;
    }
    bl = br = 3;
    return true;
}

// Value of a stiffness column just left of xv (the left-hand value at a step).
double left_value(const Arr<double, 6> &x, const Arr<double, 6> &y, int n, double xv) {
    int k = 1;
    // The strict comparison stops at the segment that ends in xv. With x = 0, 2, 2, 5 and y = 1,
    // 1, 3, 3 the value at 2 is 1, not 3.
    while (k < n - 1 && x(k + 1) < xv)
        ++k;
    const double d = x(k + 1) - x(k);
    return d > 0 ? y(k) + (y(k + 1) - y(k)) * (xv - x(k)) / d : y(k);
}

// One member with the ends (bl, br) over the clear span xl..xr: moments at both faces.
void clamped_clear_span(Engine &e, int i, int bl, int br, MemberLoads t, double xl, double xr, double &m1,
                        double &m2) {
    // t is a copy, so the caller's loads stay whole. ueblvk gets it together with abscissae
    // counted from xl, so the loads must be brought to the clear span first.
    fldzwi(t.q, xl, xr);
    fldzwi(t.t, xl, xr);
    fldzpm(t.f, xl, xr);
    fldzpm(t.c, xl, xr);
    fldzpm(t.dw, xl, xr);
    fldzpm(t.db, xl, xr);
    int ns = 0;
    Arr<double, 6> as{};
    rststf(e, e.cstab.flae(i), e.cstab.fj1(i), e.cstab.fj2(i), e.cstab.fjr(i), e.cstab.fvl(i), e.cstab.fvr(i),
           e.cstab.ff1(i), e.cstab.ff2(i), e.cstab.ffr(i), as, e.cbems.emod, ns,
           static_cast<int>(e.cstab.ftyp(i) + 0.1));
    const Arr<double, 6> sx = e.cqabsz.qabx, sf = e.cqabsz.qabf;
    // the stiffness table cut to the clear span
    Arr<double, 6> cx{}, cf{}, cs{};
    int nc = 0;
    auto add = [&](double xv, double f, double s) {
        if (nc < 6) {
            ++nc;
            cx(nc) = xv - xl;
            cf(nc) = f;
            cs(nc) = s;
        }
    };
    // The faces are entered separately and the loop takes the points strictly between them, so
    // none is doubled. The left-hand value at the right face keeps out a step located there.
    add(xl, value_on(sx, sf, ns, xl, xl), value_on(sx, as, ns, xl, xl));
    for (int k = 1; k <= ns; ++k)
        if (sx(k) > xl && sx(k) < xr)
            add(sx(k), sf(k), as(k));
    add(xr, left_value(sx, sf, ns, xr), left_value(sx, as, ns, xr));
    const double lc = xr - xl;
    Vec4 lv{};
    ueblvk(e, nc, cx, cf, cs, t, lc, lv);
    Arr<double, 6> fj{};
    for (int k = 1; k <= nc; ++k)
        fj(k) = cf(k) * e.cbems.emod; // 1/J for the transfer coefficients
    Vec4 c{};
    transf(e, nc, cx, fj, cs, e.cbems.emod, c);
    Arr2<double, 4, 12> cc{}, lvv{};
    for (int r = 1; r <= 4; ++r) {
        cc(r, 1) = c(r);
        lvv(r, 1) = lv(r);
    }
    const int ke[2] = {bl, br};
    Arr<double, 13> x{}, zero{};
    ueverf(e, 1, ke, cc, zero, lvv, lc, x, zero);
    Vec4 za{};
    // The state vector holds deflection, rotation, moment and shear. A pinned start leaves
    // rotation and shear unknown, a clamped one moment and shear.
    if (bl <= 1) {
        za(2) = x(1);
        za(4) = x(2);
    } else {
        za(3) = x(1);
        za(4) = x(2);
    }
    m1 = za(3);
    // Load part, start moment, and start shear times length: for 10 kN/m over 6 m with both ends
    // clamped, -180 - 30 + 30 * 6 = -30.
    m2 = lv(3) + za(3) + za(4) * lc;
    e.cbuff.clamp_m0 = za(3);
    e.cbuff.clamp_q0 = za(4);
}

// A clamped end's moment is reduced to 2/3 when the other end is pinned and to 6/7 when that is
// clamped too: -60 gives -40, -70 gives -60. A pinned end keeps 0.
void face_factors(int bl, int br, double m1, double m2, double &ml, double &mr) {
    ml = mr = 0;
    if (bl == 3)
        ml = m1 * (br == 1 ? kTwoThirds : kSixSevenths);
    if (br == 3)
        mr = m2 * (bl == 1 ? kTwoThirds : kSixSevenths);
}

// The start state of the span with clamped ends under its permanent load and its own live case.
bool clamped_start(Engine &e, int i, int bl, int br) {
    Arr2<double, 4, 12> cc{}, lvv{};
    for (int r = 1; r <= 4; ++r) {
        cc(r, 1) = e.cumat.ukoef(r, i);
        lvv(r, 1) = e.clvec.lvek(1)(r, i) + (i + 1 <= 13 ? e.clvec.lvek(i + 1)(r, i) : 0.0);
    }
    const int ke[2] = {bl, br};
    Arr<double, 13> x{}, zero{};
    ueverf(e, 1, ke, cc, zero, lvv, e.cstab.flae(i), x, zero);
    e.cbuff.clamp_m0 = bl == 1 ? 0.0 : x(1);
    e.cbuff.clamp_q0 = x(2);
    return !(e.cbuff.clamp_m0 == 0 && e.cbuff.clamp_q0 == 0);
}

} // namespace

void dn1542(Engine &e, int span, double &ml, double &mr, double /*emod*/, const WTable &wbuf) {
    ml = mr = 0;
    int bl = 0, br = 0;
    if (e.cbela.lstanf(span) < 1 || !end_conditions(e, span, true, bl, br))
        return;
    MemberLoads t;
    belstb(e, e.cbela.iverk, span, t);
    double m1 = 0, m2 = 0;
    clamped_clear_span(e, span, bl, br, t, wbuf(2, 1), wbuf(12, 1), m1, m2);
    face_factors(bl, br, m1, m2, ml, mr);
    const int n = e.cstab.nstab;
    // end_conditions also clamps an outer end that has a spring; its moment is dropped here unless
    // the support code itself is 3.
    if (span == 1 && e.caufl.kinda != 3)
        ml = 0;
    if (span == n && e.caufl.kinde != 3)
        mr = 0;
    if (n > 2) {
        if (span == 2 && e.caufl.iunt(1) == 0)
            ml = 0;
        if (span == n - 1 && e.caufl.iunt(n + 1) == 0)
            mr = 0;
    }
}

// bc and ok are written on success alone, so the caller must preset ok; dpsfm1 presets both
// itself.
void dmsrn1(Engine &e, int span, int bc[2], int &ok) {
    int bl = 0, br = 0;
    if (e.cbela.lstanf(span) < 1 || !end_conditions(e, span, true, bl, br))
        return;
    bc[0] = bl;
    bc[1] = br;
    ok = 1;
}

void dmsrn2(Engine &e, int span, const int bc[2], const MemberLoads &t, double face_l, double face_r,
            int row_l, int row_r, double &ml, double &mr) {
    double m1 = 0, m2 = 0;
    clamped_clear_span(e, span, bc[0], bc[1], t, face_l, face_r, m1, m2);
    face_factors(bc[0], bc[1], m1, m2, ml, mr);
    const int n = e.cstab.nstab;
    if (span == 1 && e.caufl.kinda != 3)
        ml = 0;
    if (span == n && e.caufl.kinde != 3)
        mr = 0;
    if (n > 2) {
        if (span == 2 && e.caufl.kinda == 2)
            ml = 0;
        if (span == n - 1 && e.caufl.kinde == 2)
            mr = 0;
    }
    // A more negative clamped moment is noted beside column 3: with -35 there and ml = -40, column
    // 7 gets -40 and column 9 the mark 1.
    if (bc[0] == 3 && row_l >= 1 && row_l <= 60 && ml < e.cbuff.wbuf(row_l, 3)) {
        e.cbuff.wbuf(row_l, 7) = ml;
        e.cbuff.wbuf(row_l, 9) = 1.0;
    }
    if (bc[1] == 3 && row_r >= 1 && row_r <= 60 && mr < e.cbuff.wbuf(row_r, 3)) {
        e.cbuff.wbuf(row_r, 7) = mr;
        e.cbuff.wbuf(row_r, 9) = 1.0;
    }
}

void dn1543(Engine &e, int span, double &mmax, double &xmax) {
    xmax = -1000.0;
    mmax = 0;
    int bl = 0, br = 0;
    if (!end_conditions(e, span, false, bl, br))
        return;
    if (!clamped_start(e, span, bl, br))
        return;
    const double l = e.cstab.flae(span);
    // At most 59 divisions, since their 60 points fill x, and at least 1, since d is a divisor.
    const int d = std::clamp(e.cmrv.nunter, 1, 59);
    Arr<double, 60> x{};
    for (int k = 1; k <= d + 1; ++k)
        x(k) = (k - 1) * l / d;
    x(d + 1) = l;
    MemberLoads t;
    belstb(e, 1, span, t);
    // The start values are those clamped_start has just left in cbuff. clamped_clear_span writes
    // the same two fields, so it must not run in between.
    fmomax(e, e.cbuff.clamp_m0, e.cbuff.clamp_q0, x, d + 1, t, xmax, mmax);
}

void dpsfm1(Engine &e, int span, int bc[2], int &ok) {
    bc[0] = bc[1] = -1000;
    ok = 0;
    int bl = 0, br = 0;
    if (!end_conditions(e, span, false, bl, br))
        return;
    bc[0] = bl;
    bc[1] = br;
    ok = 1;
}

void dpsmf2(Engine &e, int span, const int bc[2], int &ok) {
    if (!clamped_start(e, span, bc[0], bc[1]))
        ok = 0;
}

void dn1544(Engine &e, int span, double &mmin, const WTable &wbuf) {
    const double f = e.cstab.iplba(span) >= 1 ? 0.5 : 0.30000001192092896;
    mmin = std::min(wbuf(8, 2), wbuf(9, 2));
    if (!(mmin < 0))
        return;
    // permanent end moments of the span: the state vectors of load case 1
    Arr<double, 13> x{};
    for (int k = 1; k <= 13; ++k)
        x(k) = e.credu.xunb(k, 1);
    Vec4 za{}, ze{};
    // The chain has to start at member 1, as zvekta carries za and ze on from member to member;
    // after the last pass they belong to the span.
    for (int k = 1; k <= span; ++k) {
        Vec4 lv{}, c{};
        for (int r = 1; r <= 4; ++r) {
            lv(r) = e.clvec.lvek(1)(r, k);
            c(r) = e.cumat.ukoef(r, k);
        }
        zvekta(e.caufl, k, e.cstab.flae(k), 1, lv, c, x, za, ze, e.caufl.aucf(1));
    }
    // Subtracts f times the mean excess of the end moments over their permanent part. With ends
    // -80 and -60, permanent -50 and -40 and f = 0.5, a field moment of -20 becomes -20 + 12.5 =
    // -7.5.
    mmin -=
        f * ((e.causw.end(6, EndValue::Ma, span) - za(3)) + (e.causw.end(6, EndValue::Me, span) - ze(3))) / 2;
}

void dingmf(Engine &e, WTable &w, int kind) {
    (void)e;
    const double f = kind == 1 ? 0.5 : 0.30000001192092896;
    int used = 60; // a full table has no row of abscissa 0 after row 2: all its rows are used
    for (int r = 3; r <= 60; ++r)
        if (w(r, 1) == 0) {
            used = r - 1;
            break;
        }
    for (int j = 2; j <= used - 1; ++j) {
        if (w(j, 1) <= 0)
            break;
        if (w(j, 3) < 0) {
            // With -40 in column 3, -10 in column 2 and f = 0.5 this gives -25. The last used row
            // is left out by the loop bound, and a row 2 at abscissa 0 ends the work at once.
            w(j, 7) = w(j, 3) - f * (w(j, 3) - w(j, 2));
            w(j, 9) = 3.0;
        }
    }
}

} // namespace miravo
