// The shear-design table of the design print: design points and decisive sections in the order of
// depth, a decisive section at a design point covered by the point's row, ranges listing only their
// decisive sections, the row limit, and a zone status too wide for its column.
#include "tovu/listing/design_print.h"
#include "tovu/listing/listing_testing.h"

#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/grube.h"
#include "incl/rech1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace tovu::test {
namespace {

using Records = std::vector<std::string>;

struct Row {
    int number;
    float depth, n, m, v;
    int code;
    float tau0, taur, stirrups; // stresses in kN/m², as the design block holds them
};

// The row as the columns of the table put it: number 1-2, depth 4-8, N, M, V in 17-23, 25-31,
// 33-39, code 41-42, the stresses in MN/m² in 44-50 and 52-58, stirrups in 60-66.
std::string expected_row(const Row &r) {
    char code[16];
    if (r.code > 99)
        std::snprintf(code, sizeof code, "**");
    else
        std::snprintf(code, sizeof code, "%2d", r.code);
    char b[96];
    std::snprintf(b, sizeof b, "%2d %5.2f        %7.1f %7.1f %7.1f %s %7.3f %7.3f %7.1f", r.number,
                  static_cast<double>(r.depth), static_cast<double>(r.n), static_cast<double>(r.m),
                  static_cast<double>(r.v), code, static_cast<double>(r.tau0 / 1000),
                  static_cast<double>(r.taur / 1000), static_cast<double>(r.stirrups));
    return rec(b);
}

class DrschuTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        texts("1089 QUERKRAFT\n1096 Kopf 1\n1097 Kopf 2\n");
        bemerg = {};
        bemort = {};
        bempar = {};
        grube = {};
        // Result points 1.0 (node), 1.5 (no design point), 2.0 (extreme), 3.0 (node).
        const float z[] = {1.0f, 1.5f, 2.0f, 3.0f};
        const std::int16_t flags[] = {1, 0, 8, 1 | 8};
        for (int i = 1; i <= 4; ++i) {
            zerg(i) = z[i - 1];
            itsch(i) = flags[i - 1];
        }
        bemerg.NPSCH = 4;
        bemort.IBER = 1;
        bemort.BZ1(1) = 99.0f;
        for (int k = 1; k <= 3; ++k)
            points.push_back({.number = k,
                              .depth = z[k == 1 ? 0 : k],
                              .n = -100.3f * k,
                              .m = 40.7f * k,
                              .v = 20.1f * k,
                              .code = k,
                              .tau0 = 310.0f * k,
                              .taur = 120.0f * k,
                              .stirrups = 2.3f * k});
        for (int k = 1; k <= 3; ++k) {
            const Row &p = points[static_cast<std::size_t>(k - 1)];
            bemerg.KQSCH(k) = static_cast<std::int16_t>(p.number);
            bemerg.SGBEM(k, 1) = p.n, bemerg.SGBEM(k, 2) = p.m, bemerg.SGBEM(k, 3) = p.v;
            bemerg.KSCH(k) = static_cast<std::int16_t>(p.code);
            bemerg.TAU0(k) = p.tau0, bemerg.TAUR(k) = p.taur, bemerg.ASBU(k) = p.stirrups;
        }
        // Decisive sections (1, 1) at the design point 2.0 and (2, 1) at 2.6, before the point 3.0.
        // clang-format off
        sections = {{.number = 7, .depth = 2.0f, .n = -150.2f, .m = 61.4f, .v = 33.3f, .code = 0, .tau0 = 505.0f,
                     .taur = 222.0f, .stirrups = 4.4f},
                    {.number = 8, .depth = 2.6f, .n = -170.6f, .m = 55.1f, .v = 28.8f, .code = 0, .tau0 = 455.0f,
                     .taur = 201.0f, .stirrups = 3.9f}};
        // clang-format on
        bemerg.NSBER = 1;
        for (int e = 1; e <= 2; ++e) {
            const Row &c = sections[static_cast<std::size_t>(e - 1)];
            bemerg.MSK(e, 1) = static_cast<std::int16_t>(c.number);
            bemerg.MSX(e, 1) = c.depth, bemerg.MSN(e, 1) = c.n, bemerg.MSM(e, 1) = c.m,
                          bemerg.MSQ(e, 1) = c.v;
            bemerg.MST0(e, 1) = c.tau0, bemerg.MSTR(e, 1) = c.taur, bemerg.MSAS(e, 1) = c.stirrups;
        }
        start_writing();
    }
    void TearDown() override {
        bemerg = {};
        bemort = {};
        bempar = {};
        grube = {};
        ListingTest::TearDown();
    }
    static float &zerg(int i) { return rech.ZERG(i); }
    static std::int16_t &itsch(int i) { return rech.ITSCH(i); }
    // The rows after the table head.
    Records rows() {
        const Records all = written();
        const auto head_end = std::find(all.begin(), all.end(), rec("$TBOF"));
        EXPECT_NE(head_end, all.end());
        return Records(head_end == all.end() ? all.end() : head_end + 1, all.end());
    }
    // A decisive section's row carries the code of the design point that follows it.
    Row section(int e, int code) const {
        Row r = sections[static_cast<std::size_t>(e - 1)];
        r.code = code;
        return r;
    }

    std::vector<Row> points, sections;
};

TEST_F(DrschuTest, PointsAndDecisiveSectionsInTheOrderOfDepth) {
    Drschu(rech.ZERG, rech.ITSCH, 200);
    EXPECT_EQ(rows(), (Records{expected_row(points[0]), expected_row(points[1]), expected_row(section(2, 3)),
                               expected_row(points[2])}));
}

TEST_F(DrschuTest, ARangeWithoutPointRowsListsItsDecisiveSectionsOnly) {
    bemort.IASS(1) = 1;
    Drschu(rech.ZERG, rech.ITSCH, 200);
    EXPECT_EQ(rows(), (Records{expected_row(section(1, 2)), expected_row(section(2, 3))}));
}

TEST_F(DrschuTest, TheRowLimitEndsTheTableAndAWideZoneStatusShowsAsterisks) {
    bemerg.KSCH(1) = 1000;
    points[0].code = 1000;
    Drschu(rech.ZERG, rech.ITSCH, 2);
    EXPECT_EQ(rows(), (Records{expected_row(points[0]), expected_row(points[1])}));
}

} // namespace
} // namespace tovu::test
