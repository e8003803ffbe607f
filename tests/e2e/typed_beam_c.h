// Beam C typed through the input masks: three spans of 5.00 m on a rectangle 30 × 50 cm, hinged
// supports, B 25 with design, its self-weight built by the program, and every kind of load the loads
// mask offers, one of them taken over from the support reactions of position TRAEGER_B. The key
// script and the check of the blocks read back from the saved input file.
#pragma once

#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {

// The reaction TRAEGER_B offers in its result summary, kN, and the summary as the output program
// writes it (label, kind, value in brackets).
inline constexpr float kTakenOverReaction = 96.4f;
inline std::string beam_b_summary() {
    return " max A [kN]    V  [    96.4]\r\n"
           " max B [kN]    V  [   211.7]\r\n"
           " min C [kN]    V  [    41.0]\r\n";
}

// The keys from the first field of the general data to the end of the loads mask.
inline std::string beam_c_script() {
    std::string s;
    // General data: reinforced concrete with design, B 25, BSt 500 S twice, the modulus and no
    // openings kept; self-weight of the web ("ohne Plattenanteil"), unit weight 25 kN/m³; no pictures.
    s += "key Enter 6\ntext \"h\"\nclick 25 18\nkey Enter\ntext \"N\"\nkey Enter\nkey Enter\n";
    // Spans: three of 5.00 m on cross-section 1, a rectangle b0 = 30, d = 50 cm, edge distances kept.
    s += "text \"5\"\nkey Enter 3\ntext \"R\"\nkey Enter\ntext \"30\"\nkey Enter\ntext \"50\"\nkey Enter 3\n";
    // The empty row after the last span: Page Down ends the table, a second one leaves the mask.
    s += "text \"5\"\nkey Enter 8\ntext \"5\"\nkey Enter 8\nkey PgDn 2\n";
    // Supports: all hinged as a new input has them; the width 30 cm, typed at support A, goes to
    // every support; the end of the table forward.
    s += "key Enter\ntext \"30\"\nkey Enter\nkey Enter\nkey PgDn\nkey Enter\n";
    // Self-weight: shown, forward.
    s += "key PgDn\n";
    // Loads, page 1.
    // 1 line load over span A: g = 10, p = 5 kN/m from 0.00 over 5.00 m (row 2 takes row 1's ordinates).
    s += "key Enter 3\ntext \"10\"\nkey Enter\ntext \"5\"\nkey Enter\ntext \"5\"\nkey Enter 3\nkey PgDn\n";
    // 2 partial line load on span B: from 1.00 over 2.00 m, g = 8, p = 4 kN/m.
    s += "text \"L\"\nkey Enter\ntext \"B\"\nkey Enter\ntext \"1\"\nkey Enter\ntext \"8\"\nkey Enter\ntext "
         "\"4\"\n"
         "key Enter\ntext \"2\"\nkey Enter 3\nkey PgDn\n";
    // 3 point load on span B at 2.50 m: g = 20, p = 10 kN.
    s += "text \"E\"\nkey Enter\ntext \"B\"\nkey Enter\ntext \"2.5\"\nkey Enter\ntext \"20\"\nkey "
         "Enter\ntext \"10\"\n"
         "key Enter\nkey PgDn\n";
    // 4 trapezoid on span C: from 0.00 g = 5, p = 2 to 5.00 m g = 15, p = 6 kN/m.
    s += "text \"L\"\nkey Enter\ntext \"C\"\nkey Enter\nkey Enter\ntext \"5\"\nkey Enter\ntext \"2\"\nkey "
         "Enter\n"
         "text \"5\"\nkey Enter\ntext \"15\"\nkey Enter\ntext \"6\"\nkey Enter\nkey PgDn\n";
    // 5 moment on span A at 2.00 m: g = 12, p = 6 kNm.
    s += "text \"M\"\nkey Enter\ntext \"A\"\nkey Enter\ntext \"2\"\nkey Enter\ntext \"12\"\nkey Enter\ntext "
         "\"6\"\n"
         "key Enter\nkey PgDn\nkey PgDn\n";
    // Page 2: 6 temperature on span C from 0.00 to the end of the beam, 10 K.
    s += "text \"T\"\nkey Enter\ntext \"C\"\nkey Enter\nkey Enter\ntext \"10\"\nkey Enter\nkey PgDn\n";
    // 7 settlement of support B by 1.00 cm.
    s += "text \"S\"\nkey Enter\ntext \"B\"\nkey Enter\ntext \"1\"\nkey Enter\n";
    // 8 point load on span C at 2.00 m, g taken over from TRAEGER_B ("l", the position, its first
    // reaction), p = 5 kN.
    s += "text \"E\"\nkey Enter\ntext \"C\"\nkey Enter\ntext \"2\"\nkey Enter\ntext \"l\"\nkey Enter\nkey "
         "Down\nkey Enter\n"
         "click 20 12\ntext \"5\"\nkey Enter\nkey PgDn\nkey PgDn\nkey Enter\n";
    return s;
}

