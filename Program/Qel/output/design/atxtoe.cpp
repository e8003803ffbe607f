// Web openings: the section forces at both edges and the middle of every opening, the design of the
// chords above and below it with blanks for the chosen bars, the shear check of the chords and the
// chord and hanging reinforcement, from the records 546, 5461 to 5463 and 547 of the result file.
#include "Program/Qel/output/design/design.h"

#include "Program/Qel/Qel0123/listed_number.h"
#include "Program/Qel/output/design/listing.h"
#include "Program/Qel/output/results.h"
#include "incl/m03.h"
#include "incl/m06.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace qel {

using namespace design;

namespace {

struct Opening {
    OpeningForceRecord edges;                    // record 546
    std::array<OpeningDesignRecord, 3> sections; // records 5461 (left edge), 5462 (middle), 5463 (right edge)
    ChordRecord chords;                          // record 547
    std::vector<int> messages; // distinct message numbers of the records 9000 and above, at most 5
};

// Widths [m] of the openings in the order the calculation writes them: per span the first, then
// the second opening. An opening counts when it has a distance from its span end, by the same rule
// by which the calculation program passes it to the engine.
std::vector<double> opening_widths() {
    std::vector<double> widths;
    for (int i = 1; i <= kMaxSpans; ++i)
        for (int k : {i, 10 + i})
            if (m06.ov1(k) > 0.009f)
                widths.push_back(m06.ov2(k) / 100.0);
    return widths;
}

// One pass over the records from the first 546: a 546 starts the next opening, the records of its
// sections, chords and messages belong to it, any other code ends the collection.
std::vector<Opening> collect() {
    std::vector<Opening> openings;
    GroupReader reader;
    constexpr int first_section = OpeningDesignRecord::kCode;
    const ResultRecord *r = reader.next();
    while (r && r->kenn != OpeningForceRecord::kCode)
        r = reader.next();
    for (; r; r = reader.next()) {
        if (r->kenn == OpeningForceRecord::kCode) {
            openings.push_back(
                {.edges = from_record<OpeningForceRecord>(*r), .sections = {}, .chords = {}, .messages = {}});
        } else if (r->kenn >= first_section && r->kenn <= first_section + 2) {
            openings.back().sections[static_cast<std::size_t>(r->kenn - first_section)] =
                from_record<OpeningDesignRecord>(*r);
        } else if (r->kenn == ChordRecord::kCode) {
            openings.back().chords = from_record<ChordRecord>(*r);
        } else if (r->kenn >= kFirstWarningCode) {
            std::vector<int> &m = openings.back().messages;
            const int number = from_record<MessageRecord>(*r).number;
            if (m.size() < 5 && std::find(m.begin(), m.end(), number) == m.end())
                m.push_back(number);
        } else {
            break;
        }
    }
    return openings;
}

// The span number stands only on the first opening of a span.
bool first_of_span(const std::vector<Opening> &o, std::size_t k) {
    return k == 0 || o[k].edges.span != o[k - 1].edges.span;
}

void section_forces(int unit, const std::vector<Opening> &openings, const std::vector<double> &widths) {
    heading(unit, 62, 10);
    for (std::size_t k = 0; k < openings.size(); ++k) {
        const OpeningForceRecord &r = openings[k].edges;
        const double x = r.from_left, width = k < widths.size() ? widths[k] : 0.0;
        const double at[3] = {x, x + width / 2, x + width};
        for (int j = 0; j < 3; ++j) {
            const auto &v = r.at[static_cast<std::size_t>(j)];
            std::string row = plat::fmt_i(j == 0 ? r.span : 0, 2) + " " + listed(at[j], 8, 3);
            for (double f : {v.q_max, v.m_max, v.q_min, v.m_min})
                row += listed(f, 10, 2);
            if (j > 0 || !first_of_span(openings, k))
                blank(row, 1, 2);
            line(unit, fit(row, 66));
        }
    }
    table_end();
}

void chord_design(int unit, const std::vector<Opening> &openings) {
    heading(unit, 63, 0);
    for (std::size_t k = 0; k < openings.size(); ++k)
        for (int q = 0; q < 3; ++q) {
            const OpeningDesignRecord &r = openings[k].sections[static_cast<std::size_t>(q)];
            const double bottom = std::fabs(r.bottom_steel), top = std::fabs(r.top_steel);
            std::string row = plat::fmt_line("(I2,F8.3)", {openings[k].edges.span, r.x}) +
                              listed(r.bm_max, 11, 3) + rule_mark(r.rule_bm_max) + listed(r.bm_min, 11, 3) +
                              rule_mark(r.rule_bm_min) +
                              plat::fmt_line("(2(F7.2,' _______'))", {bottom, top});
            if (bottom < 0.001)
                blank(row, 35, 49);
            if (top < 0.001)
                blank(row, 50, 64);
            if (q > 0 || !first_of_span(openings, k))
                blank(row, 1, 2);
            line(unit, fit(row, 66));
        }
    table_end();
}

void chord_shear(int unit, const std::vector<Opening> &openings) {
    static constexpr double kZone3[] = {2.0, 3.0, 4.0, 4.5, 5.0};
    static constexpr double kZone2[] = {1.2, 1.8, 2.4, 2.7, 3.0};
    const int K = concrete_index();
    const double zone3 = kZone3[K - 1], zone2 = kZone2[K - 1];
    heading(unit, 68, 38);
    Block notes = fetch(681, 5);
    const int nine = column_of(notes.row(2), "9");
    put(notes.rows.at(1), nine, plat::fmt_line("(F4.2)", {zone3}));
    put(notes.rows.at(2), nine, plat::fmt_line("(F4.2)", {zone2}));
    put(notes.rows.at(3), column_of(notes.row(4), "9"), plat::fmt_line("(F5.2)", {2 * zone3}));
    const Block labels = fetch(67);
    auto note = [&](int k) { line(unit, fit(notes.row(k), std::min(notes.L, 66))); };
    for (std::size_t k = 0; k < openings.size(); ++k) {
        const Opening &o = openings[k];
        const ChordRecord &t = o.chords;
        const int upper_zone = std::max(t.upper.zone, 1), lower_zone = std::max(t.lower.zone, 1);
        std::string upper =
            plat::fmt_line("(I2,F8.3,2X,A13,F6.2,8X,I2,9X,F6.2)", {o.edges.span, t.from_left, labels.row(1),
                                                                   t.upper.depth, upper_zone, t.upper.tau});
        if (!first_of_span(openings, k))
            blank(upper, 1, 2);
        line(unit, fit(upper, 66));
        if (upper_zone == 3 && t.upper.depth < 30)
            note(1);
        if (t.upper.tau > zone3 + 0.005)
            note(2);
        line(unit, fit(plat::fmt_line("(12X,A13,F6.2,8X,I2,9X,F6.2)",
                                      {labels.row(2), t.lower.depth, lower_zone, t.lower.tau}),
                       66));
        if (lower_zone == 3 && t.lower.depth < 30)
            note(1);
        if (t.lower.tau > zone3 + 0.005)
            note(2);
        for (int m : o.messages) {
            if (m == 50142)
                note(3);
            if (m == 50143) {
                note(4);
                note(5);
            }
        }
        if (k + 1 < openings.size())
            line(unit, "");
    }
    table_end();
}

void reinforcement(int unit, const std::vector<Opening> &openings) {
    heading(unit, 64, 34);
    const Block labels = fetch(67);
    // Groups of 13 columns from column 26: a value and its blank, both empty below 0.001.
    auto blank_small = [](std::string &row, std::initializer_list<double> values) {
        int first = 26;
        for (double v : values) {
            if (v < 0.001)
                blank(row, first, first + 12);
            first += 13;
        }
    };
    for (std::size_t k = 0; k < openings.size(); ++k) {
        const ChordRecord &t = openings[k].chords;
        std::string upper = plat::fmt_line("(I2,F8.3,2X,A13,3(F6.2,' ______'))",
                                           {openings[k].edges.span, t.from_left, labels.row(1),
                                            t.upper.bottom, t.upper.top, t.upper.stirrups});
        blank_small(upper, {t.upper.bottom, t.upper.top, t.upper.stirrups});
        if (!first_of_span(openings, k))
            blank(upper, 1, 2);
        line(unit, fit(upper, 66));
        std::string lower = plat::fmt_line("(12X,A13,3(F6.2,' ______'))",
                                           {labels.row(2), t.lower.bottom, t.lower.top, t.lower.stirrups});
        blank_small(lower, {t.lower.bottom, t.lower.top, t.lower.stirrups});
        line(unit, fit(lower, 66));
        for (int side : {3, 4}) {
            const std::string label =
                labels.row(side).substr(0, static_cast<std::size_t>(std::min(labels.L, 35)));
            const double hanging = side == 3 ? t.hanging_left : t.hanging_right;
            line(unit, fit(plat::fmt_line("(12X,A35,4X,F6.2,' ______')", {label, hanging}), 66));
        }
    }
    table_end();
}

} // namespace

void Atxtoe(int &unit) {
    if (text_choice() == 0)
        return;
    const std::vector<double> widths = opening_widths();
    const std::vector<Opening> openings = collect();
    if (openings.empty())
        return;
    section_forces(unit, openings, widths);
    chord_design(unit, openings);
    chord_shear(unit, openings);
    reinforcement(unit, openings);
}

} // namespace qel
