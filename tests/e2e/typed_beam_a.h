// Beam A typed through the input program's masks: two spans of 6.00 m on a T-beam (web 30 cm,
// height 60 cm, flange 120 × 15 cm), a straight haunch of 1.50 m on both sides of the middle
// support to 90 cm, one web opening 40 × 20 cm in span 1 at 2.00 m from the left support with its
// top 20 cm below the top edge, B 25 with design, hinged supports 30 cm wide, no self-weight loads. The keys
// go to a headless run of the program; the check compares the blocks read back from its input
// file with what was typed.
#pragma once

#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {

// The position main mask: a new position TRAEGER_A with a line of description.
inline std::string beam_a_new_position() {
    return "text \"1\"\nkey Enter\ntext \"TRAEGER_A\"\nkey Enter\nkey PgDn\n"
           "text \"Zweifeldträger mit Vouten und Aussparung\"\nkey Enter\nkey PgDn 3\n";
}

// General data: concrete B 25 with design and both steels as they come, web openings on, no
// self-weight loads, pictures on (the defaults); then the end of the mask.
inline std::string beam_a_general_data() {
    return "key Enter 5\ntext \"J\"\nkey Enter\nkey Enter 3\ndump beam_a_m02\nkey Enter\n";
}

// Spans: span 1 of 6 m, variable, cross-section 1 a T-beam with the flange at the top, b0 = 30,
// d = 60, dO = 15, no flange projections, bO = 120 cm, edge distances as they come; span 2 of 6 m
// appended (a copy of it under number 2), made variable, the rest of its row passed.
inline std::string beam_a_spans() {
    return "text \"6\"\nkey Enter\ntext \"v\"\nkey Enter\nkey Enter\ntext \"O\"\nkey Enter\n"
           "text \"30\"\nkey Enter\ntext \"60\"\nkey Enter\ntext \"15\"\nkey Enter 3\ntext \"120\"\nkey "
           "Enter 3\n"
           "text \"6\"\nkey Enter\ntext \"v\"\nkey Enter\nkey Enter 10\ndump beam_a_m03\nkey PgDn\nkey "
           "Enter\n";
}

// Haunches: span 1's left end passed; its right end a haunch of 1.50 m, 90 cm deep at the support
// (a new end section); span 2's left end a haunch of 1.50 m, which shares that end section; its
// right end passed; then the end of the mask.
inline std::string beam_a_haunches() {
    return "key Enter\ntext \"1.5\"\nkey Enter 4\ntext \"90\"\nkey Enter\ntext \"1.5\"\nkey Enter 6\n"
           "dump beam_a_m32\nkey Enter\n";
}

// Web openings: span 1's first opening 200 cm from the left end, top 20 cm below the top edge,
// 40 cm long, 20 cm high; everything else passed; then the end of the mask.
inline std::string beam_a_openings() {
    return "text \"200\"\nkey Enter\ntext \"20\"\nkey Enter\ntext \"40\"\nkey Enter\ntext \"20\"\nkey Enter\n"
           "key Enter 3\ndump beam_a_m34\nkey Enter\n";
}

// The elevation and plan, looked at and left forward.
inline std::string beam_a_elevation() {
    return "dump beam_a_m35\nkey Enter\n";
}

// Supports: A hinged as it comes, with the support width of 30 cm that the design needs, which goes
// to every support; bearing on concrete kept; forward.
inline std::string beam_a_supports() {
    return "key Enter\ntext \"30\"\nkey Enter\nkey Enter\ndump beam_a_m04\nkey PgDn\nkey Enter\n";
}

// Loads: the uniform load over both spans, g = 20 kN/m and p = 10 kN/m: one line load from the
// left support "A", whose single row runs to the end of the beam; page down past the empty row and
// forward at the key legend.
inline std::string beam_a_loads() {
    return "key Enter\ntext \"A\"\nkey Enter\nkey Enter\ntext \"20\"\nkey Enter\ntext \"10\"\nkey Enter\n"
           "key PgDn 2\nkey Enter\n";
}

// Calculation options as they come; output options as they come.
inline std::string beam_a_options() {
    return "key Enter\nkey Enter\nkey Enter\n";
}

// The whole input of beam A from the position main mask to the save; the main mask is shown again.
inline std::string typed_beam_a_script() {
    return beam_a_new_position() + beam_a_general_data() + beam_a_spans() + beam_a_haunches() +
           beam_a_openings() + beam_a_elevation() + beam_a_supports() + beam_a_loads() + beam_a_options();
}

