// Checks of the skyline Cholesky solver against a dense Cholesky of the same matrix: random positive
// definite matrices with the beam model's profile (column heights 3 and 4), several right-hand
// sides, and the failure cases of the factorisation.
#include "tovu/statics/statics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace tovu;

namespace {

// The profile of the beam model for `nodes` nodes: pointers to the diagonals.
std::vector<std::int16_t> beam_pointers(int nodes) {
    std::vector<std::int16_t> d(2 * nodes);
    d[0] = 1;
    d[1] = 3;
    for (int k = 2; k <= nodes; ++k) {
        d[2 * k - 2] = static_cast<std::int16_t>(7 * k - 8);
        d[2 * k - 1] = static_cast<std::int16_t>(7 * k - 4);
    }
    return d;
}

int first_row(const std::vector<std::int16_t> &d, int j) {
    return j == 1 ? 1 : d[j - 2] + 1 - (d[j - 1] - j);
}

// A random symmetric positive definite matrix with that profile: a sum of random element blocks
// (each positive semidefinite) plus a positive diagonal.
std::vector<std::vector<double>> random_spd(int nodes, std::mt19937 &gen) {
    const int n = 2 * nodes;
    std::uniform_real_distribution<double> u(-1.0, 1.0), pos(0.1, 2.0);
    std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
    for (int e = 0; e + 1 < nodes; ++e) {
        double b[4][4];
        for (auto &r : b)
            for (double &v : r)
                v = u(gen);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                for (int k = 0; k < 4; ++k)
                    a[2 * e + i][2 * e + j] += b[k][i] * b[k][j];
    }
    for (int i = 0; i < n; ++i)
        a[i][i] += pos(gen);
    return a;
}

std::vector<double> to_skyline(const std::vector<std::vector<double>> &a,
                               const std::vector<std::int16_t> &d) {
    const int n = static_cast<int>(d.size());
    std::vector<double> s(d[n - 1], 0.0);
    for (int j = 1; j <= n; ++j)
        for (int r = first_row(d, j); r <= j; ++r)
            s[r + (d[j - 1] - j) - 1] = a[r - 1][j - 1];
    return s;
}

// Dense Cholesky solve, the reference.
std::vector<double> dense_solve(std::vector<std::vector<double>> a, std::vector<double> b) {
    const int n = static_cast<int>(b.size());
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k < j; ++k)
            a[j][j] -= a[j][k] * a[j][k];
        a[j][j] = std::sqrt(a[j][j]);
        for (int i = j + 1; i < n; ++i) {
            for (int k = 0; k < j; ++k)
                a[i][j] -= a[i][k] * a[j][k];
            a[i][j] /= a[j][j];
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < i; ++k)
            b[i] -= a[i][k] * b[k];
        b[i] /= a[i][i];
    }
    for (int i = n - 1; i >= 0; --i) {
        for (int k = i + 1; k < n; ++k)
            b[i] -= a[k][i] * b[k];
        b[i] /= a[i][i];
    }
    return b;
}

} // namespace

TEST(Bar1, AgreesWithDenseCholeskyOnRandomBeamProfiles) {
    std::mt19937 gen(20261226);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    for (int nodes : {2, 3, 7, 20, 43}) {
        for (int trial = 0; trial < 5; ++trial) {
            const auto a = random_spd(nodes, gen);
            auto d = beam_pointers(nodes);
            auto s = to_skyline(a, d);
            const int n = 2 * nodes;
            // Two right-hand sides in one call, leading dimension n.
            std::vector<double> b(2 * n), y(2 * n), x(2 * n);
            for (double &v : b)
                v = u(gen);
            std::int16_t flag = -1;
            const auto N = static_cast<std::int16_t>(n);
            Bar1(N, DVec(s.data(), s.size()), IVec(d.data(), n), flag);
            ASSERT_EQ(flag, 0);
            Bar1vw(N, DVec(s.data(), s.size()), IVec(d.data(), n), 2, N, DVec(b.data(), 2 * n),
                   DVec(y.data(), 2 * n), 1);
            Bar1rw(N, DVec(s.data(), s.size()), IVec(d.data(), n), 2, N, DVec(y.data(), 2 * n),
                   DVec(x.data(), 2 * n), 1);
            for (int m = 0; m < 2; ++m) {
                std::vector<double> bm(b.begin() + m * n, b.begin() + (m + 1) * n);
                const auto ref = dense_solve(a, bm);
                for (int i = 0; i < n; ++i)
                    EXPECT_NEAR(x[m * n + i], ref[i], 1e-9 * (1.0 + std::fabs(ref[i])))
                        << "nodes " << nodes << " trial " << trial << " rhs " << m << " row " << i;
            }
        }
    }
}

TEST(Bar1, FailureCasesLeaveTheFlagSet) {
    struct Row {
        const char *name;
        std::vector<double> sky;
        std::vector<std::int16_t> d;
        std::int16_t flag;
    };
    const std::vector<Row> rows = {
        {.name = "1x1 positive", .sky = {4.0}, .d = {1}, .flag = 0},
        {.name = "1x1 zero", .sky = {0.0}, .d = {1}, .flag = 1},
        {.name = "1x1 negative", .sky = {-1.0}, .d = {1}, .flag = 1},
        // Second column holds row 1 and its diagonal; assembled diagonal below 1e-30 stops it.
        {.name = "tiny diagonal", .sky = {1.0, 0.0, 1e-31}, .d = {1, 3}, .flag = 1},
        // Indefinite: [[1, 2], [2, 1]] has a negative reduced diagonal.
        {.name = "indefinite", .sky = {1.0, 2.0, 1.0}, .d = {1, 3}, .flag = 1},
    };
    for (Row r : rows) {
        std::int16_t flag = -1;
        Bar1(static_cast<std::int16_t>(r.d.size()), DVec(r.sky.data(), r.sky.size()),
             IVec(r.d.data(), r.d.size()), flag);
        EXPECT_EQ(flag, r.flag) << r.name;
        if (std::string(r.name) == "1x1 positive") {
            EXPECT_DOUBLE_EQ(r.sky[0], 2.0);
        }
    }
}

TEST(Bar1, ColumnsWithoutCommonRowsAddNoInnerProduct) {
    // Diagonal matrix stored as a skyline of heights 1: the solution is b / a.
    std::vector<double> s = {4.0, 9.0, 16.0};
    std::vector<std::int16_t> d = {1, 2, 3};
    std::vector<double> b = {8.0, 9.0, 4.0}, y(3), x(3);
    std::int16_t flag = -1;
    Bar1(3, DVec(s.data(), 3), IVec(d.data(), 3), flag);
    ASSERT_EQ(flag, 0);
    Bar1vw(3, DVec(s.data(), 3), IVec(d.data(), 3), 1, 3, DVec(b.data(), 3), DVec(y.data(), 3), 1);
    Bar1rw(3, DVec(s.data(), 3), IVec(d.data(), 3), 1, 3, DVec(y.data(), 3), DVec(x.data(), 3), 1);
    EXPECT_DOUBLE_EQ(x[0], 2.0);
    EXPECT_DOUBLE_EQ(x[1], 1.0);
    EXPECT_DOUBLE_EQ(x[2], 0.25);
}
