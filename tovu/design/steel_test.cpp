// Checks of the rolled-section tables and outlines: every row's outline polygon (mirrored to the
// whole section) against the tabulated area and second moments, which catches typing errors in the
// tables, and the designation lookup against the dimensions of the standards.
#include "incl/quepr.h"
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
                             : (ser == SER_IPBV && row.key == 320 && row.h == 320)  ? 305
                                                                                    : 0;
            float h = 0, b = 0, tw = 0, tf = 0, r1 = 0, r2 = 0, a = 0, iy = 0, iz = 0, e = 0;
            std::int16_t code = 0, npn = 0, nnsp = 0;
            Quda(static_cast<std::int16_t>(ser), row.key, d2, h, b, tw, tf, r1, r2, code);
            SCOPED_TRACE(std::string(NAMES[ser]) + " " + std::to_string(row.key) + "/" +
                         std::to_string(row.h));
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

namespace {

void part(int p, const char *series, float z1, float z2, float alpha, float yb_mm = 0, float zb_mm = 0) {
    quepr.PTYP(p) = series;
    quepr.Z1(p) = z1;
    quepr.Z2(p) = z2;
    quepr.ALPHA(p) = alpha;
    quepr.YBP(p) = yb_mm;
    quepr.ZBP(p) = zb_mm;
}

} // namespace

TEST(Quwsre, BuiltUpSections) {
    // two U 200 back to back: Iy = 2 Iy,U; Iz = 2 (Iz,U + A e^2) with e = 20.1 mm
    quepr = Quepr{};
    quepr.IPA = 2;
    part(1, "U", 200, 0, 0);
    part(2, "U", 200, 0, 180);
    std::int16_t code = -1;
    Quwsre(code);
    ASSERT_EQ(code, 0);
    EXPECT_NEAR(quepr.YS, 0, 1e-7);
    EXPECT_NEAR(quepr.IYZS, 0, 1e-12);
    EXPECT_NEAR(quepr.IYS, 2 * 1910e-8, 1e-9);
    EXPECT_NEAR(quepr.IZS, 2 * (148e-8 + 32.2e-4 * 0.0201 * 0.0201), 1e-9);
    EXPECT_NEAR(quepr.AG, 2 * 32.2e-4, 1e-8);
    EXPECT_EQ(quepr.NPN(1), 25); // the half outline completed
    EXPECT_EQ(quepr.NNSP(1), 12);

    // a part turned by 90 degrees swaps its second moments; HEB is IPB
    quepr = Quepr{};
    quepr.IPA = 1;
    part(1, "HEB ", 300, 0, 90);
    Quwsre(code);
    EXPECT_NEAR(quepr.IYS, 8563e-8, 1e-10);
    EXPECT_NEAR(quepr.IZS, 25170e-8, 1e-10);
    const float iyz = quepr.IZS;
    part(1, "IPB ", 300, 0, 0);
    Quwsre(code);
    EXPECT_NEAR(quepr.IYS, iyz, 1e-10);
    EXPECT_EQ(quepr.PHIH, 0.0f); // symmetric single part: principal axes are the section axes
    EXPECT_NEAR(quepr.I1, quepr.IYS, 1e-10);
    // a part turned by 30 degrees: the standard transformation, principal values unchanged
    part(1, "IPB ", 300, 0, 30);
    Quwsre(code);
    const double b = 2 * 30 * M_PI / 180, iy = 25170e-8, iz = 8563e-8;
    EXPECT_NEAR(quepr.IYS, (iy + iz) / 2 + std::cos(b) * (iy - iz) / 2, 1e-9);
    EXPECT_NEAR(quepr.IYZS, std::sin(b) * (iz - iy) / 2, 1e-9);
    EXPECT_NEAR(std::max(quepr.I1, quepr.I2), iy, 1e-8);
    EXPECT_NEAR(std::min(quepr.I1, quepr.I2), iz, 1e-8);

    // a square flat bar has no principal direction: 45 degrees, I1 = I2
    part(1, "FL  ", 100, 100, 0);
    Quwsre(code);
    EXPECT_EQ(quepr.PHIH, 45.0f);
    EXPECT_NEAR(quepr.I1, quepr.I2, 1e-12);
    EXPECT_EQ(quepr.YBP(1), 0.0f);

    struct Bad {
        const char *series;
        float z1, z2;
        std::int16_t code;
    };
    for (const Bad &r : {Bad{"XYZ ", 300, 0, 1}, Bad{"IPE ", 310, 0, 2}, Bad{"IPE ", 300, 5, 3},
                         Bad{"FL  ", 0, 10, 2}, Bad{"FL  ", 100, 0, 3}}) {
        part(1, r.series, r.z1, r.z2, 0);
        Quwsre(code);
        EXPECT_EQ(code, r.code) << r.series;
    }
}

