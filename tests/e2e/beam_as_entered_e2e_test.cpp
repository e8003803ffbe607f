// A beam input that never passed the masks (hand-written, added by the set-up tool) is calculated
// and listed as entered: the self-weight it asks for, the effective flange widths of its spans and
// the flanges of its sections act in the calculation and appear in the echo; a pair of inputs that
// cannot both act and values beyond the blocks or plausible bounds stop the calculation with a
// reason. Each through the chain input file -> ruvo4 -> ruvoa -> listing, against hand solutions.
#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/files/mrvdat_records.h"
#include "Program/Qel/output/results.h"
#include "environment/setup/project_setup.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"
#include "platform/runtime/guarded.h"
#include "tests/e2e/beam_input.h"
#include "tests/e2e/beam_project.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <regex>

namespace fs = std::filesystem;

namespace {

using suite::testing::lines_of;

class BeamAsEntered : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.emplace("e2e_beam_as_entered");
        root_ = tree_->root();
        ASSERT_NO_FATAL_FAILURE(e2e::make_beam_project(root_));
        project_ = root_ / "c" / "VEMTRAX" / "W1" / "D1";
    }
    void TearDown() override { tree_.reset(); }

    fs::path work() const { return root_ / "c" / "VEMTRAX" / "P1W"; }
    int run(const std::string &exe) {
        return suite::testing::run_program(exe, env::config_file(root_), work());
    }
    std::string run_log() { return suite::testing::slurp(root_ / "run.log"); }
    std::string listing() { return plat::cp850_to_utf8(suite::testing::slurp(project_ / "dat0001.003")); }

    // The girder beam of LENGTHS under the permanent load G and the live load P, as `edit` leaves it,
    // saved with the long text listing and no pictures, calculated and listed.
    // STATUS: what the calculation ends with (kExitFault for an input it refuses).
    void calculate(const std::vector<double> &lengths, double g, double p, const std::function<void()> &edit,
                   int status = 0) {
        e2e::girder_beam(lengths, g);
        qel::m05.p(1, 1) = float(p);
        edit();
        qel::m07.text_mode = 1;
        qel::m07.graph_mode = 2;
        suite::testing::spit(project_ / "dat0001.001", e2e::beam_input_text());
        ASSERT_EQ(run(std::string(PROBE_DIR) + "/probe1"), 0);
        ASSERT_EQ(run(std::string(RUVO4_DIR) + "/ruvo4"), status) << run_log();
        if (fs::exists(work() / "MRVDAT.123")) {
            ASSERT_EQ(run(std::string(RUVOA_DIR) + "/ruvoa"), 0) << run_log();
        }
    }

    // The engine's section records of the run.
    std::vector<qel::SectionRecord> sections() {
        qel::RunResults results;
        qel::read_run_results_from(suite::testing::slurp(work() / "MRVDAT.123"), results);
        std::vector<qel::SectionRecord> out;
        for (const qel::ResultRecord &r : results.records)
            if (r.kenn == qel::SectionRecord::kCode)
                out.push_back(qel::from_record<qel::SectionRecord>(r));
        return out;
    }

    std::optional<suite::testing::TempTree> tree_;
    fs::path root_, project_;
};

// A T-section with its flange given by width: web b0 × d, flange bO × dO (cm).
void tee_section(int k, float b0, float d, float dO, float bO) {
    qel::m03.type(k) = 3;
    qel::m03.b0(k) = b0;
    qel::m03.d(k) = d;
    qel::m03.t_top(k) = dO;
    qel::m03.b_top(k) = bO;
}

// The value in columns FIRST..LAST of the first listing line after the line starting with HEADING
// that starts with ROW (NaN when there is none).
double listed(const std::string &text, const std::string &heading, const std::string &row, int first,
              int last) {
    const std::vector<std::string> lines = lines_of(text);
    bool seen = false;
    for (const std::string &l : lines) {
        seen = seen || l.rfind(heading, 0) == 0;
        if (seen && l.rfind(row, 0) == 0 && l.size() >= std::size_t(last))
            return std::stod(l.substr(std::size_t(first - 1), std::size_t(last - first + 1)));
    }
    return std::nan("");
}

