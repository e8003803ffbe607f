// The three acceptance beams of the beam family, written as the input program stores them: the
// blocks are filled as the masks leave them and saved through the input program's own save step
// (spans tidied, loads from self-weight rebuilt), then written by the shared writer.
//   A  two T-beam spans 6 + 6 m, haunched at the middle support, a web opening in span 1;
//   B  a left cantilever 1.5 m and spans 5 + 6 m, a column below the middle support, the right
//      end elastically fixed;
//   C  three spans 5 m with self-weight and every load kind of the loads mask, one of them taken
//      over from another position (its value fixed here);
// each the beam that typed_beam_{a,b,c}.h type through the masks.
// Making a position's input is one function (`acceptance_input`), so a typed run of the masks can
// take its place.
#pragma once

#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/input/savecheck.h"
#include "tests/e2e/beam_input.h"
#include "tests/e2e/typed_beam_c.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {

enum class Beam { A, B, C };

// Every beam: B 25 (E = 30000 MN/m²), BSt 500 S, with design, long text listing, the one-page
// picture list; everything else as a new input starts.
inline void concrete_b25() {
    qel::test::reset_blocks();
    qel::Rddfts();
    qel::m02.concrete = 1;
    qel::m02.design = 1;
    qel::m02.grade = 25;
    qel::m02.emod = 30000;
    qel::m02.selfweight = 0;
    qel::m07.text_mode = 1;
    qel::m07.graph_mode = 0;
}

// Cross-section K: a rectangle B0 × D or, with a flange, a T-beam of flange width BF and
// thickness TF (cm).
inline void section(int k, float b0, float d, float bf = 0, float tf = 0) {
    qel::m03.used(k) = k;
    qel::m03.nq = k > qel::m03.nq ? k : qel::m03.nq;
    qel::m03.type(k) = bf > 0 ? 3 : 2;
    qel::m03.b0(k) = b0;
    qel::m03.d(k) = d;
    qel::m03.b_top(k) = bf;
    qel::m03.t_top(k) = tf;
}

inline void constant_span(int s, float length, int cs = 1) {
    qel::m03.length(s) = length;
    qel::m03.kind(s) = 0;
    qel::m03.cs(s) = qel::m03.cs_l(s) = qel::m03.cs_r(s) = cs;
}

// Load SLOT: a line load in SPAN (loads-mask numbering: 0 the left cantilever) from A m over the
// length C with the ordinates G1/P1 at its start and G2/P2 at its end; C = 0: to the end of the
// beam with G1/P1.
inline void line_load(int slot, int span, float a, float c, float g1, float p1, float g2, float p2) {
    qel::m05.kind(slot) = 0;
    qel::m05.span(slot) = span;
    qel::m05.a(slot, 1) = a;
    qel::m05.g(slot, 1) = g1;
    qel::m05.p(slot, 1) = p1;
    if (c > 0) {
        qel::m05.a(slot, 2) = c;
        qel::m05.g(slot, 2) = g2;
        qel::m05.p(slot, 2) = p2;
    }
}

// Load SLOT: a point load (kind 1) or a moment (kind 2) at A m in SPAN.
inline void single_load(int slot, int kind, int span, float a, float g, float p) {
    qel::m05.kind(slot) = kind;
    qel::m05.span(slot) = span;
    qel::m05.a(slot, 1) = a;
    qel::m05.g(slot, 1) = g;
    qel::m05.p(slot, 1) = p;
}

// NS hinged supports, 30 cm wide.
inline void hinged_supports(int ns) {
    qel::m04.ns = ns;
    for (int i = 1; i <= ns; ++i) {
        qel::m04.type(i) = 0;
        qel::m04.width(i) = 30;
    }
}

// Beam A: two spans 6 m of the T-beam 30/60 with a flange 120 × 15 cm, a straight haunch of
// 1.50 m on both sides of the middle support to 90 cm there; a web opening 40 × 20 cm in span 1,
// 2.00 m from the left support, 20 cm below the top; g = 20, p = 10 kN/m over both spans.
inline void beam_a() {
    concrete_b25();
    qel::m03.n = 2;
    section(1, 30, 60, 120, 15);
    section(2, 30, 90, 120, 15);
    for (int s = 1; s <= 2; ++s) {
        constant_span(s, 6.0f);
        qel::m03.kind(s) = 1;
        qel::m03.var_list(s) = s;
    }
    qel::m03.var_count = 2;
    qel::m03.haunch = 1;
    qel::m03.cs_r(1) = 2;
    qel::m03.haunch_r(1) = 1.5f;
    qel::m03.cs_l(2) = 2;
    qel::m03.haunch_l(2) = 1.5f;
    hinged_supports(3);
    qel::m02.openings = 1;
    qel::m06.open_count = 1;
    qel::m06.ov1(1) = 200;
    qel::m06.ov2(1) = 40;
    qel::m06.ov3(1) = 20;
    qel::m06.ov4(1) = 20;
    qel::m05.count = 1;
    line_load(1, 1, 0, 0, 20, 10, 0, 0);
}

