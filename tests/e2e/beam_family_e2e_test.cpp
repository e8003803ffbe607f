// The beam family end to end on the three acceptance beams, each program a real process in a
// project of the set-up tool: the beams typed through the input program's masks, calculated from
// the batch mask and their listings paged through in the window from the main mask; the listings
// against an independent stiffness solution and the design worked by hand (also for the same beams as the
// input program's save writes them), a batch with an unsolvable position, the main mask's listing path, and
// SIGTERM during the calculation and the output.
#include "Program/Qel/input/testing/typed_beam_b.h"
#include "platform/runtime/guarded.h"
#include "tests/e2e/acceptance_beams.h"
#include "tests/e2e/beam_reference.h"
#include "tests/e2e/installed_project.h"
#include "tests/e2e/typed_beam_a.h"
#include "tests/e2e/typed_beam_c.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
namespace ref = e2e::reference;

namespace {

// The number in columns [FIRST, FIRST + WIDTH) of a listing line; NaN when they are blank.
double column(const std::string &line, std::size_t first, std::size_t width) {
    if (line.size() <= first)
        return std::nan("");
    const std::string cell = line.substr(first, width);
    if (cell.find_first_not_of(' ') == std::string::npos)
        return std::nan("");
    return std::stod(cell);
}

class BeamFamily : public e2e::InstalledProject {
protected:
    BeamFamily() : InstalledProject("beam_family") {}
    // The batch mask of the input program, headless: menu item 3, the position typed over the one
    // shown, output as a batch run, the start button; the input program chains to the calculation.
    static std::string batch_keys(const std::string &name) {
        return "text \"3\"\ntext \"" + name + "\"\nkey Enter\ntext \"1\"\nkey Enter\nkey PgDn\n";
    }
    std::vector<std::string> script_env(const std::string &keys) {
        const fs::path script = tree_.root() / "ruvo1.skript";
        suite::testing::spit(script, keys);
        return {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string()};
    }
    std::vector<std::string> batch_script(const std::string &name) { return script_env(batch_keys(name)); }
    int batch(const std::string &name) { return run("ruvo1", {}, batch_script(name)); }
    // "Ausdruck ansehen" of the main mask on position NAME: its first page is dumped in the window
    // and Esc goes back; nothing else is started.
    void expect_listing_paged(const std::string &name) {
        expect_listing_paged(name, "text \"" + name + "\"\n");
    }
    // The same, with NAME_KEYS on the name field (which offers the position last worked on).
    void expect_listing_paged(const std::string &name, const std::string &name_keys) {
        const std::size_t before = run_log().size();
        std::vector<std::string> env =
            script_env("text \"4\"\n" + name_keys + "key Enter\nkey Enter\ndump liste\nkey Esc\nkey Esc\n");
        env.push_back("VEMTRAX_DUMPS=" + tree_.root().string());
        ASSERT_EQ(run("ruvo1", {}, env), 0) << run_log();
        const std::string log = run_log().substr(before);
        EXPECT_EQ(e2e::started_programs(log), std::vector<std::string>{}) << "paged in the window\n" << log;
        const std::string page = suite::testing::slurp(tree_.root() / "liste.txt");
        EXPECT_NE(page.find("Ausdruck der Position " + name + "   Seite 1 von"), std::string::npos) << page;
    }
    // An engineer's session: BEAM typed through the masks into a new position and saved, then its
    // calculation started from the batch mask; the input program chains to the calculation.
    int type_and_calculate(e2e::Beam beam);

    pid_t start_batch(const std::string &name) {
        return suite::testing::start_program(fs::path(PROGRAMS_DIR) / "ruvo1", env::config_file(root_),
                                             work(), batch_script(name), tree_.root() / "stderr.txt");
    }
    // Runs the batch mask on the first position, halting the process (which chains by replacing
    // itself) again and again with SIGSTOP until it is found running PROGRAM with its stop
    // signals taken and the position's lock held; then sends SIGTERM and lets it go on. Its exit status (-1 -
    // the signal that killed it); -1000 when it ended before it could be caught.
    int stopped_by_sigterm(const std::string &program, const fs::path &lock);
};

// The lines of the listing's table whose heading line starts with HEADING, up to its closing
// control line.
std::vector<std::string> table_lines(const std::string &listing, const std::string &heading) {
    std::vector<std::string> rows;
    bool table = false;
    std::istringstream lines(listing);
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind(heading, 0) == 0)
            table = true;
        else if (table && l.rfind("\\  15", 0) == 0)
            break;
        else if (table)
            rows.push_back(l);
    }
    return rows;
}

// The support table of the listing: per support (the free cantilever end has no row) the eight
// columns min M, Q li, Q re, max A, max M, min A, A g, A voll; a blank column is NaN.
struct SupportRow {
    char letter;
    std::array<double, 8> v;
};
std::vector<SupportRow> support_table(const std::string &listing) {
    std::vector<SupportRow> rows;
    for (const std::string &l : table_lines(listing, "Auflagerkräfte und Stützmomente"))
        if (l.size() >= 67 && l[0] == ' ' && l[1] >= 'A' && l[1] <= 'L' && l[2] == ' ') {
            SupportRow r{l[1], {}};
            for (std::size_t c = 0; c < 8; ++c)
                r.v[c] = column(l, 3 + 8 * c, 8);
            rows.push_back(r);
        }
    return rows;
}

// The field moments of the listing: per span the abscissa and value of max M (NaN when blank).
struct FieldRow {
    double x, max_m;
};
std::vector<FieldRow> field_table(const std::string &listing) {
    std::vector<FieldRow> rows;
    for (const std::string &l : table_lines(listing, "Feldmomente"))
        if (l.size() >= 4 && l[0] == ' ' && std::isdigit(static_cast<unsigned char>(l[2])))
            rows.push_back({column(l, 3, 12), column(l, 15, 13)});
    return rows;
}