// The moment of inertia of a T-section (web b0 × d, flange bm × dO at the top), cm⁴, by the
// parallel-axis rule about its centroid.
double tee_inertia(double b0, double d, double dO, double bm) {
    const double aw = b0 * (d - dO), af = bm * dO;
    const double yw = dO + (d - dO) / 2, yf = dO / 2, yc = (aw * yw + af * yf) / (aw + af);
    return b0 * std::pow(d - dO, 3) / 12 + aw * (yw - yc) * (yw - yc) + bm * dO * dO * dO / 12 +
           af * (yf - yc) * (yf - yc);
}

// Support rows of the listing: the permanent reaction A g (columns 51-58) and max M (35-42), which
// without live load at a support's hogging is the moment under the permanent load alone.
constexpr const char *kSupports = "Auflagerkräfte und Stützmomente";

TEST_F(BeamAsEntered, SelfWeightTheModeAsksForActs) {
    // 2 × 6 m, T-beam 30/60 with a flange 120 × 15, self-weight of the web alone (mode 1: without
    // the slab's part), g 10, p 5: the self-weight 25 · 0.30 · 0.45 = 3.375 kN/m joins g.
    const double l = 6, g = 10, p = 5, own = 25 * 0.30 * (0.60 - 0.15), q = g + own;
    struct Case {
        const char *what;
        std::function<void()> stored;
    } cases[] = {
        {"none stored", [] {}},
        {"a stale one stored",
         [] {
             qel::m05.count = 1 + 100;
             qel::m05.kind(40) = 0, qel::m05.span(40) = 1;
             qel::m05.a(40, 2) = 12, qel::m05.g(40, 1) = 99, qel::m05.g(40, 2) = 99;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        calculate({l, l}, g, p, [&] {
            tee_section(1, 30, 60, 15, 120);
            qel::m02.selfweight = 1;
            qel::m02.unit_weight = 25;
            c.stored();
        });
        const std::string text = listing();
        EXPECT_NEAR(listed(text, "Belastung", " A  Eigengewicht", 34, 41), own, 0.006) << text;
        EXPECT_NE(text.find("Resultierende der Gesamtbelastung             =      " +
                            plat::fmt_line("(F5.1)", {2 * l * (q + p)})),
                  std::string::npos)
            << text;
        // three-moment equation of two equal spans: 2 MB (l + l) = -2 q l³ / 4
        const double mb = -q * l * l / 8;
        EXPECT_NEAR(listed(text, kSupports, " A", 51, 58), q * l / 2 + mb / l, 0.006);
        EXPECT_NEAR(listed(text, kSupports, " B", 35, 42), mb, 0.006);
    }
}

// A T-section given by its flange projections whose span lines carry no effective width: the
// width follows from the projection b = 100 cm, the effective length l0 = 0.75 · 800 cm of an end
// span and the flange ratio x = dO / d by the fitted reduction of the masks:
// f = (1.99 - 1.1 x - 1.75 x²) - (3.52 - 4.98 x - 4 x²) y + (1.68 - 3.89 x - 0.33 x²) y², y = √(b/l0).
// The elastic deflection of each span is that of live load on the span alone (the listing's
// arrangement): MB = -(g + p + g) l² / 16 by the three-moment equation, and the hinged span under
// g + p with MB at its far end sags by (g + p) x (l³ - 2 l x² + x³) / (24 EJ) + MB x (l² - x²) / (6 l EJ).
TEST_F(BeamAsEntered, EffectiveWidthBuiltWhereTheSectionAsksForIt) {
    const double b0 = 30, d = 60, dO = 15, b = 100, l0 = 0.75 * 800, x = dO / d, y = std::sqrt(b / l0);
    const double f = (1.99 - 1.1 * x - 1.75 * x * x) - (3.52 - 4.98 * x - 4 * x * x) * y +
                     (1.68 - 3.89 * x - 0.33 * x * x) * y * y;
    const double bm = 2 * f * b + b0, inertia = tee_inertia(b0, d, dO, bm);
    ASSERT_NEAR(bm, 208.7, 0.05);
    const double l = 8, g = 20, p = 10;
    calculate({l, l}, g, p, [&] {
        tee_section(1, float(b0), float(d), float(dO), 0);
        qel::m03.proj1(1) = qel::m03.proj2(1) = float(b);
        qel::m02.design = 1, qel::m02.concrete = 1;
        qel::m03.edge_top(1) = qel::m03.edge_bot(1) = 4;
        for (int k = 1; k <= 3; ++k)
            qel::m04.width(k) = 30;
        qel::m06.state(8) = 4; // deflection
    });
    const std::string text = listing();
    EXPECT_NEAR(listed(text, "Feldeinteilung", " 1", 44, 50), bm, 0.051) << text;
    EXPECT_NEAR(listed(text, "Feldeinteilung", " 1", 59, 66), inertia / 1e4, 0.01) << text;
    const double ej = 30000e3 * inertia * 1e-8, mb = -(g + p + g) * l * l / 16;
    double sag = 0;
    for (int i = 1; i < 8000; ++i) {
        const double x = i * l / 8000;
        sag = std::max(sag, (g + p) * x * (l * l * l - 2 * l * x * x + x * x * x) / (24 * ej) +
                                mb * x * (l * l - x * x) / (6 * l * ej));
    }
    for (const char *span : {" 1", " 2"})
        EXPECT_NEAR(listed(text, "Durchbiegungen unter Gebrauchslast", span, 11, 18), 1000 * sag, 0.051)
            << span << "\n"
            << text;
    const std::vector<qel::SectionRecord> engine = sections();
    ASSERT_FALSE(engine.empty());
    for (const qel::SectionRecord &r : engine) {
        SCOPED_TRACE(r.section);
        EXPECT_NEAR(r.inertia, inertia * 1e-8, 1e-6) << "the engine's section is the echo's";
        EXPECT_NEAR(r.dims[3], (bm - b0) / 2 / 100, 1e-4) << "the overhang";
    }
}

// The concrete compression of a design by hand: the strain plane with the edge strain ec ≤ 3.5 ‰
// and the steel strain es ≤ 5 ‰ at the effective depth h [m] that carries 1.75 |m| [kNm], concrete
// stress 17.5 · min(ε / 1.35, 1) MN/m² over a web 0.30 m wide with a flange w × t [m] at the
// compressed edge. Returns the force D [kN] and its lever arm z [m] about the steel.
struct Compression {
    double force, z;
};
Compression compression_block(double m, double w, double t, double h) {
    double force = 0, moment = 0;
    auto block = [&](double ec, double es) {
        const double depth = ec / (ec + es) * h;
        force = moment = 0;
        for (int i = 0; i < 4000; ++i) {
            const double y = (i + 0.5) * depth / 4000, eps = ec * (1 - y / depth);
            const double f = 17.5e3 * std::min(eps / 1.35, 1.0) * (y < t ? w : 0.30) * depth / 4000;
            force += f, moment += f * (h - y);
        }
    };
    block(3.5, 5.0);
    const bool edge_below = moment > 1.75 * std::fabs(m); // the plane runs at es = 5 ‰
    double lo = edge_below ? 0.1 : 3.0, hi = edge_below ? 3.5 : 5.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        edge_below ? block(mid, 5.0) : block(3.5, mid);
        ((moment > 1.75 * std::fabs(m)) == edge_below ? hi : lo) = mid;
    }
    return {force, moment / force};
}

// A double-T section with a top flange 120 × 15 and a bottom flange 40 × 10 on a web 30/60 is
// calculated as entered: its stiffness (parallel-axis rule over the three parts) and, under the
// hogging moment at the face of B, the design of its own compression flange at the bottom. Two
// spans of 6 m under q = 60 + 30 kN/m: the face moment at 5.85 m is 3 q l / 8 · x - q x² / 2.
// The design by hand: strain plane -3.5 ‰ at the bottom edge and εs at the steel (h = 56 cm),
// concrete stress 17.5 · min(ε / 1.35, 1) MN/m², γ = 1.75, 1.75 M = D z and As = D / 500 MN/m².
TEST_F(BeamAsEntered, DoubleTeeCarriesItsBottomFlange) {
    const double l = 6, q = 60 + 30, x = l - 0.15, h = 0.56;
    calculate({l, l}, 60, 30, [&] {
        qel::m02.design = 1;
        qel::m03.type(1) = 5;
        qel::m03.b0(1) = 30, qel::m03.d(1) = 60, qel::m03.t_top(1) = 15, qel::m03.t_bot(1) = 10;
        qel::m03.b_top(1) = 120, qel::m03.b_bot(1) = 40;
        qel::m03.edge_top(1) = qel::m03.edge_bot(1) = 4;
        for (int k = 1; k <= 3; ++k)
            qel::m04.width(k) = 30, qel::m04.bearing(k) = 1;
        qel::m06.state(9) = 4, qel::m06.crack_width = 0.15f; // crack check
        qel::m06.state(8) = 4;                               // deflection
    });
    // parts (width, height, depth of the centroid) in cm
    const double parts[3][3] = {{30, 35, 15 + 17.5}, {120, 15, 7.5}, {40, 10, 55}};
    double area = 0, first = 0, inertia = 0;
    for (const auto &p : parts)
        area += p[0] * p[1], first += p[0] * p[1] * p[2];
    for (const auto &p : parts)
        inertia += p[0] * std::pow(p[1], 3) / 12 + p[0] * p[1] * std::pow(p[2] - first / area, 2);
    ASSERT_NEAR(inertia / 1e4, 107.30, 0.005);
    for (const qel::SectionRecord &r : sections())
        EXPECT_NEAR(r.inertia, inertia * 1e-8, 1e-7) << r.section;

    const double face = 3 * q * l / 8 * x - q * x * x / 2;
    const Compression at_face = compression_block(face, 0.40, 0.10, h);
    const double steel = at_face.force / 50; // cm² at 50 kN/cm²
    ASSERT_NEAR(steel, 27.53, 0.01);
    const std::string text = listing();
    EXPECT_NEAR(listed(text, "Biegebemessung", "    5.850", 19, 27), face, 0.006) << text;
    // the design stops within 1 % of its moment
    EXPECT_NEAR(listed(text, "Biegebemessung", "    5.850", 47, 54), steel, 0.015 * steel) << text;

    // the shear design's lever arm at the last row before B comes from the same flange in compression
    const double xs = 5.570, ms = 3 * q * l / 8 * xs - q * xs * xs / 2, qs = 3 * q * l / 8 - q * xs;
    const double z = compression_block(ms, 0.40, 0.10, h).z;
    EXPECT_NEAR(listed(text, "Schubbemessung", " 5.570", 31, 36), z, 0.006) << text;
    EXPECT_NEAR(listed(text, "Schubbemessung", " 5.570", 40, 45), std::fabs(qs) / (0.30 * z) / 1000, 0.015);

    // The crack check of the hogging side at 4.747 m, where the point is designed for both signs, by
    // w = 1.7 srm esm solved for the bar diameter with the values of the hogging design: its steel,
    // the ratio to its own concrete area 40 · 10 + 30 · 50 cm² and its lever arm; the crack moment
    // 0.7 · BM-MIN beside M-STD = 3 g l / 8 · x - g x² / 2 (g 60), concrete value 2.06 for B 25.
    const double xc = 4.747, bm_min = listed(text, "Biegebemessung", "    4.747", 19, 27);
    const Compression hog = compression_block(bm_min, 0.40, 0.10, h);
    const double as = hog.force / 50, mu = as / (40 * 10 + 30 * 50);
    const double mc = std::min(0.7 * bm_min, 3 * 60 * l / 8 * xc - 30 * xc * xc);
    const double sig = std::fabs(mc) / std::max(0.85 * h, hog.z) / as * 10, c = 2.06;
    ASSERT_GE(mu, c / sig / 5) << "no lowered concrete value";
    const double xr = 0.2 * c / (sig * mu),
                 ds = (0.15 * 210000 / (1.7 * sig * (1 - 0.5 * xr * xr)) - 50) * 4 * mu * 60 / 4;
    ASSERT_TRUE(ds >= 11.5 && ds < 13.5) << ds << " rounds to the bar 12";
    EXPECT_NEAR(listed(text, "Biegebemessung", "    4.747", 55, 58), 12, 0) << text;

    // The deflection of the section as entered (J above, E 30000 MN/m²) under live load on the span
    // alone: MB = -(q + 60) l² / 16, the hinged span under q with MB at its far end. The cracked
    // states are left to a second calculation with an equivalent section (the fitted tables know
    // rectangles and T-beams only): their columns stay empty.
    const double ej = 30000e3 * inertia * 1e-8, mb = -(q + 60) * l * l / 16;
    double sag = 0;
    for (int i = 1; i < 6000; ++i) {
        const double xi = i * l / 6000;
        sag = std::max(sag, q * xi * (l * l * l - 2 * l * xi * xi + xi * xi * xi) / (24 * ej) +
                                mb * xi * (l * l - xi * xi) / (6 * l * ej));
    }
    EXPECT_NEAR(listed(text, "Durchbiegungen unter Gebrauchslast", " 1", 11, 18), 1000 * sag, 0.051) << text;
    const std::vector<std::string> lines =
        lines_of(text.substr(text.find("Durchbiegungen unter Gebrauchslast")));
    const auto row =
        std::find_if(lines.begin(), lines.end(), [](const std::string &r) { return r.rfind(" 1", 0) == 0; });
    ASSERT_NE(row, lines.end()) << text;
    EXPECT_EQ(row->find_first_not_of(' ', 18), std::string::npos) << *row;
}

// A T-section whose flange is given only by the spans' widths (no width, no projections in the
// section) is one section: the echo's, the engine's stiffness and, through its flange, the design.
TEST_F(BeamAsEntered, FlangeGivenOnlyInTheSpansActs) {
    const double b0 = 30, d = 50, dO = 12, bm = 80;
    calculate({6, 6}, 20, 10, [&] {
        tee_section(1, float(b0), float(d), float(dO), 0);
        qel::m03.bm_top(1) = qel::m03.bm_top(2) = float(bm);
    });
    const std::string text = listing();
    EXPECT_NEAR(listed(text, "Feldeinteilung", " 2", 59, 66), tee_inertia(b0, d, dO, bm) / 1e4, 0.01) << text;
    const std::vector<qel::SectionRecord> engine = sections();
    ASSERT_FALSE(engine.empty());
    for (const qel::SectionRecord &r : engine) {
        EXPECT_NEAR(r.inertia, tee_inertia(b0, d, dO, bm) * 1e-8, 1e-6) << r.section;
        EXPECT_NEAR(r.dims[3], (bm - b0) / 2 / 100, 1e-4) << r.section;
    }
}

// An opening that reaches into the top flange (15 cm) is noted under the openings; one below it is
// not.
TEST_F(BeamAsEntered, OpeningIntoTheFlangeIsNoted) {
    for (const float top : {10.0f, 20.0f}) {
        SCOPED_TRACE(top);
        calculate({6, 6}, 20, 10, [&] {
            tee_section(1, 30, 60, 15, 120);
            qel::m02.openings = 1;
            qel::m06.ov1(1) = 100, qel::m06.ov2(1) = 60, qel::m06.ov3(1) = 20, qel::m06.ov4(1) = top;
        });
        const std::string text = listing();
        EXPECT_NE(text.find("Aussparungen im Steg"), std::string::npos) << text;
        EXPECT_EQ(text.find("Hinweis: Eine Aussparung in Feld  1 reicht in den Gurt.") != std::string::npos,
                  top < 15)
            << text;
    }
}

// Inputs that cannot be calculated as they stand stop the calculation with the reason in the print
// list: no result, no listing of results.
TEST_F(BeamAsEntered, InputThatCannotActIsRefusedByName) {
    struct Case {
        const char *what;
        std::function<void()> edit;
        std::string reason;
    } cases[] = {
        {"degree of fixity and rotational spring at A",
         [] { qel::m04.type(1) = 1, qel::m04.fixity(1) = 50, qel::m04.rot_spring(1) = 20; },
         "Am Auflager A sind Einspanngrad und Drehfeder zugleich angegeben"},
        {"a span of 2^32 m", [] { qel::m03.length(1) = 4294967296.0f; },
         "Feldlänge in Feld 1 4.29497e+09 m liegt außerhalb von ±100 m"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        calculate({6, 6}, 20, 10, c.edit, plat::kExitFault);
        EXPECT_FALSE(fs::exists(work() / "MRVDAT.123"));
        std::string text = listing();
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        text = std::regex_replace(text, std::regex("\\s+"), " ");
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
}

// The echo lists what acted: the whole load as the deflection table's permanent share when none is
// stored, and no redistribution where a settlement made the calculation drop it. The moment at B is
// then the elastic one: 2 MB (2 l) = -q l³ / 2 - 6 E J δ (2 / l), δ the settlement of B.
TEST_F(BeamAsEntered, EchoListsWhatActed) {
    const double l = 6, g = 20, ej = 30000e3 * 0.3 * 0.6 * 0.6 * 0.6 / 12, delta = 0.005;
    calculate({l, l}, g, 0, [&] { qel::m06.state(8) = 1, qel::m06.calc(2) = 0; });
    EXPECT_NE(listing().find("Anteil der Durchbiegungstabelle  100 %"), std::string::npos) << listing();

    calculate({l, l}, g, 0, [&] {
        qel::m02.design = 1;
        qel::m03.edge_top(1) = qel::m03.edge_bot(1) = 4;
        for (int k = 1; k <= 3; ++k)
            qel::m04.width(k) = 30;
        qel::m06.redis_pct = 15;
        qel::m05.count = 2, qel::m05.kind(2) = 4, qel::m05.span(2) = 2, qel::m05.a(2, 1) = 0.5f;
    });
    const std::string text = listing();
    EXPECT_NE(text.find("Umlagerung der Stützmomente: keine"), std::string::npos) << text;
    EXPECT_EQ(text.find("Umlagerung der Stützmomente 15 %"), std::string::npos) << text;
    EXPECT_NEAR(listed(text, kSupports, " B", 3, 10), (-g * l * l * l / 2 + 6 * ej * delta * 2 / l) / (4 * l),
                0.006);
}

// A redistribution the options mask would refuse beside the deflection, a span over 12 m or a girder
// without design (a hand-written file) is not taken: the echo says so and why, and the moment at B
// of two equal spans under g alone is the elastic one, MB = -g l² / 8 by the three-moment equation.
TEST_F(BeamAsEntered, EchoNamesWhyNoRedistributionActed) {
    const double g = 20;
    struct Case {
        const char *reason;
        double l;
        int design, deflection;
    } cases[] = {
        {"keine (bei Durchbiegungsberechnung)", 6, 1, 1},
        {"keine (Feld länger als 12 m)", 13, 1, 0},
        {"keine (Träger ohne Bemessung)", 6, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        calculate({c.l, c.l}, g, 0, [&] {
            qel::m02.design = c.design;
            qel::m03.edge_top(1) = qel::m03.edge_bot(1) = 4;
            for (int k = 1; k <= 3; ++k)
                qel::m04.width(k) = 30;
            qel::m06.redis_pct = 15;
            qel::m06.state(8) = c.deflection;
        });
        const std::string text = listing();
        EXPECT_NE(text.find(std::string("Umlagerung der Stützmomente: ") + c.reason), std::string::npos)
            << text;
        EXPECT_EQ(text.find("Umlagerung der Stützmomente 15 %"), std::string::npos) << text;
        EXPECT_NEAR(listed(text, kSupports, " B", 3, 10), -g * c.l * c.l / 8, 0.006) << text;
    }
}

} // namespace
