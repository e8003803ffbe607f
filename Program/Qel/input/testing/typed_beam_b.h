// Beam B typed through the input masks: a left cantilever of 1.50 m, then spans of 5.00 m and
// 6.00 m on a rectangle 30 x 60 cm of B 25 with design and without self-weight; the first real
// support hinged, the middle one on a column below (30 x 30 cm, 3.00 m high, its foot fixed), the
// right end elastically fixed by a rotational spring of 20000 kNm/rad (20 MNm/rad in the mask).
// The keys of the masks and the check of the blocks read back from the saved input file.
#pragma once

#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"

#include <gtest/gtest.h>

#include <string>

namespace qel::typed_beam {

// General data: concrete with design kept, grade B 25, steels and openings kept, no self-weight,
// no pictures.
inline std::string beam_b_general_keys() {
    return "key Enter\nkey Enter\ntext \"25\"\nkey Enter\nkey Enter 5\ntext \"N\"\nkey Enter\nkey Enter\n";
}

// Spans: a row of the rectangle is its length, then kind, number, type, b0 and d, and the two edge
// distances kept.
inline std::string beam_b_span_keys() {
    const auto span = [](const char *length) {
        return std::string("text \"") + length + "\"\nkey Enter\nkey Enter 7\n";
    };
    return "text \"1.5\"\nkey Enter\nkey Enter 2\ntext \"R\"\nkey Enter\ntext \"30\"\nkey Enter\ntext "
           "\"60\"\n"
           "key Enter\nkey Enter 2\n" +
           span("5") + span("6") + "key PgDn\nkey Enter\n";
}

// Supports (a code field takes the short code of its list entry): support 1 the cantilever's free
// end; A hinged with the first width, 30 cm, which goes
// to every support, and concrete bearing kept; B an elastic fixity with a column below, whose box
// takes 3.00 m, 30 x 30 cm and the fixed foot (Alt+E) and closes with PgDn, its spring left with
// Down; C an elastic fixity of 20 MNm/rad without fixity degree.
inline std::string beam_b_support_keys() {
    const std::string column =
        "text \"3\"\nkey Enter\ntext \"30\"\nkey Enter\ntext \"30\"\nkey Enter\nalt E\nkey PgDn\n";
    return "text \"Kragarm\"\nkey Enter\n"                                                       // support 1
           "key Enter\ntext \"30\"\nkey Enter\nkey Enter\n"                                      // A
           "text \"el. Einsp.\"\nkey Enter\nkey Enter\nkey Enter\ntext \"unten\"\nkey Enter\n" + // B
           column +
           "key Down\n" +
           "text \"el. Einsp.\"\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ntext \"20\"\nkey Enter\nkey "
           "Enter\n" // C
           "key Enter\n";
}

// Loads: the uniform load over the whole beam, g = 15 kN/m and p = 10 kN/m: one line load from the
// free end of the cantilever (span "O"), whose single row runs to the end of the beam; page down
// past the empty row and forward at the key legend.
inline std::string beam_b_load_keys() {
    return "key Enter\ntext \"O\"\nkey Enter\nkey Enter\ntext \"15\"\nkey Enter\ntext \"10\"\nkey Enter\n"
           "key PgDn 2\nkey Enter\n";
}

// Calculation and output options as a new input has them.
inline std::string beam_b_option_keys() {
    return "key Enter\nkey Enter\nkey Enter\n";
}

// The keys from the general data to the end of the sequence.
inline std::string typed_beam_b_script() {
    return beam_b_general_keys() + beam_b_span_keys() + beam_b_support_keys() + beam_b_load_keys() +
           beam_b_option_keys();
}

// The blocks as Rddat read them back hold what was typed.
inline void check_typed_beam_b() {
    using namespace qel;
    EXPECT_EQ(m02.design, 1);
    EXPECT_EQ(m02.grade, 25);
    EXPECT_EQ(m02.emod, 30000.0f);
    EXPECT_EQ(m02.selfweight, 0);
    ASSERT_EQ(m03.n, 3);
    const float lengths[] = {1.5f, 5.0f, 6.0f};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(m03.length(i), lengths[i - 1]) << "span " << i;
        EXPECT_EQ(m03.cs(i), 1) << "span " << i;
        EXPECT_EQ(m03.kind(i), 0) << "span " << i;
    }
    EXPECT_EQ(m03.type(1), 2) << "rectangle";
    EXPECT_FLOAT_EQ(m03.b0(1), 30.0f);
    EXPECT_FLOAT_EQ(m03.d(1), 60.0f);

    ASSERT_EQ(m04.ns, 4);
    const int types[] = {2, 0, 1, 1}, codes[] = {0, 0, 1, 0};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(m04.type(k), types[k - 1]) << "support " << k;
        EXPECT_EQ(m04.col_code(k), codes[k - 1]) << "support " << k;
        EXPECT_FLOAT_EQ(m04.width(k), 30.0f) << "the first width went to every support, " << k;
        EXPECT_FLOAT_EQ(m04.fixity(k), 0.0f) << "support " << k;
        EXPECT_FLOAT_EQ(m04.vert_spring(k), 0.0f) << "support " << k;
    }
    for (int k = 2; k <= 4; ++k)
        EXPECT_EQ(m04.bearing(k), 1) << "concrete, direct, support " << k;
    EXPECT_FLOAT_EQ(m04.below_h(3), 3.0f);
    EXPECT_FLOAT_EQ(m04.below_d1(3), 30.0f);
    EXPECT_FLOAT_EQ(m04.below_d2(3), 30.0f);
    EXPECT_EQ(m04.below_fix(3), 1) << "the column's foot is fixed";
    EXPECT_FLOAT_EQ(m04.above_h(3), 0.0f) << "no column above";
    // 4EI/h of the column with a fixed foot (the mask's factor 1 + 0.3333 in place of 4/3), E of
    // B 25 in MN/m2, I = b d^3 / 12 in cm^4 (10^-8 m^4): 26.999 MNm/rad.
    const double inertia = 30.0 * 30.0 * 30.0 * 30.0 / 12.0 * 1e-8;
    EXPECT_NEAR(m04.rot_spring(3), 3.0 * (1.0 + 0.3333) * 30000.0 * inertia / 3.0, 1e-3);
    EXPECT_NEAR(m04.rot_spring(3), 4.0 * 30000.0 * inertia / 3.0, 0.01) << "about 4EI/h";
    EXPECT_FLOAT_EQ(m04.rot_spring(4), 20.0f) << "20000 kNm/rad";
    EXPECT_EQ(m05.count, 1) << "one load, no self-weight loads";
    EXPECT_EQ(m05.kind(1), 0);
    EXPECT_EQ(m05.span(1), 0) << "from the cantilever";
    EXPECT_FLOAT_EQ(m05.a(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(m05.g(1, 1), 15.0f);
    EXPECT_FLOAT_EQ(m05.p(1, 1), 10.0f);
    for (int j = 2; j <= 5; ++j)
        EXPECT_EQ(m05.a(1, j) + m05.g(1, j) + m05.p(1, j), 0.0f) << "one row: to the end of the beam, " << j;
}

} // namespace qel::typed_beam
