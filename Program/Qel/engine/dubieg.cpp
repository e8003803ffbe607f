// The deflection of every span under service load: the largest elastic deflection under the live-load
// arrangement that governs the span and of the creeping load, scaled into the uncracked (state I) and the
// cracked (state II) value at the time of loading and after creep and shrinkage, and the probable value
// between them.
#include "Program/Qel/engine/arrangement.h"
#include "Program/Qel/engine/deflection.h"
#include "Program/Qel/engine/loadcases.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"
#include "Program/Qel/engine/tables.h"
#include "Program/Qel/engine/transfer.h"

#include <algorithm>
#include <cmath>

namespace miravo {

using namespace tables;

namespace {
constexpr const char *kHead =
    "(/,10X,'D U R C H B I E G U N G E N  UNTER GEBRAUCHSLAST  (H.','240 DASTB) [CM] :',/,10X,"
    "'VERKEHRSLAST FELDWEISE IN UNGUENSTIGSTER STELLUNG     ',/,10X,'ENDKRIECHZAHL           ENDSCHWINDMASS"
    "             KR','IECHERZ.DAUERLAST',/,10X,'PHI-00 =',F5.1,'           EPS-S-00 =',E12.5,'     AN',"
    "'TEIL = ',F5.2,/,10X,'                                                     ',/,10X,'              ELAST"
    "       ZUSTAND I      ZUSTAND II  ','   WAHRSCHEINL. ',/,10X,'              UNG.     UNTERER WERT    "
    "OBERER"
    "  WERT  ','      WERT      "
    "',/,10X,'_FELD__ABSZ_STELLG.____T=0____T=OO_____T=0____T=OO__','___T=0____T=OO__')";

// One walk along the member over the list x(1..n); false when it stopped at the requested abscissa.
void walk(Engine &e, const Vec4 &z0, const Arr<double, 60> &x, int n, const MemberLoads &t, double &fmax,
          double &xmax, double xreq, const Arr<double, 6> &as) {
    const Cqabsz &s = e.cqabsz;
    fmax = -1024;
    xmax = -1024;
    Vec4 z = z0;
    auto at = [](const Tab &tb, double xv) {
        const int k = point_at(tb.x, tb.n, xv, 0.0);
        return k ? tb.y(k) : 0.0;
    };
    // Loads at abscissa 0 go into the start vector here, because the loop applies those at the end
    // of each step.
    z(4) -= at(t.f, 0);
    z(3) += at(t.c, 0);
    z(1) += at(t.dw, 0);
    z(2) += at(t.db, 0);
    const double xend = x(n);
    double xa = 0;
    for (int guard = 0; guard < 10000 && xa < xend; ++guard) {
        // A step ends at the nearest list point, stiffness point or load break, so stiffness and
        // load run without a break inside it. The guard count ends the loop should xb fail to
        // advance.
        double xb = next_after(x, n, xa);
        const double xs = next_after(s.qabx, s.nqab, xa);
        if (xs < xb)
            xb = xs;
        if (xb < 0.0002)
            xb = next_after(x, n, xa);
        xb = std::min(xb, next_load_break(t, xa));
        if (xb == kNone)
            break;
        const double fa = value_on(s.qabx, s.qabf, s.nqab, xa, xa),
                     fb = value_on(s.qabx, s.qabf, s.nqab, xa, xb);
        const double sa = value_on(s.qabx, as, s.nqab, xa, xa), sb = value_on(s.qabx, as, s.nqab, xa, xb);
        const double qa = value_on(t.q.x, t.q.y, t.q.n, xa, xa), qb = value_on(t.q.x, t.q.y, t.q.n, xa, xb);
        const double ta = value_on(t.t.x, t.t.y, t.t.n, xa, xa), tb = value_on(t.t.x, t.t.y, t.t.n, xa, xb);
        tralvk(e, xa, xb, fa, fb, qa, qb, ta, tb, sa, sb, z);
        // Tested before the point loads at xb are applied, so the value is the one just left of a
        // jump. A search for the maximum passes 10000, which is meant to lie beyond the member.
        if (std::fabs(xb - xreq) <= 0.001) {
            fmax = z(1);
            xmax = xb;
            return;
        }
        // Ties go to the later point. The start of the member is not a candidate, since step ends
        // alone are compared.
        if (z(1) >= fmax) {
            fmax = z(1);
            xmax = xb;
        }
        z(4) -= at(t.f, xb);
        z(3) += at(t.c, xb);
        z(1) += at(t.dw, xb);
        z(2) += at(t.db, xb);
        xa = xb;
    }
}

Vec4 column(const Arr2<double, 4, 12> &a, int i) {
    Vec4 v{};
    for (int r = 1; r <= 4; ++r)
        v(r) = a(r, i);
    return v;
}

// Start vector of member k under the live load on span k and on every second span from it (the
// arrangement of its largest field moment). The deflection's influence line of a point in span k
// changes sign from span to span, so this arrangement gives the largest sag in the span and at a
// cantilever's tip; the full load gives less wherever a neighbour's live load lifts the span.
Vec4 governing_start(Engine &e, int k) {
    const int n = e.cstab.nstab;
    Arr<int, 13> live{}, other{};
    int count = 0;
    supomf(e, k, live, other, count);
    // Begins as a copy of the permanent load vectors; each listed span j adds case j + 1, so live
    // load on spans 2 and 4 adds cases 3 and 5.
    Arr2<double, 4, 12> lv = e.clvec.lvek(1);
    for (int m = 1; m <= count; ++m)
        if (const int j = live(m); j >= 1 && j <= n)
            for (int i = 1; i <= n; ++i)
                for (int r = 1; r <= 4; ++r)
                    lv(r, i) += e.clvec.lvek(j + 1)(r, i);
    Arr<double, 13> u{};
    const int ke[2] = {e.caufl.kinda, e.caufl.kinde};
    ueverf(e, n, ke, e.cumat.ukoef, e.caufl.audf, lv, 0.0, u, e.caufl.aucf);
    Vec4 va{}, ve{};
    // Runs from the first member because the state is carried on from call to call; after pass k,
    // va is the start vector of member k.
    for (int m = 1; m <= k; ++m)
        zvekta(e.caufl, m, e.cstab.flae(m), 1, column(lv, m), column(e.cumat.ukoef, m), u, va, ve,
               e.caufl.aucf(1));
    return va;
}
} // namespace

// Sag of a constant curvature as a multiple of l squared: 1/2 for a cantilever, 1/8 for a single
// span, about 1/16 otherwise. The free-end test comes first so that a single cantilever gets 0.5.
double falfas(const Engine &e, int k) {
    const int n = e.cstab.nstab;
    if ((k == 1 && e.caufl.kinda == 2) || (k == n && e.caufl.kinde == 2))
        return 0.5;
    return n == 1 ? 0.125 : 0.063;
}

// With xreq 10000 the maximum is searched in two passes; another value gives one walk that stops
// at that abscissa. A search overwrites x, n and dx with the finer list, so a caller that needs
// the first division must build it again.
void dubimx(Engine &e, int /*k*/, const Vec4 &z0, Arr<double, 60> &x, int &n, const MemberLoads &t,
            double &fmax, double &xmax, double xreq, double &dx, const Arr<double, 6> &as) {
    Trc(e, "dubimx");
    walk(e, z0, x, n, t, fmax, xmax, xreq, as);
    if (xreq == 10000) {
        // a finer pass around the largest deflection, never outside the member
        const double l = x(n), xm = std::max(xmax, 0.0);
        Arr<double, 60> fine{};
        int nf = 1;
        fine(1) = 0;
        const double d = dx / 5;
        // l has to be in the list because walk takes the member's end from the last entry. With dx
        // = 0.5 and a maximum at 2, the points run from 1.5 to 2.5 in steps of 0.1, plus both
        // member ends.
        for (double v : {xm - dx, xm, xm + dx, l})
            if (v > 0 && v <= l)
                sorsni(e, fine, nf, v);
        for (int i = 1; i <= 4; ++i)
            for (double v : {xm - i * d, xm + i * d})
                if (v > 0 && v < l)
                    sorsni(e, fine, nf, v);
        dx = d;
        x = fine;
        n = nf;
        walk(e, z0, x, n, t, fmax, xmax, xreq, as);
    }
    if (xmax < 0)
        xmax = 0;
    if (e.cmrv.test_print)
        listing_fmt(e, "(1X,'MAXIMALE DURCHBIEGUNG BEI X =',F10.4,' IST:',F11.8)", {xmax, fmax});
    Trcret(e);
}

void dubieg(Engine &e) {
    Trc(e, "dubieg");
    stage_echo(e, " DUBIEG");
    if (e.cquer.iqdim == 1 && e.cbieg.durbie)
        durbie(e);
    Trcret(e);
}

void durbie(Engine &e) {
    Trc(e, "durbie");
    stage_echo(e, "    DURBIE");
    const int n = e.cstab.nstab;
    const double phi = e.cbieg.creep, eps = e.cbieg.shrink, psi = e.cbieg.share;
    int pending = 1;
    for (int k = 1; k <= n; ++k) {
        const double l = e.cstab.flae(k);
        const int nunter = std::max(e.cmrv.nunter, 1);
        Arr<double, 60> x{};
        int nx = std::min(nunter, 59) + 1;
        for (int i = 1; i <= nx; ++i)
            x(i) = (i - 1) * l / (nx - 1);
        x(nx) = l;
        double dx = l / (nx - 1), xreq = 10000;
        int sel = e.cbela.iverk == 1 ? 1 : 0;
        int ns = 0;
        Arr<double, 6> as{};
        rststf(e, l, e.cstab.fj1(k), e.cstab.fj2(k), e.cstab.fjr(k), e.cstab.fvl(k), e.cstab.fvr(k),
               e.cstab.ff1(k), e.cstab.ff2(k), e.cstab.ffr(k), as, e.cbems.emod, ns,
               static_cast<int>(e.cstab.ftyp(k) + 0.1));
        const bool free_left = k == 1 && e.caufl.kinda == 2, free_right = k == n && e.caufl.kinde == 2;
        double fvol = 0, fb = 0, xmax = 0;
        // Case 1 starts from the governing live-load arrangement, case 0 from the stored vectors
        // in zvanf. At a free left end the tip is the member's start, so no walk is needed. False
        // means that the maximum lies at the right-hand support, not within the span; the first
        // call then leaves the row out.
        auto deflection = [&](int s, double &f) {
            MemberLoads t;
            belstb(e, s, k, t);
            const Vec4 z0 = s == 1 ? governing_start(e, k) : column(e.csvol.zvanf(1), k);
            if (free_left) {
                f = z0(1);
                xmax = 0;
                return true;
            }
            dubimx(e, k, z0, x, nx, t, f, xmax, xreq, dx, as);
            return free_right || xmax < 0.999 * l;
        };
        double f = 0;
        if (!deflection(sel, f))
            continue;
        if (sel == 0) {
            fb = f;
        } else {
            fvol = f;
            fb = f;
            // The creeping load is needed at the abscissa of the largest deflection, not at its
            // own maximum, so the list shrinks to 0, xmax and l and xreq stops the walk there.
            // With psi of 1 or more the whole load creeps and fb stays equal to f.
            if (psi < 1) {
                x.fill(0.0);
                x(1) = 0;
                nx = 1;
                sorsni(e, x, nx, xmax);
                sorsni(e, x, nx, l);
                xreq = xmax;
                deflection(0, fb);
            }
        }
        // Permanent part plus the share psi of the live part: fvol 20 and fb 12 with psi 0.25 give
        // 14.
        if (fvol > 0)
            fb = fb + psi * (fvol - fb);
        if (e.cbela.iverk == 0)
            fvol = fb;
        // Metres to millimetres; the printed row divides by 10 for cm and the result record by
        // 1000 for metres.
        fvol *= 1000;
        fb *= 1000;
        // the columns of the row in mm: elastic, state I t = 0 / oo, state II t = 0 / oo, probable t = 0 / oo
        Arr<double, 7> v{};
        v(1) = fvol;
        // The early exits below call this while columns 2 to 7 are still 0, so such a row shows
        // the elastic value alone.
        auto emit = [&] {
            int print_head = 0;
            Uebctl(e, e.ioprot.lines_left, 8, 1, pending, print_head);
            if (print_head) {
                listing_fmt(e, kHead, {phi, eps, psi});
                e.ioprot.lines_left -= 8;
                pending = 0;
            }
            e.ioprot.lines_left -= 1;
            listing_fmt(
                e, "(10X,I5,F6.3,7F8.1)",
                {k, xmax, v(1) / 10, v(2) / 10, v(3) / 10, v(4) / 10, v(5) / 10, v(6) / 10, v(7) / 10});
            if (e.cmrv.result_on) {
                Putdat(e, qel::DeflectionRecord{.span = k,
                                                .x = xmax,
                                                .elastic = v(1) / 1000,
                                                .state1_start = v(2) / 1000,
                                                .state1_end = v(3) / 1000,
                                                .state2_start = v(4) / 1000,
                                                .state2_end = v(5) / 1000,
                                                .probable_start = v(6) / 1000,
                                                .probable_end = v(7) / 1000});
            }
        };
        // An upward deflection under the full load gives no row; an upward creeping part alone
        // still gives the elastic value.
        if (fvol < 0)
            continue;
        if (fb < 0) {
            emit();
            continue;
        }
        int nb = 0;
        qsbtyp(e, static_cast<int>(e.cstab.ftyp(k) + 0.1), l, static_cast<int>(e.cstab.fq1(k)),
               static_cast<int>(e.cstab.fq2(k)), static_cast<int>(e.cstab.fqr(k)), e.cstab.fvl(k),
               e.cstab.fvr(k), nb);
        double b = 0, hh = 0, b0 = 0, d = 0, dl = 0, dr = 0, hso = 0, hsu = 0;
        int typ = 1;
        lipoqu(e, nb, xmax, b, hh, b0, d, dl, dr, typ, hso, hsu);
        if (typ >= 3) {
            emit();
            continue;
        }
        const WTable &w = e.cbuff.scratch[k - 1];
        // hh is in metres, hso and hsu are in centimetres: hh = 0.50 with hsu = 4 gives h = 0.46.
        const double nmod = 2.1e8 / e.cbems.emod, hs = hso / 100, h = hh - hsu / 100;
        double mf = 0, fe = 0, fes = 0;
        // fe is the steel on the tension side and fes that on the compression side, so columns 6
        // and 7 change roles with the sign of the moment. A cantilever is judged at its supported
        // end, row 14 when the left end is free and row 1 when the right one is; other spans use
        // rows 6 to 9.
        if (free_left) {
            mf = std::min(w(14, 3), w(14, 2));
            fe = w(14, 6);
            fes = w(14, 7);
        } else if (free_right) {
            mf = std::min(w(1, 2), w(1, 3));
            fe = w(1, 6);
            fes = w(1, 7);
        } else if (w(6, 3) >= 0) {
            fe = std::max(w(6, 7), w(7, 7));
            fes = std::max(w(6, 6), w(7, 6));
            mf = std::max(w(6, 3), w(7, 3));
            if (w(8, 2) < 0 || w(9, 2) < 0)
                fes = std::max({fes, w(8, 6), w(9, 6)});
        } else {
            fe = std::max({w(6, 6), w(7, 6), w(8, 6), w(9, 6)});
            fes = std::max({w(6, 7), w(7, 7), w(8, 7), w(9, 7)});
            mf = std::min({w(6, 3), w(7, 3), w(8, 2), w(9, 2)});
        }
        const double alpha = falfas(e, k);
        if (fe == 0) {
            emit();
            continue;
        }
        double k01 = 0, k02 = 0, kk1 = 0, kk2 = 0, ks1 = 0, ks2 = 0, rhom = 0, ct = 1;
        // Type 2 works with b0 and d and gets its own factor ct; the other branch takes the
        // compression steel fes into account and leaves ct at 1.
        if (typ == 2) {
            pbkp01(nmod, hh, b0, fe, k01);
            pbkp02(nmod, b, h, fe, k02);
            pbkpk1(nmod, hh, b0, fe, kk1);
            pbkpk2(nmod, b, h, fe, kk2);
            pbkps1(nmod, hh, b0, fe, ks1);
            pbkps2(nmod, b, h, fe, ks2);
            pbrhom(nmod, b, b0, d, hh, fe, rhom);
            pbbibm(d, hh, b, b0, ct);
        } else {
            rekp01(nmod, h, hh, b, fe, fes, k01);
            rekp02(nmod, h, hh, b, fe, fes, k02);
            rekpk1(nmod, h, hh, b, fe, fes, kk1);
            rekpk2(nmod, h, hh, b, hs, fe, fes, kk2);
            rekps1(nmod, h, hh, b, fe, fes, ks1);
            rekps2(nmod, h, hh, b, hs, fe, fes, ks2);
            rerhom(nmod, b, hh, fe, fes, rhom);
        }
        // The elastic deflection belongs to the full depth hh, the state II factors to h; 0.50
        // over 0.46 cubed raises the value by about 1.28.
        const double r3 = std::pow(hh / h, 3);
        const double fi0 = k01 * fvol;
        double fii0 = fvol * r3 * k02;
        const double f01d = phi * k01 * fb * kk1;
        double f02d = phi * fb * r3 * kk2 * k02;
        if (typ == 2) {
            fii0 *= ct;
            f02d *= ct;
        }
        // Shrinkage part in mm: l = 6, eps = 0.0003, alpha = 0.125, ks1 = 1 and hh = 0.5 give 2.7.
        const double f01s = l * l * eps * alpha * ks1 / hh * 1000,
                     f02s = l * l * eps * alpha * ks2 / h * 1000;
        const double fiinf = fi0 + f01s + f01d, fiiinf = fii0 + f02s + f02d;
        // Cracking moment in kNm from the tensile strength in MN/m2; the last factor is about 1000
        // / 6. With 3.2, rhom = 1, hh = 0.5 and b = 0.3 it is about 40.
        double mr0 = e.cbems.betabz * rhom * hh * hh * b * 166.66670143604279;
        if (typ == 2)
            mr0 *= ct;
        const double z0 = mf != 0 ? std::min(mr0 / std::fabs(mf), 1.0) : 1.0;
        const double zinf = mf != 0 ? std::min(0.8 * mr0 / std::fabs(mf), 1.0) : 1.0;
        if (e.cmrv.test_print) {
            listing_fmt(e, "(1X,'H HS N MF FE FES',/,1X,6F10.5)", {h, hs, nmod, mf, fe, fes});
            listing_fmt(e, "(1X,'KAP01 KAP02 KAPK1 KAPK2 KAPS1 KAPS2 RHOM',/,1X,7F9.4)",
                        {k01, k02, kk1, kk2, ks1, ks2, rhom});
            listing_fmt(e, "(1X,'F01D F02D F01S F02S MR0',/,1X,5F10.4)", {f01d, f02d, f01s, f02s, mr0});
        }
        v(2) = fi0;
        v(3) = fiinf;
        v(4) = fii0;
        v(5) = fiiinf;
        v(6) = fii0 - (fii0 - fi0) * z0;
        v(7) = fiiinf - (fiiinf - fiinf) * zinf;
        emit();
    }
    Trcret(e);
}

} // namespace miravo
