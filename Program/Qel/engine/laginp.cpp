// Support input: the LAGER block (kind, width, underpinning, springs, degree of fixity, settlement) and
// the STUETZE block (columns that give a rotational spring); the end kinds of the beam and its span count.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"

#include <algorithm>
#include <cmath>

namespace miravo {

// Builds the support table e.caufl from two input blocks and derives the number of spans from the
// highest support named. Defaults come first, then LAGER sets kind, width, springs and settlement,
// and STUETZE replaces the rotational spring, underpinning and width of the supports that stand on
// columns, so the order of the blocks matters. The kinds of the two beam ends are kept apart in
// kinda and kinde. The result records are written last, when both blocks have had their say.
void laginp(Engine &e, Scanner &s) {
    Trc(e, "laginp");
    e.caufl.kinda = e.caufl.kinde = 1;
    e.caufl.eina = e.caufl.eine = 0;
    e.caufl.idreh = e.caufl.isenk = 0;
    for (int i = 1; i <= std::min(e.cstab.nstab + 1, 13); ++i) {
        e.caufl.aubr(i) = 0.3;
        e.caufl.aucf(i) = 0;
        e.caufl.audf(i) = 0;
        e.caufl.iunt(i) = 1;
        e.caufl.ause(i) = 0;
        e.caufl.ausf(i) = 0;
        e.caufl.kindl(i) = 1;
    }
    // The limit comes from nfeld of the control data, because nstab is set from the supports at
    // the end of this function.
    const int last_support = e.cbems.nfeld + 1;
    int pending = 1;
    // clang-format off
    const char *const lager_head =
        "(/,10X,'A U F L A G E R -  U.  R A N D B E D I N G',' U N G E N :   [KN,M,%]',/,"
        "/,10X,'          LAG. LAGER-  UNTERST.               DREHFEDER    ',' STUETZEN',/,"
        "10X,'__LAG.NR__ART__BREITE____ART_____SENKFEDER____OD. EINSP.GRD','__SENKUNG')";
    // clang-format on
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
        // The first letter decides: G gives 1, K 2, V 3 and E -1. Kinds other than G are accepted
        // at the two beam ends alone.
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
        // For K the other values of the line are not taken up, so width, springs and settlement
        // stay 0.
        if (code != 2) {
            width = s.wert(2);
            // The second word may be left out; under then stays 0, the same as for M. When present
            // it must be item 4 of the line.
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
            // wert skips the two words: number 2 is the width, 3 the vertical spring, 4 the
            // rotational value, 5 the last support of the range and 6 the settlement.
            spring = s.wert(3);
            rot = s.wert(4);
            settle = s.wert(6);
        }
        check_items(e, s, 6, {2, 4});
        int last = itrunc(s.wert(5));
        if (last == 0)
            last = first;
        if (last < 1 || last > last_support)
            mrverr(e, -3110);
        if (spring != 0)
            e.caufl.isenk = 1;
        if (settle != 0)
            e.caufl.isetz = 1;
        if (rot > 0)
            e.caufl.idreh = 1;
        for (int i = first; i <= last; ++i) {
            e.caufl.kindl(i) = code;
            double w = width;
            // Keeps the width of a V support above 0 when the line gives none.
            if (code == 3 && w == 0)
                w = 0.001;
            e.caufl.aubr(i) = w;
            bool end_fixed = false;
            if (i == 1) {
                e.caufl.kinda = code;
                if (code == 2)
                    e.caufl.aubr(1) = 0;
                // For E the size of rot is a percentage. From 99 on the end becomes a full clamp,
                // kind 3, and the percentage is cleared so that inpech derives no spring from it;
                // kindl keeps -1.
                if (code == -1) {
                    e.caufl.eina = std::fabs(rot);
                    if (e.caufl.eina >= 99) {
                        e.caufl.kinda = 3;
                        e.caufl.eina = 0;
                    }
                }
                end_fixed = e.caufl.kinda == 3;
            } else if (i == last_support) {
                e.caufl.kinde = code;
                if (code == 2)
                    e.caufl.aubr(i) = 0;
                if (code == -1) {
                    e.caufl.eine = std::fabs(rot);
                    if (e.caufl.eine >= 99) {
                        e.caufl.kinde = 3;
                        e.caufl.eine = 0;
                    }
                }
                end_fixed = e.caufl.kinde == 3;
            } else if (code != 1) {
                mrverr(e, -3140);
            }
            // A value above 0 is stored as a spring, and inpech leaves a spring that is set alone.
            // With E and -50, audf stays 0 and eina becomes 50, so inpech derives the spring from
            // the percentage.
            if (rot > 0)
                e.caufl.audf(i) = rot;
            if (spring > 0)
                e.caufl.aucf(i) = spring;
            e.caufl.iunt(i) = under;
            // Placed after the line's own spring, which it overrides: lasinp later applies steif x
            // settlement as a force, and that gives the settlement only against a spring of
            // stiffness steif.
            if (settle != 0) {
                e.caufl.ause(i) = settle;
                e.caufl.aucf(i) = e.cmrv.steif;
            }
            // A fixed end that settles or stands on a spring moves: a hinge held by a stiff
            // rotational spring, so that the clamp keeps its rotation only.
            const bool turned = (settle != 0 || spring > 0) && end_fixed;
            // A V end with settlement 0.01 thus ends as kind 1 with width 0.001, rotational spring
            // 1.0e10 and vertical spring steif. All the fields have to change together, since
            // later steps read the kind and the springs separately.
            if (turned) {
                e.caufl.audf(i) = 1.0e10;
                e.caufl.aubr(i) = 0.001;
                e.caufl.iunt(i) = 0;
                e.caufl.kindl(i) = 1;
                (i == 1 ? e.caufl.kinda : e.caufl.kinde) = 1;
            }
            {
                // the line's values as the support took them (fixity width, moving fixed end)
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
            check_items(e, s, 10);
            const int first = itrunc(s.wert(1));
            int last = itrunc(s.wert(8));
            if (last == 0)
                last = first;
            if (first < 1 || first > last_support || last < 1 || last > last_support)
                mrverr(e, -3310);
            const double bu = s.wert(2), du = s.wert(3), lu = s.wert(4), bo = s.wert(5), dob = s.wert(6),
                         lo = s.wert(7);
            // Any number other than 0 counts as fixed; number 9 belongs to the upper column and 10
            // to the lower one.
            const int fix_o = s.wert(9) != 0, fix_u = s.wert(10) != 0;
            // The lower column must be complete, as lu is a divisor below; the upper one is
            // optional and left out of the spring when lo is 0.
            if (bu == 0 || du == 0 || lu == 0)
                mrverr(e, -3320);
            for (int i = first; i <= last; ++i) {
                // The end kind is taken again from kindl and the percentage cleared, because the
                // column's stiffness now holds the end.
                const int code = e.caufl.kindl(i);
                if (i == 1) {
                    e.caufl.kinda = code;
                    e.caufl.eina = 0;
                } else if (i == last_support) {
                    e.caufl.kinde = code;
                    e.caufl.eine = 0;
                } else if (code != 1) {
                    mrverr(e, -3140);
                }
                // A column fixed at its far end resists with 4EI/l, a hinged one with 3EI/l. The
                // width enters cubed, so it must be the side in the direction of bending. With E =
                // 3.0e7, a 0.3 x 0.3 column of 3 m has I = 0.000675 and gives 27000 fixed or 20250
                // hinged.
                double k = (fix_u ? 4 : 3) * e.cbems.emod * (bu * bu * bu * du / 12) / lu;
                // Both columns turn with the same joint, so their stiffnesses add: two equal fixed
                // columns of 27000 give 54000.
                if (lo != 0)
                    k += (fix_o ? 4 : 3) * e.cbems.emod * (bo * bo * bo * dob / 12) / lo;
                // Replaces the spring that LAGER may have set, including the 1.0e10 of a moving
                // fixed end.
                e.caufl.audf(i) = k;
                if (k > 0)
                    e.caufl.idreh = 1;
                // The code LAGER gives for the letter D; the support width becomes that of the
                // lower column.
                e.caufl.iunt(i) = 1;
                e.caufl.aubr(i) = bu;
                e.caufl.stbo(i) = bo;
                e.caufl.stdo(i) = dob;
                e.caufl.stlo(i) = lo;
                e.caufl.stbu(i) = bu;
                e.caufl.stdu(i) = du;
                e.caufl.stlu(i) = lu;
                e.caufl.isto(i) = fix_o;
                e.caufl.istu(i) = fix_u;
                table_row(e, pending,
                          // clang-format off
                    "(/,10X,'S T U E T Z E N   [M,KNM]',/,"
                    "/,10X,' LAGER ___ STUETZE UNTEN ___  ___ STUETZE OBEN ____',/,"
                    "10X,'__NR___BREITE__DICKE__LAENGE__BREITE__DICKE__LAENGE','___DREHFEDER__LB___')",
                          // clang-format on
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
    // Supports 1 to 4 make 3 spans. A single support leaves 0 spans and is rejected with the same
    // number as no support at all.
    e.cstab.nstab = highest - 1;
    if (e.cstab.nstab < 1)
        mrverr(e, -3200);
    if (e.cmrv.result_on)
        for (int i = 1; i <= e.cstab.nstab + 1; ++i) {
            // The end kinds come from kinda and kinde, which may differ from kindl after a full
            // clamp; inner supports are kind 1 by the checks above.
            Putdat(e, qel::SupportRecord{.support = i,
                                         .kind = i == 1 ? e.caufl.kinda
                                                        : (i == e.cstab.nstab + 1 ? e.caufl.kinde : 1),
                                         .underpinning = e.caufl.iunt(i),
                                         .width = e.caufl.aubr(i),
                                         .spring = e.caufl.aucf(i),
                                         .rot_spring = e.caufl.audf(i),
                                         .width_above = e.caufl.stbo(i),
                                         .width_below = e.caufl.stbu(i),
                                         .thickness_above = e.caufl.stdo(i),
                                         .thickness_below = e.caufl.stdu(i),
                                         .length_above = e.caufl.stlo(i),
                                         .length_below = e.caufl.stlu(i),
                                         .fixity_above = static_cast<double>(e.caufl.isto(i)),
                                         .fixity_below = static_cast<double>(e.caufl.istu(i)),
                                         .settlement = e.caufl.ause(i)});
        }
    Trcret(e);
}

} // namespace miravo
