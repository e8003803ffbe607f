// Checks of the element build: the stiffness on a constant subgrade against the exact solution of
// the beam on elastic foundation, the plain beam matrix, the fixed-end forces of uniform and
// trapezoidal loads, the assembly positions in the skyline, and the rows of the segment table.
#include "incl/bettun.h"
#include "incl/elemcm.h"
#include "incl/glloes.h"
#include "incl/grube.h"
#include "tovu/statics/segment.h"
#include "tovu/statics/statics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

using namespace tovu;

namespace {

using Mat4 = std::array<std::array<double, 4>, 4>;

void prepare(float ei) {
    reset_statics_blocks();
    grube = Grube{};
    elemcm.MODE = 1;
    elemcm.TR(3, 1) = 1.0f;
    elemcm.QW(5) = ei;
    set_skyline_pointers();
    glloes.IKNOT = 2;
}

void constant_subgrade(float top, float bottom, float k) {
    bettun.NBET = 2;
    bettun.ZBET(1) = top;
    bettun.ZBET(2) = bottom;
    bettun.CBET(1) = k;
    bettun.CBET(2) = k;
}

Mat4 unpack(int e) {
    const int idx[4][4] = {{1, 2, 4, 7}, {2, 3, 5, 8}, {4, 5, 6, 9}, {7, 8, 9, 10}};
    Mat4 m{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = glloes.STEIF(idx[i][j], e);
    return m;
}

Mat4 inverse(Mat4 a) {
    Mat4 inv{};
    for (int i = 0; i < 4; ++i)
        inv[i][i] = 1.0;
    for (int c = 0; c < 4; ++c) {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        std::swap(a[c], a[p]);
        std::swap(inv[c], inv[p]);
        const double d = a[c][c];
        for (int j = 0; j < 4; ++j) {
            a[c][j] /= d;
            inv[c][j] /= d;
        }
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            const double f = a[r][c];
            for (int j = 0; j < 4; ++j) {
                a[r][j] -= f * a[c][j];
                inv[r][j] -= f * inv[c][j];
            }
        }
    }
    return inv;
}

// Exact stiffness of a beam on an elastic foundation (EI w'''' + k w = 0), rotation = -w': the four
// solutions e^(+-lx) (cos lx, sin lx) give the end displacements D and the end forces F of each
// solution, and K = F D^-1. Nodal forces: -Q(0) = EI w'''(0), -M(0) = EI w''(0), Q(L), M(L).
Mat4 foundation_stiffness(double ei, double k, double L) {
    const double lam = std::pow(k / (4.0 * ei), 0.25);
    Mat4 D{}, F{};
    for (int b = 0; b < 4; ++b) {
        const std::complex<double> r = lam * std::complex<double>(b < 2 ? 1.0 : -1.0, 1.0);
        auto deriv = [&](int n, double x) {
            std::complex<double> v = std::pow(r, n) * std::exp(r * x);
            return b % 2 == 0 ? v.real() : v.imag();
        };
        D[0][b] = deriv(0, 0);
        D[1][b] = -deriv(1, 0);
        D[2][b] = deriv(0, L);
        D[3][b] = -deriv(1, L);
        F[0][b] = ei * deriv(3, 0);
        F[1][b] = ei * deriv(2, 0);
        F[2][b] = -ei * deriv(3, L);
        F[3][b] = -ei * deriv(2, L);
    }
    const Mat4 Di = inverse(D);
    Mat4 K{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int m = 0; m < 4; ++m)
                K[i][j] += F[i][m] * Di[m][j];
    return K;
}

struct Load {
    plat::Arr<float, 200> z{}, q{};
    std::int16_t n = 0;
    void add(float depth, float value) {
        ++n;
        z(n) = depth;
        q(n) = value;
    }
};

} // namespace

TEST(Stmat, StiffnessOnConstantSubgradeMatchesTheClosedForm) {
    struct Row {
        double ei, k, L;
    };
    const Row rows[] = {
        {.ei = 1.0e5, .k = 2.0e4, .L = 2.0},
        {.ei = 5.0e4, .k = 1.0e5, .L = 3.0},
        {.ei = 2.0e5, .k = 500.0, .L = 0.5},
    };
    for (const Row &r : rows) {
        prepare(static_cast<float>(r.ei));
        constant_subgrade(0.0f, static_cast<float>(r.L), static_cast<float>(r.k));
        Load none;
        std::int16_t ierr = -1;
        Stmat(0.0f, static_cast<float>(r.L), RVec(none.z), RVec(none.q), none.n, ierr);
        ASSERT_EQ(ierr, 0);
        const Mat4 ref = foundation_stiffness(r.ei, r.k, r.L);
        const Mat4 got = unpack(1);
        double scale = 0.0;
        for (auto &row : ref)
            for (double v : row)
                scale = std::max(scale, std::fabs(v));
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(got[i][j], ref[i][j], 1e-4 * scale)
                    << "EI " << r.ei << " k " << r.k << " (" << i + 1 << "," << j + 1 << ")";
    }
}

