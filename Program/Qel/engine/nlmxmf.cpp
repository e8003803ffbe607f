// Field extremes and zero points of the moment envelopes of every span, and the listing and result
// records of the zero points and of the support forces.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/forces.h"
#include "Program/Qel/engine/loadcases.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"
#include "Program/Qel/engine/transfer.h"

#include <algorithm>

namespace miravo {

void nlmxmf(Engine &e) {
    Trc(e, "nlmxmf");
    stage_echo(e, " NLMXMF");
    const int n = e.cstab.nstab;
    // The buffer only grows. The loop below fills its first n entries, one table per span.
    if (static_cast<int>(e.cbuff.scratch.size()) < 3 * n)
        e.cbuff.scratch.resize(3 * n);
    for (int j = 1; j <= n; ++j) {
        const double l = e.cstab.flae(j);
        // sx has room for 60 stations, and d divisions need d + 1 of them; a setting of 60
        // therefore works with 59.
        const int d = std::clamp(e.cmrv.nunter, 1, 59);
        Arr<double, 60> sx{};
        sx(1) = 0;
        for (int k = 1; k <= d; ++k)
            sx(k + 1) = sx(k) + l / d;
        // Adding l / d repeatedly gathers rounding errors, so the last station is set to the span
        // length itself.
        sx(d + 1) = l;
        const int ns = d + 1;
        // Starting values for the search: x1 and x4 take the smallest distance found and start at
        // l, x2 and x3 take the largest and start at -l.
        e.cxwer.x1(j) = l;
        e.cxwer.x2(j) = -l;
        e.cxwer.x3(j) = -l;
        e.cxwer.x4(j) = l;
        // Has to come before the loop, which puts starting values of opposite sign into columns 2
        // and 10 and into columns 3 and 5.
        e.cbuff.wbuf.fill(0.0);
        for (int r = 1; r <= 14; ++r) {
            e.cbuff.wbuf(r, 2) = kEmptyMoment;
            e.cbuff.wbuf(r, 10) = kEmptyMoment;
            e.cbuff.wbuf(r, 3) = -kEmptyMoment;
            e.cbuff.wbuf(r, 5) = -kEmptyMoment;
        }
        // Values that mean no zero point: a1 and a4 at l cannot lower a minimum, a2 and a3 at 0
        // cannot raise a maximum. They are set anew for each span so that nothing is left over
        // from the one before.
        for (int m = 1; m <= 3; ++m) {
            e.cxwer.a1(m) = l;
            e.cxwer.a2(m) = 0;
            e.cxwer.a3(m) = 0;
            e.cxwer.a4(m) = l;
        }
        MemberLoads t;
        belstb(e, 0, j, t);
        // t holds one load state at a time, so arrangements 2, 4 and 6 are evaluated before belstb
        // refills it for 1, 3 and 5.
        if (e.cbela.iverk) {
            uebmgr(e, 0, 1, j, 2, sx, ns, t);
            uebmgr(e, 0, 1, j, 4, sx, ns, t);
            uebmgr(e, -1, 1, j, 6, sx, ns, t);
            belstb(e, 1, j, t);
            uebmgr(e, 0, 1, j, 1, sx, ns, t);
            uebmgr(e, 0, 1, j, 3, sx, ns, t);
            uebmgr(e, 1, 1, j, 5, sx, ns, t);
        } else {
            uebmgr(e, 1, 1, j, 6, sx, ns, t);
        }
        // Without iverk only slot 3 counts. A slot still at a2 = a3 = 0 would force x2 and x3 to
        // zero.
        for (int m = e.cbela.iverk ? 1 : 3; m <= 3; ++m) {
            // A slot with neither a2 nor a3 clears x2 and x3 for good, because the other branches
            // skip a value that is already zero. Otherwise the largest distance wins.
            if (e.cxwer.a2(m) == 0 && e.cxwer.a3(m) == 0)
                e.cxwer.x2(j) = 0;
            else if (e.cxwer.a2(m) != 0 && e.cxwer.x2(j) != 0 && e.cxwer.x2(j) < e.cxwer.a2(m))
                e.cxwer.x2(j) = e.cxwer.a2(m);
            if (e.cxwer.a3(m) == 0 && e.cxwer.a2(m) == 0)
                e.cxwer.x3(j) = 0;
            else if (e.cxwer.a3(m) != 0 && e.cxwer.x3(j) != 0 && e.cxwer.x3(j) < e.cxwer.a3(m))
                e.cxwer.x3(j) = e.cxwer.a3(m);
            e.cxwer.x1(j) = std::min(e.cxwer.x1(j), e.cxwer.a1(m));
            e.cxwer.x4(j) = std::min(e.cxwer.x4(j), e.cxwer.a4(m));
        }
        if (e.cxwer.a1(3) == l && e.cxwer.a4(3) == l) {
            e.cxwer.x1(j) = 0;
            e.cxwer.x4(j) = 0;
        }
        // From here on zero stands for no zero point. Distances below 0.5 percent of the span,
        // 0.03 m for 6 m, are dropped, and so is a starting value of -l that was never replaced.
        if (e.cxwer.x2(j) < 0.005 * l)
            e.cxwer.x2(j) = 0;
        // The upper bound also removes a starting value of l that was never replaced.
        if (e.cxwer.x1(j) < 0.005 * l || e.cxwer.x1(j) > 0.995 * l)
            e.cxwer.x1(j) = 0;
        if (e.cxwer.x4(j) < 0.005 * l || e.cxwer.x4(j) > 0.995 * l)
            e.cxwer.x4(j) = 0;
        if (e.cxwer.x3(j) < 0.005 * l)
            e.cxwer.x3(j) = 0;
        // A single zero point that lies almost at the opposite support, from 5.94 m on for a 6 m
        // span, is dropped as well. This needs the clean-up above, which turns a missing partner
        // into zero.
        if (e.cxwer.x2(j) == 0 && e.cxwer.x3(j) >= 0.99 * l)
            e.cxwer.x3(j) = 0;
        if (e.cxwer.x3(j) == 0 && e.cxwer.x2(j) >= 0.99 * l)
            e.cxwer.x2(j) = 0;
        // Saved per span, since wbuf is cleared at the start of the next one.
        e.cbuff.scratch[j - 1] = e.cbuff.wbuf;
        if (e.cmrv.test_print)
            listing_fmt(e, "(/,1X,' MOMENTENNULLDURCHGAENGE X1 X2 X3 X4 ',4F9.4)",
                        {e.cxwer.x1(j), e.cxwer.x2(j), e.cxwer.x3(j), e.cxwer.x4(j)});
        if (e.cxwer.x1(j) != 0)
            sorsni_xs(e, j, e.cxwer.x1(j));
        if (e.cxwer.x2(j) != 0)
            sorsni_xs(e, j, e.cxwer.x2(j));
        // x3 and x4 are measured from the right support and are turned into distances from the
        // left: 1.25 m in a 6 m span becomes 4.75 m.
        if (e.cxwer.x3(j) != 0)
            sorsni_xs(e, j, l - e.cxwer.x3(j));
        if (e.cxwer.x4(j) != 0)
            sorsni_xs(e, j, l - e.cxwer.x4(j));
    }
    Trcret(e);
}

void nulalg(Engine &e) {
    Trc(e, "nulalg");
    stage_echo(e, " NULALG");
    const int n = e.cstab.nstab;
    int print_head = 0;
    int pending = 1;
    for (int j = 1; j <= n; ++j) {
        // pending stays 1 until the heading has been printed; print_head tells whether it is due
        // now.
        Uebctl(e, e.ioprot.lines_left, 6, 1, pending, print_head);
        if (print_head) {
            listing_fmt(e,
                        // clang-format off
                "(/,10X,'N U L L - D U R C H G A E N G E  DER BIEGEMOMENTEN-','GRENZLINIEN :',/,"
                "10X,'                                ',/,"
                "10X,'              MIN - M                 MAX - M          ',/,"
                "10X,'          ABSTAND V. STUETZE      ABSTAND V. STUETZE   ',/,"
                "10X,'_FELD________LI________RE____________LI________RE______','_______________')",
                        // clang-format on
                        {});
            // The heading takes six lines, one blank and five of text. This number and the 6
            // passed to Uebctl have to follow any change of the format.
            e.ioprot.lines_left -= 6;
            pending = 0;
        }
        const double x1 = e.cxwer.x1(j), x2 = e.cxwer.x2(j), x3 = e.cxwer.x3(j), x4 = e.cxwer.x4(j);
        // One bit for each zero point present: 8 for x1, 4 for x2, 2 for x3, 1 for x4. With only
        // x3 = 1.88 and x4 = 1.25 the pattern is 3, and dashes fill both left columns.
        const int pat = (x1 != 0 ? 8 : 0) | (x2 != 0 ? 4 : 0) | (x3 != 0 ? 2 : 0) | (x4 != 0 ? 1 : 0);
        switch (pat) {
        case 0xC:
            listing_fmt(e, "(10X,I5,1X,F10.2,'      ----',4X,F10.2,'      ----')", {j, x2, x1});
            break;
        case 0x3:
            listing_fmt(e, "(10X,I5,1X,'      ----',F10.2,4X,'      ----',F10.2)", {j, x3, x4});
            break;
        case 0x9:
            listing_fmt(e, "(10X,I5,1X,2('      ----'),4X,2F10.2)", {j, x1, x4});
            break;
        case 0x6:
            listing_fmt(e, "(10X,I5,1X,2F10.2,4X,2('      ----'))", {j, x2, x3});
            break;
        case 0x0:
            listing_fmt(e, "(10X,I5,1X,2('      ----'),4X,2('     ----'))", {j});
            break;
        case 0x8:
            listing_fmt(e, "(10X,I5,1X,2('      ----'),4X,F10.2,'      ----')", {j, x1});
            break;
        case 0x1:
            listing_fmt(e, "(10X,I5,1X,2('      ----'),4X,'      ----',F10.2)", {j, x4});
            break;
        default:
            // The remaining patterns print all four numbers, in column order x2, x3, x1, x4; an
            // absent one appears as 0.00.
            listing_fmt(e, "(10X,I5,1X,2F10.2,4X,2F10.2)", {j, x2, x3, x1, x4});
        }
        e.ioprot.lines_left -= 1;
        if (e.cmrv.result_on) {
            Putdat(e, qel::ZeroPointRecord{.span = j,
                                           .min_from_left = x2,
                                           .min_from_right = x3,
                                           .max_from_left = x1,
                                           .max_from_right = x4});
        }
    }
    // Requests a heading again, now for the table of support forces.
    pending = 1;
    double sum_eig = 0, sum_vol = 0;
    for (int i = 1; i <= n + 1; ++i) {
        // ausf is taken off in place, so the listing, the sums and the records all use the reduced
        // forces. A second call would take it off again.
        e.caufl.aufeig(i) -= e.caufl.ausf(i);
        e.caufl.aufvol(i) -= e.caufl.ausf(i);
        e.caufl.aufmin(i) -= e.caufl.ausf(i);
        e.caufl.aufmax(i) -= e.caufl.ausf(i);
        Uebctl(e, e.ioprot.lines_left, 3, 1, pending, print_head);
        if (print_head) {
            listing_fmt(e,
                        // clang-format off
                "(/,10X,'A U F L A G E R - K R A E F T E :    [KN,M]        ','DREHF.MOMENTE:  ',/,"
                "10X,'_LAGER__STAENDIG___VOLLAST_____M I N_____M A X_____','M_I_N_____M_A_X_')",
                        // clang-format on
                        {});
            // One blank line and two lines of text.
            e.ioprot.lines_left -= 3;
            pending = 0;
        }
        listing_fmt(e, "(10X,I6,6F10.2)",
                    {i, e.caufl.aufeig(i), e.caufl.aufvol(i), e.caufl.aufmin(i), e.caufl.aufmax(i),
                     e.caufl.drmmin(i), e.caufl.drmmax(i)});
        e.ioprot.lines_left -= 1;
        sum_eig += e.caufl.aufeig(i);
        sum_vol += e.caufl.aufvol(i);
        if (e.cmrv.result_on) {
            Putdat(e, qel::SupportForceRecord{.support = i,
                                              .permanent = e.caufl.aufeig(i),
                                              .full = e.caufl.aufvol(i),
                                              .minimum = e.caufl.aufmin(i),
                                              .maximum = e.caufl.aufmax(i),
                                              .spring_min = e.caufl.drmmin(i),
                                              .spring_max = e.caufl.drmmax(i)});
        }
    }
    listing_fmt(e, "(10X,'SUMME:',2F10.2)", {sum_eig, sum_vol});
    e.ioprot.lines_left -= 1;
    Trcret(e);
}

} // namespace miravo