TEST(Qusvb, ConnectionOfTwoFlatBars) {
    // two bars 10 mm thick side by side, touching along y = 5 mm
    quepr = Quepr{};
    quepr.IPA = 2;
    part(1, "FL  ", 100, 10, 0, 0);
    part(2, "FL  ", 100, 10, 0, 10);
    std::int16_t code = -1;
    Quwsre(code);
    ASSERT_EQ(code, 0);
    struct Row {
        float y, z;
        std::int16_t code;
    };
    for (const Row &r : {Row{0.005f, 0.02f, 0}, Row{0.006f, 0.02f, 0}, Row{0.008f, 0.02f, 2}}) {
        quepr.YV(1) = r.y;
        quepr.ZV(1) = r.z;
        Qusvb(1, code);
        EXPECT_EQ(code, r.code) << r.y;
    }
    quepr.YV(1) = 0.005f;
    Qusvb(1, code);
    EXPECT_NEAR(quepr.YV1(1), 0, 1e-7); // the nearest centre-line points of the two bars
    EXPECT_NEAR(quepr.YV2(1), 0.010f, 1e-7);
    quepr.IPA = 1;
    Qusvb(1, code);
    EXPECT_EQ(code, 1);
}

TEST(Qusp, StressesOfASingleRolledSection) {
    quepr = Quepr{};
    quepr.IPA = 1;
    part(1, "IPE ", 300, 0, 0);
    std::int16_t code = -1;
    Quwsre(code);
    ShearNetwork net;
    Quschu(net, code);
    ASSERT_EQ(code, 0);
    // My alone: sigma = +-M (h/2) / Iy on the outer flange faces
    const float fm[6] = {0, 0, 0, 0, 100, 0};
    Qusp(net, 1, fm);
    const double sig = 100 * 0.15 / 8356e-8;
    EXPECT_NEAR(quepr.SMAX(1, 1), sig, 1e-3 * sig);
    EXPECT_NEAR(quepr.SMIN(1, 1), -sig, 1e-3 * sig);
    EXPECT_NEAR(std::fabs(quepr.SMAX(3, 1)), 0.15, 1e-4);
    EXPECT_LT(quepr.SMAX(3, 1) * quepr.SMIN(3, 1), 0.0f); // on opposite flanges
    // Vz alone: no normal stress; the largest shear stress in the web near V S / (I tw)
    const float fv[6] = {0, 0, 100, 0, 0, 0};
    Qusp(net, 2, fv);
    EXPECT_EQ(quepr.SMAX(1, 2), 0.0f);
    EXPECT_EQ(quepr.SMIN(1, 2), 0.0f);
    const double s = 0.15 * 0.0107 * (0.3 - 0.0107) / 2 + 0.0071 * std::pow(0.15 - 0.0107, 2) / 2;
    const double tau = 100 * s / (8356e-8 * 0.0071);
    EXPECT_NEAR(quepr.TMAX(1, 2), tau, 0.06 * tau);
    EXPECT_LT(std::fabs(quepr.TMAX(2, 2)), 0.01f); // in the web
}

TEST(Quschu, NetworkFailures) {
    quepr = Quepr{};
    quepr.IPA = 2;
    part(1, "FL  ", 100, 10, 0, 0);
    part(2, "FL  ", 100, 10, 0, 50); // apart, no connection
    std::int16_t code = -1;
    Quwsre(code);
    ShearNetwork net;
    Quschu(net, code);
    EXPECT_EQ(code, -2);
    quepr.ISV = 1;
    quepr.TV(1) = 0.01f;
    quepr.YV1(1) = 0.0015f; // 1.5 mm beside the end node of the first bar
    quepr.ZV1(1) = 0.05f;
    quepr.YV2(1) = 0.05f;
    quepr.ZV2(1) = 0.05f;
    Quschu(net, code);
    EXPECT_EQ(code, -3);
    quepr.YV1(1) = 0; // a connection between the end nodes of the two centre lines joins them
    Quschu(net, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(net.part_branches, 2);
    EXPECT_EQ(net.branches, 3);
}