TEST(Stmat, PlainBeamAndFixedEndForces) {
    struct Row {
        const char *name;
        float L, p0, p1;
    };
    const Row rows[] = {
        {.name = "uniform", .L = 2.5f, .p0 = 10.0f, .p1 = 10.0f},
        {.name = "triangular", .L = 2.0f, .p0 = 0.0f, .p1 = 30.0f},
        {.name = "trapezoidal", .L = 1.5f, .p0 = 20.0f, .p1 = -5.0f},
    };
    const double ei = 8.0e4;
    for (const Row &r : rows) {
        prepare(static_cast<float>(ei));
        Load load;
        load.add(-1.0f, r.p0 + (r.p1 - r.p0) * (-1.0f / r.L)); // the diagram reaches above the element
        load.add(r.L, r.p1);
        load.add(99.0f, r.p1);
        std::int16_t ierr = -1;
        Stmat(0.0f, r.L, RVec(load.z), RVec(load.q), load.n, ierr);
        ASSERT_EQ(ierr, 0) << r.name;
        const double L = r.L, c = ei / (L * L * L);
        const double beam[10] = {12 * c, -6 * L * c, 4 * L * L * c, -12 * c,   6 * L * c,
                                 12 * c, -6 * L * c, 2 * L * L * c, 6 * L * c, 4 * L * L * c};
        for (int i = 1; i <= 10; ++i)
            EXPECT_NEAR(glloes.STEIF(i, 1), beam[i - 1], 1e-5 * 12 * c) << r.name << " SE " << i;
        const double p0 = r.p0, p1 = r.p1;
        const double loads[4] = {L * (7 * p0 + 3 * p1) / 20, -L * L * (3 * p0 + 2 * p1) / 60,
                                 L * (3 * p0 + 7 * p1) / 20, L * L * (2 * p0 + 3 * p1) / 60};
        for (int i = 1; i <= 4; ++i) {
            EXPECT_NEAR(glloes.LAST(i), loads[i - 1], 1e-4 * (std::fabs(p0) + std::fabs(p1)) * L) << r.name;
            EXPECT_DOUBLE_EQ(glloes.EISPK(i, 1), glloes.LAST(i)) << r.name;
        }
    }
}

