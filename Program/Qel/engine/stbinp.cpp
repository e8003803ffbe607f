// Span input: the FELDER block (or the older FELD block) with length, sections and haunches or steps
// at the ends of every span, and the OEFFNUNG block of web openings.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"

#include <cmath>

namespace miravo {

namespace {

// Turns every span row of the input into a type code, section numbers and end lengths in e.cstab,
// then lists the row and passes it on as a result record. stbinp drives this: it clears the span
// tables, finds out which block is present, and handles its rows one at a time. For each row the
// order is fixed: decode and check, fill cstab, store_span, qwcalc, span_rows, record50, because
// the last two read the stored values back. The openings are read last, since each is checked
// against the stored length of its span and against the openings before it.
int span_code_felder(char left, char right) {
    // The position in this list plus one is the type code, and the first letter is the left end.
    // "AV", a step on the left and a haunch on the right, is the last entry and gives 9. The lists
    // lstep, lhaunch, rstep and rhaunch in stbinp depend on this order.
    static const char *const codes[9] = {"KK", "VV", "VK", "KV", "AA", "AK", "KA", "VA", "AV"};
    for (int c = 0; c < 9; ++c)
        if (codes[c][0] == left && codes[c][1] == right)
            return c + 1;
    // A pair that is not in the list counts as type 1, the constant span.
    return 1;
}

// Stores what both input forms have in common. iteil and ilang are only ever raised here, so one
// divided span, or one longer than 12, sets the flag for the whole beam; stbinp clears both before
// the first row.
void store_span(Engine &e, int k, double l, int division, double stirrups, int slab) {
    e.cstab.flae(k) = l;
    // More than 17 divisions are cut to 17 without a message.
    e.cntel.nteil(k) = division > 17 ? 17 : division;
    if (e.cntel.nteil(k) != 0)
        e.cstab.iteil = 1;
    // A slab code other than 1 or 2 leaves iplba at the default that stbinp copied from iplatt.
    // The older block passes 0 and so keeps that default.
    e.cbems.buek(k) = stirrups;
    if (slab == 1)
        e.cstab.iplba(k) = 0;
    else if (slab == 2)
        e.cstab.iplba(k) = 1;
    if (l > 12.0)
        e.cstab.ilang = 1;
}

// Takes the section numbers as arguments because fq1 and fq2 are filled differently by the two
// input forms; the remaining values come from the tables, which must be filled before the call.
void record50(Engine &e, int k, int ql, int qa, int qr) {
    if (!e.cmrv.result_on)
        return;
    Putdat(e, qel::SpanRecord{.span = k,
                              .cs_left = ql,
                              .cs_main = qa,
                              .cs_right = qr,
                              .divisions = e.cntel.nteil(k),
                              .length = e.cstab.flae(k),
                              .part_left = e.cstab.fvl(k),
                              .part_right = e.cstab.fvr(k),
                              .stirrup_area = e.cbems.buek(k)});
}

// Reads a section number from a real by cutting off its fraction. Zero, as for an omitted value,
// selects dflt, which is the main section for span ends and 1 for the main section itself.
// Negative numbers raise error -1115.
int section_number(Engine &e, double v, int dflt) {
    const int q = itrunc(v);
    if (q < 0)
        mrverr(e, -1115);
    return q == 0 ? dflt : q;
}

// One stretch of a span for the listing: its length, the sections at its start and end, the column
// of bmit that holds its width, and the word printed beside it. The array order is left end,
// middle, right end.
struct Part {
    double length;
    int from, to, column;
    const char *text;
};

// The echo rows of one span: one row for a constant span, else one per part of non-zero length.
void span_rows(Engine &e, int &pending, int k, int typ, const Part parts[3]) {
    static const char *const head =
        // clang-format off
        "(/,10X,'F E L D - A N G A B E N: ',/,"
        "/,10X,'           (TEIL)                                ','  KONSTR.   MITW.    ',/,"
        "10X,'  FELD     LAENGE    QUERS. QUERS.         AUSG. ','  BUEGEL   BREITE PLA',/,"
        "10X,'___NR.________[M]_____ANF____END___________TEILNG','_[CM2/M]____[M]___BAL')";
    // clang-format on
    const std::string letter = (e.cstab.iplba(k) == 1 && !e.cbems.itraeg) ? "P" : "B";
    // Uebctl decides whether the heading is due. After printing, its 6 lines are taken from the
    // page count and pending is cleared, so that the following spans continue the same table.
    int print_head = 0;
    Uebctl(e, e.ioprot.lines_left, 6, 3, pending, print_head);
    if (print_head) {
        listing_fmt(e, head, {});
        e.ioprot.lines_left -= 6;
        pending = 0;
    }
    // A constant span takes its length from flae and its section from the middle part, so the end
    // parts are ignored here whatever they contain.
    if (typ == 1) {
        listing_fmt(e, "(10X,I5,F12.3,2I7,3X,A8,I6,F9.1,F9.3,3X,A1)",
                    {k, e.cstab.flae(k), parts[1].from, parts[1].from, "KONST", e.cntel.nteil(k),
                     e.cbems.buek(k), e.cstab.bmit(k, 1), letter});
        e.ioprot.lines_left -= 1;
        return;
    }
    // The first printed part carries the span number, divisions and stirrups. With no left end
    // that is the middle part, so the choice of format depends on both first and p.
    bool first = true;
    for (int p = 0; p < 3; ++p) {
        const Part &pt = parts[p];
        if (pt.length == 0)
            continue;
        const double width = e.cstab.bmit(k, pt.column);
        if (first && p == 1)
            listing_fmt(e, "(10X,I5,F12.3,2I7,3X,8X,I6,F9.1,F9.3,3X,A1)",
                        {k, pt.length, pt.from, pt.to, e.cntel.nteil(k), e.cbems.buek(k), width, letter});
        else if (first)
            listing_fmt(
                e, "(10X,I5,F12.3,2I7,3X,A8,I6,F9.1,F9.3,3X,A1)",
                {k, pt.length, pt.from, pt.to, pt.text, e.cntel.nteil(k), e.cbems.buek(k), width, letter});
        else if (p == 1)
            listing_fmt(e, "(10X,5X,F12.3,2I7,26X,F9.3,3X,A1)", {pt.length, pt.from, pt.to, width, letter});
        else
            listing_fmt(e, "(10X,5X,F12.3,2I7,3X,A8,15X,F9.3,3X,A1)",
                        {pt.length, pt.from, pt.to, pt.text, width, letter});
        first = false;
        e.ioprot.lines_left -= 1;
    }
}

} // namespace

// Reads the whole span input. The type codes 1 to 7 mean the same in both forms; 8 and 9, which
// mix a haunch with a step, can arise only from FELDER.
void stbinp(Engine &e, Scanner &s) {
    Trc(e, "stbinp");
    // All 12 places are cleared, not just nstab, so nothing of an earlier input stays behind.
    // Clearing nxs matters most, because sorsni_xs adds to the points it finds there.
    for (int k = 1; k <= 12; ++k) {
        e.cstab.iplba(k) = e.cbems.iplatt;
        e.cntel.nteil(k) = 0;
        e.cntel.nxs(k) = 0;
        for (int p = 1; p <= 60; ++p)
            e.cntel.xs(p, k) = 0;
    }
    e.cstab.iteil = 0;
    int no_felder = 0, no_feld = 0;
    // The flags come back non-zero when the block is absent. Both present gives -1150, both absent
    // -1100.
    inposi(e, s, "FELDER", no_felder);
    inposi(e, s, "FELD", no_feld);
    if (!no_felder && !no_feld)
        mrverr(e, -1150);
    if (no_felder && no_feld)
        mrverr(e, -1100);
    e.cstab.ilang = 0;
    // ifvar is 0 for FELDER and 1 for FELD. It also tells how fq1, fq2 and fqr are to be read,
    // since the two branches fill them differently.
    e.cstab.ifvar = no_feld ? 0 : 1;
    int dummy = 0;
    // The searches above served as presence tests, and the last one looked for FELD, so the
    // scanner is placed again on the block that will be read.
    inposi(e, s, e.cstab.ifvar ? "FELD" : "FELDER", dummy);
    int k = 0;
    int pending = 1;
    while (true) {
        wertin(e, s);
        if (s.istat == -7)
            break;
        // Surplus rows are caught here, before anything is stored for them; missing rows are
        // caught after the loop by comparing k with nstab.
        if (++k > e.cstab.nstab)
            mrverr(e, -1110);
        // Written as a negated comparison so that a length that is not a number is refused as well
        // as zero and negative ones.
        const double l = s.wert(1);
        if (!(l > 0))
            mrverr(e, -1105);
        const int qa = section_number(e, s.wert(2), 1);
        if (e.cstab.ifvar == 0) {
            int typ = 1, ql = qa, qr = qa, division = 0;
            double fvl = 0, fvr = 0, stirrups = 0;
            int slab = 0;
            if (s.ntext == 0) {
                // wert counts numbers only, while tpos counts all items of the row. Without texts
                // the slab code is therefore number 11; with the two texts at items 5 and 8 it is
                // number 9, though it stands at the same item.
                check_items(e, s, 11);
                division = itrunc(s.wert(3));
                stirrups = s.wert(4);
                slab = itrunc(s.wert(11));
            } else {
                if (s.ntext != 2)
                    mrverr(e, -1122);
                if (s.tpos(1) != 5 || s.tpos(2) != 8)
                    mrverr(e, -1120);
                check_items(e, s, 9, {5, 8});
                division = itrunc(s.wert(3));
                stirrups = s.wert(4);
                char left = s.wtext(1)[0], right = s.wtext(2)[0];
                fvl = s.wert(5);
                ql = section_number(e, s.wert(6), qa);
                fvr = s.wert(7);
                qr = section_number(e, s.wert(8), qa);
                slab = itrunc(s.wert(9));
                for (char c : {left, right})
                    if (c != 'K' && c != 'V' && c != 'A')
                        mrverr(e, -1140);
                // A step needs a length and a section other than the main one. If either is
                // lacking, the end is treated as plain, which can turn the span into type 1.
                if (left == 'A' && (ql == qa || fvl == 0))
                    left = 'K';
                if (right == 'A' && (qr == qa || fvr == 0))
                    right = 'K';
                typ = span_code_felder(left, right);
                // The end parts may fill the span completely; the small margin allows for
                // rounding. With l = 6 and both ends 3 the middle is 0 and passes.
                if (l - fvl - fvr < -0.0001)
                    mrverr(e, -1140);
            }
            e.cstab.ftyp(k) = typ;
            // In this form fq1 is the main section, fq2 the left one and fqr the right one.
            e.cstab.fq1(k) = qa;
            e.cstab.fq2(k) = ql;
            e.cstab.fqr(k) = qr;
            e.cstab.fvl(k) = fvl;
            e.cstab.fvr(k) = fvr;
            store_span(e, k, l, division, stirrups, slab);
            qwcalc(e, k);
            {
                const bool lstep = typ == 5 || typ == 6 || typ == 9,
                           lhaunch = typ == 2 || typ == 3 || typ == 8;
                const bool rstep = typ == 5 || typ == 7 || typ == 8,
                           rhaunch = typ == 2 || typ == 4 || typ == 9;
                // A step keeps its own section over the whole part, from ql to ql, while a haunch
                // runs from ql to qa on the left and from qa to qr on the right.
                const Part parts[3] = {{fvl, lstep || lhaunch ? ql : qa, lstep ? ql : qa, 2,
                                        lstep ? "ABSATZ" : (lhaunch ? "VOUTE" : "")},
                                       {l - fvl - fvr, qa, qa, 1, ""},
                                       {fvr, rstep ? qr : qa, rstep || rhaunch ? qr : qa, 3,
                                        rstep ? "ABSATZ" : (rhaunch ? "VOUTE" : "")}};
                span_rows(e, pending, k, typ, parts);
            }
            record50(e, k, ql, qa, qr);
        } else {
            int typ = 1, ql = qa, division = 0;
            double len = 0, stirrups = 0;
            if (s.ntext == 0) {
                check_items(e, s, 9);
                division = itrunc(s.wert(8));
                stirrups = s.wert(9);
            } else {
                // The texts are kind, left and right and must stand at items 3, 4 and 5. Trailing
                // ones may be omitted; a missing left or right counts as N, no change at that end.
                for (int t = 1; t <= s.ntext && t <= 3; ++t)
                    if (s.tpos(t) != t + 2)
                        mrverr(e, -1120);
                check_items(e, s, 6, {3, 4, 5});
                const char kind = s.wtext(1)[0];
                const char left = s.ntext >= 2 ? s.wtext(2)[0] : 'N';
                const char right = s.ntext >= 3 ? s.wtext(3)[0] : 'N';
                if (kind != 'K' && kind != 'A' && kind != 'V')
                    mrverr(e, -1130);
                division = itrunc(s.wert(5));
                stirrups = s.wert(6);
                if (kind != 'K') {
                    for (char c : {left, right})
                        if (c != 'N' && c != 'V')
                            mrverr(e, -1140);
                    ql = section_number(e, s.wert(3), qa);
                    len = s.wert(4);
                    const bool lv = left == 'V', rv = right == 'V';
                    // V gives 2, 3 or 4 and A gives 5, 6 or 7 for both ends, left only or right
                    // only. With N at both ends the span is constant.
                    if (kind == 'V')
                        typ = lv && rv ? 2 : (lv ? 3 : (rv ? 4 : 1));
                    else
                        typ = lv && rv ? 5 : (lv ? 6 : (rv ? 7 : 1));
                    // One length serves both ends, so it is deducted twice when both are shaped: l
                    // = 8 and len = 1.5 leave 5.
                    const double middle = (typ == 2 || typ == 5) ? l - 2 * len : (typ == 1 ? l : l - len);
                    if (middle < -0.0001)
                        mrverr(e, -1140);
                }
            }
            // A section or length read for a span that turned out constant is dropped, so it
            // cannot reach the tables.
            if (typ == 1) {
                ql = qa;
                len = 0;
            }
            const bool left_end = typ == 2 || typ == 3 || typ == 5 || typ == 6;
            e.cstab.ftyp(k) = typ;
            // Here fq1 and fq2 follow the span from left to right, unlike in the other form. With
            // main section 1 and end section 2, type 3 stores 2 and 1, type 4 stores 1 and 2. fqr
            // stays 0, as both ends share one section.
            e.cstab.fq1(k) = left_end ? ql : qa;
            e.cstab.fq2(k) = typ == 1 ? 0 : (left_end ? qa : ql);
            e.cstab.fqr(k) = 0;
            e.cstab.fvl(k) = len;
            e.cstab.fvr(k) = 0;
            store_span(e, k, l, division, stirrups, 0);
            qwcalc(e, k);
            {
                const bool step = typ >= 5, both = typ == 2 || typ == 5;
                const bool left = both || typ == 3 || typ == 6, right = both || typ == 4 || typ == 7;
                const char *text = step ? "ABSATZ" : "VOUTE";
                // The width of a single shaped end is in column 2 of bmit on either side; column 3
                // is used only when both ends are shaped.
                const Part parts[3] = {{left ? len : 0.0, ql, step ? ql : qa, 2, text},
                                       {l - (left ? len : 0.0) - (right ? len : 0.0), qa, qa, 1, ""},
                                       {right ? len : 0.0, step ? ql : qa, ql, both ? 3 : 2, text}};
                span_rows(e, pending, k, typ, parts);
            }
            record50(e, k, ql, qa, 0);
        }
    }
    if (k != e.cstab.nstab)
        mrverr(e, -1160);
    // Three fresh tables per span, sized only now that the number of spans has been confirmed.
    e.cbuff.scratch.assign(3 * e.cstab.nstab, WTable{});
    // web openings
    e.coeffn.noeff = 0;
    int absent = 0;
    inposi(e, s, "OEFFNUNG", absent);
    int pending_o = 1;
    if (!absent) {
        while (true) {
            wertin(e, s);
            if (s.istat == -7)
                break;
            check_items(e, s, 10);
            const int span = itrunc(s.wert(1));
            if (span < 1 || span > e.cstab.nstab)
                mrverr(e, -1200);
            // Signs are dropped, so a distance entered as negative counts as its amount.
            const double a = std::fabs(s.wert(2)), b = std::fabs(s.wert(3)), h = std::fabs(s.wert(4)),
                         len = std::fabs(s.wert(5));
            if (a + len > e.cstab.flae(span))
                mrverr(e, -1210);
            if (++e.coeffn.noeff > 20)
                mrverr(e, -1220);
            // The new opening is already counted in noeff but not yet stored, so the loop ends one
            // before it.
            for (int j = 1; j < e.coeffn.noeff; ++j) {
                if (e.coeffn.ioeff(j) != span)
                    continue;
                const double lo = e.coeffn.oefa(j), hi = e.coeffn.oefa(j) + e.coeffn.oefl(j);
                if ((a >= lo && a <= hi) || (a + len >= lo && a + len < hi))
                    mrverr(e, -1230);
            }
            e.coeffn.ioeff(e.coeffn.noeff) = span;
            e.coeffn.oefa(e.coeffn.noeff) = a;
            e.coeffn.oefb(e.coeffn.noeff) = b;
            e.coeffn.oefh(e.coeffn.noeff) = h;
            e.coeffn.oefl(e.coeffn.noeff) = len;
            table_row(e, pending_o,
                      // clang-format off
                "(/,10X,'O E F F N U N G S  - A N G A B E N: ',/,"
                "/,10X,'                 ABSTAND VOM  ABSTAND VOM   OEFFN.ABMESSUNGEN  ',/,"
                "10X,'  OEFFN.  FELD   LINKEN ENDE  OBEREN RAND   HOEHE     LAENGE   ',/,"
                "10X,'___NR.____ NR.________[M]_________(M)_________(M)_______(M)____')",
                      // clang-format on
                      6, 1, [&] {
                          listing_fmt(e, "(10X,I5,I8,F15.2,F13.2,F10.2,F10.2)",
                                      {e.coeffn.noeff, span, a, b, h, len});
                      });
            if (e.cmrv.result_on) {
                Putdat(e, qel::OpeningRecord{
                              .span = span, .from_left = a, .from_top = b, .height = h, .length = len});
            }
        }
    }
    Trcret(e);
}

} // namespace miravo