// Second moment of area of a T-beam (web B0, total height H, flange BF × TF; a rectangle with
// TF = 0), m⁴, from the parts about their common centroid.
double t_beam_inertia(double b0, double h, double bf, double tf) {
    const double a1 = bf * tf, a2 = b0 * (h - tf);
    const double y1 = tf / 2, y2 = tf + (h - tf) / 2, yc = (a1 * y1 + a2 * y2) / (a1 + a2);
    return bf * tf * tf * tf / 12 + a1 * (y1 - yc) * (y1 - yc) + b0 * (h - tf) * (h - tf) * (h - tf) / 12 +
           a2 * (y2 - yc) * (y2 - yc);
}

constexpr double kE = 30000e3; // B 25, kN/m²

ref::Span prismatic(double length, double inertia) {
    return {length, [f = 1 / (kE * inertia)](double) { return f; }, {}};
}

// A beam as the session's description gives it, with its permanent and live loads.
struct Reference {
    ref::Beam beam;
    ref::Loads g, p;
};

// Beam A: the flexibility 1/(E J) runs linearly from the span section to the haunch section at
// the support over the haunch length (the sections' own values at the haunch ends).
Reference reference_a() {
    const double f1 = 1 / (kE * t_beam_inertia(0.30, 0.60, 1.20, 0.15));
    const double f2 = 1 / (kE * t_beam_inertia(0.30, 0.90, 1.20, 0.15));
    Reference r;
    r.beam.spans = {{6.0, [=](double x) { return x <= 4.5 ? f1 : f1 + (f2 - f1) * (x - 4.5) / 1.5; }, {4.5}},
                    {6.0, [=](double x) { return x >= 1.5 ? f1 : f2 + (f1 - f2) * x / 1.5; }, {1.5}}};
    r.beam.rotational_spring = {0, 0, 0};
    for (int s = 0; s < 2; ++s) {
        r.g.lines.push_back({s, 0, 6, 20, 20});
        r.p.lines.push_back({s, 0, 6, 10, 10});
    }
    return r;
}

// Beam B: the column's spring 3 E J / h (1 + 0.3333) for its fixed foot, the right end 20000
// kNm/rad; the cantilever is the first span.
Reference reference_b() {
    const double j = 0.30 * 0.60 * 0.60 * 0.60 / 12, jc = 0.30 * 0.30 * 0.30 * 0.30 / 12;
    Reference r;
    r.beam.spans = {prismatic(1.5, j), prismatic(5.0, j), prismatic(6.0, j)};
    r.beam.free_left_end = true;
    r.beam.rotational_spring = {0, 0, 3 * kE * jc / 3.0 * (1 + 0.3333), 20000};
    for (int s = 0; s < 3; ++s) {
        const double l = r.beam.spans[std::size_t(s)].length;
        r.g.lines.push_back({s, 0, l, 15, 15});
        r.p.lines.push_back({s, 0, l, 10, 10});
    }
    return r;
}

// Beam C: self-weight 25 kN/m³ · 0.30 · 0.50 m² on every span and the loads of the description;
// the temperature value T of span C is the curvature α T with α = 1e-5 1/K, the engine's default
// thermal expansion; support B settles by 1 cm; TAKEN_G is the point load taken over.
Reference reference_c(double taken_g) {
    const double j = 0.30 * 0.50 * 0.50 * 0.50 / 12;
    Reference r;
    r.beam.spans = {prismatic(5, j), prismatic(5, j), prismatic(5, j)};
    r.beam.rotational_spring = {0, 0, 0, 0};
    for (int s = 0; s < 3; ++s)
        r.g.lines.push_back({s, 0, 5, 25 * 0.30 * 0.50, 25 * 0.30 * 0.50});
    r.g.lines.push_back({0, 0, 5, 10, 10});
    r.p.lines.push_back({0, 0, 5, 5, 5});
    r.g.lines.push_back({1, 1, 2, 8, 8});
    r.p.lines.push_back({1, 1, 2, 4, 4});
    r.g.points.push_back({1, 2.5, 20});
    r.p.points.push_back({1, 2.5, 10});
    r.g.lines.push_back({2, 0, 5, 5, 15});
    r.p.lines.push_back({2, 0, 5, 2, 6});
    r.g.moments.push_back({0, 2, 12});
    r.p.moments.push_back({0, 2, 6});
    r.g.curvatures.push_back({2, 0, 5, 1e-5 * 10, 1e-5 * 10});
    r.g.settlements.push_back({1, 0.01});
    r.g.points.push_back({2, 2, taken_g});
    r.p.points.push_back({2, 2, 5});
    return r;
}

// The largest reaction of support I: the permanent one with every span's live reaction that adds.
double max_reaction(const Reference &r, int i) {
    const ref::Cases cases = ref::solve_cases(r.beam, r.g, r.p);
    double up = cases.permanent.reaction[std::size_t(i)];
    for (const ref::Solution &live : cases.live)
        up += std::max(0.0, live.reaction[std::size_t(i)]);
    return up;
}

// The reference of BEAM; TAKEN_G the load beam C takes over.
Reference reference_of(e2e::Beam b, double taken_g = e2e::kTakenOverReaction) {
    switch (b) {
    case e2e::Beam::A:
        return reference_a();
    case e2e::Beam::B:
        return reference_b();
    case e2e::Beam::C:
        return reference_c(taken_g);
    }
    return {};
}

