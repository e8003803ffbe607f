// Checks of the crack check: the crack-width formula and its inverse against a hand calculation,
// and the behaviour of the check of one design point (presets, the faces in tension, a given or an
// admissible bar diameter).
#include "incl/bempar.h"
#include "incl/quere.h"
#include "tovu/design/blocks.h"
#include "tovu/design/crack.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tovu;

TEST(CrackWidth, HandCase) {
    // sigma_s 250, sigma_sr 150, ds 16 mm, rho_r 0.01: zeta = 1 - 0.5 (150/250)^2 = 0.82,
    // s_r = 50 + 0.25 * 0.8 * 0.5 * 16 / 0.01 = 210 mm, w = 1.7 * 210 * 0.82 * 250 / 210000
    const float zeta = crack_zeta(250, 150);
    EXPECT_NEAR(zeta, 0.82f, 1e-6);
    EXPECT_NEAR(crack_width(zeta, 250, 16, 0.01f, 0.8f, 0.5f, 210000), 1.7f * 210 * 0.82f * 250 / 210000,
                1e-5);
    // the inverse for 0.25 mm
    EXPECT_NEAR(admissible_diameter(0.25f, zeta, 250, 0.01f, 0.8f, 0.5f, 210000),
                (0.25f * 210000 / (1.7f * 250 * 0.82f) - 50) * 0.01f / 0.1f, 1e-4);
    EXPECT_EQ(crack_zeta(100, 150), 0.4f); // floor
    EXPECT_EQ(admissible_diameter(0.25f, 0.5f, -1, 0.01f, 0.8f, 0.5f, 210000), 100.0f);
}

namespace {

void wall(float dua, float dui) {
    reset_design_blocks();
    quere.DW(1) = 0.5f;
    quere.BK(1) = 1;
    quere.DBA(1) = quere.DBI(1) = 0.05f;
    quere.DUA(1) = dua;
    quere.DUI(1) = dui;
    bempar.BETAWN = 25;
    bempar.BETAR = 17.5f;
    bempar.BETAS = 500;
    bempar.ESTAHL = 2.1e8f;
    bempar.WKCA = 0.25f;
    bempar.FAKL = 1;
    bempar.FAKZ = 0;
    bempar.RKZT = 0;
}

} // namespace

TEST(Vbriss, PresetsAndFaces) {
    wall(16, 16);
    VbrissOut o;
    Vbriss(0, 0, 1, 5, 7, o); // no forces: the presets
    EXPECT_EQ(o.ASKA, 5.0f);
    EXPECT_EQ(o.ASKI, 7.0f);
    EXPECT_EQ(o.DS, 99.9f);
    EXPECT_EQ(o.SS, 99.9f);
    EXPECT_EQ(o.WK, 0.0f);
    quere.DW(1) = 0; // no thickness: nothing to check, the presets stay
    Vbriss(0, 150, 1, 5, 7, o);
    EXPECT_EQ(o.ASKI, 7.0f);
    EXPECT_EQ(o.DS, 99.9f);
    quere.DW(1) = 0.5f;

    // a positive moment checks the inner face only; the search meets the crack width within 3 %
    Vbriss(0, 150, 1, 2, 10, o);
    EXPECT_EQ(o.ERR, 0);
    EXPECT_EQ(o.ASKA, 2.0f);
    EXPECT_GT(o.ASKI, 10.0f);
    EXPECT_NEAR(o.WK, 0.25f, 0.03f * 0.25f);
    EXPECT_EQ(o.DS, 16.0f);
    // the same moment negative: the outer face, by symmetry the same reinforcement
    VbrissOut n;
    Vbriss(0, -150, 1, 10, 2, n);
    EXPECT_EQ(n.ASKI, 2.0f);
    EXPECT_NEAR(n.ASKA, o.ASKI, 0.01f * o.ASKI);
}

TEST(Vbriss, AdmissibleDiameterWithoutGivenBars) {
    wall(0, 0);
    VbrissOut o;
    Vbriss(0, 150, 1, 2, 20, o);
    EXPECT_EQ(o.ASKI, 20.0f); // the reinforcement stays
    EXPECT_GT(o.DS, 0.0f);
    EXPECT_LE(o.DS, 99.9f);
    EXPECT_EQ(o.WK, 0.25f);
    // more reinforcement allows thicker bars
    VbrissOut more;
    Vbriss(0, 150, 1, 2, 30, more);
    EXPECT_GT(more.DS, o.DS);
}
