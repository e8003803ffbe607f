// The section design for bending against an independent strain-plane integration of the concrete law,
// over a grid of sections, grades and moments (both strain regions, compression steel, T-sections
// under positive and negative moments), and its special paths.
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/files/mrvdat_records.h"

#include <gtest/gtest.h>

#include <cmath>

namespace miravo {
namespace {

using testing::BendingOracle;

Arr<double, 2> pair(double a, double b) {
    Arr<double, 2> v{};
    v(1) = a;
    v(2) = b;
    return v;
}

struct Section {
    const char *name;
    int typ;             // 1 rectangle, 2 flange on top
    double b, b0, hh, d; // width (flange), web, height, flange thickness [m]
};

// The engine's design of a section for m [kNm]: edge distances 3 cm both sides.
void engine_design(Engine &e, const Section &s, double m, double beta_r, double &as1, double &as2,
                   Arr<double, 2> &eps, int &fail) {
    Arr<double, 2> bb{}, dd{};
    double area = 0, kx = 0, kz = 0;
    mbreit(s.typ, s.b, s.b0, s.hh, s.d, m, bb, dd, area);
    biebem(e, bb, dd, s.hh - 0.03, 0.03, -beta_r * 100, 500 * 100, 0.1 * m, as1, as2, eps, kx, kz, fail);
    as1 *= 1e4;
    as2 *= 1e4;
}

// The oracle's section as seen from the compressed edge of moment m.
BendingOracle oracle_for(const Section &s, double m, double beta_r) {
    const double h = s.hh - 0.03;
    if (s.typ == 1)
        return {s.b, s.hh, 0, 0, h, 0.03, beta_r, 500};
    if (m > 0)
        return {s.b, s.d, s.b0, s.hh - s.d, h, 0.03, beta_r, 500};
    return {s.b0, s.hh - s.d, s.b, s.d, h, 0.03, beta_r, 500}; // web compressed at the bottom edge
}

TEST(Biebem, AgreesWithStrainPlaneIntegrationOverAGrid) {
    const Section sections[] = {
        {.name = "rect 30/30", .typ = 1, .b = 0.30, .b0 = 0, .hh = 0.30, .d = 0},
        {.name = "rect 30/60", .typ = 1, .b = 0.30, .b0 = 0, .hh = 0.60, .d = 0},
        {.name = "rect 40/90", .typ = 1, .b = 0.40, .b0 = 0, .hh = 0.90, .d = 0},
        {.name = "T 120/30/60/12", .typ = 2, .b = 1.20, .b0 = 0.30, .hh = 0.60, .d = 0.12},
        {.name = "T 80/25/50/8", .typ = 2, .b = 0.80, .b0 = 0.25, .hh = 0.50, .d = 0.08},
    };
    const double grades[] = {17.5, 23, 30};
    // moments as parts of the moment of the plane -3.5/5.0: concrete region, steel region, compression steel
    const double parts[] = {0.05, 0.3, 0.7, 0.97, 1.1, 1.2, 1.4, 1.8};
    Engine e;
    for (const Section &s : sections)
        for (double br : grades)
            for (double sign : {1.0, -1.0})
                for (double part : parts) {
                    const BendingOracle probe = oracle_for(s, sign, br);
                    // the plane -3.5/5.0 with its moment
                    const double m = sign * part * probe.moment(3.5, 5.0);
                    double as1 = 0, as2 = 0, ref1 = 0, ref2 = 0;
                    int fail = 0;
                    Arr<double, 2> eps{};
                    engine_design(e, s, m, br, as1, as2, eps, fail);
                    const BendingOracle o = oracle_for(s, m, br);
                    o.design(std::fabs(m), ref1, ref2);
                    SCOPED_TRACE(std::string(s.name) + " betaR " + std::to_string(br) + " M " +
                                 std::to_string(m));
                    ASSERT_EQ(fail, 0);
                    if (ref2 > 0) {
                        // compression steel: the plane -3.5/3.0 and the force balance of both layers
                        EXPECT_NEAR(as1, ref1, 0.01 * ref1);
                        EXPECT_NEAR(as2, ref2, 0.01 * ref2);
                        continue;
                    }
                    // the plane found carries the design moment within 1 %, and its concrete force is
                    // the tension steel's
                    double force = 0, moment = 0;
                    o.zone(-eps(1), eps(2), force, moment);
                    EXPECT_NEAR(moment / 1.75, std::fabs(m), 0.01 * std::fabs(m));
                    EXPECT_NEAR(as1, force / 500000 * 1e4, 0.001 * as1);
                    EXPECT_EQ(as2, 0);
                    // the 1 % moment tolerance moves the lever arm a little as well
                    EXPECT_NEAR(as1, ref1, 0.015 * ref1);
                }
}

// A rectangle 0.30 x 0.60 with 5 cm to the tension steel, B 25 and steel 500: reinforcement from the
// exact integration of the law (kh-table values within about 1 %).
TEST(Biebem, RectangleOfTheTables) {
    struct Row {
        double m, as;
    } rows[] = {{20, 1.319},   {50, 3.364},   {100, 6.879}, {150, 10.611},
                {200, 14.665}, {250, 19.143}, {280, 22.145}};
    Engine e;
    for (const Row &r : rows) {
        Arr<double, 2> bb = pair(0.30, 0), dd = pair(0.60, 0), eps{};
        double as1 = 0, as2 = 0, kx = 0, kz = 0;
        int fail = 0;
        biebem(e, bb, dd, 0.55, 0.05, -1750, 50000, 0.1 * r.m, as1, as2, eps, kx, kz, fail);
        EXPECT_NEAR(as1 * 1e4, r.as, 0.01 * r.as) << r.m;
        EXPECT_GE(eps(2), 3.0);
        EXPECT_LE(eps(2), 5.0);
        EXPECT_NEAR(kz, 1 - 0.416 * kx, 0.03) << "lever arm of the resultant";
    }
}

TEST(Biebem, SpecialPathsAndWarnings) {
    Engine e;
    std::vector<ResultRecord> records;
    e.cmrv.results = std::make_unique<testing::MemoryWriter>(records);
    const BendingOracle o{0.30, 0.60, 0, 0, 0.55, 0.05, 17.5, 500};
    Arr<double, 2> bb = pair(0.30, 0), dd = pair(0.60, 0), eps{};
    double as1 = 0, as2 = 0, kx = 0, kz = 0;
    int fail = 0;
    // exactly the moment of the plane -3.5/5.0: no iteration, that plane
    biebem(e, bb, dd, 0.55, 0.05, -1750, 50000, 0.1 * o.moment(3.5, 5.0), as1, as2, eps, kx, kz, fail);
    EXPECT_EQ(eps(1), -3.5);
    EXPECT_EQ(eps(2), 5.0);
    EXPECT_NEAR(kx, 3.5 / 8.5, 1e-9);
    // a tiny moment: the full effective depth as lever arm
    biebem(e, bb, dd, 0.55, 0.05, -1750, 50000, 0.1 * 0.5, as1, as2, eps, kx, kz, fail);
    EXPECT_NEAR(as1 * 1e4, 0.5 / 0.55 * 1.75 / 500000 * 1e4, 1e-12);
    EXPECT_EQ(kx, 0.019);
    EXPECT_EQ(kz, 0.99);
    // negative moment: the concrete strain comes back in EPS(1)
    biebem(e, bb, dd, 0.55, 0.05, -1750, 50000, -0.1 * 150, as1, as2, eps, kx, kz, fail);
    EXPECT_LT(eps(1), 0);
    EXPECT_GT(eps(2), 0);
    // compression steel in the tension zone (hs deeper than the plane -3.5/3.0 allows) fails
    biebem(e, bb, dd, 0.55, 0.40, -1750, 50000, 0.1 * 600, as1, as2, eps, kx, kz, fail);
    EXPECT_EQ(fail, 1);
    // a heavy moment with the compression steel below its yield strain: more than 9 % tension steel, more
    // than 1 % compression steel, and more compression than tension steel
    records.clear();
    Arr<double, 2> small = pair(0.20, 0), thin = pair(0.30, 0);
    biebem(e, small, thin, 0.26, 0.08, -1750, 50000, 0.1 * 300, as1, as2, eps, kx, kz, fail);
    ASSERT_EQ(fail, 0);
    std::vector<int> warned;
    for (const auto &r : records)
        warned.push_back(qel::from_record<qel::MessageRecord>(r).number);
    EXPECT_EQ(warned, (std::vector<int>{6002, 6003, 6004}));
    EXPECT_GT(as2, as1);
}

TEST(Biebem, CompareAndDesignSection) {
    struct Cmp {
        double a, b;
        int want;
    } cmp[] = {{100, 99.5, 0}, {100, -100.9, 0}, {100, 80, -1}, {-100, 120, 1}};
    for (const Cmp &c : cmp)
        EXPECT_EQ(vglwrt(c.a, c.b, 0.01), c.want) << c.a << " " << c.b;
    struct Mb {
        int typ;
        double m, b1, d1, b2, d2;
    } mb[] = {
        {.typ = 1, .m = 5, .b1 = 1.2, .d1 = 0.6, .b2 = 0, .d2 = 0},
        {.typ = 2, .m = -5, .b1 = 1.2, .d1 = 0.1, .b2 = 0.3, .d2 = 0.5},
        {.typ = 3, .m = 5, .b1 = 0.3, .d1 = 0.5, .b2 = 1.2, .d2 = 0.1},
        {.typ = 4, .m = 5, .b1 = 1.2, .d1 = 0.1, .b2 = 0.3, .d2 = 0.5},
        {.typ = 4, .m = -5, .b1 = 0.3, .d1 = 0.5, .b2 = 1.2, .d2 = 0.1},
        {.typ = 4, .m = 0, .b1 = 1.2, .d1 = 0.6, .b2 = 0, .d2 = 0},
    };
    for (const Mb &r : mb) {
        Arr<double, 2> bb{}, dd{};
        double a = 0;
        mbreit(r.typ, 1.2, 0.3, 0.6, 0.1, r.m, bb, dd, a);
        EXPECT_EQ(bb(1), r.b1) << r.typ << " " << r.m;
        EXPECT_EQ(dd(1), r.d1);
        EXPECT_EQ(bb(2), r.b2);
        EXPECT_NEAR(dd(2), r.d2, 1e-12);
        EXPECT_NEAR(a, r.b1 * r.d1 + r.b2 * r.d2, 1e-12);
    }
}

} // namespace
} // namespace miravo