// The blocks read back from the saved input file hold what the script typed.
inline void check_beam_c() {
    using namespace qel;
    EXPECT_EQ(m02.concrete, 1);
    EXPECT_EQ(m02.design, 1);
    EXPECT_EQ(m02.grade, 25);
    EXPECT_EQ(m02.selfweight, 1);
    EXPECT_FLOAT_EQ(m02.unit_weight, 25.0f);
    ASSERT_EQ(m03.n, 3);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_FLOAT_EQ(m03.length(s), 5.0f) << "span " << s;
        EXPECT_EQ(m03.cs(s), 1) << "span " << s;
    }
    EXPECT_EQ(m03.type(1), 2);
    EXPECT_FLOAT_EQ(m03.b0(1), 30.0f);
    EXPECT_FLOAT_EQ(m03.d(1), 50.0f);
    ASSERT_EQ(m04.ns, 4);
    for (int m = 1; m <= 4; ++m) {
        EXPECT_EQ(m04.type(m), 0) << "support " << m;
        EXPECT_FLOAT_EQ(m04.width(m), 30.0f) << "support " << m;
    }

    // Eight entered loads and one load from self-weight: the three equal spans make one region of
    // w = γ · b0 · d = 25 · 0.30 · 0.50 kN/m over 3 · 5.00 m.
    ASSERT_EQ(m05.count, 8 + 100 * 1);
    const float w = 25.0f * 0.30f * 0.50f;
    EXPECT_EQ(m05.kind(40), 0);
    EXPECT_EQ(m05.span(40), 1);
    EXPECT_FLOAT_EQ(m05.a(40, 1), 0.0f);
    EXPECT_FLOAT_EQ(m05.a(40, 2), 3 * 5.0f);
    EXPECT_NEAR(m05.g(40, 1), w, 1e-4f);
    EXPECT_NEAR(m05.g(40, 2), w, 1e-4f);

    struct Row {
        float a, g, p;
    };
    struct Load {
        int kind, span;
        Row rows[2];
    };
    const Load typed[8] = {
        {0, 1, {{0.0f, 10.0f, 5.0f}, {5.0f, 10.0f, 5.0f}}},
        {0, 2, {{1.0f, 8.0f, 4.0f}, {2.0f, 8.0f, 4.0f}}},
        {1, 2, {{2.5f, 20.0f, 10.0f}, {0, 0, 0}}},
        {0, 3, {{0.0f, 5.0f, 2.0f}, {5.0f, 15.0f, 6.0f}}},
        {2, 1, {{2.0f, 12.0f, 6.0f}, {0, 0, 0}}},
        {3, 3, {{0.0f, 10.0f, 0.0f}, {0, 0, 0}}},
        {4, 2, {{1.0f, 0.0f, 0.0f}, {0, 0, 0}}},
        {1, 3, {{2.0f, kTakenOverReaction, 5.0f}, {0, 0, 0}}},
    };
    for (int i = 1; i <= 8; ++i) {
        const Load &l = typed[i - 1];
        EXPECT_EQ(m05.kind(i), l.kind) << "load " << i;
        EXPECT_EQ(m05.span(i), l.span) << "load " << i;
        for (int j = 1; j <= 2; ++j) {
            EXPECT_NEAR(m05.a(i, j), l.rows[j - 1].a, 1e-4f) << "load " << i << " row " << j;
            EXPECT_NEAR(m05.g(i, j), l.rows[j - 1].g, 1e-4f) << "load " << i << " row " << j;
            EXPECT_NEAR(m05.p(i, j), l.rows[j - 1].p, 1e-4f) << "load " << i << " row " << j;
        }
        for (int j = 3; j <= 5; ++j)
            EXPECT_EQ(m05.a(i, j) + m05.g(i, j) + m05.p(i, j), 0.0f) << "load " << i << " row " << j;
    }
}

} // namespace e2e
