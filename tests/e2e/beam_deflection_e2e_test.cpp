// Beam inputs through the installed chain (batch mask, calculation, output program) whose listing
// says what was designed: the deflection of a cantilever and of the span beside it under the live
// load that governs each, against the elastic line; and a section given only by its moment of
// inertia, which gets no shear design and no all-clear for it.
#include "tests/e2e/beam_input.h"
#include "tests/e2e/installed_project.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class BeamDeflection : public e2e::InstalledProject {
protected:
    BeamDeflection() : InstalledProject("beam_deflection") {}

    // A beam of its own: the blocks as `edit` leaves them after the girder beam of LENGTHS under G,
    // with design, saved as position 1 and calculated from the batch mask; its listing in UTF-8.
    std::string calculate(const std::vector<double> &lengths, double g, const std::function<void()> &edit) {
        e2e::girder_beam(lengths, g);
        qel::m02.design = 1;
        qel::m02.concrete = 1;
        qel::m07.text_mode = 1;
        qel::m07.graph_mode = 2;
        edit();
        const fs::path input = tree_.root() / "beam.arb1";
        suite::testing::spit(input, e2e::beam_input_text());
        std::string msg;
        EXPECT_EQ(env::add_position(root_, "TRAEGER1", "Q.065", msg, input), 1) << msg;
        const fs::path script = tree_.root() / "stapel.skript";
        suite::testing::spit(
            script, "text \"3\"\nkey Enter\ntext \"TRAEGER1\"\nkey Enter\ntext \"1\"\nkey Enter\nkey PgDn\n");
        EXPECT_EQ(run("ruvo1", {}, {"VEMTRAX_UI=headless", "VEMTRAX_SCRIPT=" + script.string()}), 0)
            << run_log();
        return listing(1);
    }
};

std::vector<std::string> lines_after(const std::string &text, const std::string &title) {
    std::vector<std::string> out;
    const auto at = text.find(title);
    if (at == std::string::npos)
        return out;
    std::istringstream in(text.substr(at));
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        out.push_back(l);
    }
    return out;
}

double number(const std::string &line, std::size_t first, std::size_t last) {
    if (line.size() < last)
        return std::nan("");
    return std::stod(line.substr(first - 1, last - first + 1));
}

// A 3 m cantilever beside a 6 m span, 30/60, E = 30000 MN/m², g 20 and p 10 kN/m over the beam.
// Live load on the cantilever alone turns B by (MB L / 3 - g L³ / 24) / EJ with MB = (g + p) c² / 2
// and sags the tip by (g + p) c⁴ / (8 EJ) + c times that turn; live load on the span alone leaves
// MB = g c² / 2 and the span sags most where the elastic line of the hinged span under g + p and MB
// peaks. The full load gives 1.9 and 1.3 mm.
TEST_F(BeamDeflection, CantileverAndSpanUnderTheLiveLoadThatGovernsEach) {
    const double g = 20, p = 10, c = 3, l = 6, ej = 30000e3 * 0.3 * 0.6 * 0.6 * 0.6 / 12;
    const std::string text = calculate({c, l}, g, [&] {
        qel::m04.type(1) = 2;
        qel::m05.span(1) = 0; // from the cantilever's free end over the whole beam
        qel::m05.p(1, 1) = float(p);
        qel::m06.state(8) = 4; // deflection
    });
    const double mb_tip = (g + p) * c * c / 2, mb_span = g * c * c / 2;
    const double tip = (g + p) * c * c * c * c / (8 * ej) + c * (mb_tip * l / 3 - g * l * l * l / 24) / ej;
    double span = 0;
    for (int i = 1; i < 6000; ++i) {
        const double x = i * l / 6000;
        const double w = (g + p) * x * (l * l * l - 2 * l * x * x + x * x * x) / (24 * ej) -
                         mb_span * x * (l - x) * (2 * l - x) / (6 * l * ej);
        span = std::max(span, w);
    }
    const std::vector<std::string> table = lines_after(text, "Durchbiegungen unter Gebrauchslast");
    ASSERT_FALSE(table.empty()) << text;
    std::vector<double> elastic;
    bool note = false;
    for (const std::string &row : table) {
        if (row.size() >= 18 && (row.rfind(" 1", 0) == 0 || row.rfind(" 2", 0) == 0) && row[6] == '.')
            elastic.push_back(number(row, 11, 18));
        note = note || row.rfind("Werte je Feld für die ungünstigste Stellung der Verkehrslast:", 0) == 0;
    }
    ASSERT_EQ(elastic.size(), 2u) << text;
    EXPECT_NEAR(elastic[0], 1000 * tip, 0.051) << "the tip, 3.54 mm";
    EXPECT_NEAR(elastic[1], 1000 * span, 0.051) << "the span, 1.89 mm";
    EXPECT_TRUE(note) << "the listing names the arrangement of its values";
}

// 2 × 6 m, g 40 and p 20 kN/m on a section given only by I = 54 dm⁴: B carries 2 · 5/8 · 60 · 6 =
// 450 kN, and no shear design can be made without the section's dimensions.
TEST_F(BeamDeflection, SectionGivenOnlyByItsInertiaGetsNoShearAllClear) {
    const std::string text = calculate({6, 6}, 40, [] {
        qel::m03.type(1) = 7;
        qel::m03.dim(1, 7) = 54;
        qel::m05.p(1, 1) = 20;
    });
    EXPECT_NE(text.find("Keine Schubbemessung möglich: Querschnitt nur durch I gegeben."), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Keine rechnerische Schubbewehrung erforderlich"), std::string::npos) << text;
}

} // namespace
