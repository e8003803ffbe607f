// Spans and cross-sections of the continuous beam. Per-span arrays hold spans 1..10 and the field
// limits in 11 (lower) and 12 (upper); per-cross-section arrays numbers 1..15 and limits in 16/17.
#pragma once

#include "platform/runtime/arr.h"

namespace qel {

constexpr int kMaxSpans = 10;
constexpr int kMaxSections = 15;

struct M03 {
    // Per span (12 elements).
    plat::Arr<float, 12> length;   // span length, m
    plat::Arr<float, 12> haunch_l; // length of the haunch or step at the left end, m
    plat::Arr<float, 12> haunch_r; // at the right end, m
    plat::Arr<float, 12> bm_top;   // upper effective width bmO, cm
    plat::Arr<float, 12> bm_bot;   // lower effective width bmU, cm
    plat::Arr<int, 12> kind;       // 0 constant, 1 variable
    plat::Arr<int, 12> cs;         // cross-section number of the span
    plat::Arr<int, 12> cs_l;       // cross-section at the left end of a variable span
    plat::Arr<int, 12> cs_r;       // at the right end
    plat::Arr<int, 12> hkind_l;    // 0 haunch, 1 step at the left end
    plat::Arr<int, 12> hkind_r;    // at the right end
    plat::Arr<float, 12> area;     // span area x 100, written by the input echo

    // Per cross-section number (17 elements).
    plat::Arr<float, 17> b0;       // web width, cm
    plat::Arr<float, 17> d;        // total height, cm
    plat::Arr<float, 17> b_top;    // upper flange width bO, cm
    plat::Arr<float, 17> t_top;    // upper flange thickness dO, cm
    plat::Arr<float, 17> b_bot;    // lower flange width bU, cm
    plat::Arr<float, 17> t_bot;    // lower flange thickness dU, cm
    plat::Arr<float, 17> edge_bot; // bottom edge distance of the reinforcement, cm
    plat::Arr<float, 17> edge_top; // top edge distance of the reinforcement, cm
    plat::Arr<float, 17> inertia;  // moment of inertia, 10⁴ cm⁴
    plat::Arr<float, 17> proj1;    // first flange projection b1, cm
    plat::Arr<float, 17> proj2;    // second flange projection b2, cm
    plat::Arr<int, 17> type;       // 1 slab .. 7 arbitrary section

    // Scalars and lists.
    int n = 0;              // span count
    int fields_per_row = 0; // 14 with design, 15 without
    int row_limit = 0;
    int span_limit = 0;
    plat::Arr<int, 12> var_list; // numbers of the variable spans
    int var_count = 0;
    int haunch = 0;          // 1 when any span is variable
    int nq = 0;              // used cross-section count
    plat::Arr<int, 17> used; // used numbers in 1..nq; 16 and 17 are the limits of a number
    int count_mark = 0;      // set to nq whenever a new number is appended

    // Working items of the span-table routines; not stored.
    int type_marker = 0;
    int skipped = 0;
    int cur_cs = 0;
    int bm_flag = 0;

    // The eleven dimensions of cross-section k in their file order (1 web width, 2 height, 3 upper and
    // 4 lower flange thickness, 5 upper and 6 lower flange width, 7 inertia, 8 bottom and 9 top edge
    // distance, 10 and 11 the flange projections), as the engine input numbers them.
    float &dim(int k, int j);
    float dim(int k, int j) const;

    friend bool operator==(const M03 &, const M03 &) = default;
};

extern M03 m03;

} // namespace qel
