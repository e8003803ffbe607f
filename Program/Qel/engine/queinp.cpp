// Cross-section input: the QUERS block into the section table with kind, area and moment of inertia,
// and per span the section values and co-acting flange widths of its sections.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"

#include <algorithm>
#include <cmath>

namespace miravo {

namespace {
// Area and moment of inertia about the centroid of a web bw × h with a top flange w × t and a
// bottom flange wu × tu, by the parallel-axis rule (depths from the top).
void unequal_flanges(double w, double t, double wu, double tu, double bw, double h, double &a, double &j) {
    // Each row holds width, height and depth of the centroid, for the web between the flanges, the
    // top flange and the bottom flange.
    const double parts[3][3] = {{bw, h - t - tu, t + (h - t - tu) / 2}, {w, t, t / 2}, {wu, tu, h - tu / 2}};
    double moment = 0;
    a = 0;
    for (const auto &p : parts) {
        a += p[0] * p[1];
        moment += p[0] * p[1] * p[2];
    }
    // With no area this division gives no finite number; section_values catches that and returns
    // zeros.
    const double yc = moment / a;
    j = 0;
    for (const auto &p : parts)
        j += p[0] * p[1] * p[1] * p[1] / 12 + p[0] * p[1] * (p[2] - yc) * (p[2] - yc);
}

void section_values(const Engine &e, int n, double &a, double &j) {
    const int kind = static_cast<int>(e.cquer.qtyp(n) + 0.1);
    const double w = e.cquer.qbreit(n), h = e.cquer.qhoehe(n), bw = e.cquer.qsteg(n), t = e.cquer.qgurt(n);
    switch (kind) {
    case 1:
        a = w * h;
        j = h * h * a / 12;
        break;
    case 2:
    case 3: {
        const double a1 = t * w, a2 = (h - t) * bw;
        a = a1 + a2;
        // The centroids of flange and web lie h / 2 apart, which gives the first term; the other
        // two are their own inertias. It holds for a flange at the top or bottom. For w = 1.5, h =
        // 0.6, bw = 0.3, t = 0.15 the areas are 0.225 and 0.135, and j is about 0.01029.
        j = h * h * a1 * a2 / (4 * (a1 + a2)) + t * t * a1 / 12 + (h - t) * (h - t) * a2 / 12;
        break;
    }
    case 4:
        if (e.cquer.qbreitu(n) > 0) {
            unequal_flanges(w, t, e.cquer.qbreitu(n), e.cquer.qgurtu(n), bw, h, a, j);
            break;
        }
        // The full rectangle less the two hollows beside the web; both share the same centroid, so
        // no shift term is needed.
        a = w * h - (h - 2 * t) * (w - bw);
        j = (w * h * h * h - std::pow(h - 2 * t, 3) * (w - bw)) / 12;
        break;
    default: // given by its values
        a = e.cquer.qhoehe(n);
        j = e.cquer.qbreit(n);
    }
    // a section without height or width has no values; a span that uses it is refused (-1176)
    if (!std::isfinite(a) || !std::isfinite(j)) {
        a = 0;
        j = 0;
    }
}
} // namespace

void queinp(Engine &e, Scanner &s) {
    Trc(e, "queinp");
    int absent_q = 0, absent_p = 0;
    inposi(e, s, "QUERS", absent_q);
    inposi(e, s, "POLQUE", absent_p);
    if (!absent_q && !absent_p)
        mrverr(e, -2100);
    // POLQUE alone is enough to go on, but then there is no table to read here.
    if (absent_q) {
        Trcret(e);
        return;
    }
    int pending = 1;
    int again = 0;
    // The last search was for POLQUE, so QUERS is looked up again before its lines are read.
    inposi(e, s, "QUERS", again);
    if (again)
        mrverr(e, -2110);
    while (true) {
        wertin(e, s);
        if (s.istat == -7)
            break;
        check_items(e, s, 9);
        // The number is the index into the section table, so a number given twice keeps the values
        // of its last line.
        const int n = itrunc(s.wert(1));
        if (n < 1 || n > 30)
            mrverr(e, -2120);
        double d[7];
        for (int k = 1; k <= 6; ++k)
            d[k] = std::fabs(s.wert(k + 1));
        // An overhang below 0 is a flange narrower than the web: there is no flange beside it.
        for (int k : {4, 6})
            if (s.wert(k + 1) < 0)
                d[k] = 0;
        // The edge distances are entered in metres and kept in centimetres: 0.035 becomes 3.5. A
        // zero entry means 2 cm.
        double hso = std::fabs(s.wert(8)) * 100, hsu = std::fabs(s.wert(9)) * 100;
        if (hso == 0)
            hso = 2.0;
        if (hsu == 0)
            hsu = 2.0;
        int kind = 4;
        double w = 0, h = d[1], bw = 0, t = 0;
        // This test must come first: without a web width, the first and third values are no
        // heights but the moment of inertia and the area. They go into the width and height
        // fields, where the default case of section_values reads them.
        if (d[2] == 0) {
            kind = 5;
            w = d[1];
            h = d[3];
        } else if (d[3] == 0 && d[4] == 0 && d[5] == 0 && d[6] == 0) {
            kind = 1;
            w = d[2];
        } else if (d[5] == 0 && d[6] == 0) {
            kind = 2;
            // The overhang counts on both sides of the web: B0 = 0.3 and B1 = 0.6 give a flange
            // 1.5 wide.
            w = d[2] + 2 * d[4];
            bw = d[2];
            t = d[3];
        } else if (d[3] == 0 && d[4] == 0) {
            kind = 3;
            w = d[2] + 2 * d[6];
            bw = d[2];
            t = d[5];
        } else {
            w = d[2] + 2 * d[4];
            bw = d[2];
            t = d[3];
        }
        // a double-T section keeps its bottom flange where it differs from the top one
        const bool unequal = kind == 4 && (d[5] != d[3] || d[6] != d[4]);
        // A width of 0 marks a section without a different bottom flange, and section_values and
        // liqpol test for it. The web width is above 0 for this kind, so a real bottom flange
        // cannot be taken for the mark.
        e.cquer.qbreitu(n) = unequal ? d[2] + 2 * d[6] : 0.0;
        e.cquer.qgurtu(n) = unequal ? d[5] : 0.0;
        e.cquer.qtyp(n) = kind;
        e.cquer.qbreit(n) = w;
        e.cquer.qhoehe(n) = h;
        e.cquer.qsteg(n) = bw;
        e.cquer.qgurt(n) = t;
        e.cquer.qhso(n) = hso;
        e.cquer.qhsu(n) = hsu;
        double a = 0, j = 0;
        // The values are computed from the table, so the entries above have to be stored first.
        section_values(e, n, a, j);
        {
            // For a section given by its values these two are not heights, so the listing shows 0
            // and prints them as J and F instead.
            const double h0 = kind == 5 ? 0.0 : d[1], h1 = kind == 5 ? 0.0 : d[3];
            table_row(e, pending,
                      // clang-format off
                      "(/,10X,'Q U E R S C H N I T T S - A N G A B E N:   [M]',/,"
                      "/,10X,' QUERS.    H0     B0     H1     B1     H2     B2    ','HSO    HSU   ',/,"
                      "10X,'___NR._____J_[M4]________F_[M2]_____________________','BEW.RANDABST.')",
                      // clang-format on
                      5, 2, [&] {
                          listing_fmt(e, "(10X,I6,8F7.3,/,17X,2G14.7)",
                                      {n, h0, d[2], h1, d[4], d[5], d[6], hso / 100, hsu / 100, j, a});
                      });
        }
        if (e.cmrv.result_on) {
            qel::SectionRecord rec{
                .section = n, .kind = kind, .edge_top = hso, .edge_bottom = hsu, .inertia = j, .area = a};
            for (int k = 1; k <= 6; ++k)
                rec.dims[k - 1] = d[k];
            // The record likewise leaves out the two values that are not heights; it carries them
            // as inertia and area.
            if (kind == 5)
                rec.dims[0] = rec.dims[2] = 0;
            Putdat(e, rec);
        }
    }
    Trcret(e);
}

void qwcalc(Engine &e, int ifeld) {
    const int i = ifeld;
    const double l = e.cstab.flae(i);
    int position = 3;
    if (e.cbems.nfeld == 1)
        position = 1;
    else if (i == 1 || i == e.cbems.nfeld)
        position = ((i == 1 && e.caufl.kinda == 2) || (i == e.cbems.nfeld && e.caufl.kinde == 2)) ? 4 : 2;
    // Set at the first span and cleared by a section given by its values in any span, so the spans
    // have to be run starting with span 1.
    if (i == 1)
        e.cquer.iqdim = 1;
    const double secs[3] = {e.cstab.fq1(i), e.cstab.fq2(i), e.cstab.fqr(i)};
    for (int jj = 0; jj < 3; ++jj) {
        const int n = static_cast<int>(secs[jj]);
        // A role with number 0 is unused, and its stored values are left as they were.
        if (n == 0)
            continue;
        // A kind of 0 means that no input line has filled this section.
        if (n < 1 || n > 30 || e.cquer.qtyp(n) == 0)
            mrverr(e, -1175);
        const int kind = static_cast<int>(e.cquer.qtyp(n) + 0.1);
        const double w = e.cquer.qbreit(n), bw = e.cquer.qsteg(n), t = e.cquer.qgurt(n),
                     h = e.cquer.qhoehe(n);
        double bm = w;
        // Kinds 1 and 5 have no flange to reduce and keep the table's width, so the later cap does
        // not change it.
        if (e.cmrv.coact && kind != 1 && kind != 5) {
            double b1 = (w - bw) / 2, b2 = b1;
            // The reference length depends on the place of the span: for l = 5 it is 5 for a
            // single span, 4 for an end span, 3 for an inner span and 7.5 for a cantilever arm.
            const double l0 =
                position == 1 ? l : (position == 2 ? 0.8 * l : (position == 3 ? 0.6 * l : 1.5 * l));
            b1 = std::min(b1, l0);
            b2 = std::min(b2, l0);
            const double r = t / h;
            auto factor = [&](double b) {
                // Without an overhang the flange adds nothing, and the root below is not reached
                // with a negative value.
                if (!(b > 0))
                    return 0.0;
                const double sq = std::sqrt(b / l0);
                double k = 0;
                if (r > 0.30000001192092896)
                    k = (1.82 - 1.05 * r) - (2.83 - 3.88 * r) * sq + (1.18 - 2.33 * r) * sq * sq;
                else
                    k = (1.99 - 1.1 * r - 1.75 * r * r) - (3.52 - 4.98 * r - 4 * r * r) * sq +
                        (1.68 - 3.89 * r - 0.33 * r * r) * sq * sq;
                // The factor is the share of the overhang that counts, at most all of it. For an
                // inner span of 6 m with w = 1.5, bw = 0.3, t / h = 0.25, the overhang is 0.6 and
                // l0 is 3.6; the factor is about 0.893 and the width about 1.37.
                return std::min(k, 1.0);
            };
            bm = factor(b1) * b1 + factor(b2) * b2 + bw;
        }
        double a = 0, j = 0;
        section_values(e, n, a, j);
        if (kind == 5)
            e.cquer.iqdim = 0;
        if (jj == 0) {
            e.cstab.fj1(i) = j;
            e.cstab.ff1(i) = a;
            e.cstab.bmit(i, 1) = bm;
        }
        // Comparing numbers instead of loop positions fills every role that shares this section; a
        // later pass for the same section stores the same values again.
        if (static_cast<int>(e.cstab.fq2(i)) == n) {
            e.cstab.fj2(i) = j;
            e.cstab.ff2(i) = a;
            e.cstab.bmit(i, 2) = bm;
        }
        if (static_cast<int>(e.cstab.fqr(i)) == n) {
            e.cstab.fjr(i) = j;
            e.cstab.ffr(i) = a;
            e.cstab.bmit(i, 3) = bm;
        }
    }
}

} // namespace miravo
