// Bending and shear design listing: the two-span beam of 6 + 6 m under g = 10 and p = 5 kN/m run
// through the engine, its support and field rows against the closed forms and an independent
// integration of the concrete law; built records for the row edits, the notes, the zone-3 stop and
// the deep-beam note.
#include "Program/Qel/output/design/design.h"

#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/output/design/testing/design_testing.h"

#include <cmath>

namespace qel::test {
namespace {

class AtxtbeTest : public DesignListing {
protected:
    void two_spans() {
        rectangle_beam({6.0f, 6.0f}, 30, 60, 30);
        const std::filesystem::path input =
            std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "engine" / "testdata" / "a3" / "POS.MRV";
        engine(slurp(input));
    }
    std::vector<std::string> run() {
        int unit = kListing;
        Atxtbe(unit, plat::Text<8>("dat0001."));
        return text();
    }
};

// Required steel [cm²] of the 30 x 60 rectangle for a service moment m [kNm] with the tension steel
// at depth h, B 25 and BSt 500, by the independent integration of the concrete law.
double steel(double m, double h, double hs) {
    double tension = 0, compression = 0;
    miravo::testing::BendingOracle{0.3, 0.6, 0, 0, h, hs, 17.5, 500}.design(std::fabs(m), tension, compression);
    return tension;
}

// A shear row: x in 1-6, a zone digit in 39 and 66 characters.
bool shear_row(const std::string &l) {
    return l.size() == 66 && l[38] >= '1' && l[38] <= '3' && l[2] == '.' && l.find("Feld") == std::string::npos;
}

const double g = 10, p = 5, q = g + p, L = 6, t = 0.30;
// the largest field moment: live load on span 1 only, A = 7/16 p L + 3/8 g L
const double qa = 7.0 / 16 * p * L + 3.0 / 8 * g * L;

TEST_F(AtxtbeTest, TwoSpansLongForm) {
    two_spans();
    const auto lines = run();
    // the support row of span 1 is held until span 2 begins: extreme -q L²/8, rounded by the two
    // support forces 5/8 q L over the width t
    const std::size_t span2 = find(lines, " 2  0.000");
    ASSERT_LT(span2, lines.size());
    const std::string &support = lines[span2 - 1];
    EXPECT_EQ(cols(support, 1, 9), "    6.000");
    EXPECT_NEAR(number(support, 20, 27), -q * L * L / 8 + 2 * (5.0 / 8) * q * L * t / 8, 0.005);
    EXPECT_EQ(cols(support, 28, 28), "$") << "rounded over the support";
    EXPECT_TRUE(blank(support, 29, 47)) << "no bottom steel over the support";
    EXPECT_NEAR(number(support, 48, 54), steel(number(support, 20, 27), 0.57, 0.05), 0.015 * number(support, 48, 54));
    EXPECT_EQ(cols(support, 55, 59), "  ___") << "no crack check: the diameter is part of the blank";
    // mid-span of span 1: live on span 1 gives the largest, live on span 2 the smallest moment
    std::size_t mid = find(lines, "    3.000");
    ASSERT_LT(mid, span2);
    const double qs = 3.0 / 8 * g * L - 1.0 / 16 * p * L;
    EXPECT_NEAR(number(lines[mid], 11, 18), qa * 3 - q * 9 / 2, 0.0051);
    EXPECT_NEAR(number(lines[mid], 20, 27), qs * 3 - g * 9 / 2, 0.0051);
    EXPECT_NEAR(number(lines[mid], 29, 35), steel(qa * 3 - q * 9 / 2, 0.55, 0.03), 0.015 * number(lines[mid], 29, 35));
    EXPECT_TRUE(blank(lines[mid], 48, 66));
    // no row inside a support width, the axes once each
    const std::size_t first = find(lines, " 1  0.000");
    ASSERT_LT(first, span2);
    int at_end = 0;
    for (std::size_t i = first; i < find(lines, "", span2); ++i) {
        const double x = number(lines[i], 3, 9);
        EXPECT_FALSE((x > 0.0001 && x < t / 2 - 0.0001) || (x > L - t / 2 + 0.0001 && x < L - 0.0001)) << lines[i];
        at_end += i < span2 && std::fabs(x - L) < 0.0005;
        if (i != first && i != span2) {
            EXPECT_TRUE(blank(lines[i], 1, 2)) << "the span number on the span's first row only";
        }
    }
    EXPECT_EQ(at_end, 1);

    // shear rows, all in zone 1 (largest tau0 far below 0.75 MN/m² of B 25): tau0 = Q / (b z), the
    // design stress 0.4 tau0 and the stirrups 0.4 tau0 b / (betaS / 1.75) of BSt 500
    int rows = 0;
    for (const std::string &l : lines) {
        if (!shear_row(l))
            continue;
        ++rows;
        SCOPED_TRACE(l);
        const double Q = std::fabs(number(l, 7, 14)), z = number(l, 31, 36);
        EXPECT_EQ(cols(l, 37, 39), "  1");
        EXPECT_NEAR(number(l, 40, 45), Q / (0.3 * z) / 1000, 0.005 + 0.01 * Q / (0.3 * z) / 1000);
        EXPECT_NEAR(number(l, 46, 52), 0.4 * Q / (0.3 * z) / 1000, 0.0051 + 0.004 * Q / (0.3 * z) / 1000);
        EXPECT_NEAR(number(l, 60, 66), 0.4 * Q / 1000 / z / (500 / 1.75) * 1e4, 0.01 + 0.01 * number(l, 60, 66));
    }
    EXPECT_GT(rows, 20);
    // the total of a side: the stirrups integrated by the trapezoid rule from the side's start
    // (span start, 0 stirrups) to its end (the zero of the shear in line 1)
    const std::size_t left = find(lines, "Feld  1  links");
    ASSERT_LT(left, lines.size());
    const double end = number(lines[left], 23, 28);
    EXPECT_NEAR(end, qa / q, 0.0005) << "the zero of the shear of span 1 under its largest load";
    double total = 0, x0 = 0, a0 = 0;
    std::size_t i = left + 1;
    for (; i < lines.size() && lines[i].rfind("Summe", 0) != 0; ++i)
        if (shear_row(lines[i])) {
            const double x = number(lines[i], 1, 6), a = number(lines[i], 60, 66);
            total += (a + a0) / 2 * (x - x0);
            x0 = x;
            a0 = a;
        }
    total += (end - x0) * a0 / 2;
    ASSERT_LT(i, lines.size());
    EXPECT_NEAR(number(lines[i], 43, 48), total, 0.01);
}

TEST_F(AtxtbeTest, TwoSpansShortFormListsTheSpecialPoints) {
    two_spans();
    m07.text_mode = 1;
    const auto lines = run();
    // span 1: the axes, the faces t/2 from them and the largest field moment at A / q
    const std::size_t first = find(lines, " 1  0.000"), span2 = find(lines, " 2  0.000");
    ASSERT_LT(span2, lines.size());
    std::vector<double> xs;
    for (std::size_t i = first; i < span2; ++i)
        xs.push_back(number(lines[i], 3, 9));
    const std::vector<double> want = {0, t / 2, qa / q, L - t / 2, L};
    ASSERT_EQ(xs.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(xs[k], want[k], 0.0005);
    EXPECT_NEAR(number(lines[first + 2], 11, 18), qa * qa / (2 * q), 0.005);
    // shear of span 1: the decisive section t/2 + h/2 (h = 0.55) on the left, and on the right the
    // row of the largest stirrups, which is no special point but stands for the side
    const std::size_t left = find(lines, "Feld  1  links"), right = find(lines, "Feld  1  rechts");
    ASSERT_LT(right, lines.size());
    std::vector<double> shear_x;
    for (std::size_t i = left; i < find(lines, "Feld  2", right); ++i)
        if (shear_row(lines[i]))
            shear_x.push_back(number(lines[i], 1, 6));
    ASSERT_EQ(shear_x.size(), 2u);
    EXPECT_NEAR(shear_x[0], t / 2 + 0.55 / 2, 0.0005);
    EXPECT_NEAR(shear_x[1], L - t / 2 - 0.55 / 2, 0.0005);
}

TEST_F(AtxtbeTest, PictureReferencesFollowTheGraphicsChoice) {
    two_spans();
    m07.graph_mode = 2; // all pictures
    run();
    std::vector<std::string> pictures;
    for (const auto &l : all())
        if (l.find("dat0001.1") != std::string::npos)
            pictures.push_back(l.substr(l.find("dat0001.1")));
    EXPECT_EQ(pictures, (std::vector<std::string>{"dat0001.109", "dat0001.103", "dat0001.104"}));
    EXPECT_EQ(ruvcom.shear_picture, 1);
}

} // namespace
} // namespace qel::test
