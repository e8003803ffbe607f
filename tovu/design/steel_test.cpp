// Checks of the rolled-section tables and outlines: every row's outline polygon (mirrored to the
// whole section) against the tabulated area and second moments, which catches typing errors in the
// tables, and the designation lookup against the dimensions of the standards.
#include "platform/runtime/arr.h"
#include "tovu/design/steel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace tovu;

namespace {

struct Section {
    double a = 0, iy = 0, iz = 0; // of the outline polygon, about its centroid
};

// Completes the half outline by its mirror image about the y axis and integrates the polygon.
Section outline_values(const plat::Arr<float, 33> &y, const plat::Arr<float, 33> &z, int npn, bool mirror) {
    std::vector<double> py, pz;
    for (int i = 1; i <= npn; ++i) {
        py.push_back(y(i));
        pz.push_back(z(i));
    }
    if (mirror)
        for (int i = npn - 1; i >= 1; --i) {
            py.push_back(y(i));
            pz.push_back(-z(i));
        }
    double a = 0, sy = 0, sz = 0, iyy = 0, izz = 0;
    for (std::size_t i = 0; i + 1 < py.size(); ++i) {
        const double y1 = py[i], z1 = pz[i], y2 = py[i + 1], z2 = pz[i + 1];
        const double c = y1 * z2 - y2 * z1;
        a += c / 2;
        sy += (y1 + y2) * c / 6;
        sz += (z1 + z2) * c / 6;
        izz += (y1 * y1 + y1 * y2 + y2 * y2) * c / 12;
        iyy += (z1 * z1 + z1 * z2 + z2 * z2) * c / 12;
    }
    Section s;
    s.a = std::fabs(a);
    const double yc = sy / a, zc = sz / a;
    s.iy = std::fabs(iyy - zc * zc * a);
    s.iz = std::fabs(izz - yc * yc * a);
    return s;
}

const char *NAMES[] = {"", "I", "IPE", "IPBL", "IPB", "IPBV", "HEAA", "U"};

} // namespace

TEST(RolledTables, OutlineAgreesWithTabulatedValues) {
    for (int ser = SER_I; ser <= SER_U; ++ser) {
        const auto table = rolled_table(ser);
        for (std::size_t i = 0; i < table.size(); ++i) {
            const RolledRow &row = table[i];
            const float d2 = (ser == SER_U && i > 0 && table[i - 1].key == row.key) ? row.b
                             : (ser == SER_IPBV && row.key == 320 && row.h == 320) ? 305 : 0;
            float h = 0, b = 0, tw = 0, tf = 0, r1 = 0, r2 = 0, a = 0, iy = 0, iz = 0, e = 0;
            std::int16_t code = 0, npn = 0, nnsp = 0;
            Quda(static_cast<std::int16_t>(ser), row.key, d2, h, b, tw, tf, r1, r2, code);
            SCOPED_TRACE(std::string(NAMES[ser]) + " " + std::to_string(row.key) + "/" + std::to_string(row.h));
            ASSERT_EQ(code, static_cast<std::int16_t>(i + 1));
            plat::Arr<float, 33> y{}, z{};
            plat::Arr<float, 62> c{};
            plat::Arr<float, 31> t{};
            if (ser == SER_I)
                Qu1(code, h, b, tw, tf, r1, r2, RVec(y), RVec(z), a, iy, iz, npn, RVec(c), RVec(t), nnsp);
            else if (ser == SER_U)
                Qu3(code, h, b, tw, tf, r1, r2, RVec(y), RVec(z), a, iy, iz, npn, RVec(c), RVec(t), nnsp, e);
            else
                Qu2(code, static_cast<std::int16_t>(ser), h, tf, tw, b, r1, RVec(y), RVec(z), a, iy, iz, npn,
                    RVec(c), RVec(t), nnsp);
            const Section s = outline_values(y, z, npn, true);
            // parallel flanges: the chords keep the fillet area exactly; sloped flanges approximate
            const double tol = ser == SER_I || ser == SER_U ? 0.04 : 0.015;
            EXPECT_NEAR(s.a, a, tol * a);
            EXPECT_NEAR(s.iy, iy, (tol + 0.01) * iy);
            EXPECT_NEAR(s.iz, iz, (tol + 0.03) * iz);
        }
    }
}