// The rotational spring of a support on a column below of height H (m) and dimensions D1 × D2
// (cm) with a fixed foot, as the columns mask stores it (MNm/rad).
inline float column_spring(float h, float d1, float d2) {
    return float(qel::m02.emod * d2 * d2 * d2 * d1 * 3 / h / 12 * (1 + 0.3333) * 1e-8);
}

// Beam B: a left cantilever 1.50 m, spans 5 and 6 m, rectangle 30 × 60 cm; support A hinged, the
// middle support on a column below 30 × 30 cm, 3.00 m high with a fixed foot, the right end
// elastically fixed by a spring of 20000 kNm/rad (20 MNm/rad in the mask's unit); g = 15, p = 10
// kN/m over the whole beam.
inline void beam_b() {
    concrete_b25();
    qel::m03.n = 3;
    section(1, 30, 60);
    constant_span(1, 1.5f);
    constant_span(2, 5.0f);
    constant_span(3, 6.0f);
    hinged_supports(4);
    qel::m04.type(1) = 2;
    qel::m04.type(3) = 1;
    qel::m04.col_code(3) = 1;
    qel::m04.below_h(3) = 3.0f;
    qel::m04.below_d1(3) = 30;
    qel::m04.below_d2(3) = 30;
    qel::m04.below_fix(3) = 1;
    qel::m04.rot_spring(3) = column_spring(3.0f, 30, 30);
    qel::m04.type(4) = 1;
    qel::m04.rot_spring(4) = 20.0f;
    qel::m05.count = 1;
    line_load(1, 0, 0, 0, 15, 10, 0, 0);
}

// Beam C: three spans 5 m, rectangle 30 × 50 cm, hinged supports, self-weight on; the loads as
// the loads mask takes them in typed_beam_c.h (spans lettered from A):
//   1 uniform g = 10, p = 5 kN/m over span A;
//   2 partial uniform g = 8, p = 4 kN/m on span B from 1.00 m over 2.00 m;
//   3 point load G = 20, P = 10 kN on span B at 2.50 m;
//   4 trapezoid on span C from 0 over 5.00 m, g 5 → 15, p 2 → 6 kN/m;
//   5 concentrated moment G = 12, P = 6 kNm on span A at 2.00 m;
//   6 temperature 10 on span C from its start to the end of the beam;
//   7 settlement of support B by 1.00 cm;
//   8 point load on span C at 2.00 m, G the reaction TAKEN_G taken over from another position,
//     P = 5 kN.
inline void beam_c(float taken_g = kTakenOverReaction) {
    concrete_b25();
    qel::m02.selfweight = 1;
    qel::m03.n = 3;
    section(1, 30, 50);
    for (int s = 1; s <= 3; ++s)
        constant_span(s, 5.0f);
    hinged_supports(4);
    qel::m05.count = 8;
    line_load(1, 1, 0, 5.0f, 10, 5, 10, 5);
    line_load(2, 2, 1.0f, 2.0f, 8, 4, 8, 4);
    single_load(3, 1, 2, 2.5f, 20, 10);
    line_load(4, 3, 0, 5.0f, 5, 2, 15, 6);
    single_load(5, 2, 1, 2.0f, 12, 6);
    line_load(6, 3, 0, 0, 10, 0, 0, 0);
    qel::m05.kind(6) = 3;
    single_load(7, 4, 2, 1.0f, 0, 0);
    single_load(8, 1, 3, 2.0f, taken_g, 5);
}

inline void fill_beam(Beam beam) {
    switch (beam) {
    case Beam::A:
        beam_a();
        break;
    case Beam::B:
        beam_b();
        break;
    case Beam::C:
        beam_c();
        break;
    }
}

// The input file "ARB1" of the beam in the blocks, as the input program's save writes it.
inline std::string saved_input() {
    qel::input::prepare_for_save();
    return beam_input_text();
}

// Making the input of an acceptance beam's position.
inline std::string acceptance_input(Beam beam) {
    fill_beam(beam);
    return saved_input();
}

inline const char *position_name(Beam beam) {
    switch (beam) {
    case Beam::A:
        return "TRAEGER_A";
    case Beam::B:
        return "TRAEGER_B";
    case Beam::C:
        return "TRAEGER_C";
    }
    return "";
}

} // namespace e2e
