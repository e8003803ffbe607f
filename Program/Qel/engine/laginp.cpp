// Support input: the LAGER block (kind, width, underpinning, springs, degree of fixity, settlement) and
// the STUETZE block (columns that give a rotational spring); the end kinds of the beam and its span count.
#include "Program/Qel/engine/engine.h"

#include <algorithm>
#include <cmath>

namespace miravo {

void laginp(Engine &e, Scanner &s) {
    Trc(e, "laginp");
    e.kinda = e.kinde = 1;
    e.eina = e.eine = 0;
    e.idreh = e.isenk = 0;
    for (int i = 1; i <= std::min(e.nstab + 1, 13); ++i) {
        e.aubr(i) = 0.3;
        e.aucf(i) = 0;
        e.audf(i) = 0;
        e.iunt(i) = 1;
        e.ause(i) = 0;
        e.ausf(i) = 0;
        e.kindl(i) = 1;
    }
    const int last_support = e.nfeld + 1;
    int pending = 1;
    const char *const lager_head = "(/,10X,'A U F L A G E R -  U.  R A N D B E D I N G',' U N G E N :   "
                                   "[KN,M,%]',/,/,10X,'          LAG. "
                                   "LAGER-  UNTERST.               DREHFEDER    ',' "
                                   "STUETZEN',/,10X,'__LAG.NR__ART__BREITE____ART_____SENKFEDER"
                                   "____OD. EINSP.GRD','__SENKUNG')";
    int highest = 0;
    int absent = 0;
    inposi(e, s, "LAGER", absent);
    if (absent)
        mrverr(e, -3100);
    while (true) {
        wertin(e, s);
        if (s.istat == -7)
            break;
        const int first = itrunc(s.wert(1));
        if (first < 1 || first > last_support)
            mrverr(e, -3110);
        if (s.ntext < 1 || s.tpos(1) != 2)
            mrverr(e, -3120);
        const std::string kind = s.wtext(1).substr(0, 1);
        int code = 0;
        if (kind == "G")
            code = 1;
        else if (kind == "K")
            code = 2;
        else if (kind == "V")
            code = 3;
        else if (kind == "E")
            code = -1;
        else
            mrverr(e, -3115);
        double width = 0, spring = 0, rot = 0, settle = 0;
        int under = 0;
        std::string under_letter = " ";
        if (code != 2) {
            width = s.wert(2);
            if (s.ntext >= 2) {
                if (s.ntext < 2 || s.tpos(2) != 4)
                    mrverr(e, -3130);
                const std::string u = s.wtext(2).substr(0, 1);
                under_letter = u;
                if (u == "M")
                    under = 0;
                else if (u == "D")
                    under = 1;
                else if (u == "I")
                    under = 2;
                else
                    mrverr(e, -3125);
            }
            spring = s.wert(3);
            rot = s.wert(4);
            settle = s.wert(6);
        }
        int last = itrunc(s.wert(5));
        if (last == 0)
            last = first;
        if (last < 1 || last > last_support)
            mrverr(e, -3110);
        if (spring != 0)
            e.isenk = 1;
        if (settle != 0)
            e.isetz = 1;
        if (rot > 0)
            e.idreh = 1;
        for (int i = first; i <= last; ++i) {
            e.kindl(i) = code;
            double w = width;
            if (code == 3 && w == 0)
                w = 0.001;
            e.aubr(i) = w;
            bool end_fixed = false;
            if (i == 1) {
                e.kinda = code;
                if (code == 2)
                    e.aubr(1) = 0;
                if (code == -1) {
                    e.eina = std::fabs(rot);
                    if (e.eina >= 99) {
                        e.kinda = 3;
                        e.eina = 0;
                    }
                }
                end_fixed = e.kinda == 3;
            } else if (i == last_support) {
                e.kinde = code;
                if (code == 2)
                    e.aubr(i) = 0;
                if (code == -1) {
                    e.eine = std::fabs(rot);
                    if (e.eine >= 99) {
                        e.kinde = 3;
                        e.eine = 0;
                    }
                }
                end_fixed = e.kinde == 3;
            } else if (code != 1) {
                mrverr(e, -3140);
            }
            if (rot > 0)
                e.audf(i) = rot;
            if (spring > 0)
                e.aucf(i) = spring;
            e.iunt(i) = under;
            if (settle != 0) {
                e.ause(i) = settle;
                e.aucf(i) = e.steif;
                if (end_fixed) {
                    // a settling fixed end: a hinge held by a stiff rotational spring
                    e.audf(i) = 1.0e10;
                    e.aubr(i) = 0.001;
                    e.iunt(i) = 0;
                    e.kindl(i) = 1;
                    (i == 1 ? e.kinda : e.kinde) = 1;
                }
            }
            {
                // the line's values as the support took them (fixity width, settling fixed end)
                const bool turned = settle != 0 && e.kindl(i) == 1 && code == 3;
                const std::string letter = turned ? "G" : kind;
                const double wv = turned ? 0.001 : w;
                const std::string ul = turned ? " " : under_letter;
                const double rv = turned ? 1.0e10 : rot;
                table_row(e, pending, lager_head, 5, 1, [&] {
                    listing_fmt(e, "(10X,I8,A5,F8.2,A7,2G15.7,F10.4)",
                                {i, letter, wv, ul, spring, rv, settle});
                });
            }
            highest = std::max(highest, i);
        }
    }
    inposi(e, s, "STUETZE", absent);
    pending = 1;
    if (!absent) {
        while (true) {
            wertin(e, s);
            if (s.istat == -7)
                break;
            const int first = itrunc(s.wert(1));
            int last = itrunc(s.wert(8));
            if (last == 0)
                last = first;
            if (first < 1 || first > last_support || last < 1 || last > last_support)
                mrverr(e, -3310);
            const double bu = s.wert(2), du = s.wert(3), lu = s.wert(4), bo = s.wert(5), dob = s.wert(6),
                         lo = s.wert(7);
            const int fix_o = s.wert(9) != 0, fix_u = s.wert(10) != 0;
            if (bu == 0 || du == 0 || lu == 0)
                mrverr(e, -3320);
            for (int i = first; i <= last; ++i) {
                const int code = e.kindl(i);
                if (i == 1) {
                    e.kinda = code;
                    e.eina = 0;
                } else if (i == last_support) {
                    e.kinde = code;
                    e.eine = 0;
                } else if (code != 1) {
                    mrverr(e, -3140);
                }
                double k = (fix_u ? 4 : 3) * e.emod * (bu * bu * bu * du / 12) / lu;
                if (lo != 0)
                    k += (fix_o ? 4 : 3) * e.emod * (bo * bo * bo * dob / 12) / lo;
                e.audf(i) = k;
                if (k > 0)
                    e.idreh = 1;
                e.iunt(i) = 1;
                e.aubr(i) = bu;
                e.stbo(i) = bo;
                e.stdo(i) = dob;
                e.stlo(i) = lo;
                e.stbu(i) = bu;
                e.stdu(i) = du;
                e.stlu(i) = lu;
                e.isto(i) = fix_o;
                e.istu(i) = fix_u;
                table_row(
                    e, pending,
                    "(/,10X,'S T U E T Z E N   [M,KNM]',/,/,10X,' LAGER ___ STUETZE UNTEN ___  ___ STUETZE "
                    "OBEN "
                    "____',/"
                    ",10X,'__NR___BREITE__DICKE__LAENGE__BREITE__DICKE__LAENGE','___DREHFEDER__LB___')",
                    5, 1, [&] {
                        listing_fmt(e, "(10X,I4,2X,2(2F7.3,F8.3,1X),E12.5,2I3)",
                                    {i, bu, du, lu, bo, dob, lo, k, fix_u, fix_o});
                    });
                highest = std::max(highest, i);
            }
        }
    }
    if (highest == 0)
        mrverr(e, -3200);
    e.nstab = highest - 1;
    if (e.nstab < 1)
        mrverr(e, -3200);
    if (e.result_on)
        for (int i = 1; i <= e.nstab + 1; ++i) {
            Clrarr(e);
            e.rec.kenn = 60;
            e.rec.iw(1) = i;
            e.rec.iw(2) = i == 1 ? e.kinda : (i == e.nstab + 1 ? e.kinde : 1);
            e.rec.iw(3) = e.iunt(i);
            e.rec.w(1) = e.aubr(i);
            e.rec.w(2) = e.aucf(i);
            e.rec.w(3) = e.audf(i);
            e.rec.w(4) = e.stbo(i);
            e.rec.w(5) = e.stbu(i);
            e.rec.w(6) = e.stdo(i);
            e.rec.w(7) = e.stdu(i);
            e.rec.w(8) = e.stlo(i);
            e.rec.w(9) = e.stlu(i);
            e.rec.w(10) = e.isto(i);
            e.rec.w(11) = e.istu(i);
            e.rec.w(12) = e.ause(i);
            Putdat(e);
        }
    Trcret(e);
}

} // namespace miravo