TEST(Stmat, AssemblyPositionsInTheSkyline) {
    prepare(1.0e5f);
    Load none;
    std::int16_t ierr = -1;
    Stmat(0.0f, 1.0f, RVec(none.z), RVec(none.q), none.n, ierr);
    ASSERT_EQ(ierr, 0);
    for (int i = 1; i <= 10; ++i)
        EXPECT_DOUBLE_EQ(glloes.GLSY(i), glloes.STEIF(i, 1));
    glloes.IKNOT = 3;
    Stmat(1.0f, 3.0f, RVec(none.z), RVec(none.q), none.n, ierr);
    ASSERT_EQ(ierr, 0);
    const int second[10] = {6, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    for (int i = 1; i <= 10; ++i) {
        const double first_part = i <= 3 ? glloes.STEIF(i == 1 ? 6 : i == 2 ? 9 : 10, 1) : 0.0;
        EXPECT_DOUBLE_EQ(glloes.GLSY(second[i - 1]), glloes.STEIF(i, 2) + first_part) << "SE " << i;
    }
    EXPECT_EQ(glloes.GLSY(7), glloes.STEIF(7, 1)); // column 4 rows 1, 2 belong to element 1 only
    EXPECT_EQ(glloes.GLSY(8), glloes.STEIF(8, 1));
}

TEST(Betab, RowsOfTheSegmentTable) {
    prepare(1.0e5f);
    elemcm.RL = 4.0f;
    // Subgrade: zero pair, a pair closer than 0.001, then a rising modulus.
    bettun.NBET = 5;
    const float zb[] = {0.0f, 1.0f, 1.0005f, 2.0f, 4.0f};
    const float cb[] = {0.0f, 0.0f, 100.0f, 100.0f, 300.0f};
    for (int i = 1; i <= 5; ++i) {
        bettun.ZBET(i) = zb[i - 1];
        bettun.CBET(i) = cb[i - 1];
    }
    Load load;
    load.add(0.0f, 5.0f);
    load.add(4.0f, 9.0f);
    SegTable tab{};
    std::int16_t ntab = 0, ierr = -1;
    Betab(0.0f, 4.0f, tab, ntab, SEG_ROWS, RVec(load.z), RVec(load.q), load.n, ierr);
    ASSERT_EQ(ierr, 0);
    // (0, 1) has both moduli zero and (1, 1.0005) is too short: rows (1.0005, 2), (2, 4), one load row.
    ASSERT_EQ(ntab, 3);
    EXPECT_EQ(tab(1, 1), 209.0f);
    EXPECT_FLOAT_EQ(tab(2, 1), 1.0005f);
    EXPECT_FLOAT_EQ(tab(4, 1), 100.0f);
    EXPECT_FLOAT_EQ(tab(6, 1), 0.0f);
    EXPECT_FLOAT_EQ(tab(6, 2), 200.0f);
    EXPECT_EQ(tab(8, 2), 1.0f);
    EXPECT_EQ(tab(1, 3), 308.0f);
    EXPECT_FLOAT_EQ(tab(6, 3), 5.0f);
    EXPECT_FLOAT_EQ(tab(9, 3), 9.0f);

    // One row beyond the limit ends the element with the defined code.
    Betab(0.0f, 4.0f, tab, ntab, 2, RVec(load.z), RVec(load.q), load.n, ierr);
    EXPECT_EQ(ierr, CODE_SEGMENT_LIMIT);
}

TEST(Betab, TooManySegmentsStopTheElementBuild) {
    prepare(1.0e5f);
    Load load;
    for (int i = 0; i <= 151; ++i)
        load.add(0.01f * i, static_cast<float>(i % 2));
    std::int16_t ierr = -1;
    Stmat(0.0f, 1.51f, RVec(load.z), RVec(load.q), load.n, ierr);
    EXPECT_EQ(ierr, CODE_SEGMENT_LIMIT);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(glloes.GLSY(i), 0.0) << "nothing is added on an error";
}

// The class of a row rounds its kind half away from zero, near every half as well, and the class
// test without rounding agrees with it.
TEST(RowClass, RoundsTheKindLikeLround) {
    const float kinds[] = {209.0f,
                           308.0f,
                           0.0f,
                           249.5f,
                           250.5f,
                           149.49998f,
                           299.5f,
                           299.49997f,
                           -150.5f,
                           -149.5f,
                           0.49999997f,
                           99.5f,
                           1e7f,
                           -1e7f,
                           std::nextafter(199.5f, 0.0f),
                           199.5f,
                           std::nextafter(299.5f, 0.0f),
                           399.5f};
    for (const float k : kinds) {
        SCOPED_TRACE(k);
        EXPECT_EQ(row_class(k), static_cast<int>(std::lround(k)) / 100);
        for (const int cls : {1, 2, 3})
            EXPECT_EQ(row_of_class(k, cls), row_class(k) == cls) << cls;
    }
}

// The rows kept for an interval: every row that holds a depth the integrator asks there (the ends,
// inside, a few roundings beyond, either end taken as the interval's end) is kept, in its order, and
// so is a row with an undefined depth; rows well away from the interval are left out.
TEST(RowsBetween, KeepsEveryRowThatCanHoldADepthOfTheInterval) {
    prepare(1.0e5f);
    elemcm.XA = 3.0f;
    elemcm.RL = 2.5f;
    const float nan = std::nanf("");
    struct Row {
        float kind, top, bottom;
    };
    // Depths: touching rows, a row within the tolerance of the next, a thin row, a jump, one row
    // over the whole element, one with no depth.
    // clang-format off
    const Row rows[] = {
        {.kind = 209, .top = 3.0f,       .bottom = 3.5f},
        {.kind = 209, .top = 3.5f,       .bottom = 4.0f},
        {.kind = 308, .top = 3.0f,       .bottom = 4.2f},
        {.kind = 308, .top = 4.2f,       .bottom = 4.2000012f},
        {.kind = 209, .top = 4.0000010f, .bottom = 4.6f},
        {.kind = 308, .top = 4.2000012f, .bottom = 5.5f},
        {.kind = 209, .top = 4.6f,       .bottom = 5.5f},
        {.kind = 308, .top = 3.0f,       .bottom = 5.5f},
        {.kind = 209, .top = nan,        .bottom = nan},
    };
    // clang-format on
    SegTable tab{};
    std::int16_t ntab = 0;
    for (const Row &r : rows) {
        ++ntab;
        tab(1, ntab) = r.kind;
        tab(2, ntab) = r.top;
        tab(3, ntab) = r.bottom;
        tab(4, ntab) = static_cast<float>(ntab); // tells the rows apart
    }
    // The intervals as the element integration walks them.
    std::vector<float> ends{0.0f};
    while (std::fabs(ends.back() - elemcm.RL) > 1e-6f * elemcm.RL) {
        float end = elemcm.RL;
        Betau(ends.back(), end, tab, ntab);
        ends.push_back(end);
    }
    ASSERT_GE(ends.size(), 5u);
    for (std::size_t i = 1; i < ends.size(); ++i) {
        const float x0 = ends[i - 1], x1 = ends[i];
        SCOPED_TRACE(testing::Message() << "interval " << x0 << " .. " << x1);
        SegTable out{};
        std::int16_t nout = -1;
        rows_between(tab, ntab, x0, x1, out, nout);
        std::vector<int> kept;
        for (int r = 1; r <= nout; ++r)
            kept.push_back(static_cast<int>(out(4, r)));
        for (std::size_t k = 1; k < kept.size(); ++k)
            EXPECT_LT(kept[k - 1], kept[k]) << "in the order of the table";
        EXPECT_NE(std::find(kept.begin(), kept.end(), ntab), kept.end()) << "the row with no depth";
        EXPECT_LT(nout, ntab) << "rows away from the interval are left out";
        std::vector<float> xs{x0, x1, 0.5f * (x0 + x1), x0 + 0.25f * (x1 - x0)};
        for (float x : {x0, x1}) {
            float up = x, down = x;
            for (int u = 0; u < 4; ++u)
                xs.push_back(up = std::nextafter(up, 1e9f)), xs.push_back(down = std::nextafter(down, -1e9f));
        }
        for (const float xend : {x0, x1}) {
            elemcm.XEND = xend;
            for (const float x : xs)
                for (int r = 1; r <= ntab; ++r) {
                    if (row_contains(tab, r, elemcm.XA + x, x)) {
                        EXPECT_NE(std::find(kept.begin(), kept.end(), r), kept.end())
                            << "row " << r << " at x " << x << " with the end at " << xend;
                    }
                }
        }
    }
}

// The subgrade Betay has found for a point is served again only for the same point and interval end
// while the memo is open; closed, and in the next element, a changed subgrade is found anew.
TEST(Betay, SubgradeServedAgainOnlyForTheSamePointAndInterval) {
    const double ei = 1.0e5;
    prepare(static_cast<float>(ei));
    elemcm.XA = 0.0f;
    elemcm.RL = 2.0f;
    // Two subgrade rows meeting at depth 1: the step ending there takes the upper one.
    SegTable tab{};
    const float moduli[] = {100.0f, 300.0f};
    for (int r = 1; r <= 2; ++r) {
        tab(1, r) = 209.0f;
        tab(2, r) = static_cast<float>(r - 1);
        tab(3, r) = static_cast<float>(r);
        tab(4, r) = moduli[r - 1];
        tab(8, r) = 1.0f;
    }
    double y[4] = {1.0, 0.0, 0.0, 0.0}, yp[4] = {};
    auto modulus = [&](float x, float xend) {
        elemcm.XEND = xend;
        Betay(x, DVec(y, 4), DVec(yp, 4), tab, 2);
        return yp[2] * ei; // YP(3) = k (w / EI - u0) with w = 1, u0 = 0
    };
    elemcm.memo.start();
    EXPECT_DOUBLE_EQ(modulus(1.0f, 1.0f), 100.0);
    EXPECT_DOUBLE_EQ(modulus(1.0f, 2.0f), 300.0) << "the same point in the next interval";
    EXPECT_DOUBLE_EQ(modulus(1.0f, 1.0f), 100.0);
    elemcm.memo.close();
    tab(4, 2) = 500.0f;
    EXPECT_DOUBLE_EQ(modulus(1.0f, 2.0f), 500.0) << "a closed memo serves nothing";

    // Two elements of the same length one after the other: the second on its own subgrade.
    prepare(static_cast<float>(ei));
    Load none;
    for (const double k : {2.0e4, 8.0e4}) {
        SCOPED_TRACE(k);
        constant_subgrade(0.0f, 2.0f, static_cast<float>(k));
        std::int16_t ierr = -1;
        Stmat(0.0f, 2.0f, RVec(none.z), RVec(none.q), none.n, ierr);
        ASSERT_EQ(ierr, 0);
        const Mat4 ref = foundation_stiffness(ei, k, 2.0), got = unpack(glloes.IKNOT - 1);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(got[i][j], ref[i][j], 1e-4 * std::fabs(ref[0][0])) << i + 1 << "," << j + 1;
        glloes.IKNOT = static_cast<std::int16_t>(glloes.IKNOT + 1);
    }
}
