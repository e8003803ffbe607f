// Defaults of a new continuous beam: every item of m02 to m07 and the lower and upper limits that
// the masks take as field bounds. Items without a default (working items, span areas, the saved-
// options flag, the column above support 1) keep their values.
#include "Program/Qel/Qel0123/rddfts.h"

#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"

namespace qel {

namespace {

// Element 1 and the two limit elements of a per-item array; element 1 is copied to 2..last.
template <typename A, typename T> void set_item(A &arr, int last, T first, T lower, T upper) {
    arr(1) = first;
    for (int k = 2; k <= last; ++k)
        arr(k) = first;
    arr(last + 1) = lower;
    arr(last + 2) = upper;
}

} // namespace

void Rddfts() {
    // General data.
    m02.design = 1;
    m02.selfweight = 0;
    m02.picture = 1;
    m02.dflt_marker = 1;
    m02.openings = 0;
    m02.concrete = 1;
    m02.grade = 25;
    m02.steel_bending = 4;
    m02.steel_shear = 4;
    m02.emod = 30000.0f;
    m02.unit_weight = 25.0f;

    // Spans.
    m03.n = 1;
    m03.row_limit = 10;
    m03.span_limit = 10;
    m03.fields_per_row = 14;
    m03.count_mark = 1;
    m03.haunch = 0;
    m03.var_count = 0;
    set_item(m03.length, 10, 0.0f, 0.0f, 99.999f);
    set_item(m03.haunch_l, 10, 0.0f, 0.0f, 99.999f);
    set_item(m03.haunch_r, 10, 0.0f, 0.0f, 99.999f);
    set_item(m03.bm_top, 10, 0.0f, 0.0f, 999.9f);
    set_item(m03.bm_bot, 10, 0.0f, 0.0f, 999.9f);
    set_item(m03.kind, 10, 0, 0, 1);
    set_item(m03.cs, 10, 1, 1, 15);
    set_item(m03.cs_l, 10, 1, 1, 15);
    set_item(m03.cs_r, 10, 1, 1, 15);
    set_item(m03.hkind_l, 10, 0, 0, 1);
    set_item(m03.hkind_r, 10, 0, 0, 1);

    // Cross-sections: number 1 a rectangle with edge distances of 4 cm.
    m03.nq = 1;
    m03.used(1) = 1;
    for (int q = 2; q <= 15; ++q)
        m03.used(q) = 0;
    m03.used(16) = 1;
    m03.used(17) = 15;
    set_item(m03.b0, 15, 0.0f, 0.0f, 999.9f);
    set_item(m03.d, 15, 0.0f, 0.0f, 999.9f);
    set_item(m03.b_top, 15, 0.0f, 0.0f, 999.9f);
    set_item(m03.t_top, 15, 0.0f, 0.0f, 99.9f);
    set_item(m03.b_bot, 15, 0.0f, 0.0f, 999.9f);
    set_item(m03.t_bot, 15, 0.0f, 0.0f, 99.9f);
    set_item(m03.edge_bot, 15, 4.0f, 0.0f, 19.9f);
    set_item(m03.edge_top, 15, 4.0f, 0.0f, 19.9f);
    set_item(m03.inertia, 15, 0.0f, 0.001f, 9999.999f);
    set_item(m03.proj1, 15, 0.0f, 0.0f, 999.0f);
    set_item(m03.proj2, 15, 0.0f, 0.0f, 999.0f);
    set_item(m03.type, 15, 2, 1, 7);

    // Supports: two hinged supports on concrete. The column above support 1 keeps its values.
    m04.ns = 2;
    m04.companion = 0;
    m04.max_supports = 11;
    m04.fields_per_row = 7;
    set_item(m04.width, 11, 0.0f, 0.0f, 999.9f);
    set_item(m04.fixity, 11, 0.0f, 0.0f, 100.0f);
    set_item(m04.rot_spring, 11, 0.0f, 0.0f, 10000.0f);
    set_item(m04.vert_spring, 11, 0.0f, 0.0f, 10000.0f);
    set_item(m04.below_h, 11, 0.0f, 0.0f, 99.999f);
    set_item(m04.below_d2, 11, 0.0f, 0.0f, 99.9f);
    set_item(m04.below_d1, 11, 0.0f, 0.0f, 99.9f);
    set_item(m04.type, 11, 0, 0, 3);
    set_item(m04.bearing, 11, 1, 0, 2);
    set_item(m04.col_code, 11, 0, 0, 3);
    set_item(m04.below_fix, 11, 0, 0, 1);
    for (int k = 2; k <= 11; ++k) {
        m04.above_h(k) = m04.below_h(1);
        m04.above_d2(k) = m04.below_d2(1);
        m04.above_d1(k) = m04.below_d1(1);
        m04.above_fix(k) = m04.below_fix(1);
    }
    for (int k = 12; k <= 13; ++k) {
        m04.above_h(k) = m04.below_h(k);
        m04.above_d2(k) = m04.below_d2(k);
        m04.above_d1(k) = m04.below_d1(k);
        m04.above_fix(k) = m04.below_fix(k);
    }

    // Loads: one empty line load in span 1.
    m05.count = 1;
    m05.slot_limit = 40;
    m05.per_page = 5;
    m05.fields_per_load = 17;
    m05.companion = 12;
    m05.rows_per_load = 5;
    m05.table_rows = 1;
    for (int i = 1; i <= 40; ++i) {
        m05.kind(i) = 0;
        m05.span(i) = 1;
        for (int j = 1; j <= 5; ++j) {
            m05.a(i, j) = 0.0f;
            m05.g(i, j) = 0.0f;
            m05.p(i, j) = 0.0f;
        }
    }
    m05.kind(41) = 0;
    m05.kind(42) = 2;
    m05.span(41) = 0;
    m05.span(42) = 11;
    m05.a(41, 1) = 0.0f;
    m05.a(42, 1) = 99.999f;
    m05.g(41, 1) = 0.0f;
    m05.g(42, 1) = 9999.9f;
    m05.p(41, 1) = 0.0f;
    m05.p(42, 1) = 9999.9f;

    // Calculation options and web openings.
    for (int i = 1; i <= 10; ++i) {
        m06.span_real(i) = 10.0f;
        m06.span_int(i) = 5;
    }
    m06.open_count = 0;
    m06.ov1.fill(0.0f);
    m06.ov2.fill(0.0f);
    m06.ov3.fill(0.0f);
    m06.ov4.fill(0.0f);
    m06.creep = 2.5f;
    m06.shrinkage = 30.0f;
    m06.tensile = 2.7f;
    m06.crack_width = 0.4f;
    m06.opt_real1 = 12.0f;
    m06.opt_real2 = 6.0f;
    const int calc[12] = {0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0};
    for (int k = 1; k <= 12; ++k)
        m06.calc(k) = calc[k - 1];
    m06.redis_pct = 0;
    m06.redis_var = 1;
    const int state[11] = {4, 4, 3, 3, 4, 4, 4, 3, 3, 2, 2};
    for (int k = 1; k <= 11; ++k)
        m06.state(k) = state[k - 1];

    // Output options.
    m07.text_mode = 0;
    m07.graph_mode = 0;
    m07.text_sel.fill(4);
    m07.graph_sel.fill(4);
    m07.graph_sel(11) = 3;

    // The percentage of the deflection table starts at 0 (taken as 100).
    m06.calc(2) = 0;
}

} // namespace qel