TEST(Quda, DesignationLookup) {
    struct Row {
        std::int16_t ser;
        float d1, d2;
        std::int16_t code;
        float h = 0, b = 0;
    };
    const std::vector<Row> rows = {
        {.ser = SER_IPB, .d1 = 300, .d2 = 0, .code = 11, .h = 0.300f, .b = 0.300f},
        {.ser = SER_IPBL, .d1 = 300, .d2 = 0, .code = 11, .h = 0.290f, .b = 0.300f},
        {.ser = SER_IPBV, .d1 = 300, .d2 = 0, .code = 11, .h = 0.340f, .b = 0.310f},
        {.ser = SER_IPBV, .d1 = 320, .d2 = 0, .code = 13, .h = 0.359f, .b = 0.309f},
        {.ser = SER_IPBV, .d1 = 320, .d2 = 305, .code = 12, .h = 0.320f, .b = 0.305f},
        {.ser = SER_IPBV, .d1 = 1000, .d2 = 0, .code = 25, .h = 1.008f, .b = 0.302f},
        {.ser = SER_IPB, .d1 = 299.6f, .d2 = 0, .code = 11, .h = 0.2996f, .b = 0.300f},
        {.ser = SER_U, .d1 = 30, .d2 = 0, .code = 1, .h = 0.030f, .b = 0.033f},
        {.ser = SER_U, .d1 = 30, .d2 = 15, .code = 2, .h = 0.030f, .b = 0.015f},
        {.ser = SER_U, .d1 = 30, .d2 = 33, .code = 0},
        {.ser = SER_IPB, .d1 = 0, .d2 = 0, .code = -1},
        {.ser = SER_IPB, .d1 = -100, .d2 = 0, .code = -1},
        {.ser = SER_IPB, .d1 = 310, .d2 = 0, .code = -1},
        {.ser = 9, .d1 = 300, .d2 = 0, .code = -2},
        {.ser = SER_IPBL, .d1 = 300, .d2 = 10, .code = 0},
        {.ser = SER_IPB, .d1 = 300, .d2 = -1, .code = 0},
    };
    for (const Row &r : rows) {
        float h = 0, b = 0, tw = 0, tf = 0, r1 = 0, r2 = 0;
        std::int16_t code = 99;
        Quda(r.ser, r.d1, r.d2, h, b, tw, tf, r1, r2, code);
        SCOPED_TRACE(std::to_string(r.ser) + " " + std::to_string(r.d1) + " " + std::to_string(r.d2));
        EXPECT_EQ(code, r.code);
        if (code > 0) {
            EXPECT_FLOAT_EQ(h, r.h);
            EXPECT_FLOAT_EQ(b, r.b);
        }
    }
    float h = 0, b = 0, tw = 0, tf = 0, r1 = 0, r2 = 0;
    std::int16_t code = 0;
    Quda(SER_IPB, 300, 0, h, b, tw, tf, r1, r2, code);
    EXPECT_FLOAT_EQ(tw, 0.011f);
    EXPECT_FLOAT_EQ(tf, 0.019f);
    EXPECT_FLOAT_EQ(r1, 0.027f);
    Quda(SER_U, 40, 20, h, b, tw, tf, r1, r2, code); // toe radius 5.0 mm although tf = 5.5 mm
    EXPECT_FLOAT_EQ(r1, 0.005f);
    Quda(SER_U, 320, 0, h, b, tw, tf, r1, r2, code);
    EXPECT_FLOAT_EQ(r2, 0.00875f);
    Quda(SER_I, 200, 0, h, b, tw, tf, r1, r2, code);
    EXPECT_FLOAT_EQ(r1, 0.0075f); // r1 = tw
    EXPECT_FLOAT_EQ(r2, 0.0045f);
}

TEST(Qu4, FlatBar) {
    plat::Arr<float, 33> y{}, z{};
    plat::Arr<float, 62> c{};
    plat::Arr<float, 31> t{};
    float iy = 0, iz = 0, a = 0;
    std::int16_t npn = 0, nnsp = 0;
    Qu4(200, 20, iy, iz, a, RVec(y), RVec(z), npn, RVec(c), RVec(t), nnsp);
    EXPECT_FLOAT_EQ(a, 0.2f * 0.02f);
    EXPECT_NEAR(iy, 0.02 * 0.2 * 0.2 * 0.2 / 12, 1e-9);
    EXPECT_NEAR(iz, 0.2 * 0.02 * 0.02 * 0.02 / 12, 1e-12);
    const Section s = outline_values(y, z, npn, false);
    EXPECT_NEAR(s.a, a, 1e-7);
    EXPECT_EQ(nnsp, 2);
}
