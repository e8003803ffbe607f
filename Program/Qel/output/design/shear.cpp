// Shear part of the design listing: the stirrup table per span side with the zone of each point and
// the total of required stirrups per side, a second pass that only decides whether the shear picture
// is worth listing, the picture reference, the note on deep beams and the closing note.
#include "Program/Qel/output/design/listing.h"

#include "Program/Qel/Qel0123/listed_number.h"
#include "Program/Qel/output/results.h"
#include "Program/Qel/output/ruvcom.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m06.h"
#include "incl/m07.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qel::design {

namespace {

// Limits of the shear stress by concrete index [MN/m²].
struct ShearLimits {
    double slab1, beam1, zone2, zone3;
};
constexpr ShearLimits kLimits[] = {
    {.slab1 = 0.35, .beam1 = 0.50, .zone2 = 1.20, .zone3 = 2.00},
    {.slab1 = 0.50, .beam1 = 0.75, .zone2 = 1.80, .zone3 = 3.00},
    {.slab1 = 0.60, .beam1 = 1.00, .zone2 = 2.40, .zone3 = 4.00},
    {.slab1 = 0.70, .beam1 = 1.10, .zone2 = 2.70, .zone3 = 4.50},
    {.slab1 = 0.80, .beam1 = 1.25, .zone2 = 3.00, .zone3 = 5.00},
};

const std::string kDashes = std::string(22, '-') + std::string(48, ' ');

bool slab(int cs) {
    return cs >= 1 && cs <= kMaxSections && m03.type(cs) == 1;
}
double depth(int cs) {
    return cs >= 1 && cs <= kMaxSections ? m03.d(cs) : 0.0;
}
double length(int j) {
    return j >= 1 && j <= kMaxSpans ? m03.length(j) : 0.0;
}
bool shear_chosen_in_text() {
    const int x10 = m07.text_sel(10), x11 = m07.text_sel(11), y9 = m07.graph_sel(9);
    const bool off = x10 == 2 || x10 == 3 || x11 == 2 || x11 == 3;
    return state_on(x10) || state_on(x11) || (off && state_on(y9));
}

// Walks the shear rows: from the first record 541 on, 541 is taken, 551 and the codes of 9000 and
// more are passed over, any other code ends the walk.
template <typename Take> void shear_rows(Take &&take) {
    constexpr int point = ShearPointRecord::kSecondPass, part = ShearPartRecord::kSecondPass;
    GroupReader reader;
    const ResultRecord *r = reader.next();
    while (r && r->kenn != point)
        r = reader.next();
    for (; r; r = reader.next()) {
        if (r->kenn == point) {
            if (!take(from_record<ShearPointRecord>(*r)))
                return;
        } else if (r->kenn != part && r->kenn < kFirstWarningCode) {
            return;
        }
    }
}

struct SpanSides {
    plat::Arr<double, 12> tmax_l{}, tmax_r{}, x_l{}, x_r{};
};

class ShearPass {
public:
    ShearPass(int unit, int pass, const SpecialPoints &special)
        : unit_(unit), print_(pass == 1), special_(special), limits_(kLimits[concrete_index() - 1]) {}

    // Runs the pass; false when it stopped at the zone-3 limit.
    bool run();

private:
    bool counts(const ShearPointRecord &r, int right_start) const;
    void prescan();
    void head();
    void out(const std::string &text) {
        if (print_)
            line(unit_, text);
    }
    void template_line(int k) { out(fit(lines_.row(k), 66)); }
    double last_stretch(double end) const;
    void close_side(double end);
    bool left_start(const ShearPointRecord &r);
    bool right_start(const ShearPointRecord &r);
    bool side_section(const ShearPointRecord &r, int haunch_section, double tmax);
    bool row(const ShearPointRecord &r);
    void end_of_span();
    bool in_printed(double x) const {
        return std::any_of(printed_.begin(), printed_.end(),
                           [&](double p) { return std::fabs(p - x) < 0.0001; });
    }
    void zone3_stop() {
        template_line(5);
        stopped_ = true;
    }

