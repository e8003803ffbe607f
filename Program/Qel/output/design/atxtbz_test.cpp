// Design values per section from hand-written design-point files: kh and the relative moment
// against their formulas, the half of the line by the sign of the moment, the ">" of a large kh,
// repeated rows, and a file that is missing or damaged.
#include "Program/Qel/output/design/design.h"

#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/output/design/testing/design_testing.h"
#include "platform/runtime/format.h"

#include <cmath>

namespace qel::test {
namespace {

class AtxtbzTest : public DesignListing {
protected:
    // One design point: span, x, width b and depth h [m], moment M [kNm], the two coefficients and
    // the concrete strength [MN/m²] as the engine writes them.
    static std::string point(int j, double x, double b, double h, double m, double kx, double kz,
                             double beta_r = 17.5) {
        return plat::fmt_line("(I2,11(1X,F15.7))",
                              {j, x, b, 0.0, h + 0.05, 0.0, h, 0.05, m / 10, kx, kz, -100 * beta_r}) +
               "\r\n";
    }
    std::vector<std::string> run(const std::string &file) {
        spit(work() / "ZWISCH.TMP", file);
        int unit = kListing;
        Atxtbz(unit, plat::Text<8>("dat0001."));
        return text();
    }
};

TEST_F(AtxtbzTest, CoefficientsOnTheSideOfTheirMoment) {
    const double b = 0.30, h = 0.55, beta_r = 17.5;
    const auto lines = run(point(1, 2.4, b, h, 100, 0.25, 0.90) + point(1, 6.0, b, h, -150, 0.35, 0.86) +
                           point(1, 6.0, b, h, -150, 0.35, 0.86) + // the same from column 4 on: left out
                           point(1, 6.0, b, h, 0.005, 0.0, 0.0) +  // no moment to speak of: no row
                           point(2, 0.0, b, h, 0.02, 0.01, 0.99));
    const std::size_t first = find(lines, " 1  2.400");
    ASSERT_LT(first + 2, lines.size());
    // kh = h [cm] / sqrt(M [kNm] / b [m]); relative moment M / (b h² beta_R)
    const std::string &pos = lines[first];
    EXPECT_NEAR(number(pos, 12, 17), 100 * h / std::sqrt(100 / b), 0.0005);
    EXPECT_NEAR(number(pos, 18, 23), 100e-3 / (b * h * h * beta_r), 0.0005);
    EXPECT_NEAR(number(pos, 24, 29), 0.25, 1e-9);
    EXPECT_NEAR(number(pos, 30, 35), 0.90, 1e-9);
    EXPECT_TRUE(blank(pos, 36, 70));
    const std::string &neg = lines[first + 1];
    EXPECT_TRUE(blank(neg, 1, 3)) << "the span number only on the span's first row";
    EXPECT_NEAR(number(neg, 4, 9), 6.0, 1e-9);
    EXPECT_TRUE(blank(neg, 10, 40));
    EXPECT_NEAR(number(neg, 41, 46), 100 * h / std::sqrt(150 / b), 0.0005);
    EXPECT_NEAR(number(neg, 47, 52), 150e-3 / (b * h * h * beta_r), 0.0005);
    EXPECT_NEAR(number(neg, 53, 58), 0.35, 1e-9);
    EXPECT_NEAR(number(neg, 59, 64), 0.86, 1e-9);
    // 0.02 kNm gives kh far above 99.999: printed 99.999 with ">" before it
    const std::string &small = lines[first + 2];
    EXPECT_EQ(cols(small, 1, 2), " 2");
    EXPECT_EQ(cols(small, 11, 17), ">99.999");
    EXPECT_EQ(lines.size(), first + 3);
    EXPECT_EQ(all().back().substr(0, 9), "\\  26   1");
}

TEST_F(AtxtbzTest, MissingOrDamagedFileEndsTheTableWithANoteAndTheListingGoesOn) {
    WindowWatch watch;
    int unit = kListing;
    Atxtbz(unit, plat::Text<8>("dat0001.")); // no file: no end of the program
    auto lines = text();
    EXPECT_EQ(watch.window(), std::vector<std::string>{"FEHLER BEIM OEFFNEN VON ZWISCH.TMP"});
    EXPECT_NE(find(lines, "*** Bemessungswerte je Schnitt"), lines.size());
    EXPECT_NE(find(lines, "Bemessungswerte je Schnitt"), lines.size()) << "the head stands";
    EXPECT_EQ(all().back().substr(0, 9), "\\  26   1");

    out_->lines.clear();
    watch.clear_window();
    lines = run(point(1, 2.4, 0.3, 0.55, 100, 0.25, 0.9) + " 1   xx\r\n" +
                point(1, 3.0, 0.3, 0.55, 90, 0.2, 0.9));
    EXPECT_EQ(watch.window(), std::vector<std::string>{"FEHLER BEIM LESEN VON ZWISCH.TMP "});
    const std::size_t row = find(lines, " 1  2.400");
    ASSERT_LT(row + 1, lines.size());
    EXPECT_EQ(lines[row + 1].rfind("***", 0), 0u) << "the rows before the damage stay, none after it";
    EXPECT_EQ(lines.size(), row + 2);
}

} // namespace
} // namespace qel::test
