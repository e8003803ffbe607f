// The force sets of the design for the envelope, worked by hand from the envelope lines: which
// point and which triple (N, M, Q) each set takes, times the width factor, with and without the
// normal force, and the range-end tolerance of 0.0001.
#include "tovu/stage2/envelope.h"
#include "tovu/stage2/stage2.h"

#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/extre.h"
#include "incl/grube.h"
#include "incl/quekr.h"
#include "tovu/design/blocks.h"

#include <gtest/gtest.h>

namespace tovu::test {
namespace {

class Nachw1Test : public ::testing::Test {
protected:
    void SetUp() override {
        reset_design_blocks();
        reset_stage2_blocks();
        grube = {};
    }
    void TearDown() override {
        reset_design_blocks();
        reset_stage2_blocks();
        grube = {};
    }
};

TEST_F(Nachw1Test, ForceSetsFromTheEnvelopeWithTheirAssociatedForces) {
    // Five envelope points, all nodes; the first lies 0.00005 above the wall head (the range start)
    // (it has the largest moment) and the fourth 0.00005 below the range end at 2 m: both belong to the
    // range.
    Extre &x = extre;
    x.NEX = 5;
    const float z[] = {-0.00005f, 0.5f, 1.0f, 2.00005f, 3.0f};
    const float L1[] = {5, 4, 2, 3, 9}, L2[] = {5, -3, 7, -1, 2}, L3[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    const float L4[] = {-1, -2, -6, -3, -9}, L5[] = {-4, 6, -8, 3, -2}, L6[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    const float L7[] = {3, 8, 1, 2, 0}, L8[] = {21, 22, 23, 24, 25}, L9[] = {31, 32, 33, 34, 35};
    const float L10[] = {-2, -1, -7, -3, 0}, L11[] = {41, 42, 43, 44, 45}, L12[] = {51, 52, 53, 54, 55};
    for (int i = 1; i <= 5; ++i) {
        const int k = i - 1;
        x.ZEX(i) = z[k];
        x.KEX(i) = 1;
        x.MMAX(i) = L1[k], x.NMMAX(i) = L2[k], x.QMMAX(i) = L3[k];
        x.MMIN(i) = L4[k], x.NMMIN(i) = L5[k], x.QMMIN(i) = L6[k];
        x.QMAX(i) = L7[k], x.MQMAX(i) = L8[k], x.NQMAX(i) = L9[k];
        x.QMIN(i) = L10[k], x.MQMIN(i) = L11[k], x.NQMIN(i) = L12[k];
    }
    const float f = 2.0f;
    quekr.BLB = f; // bored piles: forces per pile
    bempar.IQTYP = 1;
    bempar.IBIE = 0; // the sets only, no section design
    bemort.IBER = 1;
    bemort.BZ1(1) = 2.0f;

    // Each set: the point it ends at and which triple it takes: 'M' (L2, L1, L3), 'm' (L5, L4, L6),
    // 'Q' (L9, L8, L7), 'q' (L12, L11, L10).
    struct Pick {
        int point;
        char triple;
    };
    struct Case {
        const char *name;
        std::int16_t inorm;
        Pick sets[6];
    };
    const Case cases[] = {
        // MAXN: 5 (p1), 6 (p2, min-moment N), 7 (p3); MINN: -4 (p1), -8 (p3).
        {.name = "with the normal force",
         .inorm = 1,
         .sets = {{3, 'M'}, {3, 'm'}, {1, 'M'}, {3, 'm'}, {2, 'Q'}, {3, 'q'}}},
        // The running normal force starts at 0 at every point: MAXN ends at the last point with a
        // positive one (p4, 3), MINN at the last with a negative one (p4, -1).
        {.name = "without the normal force",
         .inorm = 0,
         .sets = {{4, 'm'}, {4, 'M'}, {1, 'M'}, {3, 'm'}, {2, 'Q'}, {3, 'q'}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bempar.INORM = c.inorm;
        std::int16_t rc = -1;
        Nachw1(rc);
        EXPECT_EQ(rc, 0);
        for (int s = 1; s <= 6; ++s) {
            const Pick p = c.sets[s - 1];
            const int k = p.point - 1;
            float n = 0, m = 0, q = 0;
            switch (p.triple) {
            case 'M':
                n = L2[k], m = L1[k], q = L3[k];
                break;
            case 'm':
                n = L5[k], m = L4[k], q = L6[k];
                break;
            case 'Q':
                n = L9[k], m = L8[k], q = L7[k];
                break;
            case 'q':
                n = L12[k], m = L11[k], q = L10[k];
                break;
            }
            SCOPED_TRACE("set " + std::to_string(s));
            EXPECT_FLOAT_EQ(bemerg.ZPS(s), z[k]);
            EXPECT_FLOAT_EQ(bemerg.NPS(s), c.inorm == 1 ? n * f : 0.0f);
            EXPECT_FLOAT_EQ(bemerg.MPS(s), m * f);
            EXPECT_FLOAT_EQ(bemerg.QPS(s), q * f);
        }
        EXPECT_FLOAT_EQ(x.MMAX(2), L1[1]); // the envelope itself is not scaled
    }
}

} // namespace
} // namespace tovu::test