    int unit_;
    bool print_;
    const SpecialPoints &special_;
    ShearLimits limits_;
    SpanSides sides_;
    Block lines_;
    int col_span_ = 0, col_bound_ = 0, col_tau_ = 0, col_total_ = 0;
    int span_ = 0, pending_ = 0, right_start_ = 0, cs_ = 0, last_zone_ = 0;
    bool left_open_ = true, from_support_ = false;
    double total_ = 0, last_x_ = 0, last_required_ = 0, side_end_ = 0;
    double held_max_ = 0, printed_max_ = 0, previous_x_ = -1.0;
    std::string held_row_ = kDashes, previous_ = kDashes;
    std::vector<double> printed_;
    bool stopped_ = false;
};

bool ShearPass::counts(const ShearPointRecord &r, int right_start) const {
    const int j = r.span;
    if (j < 1 || j > 12)
        return false;
    const double x = r.x;
    if (x < special_.SEG(1, j) - 0.001 || x > special_.SEG(3, j) + 0.001)
        return false;
    if (right_start)
        return true;
    return !((r.part == 0 && r.q_reduced < -0.001) || (r.part != 0 && r.q_reduced > 0.001));
}

void ShearPass::prescan() {
    sides_ = {};
    int span = 0, right_start = 0;
    shear_rows([&](const ShearPointRecord &r) {
        const int j = r.span;
        if (j < 1 || j > 12)
            return true;
        if (j != span) {
            span = j;
            sides_.x_l(j) = sides_.x_r(j) = -1.0;
            right_start = r.part == 1 || r.q_reduced < -0.001 ? 1 : 0;
        }
        if (!counts(r, right_start))
            return true;
        const double x = r.x;
        if (r.part == 0) {
            sides_.tmax_l(j) = std::max(sides_.tmax_l(j), r.tau_before);
            if (sides_.x_l(j) < 0)
                sides_.x_l(j) = r.shear_zero;
            if (std::fabs(r.q_before) < 0.0005 && x < sides_.x_l(j))
                sides_.x_l(j) = x;
        } else {
            sides_.tmax_r(j) = std::max(sides_.tmax_r(j), r.tau_before);
            if (sides_.x_r(j) < 0)
                sides_.x_r(j) = r.shear_zero;
            if (std::fabs(r.q_before) < 0.0005 && x > sides_.x_r(j))
                sides_.x_r(j) = x;
        }
        return true;
    });
}

void ShearPass::head() {
    if (print_) {
        heading(unit_, 59, 24);
    } else {
        const Block b = fetch(59);
        control(26, 0);
        control(9, b.N + 1);
        control(13, 0);
        control(14, 0);
    }
    lines_ = fetch(60, 6);
    col_span_ = column_of(lines_.row(1), "x");
    col_bound_ = column_of(lines_.row(1), "9");
    col_tau_ = column_of(lines_.row(1), "tt.");
    col_total_ = column_of(lines_.row(3), "x");
    put(lines_.rows[4], column_of(lines_.row(5), "9"), plat::fmt_line("(F4.2)", {limits_.zone3}));
}

// The stretch from the last counted section to the side's end: a left side ends where the shear
// vanishes (a triangle down to zero), a right side at the support axis, where the stirrups of the
// last design section go on to the support.
double ShearPass::last_stretch(double end) const {
    return (end - last_x_) * last_required_ * (left_open_ ? 0.5 : 1.0);
}

// Closes the open side at `end`: the last stretch of the running total, and the total line unless
// the side is a slab in zone 1. Any total above 0 makes the shear picture worth listing.
void ShearPass::close_side(double end) {
    if (total_ <= 0)
        return;
    total_ += last_stretch(end);
    put(lines_.rows[2], col_total_, plat::fmt_line("(F6.2)", {total_}));
    if (!(slab(cs_) && last_zone_ == 1)) {
        template_line(3);
        ruvcom.shear_picture = 1;
    }
    out("");
}

// The end of a side's head: the section at the side's haunch end (the span's own without a haunch),
// the note on a thin section in zone 3, a blank line, and the stop above the zone-3 limit.
bool ShearPass::side_section(const ShearPointRecord &r, int haunch_section, double tmax) {
    cs_ = haunch_section != 0 ? haunch_section : m03.cs(r.span);
    if (r.zone == 3 && depth(cs_) < 30)
        template_line(4);
    out("");
    if (tmax > limits_.zone3 + 0.005) {
        zone3_stop();
        return false;
    }
    return true;
}

bool ShearPass::left_start(const ShearPointRecord &r) {
    const int j = r.span;
    pending_ = 1;
    previous_ = kDashes;
    close_side(length(j - 1));
    left_open_ = true;
    from_support_ = true;
    total_ = last_x_ = last_required_ = 0;
    side_end_ = sides_.x_l(j);
    const std::string number = plat::fmt_line("(I2)", {j});
    put(lines_.rows[0], col_span_, number);
    put(lines_.rows[5], col_span_, number);
    put(lines_.rows[0], col_bound_, plat::fmt_line("(F6.3)", {sides_.x_l(j)}));
    put(lines_.rows[0], col_tau_, plat::fmt_line("(F5.2)", {sides_.tmax_l(j)}));
    if (sides_.tmax_l(j) > 0.001)
        template_line(1);
    if (sides_.tmax_l(j) + sides_.tmax_r(j) < 0.001)
        template_line(6);
    return side_section(r, m03.cs_l(j), sides_.tmax_l(j));
}

bool ShearPass::right_start(const ShearPointRecord &r) {
    const int j = r.span;
    pending_ = 0;
    previous_ = kDashes;
    close_side(right_start_ ? length(j - 1) : side_end_);
    left_open_ = false;
    from_support_ = false;
    total_ = last_required_ = 0;
    last_x_ = sides_.x_r(j);
    if (right_start_)
        sides_.tmax_r(j) = std::max(sides_.tmax_r(j), sides_.tmax_l(j));
    const std::string number = plat::fmt_line("(I2)", {j});
    for (int k : {1, 2})
        put(lines_.rows[static_cast<std::size_t>(k - 1)], col_span_, number);
    put(lines_.rows[5], col_span_, number);
    for (int k : {1, 2}) {
        put(lines_.rows[static_cast<std::size_t>(k - 1)], col_bound_,
            plat::fmt_line("(F6.3)", {sides_.x_r(j)}));
        put(lines_.rows[static_cast<std::size_t>(k - 1)], col_tau_,
            plat::fmt_line("(F5.2)", {sides_.tmax_r(j)}));
    }
    if (sides_.tmax_r(j) > 0.001)
        template_line(right_start_ && r.q_before > 0.001 ? 1 : 2);
    if (sides_.tmax_l(j) + sides_.tmax_r(j) < 0.001)
        template_line(6);
    return side_section(r, m03.cs_r(j), sides_.tmax_r(j));
}

// One counting record: the running total, the zone, the row and whether it is written.
bool ShearPass::row(const ShearPointRecord &r) {
    const int j = r.span, side = r.part;
    const double x = r.x;
    // from the support axis to the first design section the stirrups of that section hold
    total_ += (from_support_ ? r.stirrups : (r.stirrups + last_required_) / 2) * (x - last_x_);
    from_support_ = false;
    last_required_ = r.stirrups;
    last_x_ = x;
    const double tmax = side == 0 ? sides_.tmax_l(j) : sides_.tmax_r(j);
    double f = 1.0;
    const double d = depth(cs_);
    if (slab(cs_) && d > 30) {
        f = std::clamp(20 / d + 0.33, 0.5, 1.0);
        const bool hinged_end = (j == 1 && m04.type(1) == 0 && side == 0) ||
                                (j == m03.n && m04.type(m03.n + 1) == 0 && side == 1);
        if (hinged_end)
            f = std::clamp(12 / d + 0.6, 0.7, 1.0);
    }
    const int zone = (slab(cs_) ? (limits_.slab1 + 0.004) * f >= tmax : limits_.beam1 + 0.004 >= tmax) ? 1
                     : tmax <= limits_.zone2 + 0.004                                                   ? 2
                                                                                                       : 3;
    last_zone_ = zone;
    if (print_ && !(slab(cs_) && zone == 1) && shear_chosen_in_text())
        ruvcom.shear_picture = 1;
    std::string text = fit(plat::fmt_line("(F6.3,3F8.1,F6.2,I3,F6.2,3F7.2)",
                                          {x, signless_zero(r.q_before, 1), signless_zero(r.q_haunch, 1),
                                           signless_zero(r.m, 1), r.z, zone, signless_zero(r.tau0, 2),
                                           signless_zero(r.tau, 2), r.stirrups_min, r.stirrups}),
                           70);
    if (r.stirrups > held_max_ + 0.001) {
        held_max_ = r.stirrups;
        held_row_ = text;
    }
    cs_ = m03.cs(j);
    if (slab(cs_) && zone == 1)
        blank(text, 53, 66);
    const bool duplicate = std::fabs(x - previous_x_) < 0.005 && text.compare(30, 36, previous_, 30, 36) == 0;
    if (!duplicate && (r.tau > 0.001 || r.stirrups > 0.001)) {
        const int choice = print_ ? text_choice() : graph_choice();
        const bool every_point =
            choice == 2 || (choice == 3 && (print_ ? text_selected(11) : graph_selected(9)));
        if (every_point || special_.at(1 + side + right_start_, x, j, j)) {
            out(text.substr(0, 66));
            previous_ = text;
            previous_x_ = x;
            if (print_) {
                printed_.push_back(x);
                printed_max_ = held_max_;
            }
        }
    }
    if (r.tau0 > limits_.zone3 + 0.005) {
        out("");
        zone3_stop();
        return false;
    }
    return true;
}

// The row with the largest required stirrups of a span stands in the table even when it is no
// special point.
void ShearPass::end_of_span() {
    if (std::fabs(held_max_ - printed_max_) > 0.001 ||
        (span_ >= 1 && span_ <= 12 && last_x_ > special_.SEG(3, span_) - 0.001 && !in_printed(last_x_)))
        out(held_row_.substr(0, 66));
}

bool ShearPass::run() {
    prescan();
    head();
    shear_rows([&](const ShearPointRecord &r) {
        const int j = r.span;
        if (j < 1 || j > 12)
            return true;
        if (j != span_) {
            if (span_ != 0)
                end_of_span();
            held_max_ = 0;
            held_row_ = kDashes;
            printed_.clear();
            span_ = j;
            pending_ = 0;
            previous_ = kDashes;
            right_start_ = 0;
            if (r.part == 1 || (r.q_reduced < -0.001 && sides_.tmax_r(j) == 0)) {
                right_start_ = 1;
                pending_ = 1;
                if (sides_.x_r(j) < 0)
                    sides_.x_r(j) = r.shear_zero;
            }
            if (r.q_reduced < -0.001 && sides_.tmax_r(j) > 0)
                sides_.tmax_l(j) = 0;
        }
        if (r.part == 0 && pending_ == 0 && right_start_ == 0 && !left_start(r))
            return false;
        if (pending_ == 1 && (r.part == 1 || right_start_ == 1) && !right_start(r))
            return false;
        if (counts(r, right_start_))
            return row(r);
        return true;
    });
    if (!stopped_ && span_ != 0) {
        if (std::fabs(held_max_ - printed_max_) > 0.001)
            out(held_row_.substr(0, 66));
        total_ += last_stretch(left_open_ ? side_end_ : length(span_));
        put(lines_.rows[2], col_total_, plat::fmt_line("(F6.2)", {total_}));
        if (!(slab(cs_) && last_zone_ == 1) && total_ > 0)
            template_line(3);
    }
    control(15, 0);
    out("");
    control(26, 1);
    return !stopped_;
}

// Category of span j for the deep-beam limit (0 cantilever, 1 end span, 2 inner span, 3 single
// span) by the support code C = 10 x type of the first + type of the last support; -1 where the
// table has none.
int category(int C, int n, int j) {
    auto pick = [&](std::initializer_list<int> one, std::initializer_list<int> two,
                    std::initializer_list<int> three, int first, int second, int before_last, int last) {
        if (n <= 3) {
            const auto &row = n == 1 ? one : n == 2 ? two : three;
            return static_cast<int>(row.size()) == n ? *(row.begin() + (j - 1)) : -1;
        }
        int c = 2;
        if (j == 1 && first >= 0)
            c = first;
        if (j == 2 && second >= 0)
            c = second;
        if (j == n - 1 && before_last >= 0)
            c = before_last;
        if (j == n && last >= 0)
            c = last;
        return c;
    };
    switch (C) {
    case 23:
        return pick({0}, {0, 1}, {0, 1, 2}, 0, 1, -1, -1);
    case 32:
        return pick({0}, {1, 0}, {2, 1, 0}, -1, -1, 1, 0);
    case 33:
        return pick({2}, {2, 2}, {2, 2, 2}, -1, -1, -1, -1);
    case 30:
    case 31:
        return pick({1}, {2, 1}, {2, 2, 1}, -1, -1, -1, 1);
    case 3:
    case 13:
        return pick({1}, {1, 2}, {1, 2, 2}, 1, -1, -1, -1);
    case 0:
    case 1:
    case 10:
    case 11:
        return pick({3}, {1, 1}, {1, 2, 1}, 1, -1, -1, 1);
    case 20:
    case 21:
        return pick({}, {0, 3}, {0, 1, 1}, 0, 1, -1, 1);
    case 2:
    case 12:
        return pick({}, {3, 0}, {1, 1, 0}, 1, -1, 1, 0);
    case 22:
        return pick({}, {}, {0, 3, 0}, 0, 1, 1, 0);
    default:
        return -1;
    }
}

// Whether the result file holds any shear row: the engine designs shear only when every section is
// given by its dimensions.
bool shear_designed() {
    bool any = false;
    shear_rows([&](const ShearPointRecord &) {
        any = true;
        return false;
    });
    return any;
}

// Whether a span uses a section given only by its moment of inertia (kind 7).
bool inertia_only_section() {
    for (int j = 1; j <= std::min(m03.n, kMaxSpans); ++j)
        for (int cs : {m03.cs(j), m03.cs_l(j), m03.cs_r(j)})
            if (cs >= 1 && cs <= kMaxSections && m03.type(cs) == 7)
                return true;
    return false;
}

void deep_beam_note(int unit) {
    const int n = std::min(m03.n, kMaxSpans);
    const int C = 10 * m04.type(1) + m04.type(std::clamp(m04.ns, 1, 13));
    static constexpr double kLimit[] = {1.0, 0.4, 0.3, 0.5};
    std::vector<int> deep;
    int c = 0;
    for (int j = 1; j <= n; ++j) {
        const double L = length(j);
        const double ratio = L > 0 ? depth(m03.cs(j)) / L / 100 : 0.0;
        const int cj = category(C, n, j);
        if (cj >= 0)
            c = cj;
        if (ratio > kLimit[c])
            deep.push_back(j);
    }
    if (deep.empty())
        return;
    line(unit, "");
    control(26, 0);
    Block b = fetch(81);
    control(9, b.N);
    if (b.N >= 2) {
        int at = column_of(b.row(2), "x");
        for (int j : deep) {
            const std::string number =
                j >= 10 ? " " + plat::fmt_line("(I2)", {j}) : plat::fmt_line("(I2)", {j});
            put(b.rows[1], at, number);
            at += static_cast<int>(number.size());
        }
    }
    for (int k = 1; k <= b.N; ++k)
        line(unit, b.row(k));
    control(26, 1);
}

} // namespace