// The bending design table of the listing: the row of FIELD (1-based) at abscissa X; its bottom
// (As,u) and top (As,o) steel in cm², NaN when blank.
struct DesignRow {
    double bottom = std::nan(""), top = std::nan("");
    bool found = false;
};
DesignRow design_row(const std::string &listing, int field, double x) {
    DesignRow r;
    bool table = false;
    int current = 0;
    std::istringstream lines(listing);
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind("Biegebemessung  (Bemessungsmomente", 0) == 0)
            table = true;
        else if (table && l.rfind("Bemessungswerte je Schnitt", 0) == 0)
            break;
        else if (table && l.size() >= 27 && l[5] == '.' && l[6] >= '0' && l[6] <= '9') {
            if (!std::isnan(column(l, 0, 3)))
                current = int(column(l, 0, 3));
            if (current == field && std::fabs(column(l, 3, 6) - x) < 0.0005) {
                r = {column(l, 28, 7), column(l, 47, 7), true};
                return r;
            }
        }
    }
    return r;
}

// The bending steel of a section whose compression zone lies in a rectangle of width B (m) and
// depth at most DEPTH, effective depth H, under the moment M (kNm), with the safety factor 1.75:
// the strain plane with 5 ‰ in the steel and the concrete strain at the edge up to 3.5 ‰ (then
// 3.5 ‰ and the steel strain down to 3 ‰) whose internal moment is 1.75 |M|; concrete stress
// rising linearly to βR = 17.5 MN/m² (B 25) at 1.35 ‰ and constant beyond, βS = 500 MN/m².
// Returns As = D / βS in cm² (NaN when the zone leaves the rectangle or compression steel is
// needed).
double required_steel(double b, double depth, double h, double m) {
    const double beta_r = 17.5e3, beta_s = 500e3, target = 1.75 * std::fabs(m);
    struct Zone {
        double x, force, moment;
    };
    auto zone = [&](double ec, double es) {
        const double x = ec / (ec + es) * h;
        double force, a;
        if (ec <= 1.35) {
            force = b * x * beta_r * ec / 1.35 / 2;
            a = x / 3;
        } else {
            const double ramp = x * 1.35 / ec, full = x - ramp;
            const double f1 = b * full * beta_r, f2 = b * ramp * beta_r / 2;
            force = f1 + f2;
            a = (f1 * full / 2 + f2 * (full + ramp / 3)) / force;
        }
        return Zone{x, force, force * (h - a)};
    };
    Zone z{};
    if (zone(3.5, 5).moment >= target) {
        double lo = 1e-6, hi = 3.5;
        for (int i = 0; i < 200; ++i)
            (zone((lo + hi) / 2, 5).moment < target ? lo : hi) = (lo + hi) / 2;
        z = zone((lo + hi) / 2, 5);
    } else {
        if (zone(3.5, 3).moment < target)
            return std::nan("");
        double lo = 3, hi = 5; // the moment falls as the steel strain grows
        for (int i = 0; i < 200; ++i)
            (zone(3.5, (lo + hi) / 2).moment > target ? lo : hi) = (lo + hi) / 2;
        z = zone(3.5, (lo + hi) / 2);
    }
    if (z.x > depth)
        return std::nan("");
    return z.force / beta_s * 1e4;
}

// The sections designed by hand per beam: the bottom steel at the largest field moment of a span
// and the top steel over a support (the listing's row at its abscissa in the given field).
struct DesignCase {
    int span;           // 0-based, its field maximum
    double b, depth, h; // compression zone of the field section
    int support;        // 0-based; -1: none
    int row_field;      // the design row of the support: field (1-based) and abscissa
    double row_x;
    double support_b, support_depth, support_h;
};
DesignCase design_case(e2e::Beam b) {
    switch (b) {
    case e2e::Beam::A: // flange 120 × 15 at the top; at the face of B the web 30 cm, the haunch
                       // 60 + 30 · 1.35 / 1.50 = 87 cm deep there
        return {0, 1.20, 0.15, 0.56, 1, 1, 6.0, 0.30, 0.72, 0.83};
    case e2e::Beam::B: // span 6 m; over B on its column
        return {2, 0.30, 0.60, 0.56, 2, 2, 5.0, 0.30, 0.60, 0.56};
    case e2e::Beam::C: // span 1; over C, where the settlement of B leaves a hogging moment
        return {0, 0.30, 0.50, 0.46, 2, 2, 5.0, 0.30, 0.50, 0.46};
    }
    return {};
}

// Puts the acceptance beams into the project as positions 1, 2, 3.
void add_acceptance_positions(const fs::path &root, const fs::path &scratch) {
    int k = 0;
    for (e2e::Beam b : {e2e::Beam::A, e2e::Beam::B, e2e::Beam::C}) {
        const fs::path input = scratch / (std::string(e2e::position_name(b)) + ".arb1");
        suite::testing::spit(input, e2e::acceptance_input(b));
        std::string msg;
        ASSERT_EQ(env::add_position(root, e2e::position_name(b), "Q.065", msg, input), ++k) << msg;
    }
}

// The largest moment in span S (0-based) under the six live-load arrangements whose moments the
// listing's field table takes: the field's own and its complement, and the extreme and the
// opposite arrangement of each of its supports; the span's ends included.
std::vector<ref::Solution> span_arrangements(const Reference &r, int s) {
    const int n = int(r.beam.spans.size());
    const std::vector<int> own = ref::field_spans(s, n), left = ref::support_extreme_spans(s, n),
                           right = ref::support_extreme_spans(s + 1, n);
    std::vector<ref::Solution> all;
    for (const std::vector<int> &spans :
         {own, ref::complement(own, n), left, ref::complement(left, n), right, ref::complement(right, n)})
        all.push_back(ref::arrangement(r.beam, r.g, r.p, spans));
    return all;
}
ref::Extreme field_envelope(const Reference &r, int s) {
    ref::Extreme best;
    for (const ref::Solution &sol : span_arrangements(r, s)) {
        const ref::Extreme e = ref::field_maximum(sol, s, r.beam.spans[std::size_t(s)].length);
        if (e.m > best.m)
            best = e;
    }
    return best;
}

