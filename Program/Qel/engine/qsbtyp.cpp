// The breakpoint table of a member from its section layout (haunches and steps at its ends), and the
// height and reinforcement edge distances at any abscissa of it.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"

#include "Program/Qel/engine/layout.h"

#include <algorithm>
#include <cmath>

namespace miravo {

// Turns a member's layout type and end lengths into a short table of abscissae with a section
// number at each, and reads section values back from that table at a given x. The layout is first
// built with roles 1 to 3, which are then replaced by real section numbers. Two entries at one
// abscissa form a step, while different sections at successive abscissae form a haunch with linear
// change. The table in e.cqabsz holds one member at a time, so it must be rebuilt with qsbtyp
// before the lookups are used for another member.
void member_layout(const Cstab &cstab, int typ, double l, double la, double lb, int &n, Arr<double, 6> &x,
                   Arr<int, 6> &idx) {
    // Margin of about 1 cm within which an end part counts as filling the member, so that no
    // sliver of a stretch remains. With l = 6 and la = 5.995, case 6 gives two points instead of
    // four.
    const double t = 0.009999999776482582;
    auto set = [&](std::initializer_list<double> xv, std::initializer_list<int> iv) {
        n = static_cast<int>(xv.size());
        int k = 1;
        for (double v : xv)
            x(k++) = v;
        k = 1;
        for (int v : iv)
            idx(k++) = v;
    };
    if (typ <= 1) {
        set({0.0, l}, {1, 1});
    } else if (cstab.ifvar == 0) {
        // middle section 1, left end 2, right end 3; a haunch ties its end to the middle section
        int sl = 2, sr = 3;
        // With a step, the doubled point at la changes from role 2 to role 1. With a haunch both
        // copies carry role 1, so the values run linearly from role 2 at 0 to role 1 at la.
        if (typ == 2 || typ == 3 || typ == 8)
            sl = 1;
        if (typ == 2 || typ == 4 || typ == 9)
            sr = 1;
        set({0.0, la, la, l - lb, l - lb, l}, {2, sl, 1, 1, sr, 3});
    } else {
        // In this form la serves whichever end is changed, lb is not read and role 3 does not
        // occur. Role 1 is the section at the start of the member, not the middle one as above.
        switch (typ) {
        // Once the two haunches meet, a single point at la carries role 2: l = 6 and la = 3 give
        // 0, 3, 6 with roles 1, 2, 1.
        case 2:
            if (2 * la >= l - t)
                set({0.0, la, l}, {1, 2, 1});
            else
                set({0.0, la, l - la, l}, {1, 2, 2, 1});
            break;
        case 3:
            if (la >= l - t)
                set({0.0, l}, {1, 2});
            else
                set({0.0, la, l}, {1, 2, 2});
            break;
        case 4:
            if (la >= l - t)
                set({0.0, l}, {1, 2});
            else
                set({0.0, l - la, l}, {1, 1, 2});
            break;
        case 5:
            if (2 * la >= l - t)
                set({0.0, l}, {1, 1});
            else
                set({0.0, la, la, l - la, l - la, l}, {1, 1, 2, 2, 1, 1});
            break;
        case 6:
            if (la >= l - t)
                set({0.0, l}, {1, 1});
            else
                set({0.0, la, la, l}, {1, 1, 2, 2});
            break;
        case 7:
            if (la >= l - t)
                set({0.0, l}, {1, 1});
            else
                set({0.0, l - la, l - la, l}, {1, 1, 2, 2});
            break;
        default:
            set({0.0, l}, {1, 1});
        }
    }
    x(1) = 0.0;
    x(n) = l;
}

// Overwrites the shared table and its length nqab; n returns the same length for the lookups. q3
// is used only by layouts with role 3, so the callers of the other form can pass 0.
void qsbtyp(Engine &e, int typ, double l, int q1, int q2, int q3, double la, double lb, int &n) {
    Arr<int, 6> idx{};
    member_layout(e.cstab, typ, l, la, lb, n, e.cqabsz.qabx, idx);
    for (int k = 1; k <= n; ++k)
        e.cqabsz.qabs(k) = idx(k) == 1 ? q1 : (idx(k) == 2 ? q2 : q3);
    e.cqabsz.nqab = n;
}

void dikipl(const Cqabsz &cqabsz, const Cquer &cquer, double x, int n, double &h, double &ho, double &hu) {
    for (int k = 1; k <= n - 1; ++k) {
        // The comparison is exact, so a step is recognised only when x equals the stored abscissa
        // bit for bit. The three minima are taken separately and may come from different sections,
        // unlike liqpol, which takes one section as a whole.
        if (cqabsz.qabx(k + 1) == x) {
            const int sb = cqabsz.qabs(k + 1);
            h = cquer.qhoehe(sb);
            ho = cquer.qhso(sb);
            hu = cquer.qhsu(sb);
            if (k + 2 <= n && cqabsz.qabx(k + 2) == x) {
                const int sc = cqabsz.qabs(k + 2);
                h = std::min(h, cquer.qhoehe(sc));
                ho = std::min(ho, cquer.qhso(sc));
                hu = std::min(hu, cquer.qhsu(sc));
            }
            return;
        }
        // The first breakpoint not below x closes the stretch. At x = 0 this normally gives r = 0
        // and thus the values of the first section.
        if (cqabsz.qabx(k + 1) > x) {
            const int sa = cqabsz.qabs(k), sb = cqabsz.qabs(k + 1);
            const double d = cqabsz.qabx(k + 1) - cqabsz.qabx(k);
            const double r = d > 0 ? (x - cqabsz.qabx(k)) / d : 1.0;
            h = cquer.qhoehe(sa) + (cquer.qhoehe(sb) - cquer.qhoehe(sa)) * r;
            ho = cquer.qhso(sa) + (cquer.qhso(sb) - cquer.qhso(sa)) * r;
            hu = cquer.qhsu(sa) + (cquer.qhsu(sb) - cquer.qhsu(sa)) * r;
            return;
        }
    }
    // beyond the member: the values of its last section
    const int sn = cqabsz.qabs(n);
    h = cquer.qhoehe(sn);
    ho = cquer.qhso(sn);
    hu = cquer.qhsu(sn);
}

namespace {
struct SectionValues {
    double b, h, b0, d, hso, hsu;
    int typ;
    double bu, du;
};

// The kind is stored as a real number; adding 0.1 before the cut keeps a value slightly below a
// whole number from falling to the next lower kind.
SectionValues values_of(const Engine &e, int k) {
    return {e.cquer.qbreit(k),
            e.cquer.qhoehe(k),
            e.cquer.qsteg(k),
            e.cquer.qgurt(k),
            e.cquer.qhso(k),
            e.cquer.qhsu(k),
            static_cast<int>(e.cquer.qtyp(k) + 0.1),
            e.cquer.qbreitu(k),
            e.cquer.qgurtu(k)};
}

// The width of section k capped by the member's co-acting widths of the sections it is used as.
double capped_width(const Engine &e, int member, int k) {
    double b = e.cquer.qbreit(k);
    if (!e.cmrv.coact)
        return b;
    // The tests are not exclusive: a section used in several roles gets the smallest of their
    // widths. Caps of 1.9 and 1.7 on a section 2.7 wide give 1.7. The caps are those qwcalc stores
    // in bmit.
    if (k == static_cast<int>(e.cstab.fq1(member)))
        b = std::min(b, e.cstab.bmit(member, 1));
    if (k == static_cast<int>(e.cstab.fq2(member)))
        b = std::min(b, e.cstab.bmit(member, 2));
    if (k == static_cast<int>(e.cstab.fqr(member)))
        b = std::min(b, e.cstab.bmit(member, 3));
    return b;
}

// Locates x in the breakpoint table: the stretch ending at breakpoint i (interpolated) or breakpoint i
// itself; 0 when x lies beyond the member.
int locate(const Engine &e, int n, double x, bool &at_point) {
    for (int i = 1; i <= n; ++i) {
        // The first abscissa is 0 and |x| is never below it, so an interpolated hit has i of at
        // least 2 and the callers can read entry i - 1. Taking |x| also puts a tiny negative x
        // into the first stretch. At a step the first of the two entries is returned.
        if (std::fabs(x) < e.cqabsz.qabx(i)) {
            at_point = false;
            return i;
        }
        if (e.cqabsz.qabx(i) == x) {
            at_point = true;
            return i;
        }
    }
    return 0;
}
} // namespace

void liqpol(Engine &e, int member, int n, double x, double &b, double &h, double &b0, double &d, int &typ,
            double &hso, double &hsu) {
    double bu = 0, du = 0;
    liqpol(e, member, n, x, b, h, b0, d, typ, hso, hsu, bu, du);
}

void liqpol(Engine &e, int member, int n, double x, double &b, double &h, double &b0, double &d, int &typ,
            double &hso, double &hsu, double &bu, double &du) {
    bool at_point = false;
    const int i = locate(e, n, x, at_point);
    // Outside the member the outputs stay as the caller set them, so they need a value beforehand.
    if (i == 0)
        return;
    auto take = [&](int k) {
        const SectionValues v = values_of(e, k);
        b = capped_width(e, member, k);
        h = v.h;
        b0 = v.b0;
        d = v.d;
        typ = v.typ;
        hso = v.hso;
        hsu = v.hsu;
        bu = v.bu;
        du = v.du;
    };
    if (at_point) {
        take(e.cqabsz.qabs(i));
        // at a step the lower of the two sections
        if (i < n && e.cqabsz.qabx(i + 1) == x && e.cquer.qhoehe(e.cqabsz.qabs(i + 1)) < h)
            take(e.cqabsz.qabs(i + 1));
        return;
    }
    const int ka = e.cqabsz.qabs(i - 1), kb = e.cqabsz.qabs(i);
    const SectionValues va = values_of(e, ka), vb = values_of(e, kb);
    // Web and flange sizes of different kinds cannot be blended, so a haunch between them is
    // refused. Exactly at a breakpoint no blending happens and the mixed pair passes.
    if (va.typ != vb.typ)
        mrverr(e, -5015);
    // Entry i is the first one above |x|, so entry i - 1 lies below it and the length cannot be 0.
    const double r = (x - e.cqabsz.qabx(i - 1)) / (e.cqabsz.qabx(i) - e.cqabsz.qabx(i - 1));
    // Each end is capped before the interpolation, since the two sections can have different
    // co-acting widths.
    const double ba = capped_width(e, member, ka), bb = capped_width(e, member, kb);
    b = ba + (bb - ba) * r;
    h = va.h + (vb.h - va.h) * r;
    b0 = va.b0 + (vb.b0 - va.b0) * r;
    d = va.d + (vb.d - va.d) * r;
    hso = va.hso + (vb.hso - va.hso) * r;
    hsu = va.hsu + (vb.hsu - va.hsu) * r;
    typ = va.typ;
    // a symmetric end (0) takes its top flange
    const double bua = va.bu > 0 ? va.bu : va.b, bub = vb.bu > 0 ? vb.bu : vb.b;
    const double dua = va.bu > 0 ? va.du : va.d, dub = vb.bu > 0 ? vb.du : vb.d;
    // The result stays 0, the mark of a symmetric section, unless one end has its own bottom
    // flange. A symmetric end 0.8 wide and a bottom flange of 0.4 give 0.6 halfway; using the
    // stored 0 would give 0.2.
    bu = va.bu > 0 || vb.bu > 0 ? bua + (bub - bua) * r : 0.0;
    du = va.bu > 0 || vb.bu > 0 ? dua + (dub - dua) * r : 0.0;
}

void lipoqu(Engine &e, int n, double x, double &b, double &h, double &b0, double &d, double &dh_left,
            double &dh_right, int &typ, double &hso, double &hsu) {
    bool at_point = false;
    const int i = locate(e, n, x, at_point);
    if (i == 0)
        return;
    if (at_point) {
        // Unlike liqpol, this takes the full width without the co-acting cap, and the section of
        // the first entry found.
        const SectionValues v = values_of(e, e.cqabsz.qabs(i));
        b = v.b;
        h = v.h;
        b0 = v.b0;
        d = v.d;
        typ = v.typ;
        hso = v.hso;
        hsu = v.hsu;
        dh_right = 0;
        if (i < n && e.cqabsz.qabx(i + 1) != e.cqabsz.qabx(i))
            dh_right = (e.cquer.qhoehe(e.cqabsz.qabs(i)) - e.cquer.qhoehe(e.cqabsz.qabs(i + 1))) /
                       (e.cqabsz.qabx(i + 1) - e.cqabsz.qabx(i));
        dh_left = 0;
        // Height changes are positive where the height falls with growing x: 0.9 down to 0.6 over
        // 2 m gives 0.15. At the start of the member there is no stretch to the left, so the value
        // stays 0.
        if (i > 1 && e.cqabsz.qabx(i) != e.cqabsz.qabx(i - 1))
            dh_left = (e.cquer.qhoehe(e.cqabsz.qabs(i - 1)) - e.cquer.qhoehe(e.cqabsz.qabs(i))) /
                      (e.cqabsz.qabx(i) - e.cqabsz.qabx(i - 1));
        return;
    }
    const SectionValues va = values_of(e, e.cqabsz.qabs(i - 1)), vb = values_of(e, e.cqabsz.qabs(i));
    const double len = e.cqabsz.qabx(i) - e.cqabsz.qabx(i - 1);
    const double r = (x - e.cqabsz.qabx(i - 1)) / len;
    b = va.b + (vb.b - va.b) * r;
    h = va.h + (vb.h - va.h) * r;
    b0 = va.b0 + (vb.b0 - va.b0) * r;
    d = va.d + (vb.d - va.d) * r;
    hso = va.hso + (vb.hso - va.hso) * r;
    hsu = va.hsu + (vb.hsu - va.hsu) * r;
    // The kind comes from the right end of the stretch; different kinds are not refused here.
    typ = vb.typ;
    dh_left = dh_right = len != 0 ? (va.h - vb.h) / len : 0.0;
}

} // namespace miravo
