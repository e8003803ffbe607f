// The section-force and support-reaction listing of a continuous beam, from the results in memory
// and the template blocks 50 to 56, 66 and 80.
#include "Program/Qel/output/atxtsk.h"

#include "Program/Qel/Qel0123/atxte.h"
#include "Program/Qel/Qel0123/listed_number.h"
#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/output/force_tables.h"
#include "Program/Qel/output/picture_name.h"
#include "Program/Qel/output/ruvcom.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace qel {

using namespace plat::literals;

namespace {

using echo_step::blank;
using echo_step::control;
using echo_step::line;

// Switch of one table in the user's selection; it matters in text mode 3 only.
bool selected(int k) {
    return state_on(m07.text_sel(k));
}
bool short_or_long() {
    return m07.text_mode == 1 || m07.text_mode == 2;
}
// Modes 1 and 2 print the table regardless of the selection, mode 3 only when it is selected, mode
// 0 not at all. The section-force table does not use this rule, see T in Atxtsk.
bool table_due(int k) {
    return short_or_long() || (m07.text_mode == 3 && selected(k));
}
bool full_load_listed() {
    return state_on(m06.state(2));
}

void close_table() {
    control(15, 0);
    control(26, 1);
}

// Every table row has exactly 66 characters, so the fixed column ranges given to blank exist even
// when the fields end earlier.
std::string row66(std::string r) {
    r.resize(66, ' ');
    return r;
}

// Fields Fw.d of the listing, one after the other.
template <typename T> std::string fields(std::initializer_list<T> values, int w, int d) {
    std::string r;
    for (T v : values)
        r += listed(v, w, d);
    return r;
}

// The free-form line of a total with its value.
void total_line(const char *text, float value) {
    // Totals are printed by magnitude; an uplift of -120 appears as 120.0 although the check
    // compares signed values.
    line(std::string(" ") + text + plat::fmt_line("(F10.1)", {std::fabs(value)}) + " kN");
}

void heading() {
    if (m07.text_mode == 0)
        return;
    // Mode 3 with none of the six tables selected prints no heading either.
    bool any = false;
    for (int k = 1; k <= 6; ++k)
        any = any || selected(k);
    if (m07.text_mode == 3 && !any)
        return;
    echo_step::request_wide(50);
    control(9, 8);
    for (int k = 1; k < echo.v4 && k <= 25; ++k) {
        if (k == 2)
            control(30, 0, echo_step::section_mark(echo.wide(2).view(), 15));
        echo_step::row(k, echo.L);
    }
}

bool equilibrium_holds(float G, float R) {
    // Half a percent of the load above 200 kN, otherwise 1 kN; both give 1 at 200. So 1000 against
    // 1004.9 passes (tolerance 5) and 150 against 151.2 fails. A negative G falls under the fixed
    // 1 kN.
    const float tolerance = G > 200 ? G / 200 : 1.0f;
    if (std::fabs(G - R) <= tolerance)
        return true;
    line(" ");
    total_line("Resultierende der Gesamtbelastung             = ", G);
    total_line("Resultierende der Auflagerkraefte bei Vollast = ", R);
    line(" ");
    line(" ES LIEGT EIN FEHLER IN DER BERECHNUNG VOR    ");
    line(" VERAENDERN SIE BITTE DIE BELASTUNGSEINGABE   ");
    line(" ");
    control(23, 2);
    return false;
}

void field_moments(const ForceTables &t) {
    echo_step::heading_group(51, 0);
    for (int s = 1; s <= t.spans; ++s) {
        std::string r = row66(plat::fmt_i(s, 3) + listed(t.xU(s), 12, 3) + listed(t.maxU(s), 13, 3) +
                              listed(t.xL(s), 12, 3) + listed(t.maxL(s), 13, 3));
        // A moment that would print as 0.000 is blanked together with its abscissa. The first
        // moment is tested with its sign, so negative values vanish too; the second is tested by
        // magnitude.
        if (t.maxU(s) < 0.0005f)
            blank(r, 9, 29);
        if (std::fabs(t.maxL(s)) < 0.0005f)
            blank(r, 32, 62);
        line(r);
    }
    close_table();
}

void face_values(const ForceTables &t) {
    echo_step::heading_group(52, 0);
    int s = 0;
    bool first = false;
    for (int k = 1; k <= t.points; ++k) {
        // The axis at x = 0 starts the next span; points before the first such axis are passed
        // over by the s < 1 test below.
        if (t.x(k) == 0.0f && t.kind(k) == 0) {
            ++s;
            first = true;
        }
        if ((t.kind(k) != 1 && t.kind(k) != 2) || s < 1)
            continue;
        const float half = m03.length(s) / 2;
        // Drops the half of a span that faces a support of type 2: with a free left end, only
        // points from the middle to the right support are listed.
        if ((m04.type(s) == 2 && half > t.x(k)) || (m04.type(s + 1) == 2 && half < t.x(k)))
            continue;
        std::string r =
            row66(plat::fmt_i(s, 3) + "    " + listed(t.x(k), 8, 3) + "    " + listed(t.Q(k), 9, 2) + "    " +
                  listed(t.Mmax(k), 9, 2) + "    " + listed(t.Mmin(k), 9, 2));
        if (!first)
            blank(r, 1, 3);
        // Cleared only after a row is written, so the span number appears on the first printed row
        // even if earlier points were dropped.
        first = false;
        line(r);
    }
    close_table();
}

void reactions(const ForceTables &t, float G) {
    echo_step::heading_group(full_load_listed() ? 54 : 541, 8);
    int m = 0;
    bool previous_axis = false;
    for (int k = 1; k <= t.points; ++k) {
        const bool axis = t.kind(k) == 0;
        // An inner support appears as two neighbouring axis points, the end of one span and the
        // start of the next. Only the first of them counts, so two spans with axis points at k =
        // 1, 3, 4 and 6 give supports 1, 2 and 3.
        const bool counted = axis && !previous_axis;
        previous_axis = axis;
        if (!counted)
            continue;
        // m is raised before the free end is skipped; otherwise the letters and the ruvcom values
        // would slip by one support.
        if (++m > t.supports || m > kOutputSupports)
            break;
        if (m04.type(m) == 2)
            continue;
        float Mmin = t.Mmin(k), Mmax = t.Mmax(k), Ql = t.Q(k), Qr = 0;
        if (k == 1) {
            Qr = t.Q(k);
            Ql = 0;
        } else if (k < t.points) {
            // Point k closes the left span and k + 1 opens the right one: the shears go into
            // separate columns, while the moments are merged into the smallest minimum and the
            // largest maximum.
            Qr = t.Q(k + 1);
            Mmin = std::min(t.Mmin(k), t.Mmin(k + 1));
            Mmax = std::max(t.Mmax(k), t.Mmax(k + 1));
        }
        const std::string letter(1, support_letter(m));
        // A2 and eight fields of width 8 fill the 66 columns exactly: the shears stand in 11 to 18
        // and 19 to 26, the full-load reaction in 59 to 66. The blanks below rely on this layout.
        std::string r = row66(
            plat::fmt_line("(A2)", {letter}) +
            fields({Mmin, Ql, Qr, ruvcom.rmax(m), Mmax, ruvcom.rmin(m), ruvcom.rg(m), ruvcom.rv(m)}, 8, 2));
        // Zero means there is no span on that side, as at the outer supports, and the field stays
        // empty.
        if (Ql == 0)
            blank(r, 11, 18);
        if (Qr == 0)
            blank(r, 19, 26);
        if (!full_load_listed())
            blank(r, 60, 66);
        line(r);
    }
    control(15, 0);
    // The support forces come from the elastic pass before the redistribution, the shears beside them
    // from the redistributed arrangements: the two need not add up, and the reader is told why.
    if (m06.redis_pct > 0)
        line(" Auflagerkräfte aus der elastischen Berechnung, ohne Umlagerung der Stützmomente."_cp850);
    line(" ");
    total_line("Resultierende der Gesamtbelastung             = ", G);
    control(26, 1);
}

void column_table(const ForceTables &t) {
    echo_step::heading_group(66, 0);
    for (int m = 1; m <= std::min(t.supports, kOutputSupports); ++m) {
        // Only supports of type 1 with a column code get a row.
        if (m04.type(m) != 1 || m04.col_code(m) == 0)
            continue;
        const ColumnMoments c = column_moments(m);
        const std::string letter(1, support_letter(m));
        std::string r = row66(plat::fmt_line("(A4)", {letter}) + fields({c.Mao, c.Mbo, c.Mau, c.Mbu}, 13, 2));
        // Code 1 leaves out the first pair of moments and code 2 the second pair; any other code
        // shows all four.
        if (m04.col_code(m) == 1) {
            blank(r, 5, 17);
            blank(r, 18, 30);
        } else if (m04.col_code(m) == 2) {
            blank(r, 31, 43);
            blank(r, 44, 56);
        }
        line(r);
    }
    control(15, 0);
    line(" Stützenmomente positiv bei Zug auf der Stützenseite zum rechten Trägerende (wie in der"_cp850);
    line(" Ergebnisübersicht für die Lastweiterleitung)."_cp850);
    control(26, 1);
}

void zero_points() {
    // Rows 1 and 2 hold the zero points of the minimum moments, rows 3 and 4 those of the maximum
    // moments, each pair as abscissas from the left support in rising order.
    plat::Arr2<float, 4, kTableSpans> Z;
    int last = 0;
    bool due = false;
    GroupReader reader;
    reader.group_as<ZeroPointRecord>([&](const ZeroPointRecord &r) {
        const int j = r.span;
        if (j < 1 || j > kTableSpans)
            return true;
        float w[5] = {0, float(r.min_from_left), float(r.min_from_right), float(r.max_from_left),
                      float(r.max_from_right)};
        // Distances from the right end become abscissas from the left. Zero stands for no zero
        // point and must stay zero, or it would turn into the span length.
        if (w[4] != 0)
            w[4] = m03.length(j) - w[4];
        if (w[2] != 0)
            w[2] = m03.length(j) - w[2];
        // Puts the pair in rising order; the test against 0 keeps a missing point from being
        // swapped to the front.
        if (0 < w[2] && w[2] < w[1])
            std::swap(w[1], w[2]);
        if (0 < w[4] && w[4] < w[3])
            std::swap(w[3], w[4]);
        for (int i = 1; i <= 4; ++i)
            Z(i, j) = w[i];
        due = due || w[1] + w[2] + w[3] + w[4] > 0;
        last = j;
        return true;
    });
    if (!due)
        return;
    echo_step::heading_group(56, 19);
    for (int j = 1; j <= last; ++j) {
        // The maximum moments come first in each pair of columns, hence the row order 3, 1, 4, 2.
        // The value may be a tiny negative remainder of the subtraction, which signless_zero keeps
        // from printing with a minus sign.
        std::string r = row66(plat::fmt_line("(I3,1X,2F11.3,2X,2F11.3)",
                                             {j, signless_zero(Z(3, j), 3), signless_zero(Z(1, j), 3),
                                              signless_zero(Z(4, j), 3), signless_zero(Z(2, j), 3)}));
        if (Z(3, j) == 0)
            blank(r, 5, 15);
        if (Z(1, j) == 0)
            blank(r, 16, 26);
        if (Z(4, j) == 0)
            blank(r, 29, 39);
        if (Z(2, j) == 0)
            blank(r, 40, 50);
        line(r);
    }
    close_table();
}

// Mode 2 names the picture in any case, mode 3 only if it is selected.
void picture_reference(const plat::Text<8> &prefix, int selection, int number) {
    if (!(m07.graph_mode == 2 || (m07.graph_mode == 3 && state_on(m07.graph_sel(selection)))))
        return;
    line(" ");
    control(23, 4);
    control(24, 12);
    control(25, 0, std::string(qel::picture_reference(prefix.view(), number).view()));
    // The qualifier is needed: without it the name would find this function, which hides the one
    // of namespace qel.
    control(23, 2);
}

// Span category for the deep-beam limit: 0 cantilever, 1 end span, 2 interior span, 3 single span.
int span_category(int n, int j) {
    const int first = m04.type(1), last = m04.type(std::min(m04.ns, kOutputSupports));
    auto free_end = [](int t) { return t == 2; };
    auto fixed = [](int t) { return t == 3; };
    auto hinged = [](int t) { return t == 0 || t == 1; };
    // A single span has both ends in view: two hinges give 3, one hinge and one fixed end 1, two
    // fixed ends 2, and a free end 0.
    if (n == 1) {
        if (hinged(first) && hinged(last))
            return 3;
        if ((fixed(first) && hinged(last)) || (hinged(first) && fixed(last)))
            return 1;
        if (fixed(first) && fixed(last))
            return 2;
        return 0;
    }
    if (n == 2) {
        // (first, last) -> categories of spans 1 and 2
        const int left = free_end(first) ? 0 : hinged(first) ? 1 : 2;
        const int right = free_end(last) ? 0 : hinged(last) ? 1 : 2;
        int c1 = left == 0 ? 0 : left == 1 ? 1 : 2, c2 = right == 0 ? 0 : right == 1 ? 1 : 2;
        // Next to a cantilever the other span stands alone, so it is raised from end span to
        // single span if its outer end is hinged, or from interior to end span if that end is
        // fixed.
        if (left == 0 && right == 1)
            c2 = 3;
        else if (left == 1 && right == 0)
            c1 = 3;
        else if (left == 0 && right == 2)
            c2 = 1;
        else if (left == 2 && right == 0)
            c1 = 1;
        return j == 1 ? c1 : c2;
    }
    // Two cantilevers leave the middle span as a single one.
    if (n == 3 && free_end(first) && free_end(last))
        return j == 2 ? 3 : 0;
    // Later tests overrule earlier ones. With four spans and a free left end, span 1 ends as 0 and
    // span 2 as 1.
    int c = 2;
    if ((j == 1 && hinged(first)) || (j == n && hinged(last)))
        c = 1;
    if ((j == 2 && free_end(first)) || (j == n - 1 && free_end(last)))
        c = 1;
    if ((j == 1 && free_end(first)) || (j == n && free_end(last)))
        c = 0;
    return c;
}

void deep_beam_note() {
    // Limits of height over length, indexed by span_category. The added 0.00001 keeps a ratio that
    // just meets the limit out of the note.
    constexpr float kLimit[4] = {1.00001f, 0.40001f, 0.30001f, 0.50001f};
    const int n = std::min(m03.n, kTableSpans);
    std::string spans;
    for (int j = 1; j <= n; ++j) {
        const int cs = std::clamp(m03.cs(j), 1, kMaxSections);
        // The height is in cm and the length in m: 60 cm over 1.1 m gives 0.545, above the 0.5 of
        // a single span. A zero length is ruled out by the test that follows.
        const float r = m03.dim(cs, 2) / m03.length(j) / 100;
        if (m03.length(j) > 0 && r > kLimit[span_category(n, j)])
            spans += plat::fmt_line("(I2,A1)", {j, std::string(",")});
    }
    if (spans.empty())
        return;
    line(" ");
    control(26, 0);
    echo_step::request_wide(80);
    control(9, echo.N);
    std::string first(echo.wide(1).view());
    // The first 'x' of the template's first row marks where the span list goes. It overwrites the
    // text from there and is cut at the row's end, so the row keeps its length.
    const std::size_t p = first.find('x');
    if (p != std::string::npos) {
        spans.back() = ' '; // the last comma disappears
        first.replace(p, std::min(spans.size(), first.size() - p), spans.substr(0, first.size() - p));
    }
    for (int k = 1; k <= std::min(echo.N, 25); ++k)
        line(k == 1 ? first.substr(0, std::size_t(std::clamp(echo.L, 0, 70)))
                    : std::string(echo.wide(k).view().substr(0, std::size_t(std::clamp(echo.L, 0, 70)))));
    control(26, 1);
}

} // namespace