// The listing LIST of BEAM against the stiffness solution of its reference R: per support the
// reactions and the extreme support moments, per span the field maximum, and the design of one
// field and one support section by hand. The listing prints support values to 0.01 kN(m) and field
// moments to 0.001 kNm; the engine reads the input as the converter writes it (lengths to 0.0001 m,
// the haunch ends moved by 0.0001 m, springs to whole kNm/rad), which moves no value by more than
// 1e-4 of itself: tolerance 0.006 + 1e-4 |value|. The abscissa of a field maximum is the listing's
// point of zero shear, to 0.001 m.
void expect_listing_of(const std::string &list, e2e::Beam b, const Reference &r) {
    const int n = int(r.beam.spans.size());
    const ref::Cases cases = ref::solve_cases(r.beam, r.g, r.p);
    auto near = [](double got, double want) { EXPECT_NEAR(got, want, 0.006 + 1e-4 * std::fabs(want)); };

    const std::vector<SupportRow> rows = support_table(list);
    const int first = r.beam.free_left_end ? 1 : 0;
    ASSERT_EQ(int(rows.size()), n + 1 - first) << list;
    for (int i = first; i <= n; ++i) {
        const SupportRow &row = rows[std::size_t(i - first)];
        SCOPED_TRACE(std::string("support ") + row.letter);
        // Reactions: permanent, full load, and the permanent part with every span's live
        // reaction of one sign.
        double up = cases.permanent.reaction[std::size_t(i)], down = up;
        for (const ref::Solution &live : cases.live)
            (live.reaction[std::size_t(i)] > 0 ? up : down) += live.reaction[std::size_t(i)];
        near(row.v[6], cases.permanent.reaction[std::size_t(i)]);
        near(row.v[7], cases.full.reaction[std::size_t(i)]);
        near(row.v[3], up);
        near(row.v[5], down);
        // Support moments under the live-load patterns of the neighbouring spans and their
        // complement; at a hinged end support both are 0. Over a spring the moment jumps by
        // the spring's moment: the extreme of the two faces counts.
        auto faces = [&](const ref::Solution &sol) {
            std::vector<double> m;
            if (i > 0)
                m.push_back(sol.support_moment[std::size_t(i)]);
            if (i < n)
                m.push_back(sol.ma[std::size_t(i)]);
            return m;
        };
        const std::vector<int> least = ref::support_extreme_spans(i, n);
        const std::vector<double> low = faces(ref::arrangement(r.beam, r.g, r.p, least));
        const std::vector<double> high = faces(ref::arrangement(r.beam, r.g, r.p, ref::complement(least, n)));
        near(row.v[0], *std::min_element(low.begin(), low.end()));
        near(row.v[4], *std::max_element(high.begin(), high.end()));
    }

    const std::vector<FieldRow> fields = field_table(list);
    ASSERT_EQ(int(fields.size()), n) << list;
    for (int s = first; s < n; ++s) {
        SCOPED_TRACE("span " + std::to_string(s + 1));
        const ref::Extreme e = field_envelope(r, s);
        if (e.m <= 0) {
            EXPECT_TRUE(std::isnan(fields[std::size_t(s)].max_m)) << "no positive field moment";
            continue;
        }
        near(fields[std::size_t(s)].max_m, e.m);
        EXPECT_NEAR(fields[std::size_t(s)].x, e.x, 0.0015);
    }

    // The design of one field and one support section by hand; the engine stops its strain
    // iteration when the moment is within 1 %: the steel lies between that of 0.99 M and 1.01 M,
    // give or take the listing's 0.01 cm².
    auto steel_within = [](double got, double b, double depth, double h, double m) {
        EXPECT_GE(got, required_steel(b, depth, h, 0.99 * m) - 0.006);
        EXPECT_LE(got, required_steel(b, depth, h, 1.01 * m) + 0.006);
    };
    const DesignCase d = design_case(b);
    const ref::Solution field = ref::arrangement(r.beam, r.g, r.p, ref::field_spans(d.span, n));
    const ref::Extreme e = ref::field_maximum(field, d.span, r.beam.spans[std::size_t(d.span)].length);
    const DesignRow bottom = design_row(list, d.span + 1, fields[std::size_t(d.span)].x);
    ASSERT_TRUE(bottom.found) << list;
    {
        SCOPED_TRACE("bottom steel, span " + std::to_string(d.span + 1));
        steel_within(bottom.bottom, d.b, d.depth, d.h, e.m);
    }
    if (d.support < 0)
        return;
    // Over a support the section is designed for the moment at the support's face, half its width
    // of 30 cm from the axis in the span left of it, under the support's extreme arrangement.
    const DesignRow top = design_row(list, d.row_field, d.row_x);
    ASSERT_TRUE(top.found) << list;
    const ref::Solution over = ref::arrangement(r.beam, r.g, r.p, ref::support_extreme_spans(d.support, n));
    SCOPED_TRACE("top steel, support " + std::to_string(d.support));
    steel_within(top.top, d.support_b, d.support_depth, d.support_h,
                 over.moment(d.row_field - 1, d.row_x - 0.15));
}

// The listing of each acceptance beam, its input written as the input program saves it, against
// the stiffness solution.
TEST_F(BeamFamily, ListingsAgreeWithTheStiffnessSolution) {
    add_acceptance_positions(root_, tree_.root());
    int number = 0;
    for (e2e::Beam b : {e2e::Beam::A, e2e::Beam::B, e2e::Beam::C}) {
        SCOPED_TRACE(e2e::position_name(b));
        ++number;
        ASSERT_EQ(batch(e2e::position_name(b)), 0) << run_log();
        expect_listing_of(listing(number), b, reference_of(b));
    }
}