// The blocks of beam A as the input file's reader left them: exactly what was typed.
inline void expect_typed_beam_a() {
    using qel::m02;
    using qel::m03;
    using qel::m06;
    EXPECT_EQ(m02.concrete, 1);
    EXPECT_EQ(m02.design, 1);
    EXPECT_EQ(m02.grade, 25);
    EXPECT_EQ(m02.emod, 30000.0f) << "the modulus of B 25";
    EXPECT_EQ(m02.openings, 1);
    EXPECT_EQ(m02.selfweight, 0);
    EXPECT_EQ(m02.picture, 1);
    ASSERT_EQ(m03.n, 2);
    for (int s = 1; s <= 2; ++s) {
        EXPECT_FLOAT_EQ(m03.length(s), 6.0f) << s;
        EXPECT_EQ(m03.kind(s), 1) << "span " << s << " variable";
        const int k = m03.cs(s);
        ASSERT_TRUE(k >= 1 && k <= 15) << k;
        EXPECT_EQ(m03.type(k), 3) << "a T-beam with the flange at the top";
        EXPECT_FLOAT_EQ(m03.b0(k), 30.0f);
        EXPECT_FLOAT_EQ(m03.d(k), 60.0f);
        EXPECT_FLOAT_EQ(m03.t_top(k), 15.0f);
        EXPECT_FLOAT_EQ(m03.b_top(k), 120.0f);
        EXPECT_FLOAT_EQ(m03.proj1(k), 0.0f);
        EXPECT_FLOAT_EQ(m03.proj2(k), 0.0f);
    }
    EXPECT_EQ(m03.haunch, 1);
    // The haunches at the middle support: 1.50 m on each side, straight, one end section 90 cm deep
    // that differs from the spans' only in its height.
    EXPECT_FLOAT_EQ(m03.haunch_l(1), 0.0f);
    EXPECT_FLOAT_EQ(m03.haunch_r(1), 1.5f);
    EXPECT_FLOAT_EQ(m03.haunch_l(2), 1.5f);
    EXPECT_FLOAT_EQ(m03.haunch_r(2), 0.0f);
    EXPECT_EQ(m03.hkind_r(1), 0);
    EXPECT_EQ(m03.hkind_l(2), 0);
    EXPECT_EQ(m03.cs_l(1), m03.cs(1)) << "no haunch at the left end";
    EXPECT_EQ(m03.cs_r(2), m03.cs(2)) << "no haunch at the right end";
    const int end = m03.cs_r(1);
    EXPECT_EQ(m03.cs_l(2), end) << "both haunches share the section at the support";
    EXPECT_NE(end, m03.cs(1));
    EXPECT_NE(end, m03.cs(2));
    if (end >= 1 && end <= 15) {
        EXPECT_EQ(m03.type(end), 3);
        EXPECT_FLOAT_EQ(m03.b0(end), 30.0f);
        EXPECT_FLOAT_EQ(m03.d(end), 90.0f);
        EXPECT_FLOAT_EQ(m03.t_top(end), 15.0f);
        EXPECT_FLOAT_EQ(m03.b_top(end), 120.0f);
    }
    EXPECT_EQ(m03.nq, 3);
    // Three hinged supports, 30 cm wide.
    ASSERT_EQ(qel::m04.ns, 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(qel::m04.type(k), 0) << "support " << k << " hinged";
        EXPECT_FLOAT_EQ(qel::m04.width(k), 30.0f) << "support " << k;
    }
    // The opening, cm: distance from the left support, length, height, distance from the top.
    EXPECT_FLOAT_EQ(m06.ov1(1), 200.0f);
    EXPECT_FLOAT_EQ(m06.ov2(1), 40.0f);
    EXPECT_FLOAT_EQ(m06.ov3(1), 20.0f);
    EXPECT_FLOAT_EQ(m06.ov4(1), 20.0f);
    for (int e : {2, 11, 12})
        EXPECT_EQ(m06.ov1(e), 0.0f) << "no other opening: " << e;
    using qel::m05;
    EXPECT_EQ(m05.count, 1) << "one load, no self-weight loads";
    EXPECT_EQ(m05.kind(1), 0);
    EXPECT_EQ(m05.span(1), 1);
    EXPECT_FLOAT_EQ(m05.a(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(m05.g(1, 1), 20.0f);
    EXPECT_FLOAT_EQ(m05.p(1, 1), 10.0f);
    for (int j = 2; j <= 5; ++j)
        EXPECT_EQ(m05.a(1, j) + m05.g(1, j) + m05.p(1, j), 0.0f) << "one row: to the end of the beam, " << j;
}

} // namespace e2e
