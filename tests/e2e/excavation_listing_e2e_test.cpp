// The listing of a soldier-pile wall through the real chain: the piles' own earth resistance against
// an independent integration of the pile diagram, and the support forces on the basis of the
// section forces beside them.
#include "tests/e2e/geserg_lines.h"
#include "tests/e2e/installed_project.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846, kDeg = kPi / 180;

class ExcavationListing : public e2e::InstalledProject {
protected:
    ExcavationListing() : InstalledProject("excavation_listing") {}
};

// The numbers after LABEL in the part of LIST that follows HEAD.
std::vector<double> listed_after(const std::string &list, const std::string &head, const std::string &label,
                                 std::size_t count = 1) {
    const std::size_t from = list.find(head);
    const std::size_t at = from == std::string::npos ? from : list.find(label, from);
    if (at == std::string::npos)
        return {};
    std::istringstream rest(list.substr(at + label.size()));
    std::vector<double> v(count, NAN);
    for (double &x : v)
        rest >> x;
    return v;
}

// The passive coefficients for curved slip surfaces by their closed approximations, for wall
// friction delta <= 0: of the soil's weight and of its cohesion.
struct Passive {
    double weight, cohesion;
};
Passive passive_curved(double phi, double delta) {
    const double t = phi / 2 + 45 * kDeg;
    const double q = (std::tan(delta) + std::tan(phi)) / (std::tan(phi) - std::tan(delta)) *
                     (std::tan(phi) * std::tan(phi) + 1);
    const double w = std::atan(1 / (std::sqrt(q) - std::tan(phi)));
    const double v = kPi - t / 2 - w, u = std::cos(t / 2) * std::sin(w) / std::sin(v);
    const double z = std::tan(delta) / std::tan(w - phi) + 1;
    return {(std::tan(t / 2) * (u * u + u) / std::tan(w - phi) + std::tan(t) * std::tan(t) * u * u) / z,
            (std::sin(t / 2) / 2 / std::sin(v) * (1 / std::tan(w - phi) + std::tan(w)) * std::cos(w) +
             std::tan(t) * u) /
                z};
}

} // namespace

// The soldier-pile sample's third stage (excavation 5 m, piles 0.30 m wide at 2.0 m, silt phi 27.5,
// no cohesion in front, gamma 20, eta2 1.5): the resistance of one pile of width b at depth t below
// the excavation, e(t) = (1.5 - u/2)(0.3 + 0.6 tan phi) gamma t^2 Kp (b / 0.3 t)^u with
// u = 1 / (1 + 2 tan phi), taken at steps of about b down to the toe and divided by eta2, integrates
// to the admissible force of the pile; the mobilised one is the toe force of the wall per pile.
TEST_F(ExcavationListing, SoldierPileResistanceAndSupportForcesPerPile) {
    std::string msg;
    const int pos = env::add_position(root_, "TRAEGER", "Q.120", msg);
    ASSERT_GE(pos, 1) << msg;
    const fs::path input = fs::path(SOURCE_DIR) / "data" / "tovu" / "traegerbohlwand_berme.txt";
    ASSERT_EQ(run("tovuein", {"--rechnen", input.string(), "TRAEGER"}), 0) << run_log();
    const std::vector<e2e::StageLines> stages = e2e::read_geserg(work() / "geserg.dat");
    ASSERT_EQ(stages.size(), 3u);
    const std::string list = listing(pos);
    const std::string stage3 = list.substr(list.find("ERGEBNISSE AUSHUB  3"));

    const double phi = 27.5 * kDeg, gamma = 20, b = 0.30, eta2 = 1.5, top = 5.0;
    const double toe = stages[2].z.back(), depth = toe - top;
    const Passive kp = passive_curved(phi, 0);
    const double u = 1 / (1 + 2 * std::tan(phi));
    auto e = [&](double t) {
        return t < 0.001 ? 0.0
                         : (1.5 - u / 2) * (0.3 + 0.6 * std::tan(phi)) * gamma * t * t * kp.weight *
                               std::pow(b / (0.3 * t), u);
    };
    const int n = static_cast<int>(std::ceil(depth / b - 1e-6));
    double admissible = 0;
    for (int i = 0; i < n; ++i)
        admissible += (e(i * depth / n) + e((i + 1) * depth / n)) / 2 * depth / n / eta2;
    EXPECT_NEAR(admissible, 156.6, 0.5) << "the diagram the engine's own resistance was checked against";

    const std::vector<double> pile = listed_after(stage3, "\nErdwiderstand der Träger", "zulässig");
    ASSERT_EQ(pile.size(), 1u);
    EXPECT_NEAR(pile[0], admissible, 0.06 + 1e-3 * admissible);
    const std::vector<double> widths = listed_after(stage3, "\nErdwiderstand der Träger", "Breite [m]", 1);
    ASSERT_EQ(widths.size(), 1u);
    EXPECT_DOUBLE_EQ(widths[0], 0.30);
    const std::vector<double> coeff = listed_after(stage3, "Kpc", "Schl", 2);
    ASSERT_EQ(coeff.size(), 2u);
    EXPECT_NEAR(coeff[0], kp.weight, 0.001);
    EXPECT_NEAR(coeff[1], kp.cohesion, 0.001);

    // The mobilised force is the toe force; the support forces stand per pile like the section
    // forces: the shear jumps by the anchor force at the anchor and by the toe force at the toe.
    const std::vector<double> anchor = listed_after(stage3, "Stützkräfte", "Anker", 3);
    const std::vector<double> toe_force = listed_after(stage3, "Stützkräfte", "Rand", 1);
    ASSERT_EQ(anchor.size(), 3u);
    // the rows of the section-force table: depth, level, two pressures, deflection, M, Q, N
    std::vector<std::vector<double>> rows;
    {
        const std::size_t from = stage3.find("Schnittgrößen"), to = stage3.find("Extremwerte");
        std::istringstream table(stage3.substr(from, to - from));
        for (std::string line; std::getline(table, line);) {
            std::istringstream cells(line);
            std::vector<double> row;
            for (double v; cells >> v;)
                row.push_back(v);
            if (row.size() == 8)
                rows.push_back(row);
        }
    }
    double jump_anchor = NAN, jump_toe = NAN;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i][0] != rows[i - 1][0] || std::fabs(rows[i][6] - rows[i - 1][6]) < 0.01)
            continue;
        (std::fabs(rows[i][0] - 1.0) < 1e-3 ? jump_anchor : jump_toe) =
            std::fabs(rows[i][6] - rows[i - 1][6]);
    }
    EXPECT_NEAR(anchor[2], jump_anchor, 0.015) << "anchor per pile";
    EXPECT_NEAR(toe_force[0], jump_toe, 0.015) << "toe per pile";
    const std::vector<double> mobilised = listed_after(stage3, "\nErdwiderstand der Träger", "vorhanden");
    EXPECT_NEAR(mobilised[0], toe_force[0], 0.06);
}