// The keys that open a new position NAME with a line of description TEXT on the main mask.
std::string new_position(const char *name, const char *text) {
    return std::string("text \"1\"\nkey Enter\ntext \"") + name + "\"\nkey Enter\nkey PgDn\ntext \"" + text +
           "\"\nkey Enter\nkey PgDn 3\n";
}

// The keys that type BEAM into a new position through the masks and save it.
std::string typed_keys(e2e::Beam beam) {
    switch (beam) {
    case e2e::Beam::A:
        return e2e::typed_beam_a_script();
    case e2e::Beam::B:
        return new_position("TRAEGER_B", "Kragträger mit Stütze") + qel::typed_beam::typed_beam_b_script();
    case e2e::Beam::C: // the calculation and output options as they come
        return new_position("TRAEGER_C", "Dreifeldträger") + e2e::beam_c_script() +
               "key Enter\nkey Enter\nkey Enter\n";
    }
    return {};
}

int BeamFamily::type_and_calculate(e2e::Beam beam) {
    return run("ruvo1", {}, script_env(typed_keys(beam) + batch_keys(e2e::position_name(beam))));
}

// The three beams typed through the masks, one engineer's session each, in one project: each is
// saved, calculated from the batch mask through the calculation and the output program, and its
// listing agrees with the stiffness solution of the beam as typed. Beam B goes first: beam C takes
// its largest reaction at A over from B's result summary, which shows it to 0.1 kN. Then each
// print list is paged through in the window from the main mask.
TEST_F(BeamFamily, TypedBeamsRunThroughTheChainAndAgreeWithTheStiffnessSolution) {
    const double taken = std::round(max_reaction(reference_b(), 1) * 10) / 10;
    struct Typed {
        e2e::Beam beam;
        int number;
    };
    const Typed typed[] = {{e2e::Beam::B, 1}, {e2e::Beam::C, 2}, {e2e::Beam::A, 3}};
    for (const Typed &t : typed) {
        SCOPED_TRACE(e2e::position_name(t.beam));
        const std::size_t before = run_log().size();
        ASSERT_EQ(type_and_calculate(t.beam), 0)
            << suite::testing::slurp(tree_.root() / "stderr.txt") << run_log();
        const std::string log = run_log().substr(before);
        EXPECT_EQ(e2e::started_programs(log), (std::vector<std::string>{"ruvo4", "ruvoa", "stapel"})) << log;
        if (t.beam != e2e::Beam::A) // beam A: below
            expect_listing_of(listing(t.number), t.beam, reference_of(t.beam, taken));
        EXPECT_NE(listing(t.number).rfind("\\   2   0"), std::string::npos) << "the print list is closed";
        // Its pictures: the print list's picture lines name the position's picture files.
        std::vector<std::string> pictures;
        std::istringstream lines(listing(t.number));
        for (std::string l; std::getline(lines, l);)
            if (l.rfind("\\  25   0", 0) == 0)
                pictures.push_back(l.substr(13, l.find_last_not_of(" \r") - 12));
        EXPECT_FALSE(pictures.empty());
        for (const std::string &p : pictures)
            EXPECT_TRUE(fs::is_regular_file(project() / p)) << p;
    }
    for (const Typed &t : typed) {
        SCOPED_TRACE(e2e::position_name(t.beam));
        expect_listing_paged(e2e::position_name(t.beam));
        const std::string page = suite::testing::slurp(tree_.root() / "liste.txt");
        EXPECT_NE(
            page.find(std::string("Ausdruck der Position ") + e2e::position_name(t.beam) + "   Seite 1 von"),
            std::string::npos)
            << page;
        EXPECT_NE(page.find(std::string("POS.: ") + e2e::position_name(t.beam)), std::string::npos) << page;
    }
    for (const auto &f : fs::directory_iterator(project() / ".locks"))
        EXPECT_NE(f.path().extension(), ".lck") << "lock left: " << f.path().filename();
}

// Beam A typed through the masks: the masks give span 2 a cross-section of its own (1, 2 and the
// haunch section 3 in place of 1 and 2); its listing is the haunched beam's all the same.
TEST_F(BeamFamily, TypedBeamAListingAgreesWithTheStiffnessSolution) {
    ASSERT_EQ(type_and_calculate(e2e::Beam::A), 0) << run_log();
    expect_listing_of(listing(1), e2e::Beam::A, reference_a());
}

// Closed forms of the reference's imposed deformations on two equal hinged spans l (E J): the
// middle support settled by d carries M = 3 E J d / l²; a uniform curvature k over both spans
// gives M = -1.5 E J k there.
TEST(BeamReference, SettlementAndCurvatureAgreeWithClosedForms) {
    const double l = 5, ej = kE * 0.3 * 0.5 * 0.5 * 0.5 / 12;
    ref::Beam beam;
    beam.spans = {prismatic(l, ej / kE), prismatic(l, ej / kE)};
    beam.rotational_spring = {0, 0, 0};
    struct Case {
        const char *what;
        ref::Loads loads;
        double moment;
    };
    ref::Loads settled, curved;
    settled.settlements.push_back({1, 0.01});
    curved.curvatures = {{0, 0, l, 1e-4, 1e-4}, {1, 0, l, 1e-4, 1e-4}};
    for (const Case &c : {Case{"settlement", settled, 3 * ej * 0.01 / (l * l)},
                          Case{"curvature", curved, -1.5 * ej * 1e-4}}) {
        const ref::Solution sol = ref::solve(beam, c.loads);
        EXPECT_NEAR(sol.support_moment[1], c.moment, 1e-9 * std::fabs(c.moment)) << c.what;
        EXPECT_NEAR(sol.reaction[0] + sol.reaction[1] + sol.reaction[2], 0, 1e-9) << c.what;
    }
}

