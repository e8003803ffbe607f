// The shear design listing of a part: per row of the shear table the nominal and the design shear
// stress and the stirrups (records 540/541), per part the inclined bars that take the area of the
// design shear stress above the minimum stirrups (records 550/551).
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"
#include "Program/Qel/engine/shear.h"
#include "Program/Qel/engine/transfer.h"

#include <algorithm>
#include <cmath>

namespace miravo {

namespace {
// Designs one part of a member for shear and lists it row by row. calsub walks the shear table on
// one side of x0, finds lever arm and stresses for a row and lets erffes choose design stress and
// stirrups by zone. The stress goes back to calsub, where sukrft adds the stretch since the
// previous row to the sum t, which at the end becomes the inclined-bar area. The table, the
// minimum stirrups and the memory of the last row are shared in e.cmatr, and the table needs at
// least one row before the call.
constexpr const char *kHead =
    "(/,10X,'S C H U B B E M E S S U N G :        [ M,KNM,KN,  MN/M2 ,',' CM2/M , CM2]',/,/,4X,"
    "'        _BEREICH_                                      BEM','ESSUNG  BUEGEL-BEW ',/,4X,"
    "'        L S ABSZ                   Q U E R K R A F T   SCH','UBSPNG.   AS    AS ',/,4X,"
    "'FLD_ABZ_R_B__Q=0_M-ZU-Q____Z______Q_TAUQ__Q-RED__Q-ALF_TAU','0__TAU__ MIN___ERF_')";

void shear_line(Engine &e, const std::function<void()> &line) {
    table_row(e, e.cbemz.head_pending, kHead, 6, 1, line);
}

// Web width at x from the section at the abscissa (the width of a rectangle).
double web_at(Engine &e, int span, int nb, double x) {
    double b = 0, h = 0, b0 = 0, d = 0, hso = 0, hsu = 0;
    int typ = 1;
    liqpol(e, span, nb, x, b, h, b0, d, typ, hso, hsu);
    return typ == 1 ? b : b0;
}
} // namespace

// A part of 0 or below runs from the member start to x0, a positive one from x0 to the member end.
// sa, taua and ba hold abscissa, stress and web width of the last designed row, the near end of
// the next stretch for sukrft.
void calsub(Engine &e, int part, int nb, double x0, int zone, double sigma, double factor, int span) {
    Trc(e, "calsub");
    Cmatr &c = e.cmatr;
    const int slab = e.cstab.iplba(span);
    const int n = c.n();
    const double l = c.row(n).x;
    double t = 0;
    // Without this reset the first row could be taken for a repeat of the last row of the part
    // before.
    c.have_prev = false;
    double pm = -9999.0, pq = -9999.0, pa = -9999.0, ph = -9999.0;
    double sa = 0, taua = 0, ba = 0;
    int first = 1;
    if (part <= 0) {
        ba = c.row(1).typ == 1 ? c.row(1).b : c.row(1).b0;
        // A first row without shear is not designed, but the first stretch still begins at its end
        // of the member with stress 0.
        if (c.row(1).q == 0)
            first = 2;
    } else {
        sa = x0;
        ba = web_at(e, span, nb, x0);
        if (x0 == 0 && c.row(1).q == 0)
            first = 2;
    }
    // the abscissa after row i; the last row has none after it and stands for itself
    auto next_x = [&](int i) { return i < n ? c.row(i + 1).x : c.row(n).x; };
    for (int i = first; i <= n; ++i) {
        const ShearRow &r = c.row(i);
        const double xn = next_x(i);
        if (part > 0) {
            // Of several rows at x0 the last one opens the right part. With rows at 2.0, 2.0 and
            // 2.5 and x0 = 2.0, the first is passed over here and the second is designed.
            if (r.x < x0 || (r.x == x0 && xn == x0 && i < n))
                continue;
            // This drops a final row that lies at x0 itself, since nothing follows to its right.
            if (!(r.x - 0.00001 > x0 || xn - 0.00001 > x0))
                continue;
        } else {
            // When x0 is the member end there is no right part to take the row at x0, so it is
            // designed here.
            const bool at_end = r.x == x0 && 0.999 * l <= x0;
            if (!at_end) {
                // The row at x0 with a later abscissa after it belongs to the right part and ends
                // this walk.
                if (r.x == x0 && xn > x0)
                    break;
                const bool inside = (r.x - 0.00001 <= x0 && xn - 0.00001 <= x0) || r.x <= x0;
                if (!inside) {
                    // The walk has passed x0 without a row there, so the last stretch is closed at
                    // x0 with stress 0. For rows at 1.8 and 2.3 and x0 = 2.0 it covers 1.8 to 2.0.
                    const double be = web_at(e, span, nb, x0);
                    sukrft(l, sa, x0, taua, 0.0, ba, be, c.asmin, sigma, t, zone, c.taumax);
                    break;
                }
            }
        }
        const double h = r.m > 0 ? r.h - 0.01 * r.hsu : r.h - 0.01 * r.hso;
        // A tiny moment stands in for 0, so that the lever arm is found for a moment that is not
        // zero.
        const double mz = r.m != 0 ? r.m : 1.0000000133514320e-10;
        const double z = shear_lever_arm(e, r, h, mz);
        const double bw = r.typ == 1 ? r.b : r.b0;
        // A row equal to both neighbours is left out, so a run of five equal rows shows only its
        // first and fifth. The last row of the table is not skipped here.
        if (r.m == pm && r.q == pq && r.alfa == pa && r.h == ph && i < n) {
            const ShearRow &s = c.row(i + 1);
            if (s.m == r.m && s.q == r.q && s.alfa == r.alfa && s.h == r.h)
                continue;
        }
        double qalf = 0, tau0 = 0, tauq = 0;
        qrdtau(r.q, h, r.m, r.alfa, z, bw, qalf, tau0, span, r.qorg, tauq);
        if (e.cmrv.test_print)
            listing_fmt(e, "(/,1X,' Q H M ALFA1 Z B0',6F10.3)", {r.q, h, r.m, r.alfa, z, bw});
        // The tolerance lets a depth entered as 0.30 pass despite rounding.
        if (zone == 3 && r.h < 0.30 - 0.0001) {
            shear_line(
                e, [&] { listing_fmt(e, "(11X,'D < ',F4.2,' IM SCHUBBEREICH III UNZULAESSIG:')", {0.30}); });
            mrverr(e, 5010);
        }
        double tau = 0, aserf = 0;
        erffes(e, r.x, r.qorg, r.q, qalf, tau0, tauq, zone, factor, bw, sigma, x0, r.m, tau, aserf, part,
               span, z, h);
        // This must follow erffes, which sets tau, and precede the updates below, which overwrite
        // the start of the stretch.
        sukrft(l, sa, r.x, taua, tau, ba, bw, c.asmin, sigma, t, zone, c.taumax);
        sa = r.x;
        taua = tau;
        ba = bw;
        pm = r.m;
        pq = r.q;
        pa = r.alfa;
        ph = r.h;
    }
    // A slab in the lowest zone gets no inclined bars, whatever sum the walk has built.
    if (zone <= 1 && slab > 0)
        t = 0;
    // The area is in cm²: t = 0.04 and sigma = 240 give 1.18.
    const double ass = t * 7071.06787109375 / sigma;
    if (ass > 0.0001 && c.nzero <= 1)
        shear_line(e, [&] {
            listing_fmt(e,
                        "(13X,'____________ZU_AS-MIN_=_',F5.2,'___ERFORD._','SCHRAEG-BEW._AS-S:',F5.2,'___')",
                        {c.asmin, ass});
        });
    else if (ass <= 0.0001)
        shear_line(e, [&] { listing_fmt(e, "(13X,68('_'))", {}); });
    else
        shear_line(e, [&] { listing_fmt(e, "(13X,60('_'),'-----___')", {}); });
    if (e.cmrv.result_on) {
        // The record holds the area, 0 when none is needed, or -1 when c.nzero is above 1 and the
        // listing shows a dash instead of a number.
        Putdat(e, qel::ShearPartRecord{ass > 0.0001 ? (c.nzero <= 1 ? ass : -1.0) : 0.0, c.asmin},
               c.pass ? qel::ShearPartRecord::kSecondPass : qel::ShearPartRecord::kCode);
    }
    Trcret(e);
}

void erffes(Engine &e, double x, double qorg, double q, double qalf, double tau0, double tauq, int zone,
            double factor, double bw, double sigma, double x0, double m, double &tau, double &aserf, int part,
            int span, double z, double h) {
    Trc(e, "erffes");
    Cmatr &c = e.cmatr;
    const int slab = e.cstab.iplba(span);
    const double l = c.l;
    // A quarter of the nominal stress as stirrups in cm²/m: tau0 = 0.8, bw = 0.3 and sigma = 240
    // give 2.5. It is only listed and recorded; the lower bound for aserf is c.asmin.
    c.asmin_row = 0.25 * tau0 * bw / sigma * 1e4;
    // The lambda reads tau when it is called, so each zone must set tau first.
    auto stirrups = [&] { aserf = std::max(tau * bw / sigma * 1e4, c.asmin); };
    if (zone <= 1) {
        tau = e.cbems.nosubmin ? tau0 : 0.4 * tau0;
        if (slab > 0)
            aserf = 0;
        else
            stirrups();
    } else if (zone == 2) {
        MemberLoads t;
        belstb(e, 1, span, t);
        // a single load within 2h of the same member end as the row carries its shear straight to the
        // support: the stress is scaled by the share of the unreduced shear
        bool load_near = false;
        for (int j = 2; j < t.f.n; ++j) {
            const double p = t.f.x(j);
            if ((x <= 2 * h && p <= 2 * h) || (l - x <= 2 * h && l - p <= 2 * h))
                load_near = true;
        }
        double tq = tau0;
        // The test for 0 keeps a row without stress from dividing by its shear.
        if (load_near && tq != 0)
            tq = std::fabs(qorg / qalf) * tau0;
        // The stress falls with its square but not below 0.4 tau0. With factor 0.5 and no load
        // near, tau0 = 1.2 gives 0.72, while tau0 = 0.6 gives 0.18 and is lifted to 0.24.
        tau = std::max(factor * tau0 * tq, 0.4 * tau0);
        if (e.cbems.nosubmin)
            tau = tau0;
        stirrups();
    } else {
        tau = tau0;
        const double t03 = zultau(slab, e.cbems.betar, slab > 0 ? 2 : 3);
        if (tau0 > t03) {
            table_row(e, e.cbemz.head_pending, kHead, 6, 1, [&] {
                listing_fmt(e, "(11X,'UEBERSCHREITUNG DER ZUL. SCHUBSPANNUNG UM',F5.1,' %')",
                            {100 * (tau0 - t03) / t03});
            });
            mrverr(e, 5011);
        }
        stirrups();
    }
    const double vals[15] = {double(span), x, double(part), double(zone), x0,  m,           z,    qorg,
                             tauq,         q, qalf,         tau0,         tau, c.asmin_row, aserf};
    Arr<double, 15> v{};
    for (int i = 1; i <= 15; ++i)
        v(i) = vals[i - 1];
    // The comparison is exact and includes x, so only a repeated row at the same abscissa counts
    // as a duplicate.
    const bool duplicate = c.have_prev && v == c.prev;
    // A row without shear at the member end is left out of listing and records as well.
    if ((0.999 * l > x || q != 0) && !duplicate) {
        {
            shear_line(e, [&] {
                listing_fmt(e, "(3X,I2,F6.3,1X,A1,I2,F5.2,F7.1,F5.2,F7.1,F5.2,2F7.1,2F5.2,2F6.2)",
                            {span, x, part <= 0 ? "L" : "R", zone, x0, m, z, qorg, tauq, q, qalf, tau0, tau,
                             c.asmin_row, aserf});
            });
            if (e.cmrv.result_on) {
                Putdat(e,
                       qel::ShearPointRecord{.span = span,
                                             .part = part <= 0 ? 0 : 1,
                                             .zone = zone,
                                             .x = x,
                                             .shear_zero = x0,
                                             .m = m,
                                             .z = z,
                                             .q_reduced = q,
                                             .q_haunch = qalf,
                                             .tau0 = tau0,
                                             .tau = tau,
                                             .stirrups_min = c.asmin_row,
                                             .stirrups = aserf,
                                             .q_before = qorg,
                                             .tau_before = tauq},
                       c.pass ? qel::ShearPointRecord::kSecondPass : qel::ShearPointRecord::kCode);
            }
        }
    }
    // The row is remembered even when it was not listed, so the next one is compared with its
    // direct predecessor.
    c.prev = v;
    c.have_prev = true;
    Trcret(e);
}

} // namespace miravo