void shear_part(int unit, const plat::Text<8> &prefix, const SpecialPoints &special) {
    const int a = text_choice(), b = graph_choice();
    bool stopped = false;
    if (a == 1 || a == 2 || (a == 3 && (text_selected(10) || text_selected(11))))
        stopped = !ShearPass(unit, 1, special).run();
    if (!stopped && (b == 1 || b == 2 || (b == 3 && graph_selected(9)))) {
        const bool whole = ShearPass(unit, 2, special).run();
        if (whole && (b == 2 || (b == 3 && graph_selected(9))) && ruvcom.shear_picture == 1)
            picture_reference(unit, prefix, 104);
    }
    deep_beam_note(unit);
    // After a stop at the zone-3 limit the section fails: the note that no stirrups are required
    // would say the opposite. Without a shear design there is nothing to give the all-clear for.
    if (!stopped && shear_chosen_in_text() && ruvcom.shear_picture == 0) {
        if (shear_designed()) {
            const Block b82 = fetch(82);
            if (b82.N >= 1)
                line(unit, b82.row(b82.N));
        } else {
            const Block b141 = fetch(141);
            const int k = inertia_only_section() ? 1 : 2;
            if (b141.N >= k)
                line(unit, b141.row(k));
        }
    }
}

} // namespace qel::design
