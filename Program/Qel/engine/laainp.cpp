// Load input: the ALAST block (part-span loads as ordinate triples), the SLAST block (whole-span loads,
// temperature and deformation jumps), and the point forces that stand for support settlements.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"

#include <cmath>
#include <vector>

namespace miravo {

namespace {
// Reads the two load blocks and hands every load to Stolod as rows of abscissa, lengths, permanent
// and live values. laainp empties the load pool and must run first; lasinp adds to it, then turns
// the settlements that laginp stored into point forces and checks that the pool holds a load at
// all. Both take the span range of a line from span_range and write the result record before the
// load is stored. Support and span data must be in place, since span lengths and settlements are
// read here.
void span_range(Engine &e, Scanner &s, int &first, int &last, int e_first, int e_last, int e_order) {
    first = itrunc(s.wert(1));
    if (first < 1 || first > e.cstab.nstab)
        mrverr(e, e_first);
    last = itrunc(s.wert(2));
    // A missing or zero second number means a single span, so the range checks below see first =
    // last.
    if (last == 0)
        last = first;
    if (last < 1 || last > e.cstab.nstab)
        mrverr(e, e_last);
    if (last < first)
        mrverr(e, e_order);
}
} // namespace

void laainp(Engine &e, Scanner &s) {
    Trc(e, "laainp");
    // Clearing the chain starts and the pool here, even when the block is absent, is what lets
    // lasinp append without a reset of its own.
    e.cbela.lstanf.fill(0);
    e.cbela.lastpl.fill(0.0);
    e.cbela.iverk = 0;
    int absent = 0;
    int pending = 1;
    inposi(e, s, "ALAST", absent);
    if (!absent) {
        while (true) {
            wertin(e, s);
            if (s.istat == -7)
                break;
            int first = 0, last = 0;
            span_range(e, s, first, last, -4010, -4020, -4030);
            if (s.ntext < 1 || s.tpos(1) != 3)
                mrverr(e, -4040);
            const char kind = s.wtext(1)[0];
            if (kind != 'Q' && kind != 'P' && kind != 'M' && kind != 'T')
                mrverr(e, -4045);
            // wert counts the numbers without the kind word, so the count is number 3, the triples
            // fill numbers 4 to 15 and the load case is number 16. That leaves room for four
            // triples.
            const int nv = itrunc(s.wert(3));
            if (nv < 1 || nv > 4)
                mrverr(e, -4046);
            // Numbers between the last triple and the load case (number 16) are not read: anything
            // but 0 there means the line was not read as written (a decimal comma, a missing value).
            check_items(e, s, 16, {3});
            // Two triples end at number 9, so 10 to 15 are checked; with four triples the range 16
            // to 15 is empty.
            check_unread(e, s, 4 + 3 * nv, 15);
            double g[5] = {}, p[5] = {}, len[5] = {}, x[5] = {};
            const double l1 = e.cstab.flae(first);
            double sum = 0;
            // Each length is the distance from the previous ordinate, the first one from the left
            // end of the span. Lengths 1.0, 2.0 and 1.5 give the abscissae 1.0, 3.0 and 4.5.
            for (int j = 1; j <= nv; ++j) {
                g[j] = s.wert(1 + 3 * j);
                p[j] = s.wert(2 + 3 * j);
                len[j] = s.wert(3 + 3 * j);
                if (len[j] < 0)
                    mrverr(e, -4050);
                // A first ordinate may lie on the support, but a later one at distance 0 would
                // make a load part of no length.
                if (j > 1 && len[j] == 0)
                    mrverr(e, -4051);
                // With l1 = 6, sum = 4 and a length of 1.995 the ordinate would lie at 5.995; the
                // length becomes 2 and the record and the listing below show that value.
                if (std::fabs(sum + len[j] - l1) < 0.01)
                    len[j] = l1 - sum; // an ordinate within 0.01 m of the span end lies on it
                sum += len[j];
                x[j] = sum;
            }
            const int lcase = itrunc(s.wert(16));
            if (e.cmrv.result_on) {
                qel::LoadRecord rec{.first_span = first,
                                    .last_span = last,
                                    .kind = kind == 'Q' ? 0 : (kind == 'P' ? 1 : (kind == 'M' ? 2 : 3)),
                                    .count = nv,
                                    .load_case = lcase};
                for (int j = 1; j <= nv; ++j)
                    rec.values[j - 1] = {g[j], p[j], len[j]};
                Putdat(e, rec);
            }
            table_row(e, pending,
                      // clang-format off
                "(/,/,10X,'E I N Z E L - LASTEN  U.  T E I L F E L D - STRE','CKENLASTEN',/,"
                "/,10X,'                    NLW  L A S T W E R T E   UND  L A E N G',' E N  [KN,M]',/,"
                "10X,'                    ------1----- ------2----- ------3----- ','------4-----',/,"
                "10X,' F E L D LAST VK N  LAST   LAENG LAST   LAENG LAST   LAENG ','LAST   LAENG',/,"
                "10X,' VON BIS  TYP LF L    G      S     G      S     G      S   ','  G      S  ',/,"
                "10X,'__NR__NR_QPMT_NR_W____P____________P____________P__________','__P_________')",
                      // clang-format on
                      9, 2, [&] {
                          // Leaves before the row is built when the listing does not keep it.
                          if (!listing_kept(e))
                              return;
                          const std::string kind_text(1, kind); // lives while the items are written
                          std::vector<plat::FmtArg> row = {first, last, kind_text, lcase, nv};
                          std::vector<plat::FmtArg> live;
                          // The permanent value and the length go on the first printed line, the
                          // live value on a second line beneath it.
                          for (int j = 1; j <= nv; ++j) {
                              row.emplace_back(g[j]);
                              row.emplace_back(len[j]);
                              live.emplace_back(p[j]);
                          }
                          listing_fmt(e, "(10X,2I4,A4,I4,I2,4(F7.2,F6.2))", row);
                          listing_fmt(e, "(10X,18X,4(F7.2,6X))", live);
                      });
            Arr2<double, 7, 4> rows{};
            int count = 0;
            // Forces and moments act at points, so every triple becomes one row of abscissa,
            // permanent and live value, with no length.
            if (kind == 'P' || kind == 'M') {
                for (int j = 1; j <= nv; ++j) {
                    ++count;
                    rows(2, count) = x[j];
                    rows(3, count) = g[j];
                    rows(4, count) = p[j];
                }
                if (count > 0)
                    Stolod(e, kind == 'P' ? 5 : 6, count, rows, first, last, lcase);
            } else {
                // Neighbouring ordinates bound one part with linear values, so nv ordinates give
                // nv - 1 rows. The length is len[j + 1], because a length belongs to the ordinate
                // at its right end: abscissae 1.0, 3.0 and 4.5 give parts from 1.0 over 2.0 and
                // from 3.0 over 1.5.
                for (int j = 1; j < nv; ++j) {
                    ++count;
                    rows(2, count) = x[j];
                    rows(3, count) = len[j + 1];
                    rows(4, count) = g[j];
                    rows(5, count) = p[j];
                    rows(6, count) = g[j + 1];
                    rows(7, count) = p[j + 1];
                }
                // A single ordinate bounds no part, so count is 0 and nothing is stored for it.
                if (count > 0)
                    Stolod(e, kind == 'Q' ? 4 : 7, count, rows, first, last, lcase);
            }
        }
    }
    Trcret(e);
}

void lasinp(Engine &e, Scanner &s) {
    Trc(e, "lasinp");
    int absent = 0;
    int pending = 1;
    inposi(e, s, "SLAST", absent);
    if (!absent) {
        while (true) {
            wertin(e, s);
            if (s.istat == -7)
                break;
            int first = 0, last = 0;
            span_range(e, s, first, last, -4110, -4120, -4130);
            if (s.ntext < 1 || s.tpos(1) != 3)
                mrverr(e, -4140);
            const std::string kind = s.wtext(1);
            // The position in this list is the code that goes into the record and selects the case
            // below, so the order must not change. Whole words are compared, which keeps T apart
            // from TR.
            static const char *const kinds[6] = {"KO", "DR", "TR", "T", "DW", "DB"};
            int code = -1;
            for (int c = 0; c < 6; ++c)
                if (kind == kinds[c])
                    code = c;
            if (code < 0)
                mrverr(e, -4145);
            check_items(e, s, 7, {3});
            const double g = s.wert(3), p = s.wert(4), s1 = s.wert(5), s2 = s.wert(6);
            const int lcase = itrunc(s.wert(7));
            if (s1 < 0 || s2 < 0)
                mrverr(e, -4150);
            if (e.cmrv.result_on) {
                qel::SpanLoadRecord rec{
                    .first_span = first, .last_span = last, .kind = code, .load_case = lcase, .g = g, .p = p};
                // The record carries a distance where the kind uses one: s1 for DR, TR, DW and DB,
                // s2 for TR. The other kinds leave these fields at their defaults.
                if (code == 1 || code == 2 || code == 4 || code == 5)
                    rec.s1 = s1;
                if (code == 2)
                    rec.s2 = s2;
                Putdat(e, rec);
            }
            table_row(
                e, pending,
                // clang-format off
                      "(/,/,10X,'FELDWEITE  S T R E C K E N L A S T E N , TEMPER','ATUR, VERFORM.SPRUENGE :',/,"
                      "/,10X,'             LASTART   L A S T W E R T E    L A E N G E N ','  [KN,M]',/,"
                      "10X,'                DW ..... G........P..........S1           ',/,"
                      "10X,'                DB ..... G........P..........S1           ',/,"
                      "10X,'                T=DT/HE. G........P                       ',/,"
                      "10X,' (VON) BIS  VK  KO ..... G........P                       ',/,"
                      "10X,' FELD  FELD LF  DR ..... G........P..........S1           ',/,"
                      "10X,'__NR____NR__NR__TR_______G________P__________S1________S2_')",
                // clang-format on
                11, 2, [&] {
                    if (code == 0 || code == 3)
                        listing_fmt(e, "(10X,2I5,I4,2X,A2,3X,2F9.3)", {first, last, lcase, kind, g, p});
                    else if (code == 2)
                        listing_fmt(e, "(10X,2I5,I4,2X,A2,3X,2F9.3,2F10.3)",
                                    {first, last, lcase, kind, g, p, s1, s2});
                    else
                        listing_fmt(e, "(10X,2I5,I4,2X,A2,3X,2F9.3,F10.3)",
                                    {first, last, lcase, kind, g, p, s1});
                });
            Arr2<double, 7, 4> rows{};
            // The codes map to the load kinds of the pool: KO 1, DR 2, TR 3, T 7, DW 8 and DB 9.
            // The place of g and p in the row differs with the kind, because the distances stand
            // before them.
            int typ = 1;
            switch (code) {
            case 0:
                typ = 1;
                rows(2, 1) = g;
                rows(3, 1) = p;
                break;
            case 1:
                typ = 2;
                rows(2, 1) = s1;
                rows(3, 1) = g;
                rows(4, 1) = p;
                break;
            case 2:
                typ = 3;
                rows(2, 1) = s1;
                rows(3, 1) = s2;
                rows(4, 1) = g;
                rows(5, 1) = p;
                break;
            // Shares kind 7 with the T lines of ALAST. Both ends get the same values, so the
            // course is constant, and the abscissa and length rows stay 0.
            case 3:
                typ = 7;
                rows(4, 1) = g;
                rows(5, 1) = p;
                rows(6, 1) = g;
                rows(7, 1) = p;
                break;
            default:
                typ = code == 4 ? 8 : 9;
                rows(2, 1) = s1;
                rows(3, 1) = g;
                rows(4, 1) = p;
            }
            Stolod(e, typ, 1, rows, first, last, lcase);
        }
    }
    // settlements: a point force STEIF x settlement against the stiff spring of the support
    for (int i = 1; i <= e.cstab.nstab + 1; ++i) {
        if (e.caufl.ause(i) == 0)
            continue;
        // laginp gave this support a spring of the same stiffness steif. The force steif x s moves
        // that spring by s: a stiffness of 1.0e8 and a settlement of 0.01 give 1.0e6, so both
        // places must use the same value.
        e.caufl.ausf(i) = e.cmrv.steif * e.caufl.ause(i);
        Arr2<double, 7, 4> rows{};
        // Support i is the left end of span i. The last support begins no span, so its force sits
        // at the right end of the last one.
        const int span = i <= e.cstab.nstab ? i : e.cstab.nstab;
        rows(2, 1) = i <= e.cstab.nstab ? 0.0 : e.cstab.flae(e.cstab.nstab);
        // Row 4, the live value, stays 0: a settlement counts as permanent and belongs to load
        // case 0.
        rows(3, 1) = e.caufl.ausf(i);
        Stolod(e, 5, 1, rows, span, span, 0);
    }
    // Tested after the settlement forces, so that they have been handed to the pool as well.
    if (e.cbela.lstanf(0) == 0)
        mrverr(e, -4000);
    Trcret(e);
}

} // namespace miravo