using e2e::started_programs;

// A beam that cannot stand: one support between two cantilevers.
std::string unstable_input() {
    e2e::fill_beam(e2e::Beam::B);
    qel::m03.n = 2;
    qel::m04.ns = 3;
    qel::m04.type(3) = 2;
    qel::m04.rot_spring(3) = 0;
    qel::m04.col_code(3) = 0;
    return e2e::saved_input();
}

// Five positions calculated from the batch mask one after the other, one unsolvable and one whose
// input file is cut: every run goes through the calculation and the output program to the batch
// controller without a message box; the unsolvable beam is stated in its listing; the cut input is
// never calculated: the calculation stops towards the batch controller with the reason in the run
// log and in its print list, which replaces the listing of an earlier run; the other listings are
// whole, and no lock is left.
TEST_F(BeamFamily, BatchRunsEveryPositionAndReportsTheFailedOnes) {
    add_acceptance_positions(root_, tree_.root());
    const std::string whole = e2e::acceptance_input(e2e::Beam::A);
    struct Broken {
        const char *name;
        std::string input;
    };
    int number = 3;
    for (const Broken &b :
         {Broken{"KIPPT", unstable_input()}, Broken{"ABGESCHNITTEN", whole.substr(0, whole.size() / 2)}}) {
        const fs::path input = tree_.root() / (std::string(b.name) + ".arb1");
        suite::testing::spit(input, b.input);
        std::string msg;
        ASSERT_EQ(env::add_position(root_, b.name, "Q.065", msg, input), ++number) << msg;
    }

    suite::testing::spit(project() / "dat0005.003", "LISTE EINES FRUEHEREN LAUFS\r\n");

    // A run that calculated nothing ends with its failure's status, through the batch controller.
    for (const char *name : {"TRAEGER_A", "TRAEGER_B", "KIPPT", "TRAEGER_C", "ABGESCHNITTEN"}) {
        const bool fails = std::string(name) == "KIPPT" || std::string(name) == "ABGESCHNITTEN";
        ASSERT_EQ(batch(name), fails ? plat::kExitFault : 0) << name << "\n" << run_log();
    }
    const std::string log = run_log();
    std::vector<std::string> chain;
    for (int k = 0; k < 4; ++k)
        chain.insert(chain.end(), {"ruvo4", "ruvoa", "stapel"});
    chain.insert(chain.end(), {"ruvo4", "stapel"});
    EXPECT_EQ(started_programs(log), chain) << log;
    EXPECT_EQ(log.find("MSGBOX|"), std::string::npos) << "nothing waits for an answer\n" << log;
    EXPECT_EQ(log.find("EDITOR|"), std::string::npos) << "a batch run shows no listing\n" << log;

    struct Expected {
        int number;
        std::size_t supports; // rows of the support table
    };
    for (const Expected e : {Expected{1, 3}, Expected{2, 3}, Expected{3, 4}}) {
        SCOPED_TRACE(e.number);
        const std::string list = listing(e.number);
        EXPECT_EQ(support_table(list).size(), e.supports) << list;
        EXPECT_NE(list.find("Biegebemessung"), std::string::npos);
        EXPECT_NE(list.rfind("\\   2   0"), std::string::npos) << "the print list is closed";
    }
    const std::string failed = listing(4);
    EXPECT_NE(failed.find("nicht ordnungsgemäß beendet"), std::string::npos) << failed;
    EXPECT_NE(failed.find("System verschieblich"), std::string::npos) << failed;
    EXPECT_TRUE(support_table(failed).empty());
    EXPECT_NE(log.find("FEHLER -ENDE VON QELINP ERREICHT VOR LESEENDE"), std::string::npos) << log;
    const std::string why = "Berechnung abgebrochen: Eingabedatei ARB1 nicht lesbar (Dateiende in Abschnitt ";
    EXPECT_NE(log.find("ENDE|1|" + why), std::string::npos) << log;
    const std::string cut = listing(5);
    EXPECT_NE(cut.find("*** Berechnung abgebrochen: Eingabedatei ARB1 nicht lesbar ***"), std::string::npos)
        << cut;
    EXPECT_NE(cut.find("(Dateiende in Abschnitt "), std::string::npos) << cut;
    EXPECT_EQ(cut.find("FRUEHEREN"), std::string::npos) << "the earlier listing is gone\n" << cut;
    EXPECT_TRUE(support_table(cut).empty()) << "nothing of a cut input is listed as a result";
    for (const auto &f : fs::directory_iterator(project() / ".locks"))
        EXPECT_NE(f.path().extension(), ".lck") << "lock left: " << f.path().filename();
}

