// The condensed table of a soldier-pile wall: equal sets share a row with a merged label, three or
// more a blank one, the stresses in MN/m² with their largest values, the design's flags untouched.
#include "tovu/listing/design_print.h"

#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/quepr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tovu::test {
namespace {

class ErgbolTest : public ::testing::Test {
protected:
    void SetUp() override {
        bemerg = {};
        bemort = {};
        quepr = {};
    }
    void TearDown() override { SetUp(); }
};

TEST_F(ErgbolTest, EqualSetsShareARowAndTheStressesAreInMNPerSquareMetre) {
    SixKeys keys;
    const char *names[] = {"MAXN", "MINN", "MAXM", "MINM", "MAXQ", "MINQ"};
    for (int j = 1; j <= 6; ++j)
        keys(j) = names[j - 1];
    bemort.IBER = 1;
    struct Set {
        float z, n, m, v, smax, smin, tmax, svmax;
    };
    // Sets 1 and 2 are one state; set 3 stands alone; sets 4, 5 and 6 are one state (5 differs by
    // less than the tolerance).
    // clang-format off
    const Set sets[] = {
        {.z = 2.5f, .n = -120.0f, .m = 80.0f, .v = 30.0f, .smax = 150000.f, .smin = -160000.f, .tmax = 20000.f, .svmax = 170000.f},
        {.z = 2.5f, .n = -120.0f, .m = 80.0f, .v = 30.0f, .smax = 150000.f, .smin = -160000.f, .tmax = 20000.f, .svmax = 170000.f},
        {.z = 4.0f, .n = -90.0f, .m = 140.0f, .v = 10.0f, .smax = 210000.f, .smin = -190000.f, .tmax = 8000.f, .svmax = 215000.f},
        {.z = 6.0f, .n = -60.0f, .m = -70.0f, .v = 55.0f, .smax = 90000.f, .smin = -95000.f, .tmax = 41000.f, .svmax = 110000.f},
        {.z = 6.0f, .n = -60.00005f, .m = -70.0f, .v = 55.0f, .smax = 90000.f, .smin = -95000.f, .tmax = 41000.f, .svmax = 110000.f},
        {.z = 6.0f, .n = -60.0f, .m = -70.0f, .v = 55.0f, .smax = 90000.f, .smin = -95000.f, .tmax = 41000.f, .svmax = 110000.f},
    };
    // clang-format on
    for (int k = 1; k <= 6; ++k) {
        const Set &s = sets[k - 1];
        bemerg.KPS(k) = 1;
        bemerg.ZPS(k) = s.z, bemerg.NPS(k) = s.n, bemerg.MPS(k) = s.m, bemerg.QPS(k) = s.v;
        quepr.SMAX(1, k) = s.smax, quepr.SMIN(1, k) = s.smin, quepr.TMAX(1, k) = s.tmax,
                      quepr.SVMAX(1, k) = s.svmax;
    }
    SixLabels labels;
    SixValues Z, N, M, V, S1, S2, S3, S4;
    Ergbol(keys, labels, Z, N, M, V, S1, S2, S3, S4);

    EXPECT_EQ(bemerg.NDSCH, 3);
    EXPECT_EQ(labels(1), plat::Text<6>("MANMIN"));
    EXPECT_EQ(labels(2), plat::Text<6>("MAXM"));
    EXPECT_EQ(labels(3), plat::Text<6>("______"));
    const int first_of_row[] = {1, 3, 4};
    for (int n = 1; n <= 3; ++n) {
        const Set &s = sets[first_of_row[n - 1] - 1];
        SCOPED_TRACE(n);
        EXPECT_EQ(Z(n), s.z);
        EXPECT_EQ(M(n), s.m);
        EXPECT_FLOAT_EQ(S1(n), s.smax / 1000);
        EXPECT_FLOAT_EQ(S4(n), s.svmax / 1000);
    }
    EXPECT_EQ(Z(4), -3.3e38f);                // rows without a set
    EXPECT_FLOAT_EQ(bemerg.SIGMX(1), 210.0f); // |SMAX| of set 3 above every |SMIN|
    EXPECT_FLOAT_EQ(bemerg.SIGMX(2), 41.0f);
    EXPECT_FLOAT_EQ(bemerg.SIGMX(3), 215.0f);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(bemerg.KPS(k), 1) << "the design's flag of set " << k;
}

} // namespace
} // namespace tovu::test
