// Bending design listing: the table of design moments and reinforcement per output point with
// blanks for the chosen bars and the notes on high reinforcement ratios, then the design values per
// section, the references to the design pictures and the shear part.
#include "Program/Qel/output/design/design.h"

#include "Program/Qel/Qel0123/atxte.h"
#include "Program/Qel/Qel0123/listed_number.h"
#include "Program/Qel/output/design/listing.h"
#include "Program/Qel/output/fanco.h"
#include "Program/Qel/output/results.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m06.h"
#include "platform/runtime/format.h"

#include <cmath>

namespace qel {

using namespace design;

namespace {

// The two curves of one column pair of the records 510 as fanco reads them (values only).
struct Curves {
    CurveReals X, C1, C2;
    CurveFlags F1, F2;
    int np = 0;
};

void read_curves(GroupReader &reader, CurvePair pair, Curves &c) {
    const plat::Arr<float, 12> no_lengths{};
    int i1max = 0, i2ext = 0, iS = 0, b = 0;
    float v1max = 0, v2ext = 0, vS = 0;
    fanco(reader, no_lengths, c.np, pair, i1max, i2ext, v1max, v2ext, iS, vS, b, c.X, kCurveRoom, c.C2, c.C1,
          c.F2, c.F1, 0);
    reader.rewind();
}

void bending_head(int unit) {
    line(unit, "");
    control(26, 0);
    const bool crack = state_on(m06.state(9));
    Block b = fetch(crack ? 57 : 571);
    if (crack && b.v4 >= 1 && b.v4 <= b.N)
        put(b.rows.at(static_cast<std::size_t>(b.v4 - 1)), column_of(b.row(b.v4), "x.x"),
            plat::fmt_line("(F4.2)", {m06.crack_width}));
    control(9, b.N + 1);
    for (int k = 1; k < b.v4; ++k) {
        if (k == 2)
            control(30, 0, echo_step::section_mark(b.row(2), 14));
        line(unit, b.row(k));
    }
    control(13, 0);
    for (int k = b.v4; k < b.v4 + b.v5 && k <= b.N; ++k)
        line(unit, b.row(k));
    control(14, 0);
}

// The row state kept from one record 510 to the next.
struct BendingState {
    int span = 0; // records with x = 0 seen so far
    bool first_of_span = false;
    int record = 0;
    std::string previous = std::string(22, '-') + std::string(48, ' ');
    double previous_x = -1.0;
    int previous_span = 1;
    bool note[4] = {};
};

// Columns first..last of a row (1-based).
std::string_view cols(const std::string &row, int first, int last) {
    return std::string_view(row).substr(static_cast<std::size_t>(first - 1),
                                        static_cast<std::size_t>(last - first + 1));
}

double span_length(int j) {
    return j >= 1 && j <= kMaxSpans ? m03.length(j) : 0.0;
}

double half_width(int support) {
    return support >= 1 && support <= 13 ? m04.width(support) / 200.0 : 0.0;
}

// The printed row of one record 510 (steps of the row edit), the note flags raised on the way.
std::string bending_row(const OutputPointRecord &r, double w7, double w8, double w9, double w10,
                        BendingState &s) {
    char mark1 = rule_mark(r.rule_bm_max), mark2 = rule_mark(r.rule_bm_min);
    const bool apart = w7 - w8 > 0.001;
    if (mark1 == '*' && !(w7 >= 0 && apart))
        mark1 = ' ';
    if (mark2 == '*' && !(w8 >= 0 && apart))
        mark2 = ' ';
    std::string row =
        fit(plat::fmt_line("(I2,F7.3)", {s.span, r.x}) + " " + listed(w7, 8, 2) + mark1 + listed(w8, 8, 2) +
                mark2 + plat::fmt_line("(2(F7.2,I4,' _______'))", {w9, r.bottom_bar, w10, r.top_bar}),
            70);
    if (r.bottom_bar == 0 || w9 < 2.0)
        put(row, 36, "  /  ");
    if (r.top_bar == 0 || w10 < 2.0)
        put(row, 55, "  /  ");
    if (!state_on(m06.state(9))) {
        put(row, 36, "  ___");
        put(row, 55, "  ___");
    }
    const double A = s.span >= 1 && s.span <= kMaxSpans ? m03.area(s.span) : 0.0;
    if (w9 + w10 > 0.09 * A || (concrete_index() == 1 && w9 + w10 > 0.05 * A)) {
        put(row, 36, "!");
        put(row, 55, "!");
        s.note[1] = true;
    }
    // Compression steel: the top steel under positive moments only, the bottom under negative ones.
    const bool positive = w7 > 0 && w8 >= 0, negative = w7 <= 0 && w8 < 0;
    if (positive || negative) {
        const double compression = positive ? w10 : w9, tension = positive ? w9 : w10;
        if (compression > 0.01 * A) {
            put(row, positive ? 55 : 36, "!");
            s.note[2] = true;
        }
        if (tension < compression) {
            put(row, 36, "!");
            put(row, 55, "!");
            s.note[3] = true;
        }
    }
    if (w9 < 0.001)
        blank(row, 29, 47);
    // Top steel without a bar diameter of the crack check is the compression steel of a positive
    // moment: it is required and stays in the table, with the notes that point at its column.
    if (w10 < 0.001)
        blank(row, 48, 66);
    if (!s.first_of_span)
        blank(row, 1, 2);
    s.first_of_span = false;
    return row;
}

void bending_table(int unit, const SpecialPoints &special) {
    bending_head(unit);
    GroupReader reader;
    Curves moments, steel;
    read_curves(reader, CurvePair::design_moments, moments);
    read_curves(reader, CurvePair::steel, steel);
    const int a = text_choice();
    const bool every_point = a == 2 || (a == 3 && text_selected(8));
    BendingState s;
    auto write = [&](const std::string &row) { line(unit, row.substr(0, 66)); };
    reader.group_as<OutputPointRecord>([&](const OutputPointRecord &r) {
        ++s.record;
        const double x = r.x;
        if (x == 0) {
            s.first_of_span = true;
            ++s.span;
        }
        // Values from the curves (the larger design moment raised to the smaller where it lies
        // below it); a record beyond the curves' room keeps its own values.
        const bool on_curve = s.record <= moments.np && s.record <= steel.np;
        const double w7 = on_curve ? moments.C1(s.record) : r.bm_max,
                     w8 = on_curve ? moments.C2(s.record) : r.bm_min,
                     w9 = on_curve ? steel.C1(s.record) : r.as_bottom,
                     w10 = on_curve ? steel.C2(s.record) : r.as_top;
        const std::string row = bending_row(r, w7, w8, w9, w10, s);
        if (std::fabs(x - s.previous_x) < 0.005 && cols(row, 29, 66) == cols(s.previous, 29, 66))
            return;
        const int m = r.span;
        const double L = span_length(m);
        if ((x > 0.0001 && x <= half_width(m) - 0.0001) ||
            (x < L - 0.0001 && x >= L - half_width(m + 1) + 0.0001))
            return; // inside a support; the axes stay
        if (!every_point && !special.at(0, x, s.span, m))
            return;
        // A row at the end of an inner span waits for the next row, so that of several rows at one
        // span end only the last is written.
        if (std::fabs(s.previous_x - span_length(s.previous_span)) < 0.001 &&
            std::fabs(s.previous_x - x) >= 0.001)
            write(s.previous);
        if (!(std::fabs(x - span_length(s.span)) < 0.001 && s.span != m03.n))
            write(row);
        s.previous_x = x;
        s.previous_span = s.span;
        s.previous = row;
    });
    if (s.note[1] || s.note[2] || s.note[3]) {
        line(unit, "");
        Block notes = fetch(572);
        const int percent = column_of(notes.row(1), "%");
        if (concrete_index() == 1 && percent > 1)
            notes.rows.at(0)[static_cast<std::size_t>(percent - 2)] = '5';
        for (int k = 1; k <= 3; ++k)
            if (s.note[k])
                line(unit, fit(notes.row(k), 66));
    }
    table_end();
}

} // namespace

void Atxtbe(int &unit, const plat::Text<8> &prefix) {
    const int a = text_choice(), b = graph_choice();
    SpecialPoints special;
    build_special_points(special, a == 1 || (a == 3 && (text_selected(7) || text_selected(10))) ? 1 : 0);
    if (a == 1 || a == 2 || (a == 3 && (text_selected(7) || text_selected(8))))
        bending_table(unit, special);
    if (a == 2 || (a == 3 && text_selected(9)))
        Atxtbz(unit, prefix);
    if (b == 2 || (b == 3 && graph_selected(7)))
        picture_reference(unit, prefix, 109);
    if (b == 2 || (b == 3 && graph_selected(8)))
        picture_reference(unit, prefix, 103);
    shear_part(unit, prefix, special);
}

} // namespace qel