// Whether the process holds SIGTERM blocked for its stop watcher (its main thread's mask).
bool takes_stop_signals(pid_t pid) {
    std::istringstream status(suite::testing::slurp("/proc/" + std::to_string(pid) + "/status"));
    for (std::string l; std::getline(status, l);)
        if (l.rfind("SigBlk:", 0) == 0)
            return (std::stoull(l.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

// SIGTERM during the calculation and during the output: the program ends with 128 + 15 through
// its handler, the lock is released, no program follows, and the print list of the earlier run
// stays as it was.
TEST_F(BeamFamily, SigtermEndsTheCalculationAndTheOutputInOrder) {
    add_acceptance_positions(root_, tree_.root());
    ASSERT_EQ(batch("TRAEGER_A"), 0) << run_log(); // the work folder as the batch mask leaves it
    const fs::path lock = project() / ".locks" / "pos0001.lck";
    const std::string list = suite::testing::slurp(project() / "dat0001.003");
    struct Case {
        const char *program;
        std::vector<std::string> started;
    };
    for (const Case &c : {Case{"ruvo4", {"ruvo4"}}, Case{"ruvoa", {"ruvo4", "ruvoa"}}}) {
        SCOPED_TRACE(c.program);
        const std::size_t before = run_log().size();
        ASSERT_EQ(stopped_by_sigterm(c.program, lock), 143) << run_log().substr(before);
        const std::string log = run_log().substr(before);
        EXPECT_NE(log.find(std::string("ENDE|143|") + c.program + " beendet durch SIGTERM"),
                  std::string::npos)
            << log;
        EXPECT_EQ(started_programs(log), c.started) << "no program follows\n" << log;
        EXPECT_FALSE(fs::exists(lock));
        EXPECT_EQ(suite::testing::slurp(project() / "dat0001.003"), list);
    }
}

int BeamFamily::stopped_by_sigterm(const std::string &program, const fs::path &lock) {
    const pid_t pid = start_batch("TRAEGER_A");
    int status = 0;
    // Halted, then looked at: the state seen is the state the signal meets.
    for (;;) {
        ::kill(pid, SIGSTOP);
        if (::waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status))
            return -1000;
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
        if (exe.filename() == program && takes_stop_signals(pid) && fs::exists(lock))
            break;
        ::kill(pid, SIGCONT);
        ::usleep(200);
    }
    ::kill(pid, SIGTERM);
    ::kill(pid, SIGCONT);
    while (::waitpid(pid, &status, 0) == pid && !WIFEXITED(status) && !WIFSIGNALED(status)) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1 - WTERMSIG(status);
}

// The moments of inertia of the input echo's span table (dm⁴), per part of a span in order.
std::vector<double> echoed_inertias(const std::string &listing) {
    std::vector<double> j;
    for (const std::string &l : table_lines(listing, "Feldeinteilung"))
        if (l.find("Feld ") != std::string::npos || l.find("Voute ") != std::string::npos)
            j.push_back(std::stod(l.substr(l.find_last_of(' ') + 1)));
    return j;
}

// The main mask's listing path: menu item 4 and the position. A position without a listing gets
// the print run of its input (the echo of the beam as the print list, then the editor on it); one
// with a listing goes straight to the editor and keeps its listing.
TEST_F(BeamFamily, ListingPathPrintsTheInputOfAPositionWithoutListing) {
    add_acceptance_positions(root_, tree_.root());
    ASSERT_EQ(batch("TRAEGER_B"), 0) << run_log();
    const std::string calculated = suite::testing::slurp(project() / "dat0002.003");
    for (const char *name : {"TRAEGER_A", "TRAEGER_B"}) {
        SCOPED_TRACE(name);
        expect_listing_paged(name);
    }
    EXPECT_EQ(suite::testing::slurp(project() / "dat0002.003"), calculated) << "a listing is shown as it is";

    const std::string echo = listing(1);
    EXPECT_NE(echo.rfind("\\   2   0"), std::string::npos) << "the print list is closed\n" << echo;
    EXPECT_EQ(echo.find("Auflagerkräfte und Stützmomente"), std::string::npos) << "the input only";
    // The T-beam 30/60 with its flange 120 × 15 cm in the field, 30/90 at the haunch ends.
    const double field = t_beam_inertia(0.30, 0.60, 1.20, 0.15) * 1e4,
                 haunch = t_beam_inertia(0.30, 0.90, 1.20, 0.15) * 1e4;
    const std::vector<double> got = echoed_inertias(echo);
    ASSERT_EQ(got.size(), 4u) << echo;
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(got[k], (k == 0 || k == 3) ? field : haunch, 1e-5 * haunch) << k;
    EXPECT_FALSE(fs::exists(project() / ".locks" / "pos0001.lck"));
}

// "Ausdruck ansehen" offers the position last worked on: Enter on the offered name shows its
// listing; a name typed over it (shorter than the offered one, so no letter of it may stay) shows
// the typed position's.
TEST_F(BeamFamily, ListingPathOffersThePositionLastWorkedOn) {
    add_acceptance_positions(root_, tree_.root());
    const fs::path input = tree_.root() / "a1.arb1";
    suite::testing::spit(input, e2e::acceptance_input(e2e::Beam::A));
    std::string msg;
    ASSERT_EQ(env::add_position(root_, "A1", "Q.065", msg, input), 4) << msg;
    ASSERT_EQ(batch("TRAEGER_B"), 0) << run_log();
    {
        SCOPED_TRACE("offered");
        expect_listing_paged("TRAEGER_B", "");
    }
    {
        SCOPED_TRACE("typed over");
        expect_listing_paged("A1", "text \"A1\"\n");
    }
}

// A calculation that ends in an engine message, and one that stops on a cut input, leave a
// listing that says why: the position list marks it (and no summary), so the main mask's listing
// path shows it as it is instead of printing the input over it.
TEST_F(BeamFamily, ListingPathKeepsTheListingOfAFailedCalculation) {
    const std::string whole = e2e::acceptance_input(e2e::Beam::A);
    struct Failed {
        const char *name;
        std::string input;
        const char *why; // in the listing
    } cases[] = {
        {"KIPPT", unstable_input(), "System verschieblich"},
        {"ABGESCHNITTEN", whole.substr(0, whole.size() / 2), "Eingabedatei ARB1 nicht lesbar"},
    };
    int number = 0;
    for (const Failed &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path input = tree_.root() / (std::string(c.name) + ".arb1");
        suite::testing::spit(input, c.input);
        std::string msg;
        ASSERT_EQ(env::add_position(root_, c.name, "Q.065", msg, input), ++number) << msg;
        ASSERT_EQ(batch(c.name), plat::kExitFault) << run_log();
        const std::string failed = listing(number);
        ASSERT_NE(failed.find(c.why), std::string::npos) << failed;
        const std::string plann = suite::testing::slurp(project() / "PLANN");
        const std::size_t row = std::size_t(number - 1) * 400;
        ASSERT_GE(plann.size(), row + 400);
        EXPECT_EQ(plann[row + 2], '1') << "listing mark";
        EXPECT_EQ(plann[row + 6], '0') << "summary mark";

        expect_listing_paged(c.name);
        EXPECT_EQ(listing(number), failed) << "the reason is kept";
    }
}

// The README's first beam and the same beam without the automatic self-weight (whose mask of the
// loads from self-weight is then not shown): each key script, typed in a fresh project of the
// set-up tool and sent to the batch mask in the same session, is calculated through the
// calculation and output programs. The input started from shipped output options (no note of a
// missing file). The support moments against the three-moment equation of three hinged spans
// 4.5, 6.0, 5.0 m under g = 20 (+ the self-weight 25 · 0.30 · 0.60) kN/m and the live load
// 10 kN/m span by span.
TEST_F(BeamFamily, ReadmeFirstBeamIsTypedAndCalculatedInOneSession) {
    const struct {
        const char *script;
        double g;
    } beams[] = {
        {"data/demo/erster_traeger.skript", 20.0 + 25.0 * 0.30 * 0.60},
        {"data/demo/zweiter_traeger.skript", 20.0},
    };
    int number = 0;
    for (const auto &b : beams) {
        SCOPED_TRACE(b.script);
        ++number;
        const std::size_t before = run_log().size();
        const fs::path script = suite::testing::source_file(b.script);
        ASSERT_EQ(run("ruvo1", {}, {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string()}), 0)
            << suite::testing::slurp(tree_.root() / "stderr.txt") << run_log();
        EXPECT_EQ(e2e::started_programs(run_log().substr(before)),
                  (std::vector<std::string>{"ruvo4", "ruvoa", "stapel"}))
            << run_log();
        EXPECT_EQ(suite::testing::slurp(tree_.root() / "stderr.txt").find("RUVAUS.DFT"), std::string::npos)
            << suite::testing::slurp(tree_.root() / "stderr.txt");

        const double l[3] = {4.5, 6.0, 5.0}, g = b.g, q = 10.0;
        double min_m[2] = {1e9, 1e9}, max_m[2] = {-1e9, -1e9};
        for (int pattern = 0; pattern < 8; ++pattern) {
            double w[3];
            for (int s = 0; s < 3; ++s)
                w[s] = g + ((pattern >> s) & 1 ? q : 0.0);
            // 2 (l1 + l2) MB + l2 MC = -(w1 l1³ + w2 l2³) / 4, l2 MB + 2 (l2 + l3) MC = -(w2 l2³ + w3 l3³) /
            // 4
            const double a11 = 2 * (l[0] + l[1]), a12 = l[1], a22 = 2 * (l[1] + l[2]);
            const double b1 = -(w[0] * std::pow(l[0], 3) + w[1] * std::pow(l[1], 3)) / 4;
            const double b2 = -(w[1] * std::pow(l[1], 3) + w[2] * std::pow(l[2], 3)) / 4;
            const double det = a11 * a22 - a12 * a12;
            const double m[2] = {(b1 * a22 - a12 * b2) / det, (a11 * b2 - a12 * b1) / det};
            for (int k = 0; k < 2; ++k) {
                min_m[k] = std::min(min_m[k], m[k]);
                max_m[k] = std::max(max_m[k], m[k]);
            }
        }
        // The listing's section marks name their sections whole.
        for (const char *mark : {"\\  30   0  32Schnittgrößen und Auflagerkräfte\r\n",
                                 "\\  30   0  45Schubbemessung  (Bügelbewehrung je Feldseite)\r\n"})
            EXPECT_NE(listing(number).find(mark), std::string::npos) << mark;

        const std::vector<SupportRow> rows = support_table(listing(number));
        ASSERT_EQ(rows.size(), 4u) << listing(number);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(rows[k + 1].letter);
            EXPECT_NEAR(rows[k + 1].v[0], min_m[k], 0.01);
            EXPECT_NEAR(rows[k + 1].v[4], max_m[k], 0.01);
        }
    }
}

// "Ausdruck ansehen" says why there is nothing to show: a position with neither listing nor input,
// a name that is no position (its message whole); either way the mask stays and nothing is started.
TEST_F(BeamFamily, ListingPathSaysWhyNothingIsShown) {
    std::string msg;
    ASSERT_EQ(env::add_position(root_, "OHNE_EINGABE", "Q.065", msg), 1) << msg;
    const fs::path script = tree_.root() / "liste.skript";
    const struct {
        const char *name, *message;
    } cases[] = {
        {"OHNE_EINGABE", "Die Position OHNE_EINGABE hat weder einen Ausdruck noch eine Eingabe"},
        {"GIBTSNICHT", "Position nicht gefunden, von anderem Programm oder nur zwischengespeichert\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        suite::testing::spit(script, std::string("text \"4\"\ntext \"") + c.name +
                                         "\"\nkey Enter\nkey Esc\nkey Esc\n");
        const std::size_t before = run_log().size();
        ASSERT_EQ(run("ruvo1", {}, {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string()}), 0)
            << run_log();
        const std::string log = run_log().substr(before);
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_EQ(e2e::started_programs(log), std::vector<std::string>{}) << log;
    }
}

} // namespace
