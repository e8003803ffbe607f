// Loads of the continuous beam. Entered loads occupy slots 1..n, loads from self-weight slots
// 40, 39, ...; slot 41 holds the lower and slot 42 the upper limits of the load fields.
#pragma once

#include "platform/runtime/arr.h"

namespace qel {

constexpr int kLoadSlots = 40;
constexpr int kLoadRows = 5;

struct M05 {
    plat::Arr2<float, 42, 5> a; // row 1: distance from the span start; rows 2..5: row length, m
    plat::Arr2<float, 42, 5> g; // permanent ordinate of the row
    plat::Arr2<float, 42, 5> p; // live ordinate of the row
    int count = 0;              // n + 100*k: n entered loads, k loads from self-weight
    int slot_limit = 0;         // 40
    int fields_per_load = 0;    // 17
    int companion = 0;          // 12, carried
    int per_page = 0;           // 5 loads on a page of the load mask
    plat::Arr<int, 42> kind;    // 0 line, 1 point, 2 moment, 3 temperature, 4 support settlement
    plat::Arr<int, 42> span;    // span from support "A" (0 = left cantilever); for a settlement the support
    int table_rows = 0;         // row count of the zero table of the input file, always 1
    int blank_flag = 0;         // 20 while a load row is drawn blank; not stored
    int rows_per_load = 0;      // 5

    friend bool operator==(const M05 &, const M05 &) = default;
};

extern M05 m05;

// Entered loads and loads from self-weight of a packed load count.
inline int entered_loads(int count) {
    return count % 100;
}
inline int selfweight_loads(int count) {
    return count / 100;
}

} // namespace qel
