// The records of the position's input file "ARB1", each named once for its writer (Wrdat) and its
// reader (Rddat): a record is one call record(io, items), which the writer answers by writing the
// items' values as one free-format record and the reader by reading them into the same items. The
// order of the records, the counts that decide how many follow and the reader's checks stay with
// the writer and the reader (Program/Qel/Qel0123/wrdat.cpp, rddat.cpp).
#pragma once

#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"
#include "platform/runtime/format.h"

#include <vector>

namespace qel::arb1 {

using plat::slice;

// R1: the design switches and materials; two places no longer used, and the defaults marker.
template <class Io> int design(Io &io, int &unused, int &marker) {
    return record(io, {m02.design, unused, unused, m02.selfweight, m02.picture, marker, m02.openings,
                       m02.concrete, m02.grade, m02.steel_bending, m02.steel_shear, m02.emod});
}

// R2 and R4: a count and the layout of the span table. In the current layout the first of them
// carries the marker 10000 in place of the count, and the unit weight follows it (R3).
template <class Io> int span_layout(Io &io, int &count) {
    return record(io, {count, m03.row_limit, m03.span_limit, m03.fields_per_row, m03.count_mark, m03.haunch});
}
template <class Io> int unit_weight(Io &io) {
    return record(io, {m02.unit_weight});
}

// R5: one span.
template <class Io> int span(Io &io, int i) {
    return record(io, {m03.length(i), m03.haunch_l(i), m03.haunch_r(i), m03.bm_top(i), m03.bm_bot(i),
                       m03.kind(i), m03.cs(i), m03.cs_l(i), m03.cs_r(i), m03.hkind_l(i), m03.hkind_r(i)});
}

// R6, R7, R14: a record of one number (the number of sections used, a section number of the used
// list, the rows of the load table).
template <class Io> int number(Io &io, int &value) {
    return record(io, {value});
}

// R8: one cross-section: its type and eleven dimensions.
template <class Io> int section(Io &io, int k) {
    return record(io, {m03.type(k), m03.dim(k, 1), m03.dim(k, 2), m03.dim(k, 3), m03.dim(k, 4), m03.dim(k, 5),
                       m03.dim(k, 6), m03.dim(k, 7), m03.dim(k, 8), m03.dim(k, 9), m03.dim(k, 10),
                       m03.dim(k, 11)});
}

// R9: the number of supports and the layout of their table; R10: one support.
template <class Io> int support_layout(Io &io, int &count) {
    return record(io, {count, m04.companion, m04.max_supports, m04.fields_per_row});
}
template <class Io> int support(Io &io, int k) {
    return record(io,
                  {m04.type(k), m04.bearing(k), m04.col_code(k), m04.width(k), m04.fixity(k),
                   m04.rot_spring(k), m04.vert_spring(k), m04.below_h(k), m04.below_d1(k), m04.below_d2(k),
                   m04.below_fix(k), m04.above_h(k), m04.above_d1(k), m04.above_d2(k), m04.above_fix(k)});
}

// R11: the load count and the layout of the load list; R12: the kind and span of one load; R13:
// one of its five value rows.
template <class Io> int load_layout(Io &io, int &count) {
    return record(
        io, {count, m05.slot_limit, m05.per_page, m05.fields_per_load, m05.companion, m05.rows_per_load});
}
template <class Io> int load_kind(Io &io, int i) {
    return record(io, {m05.kind(i), m05.span(i)});
}
template <class Io> int load_values(Io &io, int i, int j) {
    return record(io, {m05.a(i, j), m05.g(i, j), m05.p(i, j)});
}

// R15: one row of the load table, a zero for every load slot (kept for older readers).
template <class Io> int load_table_row(Io &io, std::vector<int> &row) {
    return record(io, {row});
}

// R16 to R20: the calculation options of m06 for n spans.
template <class Io> int calc_switches(Io &io) {
    return record(io, {m06.calc});
}
template <class Io> int redistribution(Io &io) {
    return record(io, {m06.redis_pct, m06.redis_var});
}
template <class Io> int states(Io &io) {
    return record(io, {m06.state});
}
template <class Io> int span_reals(Io &io, int n) {
    return record(io, {slice(m06.span_real, 1, n)});
}
template <class Io> int span_ints(Io &io, int n) {
    return record(io, {slice(m06.span_int, 1, n)});
}
template <class Io> int opening_count(Io &io) {
    return record(io, {m06.open_count});
}
// One value of the first (opening 0) or second (1) web opening of every span.
template <class Io, class Values> int opening_values(Io &io, Values &ov, int opening, int n) {
    return record(io, {slice(ov, 10 * opening + 1, 10 * opening + n)});
}
template <class Io> int creep(Io &io) {
    return record(io, {m06.creep, m06.shrinkage, m06.tensile});
}
template <class Io> int crack_width(Io &io) {
    return record(io, {m06.crack_width});
}
template <class Io> int option_reals(Io &io) {
    return record(io, {m06.opt_real1, m06.opt_real2});
}

// R21 onwards: the output choices of m07 (the graphics records follow in the layout the writer and
// the reader spell out).
template <class Io> int output_modes(Io &io) {
    return record(io, {m07.text_mode, m07.graph_mode});
}
template <class Io> int text_choices(Io &io) {
    return record(io, {slice(m07.text_sel, 1, 8)});
}

} // namespace qel::arb1