int Atxtsk(int &unit, const plat::Text<14> &print_file) {
    echo.print = unit;
    // Each of the three returns below must pack the count again.
    unpack_load_count();
    const int h = ruvcom.selfweight_held;
    const plat::Text<8> prefix(print_file.view().substr(0, 8));

    heading();
    // The long section-force table belongs to mode 2 or to selection 1 of mode 3; mode 1 does not
    // print it, though table_due would.
    const bool T = m07.text_mode == 2 || (m07.text_mode == 3 && selected(1));
    if (T)
        echo_step::heading_group(55, 0);
    std::string previous = " ";
    ForceTables t;
    // The rows are written while the records are being read into t, which is why the table's
    // heading goes out before this call.
    const bool whole = read_force_tables(t, [&](const OutputPointRecord &r, int s, bool first) {
        if (!T)
            return;
        if (first && s > 1)
            line(" ");
        std::string row = row66(plat::fmt_i(s, 3) + listed(r.x, 8, 3) +
                                fields({r.m_max, r.m_min, r.q_max, r.q_min, r.m_permanent}, 10, 2));
        if (!first)
            blank(row, 1, 3);
        // The starting value is a single blank; without padding, the compare from position 3 would
        // throw.
        previous.resize(66, ' ');
        // Compares the printed text without the span number, so a record that differs only beyond
        // the printed decimals gives no second row.
        if (row.compare(3, 62, previous, 3, 62) != 0)
            line(row);
        previous = row;
    });
    // Closed before the result is looked at, so a failure text never lands inside an open table.
    if (T)
        close_table();
    if (!whole) {
        line(" ");
        line(" " + t.failure);
        line(" Die Auflagerkräfte und die weiteren Ergebnisse fehlen."_cp850);
        pack_load_count();
        return kForcesIncomplete;
    }

    const float G = total_vertical_load(h);
    float R = 0;
    for (int m = 1; m <= t.supports; ++m)
        R += ruvcom.rv(m);
    // Without equilibrium none of the tables below is written.
    if (!equilibrium_holds(G, R)) {
        pack_load_count();
        return kForcesUnbalanced;
    }

    if (table_due(3))
        field_moments(t);
    // Values at faces and h/2 sections are listed only for a beam with design; the deep-beam note
    // further down is the counterpart for one without.
    if (m02.design != 0 && table_due(4))
        face_values(t);
    if (table_due(5)) {
        reactions(t, G);
        if (any_column(t.supports))
            column_table(t);
    }
    if (table_due(6))
        zero_points();
    picture_reference(prefix, 5, 107);
    picture_reference(prefix, 6, 108);
    if (m02.design == 0)
        deep_beam_note();
    pack_load_count();
    return kForcesListed;
}

} // namespace qel
